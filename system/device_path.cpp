// Windows paths that name a device rather than a file.
#include "system/device_path.h"

#include <cstddef>
#include <cwchar>
#include <initializer_list>

#include "system/ascii_names.h"

namespace {

bool IsSeparator(wchar_t unit) { return unit == L'\\' || unit == L'/'; }

bool IsDriveLetter(wchar_t unit) { return (unit >= L'A' && unit <= L'Z') || (unit >= L'a' && unit <= L'z'); }

// After \\.\ or \\?\: whether what follows is a place in a file system.
// A drive or a volume with nothing behind it (\\.\C:, \\?\Volume{...})
// names the raw volume, a device that a disk's file type doesn't give away;
// its root folder (\\.\C:\) is a place like any other.
bool HoldsFiles(const wchar_t* rest) {
    if (IsDriveLetter(rest[0]) && rest[1] == L':') return IsSeparator(rest[2]);
    if (StartsWithWord(rest, L"UNC")) return IsSeparator(rest[3]);
    if (!StartsWithWord(rest, L"VOLUME{")) return false;
    const wchar_t* close = std::wcschr(rest, L'}');
    return close != nullptr && IsSeparator(close[1]);
}

// A port's number: 1 to 9, or a superscript 1 to 3, which Windows counts
// as the same digit (COM¹ is COM1).
bool IsPortDigit(wchar_t unit) {
    return (unit >= L'1' && unit <= L'9') || unit == L'\u00B9' || unit == L'\u00B2' || unit == L'\u00B3';
}

// The component from `name` to `end` is a reserved device name alone.
// Windows trims trailing dots and spaces from a name (nul... is NUL), and
// a colon after a device name is its old spelling (COM1:).
bool IsReservedName(const wchar_t* name, const wchar_t* end) {
    while (end > name && (end[-1] == L' ' || end[-1] == L'.' || end[-1] == L':')) --end;
    const std::size_t length = static_cast<std::size_t>(end - name);
    for (const wchar_t* reserved : {L"CON", L"PRN", L"AUX", L"NUL", L"CONIN$", L"CONOUT$"})
        if (length == std::wcslen(reserved) && StartsWithWord(name, reserved)) return true;
    return length == 4 && (StartsWithWord(name, L"COM") || StartsWithWord(name, L"LPT")) && IsPortDigit(name[3]);
}

}  // namespace

bool NamesADevice(const wchar_t* path) {
    if (IsSeparator(path[0]) && IsSeparator(path[1]) && (path[2] == L'.' || path[2] == L'?') && IsSeparator(path[3]))
        return !HoldsFiles(path + 4);
    const wchar_t* name = path;
    for (const wchar_t* unit = path; *unit != 0; ++unit)
        if (IsSeparator(*unit) || (*unit == L':' && unit == path + 1)) name = unit + 1;
    return IsReservedName(name, name + std::wcslen(name));
}
