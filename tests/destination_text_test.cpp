// A comment line in each of its encodings, in-process: the Windows-1251 bytes
// that a file gets, the UTF-8 that a terminal gets and the UTF-16 units that a
// Windows console is handed; and Cygwin's terminal pipes by their names.
// Expected lines are written out by hand from the tags.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "output/console_text.h"
#include "output/cygwin_pty.h"
#include "output/destination_text.h"

namespace {

struct LineCase {
    const char* name;
    std::string text;    // the comment as stored
    std::string cp1251;  // what a file gets after the label
    std::string utf8;    // what a UTF-8 terminal shows after the label
    std::u16string units;  // what a console is handed after the label
};

void PrintTo(const LineCase& c, std::ostream* os) { *os << c.name; }

// The comment as the report hands it over: its bytes alone, in an area of
// just their length.
std::vector<uint8_t> Area(const std::string& text) { return std::vector<uint8_t>(text.begin(), text.end()); }

std::vector<wchar_t> Units(const std::u16string& text) { return std::vector<wchar_t>(text.begin(), text.end()); }

std::vector<wchar_t> ConsoleUnits;
bool Record(const wchar_t* units, std::size_t count) {
    ConsoleUnits.insert(ConsoleUnits.end(), units, units + count);
    return true;
}

class CommentLines : public testing::TestWithParam<LineCase> {};

TEST_P(CommentLines, EachDestinationGetsItsEncoding) {
    const LineCase& c = GetParam();
    const std::vector<uint8_t> area = Area(c.text);
    static char line[kUtf8LineRoom];
    std::size_t length = Cp1251CommentLine(line, area.data(), area.size());
    EXPECT_EQ(std::string(line, length), c.cp1251 + "\n");
    length = Utf8CommentLine(line, area.data(), area.size(), kCutMarkUtf8);
    EXPECT_EQ(std::string(line, length), c.utf8 + "\n");

    ConsoleUnits.clear();
    SetConsoleWriter(Record);
    PutConsoleCommentLine(area.data(), area.size());
    ASSERT_TRUE(FlushConsoleText());
    EXPECT_EQ(ConsoleUnits, Units(c.units + u"\r\n"));
}

const std::string kA255(255, 'A');

// U+0080..U+009F in UTF-8.
std::string C1Controls() {
    std::string text;
    for (int second = 0x80; second <= 0x9F; ++second) text += std::string("\xC2") + static_cast<char>(second);
    return text;
}
const std::u16string kA255Units(255, u'A');

// Bytes or UTF-16 units, `times` over.
template <typename Text>
Text Repeated(const Text& text, int times) {
    Text all;
    for (int i = 0; i < times; ++i) all += text;
    return all;
}

INSTANTIATE_TEST_SUITE_P(
    Texts, CommentLines,
    testing::Values(
        LineCase{"Cyrillic", "TITLE=Ёлка", "TITLE=\xA8\xEB\xEA\xE0", "TITLE=Ёлка", u"TITLE=Ёлка"},
        LineCase{"WesternNames", "ARTIST=Antonín Dvořák, Björk", "ARTIST=Anton?n Dvo??k, Bj?rk",
                 "ARTIST=Antonín Dvořák, Björk", u"ARTIST=Antonín Dvořák, Björk"},
        LineCase{"TypographyAndSigns", "T=— № ½ ℗", "T=\x97 \xB9 ? ?", "T=— № ½ ℗", u"T=— № ½ ℗"},
        // Beyond U+FFFF: four bytes on a terminal, a surrogate pair in a console.
        LineCase{"CjkAndEmoji", "C=東京 😀", "C=?? ?", "C=東京 😀", u"C=東京 \xD83D\xDE00"},
        LineCase{"ControlsMasked", "E=a\x1b[31m\xC2\x9B\x7F\tb", "E=a?[31m??\tb", "E=a?[31m??\tb",
                 u"E=a?[31m??\tb"},
        // U+0080..U+009F are controls; U+007E and U+00A0 on either side aren't.
        LineCase{"EveryC1Control", "C=~" + C1Controls() + "\xC2\xA0", "C=~" + std::string(32, '?') + "\xA0",
                 "C=~" + std::string(32, '?') + "\xC2\xA0", u"C=~" + std::u16string(32, u'?') + u"\u00A0"},
        // A byte that begins no character shows as '?', and the line goes on.
        LineCase{"StrayByteShownAsQuestionMark", "B=Dvořák\xFFrest", "B=Dvo??k?rest", "B=Dvořák?rest",
                 u"B=Dvořák?rest"},
        // A sequence that breaks off is a stray byte for each of its bytes.
        LineCase{"BrokenSequenceIsAStrayByteEach", "A=x\xE2\x80y", "A=x??y", "A=x??y", u"A=x??y"},
        // Legacy tags: "Звезда по имени Солнце" as raw Windows-1251 bytes, and
        // as the UTF-8 of their Latin-1 reading: a file gets those bytes, a
        // screen the letters; control characters stay '?'.
        LineCase{"RawWindows1251", "T=\xC7\xE2\xE5\xE7\xE4\xE0 \xEF\xEE \xE8\xEC\xE5\xED\xE8\x1B[2J",
                 "T=\xC7\xE2\xE5\xE7\xE4\xE0 \xEF\xEE \xE8\xEC\xE5\xED\xE8?[2J", "T=Звезда по имени?[2J",
                 u"T=Звезда по имени?[2J"},
        LineCase{"Latin1MojibakeOfWindows1251", "T=Çâåçäà ïî èìåíè Ñîëíöå",
                 "T=\xC7\xE2\xE5\xE7\xE4\xE0 \xEF\xEE \xE8\xEC\xE5\xED\xE8 \xD1\xEE\xEB\xED\xF6\xE5",
                 "T=Звезда по имени Солнце", u"T=Звезда по имени Солнце"},
        // UTF-8 that a tool read as Windows-1251, or as Latin-1 (its C1
        // bytes among the characters), and stored again: the text it was.
        // The stored texts are Python's s.encode('utf-8').decode('cp1251')
        // and .decode('latin-1').
        LineCase{"Utf8StoredAsWindows1251", "T=Р—РІРµР·РґР° РїРѕ РёРјРµРЅРё РЎРѕР»РЅС†Рµ",
                 "T=\xC7\xE2\xE5\xE7\xE4\xE0 \xEF\xEE \xE8\xEC\xE5\xED\xE8 \xD1\xEE\xEB\xED\xF6\xE5",
                 "T=Звезда по имени Солнце", u"T=Звезда по имени Солнце"},
        LineCase{"Utf8StoredAsLatin1",
                 "T=\xC3\x90\xC2\x97\xC3\x90\xC2\xB2\xC3\x90\xC2\xB5\xC3\x90\xC2\xB7\xC3\x90\xC2\xB4\xC3\x90\xC2\xB0"
                 "\x20\xC3\x90\xC2\xBF\xC3\x90\xC2\xBE",
                 "T=\xC7\xE2\xE5\xE7\xE4\xE0 \xEF\xEE", "T=Звезда по", u"T=Звезда по"},
        LineCase{"Utf8StoredTwiceControlsMasked", "T=Р—Р°\x1B[2J", "T=\xC7\xE0?[2J", "T=За?[2J", u"T=За?[2J"},
        // The line covers the stored characters that begin within 256
        // bytes: after a space, the last of them is the first of the two
        // that stand for "и", whose second begins at byte 256, so the line
        // leaves "и" out (Python's codecs, the rule applied to " " and
        // "Ёжик в тумане, " twelve times, stored as Windows-1251 read it).
        LineCase{"Utf8StoredTwiceCutAtTheLineEnd", " " + Repeated(std::string("РЃР¶РёРє РІ С‚СѓРјР°РЅРµ, "), 12),
                 " " + Repeated(std::string("\xA8\xE6\xE8\xEA\x20\xE2\x20\xF2\xF3\xEC\xE0\xED\xE5\x2C\x20"), 5) + "\xA8\xE6",
                 " " + Repeated(std::string("Ёжик в тумане, "), 5) + "Ёж…", u" " + Repeated(std::u16string(u"Ёжик в тумане, "), 5) + u"Ёж…"},
        // "ЕЩЁ" alone stays UTF-8: a stray byte and U+0668.
        LineCase{"TooFewStrayBytesForWindows1251", "T=\xC5\xD9\xA8", "T=??", "T=?\u0668", u"T=?\u0668"},
        LineCase{"Latin1StaysUnguessed", "A=Bj\xF6rk", "A=Bj?rk", "A=Bj?rk", u"A=Bj?rk"},
        LineCase{"ZeroEndsTheLine", std::string("Z=ö\0x", 6), "Z=?", "Z=ö", u"Z=ö"},
        LineCase{"Empty", "", "", "", u""},
        // A screen marks a text that goes on past the line with '…'; a file
        // gets the bytes alone.
        LineCase{"CharacterAtByte255TakenWhole", kA255 + "😀tail", kA255 + "?", kA255 + "😀…",
                 kA255Units + u"\xD83D\xDE00…"},
        LineCase{"NothingFromByte256On", std::string(256, 'A') + "ř", std::string(256, 'A'),
                 std::string(256, 'A') + "…", std::u16string(256, u'A') + u"…"},
        LineCase{"All256BytesShownNoMark", std::string(254, 'A') + "ř", std::string(254, 'A') + "?",
                 std::string(254, 'A') + "ř", std::u16string(254, u'A') + u"ř"},
        LineCase{"ZeroAfter256BytesNoMark", std::string(256, 'A') + std::string(1, '\0') + "B",
                 std::string(256, 'A'), std::string(256, 'A'), std::u16string(256, u'A')},
        LineCase{"Windows1251PastTheLine", std::string(250, ' ') + "\xC7\xE2\xE5\xE7\xE4\xE0 \xEF\xEE",
                 std::string(250, ' ') + "\xC7\xE2\xE5\xE7\xE4\xE0", std::string(250, ' ') + "Звезда…",
                 std::u16string(250, u' ') + u"Звезда…"}),
    [](const testing::TestParamInfo<LineCase>& info) { return std::string(info.param.name); });

struct PtyNameCase {
    const char* name;
    const wchar_t* pipeName;
    bool isPty;
};

void PrintTo(const PtyNameCase& c, std::ostream* os) { *os << c.name; }

class CygwinPtyNames : public testing::TestWithParam<PtyNameCase> {};

TEST_P(CygwinPtyNames, OnlyATerminalsPipeCounts) {
    const PtyNameCase& c = GetParam();
    EXPECT_EQ(IsCygwinPtyName(c.pipeName, std::wcslen(c.pipeName)), c.isPty);
}

INSTANTIATE_TEST_SUITE_P(
    Names, CygwinPtyNames,
    testing::Values(PtyNameCase{"Msys", L"\\msys-1888ae32e00d56aa-pty0-to-master", true},
                    PtyNameCase{"Cygwin", L"\\cygwin-e022582115c10879-pty12-to-master", true},
                    PtyNameCase{"FromMaster", L"\\msys-1888ae32e00d56aa-pty3-from-master", true},
                    PtyNameCase{"NativeToMaster", L"\\msys-1888ae32e00d56aa-pty0-to-master-nat", true},
                    PtyNameCase{"NativeFromMaster", L"\\cygwin-e022582115c10879-pty1-from-master-nat", true},
                    PtyNameCase{"NativeSuffixAlone", L"\\msys-1888ae32e00d56aa-pty0-nat", false},
                    PtyNameCase{"NativeSuffixTwice", L"\\msys-1888ae32e00d56aa-pty0-to-master-nat-nat", false},
                    PtyNameCase{"FullDevicePath", L"\\Device\\NamedPipe\\msys-1888ae32e00d56aa-pty0-to-master", true},
                    PtyNameCase{"NoPtyNumber", L"\\msys-1888ae32e00d56aa-pty-to-master", false},
                    PtyNameCase{"NoPty", L"\\msys-1888ae32e00d56aa-pipe-0x1234", false},
                    PtyNameCase{"NotToMaster", L"\\msys-1888ae32e00d56aa-pty0-to-slave", false},
                    PtyNameCase{"OtherPrefix", L"\\mintty-1888ae32e00d56aa-pty0-to-master", false},
                    PtyNameCase{"PrefixInTheMiddle", L"\\x-msys-1888ae32e00d56aa-pty0-to-master", false},
                    PtyNameCase{"PtyMadeOfThePrefixHyphen", L"\\msys-pty0-to-master", false},
                    PtyNameCase{"AnOrdinaryPipe", L"\\flacreport-pipe", false},
                    PtyNameCase{"Empty", L"", false}),
    [](const testing::TestParamInfo<PtyNameCase>& info) { return std::string(info.param.name); });

}  // namespace
