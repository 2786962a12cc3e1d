// The STREAMINFO block: sample rate, channels and total samples.
#include <cstring>

#include "flac/block_reports.h"
#include "flac/byte_order.h"
#include "report/report_lines.h"
#include "system/file_access.h"

namespace {

// Sample rate, channels and total samples share one big-endian word at this
// offset of the STREAMINFO body.
constexpr std::size_t kPackedFieldsOffset = 10;
constexpr uint64_t kTotalSamplesMask = (uint64_t{1} << 36) - 1;

}  // namespace

void ReportStreamInfo(ReaderState& state, uint32_t length) {
    // Fields that the body doesn't supply read as zero, never as stale bytes.
    std::memset(ScratchBuffer, 0, kScratchSize);
    const std::size_t wanted = length < kScratchSize ? length : kScratchSize;
    // A body the file cuts short is told of by the walk.
    ReadBytes(state.file, ScratchBuffer, wanted);
    // Fields that a failed read left out are no part of the file.
    if (StreamHasFailed(state.file)) return;

    const uint32_t top = LoadBigEndian32(ScratchBuffer + kPackedFieldsOffset);
    const uint64_t packed = LoadBigEndian64(ScratchBuffer + kPackedFieldsOffset);
    WriteStreamInfoLines(top >> 12, static_cast<uint8_t>(((top >> 9) & 7) + 1), packed & kTotalSamplesMask,
                         state.fileSize);
}
