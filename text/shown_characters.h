#pragma once

#include <cstddef>
#include <cstdint>

#include "comment_reading.h"
#include "utf8_to_cp1251.h"

// The characters that a comment line shows, read as HowCommentReads says:
// for UTF-8, the characters that begin within the comment's first
// kConvertedSourceBytes bytes, each whole, a stray byte as '?'; for
// Windows-1251, each of those bytes as its character, and for its Latin-1
// mojibake each character's code point as such a byte; all up to a zero
// byte. A control character (C0 but TAB, DEL, C1), which could drive the
// terminal, shows as '?'.
// The text must be readable and zero-terminated as the converter needs it
// (see Utf8ToCp1251). Takes the character at `at`, moves `at` past it and
// returns true; returns false at the end of the line.
bool NextShownCharacter(const uint8_t* text, CommentReading reading, std::size_t& at, uint32_t& codePoint);

// A line reads its text this far: the converter's reach, and the byte after
// the last character that can begin within it, which tells whether the
// text goes on.
constexpr std::size_t kShownTextReach = kConverterReach + 1;

// After NextShownCharacter has ended the line at `at`: whether the text
// goes on past it, so that the line shows less than the comment holds. A
// zero ends the text: what follows it is no part of it.
inline bool TextGoesOn(const uint8_t* text, std::size_t at) { return text[at] != 0; }
