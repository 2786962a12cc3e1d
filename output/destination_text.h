#pragma once

// How each destination encodes a comment's line: Windows-1251 bytes for a
// file or a pipe, UTF-8 for a terminal, UTF-16 for a Windows console. Each
// takes the comment as the file stores it and ends the line with a line
// end; a screen marks a comment that goes on past its line with a cut mark.
// Nothing here writes: the output layer does.

#include <cstddef>
#include <cstdint>

#include "text/comment_text.h"
#include "text/utf8.h"

// A UTF-8 line: each character in at most four bytes, the cut mark and the
// line end; a Windows-1251 line takes a byte a character.
constexpr std::size_t kUtf8LineRoom = kMaxUtf8Length * kLineBytes + 3 + 1;

// What a screen shows after a cut comment: U+2026, the ellipsis.
constexpr uint32_t kCutMark = 0x2026;
constexpr char kCutMarkUtf8[] = "\xE2\x80\xA6";

// Writes the line for a file or a pipe into out (kLineBytes + 1 bytes);
// returns its length.
std::size_t Cp1251CommentLine(char* out, const uint8_t* comment, std::size_t length);

// Writes the line for a terminal into out (kUtf8LineRoom bytes), with
// cutMark (UTF-8, at most three bytes) after a cut comment; returns its
// length.
std::size_t Utf8CommentLine(char* out, const uint8_t* comment, std::size_t length, const char* cutMark);

// Puts the line for a Windows console, as UTF-16 (see console_text.h).
void PutConsoleCommentLine(const uint8_t* comment, std::size_t length);

// The vendor string as a destination gets it, as stored (meant to be
// UTF-8) but for its control characters, which show as '?': a screen shows
// a byte that begins no character as U+FFFD, a file or a pipe gets it as
// it is. Writes it into out (3 times length bytes at most) and returns its
// length.
std::size_t VendorText(char* out, const uint8_t* vendor, std::size_t length, bool forScreen);
