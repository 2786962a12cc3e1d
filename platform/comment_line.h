#pragma once

#include <cstddef>
#include <cstdint>

// A comment line, encoded for where it goes: a label (ASCII, labelLength
// bytes, at most kMaxCommentLabel of them shown), the comment's text as the
// file stores it, and a line end. The text is UTF-8 as Utf8ToCp1251 takes it: readable for
// kConverterReach bytes, a shorter text followed by a zero.
// Each line lives in a static buffer until the next call for that encoding.

constexpr std::size_t kMaxCommentLabel = 32;

// For a file or a pipe: the text in Windows-1251, '?' for what the code
// page lacks. Sets length to the line's length in bytes.
const char* Cp1251CommentLine(const char* label, std::size_t labelLength, const uint8_t* text, std::size_t& length);

// For a terminal that shows UTF-8: the text's own characters.
const char* Utf8CommentLine(const char* label, std::size_t labelLength, const uint8_t* text, std::size_t& length);

// For a Windows console: the text's own characters, put as UTF-16 (see
// console_text.h).
void PutConsoleCommentLine(const char* label, std::size_t labelLength, const uint8_t* text);
