// A comment's Windows-1251 line, as a file or a pipe gets it, in-process.
// Expected bytes come from the code page itself (the platform's own
// converter) and from examples worked out by hand from the reading's rule.

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "code_page.h"
#include "text/comment_text.h"
#include "text/utf8.h"
#include "text/windows_1251.h"

namespace {

// The Windows-1251 line of a comment of exactly `text`'s bytes, read from a
// heap area of just that length (the sanitizer tier sees any byte read past
// it); `after` bytes follow it where given, as a longer comment left them.
std::string Convert(const std::string& text, const std::string& after = "") {
    const std::string bytes = text + after;
    std::vector<uint8_t> comment(bytes.begin(), bytes.end());
    uint8_t line[kLineBytes];
    const std::size_t length = Utf8ToCp1251(line, comment.data(), comment.size());
    EXPECT_LE(length, kLineBytes);
    return std::string(reinterpret_cast<const char*>(line), length);
}

struct Case {
    const char* name;
    std::string source;
    std::string expected;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class ConverterCases : public testing::TestWithParam<Case> {};

TEST_P(ConverterCases, ShowEachCharacterAsItsByte) {
    const Case& c = GetParam();
    EXPECT_EQ(Convert(c.source), c.expected);
}

const std::string kA255(255, 'A');

INSTANTIATE_TEST_SUITE_P(
    Text, ConverterCases,
    testing::Values(
        Case{"Privet", "Привет", "\xCF\xF0\xE8\xE2\xE5\xF2"},
        Case{"YolkaWithCapitalYo", "Ёлка", "\xA8\xEB\xEA\xE0"},
        Case{"SmallYoAndUkrainian", "ёЄІЇҐ", "\xB8\xAA\xB2\xAF\xA5"},
        Case{"DjeAndGje", "ЂЃ", "\x80\x81"},
        Case{"TitleTag", "TITLE=Песня", "TITLE=\xCF\xE5\xF1\xED\xFF"},
        Case{"Apostrophe", "Don’t", "Don\x92t"},
        Case{"NumeroSign", "№ 5", "\xB9 5"},
        Case{"EmDash", "Кино — Группа", "\xCA\xE8\xED\xEE \x97 \xC3\xF0\xF3\xEF\xEF\xE0"},
        Case{"Ellipsis", "Live…", "Live\x85"},
        Case{"LowAndHighQuotes", "„Вальс“", "\x84\xC2\xE0\xEB\xFC\xF1\x93"},
        Case{"EuroAndTradeMark", "€ ™", "\x88 \x99"},
        Case{"AccentedLatinLacking", "Björk / Straße", "Bj?rk / Stra?e"},
        Case{"GuillemetsAndSigns", "«Ёж» © °", "\xAB\xA8\xE6\xBB \xA9 \xB0"},
        Case{"Cjk", "日本", "??"},
        Case{"EmojiIsOneCharacter", "😀x", "?x"},
        Case{"C1Control", "\xC2\x85", "?"},
        Case{"ControlBytesInLongAscii", "abcdefgh\x1b[31mijklmnop\x7fqrstuvwx\tyz\r\n",
             "abcdefgh?[31mijklmnop?qrstuvwx\tyz??"},
        Case{"ReplacementCharacterItself", "\xEF\xBF\xBD", "?"},
        // Bytes that aren't UTF-8: each stray byte shows as '?' and the line
        // goes on, unless the bytes read as Windows-1251 Cyrillic (two
        // letters side by side, no word mixing them with ASCII letters).
        Case{"LeadWithoutContinuation", "\xD0\x41", "?A"},
        Case{"LoneContinuation", "\x82\x80", "??"},
        // "АЂ" in Windows-1251.
        Case{"OverlongTwoByte", "\xC0\x80", "\xC0\x80"},
        Case{"Surrogate", "\xED\xA0\x80", "???"},
        // "хЂЂЂ" in Windows-1251.
        Case{"LeadBeyondUnicode", "\xF5\x80\x80\x80", "\xF5\x80\x80\x80"},
        Case{"ZeroInsideASequence", std::string("A\xC2\0B", 4), "A?"},
        Case{"TextEndsInsideASequence", "A\xE2\x80", "A??"},
        Case{"GoesOnAfterTheBrokenBytes", "Ёж\xE2\x80" "A", "\xA8\xE6??A"},
        Case{"Empty", "", ""},
        Case{"ZeroEndsText", std::string("A\0B", 3), "A"},
        Case{"StopsAfter256Bytes", std::string(300, 'A'), std::string(256, 'A')},
        Case{"ThreeByteCharacterAtByte255", kA255 + "’B", kA255 + "\x92"},
        Case{"FourByteCharacterAtByte254", std::string(254, 'A') + "😀", std::string(254, 'A') + "?"},
        Case{"TwoByteCharacterAtByte255", kA255 + "Ж" + "tail", kA255 + "\xC6"},
        Case{"LettersUpTo256", std::string(200, 'A') + "ЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖ",
             std::string(200, 'A') + std::string(28, '\xC6')}),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

TEST(ConverterBounds, ReadsNoFurtherThanTheComment) {
    // Comments whose last byte ends a character that begins at index 255,
    // or the line's span: a read past the comment would leave its area
    // (caught under the address sanitizer).
    EXPECT_EQ(Convert(std::string(259, 'b')), std::string(256, 'b'));
    EXPECT_EQ(Convert(std::string(255, 'b') + "😀"), std::string(255, 'b') + "?");
    EXPECT_EQ(Convert(std::string(255, 'b') + "\xF0\x9F\x98"), std::string(255, 'b') + "?");
    EXPECT_EQ(Convert(std::string(255, 'b') + "’b"), std::string(255, 'b') + "\x92");
    EXPECT_EQ(Convert(std::string(255, 'b') + "Жbb"), std::string(255, 'b') + "\xC6");
    EXPECT_EQ(Convert(std::string(253, 'b') + "ЖЖЖ"), std::string(253, 'b') + "\xC6\xC6");
}

TEST(ConverterBounds, NothingAfterTheTextsZeroCounts) {
    // Bytes that would complete a character cut off by the zero, or carry
    // a run on, if the converter looked past it.
    for (const std::string& text : {std::string("ab"), std::string("Ёж"), std::string("x\xC2"),
                                    std::string("x\xD0"), std::string("x\xE2"), std::string("x\xE2\x80"),
                                    std::string("x\xF0\x9F\x98"), std::string(200, 'a'), std::string(255, 'a')}) {
        const std::string alone = Convert(text);
        for (const int stale : {0x80, 0x99, 0xBF, int{'x'}, 0x1b, 0xFF}) {
            const std::string behindStale = Convert(text, std::string(1, '\0') + std::string(40, static_cast<char>(stale)));
            EXPECT_EQ(behindStale, alone) << testing::PrintToString(text) << " followed by a zero and 0x" << std::hex
                                          << stale;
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
        ASSERT_EQ(Convert(utf8), std::string(1, expected)) << std::hex << "U+" << codePoint;
        ASSERT_EQ(Convert("ab" + utf8 + "cd"), (std::string{'a', 'b', expected, 'c', 'd'})) << std::hex << "U+"
                                                                                            << codePoint;
    }
}

TEST(ConverterAgainstTheCodePage, MixedUtf8TextAsTheCodePageHasIt) {
    // Characters that start, break and end the runs of ASCII and of letters
    // А..я at every offset. None of them lets a text read as anything but
    // UTF-8: é, say, would (two of them side by side are the Latin-1
    // mojibake of "йй"), and has rows of its own.
    std::vector<std::string> units;
    for (const char* character : {"a", "Z", " ", "~", "\x01", "\x7f", "\t", "А", "я", "Я", "р", "п", "Ё", "ё", "Ђ",
                                  "\xC2\xA0", "\xC2\x85", "Ł", "’", "—", "№", "…", "„", "“", "«", "日", "😀",
                                  "\xEF\xBF\xBD", "\xF4\x8F\xBF\xBF"})
        units.push_back(character);
    std::map<std::string, char> expectedByte;
    // Decoded here by the platform, not by the program's decoder.
    for (const std::string& unit : units) expectedByte[unit] = ExpectedCp1251Byte(unit);

    std::mt19937 random(1251);
    for (int round = 0; round < 20000; ++round) {
        std::string text;
        std::string expected;
        const std::size_t target = random() % 300;
        while (text.size() < target) {
            // Runs of one unit, so that long stretches come up too.
            const std::string& unit = random() % 8 == 0 ? units[random() % units.size()] : units[random() % 16];
            const std::size_t repeat = 1 + random() % 12;
            for (std::size_t r = 0; r < repeat; ++r) {
                if (text.size() < kLineBytes) expected += expectedByte[unit];
                text += unit;
            }
        }
        ASSERT_EQ(Convert(text), expected) << testing::PrintToString(text);
    }
}

// Whatever the bytes, a file's line is the characters a screen shows, each
// as its Windows-1251 byte or '?': the reading is one, for every destination.
TEST(ConverterAgainstTheScreen, AFilesLineIsTheScreensCharactersInWindows1251) {
    std::mt19937 random(866);
    for (int round = 0; round < 20000; ++round) {
        std::string text(random() % 300, '\0');
        // Bytes of every kind: ASCII, leads, continuations, and pieces of
        // Cyrillic and its mojibake.
        for (char& byte : text) byte = static_cast<char>(random() % 4 == 0 ? 0xD0 + random() % 2 : random() % 256);
        std::vector<uint8_t> comment(text.begin(), text.end());
        CommentText shown;
        ReadCommentText(comment.data(), comment.size(), shown);
        std::string expected;
        for (std::size_t i = 0; i < shown.count; ++i) {
            const uint8_t byte = Cp1251ByteFor(shown.characters[i]);
            expected += static_cast<char>(byte != 0 ? byte : '?');
        }
        ASSERT_EQ(Convert(text), expected) << testing::PrintToString(text);
    }
}

}  // namespace
