// Masking of control characters in the vendor string, in-process: over every
// byte value, and the C1 controls of UTF-8 text.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "text/mask_control_bytes.h"

namespace {

// Each byte is passed alone with length 1, and the returned length must stay 1, so a single byte
// is never dropped. C0 controls other than tab, and DEL, become '?'. The loop starts at 1, so byte
// 0 is not checked.
TEST(MaskUtf8ControlCharacters, EveryByteValueAlone) {
    for (int value = 1; value <= 255; ++value) {
        uint8_t byte = static_cast<uint8_t>(value);
        ASSERT_EQ(MaskUtf8ControlCharacters(&byte, 1), 1u);
        const bool control = (value < 0x20 && value != '\t') || value == 0x7F;
        EXPECT_EQ(byte, control ? '?' : value) << "byte 0x" << std::hex << value;
    }
}

// The result goes into a separate output buffer. Only 0x80 to 0x9F become '?': 0x85 turns to '?',
// while 0x7F and 0xA0 stay as they are.
TEST(MaskC1ControlBytes, EveryByteValue) {
    uint8_t bytes[256];
    uint8_t masked[256];
    for (int value = 0; value < 256; ++value) bytes[value] = static_cast<uint8_t>(value);
    MaskC1ControlBytes(bytes, sizeof bytes, masked);
    for (int value = 0; value < 256; ++value)
        EXPECT_EQ(masked[value], value >= 0x80 && value <= 0x9F ? '?' : value) << "byte 0x" << std::hex << value;
}

// Only the first two bytes are looked at. The ESC at index 0 becomes '?', but the ESC and CR past
// the given length stay unchanged.
TEST(MaskUtf8ControlCharacters, StopsAtTheGivenLength) {
    uint8_t text[] = {'\x1b', '[', '\x1b', '\r'};
    EXPECT_EQ(MaskUtf8ControlCharacters(text, 2), 2u);
    EXPECT_EQ(text[0], '?');
    EXPECT_EQ(text[2], '\x1b');
    EXPECT_EQ(text[3], '\r');
}

// text is the input, and shown is what the string must equal after masking and resizing to the
// returned length.
struct Utf8MaskCase {
    const char* name;
    std::string text;
    std::string shown;
};

void PrintTo(const Utf8MaskCase& c, std::ostream* os) { *os << c.name; }

class Utf8ControlMasking : public testing::TestWithParam<Utf8MaskCase> {};

// The return value is the new length, because a two-byte C1 sequence shrinks to one '?'. For
// example, "\xC2\x80x\xC2\x9B2J" (7 bytes) becomes "?x?2J" (5 bytes).
TEST_P(Utf8ControlMasking, ShowsEachControlAsOneQuestionMark) {
    std::string text = GetParam().text;
    uint8_t* bytes = reinterpret_cast<uint8_t*>(text.data());
    text.resize(MaskUtf8ControlCharacters(bytes, text.size()));
    EXPECT_EQ(text, GetParam().shown);
}

// The edge cases: C2 A0 lies past the C1 range and is kept. In C2 7F the lead byte stays and only
// the DEL is masked. A lead byte at the very end is left alone.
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
