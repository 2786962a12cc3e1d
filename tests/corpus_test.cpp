// Real FLAC files written by the reference encoder and metaflac, checked
// against the view of each that metaflac --list recorded beside it.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cinttypes>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <vector>

#include "code_page.h"
#include "expected_report.h"
#include "program_runner.h"

namespace fs = std::filesystem;

namespace {

const fs::path kCorpus = FLACREPORT_CORPUS_DIR;

std::vector<std::string> CorpusNames() {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(kCorpus))
        if (entry.path().extension() == ".list") names.push_back(entry.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

// One metadata block as metaflac lists it.
struct ListedBlock {
    int type = -1;
    uint64_t length = 0;
    uint64_t sampleRate = 0, channels = 0, totalSamples = 0;
    std::string vendor;
    uint64_t commentCount = 0;
    std::vector<std::string> comments;
};

// Reads the "key: value" lines of a metaflac --list output.
std::vector<ListedBlock> ParseListing(const std::string& listing) {
    std::vector<ListedBlock> blocks;
    std::istringstream lines(listing);
    std::string line;
    while (std::getline(lines, line)) {
        if (line.rfind("METADATA block #", 0) == 0) {
            blocks.emplace_back();
            continue;
        }
        const std::size_t colon = line.find(": ");
        if (blocks.empty() || colon == std::string::npos) continue;
        const std::string key = line.substr(line.find_first_not_of(' '), colon - line.find_first_not_of(' '));
        const std::string value = line.substr(colon + 2);
        ListedBlock& block = blocks.back();
        if (line.rfind("  type: ", 0) == 0) block.type = std::stoi(value);
        else if (line.rfind("  length: ", 0) == 0) block.length = std::stoull(value);
        else if (key == "sample_rate") block.sampleRate = std::stoull(value);
        else if (key == "channels") block.channels = std::stoull(value);
        else if (key == "total samples") block.totalSamples = std::stoull(value);
        else if (key == "vendor string") block.vendor = value;
        else if (key == "comments") block.commentCount = std::stoull(value);
        else if (key.rfind("comment[", 0) == 0) block.comments.push_back(value);
    }
    return blocks;
}

// The Windows-1251 line of a comment, by the code page itself: each character
// that begins within the first 256 bytes, as the platform's converter gives
// it; control bytes show as '?'. The comment is valid UTF-8, as metaflac
// listed it.
std::string Cp1251Line(const std::string& utf8) {
    std::string line;
    for (std::size_t at = 0; at < utf8.size() && at < 256;) {
        const auto lead = static_cast<uint8_t>(utf8[at]);
        const std::size_t size = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        line += ExpectedCp1251Byte(utf8.substr(at, size));
        at += size;
    }
    return line;
}

// Playtime and bit rate by the report's rules: the quotient of samples and
// rate held as a 32-bit float, the bit rate over the whole file.
float Seconds(uint64_t totalSamples, uint64_t sampleRate) {
    return static_cast<float>(static_cast<double>(totalSamples) / static_cast<double>(sampleRate));
}

std::string PlaytimeText(float seconds) {
    const auto whole = static_cast<uint64_t>(seconds);
    char text[64];
    std::snprintf(text, sizeof text, "%f sec = %02" PRIu64 ":%02" PRIu64, static_cast<double>(seconds), whole / 60,
                  whole % 60);
    return text;
}

std::string BitRateText(uint64_t fileSize, float seconds) {
    return std::to_string(static_cast<uint64_t>(static_cast<double>(fileSize * 8) / seconds));
}

std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream stream(text);
    std::string line;
    while (std::getline(stream, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

class CorpusFile : public testing::TestWithParam<std::string> {};

TEST_P(CorpusFile, ReportAgreesWithMetaflac) {
    const fs::path flac = kCorpus / (GetParam() + ".flac");
    const std::vector<ListedBlock> blocks = ParseListing(ReadWholeFile((kCorpus / (GetParam() + ".list")).string()));
    ASSERT_FALSE(blocks.empty());

    std::vector<std::string> expected{SplitLines(Report("")).front()};
    for (const ListedBlock& block : blocks) {
        if (block.type == 0) {
            const float seconds = Seconds(block.totalSamples, block.sampleRate);
            for (const std::string& line :
                 SplitLines(StreamLines(std::to_string(block.sampleRate), std::to_string(block.channels),
                                        PlaytimeText(seconds), BitRateText(fs::file_size(flac), seconds))))
                expected.emplace_back(line);
        } else if (block.type == 4) {
            ASSERT_EQ(block.comments.size(), block.commentCount);
            for (const std::string& line : SplitLines(VorbisLines(block.length, block.vendor,
                                                                  static_cast<uint32_t>(block.commentCount), {})))
                expected.emplace_back(line);
            const auto separator = expected.back();
            expected.pop_back();
            for (const std::string& comment : block.comments) expected.push_back("CommentLine: " + Cp1251Line(comment));
            expected.push_back(separator);
        }
    }

    const RunResult result = RunOn(ReadWholeFile(flac.string()));
    EXPECT_EQ(result.status, 0);
    const std::vector<std::string> actual = SplitLines(result.output);
    ASSERT_EQ(actual.size(), expected.size()) << result.output;
    for (std::size_t i = 0; i < actual.size(); ++i) EXPECT_EQ(actual[i], expected[i]) << "line " << i + 1;
}

INSTANTIATE_TEST_SUITE_P(Corpus, CorpusFile, testing::ValuesIn(CorpusNames()),
                         [](const testing::TestParamInfo<std::string>& info) {
                             std::string name = info.param;
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });

// Tags as real releases write them, against the comment lines that another
// reader of tags (mutagen, through Python's cp1251 codec) recorded for them.
TEST(CorpusTypography, CommentLinesAsAnotherReaderSeesThem) {
    const RunResult result = RunOn(ReadWholeFile((kCorpus / "typography.flac").string()));
    EXPECT_EQ(result.status, 0);
    std::string commentLines;
    for (const std::string& line : SplitLines(result.output))
        if (line.rfind("CommentLine: ", 0) == 0) commentLines += line + '\n';
    EXPECT_EQ(commentLines, ReadWholeFile((kCorpus / "typography.lines").string()));
}

// Files that taggers gave an ID3v2 tag in front report as the file they were
// made from, but for the bit rate, which counts the whole file.
TEST(CorpusId3, ReportOfTheFileWithoutItsTagsButTheBitRate) {
    const auto withoutBitRate = [](const std::string& report) {
        std::vector<std::string> lines = SplitLines(report);
        lines.erase(std::remove_if(lines.begin(), lines.end(),
                                   [](const std::string& line) { return line.rfind("Bitrate: ", 0) == 0; }),
                    lines.end());
        return lines;
    };
    const RunResult untagged = RunOn(ReadWholeFile((kCorpus / "cyrillic-8k-mono-8bit.flac").string()));
    ASSERT_EQ(untagged.status, 0);
    int tagged = 0;
    for (const std::string& name : CorpusNames()) {
        if (name.rfind("id3-", 0) != 0) continue;
        ++tagged;
        const RunResult result = RunOn(ReadWholeFile((kCorpus / (name + ".flac")).string()));
        EXPECT_EQ(result.status, 0) << name;
        EXPECT_EQ(withoutBitRate(result.output), withoutBitRate(untagged.output)) << name;
    }
    EXPECT_EQ(tagged, 5);
}

TEST(CorpusContents, CoversTheIntendedCases) {
    // Guards against a corpus that lost files: these cases are asserted above.
    EXPECT_GE(CorpusNames().size(), 10u);
}

// Whole reports written out from the recorded views and the converter's rules.
struct ExactCase {
    const char* name;
    std::string lines;
};

void PrintTo(const ExactCase& c, std::ostream* os) { *os << c.name; }

class CorpusExact : public testing::TestWithParam<ExactCase> {};

TEST_P(CorpusExact, ByteForByte) {
    const RunResult result = RunOn(ReadWholeFile((kCorpus / (std::string(GetParam().name) + ".flac")).string()));
    EXPECT_EQ(result.output, Report(GetParam().lines));
    EXPECT_EQ(result.status, 0);
}

const std::string kVendor = "Vendor string: reference libFLAC 1.4.2 20221022\n";

INSTANTIATE_TEST_SUITE_P(
    Corpus, CorpusExact,
    testing::Values(
        // 8000 samples at 8000 Hz in 1723 bytes.
        ExactCase{"cyrillic-8k-mono-8bit",
                  "Sample rate: 8000\nChannels: 1\nPlaytime: 1.000000 sec = 00:01\nBitrate: 13784 bps\n" +
                      kSeparator + "VORBIS_COMMENT found.\nBlockLength = 145 bytes\n" + kVendor +
                      "CommentsCount: 4\n"
                      "CommentLine: TITLE=\xA8\xE6\xE8\xEA \xE8 \xB8\xEB\xEA\xE0\n"
                      "CommentLine: ARTIST=\xC4\xE5\xE4 \xCC\xEE\xF0\xEE\xE7\n"
                      "CommentLine: ALBUM=\xA8\xA8\xA8 \xB8\xB8\xB8\n"
                      "CommentLine: GENRE=\xC4\xE5\xF2\xF1\xEA\xE0\xFF\n" +
                      kSeparator},
        // 13230 samples at 44100 Hz (0.3 s as a float) in 7366 bytes.
        ExactCase{"latin1-accents",
                  "Sample rate: 44100\nChannels: 2\nPlaytime: 0.300000 sec = 00:00\nBitrate: 196426 bps\n" +
                      kSeparator + "VORBIS_COMMENT found.\nBlockLength = 124 bytes\n" + kVendor +
                      "CommentsCount: 4\n"
                      "CommentLine: TITLE=Caf? d?j? vu\n"
                      "CommentLine: ARTIST=M?tley ?ber\n"
                      "CommentLine: COPYRIGHT=\xA9 2026\n"
                      "CommentLine: UNIT=5 \xB5s\n" +
                      kSeparator},
        // 11025 samples at 22050 Hz in 3428 bytes; the dash and the numero
        // sign are Windows-1251's, the rest shows as one '?' a character.
        ExactCase{"unconvertible",
                  "Sample rate: 22050\nChannels: 1\nPlaytime: 0.500000 sec = 00:00\nBitrate: 54848 bps\n" +
                      kSeparator + "VORBIS_COMMENT found.\nBlockLength = 144 bytes\n" + kVendor +
                      "CommentsCount: 5\n"
                      "CommentLine: TITLE=\xCF\xE5\xF1\xED\xFF \x97 live\n"
                      "CommentLine: TRACK=\xB9 5\n"
                      "CommentLine: ARTIST=??\n"
                      "CommentLine: MOOD=ok ? fine\n"
                      "CommentLine: ALBUM=\xC0\xEB\xFC\xE1\xEE\xEC\n" +
                      kSeparator}),
    [](const testing::TestParamInfo<ExactCase>& info) {
        std::string name = info.param.name;
        for (char& c : name)
            if (c == '-') c = '_';
        return name;
    });

}  // namespace
