// The names of Cygwin's and MSYS2's terminal pipes.
#include "output/cygwin_pty.h"

#include <cwchar>
#include <initializer_list>

#include "system/ascii_names.h"

namespace {

bool IsDigit(wchar_t unit) { return unit >= L'0' && unit <= L'9'; }

}  // namespace

bool IsCygwinPtyName(const wchar_t* name, std::size_t length) {
    std::size_t start = length;
    while (start > 0 && name[start - 1] != L'\\') --start;
    const wchar_t* last = name + start;
    std::size_t rest = length - start;
    std::size_t prefixLength = 0;
    for (const wchar_t* prefix : {L"msys-", L"cygwin-"})
        if (StartsWith(last, rest, prefix)) prefixLength = std::wcslen(prefix);
    if (prefixLength == 0) return false;
    // Newer Cygwin and MSYS2 (Git Bash among them) give a native program
    // the pipes whose names end in "-nat".
    std::size_t end = rest;
    if (EndsWith(last, end, L"-nat")) end -= std::wcslen(L"-nat");
    if (EndsWith(last, end, L"-to-master"))
        end -= std::wcslen(L"-to-master");
    else if (EndsWith(last, end, L"-from-master"))
        end -= std::wcslen(L"-from-master");
    else
        return false;
    // The terminal's number, right after "-pty".
    std::size_t digits = end;
    while (digits > 0 && IsDigit(last[digits - 1])) --digits;
    if (digits == end) return false;
    const std::size_t ptyLength = std::wcslen(L"-pty");
    // "-pty" comes after the prefix, not made of its hyphen.
    return digits >= prefixLength + ptyLength && std::wmemcmp(last + digits - ptyLength, L"-pty", ptyLength) == 0;
}
