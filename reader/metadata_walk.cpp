#include "metadata_walk.h"

#include <cstdint>
#include <cstring>

#include "block_reports.h"
#include "byte_order.h"
#include "platform/file_access.h"
#include "platform/report_output.h"
#include "reader_state.h"

namespace {

constexpr uint8_t kFlacSignature[4] = {'f', 'L', 'a', 'C'};
constexpr std::size_t kBlockHeaderSize = 4;
constexpr uint8_t kStreamInfoType = 0;
constexpr uint8_t kVorbisCommentType = 4;

struct BlockHeader {
    uint8_t last;
    uint8_t type;
    uint32_t length;
};

BlockHeader DecodeBlockHeader(const uint8_t* bytes) {
    return BlockHeader{static_cast<uint8_t>(bytes[0] >> 7), static_cast<uint8_t>(bytes[0] & 0x7F),
                       LoadBigEndian24(bytes + 1)};
}

bool HasFlacSignature(std::FILE* file) {
    return ReadBytes(file, ScratchBuffer, 4) == 4 &&
           std::memcmp(ScratchBuffer, kFlacSignature, sizeof kFlacSignature) == 0;
}

}  // namespace

int WalkOpenStream(std::FILE* file) {
    ReaderState state{file, MeasureAndRewind(file), 0};
    if (!HasFlacSignature(file)) {
        WriteReport(TextKind::Ascii, "ERROR: Invalid file signature\n");
        return 1;
    }
    uint64_t headerOffset = sizeof kFlacSignature;
    for (;;) {
        // A header that can't be read whole means the file has ended.
        if (ReadBytes(file, ScratchBuffer, kBlockHeaderSize) != kBlockHeaderSize) break;
        const BlockHeader header = DecodeBlockHeader(ScratchBuffer);
        state.lastBlock = header.last;

        if (header.type == kStreamInfoType) {
            ReportStreamInfo(state, header.length);
        } else if (header.type == kVorbisCommentType) {
            ReportVorbisComment(state, header.length);
        }
        if (state.lastBlock) break;

        // The header's length frames the stream, whatever the report read.
        // Reports read only inside their block, so a file that ended inside
        // it ends the walk at the next header read.
        headerOffset += kBlockHeaderSize + uint64_t{header.length};
        if (!SeekTo(file, headerOffset)) break;
    }
    return 0;
}

int WalkMetadata(const char* path) {
    WriteReport(TextKind::Ascii, "Input file: ");
    WriteReport(TextKind::Path, path);
    WriteReport(TextKind::Ascii, "\n");
    std::FILE* file = OpenForReading(path);
    if (file == nullptr) {
        WriteReport(TextKind::Ascii, "ERROR: Can't open file\n");
        return 1;
    }
    const int status = WalkOpenStream(file);
    std::fclose(file);
    return status;
}
