#pragma once

#include <cstddef>
#include <cstdint>

struct Cp1251Row {
    uint8_t byte;
    uint32_t codePoint;
};

// Windows-1251 bytes 0x82..0xBF (0x98 is unassigned) and the code points they
// stand for, in ascending byte order.
constexpr std::size_t kCp1251TableRows = 61;
extern const Cp1251Row Cp1251Table[kCp1251TableRows];
