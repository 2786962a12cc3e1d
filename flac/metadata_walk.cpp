// The walk: the marker, the ID3v2 tags before it, and the block headers.
#include "flac/metadata_walk.h"

#include <cstdint>
#include <cstring>

#include "flac/block_reports.h"
#include "flac/byte_order.h"
#include "flac/reader_state.h"
#include "report/report_lines.h"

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

// Taggers may put ID3v2 tags in front of the stream; players and other tag
// readers step over them. No real file has more than two; the bound keeps
// a file of stacked headers from running the walk long.
constexpr int kMaxId3Tags = 16;
constexpr std::size_t kId3HeaderSize = 10;
constexpr std::size_t kId3FlagsOffset = 5;
constexpr std::size_t kId3SizeOffset = 6;
constexpr std::size_t kId3FooterSize = 10;
constexpr uint8_t kId3FooterFlag = 0x10;

// "ID3", a version and a revision byte (neither 0xFF), flags, and a size in
// four bytes of seven bits each.
bool IsId3Header(const uint8_t* bytes) {
    if (std::memcmp(bytes, "ID3", 3) != 0 || bytes[3] == 0xFF || bytes[4] == 0xFF) return false;
    for (std::size_t i = kId3SizeOffset; i < kId3HeaderSize; ++i)
        if (bytes[i] >= 0x80) return false;
    return true;
}

// Finds the marker at the start of the file or after the ID3v2 tags there,
// and leaves the file just after it; false when there is none. The first
// four bytes are read once: a plain FLAC file costs no more than before.
bool FindFlacSignature(std::FILE* file, uint64_t& markerOffset) {
    markerOffset = 0;
    for (int tags = 0;; ++tags) {
        if (ReadBytes(file, ScratchBuffer, sizeof kFlacSignature) != sizeof kFlacSignature) return false;
        if (std::memcmp(ScratchBuffer, kFlacSignature, sizeof kFlacSignature) == 0) return true;
        const std::size_t rest = kId3HeaderSize - sizeof kFlacSignature;
        if (tags == kMaxId3Tags || ReadBytes(file, ScratchBuffer + sizeof kFlacSignature, rest) != rest ||
            !IsId3Header(ScratchBuffer))
            return false;
        const bool footerFlag = (ScratchBuffer[kId3FlagsOffset] & kId3FooterFlag) != 0;
        markerOffset += kId3HeaderSize + uint64_t{LoadSyncsafe28(ScratchBuffer + kId3SizeOffset)};
        if (!SeekTo(file, markerOffset)) return false;
        // A tag may have the footer flag and no footer: only a footer that is
        // there is stepped over.
        if (footerFlag) {
            if (ReadBytes(file, ScratchBuffer, 3) == 3 && std::memcmp(ScratchBuffer, "3DI", 3) == 0)
                markerOffset += kId3FooterSize;
            if (!SeekTo(file, markerOffset)) return false;
        }
    }
}

// Audio frames begin with a sync code whose first byte reads as a header
// marked last, of this type: a walk of a file with no block marked last
// ends on the first frame, which is no block the file cuts.
constexpr uint8_t kFrameSyncType = 127;

// Whether the file ends before the block whose header is at headerOffset
// does: the walk then ends at that block (a block not marked last), or has
// shown less than it announced (one marked last). A size that couldn't be
// measured (0) tells nothing.
bool FileEndsInside(const BlockHeader& header, uint64_t headerOffset, int64_t fileSize) {
    if (header.type == kFrameSyncType || fileSize <= 0) return false;
    return headerOffset + kBlockHeaderSize + header.length > static_cast<uint64_t>(fileSize);
}

}  // namespace

int WalkOpenStream(std::FILE* file, bool& cutShort) {
    ReaderState state{file, FileSize(file), 0, false};
    // Ends before a block marked last: only the file's end stops the walk.
    cutShort = true;
    uint64_t markerOffset = 0;
    if (!FindFlacSignature(file, markerOffset)) {
        // A read that failed tells nothing about the file's first bytes.
        if (!StreamHasFailed(file)) WriteErrorLine(ReportError::InvalidSignature);
        return 1;
    }
    uint64_t headerOffset = markerOffset + sizeof kFlacSignature;
    for (;;) {
        // A header that can't be read whole means the file has ended, or
        // that a read failed, which ends the run at once.
        if (ReadBytes(file, ScratchBuffer, kBlockHeaderSize) != kBlockHeaderSize) break;
        const BlockHeader header = DecodeBlockHeader(ScratchBuffer);
        state.lastBlock = header.last;

        if (header.type == kStreamInfoType) {
            ReportStreamInfo(state, header.length);
        } else if (header.type == kVorbisCommentType) {
            ReportVorbisComment(state, header.length);
        }
        if (StreamHasFailed(file)) break;
        if (state.lastBlock) {
            cutShort = state.cutShort || FileEndsInside(header, headerOffset, state.fileSize);
            break;
        }

        // The header's length frames the stream, whatever the report read.
        // Reports read only inside their block, so a file that ended inside
        // it ends the walk at the next header read.
        headerOffset += kBlockHeaderSize + uint64_t{header.length};
        if (!SeekTo(file, headerOffset)) break;
    }
    return StreamHasFailed(file) ? 1 : 0;
}

WalkOutcome WalkMetadata(const char* path) {
    WriteInputLine(path);
    WalkOutcome outcome{1, WalkEnd::Whole, OpenFailure{false, 0}, 0};
    std::FILE* file = OpenForReading(path, outcome.openFailure);
    if (file == nullptr) {
        WriteErrorLine(ReportError::CantOpen);
        outcome.end = WalkEnd::CantOpen;
        return outcome;
    }
    bool cutShort = false;
    outcome.status = WalkOpenStream(file, cutShort);
    // A failing disk or a dropped share is no cut-off file: the user is told
    // which it was.
    if (StreamHasFailed(file)) {
        outcome.end = WalkEnd::ReadFailed;
        outcome.readFailure = FirstReadFailure();
    } else if (outcome.status == 0 && cutShort) {
        outcome.end = WalkEnd::CutShort;
    }
    std::fclose(file);
    return outcome;
}
