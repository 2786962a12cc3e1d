#pragma once

#include <cstddef>
#include <cstdint>

// The converter looks at this many source bytes, one more when a two-byte
// sequence starts at the last of them.
constexpr std::size_t kConvertedSourceBytes = 256;

// Converts zero-terminated UTF-8 text (ASCII and two-byte sequences only) into
// Windows-1251. The source must be readable up to index 256 and zero-padded
// after a shorter text; the output receives at most 257 bytes.
// Returns 1 with the output zero-terminated, or 0 at a sequence that can't be
// converted, with the bytes converted so far written and no terminating zero.
int Utf8ToCp1251(uint8_t* output, const uint8_t* source);
