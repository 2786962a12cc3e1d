#pragma once

#include <cstddef>
#include <cstdint>

// Tag text is untrusted: a control character in it could move the cursor,
// clear or retitle the terminal, or start a line that looks like a report
// line of its own. So every piece of it is shown with its control
// characters replaced: C0 but TAB, DEL, and C1 (U+0080..U+009F), which many
// terminals take as they take ESC sequences.

constexpr uint8_t kShownForControl = '?';

inline bool IsControlCharacter(uint32_t codePoint) {
    return (codePoint < 0x20 && codePoint != '\t') || (codePoint >= 0x7F && codePoint <= 0x9F);
}

// For the vendor string, which is printed as UTF-8 as stored: replaces each
// byte 0x01..0x1F except TAB, and DEL (0x7F), with '?', and each C1 control
// (C2 80..C2 9F) with one '?'; every other byte stays as it is. Returns the
// text's new length.
std::size_t MaskUtf8ControlCharacters(uint8_t* text, std::size_t length);

// For a terminal of an 8-bit character set (KOI8-R, say), where the bytes
// 0x80..0x9F are C1 controls themselves: copies `length` bytes with each of
// those as '?'.
void MaskC1ControlBytes(const uint8_t* from, std::size_t length, uint8_t* to);
