// How a comment's bytes read, on real strings: UTF-8, raw Windows-1251 as
// ID3v1 tags hold it, or Windows-1251 that a tagger marked as Latin-1 and a
// converter wrote out as UTF-8. The Windows-1251 bytes below are what
// Python's codecs give for each text.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "text/comment_text.h"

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
    EXPECT_EQ(HowCommentReads(area.data(), area.size()), GetParam().reading);
}

constexpr CommentReading kUtf8 = CommentReading::Utf8;
constexpr CommentReading kCp1251 = CommentReading::Windows1251;
constexpr CommentReading kMojibake = CommentReading::Windows1251Latin1;
constexpr CommentReading kTwiceCp1251 = CommentReading::Utf8AsWindows1251;
constexpr CommentReading kTwiceLatin1 = CommentReading::Utf8AsLatin1;

// "Звезда по имени Солнце" in Windows-1251; its Latin-1 reading in UTF-8 is
// "Çâåçäà ïî èìåíè Ñîëíöå".
const std::string kStar = "\xC7\xE2\xE5\xE7\xE4\xE0 \xEF\xEE \xE8\xEC\xE5\xED\xE8 \xD1\xEE\xEB\xED\xF6\xE5";
const std::string kStarMojibake = "Çâåçäà ïî èìåíè Ñîëíöå";
// "Звезда по имени Солнце" in UTF-8 read as Latin-1, in UTF-8 (its C1
// characters written as bytes).
const std::string kStarTwiceLatin1 =
    "\xC3\x90\xC2\x97\xC3\x90\xC2\xB2\xC3\x90\xC2\xB5\xC3\x90\xC2\xB7\xC3\x90\xC2\xB4\xC3\x90\xC2\xB0\x20\xC3\x90"
    "\xC2\xBF\xC3\x90\xC2\xBE\x20\xC3\x90\xC2\xB8\xC3\x90\xC2\xBC\xC3\x90\xC2\xB5\xC3\x90\xC2\xBD\xC3\x90\xC2\xB8"
    "\x20\xC3\x90\xC2\xA1\xC3\x90\xC2\xBE\xC3\x90\xC2\xBB\xC3\x90\xC2\xBD\xC3\x91\xC2\x86\xC3\x90\xC2\xB5";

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
        // "за", whose two letters are the only two side by side.
        ReadingCase{"Latin1MojibakeOfTwoLetters", "TITLE=çà", kMojibake},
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
        ReadingCase{"MojibakeWith98", "Ïðèâåò\xC2\x98", kUtf8},
        // UTF-8 that a tool read as Windows-1251 (flac -T in a CP1251 shell)
        // or as Latin-1 (id3tag's frames through ffmpeg) and stored again;
        // Python's s.encode('utf-8').decode('cp1251') and .decode('latin-1').
        ReadingCase{"Utf8ReadAsWindows1251", "TITLE=Р—РІРµР·РґР° РїРѕ РёРјРµРЅРё РЎРѕР»РЅС†Рµ", kTwiceCp1251},
        ReadingCase{"Utf8ReadAsWindows1251Capitals", "Р—Р’Р•Р—Р”Рђ", kTwiceCp1251},
        // Its Latin-1 bytes would read as Windows-1251 Cyrillic too
        // ("Р—РІ..."): UTF-8 stored twice is asked first.
        ReadingCase{"Utf8ReadAsLatin1", "TITLE=" + kStarTwiceLatin1, kTwiceLatin1},
        // Two Cyrillic letters at least: one alone is no evidence.
        ReadingCase{"Utf8ReadAsLatin1TwoLetters", "\xC3\x90\xC2\xB7\xC3\x90\xC2\xB0", kTwiceLatin1},
        ReadingCase{"Utf8ReadAsLatin1OneLetter", "\xC3\x90\xC2\xB7 ok", kUtf8},
        ReadingCase{"Utf8ReadAsWindows1251OneLetter", "Р· ok", kUtf8},
        // The repaired text may hold characters Windows-1251 lacks: "за 東"
        // read as Latin-1 and stored again is "за 東" (a file gets "за ?").
        ReadingCase{"Utf8ReadAsLatin1WithCjk",
                    "\xC3\x90\xC2\xB7\xC3\x90\xC2\xB0\x20\xC3\xA6\xC2\x9D\xC2\xB1", kTwiceLatin1},
        // A character that Windows-1251 lacks can't be a stored byte.
        ReadingCase{"Utf8ReadAsWindows1251BesideCjk", "TITLE=Р—РІРµР·РґР° 中", kUtf8},
        // A text cut inside a letter by its own end keeps the letters before.
        ReadingCase{"Utf8ReadAsWindows1251CutInsideALetter", "Р—РІР", kTwiceCp1251},
        // A sequence broken inside the text is no UTF-8 stored twice.
        ReadingCase{"Utf8ReadAsWindows1251BrokenInside", "Р—Р°Р ok", kUtf8},
        // Genuine text is never taken for UTF-8 stored twice: Russian
        // letters break the sequences their bytes would begin.
        ReadingCase{"Kino", "КИНО", kUtf8}, ReadingCase{"Ddt", "ДДТ", kUtf8}, ReadingCase{"Spbgu", "СПбГУ", kUtf8},
        ReadingCase{"YeshcheRaz", "ЕЩЁ РАЗ", kUtf8}, ReadingCase{"Ukrainian", "Їжак і Ґава, Євген", kUtf8},
        ReadingCase{"Serbian", "Ђорђе Балашевић", kUtf8}, ReadingCase{"Greek", "Καλημέρα κόσμε", kUtf8},
        ReadingCase{"Bjork", "Björk", kUtf8}, ReadingCase{"SigurRos", "Sigur Rós", kUtf8},
        ReadingCase{"Motorhead", "Motörhead", kUtf8}, ReadingCase{"Aero", "Ærø", kUtf8},
        // Genuine UTF-8 of "été" read as Latin-1: its repair is Western,
        // which is never guessed.
        ReadingCase{"EteReadAsLatin1", "Ã©tÃ©", kUtf8},
        // Text that Windows' own decoders garbled, made as Python's codecs
        // make it but for the bytes a code page leaves unassigned, which
        // Windows decodes to their C1 code points: "Игорь Николаев" read as
        // Windows-1251, its И's 0x98 as U+0098.
        ReadingCase{"Utf8ReadAsWindows1251WithI",
                    "\xD0\xA0\xC2\x98\xD0\xA0\xD1\x96\xD0\xA0\xD1\x95\xD0\xA1\xD0\x82\xD0\xA1\xD0\x8A\x20\xD0\xA0"
                    "\xD1\x9C\xD0\xA0\xD1\x91\xD0\xA0\xD1\x94\xD0\xA0\xD1\x95\xD0\xA0\xC2\xBB\xD0\xA0\xC2\xB0\xD0\xA0"
                    "\xC2\xB5\xD0\xA0\xD0\x86",
                    kTwiceCp1251},
        // "Звезда" read as Windows-1252, its 0x97 as "—".
        ReadingCase{"Utf8ReadAsWindows1252", "Ð—Ð²ÐµÐ·Ð´Ð°", kTwiceLatin1},
        // "Кино — Группа крови" in Windows-1251, read as Windows-1252.
        ReadingCase{"Windows1251ReadAsWindows1252", "Êèíî — Ãðóïïà êðîâè", kMojibake},
        // Both spellings of 0x97 in one text: "—" and U+0097.
        ReadingCase{"Windows1252AndC1Mixed", "Ð—Ð\xC2\x97Ð²", kTwiceLatin1},
        // "Антонин Дворжак (Antonín Dvořák)" read as Windows-1251: its text
        // holds letters Windows-1251 lacks.
        ReadingCase{"Utf8ReadAsWindows1251BeyondTheCodePage", "РђРЅС‚РѕРЅРёРЅ Р”РІРѕСЂР¶Р°Рє (AntonГ­n DvoЕ™ГЎk)",
                    kTwiceCp1251},
        // Raw Windows-1251 with Latin lookalike letters: "Группа крoви" (a
        // Latin o) and Ukrainian "Iрина Бiлик" typed on a Russian layout.
        ReadingCase{"Windows1251WithALatinO", "\xC3\xF0\xF3\xEF\xEF\xE0\x20\xEA\xF0\x6F\xE2\xE8", kCp1251},
        ReadingCase{"Windows1251WithLatinI", "\x49\xF0\xE8\xED\xE0\x20\xC1\x69\xEB\xE8\xEA", kCp1251},
        // A lookalike in a word of fewer than three Cyrillic letters to it,
        // or a letter that looks like none: no Cyrillic reading.
        ReadingCase{"TwoCyrillicToOneLookalike", "\xEA\xF0\x6F \xE0\xE1", kUtf8},
        ReadingCase{"NoLookalikeBesideCyrillic", "\xEA\xF0\xEE\xE2\x7A", kUtf8},
        // Western text stays as it is: raw Latin-1 "coração" and "HÁTÍÐ",
        // clean UTF-8 with typography.
        ReadingCase{"Latin1Coracao", "\x63\x6F\x72\x61\xE7\xE3\x6F", kUtf8},
        ReadingCase{"Latin1Hatid", "\x48\xC1\x54\xCD\xD0", kUtf8},
        ReadingCase{"GenuineUtf8WesternTypography", "Björk — “Homogenic”… (Café)", kUtf8}),
    [](const testing::TestParamInfo<ReadingCase>& info) { return std::string(info.param.name); });

// The decision reads no further than the line shows: a zero ends it, and
// so does the 256th byte.
TEST(CommentReadings, LookNoFurtherThanTheLine) {
    std::vector<uint8_t> area(2048, 0);
    const std::string ascii(256, 'a');
    std::memcpy(area.data(), ascii.data(), ascii.size());
    std::memcpy(area.data() + 256, kStar.data(), kStar.size());
    EXPECT_EQ(HowCommentReads(area.data(), area.size()), kUtf8) << "Windows-1251 past byte 256";
    area.assign(2048, 0);
    const std::string afterZero = "ok" + std::string(1, '\0') + kStar;
    std::memcpy(area.data(), afterZero.data(), afterZero.size());
    EXPECT_EQ(HowCommentReads(area.data(), area.size()), kUtf8) << "Windows-1251 after a zero";
}

}  // namespace
