#include "platform/console_window.h"

#include <cstddef>

namespace {

constexpr wchar_t kExplorer[] = L"explorer.exe";

wchar_t AsciiLower(wchar_t unit) { return unit >= L'A' && unit <= L'Z' ? static_cast<wchar_t>(unit + 32) : unit; }

// Windows file names ignore case: EXPLORER.EXE is Explorer too.
bool NamesExplorer(const wchar_t* name) {
    const wchar_t* fileName = name;
    for (const wchar_t* unit = name; *unit != 0; ++unit)
        if (*unit == L'\\' || *unit == L'/') fileName = unit + 1;
    std::size_t i = 0;
    for (; kExplorer[i] != 0; ++i)
        if (AsciiLower(fileName[i]) != kExplorer[i]) return false;
    return fileName[i] == 0;
}

}  // namespace

bool ShouldWaitForKey(bool outputIsConsole, bool inputIsConsole, uint32_t consoleProcesses,
                      const wchar_t* parentName) {
    return outputIsConsole && inputIsConsole && consoleProcesses == 1 && parentName != nullptr &&
           NamesExplorer(parentName);
}

#if defined(_WIN32)
#include "platform/windows_api.h"
// After <windows.h>, which it needs.
#include <tlhelp32.h>

namespace {

// How many processes share this one's console: 1 when the console was made
// for it alone. A list too short for them all still gives their number.
uint32_t ConsoleProcesses() {
    DWORD processes[2];
    return GetConsoleProcessList(processes, 2);
}

// Finds the process with the given id in the snapshot; false when it isn't there.
bool FindProcess(HANDLE snapshot, DWORD id, PROCESSENTRY32W& entry) {
    entry.dwSize = sizeof entry;
    for (BOOL more = Process32FirstW(snapshot, &entry); more; more = Process32NextW(snapshot, &entry))
        if (entry.th32ProcessID == id) return true;
    return false;
}

// The snapshot's entry for this process, then for its parent.
PROCESSENTRY32W Process;

// The file name of the process that started this one, or nullptr when it
// has ended or can't be told.
const wchar_t* ParentProcessName() {
    const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE) return nullptr;
    const bool found = FindProcess(snapshot, GetCurrentProcessId(), Process) &&
                       FindProcess(snapshot, Process.th32ParentProcessID, Process);
    CloseHandle(snapshot);
    return found ? Process.szExeFile : nullptr;
}

// Shift, Ctrl, Alt and the lock keys alone don't close the window.
bool IsModifierKey(WORD key) {
    switch (key) {
        case VK_SHIFT:
        case VK_CONTROL:
        case VK_MENU:
        case VK_LWIN:
        case VK_RWIN:
        case VK_CAPITAL:
        case VK_NUMLOCK:
        case VK_SCROLL:
            return true;
        default:
            return false;
    }
}

void WaitForKey() {
    const HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
    // Keys pressed while the report was written don't count.
    FlushConsoleInputBuffer(input);
    for (;;) {
        INPUT_RECORD record;
        DWORD count = 0;
        if (!ReadConsoleInputW(input, &record, 1, &count) || count == 0) return;
        if (record.EventType == KEY_EVENT && record.Event.KeyEvent.bKeyDown &&
            !IsModifierKey(record.Event.KeyEvent.wVirtualKeyCode))
            return;
    }
}

}  // namespace

void WaitForKeyInOwnConsoleWindow() {
    // The cheap facts first: a redirected or shared run never takes the
    // snapshot of every process.
    const bool output = IsConsole(GetStdHandle(STD_OUTPUT_HANDLE));
    const bool input = output && IsConsole(GetStdHandle(STD_INPUT_HANDLE));
    const uint32_t processes = input ? ConsoleProcesses() : 0;
    const wchar_t* parent = processes == 1 ? ParentProcessName() : nullptr;
    if (!ShouldWaitForKey(output, input, processes, parent)) return;
    constexpr wchar_t kPrompt[] = L"\r\nPress any key to close this window.";
    DWORD written = 0;
    WriteConsoleW(GetStdHandle(STD_OUTPUT_HANDLE), kPrompt, static_cast<DWORD>(sizeof kPrompt / sizeof kPrompt[0] - 1),
                  &written, nullptr);
    WaitForKey();
}

#else

void WaitForKeyInOwnConsoleWindow() {}

#endif
