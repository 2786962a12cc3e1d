#include <cinttypes>
#include <cstdio>
#include <cstring>

#include "block_reports.h"
#include "byte_order.h"
#include "platform/file_access.h"
#include "platform/report_output.h"

namespace {

// Sample rate, channels and total samples share one big-endian word at this
// offset of the STREAMINFO body.
constexpr std::size_t kPackedFieldsOffset = 10;
constexpr uint64_t kTotalSamplesMask = (uint64_t{1} << 36) - 1;
constexpr double kTwoToThe64 = 18446744073709551616.0;

struct StreamInfo {
    uint32_t sampleRate;
    uint8_t channels;
    uint64_t totalSamples;
};

StreamInfo DecodeStreamInfo(const uint8_t* body) {
    const uint32_t top = LoadBigEndian32(body + kPackedFieldsOffset);
    const uint64_t packed = LoadBigEndian64(body + kPackedFieldsOffset);
    return StreamInfo{top >> 12, static_cast<uint8_t>(((top >> 9) & 7) + 1),
                      packed & kTotalSamplesMask};
}

// Seconds as a 32-bit float; 0 when the rate is 0 and the length is unknown.
float Playtime(const StreamInfo& info) {
    if (info.sampleRate == 0) return 0.0f;
    return static_cast<float>(static_cast<double>(info.totalSamples) / info.sampleRate);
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

void ReportStreamInfo(ReaderState& state, uint32_t length) {
    // Fields that the body doesn't supply read as zero, never as stale bytes.
    std::memset(ScratchBuffer, 0, kScratchSize);
    const std::size_t wanted = length < kScratchSize ? length : kScratchSize;
    // A body the file cuts short is told of by the walk.
    ReadBytes(state.file, ScratchBuffer, wanted);
    // Fields that a failed read left out are no part of the file.
    if (StreamHasFailed(state.file)) return;

    const StreamInfo info = DecodeStreamInfo(ScratchBuffer);
    const float playtime = Playtime(info);
    const uint64_t wholeSeconds = static_cast<uint64_t>(playtime);

    // One piece for the whole report: each call costs more than its formatting.
    // At most about 150 bytes: the float's 39 digits are the longest field.
    char lines[256];
    const int result =
        std::snprintf(lines, sizeof lines,
                      "Sample rate: %lu\nChannels: %lu\nPlaytime: %f sec = %02" PRIu64 ":%02" PRIu64
                      "\nBitrate: %" PRIu64 " bps\n%s",
                      static_cast<unsigned long>(info.sampleRate), static_cast<unsigned long>(info.channels),
                      static_cast<double>(playtime), wholeSeconds / 60, wholeSeconds % 60,
                      AverageBitRate(state.fileSize, playtime), kSeparatorLine);
    WriteReport(TextKind::Ascii, lines, FormattedLength(result, sizeof lines));
}
