#include "platform/file_access.h"

#include <limits>

#include "platform/report_output.h"

#if defined(_WIN32)
#include <fcntl.h>
#include <io.h>

#include <cwchar>

#include "platform/device_path.h"
#include "platform/windows_api.h"

using FileOffset = __int64;
static int SeekOffset(std::FILE* file, FileOffset offset, int origin) {
    return _fseeki64(file, offset, origin);
}
static FileOffset TellOffset(std::FILE* file) { return _ftelli64(file); }

namespace {

wchar_t WidePath[kMaxPathUnits];

// Room for the longest full path behind the longest prefix, \\?\UNC\.
constexpr DWORD kPrefixUnits = 8;
constexpr DWORD kFullPathUnits = kMaxPathUnits;
wchar_t ExtendedPath[kPrefixUnits + kFullPathUnits];

bool StartsWith(const wchar_t* text, const wchar_t* prefix) {
    return std::wcsncmp(text, prefix, std::wcslen(prefix)) == 0;
}

bool IsDevicePath(const wchar_t* path) { return StartsWith(path, L"\\\\?\\") || StartsWith(path, L"\\\\.\\"); }

// Writes prefix into the units just in front of rest; returns where it starts.
const wchar_t* PutInFront(const wchar_t* prefix, wchar_t* rest) {
    const std::size_t units = std::wcslen(prefix);
    std::wmemcpy(rest - units, prefix, units);
    return rest - units;
}

}  // namespace

// The narrow file calls read a path in the ANSI code page, which holds
// neither every name nor, on a system set to 1251, UTF-8; so a valid UTF-8
// path goes through UTF-16.
const wchar_t* WidenUtf8Path(const char* path) {
    return MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, path, -1, WidePath, kMaxPathUnits) > 0 ? WidePath
                                                                                                     : nullptr;
}

const wchar_t* WidenPath(const char* path) {
    if (WidenUtf8Path(path) == nullptr && MultiByteToWideChar(CP_ACP, 0, path, -1, WidePath, kMaxPathUnits) <= 0)
        WidePath[0] = 0;
    return WidePath;
}

const wchar_t* PathToOpen(const wchar_t* path) {
    // The plain file calls refuse a path of MAX_PATH units or more unless the
    // system has long paths switched on; the extended-length form has no
    // such limit, but the system no longer resolves it, so it is made from
    // the full path.
    if (std::wcslen(path) < MAX_PATH || IsDevicePath(path)) return path;
    wchar_t* full = ExtendedPath + kPrefixUnits;
    const DWORD units = GetFullPathNameW(path, kFullPathUnits, full, nullptr);
    if (units == 0 || units >= kFullPathUnits) return path;
    // //?/C:/... and //./C:/... come back as \\?\C:\... and \\.\C:\...:
    // already device paths, which another prefix would spoil.
    if (IsDevicePath(full)) return full;
    // \\server\share\... becomes \\?\UNC\server\share\...
    if (StartsWith(full, L"\\\\")) return PutInFront(L"\\\\?\\UNC\\", full + 2);
    return PutInFront(L"\\\\?\\", full);
}

// Why the last open failed: a system error code, or kNotARegularFile.
constexpr DWORD kNotARegularFile = 0xFFFFFFFF;
static DWORD OpenFailure = 0;

static std::FILE* Refuse(DWORD reason) {
    OpenFailure = reason;
    return nullptr;
}

// Opened shared for reading, writing and deletion, so that a file which a
// tag editor or a download still holds open can be read all the same
// (fopen_s would refuse it), and so that while it is read another program
// may still rename or replace it. Only a file on disk is a FLAC file: a
// device (CON, NUL, COM1) or a pipe could keep the run waiting for input,
// and opening one can act on it (a serial port raises its modem lines, a
// pipe's server sees a client), so a path that names one, or a folder, isn't
// opened at all. What the name doesn't tell (a device name with an
// extension in Windows 10, a link to a device) the check after the open
// still refuses, once it is open.
static std::FILE* OpenRegularFile(const char* path) {
    const wchar_t* wide = WidenPath(path);
    if (NamesADevice(wide)) return Refuse(kNotARegularFile);
    const wchar_t* name = PathToOpen(wide);
    const DWORD attributes = GetFileAttributesW(name);
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE)) != 0)
        return Refuse(kNotARegularFile);
    const HANDLE handle = CreateFileW(name, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return Refuse(GetLastError());
    if (GetFileType(handle) != FILE_TYPE_DISK) {
        CloseHandle(handle);
        return Refuse(kNotARegularFile);
    }
    const int descriptor = _open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_RDONLY | _O_BINARY);
    if (descriptor == -1) {
        CloseHandle(handle);
        return Refuse(ERROR_TOO_MANY_OPEN_FILES);
    }
    std::FILE* file = _fdopen(descriptor, "rb");
    if (file == nullptr) {
        _close(descriptor);  // closes the handle too
        return Refuse(ERROR_NOT_ENOUGH_MEMORY);
    }
    return file;
}

// The system's own words for the failure, in the user's language.
void ExplainOpenFailure() {
    static wchar_t Reason[1024];
    DWORD units = 0;
    if (OpenFailure != kNotARegularFile)
        units = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, OpenFailure, 0,
                               Reason, sizeof Reason / sizeof Reason[0] - 8, nullptr);
    if (units == 0) {
        const wchar_t* text = OpenFailure == kNotARegularFile ? L"not a regular file" : L"error %lu";
        units = static_cast<DWORD>(swprintf(Reason, sizeof Reason / sizeof Reason[0], text,
                                            static_cast<unsigned long>(OpenFailure)));
    }
    // The message ends in a line break, and may hold more: one line of it.
    for (DWORD i = 0; i < units; ++i)
        if (Reason[i] == L'\r' || Reason[i] == L'\n') units = i;
    while (units > 0 && Reason[units - 1] == L' ') --units;
    static wchar_t Line[1100];
    const int length = swprintf(Line, sizeof Line / sizeof Line[0], L"flacreport: Can't open file: %.*ls\r\n",
                                static_cast<int>(units), Reason);
    if (length <= 0) return;
    WriteErrorLine(Line, static_cast<std::size_t>(length));
}
#else
#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <sys/types.h>
#include <unistd.h>

#include "platform/posix_file_status.h"
using FileOffset = off_t;
static_assert(sizeof(FileOffset) == 8, "build with 64-bit file offsets");
static int SeekOffset(std::FILE* file, FileOffset offset, int origin) {
    return fseeko(file, offset, origin);
}
static FileOffset TellOffset(std::FILE* file) { return ftello(file); }

// Why the last open failed: an errno value, or 0 for what is no regular file.
static int OpenFailure = 0;

static std::FILE* Refuse(int reason) {
    OpenFailure = reason;
    return nullptr;
}

// Only a regular file is a FLAC file: a directory would read as a stream
// without the marker, and a pipe or a terminal could keep the run waiting
// for input. Opening a device can act on it (a serial line raises its modem
// lines; a terminal could become the controlling terminal of a session
// leader), so a path that is plainly something else isn't opened at all; the
// check after the open catches a file swapped in between. Opened without
// waiting, so that a pipe with no writer can be told apart before anything
// is read; a regular file then reads as usual.
static std::FILE* OpenRegularFile(const char* path) {
    struct stat status;
    if (StatusOfPath(path, status) && !S_ISREG(status.st_mode)) return Refuse(0);
    const int descriptor = open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (descriptor == -1) return Refuse(errno);
    int reason = 0;
    std::FILE* file = nullptr;
    if (!StatusOfDescriptor(descriptor, status) || fcntl(descriptor, F_SETFL, 0) != 0)
        reason = errno;
    else if (S_ISREG(status.st_mode) && (file = fdopen(descriptor, "rb")) == nullptr)
        reason = errno;
    if (file == nullptr) {
        close(descriptor);
        return Refuse(reason);
    }
    return file;
}

void ExplainOpenFailure() {
    const char* reason = OpenFailure == 0 ? "not a regular file" : std::strerror(OpenFailure);
    char line[512];
    const int result = std::snprintf(line, sizeof line, "flacreport: Can't open file: %s\n", reason);
    WriteErrorLine(line, FormattedLength(result, sizeof line));
}
#endif

// One file is open at a time. The stream reads it in pieces this large, so
// that a block of many comments (megabytes, read a comment at a time) costs
// a few reads rather than hundreds; nothing is allocated for it.
static char InputBuffer[64 * 1024];

std::FILE* OpenForReading(const char* path) {
    std::FILE* file = OpenRegularFile(path);
    if (file != nullptr) std::setvbuf(file, InputBuffer, _IOFBF, sizeof InputBuffer);
    return file;
}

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
#if defined(__GLIBC__)
    // A comment report reads two small fields a comment; the program has one
    // thread, and the stream is its own, so no read needs the stream's lock.
    return fread_unlocked(destination, 1, count, file);
#else
    return std::fread(destination, 1, count, file);
#endif
}
