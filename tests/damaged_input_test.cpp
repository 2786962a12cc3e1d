// Damaged and hostile input, end to end: cut-off files, lengths and counts at
// their extremes, blocks that claim more than the file holds, huge files.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <vector>

#include <unistd.h>

#include "expected_report.h"
#include "flac_stream.h"
#include "program_runner.h"

using namespace flac;

namespace {

std::size_t CountOf(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// The sample's metadata as metaflac lists it: STREAMINFO (22050 Hz, 2
// channels, 44100 samples) ending at byte 42, a seek table, a Vorbis comment
// block ending at byte 208, and padding that ends the metadata at byte 1154.
constexpr std::size_t kStreamInfoEnd = 42;
constexpr std::size_t kVorbisCommentEnd = 208;
constexpr std::size_t kMetadataEnd = 1154;
const std::string kSampleComments =
    "Vendor string: reference libFLAC 1.4.2 20221022\n"
    "CommentsCount: 3\n"
    "CommentLine: TITLE=\xA8\xEB\xEE\xF7\xEA\xE0\n"
    "CommentLine: ARTIST=\xC3\xF0\xF3\xEF\xEF\xE0 \xAB\xCF\xF0\xE8\xEC\xE5\xF0\xBB\n"
    "CommentLine: ALBUM=\xCF\xE5\xF1\xED\xE8\n"
    "-----------------------\n";

// Strips CR so that the checks below hold for either line ending.
std::string Lines(std::string text) {
    text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
    return text;
}

TEST(DamagedInput, EveryPrefixOfTheSampleMetadata) {
    const std::string sample = ReadWholeFile(FLACREPORT_SAMPLE);
    ASSERT_GT(sample.size(), kMetadataEnd + 8);
    const std::string inputLine = Lines(Report(""));
    for (std::size_t size = 0; size <= kMetadataEnd + 8; ++size) {
        const auto start = std::chrono::steady_clock::now();
        const RunResult result = RunOn(sample.substr(0, size));
        const auto seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        const std::string output = Lines(result.output);
        SCOPED_TRACE("prefix of " + std::to_string(size) + " bytes");
        EXPECT_LT(seconds, 10.0);
        if (size < 4) {
            EXPECT_EQ(output, inputLine + "ERROR: Invalid file signature\n");
            EXPECT_EQ(result.status, 1);
            continue;
        }
        EXPECT_EQ(result.status, 0);
        EXPECT_LT(output.size(), 2048u);
        EXPECT_EQ(output.compare(0, inputLine.size(), inputLine), 0);
        EXPECT_LE(CountOf(output, "CommentLine: "), 3u);
        if (size >= kStreamInfoEnd) {
            EXPECT_TRUE(Contains(output, "Sample rate: 22050\nChannels: 2\nPlaytime: 2.000000 sec = 00:02\n"));
        }
        if (size >= kVorbisCommentEnd) {
            EXPECT_TRUE(Contains(output, kSampleComments)) << output;
        }
    }
}

// A Vorbis comment block with one field set to an extreme value, followed by a
// STREAMINFO block that the walk must still find when the declared block ends
// inside the file.
struct ExtremeCase {
    const char* name;
    uint32_t vendorLength;
    uint32_t count;
    uint32_t commentLength;
    uint32_t blockLength;  // 0xFFFFFFFF: the true body length
    std::string expectedLines;
    bool nextBlockFound;
};

void PrintTo(const ExtremeCase& c, std::ostream* os) { *os << c.name; }

class ExtremeFields : public testing::TestWithParam<ExtremeCase> {};

TEST_P(ExtremeFields, StayInsideTheBlock) {
    const ExtremeCase& c = GetParam();
    const std::string body = LittleEndian32(c.vendorLength) + "v" + LittleEndian32(c.count) +
                             LittleEndian32(c.commentLength) + "A=1";
    const uint32_t length = c.blockLength == 0xFFFFFFFF ? static_cast<uint32_t>(body.size()) : c.blockLength;
    const std::string stream = kMarker + Header(false, kVorbisComment, length) + body +
                               OneSecondBlock(true);
    const std::string next = c.nextBlockFound ? OneSecondLines(stream.size()) : "";
    const RunResult result = RunOn(stream);
    EXPECT_EQ(result.output, Report(c.expectedLines + next));
    EXPECT_EQ(result.status, 0);
}

constexpr uint32_t kWhole = 0xFFFFFFFF;

INSTANTIATE_TEST_SUITE_P(
    VorbisComment, ExtremeFields,
    testing::Values(
        ExtremeCase{"AllFieldsSound", 1, 1, 3, kWhole, VorbisLines(16, "v", 1u, {"A=1"}), true},
        // Vendor length 0: "v" and the count's low bytes become the count (0x176),
        // then the count's top byte and the comment length form a length of 0x300,
        // of which the block holds only a zero byte and "A=1".
        ExtremeCase{"VendorLength0", 0, 1, 3, kWhole, VorbisLines(16, "", 374u, {""}), true},
        // The vendor string takes the rest of the block; it prints up to its first zero.
        // and no count is left to show.
        ExtremeCase{"VendorLength16M", 0xFFFFFF, 1, 3, kWhole, VorbisLinesWithoutCount(16, "v?"), true},
        ExtremeCase{"VendorLength4G", 0xFFFFFFFF, 1, 3, kWhole, VorbisLinesWithoutCount(16, "v?"), true},
        ExtremeCase{"Count0", 1, 0, 3, kWhole, VorbisLines(16, "v", 0u, {}), true},
        ExtremeCase{"Count16M", 1, 0xFFFFFF, 3, kWhole, VorbisLines(16, "v", 16777215u, {"A=1"}), true},
        ExtremeCase{"Count4G", 1, 0xFFFFFFFF, 3, kWhole, VorbisLines(16, "v", 4294967295u, {"A=1"}), true},
        ExtremeCase{"CommentLength0", 1, 1, 0, kWhole, VorbisLines(16, "v", 1u, {""}), true},
        ExtremeCase{"CommentLength1", 1, 1, 1, kWhole, VorbisLines(16, "v", 1u, {"A"}), true},
        ExtremeCase{"CommentLength16M", 1, 1, 0xFFFFFF, kWhole, VorbisLines(16, "v", 1u, {"A=1"}), true},
        ExtremeCase{"CommentLength4G", 1, 1, 0xFFFFFFFF, kWhole, VorbisLines(16, "v", 1u, {"A=1"}), true},
        // A block of length 0 reads nothing; its body is then walked as
        // headers: padding of length 0, then a reserved type 0x76 of 64 KiB that
        // runs past the end of the file.
        ExtremeCase{"BlockLength0", 1, 1, 3, 0, VorbisLinesWithoutVendor(0), false},
        // A block that claims more than the file holds: its fields are read,
        // and the next header lies past the end of the file.
        ExtremeCase{"BlockLength16M", 1, 1, 3, 0xFFFFFF, VorbisLines(16777215, "v", 1u, {"A=1"}), false}),
    [](const testing::TestParamInfo<ExtremeCase>& info) { return std::string(info.param.name); });

TEST(DamagedInput, BlockLengthOneReadsOnlyWhatTheBlockHolds) {
    // The next "header" then falls inside the body; whatever it makes of it,
    // the run stays bounded and ends with 0.
    const std::string stream = kMarker + Header(false, kVorbisComment, 1) +
                               VorbisCommentBody("v", {"A=1"}) + OneSecondBlock(true);
    const RunResult result = RunOn(stream);
    EXPECT_EQ(result.status, 0);
    const std::string report = Lines(Report(VorbisLinesWithoutVendor(1)));
    EXPECT_EQ(Lines(result.output).substr(0, report.size()), report);
    EXPECT_LT(result.output.size(), 2048u);
}

TEST(DamagedInput, BlocksThatClaimMoreThanTheFileHolds) {
    // STREAMINFO cut off after its fields: reported from what arrived.
    const std::string streamInfo = kMarker + Header(false, kStreamInfo, 0xFFFFFF) +
                                   StreamInfoBody(44100, 2, 44100).substr(0, 18);
    EXPECT_EQ(RunOn(streamInfo).output,
              Report(OneSecondLines(streamInfo.size())));
    // Padding that runs past the end: stepped over, nothing after it.
    const std::string padding = kMarker + StreamInfoBlock(false, 8000, 1, 8000) +
                                Header(false, kPadding, 0xFFFFFF) + std::string(100, '\0');
    const RunResult padded = RunOn(padding);
    EXPECT_EQ(padded.output,
              Report(StreamLines("8000", "1", "1.000000 sec = 00:01", std::to_string(padding.size() * 8))));
    EXPECT_EQ(padded.status, 0);
}

TEST(HugeInput, LargestPictureBlockIsSteppedOver) {
    // 16 MiB less one byte of picture data, filled with what would report as
    // STREAMINFO blocks if it were parsed, between the stream report and the
    // comments.
    std::string picture;
    const std::string decoy = StreamInfoBlock(false, 1, 1, 1);
    while (picture.size() + decoy.size() <= 0xFFFFFF) picture += decoy;
    picture.resize(0xFFFFFF, '\0');
    const std::string stream = kMarker + OneSecondBlock(false) + Block(false, kPicture, picture) +
                               VorbisCommentBlock(true, "enc", {"A=1"});
    const RunResult result = RunOn(stream);
    EXPECT_EQ(result.output,
              Report(OneSecondLines(stream.size()) +
                     VorbisLines(18, "enc", 1u, {"A=1"})));
    EXPECT_EQ(result.status, 0);
}

}  // namespace

namespace {

// A read that fails is no end of the file: the report stops where it stands,
// with no separator and no "Invalid file signature" after it, the user is
// told why, and the run is no success.
bool CanMakeReadsFail() {
    return !LaunchedThroughAnotherProgram() && access("/usr/bin/strace", X_OK) == 0;
}

const std::string kReadFailed = "flacreport: Can't read the file: Input/output error\n";

TEST(FailingReads, EndTheReportAtOnceWithTheSystemsReason) {
    if (!CanMakeReadsFail()) GTEST_SKIP() << "needs strace, and the program run directly";
    // The stream is read 64 KiB at a time, and glibc reads the first 64 KiB
    // again after the seek to the second block's header: the padding puts
    // the comments in the third read.
    const std::string stream = kMarker + OneSecondBlock(false) + Block(false, kPadding, std::string(100000, '\0')) +
                               VorbisCommentBlock(true, "v", {"A=1"});
    RunResult result = RunWithReadsFailing(stream, 1);
    EXPECT_EQ(result.output, Report("")) << "no signature error for a read that failed";
    EXPECT_EQ(result.errors, kReadFailed);
    EXPECT_EQ(result.status, 1);

    result = RunWithReadsFailing(stream, 3);
    EXPECT_EQ(result.output, Report(OneSecondLines(stream.size())));
    EXPECT_EQ(result.errors, kReadFailed) << "not the note of a file cut short";
    EXPECT_EQ(result.status, 1);

    result = RunWithReadsFailing(stream, 4);
    EXPECT_EQ(result.output, Report(OneSecondLines(stream.size()) + VorbisLines(16, "v", 1, {"A=1"})));
    EXPECT_EQ(result.errors, "");
    EXPECT_EQ(result.status, 0) << "no read failed";
}

TEST(FailingReads, InsideTheCommentsShowNoSeparatorNorAnyLineAfter) {
    if (!CanMakeReadsFail()) GTEST_SKIP() << "needs strace, and the program run directly";
    std::vector<std::string> comments;
    for (int i = 0; i < 200; ++i) comments.push_back("C=" + std::string(500, static_cast<char>('a' + i % 26)));
    const std::string stream = kMarker + OneSecondBlock(false) + VorbisCommentBlock(true, "v", comments);
    const RunResult result = RunWithReadsFailing(stream, 3);
    const std::string head = Report(OneSecondLines(stream.size()) + VorbisHead(stream.size() - 46) +
                                    "Vendor string: v\nCommentsCount: 200\n");
    ASSERT_EQ(result.output.substr(0, head.size()), head);
    const std::size_t shown = CountOf(result.output, "CommentLine: ");
    EXPECT_GT(shown, 0u);
    EXPECT_LT(shown, 200u);
    EXPECT_EQ(result.output.back(), '\n') << "whole lines only";
    EXPECT_FALSE(Contains(result.output.substr(head.size()), kSeparator));
    EXPECT_EQ(result.errors, kReadFailed);
    EXPECT_EQ(result.status, 1);
}

// A file that ends before the block's length or count: no line for a number
// the file never held; what was read is shown, and the walk ends.
struct FileCutCase {
    const char* name;
    std::size_t kept;  // bytes of the block's body the file still holds
    std::string lines;
};

void PrintTo(const FileCutCase& c, std::ostream* os) { *os << c.name; }

class FileCutInsideTheComments : public testing::TestWithParam<FileCutCase> {};

const std::string kFiveComments = VorbisCommentBody("vendor", {"A=1", "B=2", "C=3", "D=4", "E=5"});

TEST_P(FileCutInsideTheComments, ShowsNoNumberTheFileDoesntHold) {
    const FileCutCase& c = GetParam();
    const std::string head = kMarker + OneSecondBlock(false) + Header(true, kVorbisComment, 
                                                                      static_cast<uint32_t>(kFiveComments.size()));
    const std::string stream = head + kFiveComments.substr(0, c.kept);
    const RunResult result = RunOn(stream);
    EXPECT_EQ(result.output, Report(OneSecondLines(stream.size()) + c.lines));
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.errors, WithLineEnds(CutShortNote()));
}

const std::size_t kFiveLength = kFiveComments.size();

INSTANTIATE_TEST_SUITE_P(
    Cuts, FileCutInsideTheComments,
    testing::Values(FileCutCase{"RightAfterTheHeader", 0, VorbisLinesWithoutVendor(kFiveLength)},
                    FileCutCase{"InsideTheVendorLength", 2, VorbisLinesWithoutVendor(kFiveLength)},
                    FileCutCase{"InsideTheVendor", 4 + 3, VorbisLinesWithoutCount(kFiveLength, "ven")},
                    FileCutCase{"RightAfterTheVendor", 4 + 6, VorbisLinesWithoutCount(kFiveLength, "vendor")},
                    FileCutCase{"InsideTheCount", 4 + 6 + 3, VorbisLinesWithoutCount(kFiveLength, "vendor")},
                    FileCutCase{"RightAfterTheCount", 4 + 6 + 4, VorbisLines(kFiveLength, "vendor", 5, {})},
                    FileCutCase{"InsideTheSecondComment", 4 + 6 + 4 + 7 + 4 + 2,
                                VorbisLines(kFiveLength, "vendor", 5, {"A=1", "B="})}),
    [](const testing::TestParamInfo<FileCutCase>& info) { return std::string(info.param.name); });

}  // namespace
