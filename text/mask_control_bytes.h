#pragma once

#include <cstddef>
#include <cstdint>

// Tag text is untrusted: a control character in it could move the cursor,
// clear or retitle the terminal, or start a line that looks like a report
// line of its own. Comment lines come out of their conversion without them;
// the vendor string, which is printed as UTF-8, passes through here.
// Replaces each byte 0x01..0x1F except TAB, and DEL (0x7F), with '?', and
// each C1 control U+0080..U+009F (C2 80..C2 9F), which many terminals take
// as they take ESC sequences, with one '?'; every other byte stays as it
// is. Returns the text's new length.
std::size_t MaskUtf8ControlCharacters(uint8_t* text, std::size_t length);
