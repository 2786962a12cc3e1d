// What the program tells on standard error besides the report, which stays
// exactly as it is: that the file ends inside its metadata, that arguments
// are ignored, that the report couldn't be written; and nothing at all on a
// normal run.

#include <gtest/gtest.h>

#include <cstdlib>

#include "expected_report.h"
#include "flac_stream.h"
#include "program_runner.h"

using namespace flac;

namespace {

const std::string kCutShort =
    "flacreport: the file ends inside its metadata: the report shows only what is there\n";

struct NoteCase {
    const char* name;
    std::string stream;
    std::string note;
};

void PrintTo(const NoteCase& c, std::ostream* os) { *os << c.name; }

class Notes : public testing::TestWithParam<NoteCase> {};

TEST_P(Notes, FollowTheReportOnStandardError) {
    const NoteCase& c = GetParam();
    const RunResult result = RunOn(c.stream);
    EXPECT_EQ(result.errors, WithLineEnds(c.note));
}

const std::string kThreeComments = VorbisCommentBlock(true, "v", {"A=1", "B=2", "C=3"});
// The block's length as its header declares it, and its body.
const std::string kCommentsHeader = kThreeComments.substr(0, 4);
const std::string kCommentsBody = kThreeComments.substr(4);

INSTANTIATE_TEST_SUITE_P(
    Files, Notes,
    testing::Values(
        NoteCase{"WholeFile", kMarker + OneSecondBlock(false) + kThreeComments, ""},
        NoteCase{"TheSample", ReadWholeFile(FLACREPORT_SAMPLE), ""},
        NoteCase{"NotAFlacFile", "RIFF" + OneSecondBlock(true), ""},
        // Audio frames after a block not marked last read as a last block.
        NoteCase{"FramesAfterUnflaggedBlock",
                 kMarker + OneSecondBlock(false) + Bytes({0xFF, 0xF8, 0x69, 0x08, 0x00, 0x12}) + std::string(64, 'A'),
                 ""},
        NoteCase{"OnlyTheMarker", kMarker, kCutShort},
        NoteCase{"NoBlockMarkedLast", kMarker + OneSecondBlock(false), kCutShort},
        NoteCase{"EndsInsideAHeader", kMarker + OneSecondBlock(false) + Bytes({0x84, 0x00}), kCutShort},
        NoteCase{"StreamInfoBodyCut", kMarker + OneSecondBlock(true).substr(0, 20), kCutShort},
        // The count promises three comments; the file holds one.
        NoteCase{"CommentsCutByTheFile", kMarker + OneSecondBlock(false) + kThreeComments.substr(0, 4 + 4 + 1 + 4 + 7),
                 kCutShort},
        // The block, marked last, ends inside its third comment.
        NoteCase{"CommentsCutByTheBlock",
                 kMarker + Header(true, kVorbisComment, static_cast<uint32_t>(kCommentsBody.size() - 2)) +
                     kCommentsBody.substr(0, kCommentsBody.size() - 2),
                 kCutShort},
        NoteCase{"VendorCutByTheFile", kMarker + kThreeComments.substr(0, 4 + 4), kCutShort}),
    [](const testing::TestParamInfo<NoteCase>& info) { return std::string(info.param.name); });

TEST(NotesOnArguments, AreIgnoredAndTheUserIsToldWhichFileAndHowToChooseAnother) {
    const std::string sample = ReadWholeFile(FLACREPORT_SAMPLE);
    const RunResult plain = RunOn(sample);
    for (const std::string& arguments : {std::string("/music/other.flac"), std::string("--help"), std::string("a b")}) {
        const RunResult result = RunOn(sample, arguments);
        EXPECT_EQ(result.output, plain.output) << arguments;
        EXPECT_EQ(result.status, 0);
        EXPECT_EQ(result.errors, WithLineEnds("flacreport: arguments are ignored: this build always reports on " +
                                              ShownPath() +
                                              "; to report on another file, configure with "
                                              "-DFLACREPORT_INPUT_PATH set to its path\n"))
            << arguments;
    }
}

TEST(NotesOnWriting, AReportThatCantBeWrittenSaysWhy) {
    if (std::getenv("FLACREPORT_TEST_COMMAND") != nullptr)
        GTEST_SKIP() << "a launcher stands between the program and the output stream";
    std::string errors;
    EXPECT_EQ(RunWithOutputTo(kMarker + OneSecondBlock(true), "/dev/full", &errors), 1);
    EXPECT_EQ(errors, "flacreport: Can't write the report: No space left on device\n");
    EXPECT_EQ(RunWithOutputTo(kMarker + OneSecondBlock(true), "/dev/null", &errors), 0);
    EXPECT_EQ(errors, "");
}

}  // namespace
