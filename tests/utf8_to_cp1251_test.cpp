// The UTF-8 to Windows-1251 converter, in-process. Expected bytes come from
// the code page itself (the platform's own converter) and from hand-worked
// examples.

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "code_page.h"
#include "text/utf8_decode.h"
#include "text/utf8_encode.h"
#include "text/utf8_to_cp1251.h"

namespace {

struct Conversion {
    int result;
    std::string written;  // every byte the converter wrote, terminator included
};

// Converts `text` from an area of `areaSize` bytes, where a zero follows a
// shorter text and `after` fills the rest. The output area is filled with two
// different patterns in two runs: the bytes that come out the same were
// written.
Conversion Convert(const std::string& text, std::size_t areaSize = 2048, uint8_t after = 0) {
    std::vector<uint8_t> source(areaSize, after);
    std::memcpy(source.data(), text.data(), text.size());
    if (text.size() < areaSize) source[text.size()] = 0;
    uint8_t first[300];
    uint8_t second[300];
    std::memset(first, 0xCC, sizeof first);
    std::memset(second, 0x33, sizeof second);
    const int result = Utf8ToCp1251(first, source.data());
    EXPECT_EQ(Utf8ToCp1251(second, source.data()), result);

    std::size_t count = 0;
    while (count < sizeof first && first[count] == second[count]) ++count;
    for (std::size_t k = count; k < sizeof first; ++k)
        EXPECT_NE(first[k], second[k]) << "byte " << k << " written after a gap";
    EXPECT_LE(count, 257u);
    return Conversion{result, std::string(reinterpret_cast<const char*>(first), count)};
}

struct Case {
    const char* name;
    std::string source;
    std::string expected;
    int result;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class ConverterCases : public testing::TestWithParam<Case> {};

TEST_P(ConverterCases, ConvertsOrStopsAtTheRightByte) {
    const Case& c = GetParam();
    const Conversion conversion = Convert(c.source);
    EXPECT_EQ(conversion.result, c.result);
    // Success ends the line with a zero; a failure leaves the converted bytes
    // without one.
    EXPECT_EQ(conversion.written, c.result == 1 ? c.expected + '\0' : c.expected);
}

const std::string kA255(255, 'A');

INSTANTIATE_TEST_SUITE_P(
    Text, ConverterCases,
    testing::Values(
        Case{"Privet", "Привет", "\xCF\xF0\xE8\xE2\xE5\xF2", 1},
        Case{"YolkaWithCapitalYo", "Ёлка", "\xA8\xEB\xEA\xE0", 1},
        Case{"SmallYoAndUkrainian", "ёЄІЇҐ", "\xB8\xAA\xB2\xAF\xA5", 1},
        Case{"DjeAndGje", "ЂЃ", "\x80\x81", 1},
        Case{"TitleTag", "TITLE=Песня", "TITLE=\xCF\xE5\xF1\xED\xFF", 1},
        Case{"Apostrophe", "Don’t", "Don\x92t", 1},
        Case{"NumeroSign", "№ 5", "\xB9 5", 1},
        Case{"EmDash", "Кино — Группа", "\xCA\xE8\xED\xEE \x97 \xC3\xF0\xF3\xEF\xEF\xE0", 1},
        Case{"Ellipsis", "Live…", "Live\x85", 1},
        Case{"LowAndHighQuotes", "„Вальс“", "\x84\xC2\xE0\xEB\xFC\xF1\x93", 1},
        Case{"EuroAndTradeMark", "€ ™", "\x88 \x99", 1},
        Case{"AccentedLatinLacking", "Björk / Straße", "Bj?rk / Stra?e", 1},
        Case{"GuillemetsAndSigns", "«Ёж» © °", "\xAB\xA8\xE6\xBB \xA9 \xB0", 1},
        Case{"Cjk", "日本", "??", 1},
        Case{"EmojiIsOneCharacter", "😀x", "?x", 1},
        Case{"C1Control", "\xC2\x85", "?", 1},
        Case{"ControlBytesInLongAscii", "abcdefgh\x1b[31mijklmnop\x7fqrstuvwx\tyz\r\n",
             "abcdefgh?[31mijklmnop?qrstuvwx\tyz??", 1},
        Case{"ReplacementCharacterItself", "\xEF\xBF\xBD", "?", 1},
        Case{"LeadWithoutContinuation", "\xD0\x41", "", 0},
        Case{"LoneContinuation", "\x82\x80", "", 0},
        Case{"OverlongTwoByte", "\xC0\x80", "", 0},
        Case{"Surrogate", "\xED\xA0\x80", "", 0},
        Case{"LeadBeyondUnicode", "\xF5\x80\x80\x80", "", 0},
        Case{"ZeroInsideASequence", std::string("A\xC2\0B", 4), "A", 0},
        Case{"TextEndsInsideASequence", "A\xE2\x80", "A", 0},
        Case{"StopsAtTheBrokenByte", "Ёж\xE2\x80" "A", "\xA8\xE6", 0},
        Case{"Empty", "", "", 1},
        Case{"ZeroEndsText", std::string("A\0B", 3), "A", 1},
        Case{"StopsAfter256Bytes", std::string(300, 'A'), std::string(256, 'A'), 1},
        Case{"ThreeByteCharacterAtByte255", kA255 + "’B", kA255 + "\x92", 1},
        Case{"FourByteCharacterAtByte254", std::string(254, 'A') + "😀", std::string(254, 'A') + "?", 1},
        Case{"TwoByteCharacterAtByte255", kA255 + "Ж" + "tail", kA255 + "\xC6", 1},
        Case{"LettersUpTo256", std::string(200, 'A') + "ЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖ",
             std::string(200, 'A') + std::string(28, '\xC6'), 1}),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

TEST(ConverterBounds, ReadsNoFurtherThanItsReach) {
    // An area of just the converter's reach: a character that begins at index
    // 255 ends at its last byte, and a read past it would leave the area
    // (caught under the address sanitizer).
    ASSERT_EQ(kConverterReach, 259u);
    const Conversion ascii = Convert(std::string(kConverterReach, 'b'), kConverterReach);
    EXPECT_EQ(ascii.written, std::string(256, 'b') + '\0');
    const Conversion emoji = Convert(std::string(255, 'b') + "😀", kConverterReach);
    EXPECT_EQ(emoji.written, std::string(255, 'b') + "?" + '\0');
    EXPECT_EQ(emoji.result, 1);
    const Conversion broken = Convert(std::string(255, 'b') + "\xF0\x9F\x98", kConverterReach);
    EXPECT_EQ(broken.written, std::string(255, 'b'));
    EXPECT_EQ(broken.result, 0);
    // The punctuation and Cyrillic paths take their bytes apart themselves;
    // the area's last bytes are text too, not zero padding.
    const Conversion quote = Convert(std::string(255, 'b') + "’b", kConverterReach);
    EXPECT_EQ(quote.written, std::string(255, 'b') + "\x92" + '\0');
    const Conversion letter = Convert(std::string(255, 'b') + "Жbb", kConverterReach);
    EXPECT_EQ(letter.written, std::string(255, 'b') + "\xC6" + '\0');
    const Conversion letters = Convert(std::string(253, 'b') + "ЖЖЖ", kConverterReach);
    EXPECT_EQ(letters.written, std::string(253, 'b') + "\xC6\xC6" + '\0');
}

TEST(ConverterBounds, NothingAfterTheTextsZeroCounts) {
    // Bytes that would complete a character cut off by the zero, or carry
    // a run on, if the converter looked past it.
    for (const std::string& text : {std::string("ab"), std::string("Ёж"), std::string("x\xC2"),
                                    std::string("x\xD0"), std::string("x\xE2"), std::string("x\xE2\x80"),
                                    std::string("x\xF0\x9F\x98"), std::string(200, 'a'), std::string(255, 'a')}) {
        const Conversion padded = Convert(text);
        for (const int stale : {0x80, 0x99, 0xBF, int{'x'}, 0x1b, 0xFF}) {
            const Conversion behindStale = Convert(text, 2048, static_cast<uint8_t>(stale));
            EXPECT_EQ(behindStale.result, padded.result) << testing::PrintToString(text);
            EXPECT_EQ(behindStale.written, padded.written)
                << testing::PrintToString(text) << " followed by a zero and 0x" << std::hex << stale;
        }
    }
}

// A code point's UTF-8, as the input of a conversion (the encoder has tests
// of its own).
std::string Utf8Of(uint32_t codePoint) {
    uint8_t bytes[kMaxUtf8Length];
    return std::string(reinterpret_cast<const char*>(bytes), EncodeUtf8(codePoint, bytes));
}

bool IsSurrogate(uint32_t codePoint) { return codePoint >= 0xD800 && codePoint <= 0xDFFF; }

TEST(ConverterAgainstTheCodePage, EveryCodePointAloneAndInsideAscii) {
    std::vector<uint32_t> codePoints;
    for (uint32_t codePoint = 1; codePoint <= 0xFFFF; ++codePoint)
        if (!IsSurrogate(codePoint)) codePoints.push_back(codePoint);
    for (uint32_t codePoint = 0x10000; codePoint <= 0x10FFFF; codePoint += 0x3FF) codePoints.push_back(codePoint);
    codePoints.push_back(0x10FFFF);
    for (const uint32_t codePoint : codePoints) {
        const std::string utf8 = Utf8Of(codePoint);
        const char expected = ExpectedCp1251Byte(utf8);
        const Conversion alone = Convert(utf8);
        ASSERT_EQ(alone.result, 1) << std::hex << "U+" << codePoint;
        ASSERT_EQ(alone.written, (std::string{expected, '\0'})) << std::hex << "U+" << codePoint;
        const Conversion inside = Convert("ab" + utf8 + "cd");
        ASSERT_EQ(inside.written, (std::string{'a', 'b', expected, 'c', 'd', '\0'})) << std::hex << "U+" << codePoint;
    }
}

// One unit of a random text: a character, or bytes that aren't well-formed
// UTF-8 whatever follows them (no unit begins with a continuation byte).
struct Unit {
    std::string bytes;
    bool broken;
};

TEST(ConverterAgainstTheCodePage, MixedTextStopsWhereItShould) {
    // Units that start, break and end the runs of ASCII and of letters А..я
    // at every offset, and the forms that end a line.
    std::vector<Unit> units;
    for (const char* character : {"a", "Z", " ", "~", "\x01", "\x7f", "\t", "А", "я", "Я", "р", "п", "Ё", "ё", "Ђ",
                                  "é", "\xC2\xA0", "\xC2\x85", "Ł", "’", "—", "№", "…", "€", "„", "“", "«", "日", "😀",
                                  "\xEF\xBF\xBD", "\xF4\x8F\xBF\xBF"})
        units.push_back(Unit{character, false});
    for (const char* broken : {"\xD0", "\xD1", "\xE2\x80", "\xF0\x9F\x98", "\x80", "\xBF", "\xC0\x80", "\xC1",
                               "\xED\xA0\x80", "\xF5", "\xFF", "\xE0\x80"})
        units.push_back(Unit{broken, true});
    std::map<std::string, char> expectedByte;
    for (const Unit& unit : units) {
        if (unit.broken) continue;
        // Decoded here by the platform, not by the converter's decoder.
        expectedByte[unit.bytes] = ExpectedCp1251Byte(unit.bytes);
    }

    std::mt19937 random(1251);
    for (int round = 0; round < 20000; ++round) {
        std::string text;
        std::string expected;
        int result = -1;
        const std::size_t target = random() % 300;
        while (text.size() < target) {
            // Runs of one unit, so that the fast paths get long stretches too.
            const Unit& unit = random() % 8 == 0 ? units[random() % units.size()]
                                                 : units[random() % 16];
            const std::size_t repeat = 1 + random() % 12;
            for (std::size_t r = 0; r < repeat; ++r) {
                if (result < 0 && text.size() >= 256) result = 1;
                if (result < 0 && unit.broken) result = 0;
                if (result < 0) expected += expectedByte[unit.bytes];
                text += unit.bytes;
            }
        }
        if (result < 0) result = 1;
        if (result == 1) expected += '\0';
        const Conversion actual = Convert(text);
        ASSERT_EQ(actual.result, result) << testing::PrintToString(text);
        ASSERT_EQ(actual.written, expected) << testing::PrintToString(text);
    }
}

}  // namespace
