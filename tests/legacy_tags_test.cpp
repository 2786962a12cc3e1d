// Tags that aren't UTF-8, in files that ffmpeg made from MP3s tagged on an
// old Windows, and UTF-8 that flac, metaflac, id3tag or mid3iconv read as a
// single-byte code page and stored again (tests/data/make-legacy.sh): each
// destination gets the comment lines that Python's codecs give for the
// texts the tags were written from.

#include <gtest/gtest.h>

#include <cctype>
#include <sstream>

#include "flac_stream.h"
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
    if (LaunchedThroughAnotherProgram())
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

// Text that Windows' own decoders garbled: a byte a code page leaves
// unassigned becomes its C1 code point, and "Latin-1" is Windows-1252. The
// stored texts, the file's bytes and the screen's text are Python's codecs'
// for the texts the tags were written from (the unassigned bytes mapped to
// their C1 code points by hand, as Windows does).
struct GarbledCase {
    const char* name;
    std::string stored;  // the comment as the file holds it
    std::string file;    // its line in a file: Windows-1251
    std::string screen;  // its line on a UTF-8 terminal
};

void PrintTo(const GarbledCase& c, std::ostream* os) { *os << c.name; }

class GarbledByWindows : public testing::TestWithParam<GarbledCase> {};

TEST_P(GarbledByWindows, ReadsAsTheTextItWasOnEveryDestination) {
    const GarbledCase& c = GetParam();
    const std::string stream = flac::kMarker + flac::OneSecondBlock(false) + flac::VorbisCommentBlock(true, "v", {c.stored});
    EXPECT_EQ(CommentLines(RunOn(stream).output), "CommentLine: " + c.file + "\n");
    if (LaunchedThroughAnotherProgram()) return;
    EXPECT_EQ(CommentLines(RunOnTerminal(stream, "C.UTF-8").output), "CommentLine: " + c.screen + "\n");
}

INSTANTIATE_TEST_SUITE_P(
    Texts, GarbledByWindows,
    testing::Values(
        GarbledCase{"IgorNikolaevReadAsWindows1251",
                    "\x54\x3D\xD0\xA0\xC2\x98\xD0\xA0\xD1\x96\xD0\xA0\xD1\x95\xD0\xA1\xD0\x82\xD0\xA1\xD0\x8A\x20\xD0"
                    "\xA0\xD1\x9C\xD0\xA0\xD1\x91\xD0\xA0\xD1\x94\xD0\xA0\xD1\x95\xD0\xA0\xC2\xBB\xD0\xA0\xC2\xB0\xD0"
                    "\xA0\xC2\xB5\xD0\xA0\xD0\x86",
                    "\x54\x3D\xC8\xE3\xEE\xF0\xFC\x20\xCD\xE8\xEA\xEE\xEB\xE0\xE5\xE2",
                    "\x54\x3D\xD0\x98\xD0\xB3\xD0\xBE\xD1\x80\xD1\x8C\x20\xD0\x9D\xD0\xB8\xD0\xBA\xD0\xBE\xD0\xBB\xD0"
                    "\xB0\xD0\xB5\xD0\xB2"},
        GarbledCase{"ZvezdaReadAsWindows1252",
                    "\x54\x3D\xC3\x90\xE2\x80\x94\xC3\x90\xC2\xB2\xC3\x90\xC2\xB5\xC3\x90\xC2\xB7\xC3\x90\xC2\xB4\xC3"
                    "\x90\xC2\xB0",
                    "\x54\x3D\xC7\xE2\xE5\xE7\xE4\xE0",
                    "\x54\x3D\xD0\x97\xD0\xB2\xD0\xB5\xD0\xB7\xD0\xB4\xD0\xB0"},
        GarbledCase{"KinoInWindows1251ReadAsWindows1252",
                    "\x54\x3D\xC3\x8A\xC3\xA8\xC3\xAD\xC3\xAE\x20\xE2\x80\x94\x20\xC3\x83\xC3\xB0\xC3\xB3\xC3\xAF\xC3"
                    "\xAF\xC3\xA0\x20\xC3\xAA\xC3\xB0\xC3\xAE\xC3\xA2\xC3\xA8",
                    "\x54\x3D\xCA\xE8\xED\xEE\x20\x97\x20\xC3\xF0\xF3\xEF\xEF\xE0\x20\xEA\xF0\xEE\xE2\xE8",
                    "\x54\x3D\xD0\x9A\xD0\xB8\xD0\xBD\xD0\xBE\x20\xE2\x80\x94\x20\xD0\x93\xD1\x80\xD1\x83\xD0\xBF\xD0"
                    "\xBF\xD0\xB0\x20\xD0\xBA\xD1\x80\xD0\xBE\xD0\xB2\xD0\xB8"},
        GarbledCase{"RawWindows1251WithALatinO",
                    "\x54\x3D\xC3\xF0\xF3\xEF\xEF\xE0\x20\xEA\xF0\x6F\xE2\xE8",
                    "\x54\x3D\xC3\xF0\xF3\xEF\xEF\xE0\x20\xEA\xF0\x6F\xE2\xE8",
                    "\x54\x3D\xD0\x93\xD1\x80\xD1\x83\xD0\xBF\xD0\xBF\xD0\xB0\x20\xD0\xBA\xD1\x80\x6F\xD0\xB2\xD0\xB8"},
        GarbledCase{"RawWindows1251WithLatinI",
                    "\x54\x3D\x49\xF0\xE8\xED\xE0\x20\xC1\x69\xEB\xE8\xEA",
                    "\x54\x3D\x49\xF0\xE8\xED\xE0\x20\xC1\x69\xEB\xE8\xEA",
                    "\x54\x3D\x49\xD1\x80\xD0\xB8\xD0\xBD\xD0\xB0\x20\xD0\x91\x69\xD0\xBB\xD0\xB8\xD0\xBA"},
        GarbledCase{"DvorakReadAsWindows1251",
                    "\x54\x3D\xD0\xA0\xD1\x92\xD0\xA0\xD0\x85\xD0\xA1\xE2\x80\x9A\xD0\xA0\xD1\x95\xD0\xA0\xD0\x85\xD0"
                    "\xA0\xD1\x91\xD0\xA0\xD0\x85\x20\xD0\xA0\xE2\x80\x9D\xD0\xA0\xD0\x86\xD0\xA0\xD1\x95\xD0\xA1\xD0"
                    "\x82\xD0\xA0\xC2\xB6\xD0\xA0\xC2\xB0\xD0\xA0\xD1\x94\x20\x28\x41\x6E\x74\x6F\x6E\xD0\x93\xC2\xAD"
                    "\x6E\x20\x44\x76\x6F\xD0\x95\xE2\x84\xA2\xD0\x93\xD0\x8E\x6B\x29",
                    "\x54\x3D\xC0\xED\xF2\xEE\xED\xE8\xED\x20\xC4\xE2\xEE\xF0\xE6\xE0\xEA\x20\x28\x41\x6E\x74\x6F\x6E"
                    "\x3F\x6E\x20\x44\x76\x6F\x3F\x3F\x6B\x29",
                    "\x54\x3D\xD0\x90\xD0\xBD\xD1\x82\xD0\xBE\xD0\xBD\xD0\xB8\xD0\xBD\x20\xD0\x94\xD0\xB2\xD0\xBE\xD1"
                    "\x80\xD0\xB6\xD0\xB0\xD0\xBA\x20\x28\x41\x6E\x74\x6F\x6E\xC3\xAD\x6E\x20\x44\x76\x6F\xC5\x99\xC3"
                    "\xA1\x6B\x29"},
        GarbledCase{"RawLatin1Coracao",
                    "\x54\x3D\x63\x6F\x72\x61\xE7\xE3\x6F",
                    "\x54\x3D\x63\x6F\x72\x61\x3F\x3F\x6F",
                    "\x54\x3D\x63\x6F\x72\x61\x3F\x3F\x6F"},
        GarbledCase{"RawLatin1Hatid",
                    "\x54\x3D\x48\xC1\x54\xCD\xD0",
                    "\x54\x3D\x48\x3F\x54\x3F\x3F",
                    "\x54\x3D\x48\x3F\x54\x3F\x3F"},
        GarbledCase{"Utf8WesternTypography",
                    "\x54\x3D\x42\x6A\xC3\xB6\x72\x6B\x20\xE2\x80\x94\x20\xE2\x80\x9C\x48\x6F\x6D\x6F\x67\x65\x6E\x69"
                    "\x63\xE2\x80\x9D\xE2\x80\xA6\x20\x28\x43\x61\x66\xC3\xA9\x29",
                    "\x54\x3D\x42\x6A\x3F\x72\x6B\x20\x97\x20\x93\x48\x6F\x6D\x6F\x67\x65\x6E\x69\x63\x94\x85\x20\x28"
                    "\x43\x61\x66\x3F\x29",
                    "\x54\x3D\x42\x6A\xC3\xB6\x72\x6B\x20\xE2\x80\x94\x20\xE2\x80\x9C\x48\x6F\x6D\x6F\x67\x65\x6E\x69"
                    "\x63\xE2\x80\x9D\xE2\x80\xA6\x20\x28\x43\x61\x66\xC3\xA9\x29"}),
    [](const testing::TestParamInfo<GarbledCase>& info) { return std::string(info.param.name); });

}  // namespace
