// The stream information report: playtime and bit rate worked out from the
// STREAMINFO fields and the size of the whole file.

#include <gtest/gtest.h>

#include "expected_report.h"
#include "flac_stream.h"
#include "program_runner.h"

using namespace flac;

namespace {

struct StreamCase {
    uint32_t sampleRate;
    uint64_t totalSamples;
    uint64_t fileSize;  // the stream is extended to this size without writing
    const char* playtime;
    const char* bitRate;
};

void PrintTo(const StreamCase& c, std::ostream* os) {
    *os << c.sampleRate << " Hz, " << c.totalSamples << " samples, " << c.fileSize << " bytes";
}

class StreamInfoTest : public testing::TestWithParam<StreamCase> {};

TEST_P(StreamInfoTest, PlaytimeAndBitRate) {
    const StreamCase& c = GetParam();
    const RunResult result = RunOn(kMarker + StreamInfoBlock(true, c.sampleRate, 2, c.totalSamples), c.fileSize);
    EXPECT_EQ(result.output, Report(StreamLines(std::to_string(c.sampleRate), "2", c.playtime, c.bitRate)));
    EXPECT_EQ(result.status, 0);
}

constexpr uint64_t kMiB = 1024 * 1024;
constexpr uint64_t kGiB = 1024 * kMiB;

INSTANTIATE_TEST_SUITE_P(
    WorkedExamples, StreamInfoTest,
    testing::Values(
        StreamCase{44100, 10584000, 25000000, "240.000000 sec = 04:00", "833333"},
        // The playtime is the 32-bit float's value, not the double quotient 279.947347.
        StreamCase{44100, 12345678, 30000000, "279.947357 sec = 04:39", "857304"},
        // 0 samples: the length wasn't recorded.
        StreamCase{48000, 0, 1000, "0.000000 sec = 00:00", "0"},
        StreamCase{44100, 882000000, 1000000, "20000.000000 sec = 333:20", "400"},
        StreamCase{44100, 3087000000, 1000000, "70000.000000 sec = 1166:40", "114"},
        StreamCase{96000, (uint64_t{1} << 36) - 1, 600 * kMiB, "715827.875000 sec = 11930:27", "7031"},
        // Bit counts of 2^32 and more keep their value.
        StreamCase{44100, 10584000, 512 * kMiB, "240.000000 sec = 04:00", "17895697"},
        StreamCase{44100, 10584000, 512 * kMiB - 1, "240.000000 sec = 04:00", "17895697"},
        StreamCase{44100, 10584000, 300000000, "240.000000 sec = 04:00", "10000000"},
        // Bit rates of 2^32 and more are printed whole.
        StreamCase{44100, 1, 25000000, "0.000023 sec = 00:00", "8820000161846"},
        // Sizes past the 32-bit range: 2, 4 and 5 GiB and a few bytes.
        StreamCase{44100, 10584000, 2 * kGiB, "240.000000 sec = 04:00", "71582788"},
        StreamCase{44100, 10584000, 4 * kGiB, "240.000000 sec = 04:00", "143165576"},
        StreamCase{44100, 10584000, 5 * kGiB + 7, "240.000000 sec = 04:00", "178956970"},
        // No sample rate: the playtime is unknown.
        StreamCase{0, 10584000, 25000000, "0.000000 sec = 00:00", "0"},
        StreamCase{0, 0, 25000000, "0.000000 sec = 00:00", "0"},
        // The largest values the fields hold.
        StreamCase{(1u << 20) - 1, 1, 1000, "0.000001 sec = 00:00", "8388600000"}));

TEST(StreamInfoFields, ChannelCountsFromOneToEight) {
    for (unsigned channels : {1u, 2u, 6u, 8u}) {
        const RunResult result = RunOn(kMarker + StreamInfoBlock(true, 1000, channels, 1000), 1000);
        EXPECT_EQ(result.output, Report(StreamLines("1000", std::to_string(channels), "1.000000 sec = 00:01", "8000")))
            << channels << " channels";
    }
}

// The fields come from body bytes 10 to 17 whatever the block length; bytes
// that the file doesn't supply read as zero, never as an earlier block's.
TEST(StreamInfoBody, LongerBodyStillReadsFieldsAtTheirOffsets) {
    const std::string body = StreamInfoBody(44100, 2, 44100) + std::string(66, '\xee');
    const std::string stream = kMarker + Block(true, kStreamInfo, body);
    EXPECT_EQ(RunOn(stream).output,
              Report(OneSecondLines(stream.size())));
}

TEST(StreamInfoBody, ShortBodyReadsMissingBytesAsZero) {
    // 12 bytes: the sample rate's last four bits, the channels and the total
    // samples are missing. A stale 44100 Hz stereo block comes first.
    const std::string stream = kMarker + OneSecondBlock(false) +
                               Block(false, kStreamInfo, StreamInfoBody(44100, 2, 44100).substr(0, 12)) +
                               StreamInfoBlock(true, 8000, 1, 8000);
    const std::string bits = std::to_string(stream.size() * 8);
    EXPECT_EQ(RunOn(stream).output,
              Report(StreamLines("44100", "2", "1.000000 sec = 00:01", bits) +
                     StreamLines("44096", "1", "0.000000 sec = 00:00", "0") +
                     StreamLines("8000", "1", "1.000000 sec = 00:01", bits)));
}

TEST(StreamInfoBody, BodyCutByEndOfFileReadsMissingBytesAsZero) {
    // The file ends inside the total samples: only their top byte arrives.
    const std::string stream = kMarker + OneSecondBlock(false) +
                               Header(true, kStreamInfo, 34) +
                               StreamInfoBody(44100, 2, 0x0100000000ull).substr(0, 14);
    EXPECT_EQ(RunOn(stream).output,
              Report(OneSecondLines(stream.size()) +
                     StreamLines("44100", "2", "97391.546875 sec = 1623:11", "0")));
}

TEST(StreamInfoBody, BodyLargerThanScratchAreaIsSkippedToTheNextBlock) {
    const std::string body = StreamInfoBody(44100, 2, 44100) + std::string(3000, '\x80');
    const std::string stream =
        kMarker + Block(false, kStreamInfo, body) + StreamInfoBlock(true, 8000, 1, 16000);
    EXPECT_EQ(RunOn(stream).output,
              Report(OneSecondLines(stream.size()) +
                     StreamLines("8000", "1", "2.000000 sec = 00:02", std::to_string(stream.size() * 4))));
}

}  // namespace
