// The VORBIS_COMMENT block: the vendor string, the count and each comment.
#include "flac/block_reports.h"
#include "flac/byte_order.h"
#include "report/report_lines.h"
#include "system/file_access.h"

namespace {

// A Vorbis comment body is read field by field; no read goes past the end of
// the block as its header declares it, whatever the fields claim.
struct BodyCursor {
    std::FILE* file;
    uint64_t remaining;
    bool cutShort;  // the block or the file ended before a field did
};

constexpr std::size_t kFieldSize = 4;

// Reads a little-endian length or count. False, and nothing more to read, when
// the block or the file ends before all four bytes.
bool ReadLittleEndianField(BodyCursor& body, uint32_t& value) {
    uint8_t bytes[kFieldSize];
    if (body.remaining < sizeof bytes || ReadBytes(body.file, bytes, sizeof bytes) != sizeof bytes) {
        body.remaining = 0;
        body.cutShort = true;
        return false;
    }
    body.remaining -= sizeof bytes;
    value = LoadLittleEndian32(bytes);
    return true;
}

// Reads a string of the given length into ScratchBuffer, keeping at most
// `keep` bytes and skipping the rest so the next field is found. A string cut
// short by the block or the file keeps what could be read. Returns how many
// bytes of the string ScratchBuffer now holds.
std::size_t ReadString(BodyCursor& body, uint32_t length, std::size_t keep) {
    const uint64_t available = length < body.remaining ? length : body.remaining;
    if (available < length) body.cutShort = true;
    const std::size_t wanted = available < keep ? static_cast<std::size_t>(available) : keep;
    const std::size_t stored = ReadBytes(body.file, ScratchBuffer, wanted);
    if (stored != wanted) {
        body.remaining = 0;
        body.cutShort = true;
        return stored;
    }
    body.remaining -= available;
    if (available > wanted) SkipForward(body.file, available - wanted);
    return wanted;
}

// Whether what the block holds may be shown: nothing more is once a read
// has failed, since what follows would be no part of the file.
bool ReadStillWorks(const BodyCursor& body) { return !StreamHasFailed(body.file); }

// The vendor line keeps to what an older build showed: 2047 bytes.
constexpr std::size_t kVendorKeep = kScratchSize - 1;

}  // namespace

void ReportVorbisComment(ReaderState& state, uint32_t length) {
    WriteVorbisCommentHead(length);
    BodyCursor body{state.file, length, false};
    // A length or a count that the block or the file doesn't hold gets no
    // line: a number shown would be one the file never held.
    uint32_t vendorLength = 0;
    uint32_t commentCount = 0;
    if (ReadLittleEndianField(body, vendorLength)) {
        const std::size_t stored = ReadString(body, vendorLength, kVendorKeep);
        if (!ReadStillWorks(body)) return;
        WriteVendorLine(ScratchBuffer, stored);
        if (ReadLittleEndianField(body, commentCount)) WriteCommentCountLine(commentCount);
    }
    for (uint32_t index = 0; index < commentCount; ++index) {
        uint32_t commentLength = 0;
        if (!ReadLittleEndianField(body, commentLength)) break;
        const std::size_t stored = ReadString(body, commentLength, kScratchSize);
        // A read that failed ends the report where it stands: the walk then
        // ends the run.
        if (!ReadStillWorks(body)) return;
        WriteCommentLine(ScratchBuffer, stored);
    }
    if (!ReadStillWorks(body)) return;
    WriteSeparatorLine();
    state.cutShort |= body.cutShort;
}
