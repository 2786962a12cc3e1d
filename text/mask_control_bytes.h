#pragma once

#include <cstddef>
#include <cstdint>

// Tag text is untrusted: a control byte in it could move the cursor, clear or
// retitle the terminal, or start a line that looks like a report line of its
// own. Replaces each byte 0x01..0x1F except TAB, and DEL (0x7F), with '?';
// every other byte stays as it is.
void MaskControlBytes(uint8_t* text, std::size_t length);

// The same for UTF-8 text, such as the vendor string, where the C1 controls
// U+0080..U+009F (C2 80..C2 9F) also act on many terminals as ESC sequences
// do: each of them becomes one '?'. Returns the text's new length.
std::size_t MaskUtf8ControlCharacters(uint8_t* text, std::size_t length);
