#include <cstring>

#include "block_reports.h"
#include "byte_order.h"
#include "file_access.h"
#include "text/utf8_to_cp1251.h"

namespace {

// Room for the converter's at most 257 bytes.
uint8_t LineBuffer[260];

// A Vorbis comment body is read field by field; no read goes past the end of
// the block as its header declares it, whatever the fields claim.
struct BodyCursor {
    std::FILE* file;
    uint64_t remaining;
};

// Reads a little-endian length or count. False, and nothing more to read, when
// the block or the file ends before all four bytes.
bool ReadLittleEndianField(BodyCursor& body, uint32_t& value) {
    uint8_t bytes[4];
    if (body.remaining < sizeof bytes || ReadBytes(body.file, bytes, sizeof bytes) != sizeof bytes) {
        body.remaining = 0;
        return false;
    }
    body.remaining -= sizeof bytes;
    value = LoadLittleEndian32(bytes);
    return true;
}

// Zero-fills ScratchBuffer and reads a string of the given length into it,
// keeping at most `keep` bytes and skipping the rest so the next field is found.
// A string cut short by the block or the file keeps what could be read.
void ReadString(BodyCursor& body, uint32_t length, std::size_t keep) {
    std::memset(ScratchBuffer, 0, kScratchSize);
    const uint64_t available = length < body.remaining ? length : body.remaining;
    const std::size_t stored = available < keep ? static_cast<std::size_t>(available) : keep;
    if (ReadBytes(body.file, ScratchBuffer, stored) != stored) {
        body.remaining = 0;
        return;
    }
    body.remaining -= available;
    if (available > stored) SkipForward(body.file, available - stored);
}

const char* AsText(const uint8_t* bytes) { return reinterpret_cast<const char*>(bytes); }

}  // namespace

void ReportVorbisComment(ReaderState& state, uint32_t length) {
    std::printf("VORBIS_COMMENT found.\nBlockLength = %d bytes\n", static_cast<int>(length));
    BodyCursor body{state.file, length};

    uint32_t vendorLength = 0;
    ReadLittleEndianField(body, vendorLength);
    // One byte stays zero so that the vendor line always ends inside the buffer.
    ReadString(body, vendorLength, kScratchSize - 1);
    std::printf("Vendor string: %s\n", AsText(ScratchBuffer));

    uint32_t commentCount = 0;
    ReadLittleEndianField(body, commentCount);
    std::printf("CommentsCount: %u\n", static_cast<unsigned>(commentCount));

    for (uint32_t index = 0; index < commentCount; ++index) {
        uint32_t commentLength = 0;
        if (!ReadLittleEndianField(body, commentLength)) break;
        ReadString(body, commentLength, kScratchSize);
        // A failed conversion leaves no terminator: the zeros end the line
        // after the bytes converted before the failing sequence.
        std::memset(LineBuffer, 0, sizeof LineBuffer);
        Utf8ToCp1251(LineBuffer, ScratchBuffer);
        std::printf("CommentLine: %s\n", AsText(LineBuffer));
    }
    std::printf("%s", kSeparatorLine);
}
