// Turning report text back into Unicode for a console: Windows-1251 bytes
// checked against the platform's own converter, and UTF-8 decoding with one
// U+FFFD for each broken piece, as Unicode recommends and Python's
// errors="replace" does.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "code_page.h"
#include "text/unicode_decode.h"

namespace {

// Each of the 256 byte values must map to the same code point that `CodePointOfCp1251Byte` gives,
// except 0x98, which is checked separately below.
TEST(Cp1251CodePoints, EveryByteAsTheCodePageHasIt) {
    // The counter is an int, not a uint8_t, because a uint8_t would wrap from 255 to 0 and the
    // loop would never end.
    for (int byte = 0; byte < 256; ++byte) {
        const uint8_t value = static_cast<uint8_t>(byte);
        if (value == 0x98) {
            // Unassigned; some converters pass it on as U+0098, a C1 control.
            EXPECT_EQ(Cp1251CodePoint(value), kReplacementCharacter);
            continue;
        }
        EXPECT_EQ(int64_t{Cp1251CodePoint(value)}, CodePointOfCp1251Byte(value)) << std::hex << "byte 0x" << byte;
    }
}

// Decodes the whole text by repeated `DecodeUtf8` calls, each of which reports how many bytes it
// consumed. Each call adds exactly one code point, so the number of U+FFFD values in the result
// equals the number of broken pieces the decoder found.
std::vector<uint32_t> DecodeAll(const std::string& text) {
    std::vector<uint32_t> codePoints;
    const uint8_t* bytes = reinterpret_cast<const uint8_t*>(text.data());
    for (std::size_t i = 0; i < text.size();) {
        uint32_t codePoint = 0;
        const std::size_t taken = DecodeUtf8(bytes + i, text.size() - i, codePoint);
        // A step of zero would never advance `i`, and a step past the remaining bytes would read
        // beyond the text.
        EXPECT_GE(taken, 1u);
        EXPECT_LE(taken, text.size() - i);
        i += taken;
        codePoints.push_back(codePoint);
    }
    return codePoints;
}

struct Utf8Case {
    const char* name;
    std::string text;
    std::vector<uint32_t> codePoints;
};

void PrintTo(const Utf8Case& c, std::ostream* os) { *os << c.name; }

class Utf8Decoding : public testing::TestWithParam<Utf8Case> {};

TEST_P(Utf8Decoding, GivesCodePointsOrOneReplacementEachBrokenPiece) {
    EXPECT_EQ(DecodeAll(GetParam().text), GetParam().codePoints);
}

constexpr uint32_t kBad = kReplacementCharacter;

// For example, "\xE6\x97" "A" gives two code points from three bytes, so the cut-off pair is taken
// in one call. In contrast, each byte of "\xC0\x80" and of the surrogate sequence is rejected on
// its own.
INSTANTIATE_TEST_SUITE_P(
    Cases, Utf8Decoding,
    testing::Values(Utf8Case{"Ascii", "A~", {0x41, 0x7E}},
                    Utf8Case{"CyrillicCapitalIo", "\xD0\x81", {0x401}},
                    Utf8Case{"ThreeByteCjk", "\xE6\x97\xA5\xE6\x9C\xAC", {0x65E5, 0x672C}},
                    Utf8Case{"FourByteEmoji", "\xF0\x9F\x98\x80", {0x1F600}},
                    Utf8Case{"SmallestThreeByte", "\xE0\xA0\x80", {0x800}},
                    Utf8Case{"LargestCodePoint", "\xF4\x8F\xBF\xBF", {0x10FFFF}},
                    Utf8Case{"C1ControlDecodesAsItself", "\xC2\x9B", {0x9B}},
                    Utf8Case{"LoneContinuation", "\x80", {kBad}},
                    Utf8Case{"OverlongTwoByte", "\xC0\x80", {kBad, kBad}},
                    Utf8Case{"OverlongThreeByte", "\xE0\x80\x80", {kBad, kBad, kBad}},
                    Utf8Case{"Surrogate", "\xED\xA0\x80", {kBad, kBad, kBad}},
                    Utf8Case{"BeyondUnicode", "\xF4\x90\x80\x80", {kBad, kBad, kBad, kBad}},
                    Utf8Case{"LeadThatNoSequenceHas", "\xF5\xFF\xFE", {kBad, kBad, kBad}},
                    Utf8Case{"BrokenOffBeforeAscii", "\xE6\x97" "A", {kBad, 0x41}},
                    Utf8Case{"BrokenOffAtTheEnd", "\xD0\xBA\xF0\x9F\x98", {0x43A, kBad}},
                    Utf8Case{"LeadAtTheEnd", "\xC2", {kBad}}),
    [](const testing::TestParamInfo<Utf8Case>& info) { return std::string(info.param.name); });

}  // namespace
