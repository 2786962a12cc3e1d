#include "file_access.h"

#include <limits>

#if defined(_WIN32)
#include <share.h>

#include "windows_api.h"

using FileOffset = __int64;
static int SeekOffset(std::FILE* file, FileOffset offset, int origin) {
    return _fseeki64(file, offset, origin);
}
static FileOffset TellOffset(std::FILE* file) { return _ftelli64(file); }

namespace {

// The longest path that Windows accepts, in UTF-16 units with the terminator.
constexpr int kMaxPathUnits = 32768;
constexpr UINT kCommentCodePage = 1251;
wchar_t WidePath[kMaxPathUnits];
char DisplayedPath[kMaxPathUnits * 2];

// The narrow file calls read a path in the ANSI code page, which holds
// neither every name nor, on a system set to 1251, UTF-8; so a valid UTF-8
// path goes through UTF-16. nullptr when the path isn't valid UTF-8.
const wchar_t* WidenUtf8(const char* path) {
    if (MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, path, -1, WidePath, kMaxPathUnits) <= 0)
        return nullptr;
    return WidePath;
}

}  // namespace

// Shared for reading and writing, so that a file a tag editor or a download
// still holds open can be read all the same (fopen_s would refuse it).
std::FILE* OpenForReading(const char* path) {
    const wchar_t* wide = WidenUtf8(path);
    return wide != nullptr ? _wfsopen(wide, L"rb", _SH_DENYNO) : _fsopen(path, "rb", _SH_DENYNO);
}

const char* PathForDisplay(const char* path) {
    const wchar_t* wide = WidenUtf8(path);
    if (wide == nullptr) return path;
    // No best-fit letters: a character that Windows-1251 lacks shows as '?'.
    const int size = WideCharToMultiByte(kCommentCodePage, WC_NO_BEST_FIT_CHARS, wide, -1, DisplayedPath,
                                         static_cast<int>(sizeof DisplayedPath), "?", nullptr);
    return size > 0 ? DisplayedPath : path;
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

// File names are bytes here, shown as they are.
const char* PathForDisplay(const char* path) { return path; }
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
