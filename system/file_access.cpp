// File access that every platform shares.
#include "system/file_access.h"

#include <limits>

#include "system/file_access_platform.h"

// One file is open at a time. The stream reads it in pieces this large, so
// that a block of many comments (megabytes, read a comment at a time) costs
// a few reads rather than hundreds; nothing is allocated for it.
static char InputBuffer[64 * 1024];

std::FILE* OpenForReading(const char* path, OpenFailure& failure) {
    std::FILE* file = OpenRegularFile(path, failure);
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
    const std::size_t arrived = std::fread(destination, 1, count, file);
    if (arrived < count && ReadFailure == 0 && StreamHasFailed(file)) ReadFailure = ReadFailureReason();
    return arrived;
}

unsigned long FirstReadFailure() { return ReadFailure; }
