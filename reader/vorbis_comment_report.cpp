#include <cstdio>
#include <cstring>

#include "block_reports.h"
#include "byte_order.h"
#include "platform/file_access.h"
#include "platform/report_output.h"

namespace {

constexpr char kCommentLabel[] = "CommentLine: ";

// The vendor line keeps one byte of ScratchBuffer for its terminating zero.
constexpr std::size_t kVendorKeep = kScratchSize - 1;

// A Vorbis comment body is read field by field; no read goes past the end of
// the block as its header declares it, whatever the fields claim. A comment
// and the length of the next one come in one read, so that a block of many
// short comments costs one read a comment; that length waits here.
struct BodyCursor {
    std::FILE* file;
    uint64_t remaining;
    bool lengthAhead;
    uint8_t lengthBytes[4];
    bool cutShort;  // the block or the file ended before a field did
};

constexpr std::size_t kFieldSize = 4;

// Reads a little-endian length or count. False, and nothing more to read, when
// the block or the file ends before all four bytes.
bool ReadLittleEndianField(BodyCursor& body, uint32_t& value) {
    if (body.lengthAhead) {
        body.lengthAhead = false;
        value = LoadLittleEndian32(body.lengthBytes);
        return true;
    }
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
// short by the block or the file keeps what could be read. With `fieldAfter`,
// the field that follows a whole string comes in the same read when the
// block holds it. Returns how many bytes of the string ScratchBuffer now
// holds; the bytes after them are left as they were, or hold that field.
std::size_t ReadString(BodyCursor& body, uint32_t length, std::size_t keep, bool fieldAfter = false) {
    const uint64_t available = length < body.remaining ? length : body.remaining;
    if (available < length) body.cutShort = true;
    const std::size_t wanted = available < keep ? static_cast<std::size_t>(available) : keep;
    const bool withField = fieldAfter && available == wanted && wanted + kFieldSize <= keep &&
                           body.remaining - available >= kFieldSize;
    const std::size_t asked = withField ? wanted + kFieldSize : wanted;
    const std::size_t stored = ReadBytes(body.file, ScratchBuffer, asked);
    if (stored != asked) {
        body.remaining = 0;
        body.cutShort = true;
        return stored < wanted ? stored : wanted;
    }
    body.remaining -= available;
    if (withField) {
        std::memcpy(body.lengthBytes, ScratchBuffer + wanted, kFieldSize);
        body.lengthAhead = true;
        body.remaining -= kFieldSize;
    }
    if (available > wanted) SkipForward(body.file, available - wanted);
    return wanted;
}

// Whether what the block holds may be shown: nothing more is once a read
// has failed, since what follows would be no part of the file.
bool ReadStillWorks(const BodyCursor& body) { return !StreamHasFailed(body.file); }

// The vendor string, read after its length.
void WriteVendorLine(BodyCursor& body, uint32_t vendorLength) {
    const std::size_t stored = ReadString(body, vendorLength, kVendorKeep);
    if (!ReadStillWorks(body)) return;
    ScratchBuffer[stored] = 0;  // the line ends at the first zero, as stored
    WriteReport(TextKind::Ascii, "Vendor string: ");
    WriteVendorString(ScratchBuffer, std::strlen(reinterpret_cast<const char*>(ScratchBuffer)));
    WriteReport(TextKind::Ascii, "\n");
}

// False when the read failed, and the comment isn't shown.
bool ReportComment(BodyCursor& body, uint32_t commentLength, bool moreFollow) {
    const std::size_t stored = ReadString(body, commentLength, kScratchSize, moreFollow);
    if (!ReadStillWorks(body)) return false;
    // The line shows nothing after the zero that ends a text, so nothing
    // that an earlier, longer comment left behind it can show.
    if (stored < kCommentTextReach) ScratchBuffer[stored] = 0;
    WriteCommentLine(kCommentLabel, ScratchBuffer);
    return true;
}

}  // namespace

void ReportVorbisComment(ReaderState& state, uint32_t length) {
    // Each number line is short: the longest count has ten digits.
    char line[64];
    // The length has 24 bits: as a signed number it is never negative.
    int result = std::snprintf(line, sizeof line, "VORBIS_COMMENT found.\nBlockLength = %d bytes\n",
                               static_cast<int>(length));
    WriteReport(TextKind::Ascii, line, FormattedLength(result, sizeof line));
    BodyCursor body{state.file, length, false, {}, false};
    // A length or a count that the block or the file doesn't hold gets no
    // line: a number shown would be one the file never held.
    uint32_t vendorLength = 0;
    uint32_t commentCount = 0;
    if (ReadLittleEndianField(body, vendorLength)) {
        WriteVendorLine(body, vendorLength);
        if (ReadLittleEndianField(body, commentCount)) {
            result = std::snprintf(line, sizeof line, "CommentsCount: %u\n", static_cast<unsigned>(commentCount));
            WriteReport(TextKind::Ascii, line, FormattedLength(result, sizeof line));
        }
    }
    for (uint32_t index = 0; index < commentCount; ++index) {
        uint32_t commentLength = 0;
        if (!ReadLittleEndianField(body, commentLength) ||
            !ReportComment(body, commentLength, index + 1 < commentCount))
            break;
    }
    // A read that failed ends the report where it stands: the walk then
    // ends the run.
    if (!ReadStillWorks(body)) return;
    WriteReport(TextKind::Ascii, kSeparatorLine);
    state.cutShort |= body.cutShort;
}
