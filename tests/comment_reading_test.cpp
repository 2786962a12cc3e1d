// How a comment's bytes read, on real strings: UTF-8, raw Windows-1251 as
// ID3v1 tags hold it, or Windows-1251 that a tagger marked as Latin-1 and a
// converter wrote out as UTF-8. The Windows-1251 bytes below are what
// Python's codecs give for each text.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "text/comment_reading.h"

namespace {

struct ReadingCase {
    const char* name;
    std::string text;
    CommentReading reading;
};

void PrintTo(const ReadingCase& c, std::ostream* os) { *os << c.name; }

class CommentReadings : public testing::TestWithParam<ReadingCase> {};

TEST_P(CommentReadings, AreDecidedOverTheLinesSpan) {
    std::vector<uint8_t> area(2048, 0);
    std::memcpy(area.data(), GetParam().text.data(), GetParam().text.size());
    EXPECT_EQ(HowCommentReads(area.data()), GetParam().reading);
}

constexpr CommentReading kUtf8 = CommentReading::Utf8;
constexpr CommentReading kCp1251 = CommentReading::Windows1251;
constexpr CommentReading kMojibake = CommentReading::Windows1251Latin1;

// "Звезда по имени Солнце" in Windows-1251; its Latin-1 reading in UTF-8 is
// "Çâåçäà ïî èìåíè Ñîëíöå".
const std::string kStar = "\xC7\xE2\xE5\xE7\xE4\xE0 \xEF\xEE \xE8\xEC\xE5\xED\xE8 \xD1\xEE\xEB\xED\xF6\xE5";
const std::string kStarMojibake = "Çâåçäà ïî èìåíè Ñîëíöå";

std::string Repeated(const std::string& text, int times) {
    std::string all;
    for (int i = 0; i < times; ++i) all += text;
    return all;
}

INSTANTIATE_TEST_SUITE_P(
    Texts, CommentReadings,
    testing::Values(
        ReadingCase{"RussianInWindows1251", "TITLE=" + kStar, kCp1251},
        // "Їжак і Ґава, Євген"
        ReadingCase{"UkrainianInWindows1251", "\xAF\xE6\xE0\xEA \xB3 \xA5\xE0\xE2\xE0, \xAA\xE2\xE3\xE5\xED", kCp1251},
        // "«Ночь» — №5…"
        ReadingCase{"TypographyInWindows1251", "\xAB\xCD\xEE\xF7\xFC\xBB \x97 \xB9" "5\x85", kCp1251},
        // "ЕЩЁ РАЗ": Щ Ё (D9 A8) happen to be a well-formed UTF-8 character.
        ReadingCase{"CapitalsWithYoInWindows1251", "\xC5\xD9\xA8 \xD0\xC0\xC7", kCp1251},
        // "ЕЩЁ" alone: one stray byte against one character of two bytes,
        // which doesn't outnumber it.
        ReadingCase{"StrayBytesThatDontOutnumberTheCharacters", "\xC5\xD9\xA8", kUtf8},
        // 370 bytes of Windows-1251: the first 256 decide.
        ReadingCase{"Windows1251PastTheSpan",
                    Repeated("\xCE\xF7\xE5\xED\xFC \xE4\xEB\xE8\xED\xED\xEE\xE5 \xED\xE0\xE7\xE2\xE0\xED\xE8\xE5 "
                             "\xEF\xE5\xF1\xED\xE8, ", 12),
                    kCp1251},
        ReadingCase{"Latin1MojibakeOfWindows1251", "TITLE=" + kStarMojibake, kMojibake},
        // UTF-8 of Russian cut inside a letter: one stray byte among many
        // characters, which as Windows-1251 would read as Cyrillic too.
        ReadingCase{"Utf8CutInsideALetter", "Группа кро\xD0", kUtf8},
        ReadingCase{"Utf8Russian", "ARTIST=Группа «Пример» — №1", kUtf8},
        ReadingCase{"Ascii", "ARTIST=Queen", kUtf8},
        ReadingCase{"Empty", "", kUtf8},
        // Western code pages are never guessed.
        ReadingCase{"Latin1Bjork", "ARTIST=Bj\xF6rk", kUtf8},
        ReadingCase{"Latin1ALaCarte", "\xE0 la carte", kUtf8},
        // Two high letters side by side, but beside ASCII letters: German in
        // Latin-1 ("Mäßig"), Czech in Windows-1250 ("Dvořák").
        ReadingCase{"Latin1PairBesideAsciiLetters", "M\xE4\xDFig", kUtf8},
        ReadingCase{"Windows1250Dvorak", "Dvo\xF8\xE1k", kUtf8},
        // "Žďár": the letters stand only before an ASCII letter.
        ReadingCase{"Windows1250LettersBeforeAnAsciiLetter", "\x8E\xEF\xE1r", kUtf8},
        // "Jiří": the letters stand only after one.
        ReadingCase{"Windows1250LettersAfterAnAsciiLetter", "Ji\xF8\xED", kUtf8},
        // 0x98 is no Windows-1251 character: "Привет мир" and it.
        ReadingCase{"UnassignedByte98", "\xCF\xF0\xE8\xE2\xE5\xF2 \xEC\xE8\xF0\x98", kUtf8},
        ReadingCase{"GenuineUtf8Latin", "Ça et là — Ñoño", kUtf8},
        ReadingCase{"GenuineUtf8Cafe", "Café", kUtf8},
        // The Latin-1 characters of "Mäßig" in UTF-8: no Cyrillic reading.
        ReadingCase{"GenuineUtf8PairBesideLetters", "Mäßig", kUtf8},
        ReadingCase{"MojibakeWith98", "Ïðèâåò\xC2\x98", kUtf8}),
    [](const testing::TestParamInfo<ReadingCase>& info) { return std::string(info.param.name); });

// The decision reads no further than the line shows: a zero ends it, and
// so does the 256th byte.
TEST(CommentReadings, LookNoFurtherThanTheLine) {
    std::vector<uint8_t> area(2048, 0);
    const std::string ascii(256, 'a');
    std::memcpy(area.data(), ascii.data(), ascii.size());
    std::memcpy(area.data() + 256, kStar.data(), kStar.size());
    EXPECT_EQ(HowCommentReads(area.data()), kUtf8) << "Windows-1251 past byte 256";
    area.assign(2048, 0);
    const std::string afterZero = "ok" + std::string(1, '\0') + kStar;
    std::memcpy(area.data(), afterZero.data(), afterZero.size());
    EXPECT_EQ(HowCommentReads(area.data()), kUtf8) << "Windows-1251 after a zero";
}

}  // namespace
