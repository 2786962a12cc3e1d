// Where the report goes decides how it is encoded: a terminal that shows
// UTF-8 gets every character a comment holds, a terminal of an 8-bit
// character set the text in that set with its C1 controls masked, a file or
// a pipe the report's bytes; and a reader that goes away ends the run with
// status 1, quietly.

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>

#include <unistd.h>

#include "expected_report.h"
#include "flac_stream.h"
#include "program_runner.h"

using namespace flac;

namespace {

const std::string kVendor = "кодер 1.0";
const std::string kLong = std::string(255, 'A') + "řtail";  // ř begins at byte 255
const std::vector<std::string> kComments = {"ARTIST=Antonín Dvořák",
                                            "ALBUM=Björk — Homogenic",
                                            "COMPOSER=Camille Saint-Saëns",
                                            "COMMENT=東京 😀",
                                            "TITLE=Ёлка «Новый год»",
                                            "TYPO=Don’t № 5… „Вальс“ €5",
                                            "ESCAPE=a\x1b[31m\xC2\x9B\x7F",
                                            "BROKEN=Dvořák\xFFrest",
                                            std::string("ZERO=Björk\0hidden", 17),
                                            kLong};
const std::string kBlock = VorbisCommentBlock(true, kVendor, kComments);
const std::string kStream = kMarker + OneSecondBlock(false) + kBlock;

// What a reader of the tags expects to see on a screen: each character as
// itself, a control character and a byte that begins no character as '?',
// the line ending where the text ends, or after the character that begins at
// byte 255 with '…' for the text that goes on.
const std::string kShownAsText =
    Report(OneSecondLines(kStream.size()) +
           VorbisLines(kBlock.size() - 4, kVendor, 10,
                       {"ARTIST=Antonín Dvořák", "ALBUM=Björk — Homogenic", "COMPOSER=Camille Saint-Saëns",
                        "COMMENT=東京 😀", "TITLE=Ёлка «Новый год»", "TYPO=Don’t № 5… „Вальс“ €5",
                        "ESCAPE=a?[31m??", "BROKEN=Dvořák?rest", "ZERO=Björk", std::string(255, 'A') + "ř…"}));

// The same lines as the report's Windows-1251 bytes: '?' for what the code
// page lacks.
const std::string kReportBytes =
    Report(OneSecondLines(kStream.size()) +
           VorbisLines(kBlock.size() - 4, kVendor, 10,
                       {"ARTIST=Anton?n Dvo??k", "ALBUM=Bj?rk \x97 Homogenic", "COMPOSER=Camille Saint-Sa?ns",
                        "COMMENT=?? ?", "TITLE=\xA8\xEB\xEA\xE0 \xAB\xCD\xEE\xE2\xFB\xE9 \xE3\xEE\xE4\xBB",
                        "TYPO=Don\x92t \xB9 5\x85 \x84\xC2\xE0\xEB\xFC\xF1\x93 \x88" "5", "ESCAPE=a?[31m??",
                        "BROKEN=Dvo??k?rest", "ZERO=Bj?rk", std::string(255, 'A') + "?"}));

// A terminal of an 8-bit character set gets the text in its own set, '?'
// for what the set lacks, and every byte 0x80..0x9F, a C1 control there, as
// '?'; worked out with Python's codecs. Neither KOI8-R nor Windows-1251 (at
// 0x85) can show '…': three dots stand for it.
// The lines that differ between the two sets are the vendor's, the title's
// and the typography's.
std::string EightBitReport(const std::string& vendor, const std::string& title, const std::string& typography) {
    return Report(OneSecondLines(kStream.size()) +
                  VorbisLines(kBlock.size() - 4, vendor, 10,
                              {"ARTIST=Anton?n Dvo??k", "ALBUM=Bj?rk ? Homogenic", "COMPOSER=Camille Saint-Sa?ns",
                               "COMMENT=?? ?", "TITLE=" + title, "TYPO=" + typography, "ESCAPE=a?[31m??",
                               "BROKEN=Dvo??k?rest", "ZERO=Bj?rk", std::string(255, 'A') + "?..."}));
}
const std::string kKoi8rText = EightBitReport("\xCB\xCF\xC4\xC5\xD2 1.0", "\xB3\xCC\xCB\xC1 ?\xEE\xCF\xD7\xD9\xCA \xC7\xCF\xC4?",
                                              "Don?t ? 5? ?\xF7\xC1\xCC\xD8\xD3? ?5");
const std::string kCp1251Text =
    EightBitReport("\xEA\xEE\xE4\xE5\xF0 1.0", "\xA8\xEB\xEA\xE0 \xAB\xCD\xEE\xE2\xFB\xE9 \xE3\xEE\xE4\xBB",
                   "Don?t \xB9 5? ?\xC2\xE0\xEB\xFC\xF1? ?5");

struct TerminalCase {
    const char* name;
    const char* locale;  // "": no locale variable at all
    bool mustBeInstalled;
    const std::string* expected;
};

void PrintTo(const TerminalCase& c, std::ostream* os) { *os << c.name; }

class OnATerminal : public testing::TestWithParam<TerminalCase> {};

TEST_P(OnATerminal, ShowsTheTextInItsCharacterSet) {
    if (LaunchedThroughAnotherProgram()) GTEST_SKIP() << "a launcher stands between the program and the terminal";
    const TerminalCase& c = GetParam();
    if (c.mustBeInstalled && !LocaleInstalled(c.locale))
        GTEST_SKIP() << "locale " << c.locale << " isn't installed (locale-gen, localedef)";
    const RunResult result = RunOnTerminal(kStream, c.locale);
    EXPECT_EQ(result.output, *c.expected);
    EXPECT_EQ(result.status, 0);
}

// ru_RU.UTF-8 writes numbers with a decimal comma: the report's numbers
// must not follow it.
INSTANTIATE_TEST_SUITE_P(
    Locales, OnATerminal,
    testing::Values(TerminalCase{"CUtf8", "C.UTF-8", true, &kShownAsText},
                    TerminalCase{"RussianUtf8", "ru_RU.UTF-8", true, &kShownAsText},
                    TerminalCase{"C", "C", false, &kShownAsText},
                    TerminalCase{"NoLocaleAtAll", "", false, &kShownAsText},
                    TerminalCase{"Utf8NameNotInstalled", "xx_XX.UTF-8", false, &kShownAsText},
                    TerminalCase{"Utf8NameNotInstalledLowerCaseNoHyphen", "xx_XX.utf8", false, &kShownAsText},
                    TerminalCase{"Koi8r", "ru_RU.KOI8-R", true, &kKoi8rText},
                    TerminalCase{"EightBitNameNotInstalled", "xx_XX.KOI8-R", false, &kKoi8rText},
                    TerminalCase{"Cp1251NameNotInstalled", "xx_XX.CP1251@x", false, &kCp1251Text},
                    // The C locale over a terminal set up for KOI8-R: UTF-8
                    // would drive it (0x9B is its CSI).
                    TerminalCase{"COverKoi8rLang", "LC_ALL=C LANG=ru_RU.KOI8-R", false, &kKoi8rText},
                    TerminalCase{"PosixCtypeOverKoi8rLang", "LC_CTYPE=POSIX LANG=ru_RU.KOI8-R", false,
                                 &kKoi8rText},
                    TerminalCase{"COverUtf8Lang", "LC_ALL=C LANG=ru_RU.UTF-8", false, &kShownAsText},
                    // An empty LC_ALL hides nothing.
                    TerminalCase{"EmptyLcAllOverKoi8rCtype", "LC_ALL= LC_CTYPE=ru_RU.KOI8-R LANG=C.UTF-8", false,
                                 &kKoi8rText},
                    TerminalCase{"EmptyLcAllOverUtf8Lang", "LC_ALL= LANG=C.UTF-8", false, &kShownAsText}),
    [](const testing::TestParamInfo<TerminalCase>& info) { return std::string(info.param.name); });

// A comment whose last character ends at its 259th byte, after a longer
// one: the text ends there, whatever the longer one left after it, so the
// line shows no cut mark.
TEST(OnATerminal, ACommentEndingRightAfterItsLastCharacterShowsNoCutMark) {
    if (LaunchedThroughAnotherProgram()) GTEST_SKIP() << "a launcher stands between the program and the terminal";
    const std::string longer = "A=" + std::string(300, 'a');
    const std::string exact = "B=" + std::string(253, 'b') + "😀";
    const std::string block = VorbisCommentBlock(true, "v", {longer, exact});
    const std::string stream = kMarker + OneSecondBlock(false) + block;
    const RunResult result = RunOnTerminal(stream, "C.UTF-8");
    EXPECT_EQ(result.output, Report(OneSecondLines(stream.size()) +
                                    VorbisLines(block.size() - 4, "v", 2, {longer.substr(0, 256) + "…", exact})));
}

// A terminal that refuses a line in the middle of the report: the line is
// lost, so the run is no success.
TEST(OnATerminal, AWriteThatFailsEndsTheRunWithStatusOne) {
    if (LaunchedThroughAnotherProgram()) GTEST_SKIP() << "a launcher stands between the program and the terminal";
    if (access("/usr/bin/strace", X_OK) != 0) GTEST_SKIP() << "needs strace, to make a write fail";
    // The first line is the first write; the second write fails.
    const RunResult result = RunOnTerminalWithAWriteFailing(kStream, 2);
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.output.substr(0, Report("").size()), Report(""));
    EXPECT_EQ(RunOnTerminalWithAWriteFailing(kStream, 1000).status, 0) << "with no write failing";
}

// Past the first kilobyte of a line, a C1 byte still reaches an 8-bit
// terminal as '?'.
TEST(OnATerminal, AnEightBitTerminalMasksEveryByteOfALongLine) {
    if (LaunchedThroughAnotherProgram()) GTEST_SKIP() << "a launcher stands between the program and the terminal";
    const std::string vendor = std::string(1500, 'v') + "\x9B" "2J" + std::string(300, 'w');
    const std::string block = VorbisCommentBlock(true, vendor, {});
    const std::string stream = kMarker + OneSecondBlock(false) + block;
    const std::string shownVendor = std::string(1500, 'v') + "?2J" + std::string(300, 'w');
    const RunResult result = RunOnTerminal(stream, "LC_ALL= LANG=xx_XX.KOI8-R");
    EXPECT_EQ(result.output, Report(OneSecondLines(stream.size()) + VorbisLines(block.size() - 4, shownVendor, 0, {})));
}

TEST(TerminalBuffering, EachLineIsHandedOverAsItIsWritten) {
    if (LaunchedThroughAnotherProgram()) GTEST_SKIP() << "a launcher stands between the program and the terminal";
    // A terminal shows each line as it comes: the first write is the first line.
    EXPECT_EQ(FirstWriteToTerminal(kStream), Report("").size());
}

class ToAFileOrPipe : public testing::Test {
protected:
    // Whatever the locale says, a file or a pipe gets the report's bytes.
    void SetUp() override {
        const char* previous = std::getenv("LC_ALL");
        saved_ = previous != nullptr ? previous : "";
        hadLocale_ = previous != nullptr;
        setenv("LC_ALL", "C.UTF-8", 1);
    }
    void TearDown() override {
        if (hadLocale_)
            setenv("LC_ALL", saved_.c_str(), 1);
        else
            unsetenv("LC_ALL");
    }
    std::string saved_;
    bool hadLocale_ = false;
};

TEST_F(ToAFileOrPipe, APipeGetsTheReportsBytes) {
    const RunResult result = RunOn(kStream);
    EXPECT_EQ(result.output, kReportBytes);
    EXPECT_EQ(result.status, 0);
}

TEST_F(ToAFileOrPipe, AFileGetsTheReportsBytes) {
    const std::string file = testing::TempDir() + "flacreport-report.txt";
    EXPECT_EQ(RunWithOutputTo(kStream, file), 0);
    EXPECT_EQ(ReadWholeFile(file), kReportBytes);
    std::remove(file.c_str());
}

TEST(InAPipe, AReaderThatGoesAwayEndsTheRunWithStatusOneQuietly) {
    if (LaunchedThroughAnotherProgram()) GTEST_SKIP() << "a launcher stands between the program and the pipe";
    // Far more report than a pipe and the program's buffers hold, so that
    // the program is still writing when the reader has gone.
    std::vector<std::string> comments;
    for (int i = 0; i < 20000; ++i) comments.push_back("COMMENT=Строка номер " + std::to_string(i));
    const std::string stream = kMarker + OneSecondBlock(false) + VorbisCommentBlock(true, "encoder", comments);
    const RunResult result = RunIntoPipeClosedEarly(stream);
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.output, "") << "standard error";
}

TEST(OnASocket, APeerThatHasClosedEndsTheRunWithStatusOneQuietly) {
    if (LaunchedThroughAnotherProgram()) GTEST_SKIP() << "a launcher stands between the program and the socket";
    std::string errors;
    EXPECT_EQ(RunIntoClosedSocket(kStream, errors), 1);
    EXPECT_EQ(errors, "") << "standard error";
}

}  // namespace

namespace {

// A terminal whose set takes more than one byte a character gets the text
// in that set unmasked: there, bytes 0x80..0x9F are parts of characters.
// The bytes are Python's codecs' ('東京 😀'.encode('gb18030'), and
// 'sjis' with errors='replace' for the emoji Shift_JIS lacks).
struct MultiByteCase {
    const char* name;
    const char* locale;
    std::string vendor, comment, title, cutMark;
};

void PrintTo(const MultiByteCase& c, std::ostream* os) { *os << c.name; }

class OnAMultiByteTerminal : public testing::TestWithParam<MultiByteCase> {};

TEST_P(OnAMultiByteTerminal, ShowsEveryCharacterItsSetHas) {
    if (LaunchedThroughAnotherProgram()) GTEST_SKIP() << "a launcher stands between the program and the terminal";
    const MultiByteCase& c = GetParam();
    if (!LocaleInstalled(c.locale)) GTEST_SKIP() << "locale " << c.locale << " isn't installed (localedef)";
    const std::string block =
        VorbisCommentBlock(true, "кодер", {"COMMENT=東京 😀", "TITLE=Ёлка", std::string(256, 'A') + "B"});
    const std::string stream = kMarker + OneSecondBlock(false) + block;
    const RunResult result = RunOnTerminal(stream, c.locale);
    EXPECT_EQ(result.output, Report(OneSecondLines(stream.size()) +
                                    VorbisLines(block.size() - 4, c.vendor, 3,
                                                {"COMMENT=" + c.comment, "TITLE=" + c.title,
                                                 std::string(256, 'A') + c.cutMark})));
    EXPECT_EQ(result.status, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Locales, OnAMultiByteTerminal,
    testing::Values(MultiByteCase{"Gb18030", "zh_CN.GB18030", "\xA7\xDC\xA7\xE0\xA7\xD5\xA7\xD6\xA7\xE2",
                                  "\x96\x7C\xBE\xA9\x20\x94\x39\xFC\x36", "\xA7\xA7\xA7\xDD\xA7\xDC\xA7\xD1",
                                  "\xA1\xAD"},
                    MultiByteCase{"ShiftJis", "ja_JP.SJIS", "\x84\x7B\x84\x80\x84\x74\x84\x75\x84\x82",
                                  "\x93\x8C\x8B\x9E\x20\x3F", "\x84\x46\x84\x7C\x84\x7B\x84\x70", "\x81\x63"}),
    [](const testing::TestParamInfo<MultiByteCase>& info) { return std::string(info.param.name); });

// A vendor byte that begins no UTF-8 character can't reach a screen raw:
// 0x9B alone is CSI to some terminals. A UTF-8 screen shows U+FFFD, an
// 8-bit one '?'; a pipe keeps the bytes as stored.
TEST(OnATerminal, AVendorsStrayBytesShowAsReplacementCharacters) {
    if (LaunchedThroughAnotherProgram()) GTEST_SKIP() << "a launcher stands between the program and the terminal";
    const std::string vendor = "v\x1B[31m\x9B" "2J \xD0 \xE2\x80 ok";
    const std::string block = VorbisCommentBlock(true, vendor, {});
    const std::string stream = kMarker + OneSecondBlock(false) + block;
    const std::string lines = OneSecondLines(stream.size());
    EXPECT_EQ(RunOnTerminal(stream, "C.UTF-8").output,
              Report(lines + VorbisLines(block.size() - 4, "v?[31m\uFFFD2J \uFFFD \uFFFD\uFFFD ok", 0, {})));
    if (LocaleInstalled("ru_RU.KOI8-R")) {
        EXPECT_EQ(RunOnTerminal(stream, "ru_RU.KOI8-R").output,
                  Report(lines + VorbisLines(block.size() - 4, "v?[31m?2J ? ?? ok", 0, {})));
    }
    EXPECT_EQ(RunOn(stream).output, Report(lines + VorbisLines(block.size() - 4, "v?[31m\x9B" "2J \xD0 \xE2\x80 ok", 0, {})));
}

// The note on a failed write gives the reason of the write that failed, not
// what a later conversion left behind.
TEST(OnATerminal, AFailedWriteIsExplainedByItsOwnReason) {
    if (LaunchedThroughAnotherProgram()) GTEST_SKIP() << "a launcher stands between the program and the terminal";
    if (access("/usr/bin/strace", X_OK) != 0) GTEST_SKIP() << "needs strace, to make a write fail";
    if (!LocaleInstalled("ru_RU.KOI8-R")) GTEST_SKIP() << "ru_RU.KOI8-R isn't installed (localedef)";
    const RunResult result = RunOnTerminalWithAWriteFailing(kStream, 3, "LC_ALL=C LC_CTYPE=ru_RU.KOI8-R");
    EXPECT_EQ(result.status, 1);
    const std::string note = "flacreport: Can't write the report: Input/output error\n";
    ASSERT_GE(result.output.size(), note.size());
    EXPECT_EQ(result.output.substr(result.output.size() - note.size()), note);
}

}  // namespace
