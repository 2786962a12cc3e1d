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

bool LaunchedThroughAnotherProgram() { return std::getenv("FLACREPORT_TEST_COMMAND") != nullptr; }

bool LocaleInstalled(const char* name) {
    const std::string previous = std::setlocale(LC_ALL, nullptr);
    const bool installed = std::setlocale(LC_ALL, name) != nullptr;
    std::setlocale(LC_ALL, previous.c_str());
    return installed;
}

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
