// Strict UTF-8 decoding, with one U+FFFD for each broken piece, as Unicode
// recommends and Python's errors="replace" does.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "text/utf8.h"
#include "text/utf8.h"

namespace {

// Stands for a piece that isn't well-formed; no code point has this value.
constexpr uint32_t kBroken = 0xFFFFFFFF;

// Walks the whole text piece by piece, recording each well-formed code point and kBroken for each
// broken piece. This lets a case say exactly where each U+FFFD falls and how many there are.
std::vector<uint32_t> DecodeAll(const std::string& text) {
    std::vector<uint32_t> codePoints;
    const uint8_t* bytes = reinterpret_cast<const uint8_t*>(text.data());
    for (std::size_t i = 0; i < text.size();) {
        const Utf8Character character = DecodeUtf8(bytes + i, text.size() - i);
        EXPECT_GE(character.length, 1u);
        // Each step must consume at least one byte and never more than remain: a zero length would
        // loop forever, and too long a length would read past the text. For example, a lone "\xC2"
        // at the end must report length 1.
        EXPECT_LE(character.length, text.size() - i);
        // A reader shows a broken piece as U+FFFD; the converter must tell it
        // from a U+FFFD that the text holds.
        if (!character.wellFormed) {
            EXPECT_EQ(character.codePoint, kReplacementCharacter);
        }
        i += character.length;
        // Mapping broken pieces to kBroken keeps them distinct from a real U+FFFD in the text,
        // which the "ReplacementCharacterItself" case checks.
        codePoints.push_back(character.wellFormed ? character.codePoint : kBroken);
    }
    return codePoints;
}

struct Utf8Case {
    const char* name;
    // A std::string rather than a C string, so a case can hold a zero byte, as
    // "ZeroInsideASequence" does with an explicit length of 4.
    std::string text;
    std::vector<uint32_t> codePoints;
};

void PrintTo(const Utf8Case& c, std::ostream* os) { *os << c.name; }

class Utf8Decoding : public testing::TestWithParam<Utf8Case> {};

TEST_P(Utf8Decoding, GivesCodePointsOrOneReplacementEachBrokenPiece) {
    EXPECT_EQ(DecodeAll(GetParam().text), GetParam().codePoints);
}

constexpr uint32_t kBad = kBroken;

// One kBad stands for each maximal prefix of a valid sequence. E6 97 could begin a three-byte
// character, so it is a single piece before 'A'. C0 never begins a sequence, and ED, E0 and F4
// reject the A0, 80 and 90 that follow them, so every byte of those cases is its own piece. In
// "\xE2\x80\0A" the zero is no continuation byte, so E2 80 is one piece and the zero decodes as
// U+0000.
INSTANTIATE_TEST_SUITE_P(
    Cases, Utf8Decoding,
    testing::Values(Utf8Case{"Ascii", "A~", {0x41, 0x7E}},
                    Utf8Case{"CyrillicCapitalIo", "\xD0\x81", {0x401}},
                    Utf8Case{"ThreeByteCjk", "\xE6\x97\xA5\xE6\x9C\xAC", {0x65E5, 0x672C}},
                    Utf8Case{"FourByteEmoji", "\xF0\x9F\x98\x80", {0x1F600}},
                    Utf8Case{"SmallestThreeByte", "\xE0\xA0\x80", {0x800}},
                    Utf8Case{"LargestCodePoint", "\xF4\x8F\xBF\xBF", {0x10FFFF}},
                    Utf8Case{"C1ControlDecodesAsItself", "\xC2\x9B", {0x9B}},
                    Utf8Case{"ReplacementCharacterItself", "\xEF\xBF\xBD", {0xFFFD}},
                    Utf8Case{"LoneContinuation", "\x80", {kBad}},
                    Utf8Case{"OverlongTwoByte", "\xC0\x80", {kBad, kBad}},
                    Utf8Case{"OverlongThreeByte", "\xE0\x80\x80", {kBad, kBad, kBad}},
                    Utf8Case{"Surrogate", "\xED\xA0\x80", {kBad, kBad, kBad}},
                    Utf8Case{"BeyondUnicode", "\xF4\x90\x80\x80", {kBad, kBad, kBad, kBad}},
                    Utf8Case{"LeadThatNoSequenceHas", "\xF5\xFF\xFE", {kBad, kBad, kBad}},
                    Utf8Case{"BrokenOffBeforeAscii", "\xE6\x97" "A", {kBad, 0x41}},
                    Utf8Case{"BrokenOffAtTheEnd", "\xD0\xBA\xF0\x9F\x98", {0x43A, kBad}},
                    Utf8Case{"LeadAtTheEnd", "\xC2", {kBad}},
                    Utf8Case{"ZeroInsideASequence", std::string("\xE2\x80\0A", 4), {kBad, 0, 0x41}}),
    [](const testing::TestParamInfo<Utf8Case>& info) { return std::string(info.param.name); });

// The values sit at both ends of each length band: 0x7F and 0x80 for one and two bytes, 0x7FF and
// 0x800 for two and three, 0xFFFF and 0x10000 for three and four. Also included are the top scalar
// value and a few ordinary characters.
TEST(Utf8Encoding, CodePointsAtTheEdgesOfEachLength) {
    const struct {
        uint32_t codePoint;
        std::string bytes;
    } cases[] = {{0x41, "A"},           {0x7F, "\x7F"},         {0x80, "\xC2\x80"},         {0x401, "\xD0\x81"},
                 {0x7FF, "\xDF\xBF"},   {0x800, "\xE0\xA0\x80"}, {0x2019, "\xE2\x80\x99"}, {0xFFFD, "\xEF\xBF\xBD"},
                 {0xFFFF, "\xEF\xBF\xBF"}, {0x10000, "\xF0\x90\x80\x80"}, {0x1F600, "\xF0\x9F\x98\x80"},
                 {0x10FFFF, "\xF4\x8F\xBF\xBF"}};
    for (const auto& c : cases) {
        // EncodeUtf8 writes into this buffer and returns how many bytes it used, so the buffer
        // must hold the longest form.
        uint8_t bytes[kMaxUtf8Length];
        const std::size_t length = EncodeUtf8(c.codePoint, bytes);
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes), length), c.bytes)
            << std::hex << "U+" << c.codePoint;
    }
}

// Round-trips every scalar value, 0x110000 code points less the 2048 surrogates. ASSERT stops at
// the first failure instead of reporting a million.
TEST(Utf8Encoding, EveryScalarValueDecodesBackInItsShortestForm) {
    for (uint32_t codePoint = 0; codePoint <= 0x10FFFF; ++codePoint) {
        if (codePoint >= 0xD800 && codePoint <= 0xDFFF) continue;  // surrogates are no characters
        uint8_t bytes[kMaxUtf8Length];
        const std::size_t length = EncodeUtf8(codePoint, bytes);
        // The shortest form's length follows from the band edges: 0x7FF gives 2 and 0x800 gives 3.
        const std::size_t shortest = codePoint < 0x80 ? 1 : codePoint < 0x800 ? 2 : codePoint < 0x10000 ? 3 : 4;
        ASSERT_EQ(length, shortest) << std::hex << "U+" << codePoint;
        const Utf8Character character = DecodeUtf8(bytes, length);
        ASSERT_TRUE(character.wellFormed) << std::hex << "U+" << codePoint;
        ASSERT_EQ(character.codePoint, codePoint);
        ASSERT_EQ(character.length, length);
    }
}

// A path that isn't UTF-8 (bytes of the terminal's own set) is shown as it
// is: the whole text must be well-formed, to its last byte.
TEST(WellFormedUtf8, OnlyWhenEveryByteIsPartOfACharacter) {
    // The empty text counts as well-formed, and so does an embedded zero byte, since U+0000 is a
    // character.
    for (const std::string& text : {std::string(""), std::string("/music/a.flac"), std::string("/\xD0\x9F\xD0\xB5"),
                                   std::string("\xE2\x80\xA6"), std::string("\xF0\x9F\x8E\xB5"),
                                   std::string("a\0b", 3)})
        EXPECT_TRUE(IsWellFormedUtf8(text.data(), text.size())) << text;
    // The failing texts are a lone lead, leads cut off at the end, an overlong form, a surrogate,
    // a value above U+10FFFF, a stray continuation, and FF, which no sequence uses.
    for (const std::string& text :
         {std::string("/\xF0\xC5\xD3\xCE\xD1"),  // KOI8-R "Песня"
          std::string("\xD0"), std::string("ok\xD0"), std::string("\xE2\x80"), std::string("\xC0\xAF"),
          std::string("\xED\xA0\x80"), std::string("\xF4\x90\x80\x80"), std::string("\x80"), std::string("\xFF")})
        EXPECT_FALSE(IsWellFormedUtf8(text.data(), text.size())) << text;
    // The length bounds it: a character cut by it is not well-formed.
    EXPECT_FALSE(IsWellFormedUtf8("\xD0\x9F", 1));
    // Only the first two bytes are examined, so the FF beyond the given length does not count.
    EXPECT_TRUE(IsWellFormedUtf8("ab\xFF", 2));
}

}  // namespace
