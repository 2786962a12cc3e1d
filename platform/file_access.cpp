#include "platform/file_access.h"

#include <limits>

#include "platform/file_access_platform.h"
#include "platform/report_output.h"

// One file is open at a time. The stream reads it in pieces this large, so
// that a block of many comments (megabytes, read a comment at a time) costs
// a few reads rather than hundreds; nothing is allocated for it.
static char InputBuffer[64 * 1024];

std::FILE* OpenForReading(const char* path) {
    std::FILE* file = OpenRegularFile(path);
    if (file != nullptr) std::setvbuf(file, InputBuffer, _IOFBF, sizeof InputBuffer);
    return file;
}

constexpr uint64_t kMaxOffset = static_cast<uint64_t>(std::numeric_limits<int64_t>::max());

bool SeekTo(std::FILE* file, uint64_t offset) {
    return offset <= kMaxOffset && SeekOffset(file, static_cast<int64_t>(offset), SEEK_SET) == 0;
}

bool SkipForward(std::FILE* file, uint64_t count) {
    return count <= kMaxOffset && SeekOffset(file, static_cast<int64_t>(count), SEEK_CUR) == 0;
}

// Why the first read that failed did, kept when it happened: later calls
// may change errno.
static unsigned long ReadFailure = 0;

std::size_t ReadBytes(std::FILE* file, uint8_t* destination, std::size_t count) {
#if defined(__GLIBC__)
    // A comment report reads two small fields a comment; the program has one
    // thread, and the stream is its own, so no read needs the stream's lock.
    const std::size_t arrived = fread_unlocked(destination, 1, count, file);
#else
    const std::size_t arrived = std::fread(destination, 1, count, file);
#endif
    if (arrived < count && ReadFailure == 0 && StreamHasFailed(file)) ReadFailure = ReadFailureReason();
    return arrived;
}

void ExplainReadFailure() { WriteSystemNote(Note::CantRead, ReadFailure); }
