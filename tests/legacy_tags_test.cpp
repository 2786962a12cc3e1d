// Tags that aren't UTF-8, in files that ffmpeg made from MP3s tagged on an
// old Windows, and UTF-8 that flac, metaflac, id3tag or mid3iconv read as a
// single-byte code page and stored again (tests/data/make-legacy.sh): each
// destination gets the comment lines that Python's codecs give for the
// texts the tags were written from.

#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <sstream>

#include "program_runner.h"

namespace {

const std::string kData = FLACREPORT_CORPUS_DIR "/";

// The comment lines of a report, with CR LF read as LF.
std::string CommentLines(const std::string& report) {
    std::istringstream lines(report);
    std::string line;
    std::string kept;
    while (std::getline(lines, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.rfind("CommentLine: ", 0) == 0) kept += line + "\n";
    }
    return kept;
}

class LegacyTags : public testing::TestWithParam<const char*> {
protected:
    std::string File(const char* suffix) const { return ReadWholeFile(kData + GetParam() + suffix); }
};

TEST_P(LegacyTags, AFileOrAPipeGetsWindows1251) {
    const RunResult result = RunOn(File(".flac"));
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(CommentLines(result.output), File(".pipe"));
}

TEST_P(LegacyTags, ATerminalGetsTheCharacters) {
    if (std::getenv("FLACREPORT_TEST_COMMAND") != nullptr)
        GTEST_SKIP() << "a launcher stands between the program and the terminal";
    EXPECT_EQ(CommentLines(RunOnTerminal(File(".flac"), "C.UTF-8").output), File(".utf8"));
    EXPECT_EQ(CommentLines(RunOnTerminal(File(".flac"), "LC_ALL= LANG=ru_RU.KOI8-R").output), File(".koi8r"));
}

INSTANTIATE_TEST_SUITE_P(Files, LegacyTags,
                         testing::Values("legacy-id3v1-cp1251", "legacy-id3v2-latin1-cp1251", "legacy-id3v1-latin1",
                                         "legacy-utf8-flac-tags", "legacy-utf8-metaflac-import",
                                         "legacy-utf8-id3tag", "legacy-utf8-mid3iconv"),
                         [](const testing::TestParamInfo<const char*>& info) {
                             std::string name;
                             for (const char* c = info.param; *c != 0; ++c)
                                 if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                             return name;
                         });

}  // namespace
