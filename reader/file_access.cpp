#include "file_access.h"

#include <limits>

#if defined(_WIN32)
using FileOffset = __int64;
static int SeekOffset(std::FILE* file, FileOffset offset, int origin) {
    return _fseeki64(file, offset, origin);
}
static FileOffset TellOffset(std::FILE* file) { return _ftelli64(file); }

std::FILE* OpenForReading(const char* path) {
    std::FILE* file = nullptr;
    return fopen_s(&file, path, "rb") == 0 ? file : nullptr;
}
#else
#include <sys/types.h>
using FileOffset = off_t;
static_assert(sizeof(FileOffset) == 8, "build with 64-bit file offsets");
static int SeekOffset(std::FILE* file, FileOffset offset, int origin) {
    return fseeko(file, offset, origin);
}
static FileOffset TellOffset(std::FILE* file) { return ftello(file); }

std::FILE* OpenForReading(const char* path) { return std::fopen(path, "rb"); }
#endif

constexpr uint64_t kMaxOffset = static_cast<uint64_t>(std::numeric_limits<FileOffset>::max());

int64_t MeasureAndRewind(std::FILE* file) {
    FileOffset size = 0;
    if (SeekOffset(file, 0, SEEK_END) == 0) size = TellOffset(file);
    SeekOffset(file, 0, SEEK_SET);
    return size > 0 ? static_cast<int64_t>(size) : 0;
}

bool SeekTo(std::FILE* file, uint64_t offset) {
    return offset <= kMaxOffset && SeekOffset(file, static_cast<FileOffset>(offset), SEEK_SET) == 0;
}

bool SkipForward(std::FILE* file, uint64_t count) {
    return count <= kMaxOffset && SeekOffset(file, static_cast<FileOffset>(count), SEEK_CUR) == 0;
}

std::size_t ReadBytes(std::FILE* file, uint8_t* destination, std::size_t count) {
    return std::fread(destination, 1, count, file);
}
