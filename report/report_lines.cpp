// The report's lines: their words, numbers and separators.
#include "report/report_lines.h"

#include <cinttypes>
#include <cstdio>
#include <cstring>

#include "output/report_output.h"

namespace {

constexpr char kSeparatorLine[] = "-----------------------\n";
constexpr double kTwoToThe64 = 18446744073709551616.0;

// The length of what snprintf wrote into a buffer of bufferSize bytes, given
// its result: 0 for an error, the buffer less its zero when cut short.
std::size_t FormattedLength(int result, std::size_t bufferSize) {
    if (result < 0) return 0;
    const std::size_t length = static_cast<std::size_t>(result);
    return length < bufferSize ? length : bufferSize - 1;
}

// Seconds as a 32-bit float; 0 when the rate is 0 and the length is unknown.
float Playtime(uint64_t totalSamples, uint32_t sampleRate) {
    if (sampleRate == 0) return 0.0f;
    return static_cast<float>(static_cast<double>(totalSamples) / sampleRate);
}

// Average bits per second over the whole file, metadata included; 0 when the
// playtime is 0 (an unknown length) or the quotient doesn't fit.
uint64_t AverageBitRate(int64_t fileSize, float playtime) {
    if (!(playtime > 0.0f)) return 0;
    const double bits = static_cast<double>(static_cast<uint64_t>(fileSize) * 8);
    const double rate = bits / playtime;
    return rate < kTwoToThe64 ? static_cast<uint64_t>(rate) : 0;
}

}  // namespace

void WriteInputLine(const char* path) {
    WriteReportText("Input file: ");
    WritePath(path);
    WriteReportText("\n");
}

void WriteErrorLine(ReportError error) {
    if (error == ReportError::CantOpen)
        WriteReportText("ERROR: Can't open file\n");
    else
        WriteReportText("ERROR: Invalid file signature\n");
}

void WriteStreamInfoLines(uint32_t sampleRate, uint8_t channels, uint64_t totalSamples, int64_t fileSize) {
    const float playtime = Playtime(totalSamples, sampleRate);
    const uint64_t wholeSeconds = static_cast<uint64_t>(playtime);
    // One piece for the whole report: each call costs more than its formatting.
    // At most about 150 bytes: the float's 39 digits are the longest field.
    char lines[256];
    const int result =
        std::snprintf(lines, sizeof lines,
                      "Sample rate: %lu\nChannels: %lu\nPlaytime: %f sec = %02" PRIu64 ":%02" PRIu64
                      "\nBitrate: %" PRIu64 " bps\n%s",
                      static_cast<unsigned long>(sampleRate), static_cast<unsigned long>(channels),
                      static_cast<double>(playtime), wholeSeconds / 60, wholeSeconds % 60,
                      AverageBitRate(fileSize, playtime), kSeparatorLine);
    WriteReportText(lines, FormattedLength(result, sizeof lines));
}

void WriteVorbisCommentHead(uint32_t blockLength) {
    // Each number line is short: the longest count has ten digits.
    char line[64];
    // The length has 24 bits: as a signed number it is never negative.
    const int result = std::snprintf(line, sizeof line, "VORBIS_COMMENT found.\nBlockLength = %d bytes\n",
                                     static_cast<int>(blockLength));
    WriteReportText(line, FormattedLength(result, sizeof line));
}

void WriteVendorLine(const uint8_t* vendor, std::size_t length) {
    // The line ends at the vendor string's first zero, as C strings do.
    std::size_t shown = 0;
    while (shown < length && vendor[shown] != 0) ++shown;
    WriteReportText("Vendor string: ");
    WriteVendor(vendor, shown);
    WriteReportText("\n");
}

void WriteCommentCountLine(uint32_t count) {
    char line[64];
    const int result = std::snprintf(line, sizeof line, "CommentsCount: %u\n", static_cast<unsigned>(count));
    WriteReportText(line, FormattedLength(result, sizeof line));
}

void WriteCommentLine(const uint8_t* comment, std::size_t length) {
    static constexpr char kLabel[] = "CommentLine: ";
    static_assert(sizeof kLabel - 1 <= kMaxLabelLength, "the output's line has room for the label");
    WriteComment(kLabel, sizeof kLabel - 1, comment, length);
}

void WriteSeparatorLine() { WriteReportText(kSeparatorLine); }
