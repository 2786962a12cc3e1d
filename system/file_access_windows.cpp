// The Windows half of the file access: Unicode and long paths, devices.
#include "system/file_access.h"
#include "system/file_access_platform.h"

#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>

#include <cstdlib>
#include <cwchar>

#include "system/ascii_names.h"
#include "system/device_path.h"
#include "system/windows_api.h"

// long is 32 bits on Windows: plain fseek would stop at 2 GiB.
int SeekOffset(std::FILE* file, int64_t offset, int origin) { return _fseeki64(file, offset, origin); }
int64_t FileSize(std::FILE* file) {
    struct _stati64 status;
    return _fstati64(_fileno(file), &status) == 0 && status.st_size > 0 ? status.st_size : 0;
}
// The C runtime's read keeps the system's own code there, and errno only
// its nearest C equivalent.
unsigned long ReadFailureReason() { return _doserrno; }

namespace {

wchar_t WidePath[kMaxPathUnits];

// Room for the longest full path behind the longest prefix, \\?\UNC\.
constexpr DWORD kPrefixUnits = 8;
constexpr DWORD kFullPathUnits = kMaxPathUnits;
wchar_t ExtendedPath[kPrefixUnits + kFullPathUnits];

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
std::FILE* OpenRegularFile(const char* path, OpenFailure& failure) {
    const wchar_t* wide = WidenPath(path);
    if (NamesADevice(wide)) return Refuse(failure, 0);
    const wchar_t* name = PathToOpen(wide);
    const DWORD attributes = GetFileAttributesW(name);
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE)) != 0)
        return Refuse(failure, 0);
    const HANDLE handle = CreateFileW(name, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return Refuse(failure, GetLastError());
    if (GetFileType(handle) != FILE_TYPE_DISK) {
        CloseHandle(handle);
        return Refuse(failure, 0);
    }
    const int descriptor = _open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_RDONLY | _O_BINARY);
    if (descriptor == -1) {
        CloseHandle(handle);
        return Refuse(failure, ERROR_TOO_MANY_OPEN_FILES);
    }
    std::FILE* file = _fdopen(descriptor, "rb");
    if (file == nullptr) {
        _close(descriptor);  // closes the handle too
        return Refuse(failure, ERROR_NOT_ENOUGH_MEMORY);
    }
    return file;
}
