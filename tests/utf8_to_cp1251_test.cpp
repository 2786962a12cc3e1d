// The UTF-8 to Windows-1251 converter, in-process. Expected bytes come from
// the code page itself (the platform's own converter) and from hand-worked
// examples.

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "code_page.h"
#include "text/cp1251_table.h"
#include "text/utf8_to_cp1251.h"

namespace {

struct Conversion {
    int result;
    std::string written;  // every byte the converter wrote, terminator included
};

// Converts `text` from a zero-padded area of `areaSize` bytes (the converter
// may read up to index 256). The output area is filled with two different
// patterns in two runs: the bytes that come out the same were written.
Conversion Convert(const std::string& text, std::size_t areaSize = 2048) {
    std::vector<uint8_t> source(areaSize, 0);
    std::memcpy(source.data(), text.data(), text.size());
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

INSTANTIATE_TEST_SUITE_P(
    Text, ConverterCases,
    testing::Values(
        Case{"Privet", "Привет", "\xCF\xF0\xE8\xE2\xE5\xF2", 1},
        Case{"YolkaWithCapitalYo", "Ёлка", "\xA8\xEB\xEA\xE0", 1},
        Case{"SmallYoAndUkrainian", "ёЄІЇҐ", "\xB8\xAA\xB2\xAF\xA5", 1},
        Case{"DjeAndGjePassArithmetic", "ЂЃ", "\x80\x81", 1},
        Case{"LatinOnePassesThrough", "é ü © µ", "\xE9 \xFC \xA9 \xB5", 1},
        Case{"TitleTag", "TITLE=Песня", "TITLE=\xCF\xE5\xF1\xED\xFF", 1},
        Case{"RightQuoteFailsAtFirstByte", "A\xE2\x80\x99", "A", 0},
        Case{"NumeroSignFailsAtFirstByte", "\xE2\x84\x96", "", 0},
        Case{"FourByteEmojiFails", "ok\xF0\x9F\x8E\xB5", "ok", 0},
        Case{"LeadA0ToBFFails", "\xA0\x80", "", 0},
        Case{"Lead82MapsToU0080", "\x82\x80", "\x80", 1},
        Case{"Lead81MapsToAsciiAndFails", "\x81\x41", "", 0},
        Case{"OverlongC0Fails", "\xC0\x80", "", 0},
        Case{"OverlongC1Fails", "\xC1\xBF", "", 0},
        Case{"UnmappedTwoByteFails", "x\xC5\x81y", "x", 0},  // Ł
        Case{"ContinuationTakenUnchecked", "\xD0\x41Z", "\xA8Z", 1},
        Case{"LeadPairedWithTerminator", "AB\xC2", "AB\x80", 1},
        Case{"LeadD0PairedWithTerminatorFails", "A\xD0", "A", 0},
        Case{"Empty", "", "", 1},
        Case{"ZeroAfterLeadIsConsumed", std::string("A\xC2\0B", 4), "A\x80" "B", 1},
        Case{"ZeroEndsText", std::string("A\0B", 3), "A", 1},
        Case{"StopsAfter256Bytes", std::string(300, 'A'), std::string(256, 'A'), 1},
        Case{"TwoByteSequenceAtByte256", std::string(255, 'A') + "Ж" + "tail", std::string(255, 'A') + "\xC6", 1},
        Case{"TwoByteSequencesUpTo256", std::string(200, 'A') + "ЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖ",
             std::string(200, 'A') + std::string(28, '\xC6'), 1}),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

TEST(ConverterBounds, ReadsNoFurtherThanIndex256) {
    // A 257-byte area: a sequence led at index 255 ends at its last byte, and a
    // read past it would leave the area (caught under the address sanitizer).
    const Conversion ascii = Convert(std::string(257, 'b'), 257);
    EXPECT_EQ(ascii.written, std::string(256, 'b') + '\0');
    const Conversion pair = Convert(std::string(255, 'b') + "я", 257);
    EXPECT_EQ(pair.written, std::string(255, 'b') + "\xFF" + '\0');
    EXPECT_EQ(pair.result, 1);
}

// The rules applied one byte at a time, as plainly as they can be written,
// to check the converter's shortcuts for runs of ASCII and of Cyrillic letters.
Conversion ConvertByTheRules(const std::string& text) {
    std::vector<uint8_t> source(2048, 0);
    std::memcpy(source.data(), text.data(), text.size());
    std::string written;
    std::size_t i = 0;
    for (;;) {
        const uint8_t lead = source[i];
        if (lead == 0) return Conversion{1, written + '\0'};
        uint32_t byte = lead;
        if (lead < 0x80) {
            i += 1;
        } else {
            if (lead & 0x20) return Conversion{0, written};
            const uint32_t codePoint = ((lead & 0x1Fu) << 6) + (source[i + 1] & 0x3Fu);
            if (codePoint >= 0x410 && codePoint <= 0x44F) {
                byte = codePoint - 0x350;
            } else if (codePoint >= 0x80 && codePoint <= 0xFF) {
                byte = codePoint;
            } else if (codePoint == 0x402 || codePoint == 0x403) {
                byte = codePoint - 0x382;
            } else {
                byte = 0;
                for (const Cp1251Row& row : Cp1251Table) {
                    if (row.codePoint == codePoint) {
                        byte = row.byte;
                        break;
                    }
                }
                if (byte == 0) return Conversion{0, written};
            }
            i += 2;
        }
        written += static_cast<char>(byte);
        if (i >= 256) return Conversion{1, written + '\0'};
    }
}

TEST(ConverterShortcuts, AgreeWithTheRulesOnMixedText) {
    // Pieces that start, break and end runs at every offset: ASCII, letters
    // А..я at both ends of their range, other two-byte forms of the same code
    // points, zeros, lone leads, unconvertible and three-byte sequences.
    const std::vector<std::string> pieces = {
        "a", "Z", " ", "~", "\x01", "\x7f", "\t", "ABCDEFGHIJ", std::string(1, '\0'),
        "А", "я", "Я", "р", "п", "Ё", "ё", "Ђ", "é", "\x90\x90", "\xD0\x10", "\xD1\xC0",
        "\xD0\x8F", "\xD1\x90", "\xC2", "\xD0", "\xC5\x81", "\xE2\x80\x94", "\xC0\x80", "\x81\x41"};
    std::mt19937 random(1251);
    for (int round = 0; round < 20000; ++round) {
        std::string text;
        const std::size_t target = random() % 300;
        while (text.size() < target) text += pieces[random() % pieces.size()];
        const Conversion expected = ConvertByTheRules(text);
        const Conversion actual = Convert(text);
        ASSERT_EQ(actual.result, expected.result) << testing::PrintToString(text);
        ASSERT_EQ(actual.written, expected.written) << testing::PrintToString(text);
    }
}

TEST(ConverterSweep, EveryTwoByteSequenceMatchesTheCodePage) {
    for (int lead = 0xC2; lead <= 0xDF; ++lead) {
        for (int next = 0x80; next <= 0xBF; ++next) {
            const std::string sequence{static_cast<char>(lead), static_cast<char>(next)};
            const int codePoint = ((lead & 0x1F) << 6) | (next & 0x3F);
            // U+0080..U+00FF become the byte of the same value, whatever the code page shows there.
            const int expected = codePoint <= 0xFF ? codePoint : Cp1251ByteOf(sequence);
            const Conversion conversion = Convert(sequence);
            if (expected < 0) {
                EXPECT_EQ(conversion.result, 0) << std::hex << "U+" << codePoint;
                EXPECT_EQ(conversion.written, "") << std::hex << "U+" << codePoint;
            } else {
                EXPECT_EQ(conversion.result, 1) << std::hex << "U+" << codePoint;
                EXPECT_EQ(conversion.written, std::string(1, static_cast<char>(expected)) + '\0')
                    << std::hex << "U+" << codePoint;
            }
        }
    }
}

TEST(Cp1251TableRows, AscendingBytesThatDecodeToTheirCodePoints) {
    int previous = 0x81;
    for (const Cp1251Row& row : Cp1251Table) {
        EXPECT_GT(row.byte, previous);
        EXPECT_NE(row.byte, 0x98);  // unassigned in Windows-1251
        previous = row.byte;
        EXPECT_EQ(int64_t{row.codePoint}, CodePointOfCp1251Byte(row.byte)) << std::hex << "byte 0x" << int{row.byte};
    }
    EXPECT_EQ(previous, 0xBF);
}

}  // namespace
