// The walk over metadata blocks, run end to end on streams built here.

#include <gtest/gtest.h>

#include <cstdlib>

#include "expected_report.h"
#include "flac_stream.h"
#include "program_runner.h"

using namespace flac;

namespace {

struct WalkCase {
    const char* name;
    std::string stream;
    std::string expectedLines;  // after the "Input file" line
    int expectedStatus;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const WalkCase& c, std::ostream* os) { *os << c.name; }

class WalkTest : public testing::TestWithParam<WalkCase> {};

TEST_P(WalkTest, PrintsExactReportAndStatus) {
    const WalkCase& c = GetParam();
    const RunResult result = RunOn(c.stream);
    EXPECT_EQ(result.output, Report(c.expectedLines));
    EXPECT_EQ(result.status, c.expectedStatus);
}

const std::string kFirstBlockLast = kMarker + OneSecondBlock(true) + OneSecondBlock(true);
const std::string kSkippedTypes = kMarker + Block(false, kPadding, std::string(10, '\0')) +
                                  Block(false, kApplication, "abcd" + OneSecondBlock(false)) +
                                  Block(false, kSeekTable, std::string(18, '\x7f')) +
                                  Block(false, kCueSheet, OneSecondBlock(false)) +
                                  Block(false, kPicture, std::string(100, '\xff')) +
                                  Block(false, 7, "x") + Block(false, 126, "yy") +
                                  Block(false, 127, OneSecondBlock(true)) + OneSecondBlock(true);
const std::string kZeroLengthSkip = kMarker + Header(false, kPadding, 0) + OneSecondBlock(true);
const std::string kTwoStreamInfos =
    kMarker + StreamInfoBlock(false, 8000, 1, 16000) + StreamInfoBlock(true, 96000, 8, 288000);
const std::string kEndsAfterBlock = kMarker + OneSecondBlock(false);
const std::string kEndsInsideHeader = kMarker + OneSecondBlock(false) + Bytes({0x01, 0x00});
// Audio frames begin with 0xFF 0xF8: read as a last block of type 127.
const std::string kFramesAfterUnflaggedBlock =
    kMarker + OneSecondBlock(false) + Bytes({0xFF, 0xF8, 0x69, 0x08, 0x00, 0x12}) + std::string(64, 'A');

INSTANTIATE_TEST_SUITE_P(
    Walk, WalkTest,
    testing::Values(
        WalkCase{"OnlyMarker", kMarker, "", 0},
        WalkCase{"EmptyFile", "", "ERROR: Invalid file signature\n", 1},
        WalkCase{"ShorterThanMarker", "fLa", "ERROR: Invalid file signature\n", 1},
        WalkCase{"WrongMarker", "RIFF" + OneSecondBlock(true), "ERROR: Invalid file signature\n", 1},
        WalkCase{"MarkerInWrongCase", "flac" + OneSecondBlock(true), "ERROR: Invalid file signature\n", 1},
        WalkCase{"FirstBlockLastEndsWalk", kFirstBlockLast, OneSecondLines(kFirstBlockLast.size()), 0},
        WalkCase{"OtherTypesSteppedOverByLength", kSkippedTypes, OneSecondLines(kSkippedTypes.size()), 0},
        WalkCase{"ZeroLengthBlockSkipsNothing", kZeroLengthSkip, OneSecondLines(kZeroLengthSkip.size()), 0},
        WalkCase{"TwoStreamInfosInFileOrder", kTwoStreamInfos,
                 StreamLines("8000", "1", "2.000000 sec = 00:02", std::to_string(kTwoStreamInfos.size() * 4)) +
                     StreamLines("96000", "8", "3.000000 sec = 00:03",
                                 std::to_string(kTwoStreamInfos.size() * 8 / 3)),
                 0},
        WalkCase{"FileEndsAfterUnflaggedBlock", kEndsAfterBlock, OneSecondLines(kEndsAfterBlock.size()), 0},
        WalkCase{"FileEndsInsideHeader", kEndsInsideHeader, OneSecondLines(kEndsInsideHeader.size()), 0},
        WalkCase{"AudioFramesAfterUnflaggedBlock", kFramesAfterUnflaggedBlock,
                 OneSecondLines(kFramesAfterUnflaggedBlock.size()), 0}),
    [](const testing::TestParamInfo<WalkCase>& info) { return std::string(info.param.name); });

// ID3v2 tags in front of the marker: the report is that of the stream
// behind them, with the bit rate of the whole file.
const std::string kTagged = kMarker + OneSecondBlock(false) + VorbisCommentBlock(true, "enc", {"A=1"});
const std::string kTaggedLines = VorbisLines(18, "enc", 1, {"A=1"});
// A frame as taggers write them, and padding after it.
const std::string kTitleFrame = "TIT2" + Bytes({0, 0, 0, 6, 0, 0}) + std::string(1, '\3') + "Title";
const std::string kSeventyBytes(70, 'x');

std::string RepeatedTag(int count) {
    std::string tags;
    for (int i = 0; i < count; ++i) tags += Id3v2Tag(4, 0, kTitleFrame);
    return tags;
}

WalkCase Tagged(const char* name, const std::string& tags) {
    const std::string stream = tags + kTagged;
    return WalkCase{name, stream, OneSecondLines(stream.size()) + kTaggedLines, 0};
}

WalkCase NotTagged(const char* name, const std::string& start) {
    return WalkCase{name, start + kTagged, "ERROR: Invalid file signature\n", 1};
}

INSTANTIATE_TEST_SUITE_P(
    Id3v2, WalkTest,
    testing::Values(
        Tagged("Version4", Id3v2Tag(4, 0, kTitleFrame)),
        Tagged("Version3Padded", Id3v2Tag(3, 0, kTitleFrame + std::string(1024, '\0'))),
        // Sizes whose seven-bit bytes all count: 300 and 20,000 bytes.
        Tagged("SizeInTwoBytes", Id3v2Tag(4, 0, kTitleFrame + std::string(300 - kTitleFrame.size(), '\0'))),
        Tagged("SizeInThreeBytes", Id3v2Tag(4, 0, kTitleFrame + std::string(20000 - kTitleFrame.size(), '\0'))),
        // 2 MiB: the size's first byte, 01 00 00 00, counts 2^21.
        Tagged("SizeInFourBytes", Id3v2Tag(4, 0, kTitleFrame + std::string((1u << 21) - kTitleFrame.size(), '\0'))),
        Tagged("Footer", Id3v2Tag(4, 0x10, kTitleFrame, true)),
        Tagged("FooterFlagWithoutFooter", Id3v2Tag(4, 0x10, kTitleFrame)),
        // A tag whose body happens to hold the marker: only its size counts.
        Tagged("MarkerInsideTheTag", Id3v2Tag(4, 0, kMarker + OneSecondBlock(true) + kSeventyBytes)),
        Tagged("TwoTagsInARow", Id3v2Tag(3, 0, kTitleFrame) + Id3v2Tag(4, 0x10, kTitleFrame, true)),
        Tagged("SixteenTags", RepeatedTag(16)),
        NotTagged("SeventeenTags", RepeatedTag(17)),
        NotTagged("SizeByteWithTopBit", Id3v2Tag(4, 0, kTitleFrame).replace(9, 1, "\x80")),
        NotTagged("VersionFF", Id3v2Tag(0xFF, 0, kTitleFrame)),
        // Only a tag whose flag says so has a footer: without the flag, "3DI"
        // after the tag is no part of it, and no marker.
        NotTagged("FooterWithoutTheFlag", Id3v2Tag(4, 0, kTitleFrame) + "3DI" + Id3v2Tag(4, 0, kTitleFrame).substr(3, 7)),
        NotTagged("RevisionFF", Id3v2Tag(4, 0, kTitleFrame).replace(4, 1, "\xFF")),
        NotTagged("TagWithoutMarkerBehindIt", Id3v2Tag(4, 0, kTitleFrame).substr(0, 10) + "RIFF"),
        WalkCase{"TagClaimsMoreThanTheFile", Id3v2Tag(4, 0, kTitleFrame).replace(6, 4, "\x7f\x7f\x7f\x7f") + kTagged,
                 "ERROR: Invalid file signature\n", 1},
        WalkCase{"Id3InAFileShorterThanAHeader", "ID3\x04\x00\x00\x00", "ERROR: Invalid file signature\n", 1},
        WalkCase{"TagAndNothingElse", Id3v2Tag(4, 0, kTitleFrame), "ERROR: Invalid file signature\n", 1}),
    [](const testing::TestParamInfo<WalkCase>& info) { return std::string(info.param.name); });

bool UnderWindows() { return std::getenv("FLACREPORT_TEST_CRLF") != nullptr; }

// Standard error says why the file can't be opened, in one line: the
// system's words for it, or that it is a folder or a device.
void ExpectReason(const std::string& errors, const std::string& posixReason, bool notRegular) {
    // Russian on a Russian Windows: Windows-1251 in a file (Python's codecs).
    const std::string lead = InTestLanguage("flacreport: Can't open file: ",
                                            "flacreport: " "\xCD\xE5\x20\xF3\xE4\xE0\xB8\xF2\xF1\xFF\x20\xEE\xF2"
                                            "\xEA\xF0\xFB\xF2\xFC\x20\xF4\xE0\xE9\xEB\x3A\x20");
    const std::string notRegularFile = InTestLanguage(
        "it is a folder or a device, not a file", "\xFD\xF2\xEE\x20\xEF\xE0\xEF\xEA\xE0\x20\xE8\xEB\xE8\x20\xF3\xF1\xF2\xF0\xEE\xE9\xF1\xF2"
        "\xE2\xEE\x2C\x20\xE0\x20\xED\xE5\x20\xF4\xE0\xE9\xEB");
    if (!UnderWindows()) {
        EXPECT_EQ(errors, lead + posixReason + "\n");
        return;
    }
    // The system's message, in the system's language.
    ASSERT_GT(errors.size(), lead.size() + 2) << errors;
    EXPECT_EQ(errors.substr(0, lead.size()), lead);
    EXPECT_EQ(errors.substr(errors.size() - 2), "\r\n");
    const std::string reason = errors.substr(lead.size(), errors.size() - lead.size() - 2);
    EXPECT_EQ(reason == notRegularFile, notRegular) << reason;
    EXPECT_EQ(reason.find_first_of("\r\n"), std::string::npos) << reason;
}

TEST(WalkErrors, MissingFileIsReportedAfterTheInputLine) {
    const RunResult result = RunWithoutInput();
    EXPECT_EQ(result.output, Report("ERROR: Can't open file\n"));
    EXPECT_EQ(result.status, 1);
    ExpectReason(result.errors, "No such file or directory", false);
}

TEST(WalkErrors, TheReasonFollowsTheReportWhenBothGoToOnePlace) {
    if (LaunchedThroughAnotherProgram())
        GTEST_SKIP() << "a launcher stands between the program and its output streams";
    const RunResult result = RunWithoutInput(true);
    EXPECT_EQ(result.output,
              Report("ERROR: Can't open file\nflacreport: Can't open file: No such file or directory\n"));
}

// Only a regular file is read: a directory can't be, and a pipe would keep
// the run waiting for a writer.
TEST(WalkErrors, WhatIsNoFileCantBeOpened) {
    const RunResult directory = RunOnNoFile(NoFile::Directory);
    EXPECT_EQ(directory.output, Report("ERROR: Can't open file\n"));
    EXPECT_EQ(directory.status, 1);
    ExpectReason(directory.errors, "it is a folder or a device, not a file", true);
    if (UnderWindows()) return;  // a named pipe is a POSIX thing
    const RunResult fifo = RunOnNoFile(NoFile::Fifo);
    EXPECT_EQ(fifo.output, Report("ERROR: Can't open file\n"));
    EXPECT_EQ(fifo.status, 1);
    ExpectReason(fifo.errors, "it is a folder or a device, not a file", true);
}

// Opening a named pipe tells whoever writes to it that a reader has come;
// what is plainly no file isn't opened at all.
TEST(WalkErrors, WhatIsPlainlyNoFileIsNotEvenOpened) {
    if (UnderWindows()) GTEST_SKIP() << "the system's file events are watched on Linux";
    EXPECT_FALSE(OpensTheInputPath(NoFile::Fifo));
    EXPECT_FALSE(OpensTheInputPath(NoFile::Directory));
}

TEST(WalkErrors, ReportThatCannotBeWrittenIsNoSuccess) {
    if (LaunchedThroughAnotherProgram())
        GTEST_SKIP() << "a launcher stands between the program and the output stream";
    EXPECT_EQ(RunWithOutputTo(kMarker + OneSecondBlock(true), "/dev/full"), 1);
    EXPECT_EQ(RunWithOutputTo(kMarker + OneSecondBlock(true), "/dev/null"), 0);
}

}  // namespace
