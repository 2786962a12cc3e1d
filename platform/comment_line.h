#pragma once

#include <cstddef>
#include <cstdint>

#include "text/shown_characters.h"

// A comment line, encoded for where it goes: a label (ASCII, labelLength
// bytes, at most kMaxCommentLabel of them shown), the comment's text as the
// file stores it, and a line end. The text is UTF-8 as Utf8ToCp1251 takes it: readable for
// kConverterReach bytes, a shorter text followed by a zero.
// Each line lives in a static buffer until the next call for that encoding.

constexpr std::size_t kMaxCommentLabel = 32;

// For a file or a pipe: the text in Windows-1251, '?' for what the code
// page lacks. Sets length to the line's length in bytes.
const char* Cp1251CommentLine(const char* label, std::size_t labelLength, const uint8_t* text, std::size_t& length);

// A screen marks a line that shows less than its comment holds (a text
// that goes on past the 256 bytes a line covers) with this at its end.
constexpr char kCutMark[] = "\xE2\x80\xA6";  // U+2026, the ellipsis
constexpr uint32_t kCutMarkCharacter = 0x2026;

// For a terminal that shows UTF-8: the text's own characters, and cutMark
// (UTF-8; at most 3 bytes) after a cut text.
const char* Utf8CommentLine(const char* label, std::size_t labelLength, const uint8_t* text, std::size_t& length,
                            const char* cutMark = kCutMark);

// For a Windows console: the text's own characters, put as UTF-16 (see
// console_text.h), and U+2026 after a cut text.
void PutConsoleCommentLine(const char* label, std::size_t labelLength, const uint8_t* text);
