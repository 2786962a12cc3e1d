// Masking of control characters: in the vendor string as a file gets it,
// over every byte value and the C1 controls of UTF-8 text, and in what a
// terminal of an 8-bit set gets.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "output/destination_text.h"
#include "text/control_characters.h"

namespace {

// The vendor string as a file or a pipe gets it.
std::string VendorForAFile(const std::string& vendor) {
    char out[3 * 64];
    const std::size_t length =
        VendorText(out, reinterpret_cast<const uint8_t*>(vendor.data()), vendor.size(), false);
    return std::string(out, length);
}

// Each byte from 1 to 255 must come back as one byte. Bytes below 0x20 other than tab, and 0x7F,
// become '?'; every other value is kept, including a lone byte from 0x80 to 0xFF.
TEST(VendorControlMasking, EveryByteValueAlone) {
    for (int value = 1; value <= 255; ++value) {
        const std::string shown = VendorForAFile(std::string(1, static_cast<char>(value)));
        ASSERT_EQ(shown.size(), 1u);
        const bool control = (value < 0x20 && value != '\t') || value == 0x7F;
        EXPECT_EQ(static_cast<uint8_t>(shown[0]), control ? '?' : value) << "byte 0x" << std::hex << value;
    }
}

// The bytes are masked in place. Only 0x80 to 0x9F become '?'; every other value, C0 controls
// included, is left as it was.
TEST(MaskC1ControlBytes, EveryByteValue) {
    uint8_t bytes[256];
    for (int value = 0; value < 256; ++value) bytes[value] = static_cast<uint8_t>(value);
    MaskC1ControlBytes(bytes, sizeof bytes);
    for (int value = 0; value < 256; ++value)
        EXPECT_EQ(bytes[value], value >= 0x80 && value <= 0x9F ? '?' : value) << "byte 0x" << std::hex << value;
}

// Given length 2, only ESC and '[' are read: ESC becomes '?', the second ESC and the CR are never
// looked at, and 2 bytes are reported.
TEST(VendorControlMasking, StopsAtTheGivenLength) {
    const std::string text = "\x1b[\x1b\r";
    char out[16];
    EXPECT_EQ(VendorText(out, reinterpret_cast<const uint8_t*>(text.data()), 2, false), 2u);
    EXPECT_EQ(std::string(out, 2), "?[");
}

struct Utf8MaskCase {
    const char* name;
    std::string text;
    std::string shown;
};

void PrintTo(const Utf8MaskCase& c, std::ostream* os) { *os << c.name; }

class Utf8ControlMasking : public testing::TestWithParam<Utf8MaskCase> {};

// A two-byte C1 sequence such as C2 9B shrinks to one '?', so the output can be shorter than the
// input.
TEST_P(Utf8ControlMasking, ShowsEachControlAsOneQuestionMark) {
    EXPECT_EQ(VendorForAFile(GetParam().text), GetParam().shown);
}

// In NextToC1RangeKept, C2 A0 lies past the C1 range and stays. In C2 7F only the 7F is masked, as
// DEL, and the lead byte is kept. A lead byte with nothing after it passes unchanged.
INSTANTIATE_TEST_SUITE_P(
    Cases, Utf8ControlMasking,
    testing::Values(Utf8MaskCase{"C0AndDelete", "a\x1b[2J\x7f\tb", "a?[2J?\tb"},
                    Utf8MaskCase{"C1ControlsAtBothEnds", "\xC2\x80x\xC2\x9B" "2J", "?x?2J"},
                    Utf8MaskCase{"FirstAndLastC1Control", "a\xC2\x80" "b\xC2\x9F" "c", "a?b?c"},
                    Utf8MaskCase{"NextToC1RangeKept", "\xC2\xA0\xC2\x7F\xC3\x9B\xD0\x9B",
                                 "\xC2\xA0\xC2?\xC3\x9B\xD0\x9B"},
                    Utf8MaskCase{"LeadAtTheEnd", "ok\xC2", "ok\xC2"},
                    Utf8MaskCase{"CyrillicUnchanged", "кодер", "кодер"}),
    [](const testing::TestParamInfo<Utf8MaskCase>& info) { return std::string(info.param.name); });

}  // namespace
