#pragma once

// The one rule for control characters in tag text.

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

// The character as tag text shows it: a control character as '?'.
inline uint32_t ShownCharacter(uint32_t codePoint) {
    return IsControlCharacter(codePoint) ? kShownForControl : codePoint;
}

// For a terminal of an 8-bit character set (KOI8-R, say), where the bytes
// 0x80..0x9F are C1 controls themselves: each of those bytes, in place, as
// '?'.
void MaskC1ControlBytes(uint8_t* bytes, std::size_t length);
