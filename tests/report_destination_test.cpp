// Where the report goes decides what it is: a terminal that shows UTF-8 gets
// the comment lines as text, anything else the report's bytes; and a reader
// that goes away ends the run with status 1, quietly.

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>

#include "expected_report.h"
#include "flac_stream.h"
#include "program_runner.h"

using namespace flac;

namespace {

const std::string kVendor = "кодер 1.0";
const std::vector<std::string> kComments = {"TITLE=Ёлка «Новый год»", "TYPO=Don’t — № 5… „Вальс“ €5 é 😀",
                                            "ESCAPE=a\x1b[31m"};
const std::string kBlock = VorbisCommentBlock(true, kVendor, kComments);
const std::string kStream = kMarker + OneSecondBlock(false) + kBlock;

// What a reader of the tags expects to see: each character as itself, '?' for
// what Windows-1251 lacks (é, the emoji) and for a control byte.
const std::string kShownAsText =
    Report(OneSecondLines(kStream.size()) +
           VorbisLines(kBlock.size() - 4, kVendor, 3,
                       {"TITLE=Ёлка «Новый год»", "TYPO=Don’t — № 5… „Вальс“ €5 ? ?", "ESCAPE=a?[31m"}));

// The same lines as the report's Windows-1251 bytes.
const std::string kReportBytes =
    Report(OneSecondLines(kStream.size()) +
           VorbisLines(kBlock.size() - 4, kVendor, 3,
                       {"TITLE=\xA8\xEB\xEA\xE0 \xAB\xCD\xEE\xE2\xFB\xE9 \xE3\xEE\xE4\xBB",
                        "TYPO=Don\x92t \x97 \xB9 5\x85 \x84\xC2\xE0\xEB\xFC\xF1\x93 \x88" "5 ? ?", "ESCAPE=a?[31m"}));

bool LaunchedThroughAnotherProgram() { return std::getenv("FLACREPORT_TEST_COMMAND") != nullptr; }

bool LocaleInstalled(const char* name) {
    const std::string previous = std::setlocale(LC_ALL, nullptr);
    const bool installed = std::setlocale(LC_ALL, name) != nullptr;
    std::setlocale(LC_ALL, previous.c_str());
    return installed;
}

struct TerminalCase {
    const char* locale;
    const std::string* expected;
};

void PrintTo(const TerminalCase& c, std::ostream* os) { *os << c.locale; }

class OnATerminal : public testing::TestWithParam<TerminalCase> {};

TEST_P(OnATerminal, ShowsTextInAUtf8LocaleAndBytesOtherwise) {
    if (LaunchedThroughAnotherProgram()) GTEST_SKIP() << "a launcher stands between the program and the terminal";
    const TerminalCase& c = GetParam();
    if (!LocaleInstalled(c.locale)) GTEST_SKIP() << "locale " << c.locale << " isn't installed (locale-gen)";
    const RunResult result = RunOnTerminal(kStream, c.locale);
    EXPECT_EQ(result.output, *c.expected);
    EXPECT_EQ(result.status, 0);
}

// ru_RU.UTF-8 writes numbers with a decimal comma: the report's numbers
// must not follow it.
INSTANTIATE_TEST_SUITE_P(Locales, OnATerminal,
                         testing::Values(TerminalCase{"C.UTF-8", &kShownAsText},
                                         TerminalCase{"ru_RU.UTF-8", &kShownAsText},
                                         TerminalCase{"C", &kReportBytes}),
                         [](const testing::TestParamInfo<TerminalCase>& info) {
                             std::string name = info.param.locale;
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });

TEST(InAPipe, TheReportsBytesWhateverTheLocale) {
    const char* previous = std::getenv("LC_ALL");
    const std::string saved = previous != nullptr ? previous : "";
    setenv("LC_ALL", "C.UTF-8", 1);
    const RunResult result = RunOn(kStream);
    if (previous != nullptr)
        setenv("LC_ALL", saved.c_str(), 1);
    else
        unsetenv("LC_ALL");
    EXPECT_EQ(result.output, kReportBytes);
    EXPECT_EQ(result.status, 0);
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

}  // namespace
