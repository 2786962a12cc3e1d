#pragma once

#include <cstddef>
#include <cstdint>

// The characters that a comment line shows on a screen, which can show any
// character: the same span of the comment as its Windows-1251 line (the
// characters that begin within its first kConvertedSourceBytes bytes, each
// whole, up to a zero byte or bytes that aren't well-formed UTF-8), each as
// itself, but a control character (C0 but TAB, DEL, C1), which could drive
// the terminal, as '?'.
// The text must be readable and zero-terminated as the converter needs it
// (see Utf8ToCp1251). Takes the character at `at`, moves `at` past it and
// returns true; returns false at the end of the line.
bool NextShownCharacter(const uint8_t* text, std::size_t& at, uint32_t& codePoint);
