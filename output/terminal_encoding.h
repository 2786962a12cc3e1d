#pragma once

// Text for a POSIX terminal of another character set than UTF-8.

#include <cstddef>

// Text for a POSIX terminal whose character set isn't UTF-8 (KOI8-R, CP1251,
// GB18030), converted by iconv. In a set of one byte a character, the bytes
// 0x80..0x9F are C1 controls, which such a terminal obeys (0x9B starts an
// escape sequence): they come out as '?'. In a multi-byte set they are parts
// of characters and come out as they are. Nothing here writes: the output
// layer writes what comes out.

// From now on, text goes to the named set (ASCII where iconv doesn't know
// it); multiByte says the set takes more than one byte a character.
void UseTerminalSet(const char* setName, bool multiByte);

// The least room that ConvertToTerminalSet and ShowTerminalSetBytes need to
// go on.
constexpr std::size_t kTerminalSetPieceRoom = 64;

// Converts UTF-8 text into the set, as much as fits into `room` bytes of
// out (at least kTerminalSetPieceRoom): '?' for a character the set lacks
// and for each byte that begins no UTF-8 character. Moves text and length
// past what it took; returns how many bytes it wrote.
std::size_t ConvertToTerminalSet(const char*& text, std::size_t& length, char* out, std::size_t room);

// The same for bytes that already are in the set (a path configured in it):
// as they are but for the C1 controls of a single-byte set.
std::size_t ShowTerminalSetBytes(const char*& bytes, std::size_t& length, char* out, std::size_t room);

// What the terminal shows after a cut comment, as UTF-8: the ellipsis, or
// "..." where the set lacks it or has it among its C1 controls.
const char* TerminalSetCutMark();
