#pragma once

#include <cstddef>
#include <cstdint>

// The converter takes the characters that begin within this many source
// bytes, each whole.
constexpr std::size_t kConvertedSourceBytes = 256;

// How far into its source the converter may read: a character of four bytes
// that begins at the last examined byte ends three bytes further on.
constexpr std::size_t kConverterReach = kConvertedSourceBytes + 3;

// Converts zero-terminated UTF-8 text into Windows-1251 as a comment line
// shows it: printable ASCII and TAB as themselves, a character that the code
// page has as its byte, any other character as '?', the control characters
// too (C0 but TAB, DEL, C1), which could drive a terminal.
// The source must be readable up to kConverterReach bytes, and a shorter
// text must be followed by a zero; nothing after that zero is looked at, so
// it may hold anything. The output receives at most 257 bytes.
// Returns 1 with the output zero-terminated, or 0 at bytes that aren't
// well-formed UTF-8, with the bytes converted before them written and no
// terminating zero.
int Utf8ToCp1251(uint8_t* output, const uint8_t* source);

// The Windows-1251 text of a comment line: its characters as
// HowCommentReads reads them (see NextShownCharacter), each as its
// Windows-1251 byte, '?' for one the code page lacks. Writes it into output
// (at most 256 bytes, and room for a zero after them) and returns its
// length.
std::size_t Cp1251LineText(uint8_t* output, const uint8_t* source);
