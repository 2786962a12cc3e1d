#pragma once

#include <cstddef>
#include <cstdint>

// Turns report text back into Unicode for a console that takes characters
// rather than bytes.

constexpr uint32_t kReplacementCharacter = 0xFFFD;

// The character a Windows-1251 byte stands for; U+FFFD for 0x98, which the
// code page leaves unassigned.
uint32_t Cp1251CodePoint(uint8_t byte);

// Decodes the UTF-8 character at the start of text (length > 0): stores its
// code point and returns how many bytes it takes. A byte that starts no valid
// sequence, or the longest start of one that breaks off, is one U+FFFD.
std::size_t DecodeUtf8(const uint8_t* text, std::size_t length, uint32_t& codePoint);
