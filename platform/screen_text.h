#pragma once

#include <cstddef>

// UTF-8 text for a screen that shows UTF-8: each well-formed character as
// it is, and each byte that begins none as U+FFFD, so that no stray byte
// reaches the terminal (some take 0x9B alone as the start of an escape
// sequence). Converts as much as fits into `room` bytes of out (at least
// kMaxUtf8Length), moves text and length past what it took, and returns
// how many bytes it wrote. Nothing here writes: the output layer does.
std::size_t ShowUtf8ForScreen(const char*& text, std::size_t& length, char* out, std::size_t room);
