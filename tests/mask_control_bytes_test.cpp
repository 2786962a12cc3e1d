// Masking of control bytes in tag text, in-process, over every byte value.

#include <gtest/gtest.h>

#include <cstdint>

#include "text/mask_control_bytes.h"

namespace {

TEST(MaskControlBytes, EveryByteValue) {
    uint8_t text[255];
    for (int i = 0; i < 255; ++i) text[i] = static_cast<uint8_t>(i + 1);
    MaskControlBytes(text, sizeof text);
    for (int value = 1; value <= 255; ++value) {
        const bool control = (value < 0x20 && value != '\t') || value == 0x7F;
        EXPECT_EQ(text[value - 1], control ? '?' : value) << "byte 0x" << std::hex << value;
    }
}

TEST(MaskControlBytes, StopsAtTheGivenLength) {
    uint8_t text[] = {'\x1b', '[', '\x1b', '\r'};
    MaskControlBytes(text, 2);
    EXPECT_EQ(text[0], '?');
    EXPECT_EQ(text[2], '\x1b');
    EXPECT_EQ(text[3], '\r');
}

}  // namespace
