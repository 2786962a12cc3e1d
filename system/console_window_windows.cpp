// The Windows half of the console window: the facts, the prompt and the wait.
#include "system/console_window.h"

#include "system/windows_api.h"
// After <windows.h>, which it needs.
#include <tlhelp32.h>

static_assert(VK_SHIFT == 0x10 && VK_CONTROL == 0x11 && VK_MENU == 0x12 && VK_LSHIFT == 0xA0 && VK_RMENU == 0xA5 &&
                  VK_LWIN == 0x5B && VK_RWIN == 0x5C && VK_CAPITAL == 0x14 && VK_NUMLOCK == 0x90 &&
                  VK_SCROLL == 0x91,
              "virtual-key codes as Windows defines them");
static_assert(CTRL_C_EVENT == 0 && CTRL_BREAK_EVENT == 1 && CTRL_CLOSE_EVENT == 2 && CTRL_LOGOFF_EVENT == 5 &&
                  CTRL_SHUTDOWN_EVENT == 6,
              "console signals as Windows defines them");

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

// When a process started, as a count of 100-nanosecond steps; 0 when it
// can't be told.
uint64_t StartTime(HANDLE process) {
    FILETIME created, exited, kernel, user;
    if (process == nullptr || !GetProcessTimes(process, &created, &exited, &kernel, &user)) return 0;
    return (uint64_t{created.dwHighDateTime} << 32) | created.dwLowDateTime;
}

// The snapshot's entry for this process, then for its parent.
PROCESSENTRY32W Process;

// The file name of the process that started this one, or nullptr when it
// has ended or can't be told; `startedFirst` says whether the process that
// holds the parent's id started before this one.
const wchar_t* ParentProcessName(bool& startedFirst) {
    const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE) return nullptr;
    const bool found = FindProcess(snapshot, GetCurrentProcessId(), Process) &&
                       FindProcess(snapshot, Process.th32ParentProcessID, Process);
    CloseHandle(snapshot);
    if (!found) return nullptr;
    startedFirst = ProcessStartedNoLaterThanThisOne(Process.th32ProcessID);
    return Process.szExeFile;
}

// The run's status, for a wait that Ctrl+Break or the window's closing ends.
int ExitStatus = 0;

BOOL WINAPI EndWithReportStatus(DWORD signal) {
    ExitProcess(static_cast<UINT>(StatusOnConsoleSignal(signal, ExitStatus)));
}

void WaitForKey() {
    const HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
    // Ctrl+C comes as a key, like any other, rather than as a signal that
    // ends the process with a status of its own; Ctrl+Break and the
    // window's closing still come as signals, and end the run as a key does.
    DWORD mode = 0;
    const bool modeKnown = GetConsoleMode(input, &mode) != 0;
    if (modeKnown) SetConsoleMode(input, mode & ~static_cast<DWORD>(ENABLE_PROCESSED_INPUT));
    SetConsoleCtrlHandler(EndWithReportStatus, TRUE);
    // Keys pressed while the report was written don't count.
    FlushConsoleInputBuffer(input);
    for (;;) {
        INPUT_RECORD record;
        DWORD count = 0;
        if (!ReadConsoleInputW(input, &record, 1, &count) || count == 0) break;
        if (EndsTheWait(record.EventType == KEY_EVENT, record.Event.KeyEvent.bKeyDown != 0,
                        record.Event.KeyEvent.wVirtualKeyCode))
            break;
    }
    if (modeKnown) SetConsoleMode(input, mode);
}

}  // namespace

bool ProcessStartedNoLaterThanThisOne(uint32_t processId) {
    const HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId);
    const uint64_t started = StartTime(process);
    if (process != nullptr) CloseHandle(process);
    return StartedNoLater(started, StartTime(GetCurrentProcess()));
}

bool InOwnConsoleWindow() {
    // The cheap facts first: a redirected or shared run never takes the
    // snapshot of every process.
    const bool output = IsConsole(GetStdHandle(STD_OUTPUT_HANDLE));
    const bool input = output && IsConsole(GetStdHandle(STD_INPUT_HANDLE));
    const uint32_t processes = input ? ConsoleProcesses() : 0;
    bool parentStartedFirst = false;
    const wchar_t* parent = processes == 1 ? ParentProcessName(parentStartedFirst) : nullptr;
    return ShouldWaitForKey(output, input, processes, parent, parentStartedFirst);
}

void WaitForKeyInOwnConsoleWindow(int status, const char* promptWords) {
    ExitStatus = status;
    // An empty line, and the prompt in the user's language.
    wchar_t prompt[256] = L"\r\n";
    constexpr int kLineEndUnits = 2;
    const int units = MultiByteToWideChar(CP_UTF8, 0, promptWords, -1, prompt + kLineEndUnits,
                                          static_cast<int>(sizeof prompt / sizeof prompt[0]) - kLineEndUnits);
    const int shown = kLineEndUnits + (units > 0 ? units - 1 : 0);  // without the zero
    DWORD written = 0;
    WriteConsoleW(GetStdHandle(STD_OUTPUT_HANDLE), prompt, static_cast<DWORD>(shown), &written, nullptr);
    WaitForKey();
}

