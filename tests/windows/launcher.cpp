// A Windows program that starts flacreport.exe the ways the end-to-end tests
// can't from Linux, and prints what it saw on standard output:
//
//   launcher own-console PROGRAM
//     starts PROGRAM in a console of its own (as Explorer does when a
//     program is double-clicked), waits 5 s, and prints "ended N" with its
//     exit status, or "waiting". A waiting program is then sent console
//     input: a key released, Shift and Ctrl pressed, focus and mouse events,
//     after each of which it must still wait ("still waiting after ..."),
//     and at last the letter A pressed, after which it must end ("ended N").
//     Named explorer.exe, the launcher passes for Explorer.
//   launcher key-during-report PROGRAM
//     the same, but a key is pressed in the program's console as soon as
//     it has one; prints whether that was "during the report" (the wait's
//     prompt not yet shown) or after it, then as above: "ended N" or
//     "waiting", and at last the letter A pressed.
//   launcher dropped-file PROGRAM FILE
//     starts PROGRAM in a console of its own with FILE as its argument, as
//     Explorer does for a file dropped on its icon; prints "waiting", then
//     "above the prompt: " and what the screen shows from the note's
//     "flacreport: " up to the prompt (UTF-8), then presses A: "ended N".
//   launcher pipe-server NAME PROGRAM
//     makes the named pipe \\.\pipe\NAME, runs PROGRAM (built to read that
//     path) with this standard output, and prints "status N" and whether a
//     client connected to the pipe: "connected: no" or "connected: yes".
//   launcher orphaned-own-console LAUNCHER PROGRAM
//     as own-console, run by LAUNCHER (explorer.exe, say) whose own parent
//     has ended before PROGRAM starts; prints what own-console prints.
//   launcher decode CODEPAGE
//     reads bytes from standard input, decodes them as Windows does in that
//     code page (MultiByteToWideChar), and writes the text to standard
//     output in UTF-8: what a Windows tool stores when it reads UTF-8, or
//     Windows-1251, as another code page.
//   launcher pty PROGRAM [NAME]
//     runs PROGRAM with its standard output and standard error on a named
//     pipe that is named as an MSYS2 terminal's, NAME or by default
//     msys-1888ae32e00d56aa-pty0-to-master (newer MSYS2 and Git Bash add
//     "-nat"), and copies what it writes there to this standard output.

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <string>
#include <fcntl.h>
#include <io.h>

namespace {

bool Start(const wchar_t* program, DWORD flags, HANDLE output, PROCESS_INFORMATION& process,
           HANDLE errors = GetStdHandle(STD_ERROR_HANDLE), const wchar_t* argument = nullptr) {
    static wchar_t commandLine[32768];
    // Explorer passes a file dropped on a program's icon as its argument, quoted.
    if (argument != nullptr)
        std::swprintf(commandLine, sizeof commandLine / sizeof commandLine[0], L"\"%ls\" \"%ls\"", program,
                      argument);
    else
        std::swprintf(commandLine, sizeof commandLine / sizeof commandLine[0], L"\"%ls\"", program);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    if (output != nullptr) {
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
        startup.hStdOutput = output;
        startup.hStdError = errors;
    }
    // Wine now and then refuses to start a process with ERROR_INTERNAL_ERROR
    // (1359) while its server is busy; a second try starts it.
    for (int tries = 1;; ++tries) {
        if (CreateProcessW(nullptr, commandLine, nullptr, nullptr, output != nullptr, flags, nullptr, nullptr,
                           &startup, &process))
            return true;
        const DWORD error = GetLastError();
        if (error != ERROR_INTERNAL_ERROR || tries == 3) {
            std::printf("cannot start the program: error %lu\n", error);
            return false;
        }
        Sleep(500);
    }
}

// Waits up to `milliseconds` for the process; prints "ended N" and returns
// true when it has ended.
bool Ended(const PROCESS_INFORMATION& process, DWORD milliseconds) {
    if (WaitForSingleObject(process.hProcess, milliseconds) != WAIT_OBJECT_0) return false;
    DWORD status = 0;
    GetExitCodeProcess(process.hProcess, &status);
    std::printf("ended %lu\n", status);
    return true;
}

INPUT_RECORD KeyEvent(bool down, WORD key, wchar_t character, DWORD controls) {
    INPUT_RECORD record{};
    record.EventType = KEY_EVENT;
    record.Event.KeyEvent.bKeyDown = down;
    record.Event.KeyEvent.wRepeatCount = 1;
    record.Event.KeyEvent.wVirtualKeyCode = key;
    record.Event.KeyEvent.uChar.UnicodeChar = character;
    record.Event.KeyEvent.dwControlKeyState = controls;
    return record;
}

// Presses the letter A in the program's console, which must end its wait:
// prints "ended N", or ends a program that still waits.
int PressTheLetterA(const PROCESS_INFORMATION& process, HANDLE input) {
    const INPUT_RECORD letter = KeyEvent(true, 'A', L'a', 0);
    DWORD written = 0;
    WriteConsoleInputW(input, &letter, 1, &written);
    if (!Ended(process, 5000)) {
        std::printf("still waiting after the letter A\n");
        TerminateProcess(process.hProcess, 99);
    }
    return 0;
}

// Joins the program's console, to write input into it and read its screen;
// false, with the program ended, when it can't.
bool JoinConsole(const PROCESS_INFORMATION& process, HANDLE& input) {
    FreeConsole();
    input = INVALID_HANDLE_VALUE;
    // A program just started may not have its console yet.
    bool attached = false;
    for (int tries = 0; tries < 400 && !(attached = AttachConsole(process.dwProcessId) != 0); ++tries) Sleep(5);
    if (attached)
        input = CreateFileW(L"CONIN$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                            OPEN_EXISTING, 0, nullptr);
    if (input != INVALID_HANDLE_VALUE) return true;
    std::printf("cannot reach the program's console: error %lu\n", GetLastError());
    TerminateProcess(process.hProcess, 99);
    return false;
}

// The console's screen, row by row, up to the cursor's row.
std::wstring ScreenText(int& width) {
    const HANDLE screen = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                      nullptr, OPEN_EXISTING, 0, nullptr);
    CONSOLE_SCREEN_BUFFER_INFO info;
    width = 1;
    if (screen == INVALID_HANDLE_VALUE || !GetConsoleScreenBufferInfo(screen, &info)) return std::wstring();
    static wchar_t text[1 << 20];
    width = info.dwSize.X;
    const DWORD cells = static_cast<DWORD>(info.dwSize.X) * static_cast<DWORD>(info.dwCursorPosition.Y + 1);
    DWORD read = 0;
    ReadConsoleOutputCharacterW(screen, text, cells < (1u << 20) ? cells : (1u << 20), COORD{0, 0}, &read);
    CloseHandle(screen);
    return std::wstring(text, read);
}

// A file dropped on the program's icon: the program waits as Explorer's
// console window does, and the note on its argument stands on the screen
// above the prompt. Prints "waiting", the note's line (UTF-8, from the
// note's lead on, spread over as many rows as it takes) and, after a key,
// "ended N".
int DroppedFile(const wchar_t* program, const wchar_t* file) {
    PROCESS_INFORMATION process;
    if (!Start(program, CREATE_NEW_CONSOLE, nullptr, process, GetStdHandle(STD_ERROR_HANDLE), file)) return 2;
    if (Ended(process, 5000)) return 0;
    std::printf("waiting\n");
    HANDLE input = INVALID_HANDLE_VALUE;
    if (!JoinConsole(process, input)) return 2;
    int width = 1;
    const std::wstring screen = ScreenText(width);
    // A Russian Windows: the prompt is Russian.
    const std::size_t prompt = screen.find(L"Нажмите любую клавишу, чтобы закрыть это окно.");
    const std::size_t note = screen.rfind(L"flacreport: ", prompt);
    std::wstring shown;
    if (prompt != std::wstring::npos && note != std::wstring::npos) {
        // The rows from the note's up to the prompt's, trailing blanks dropped.
        shown = screen.substr(note, prompt - note);
        while (!shown.empty() && shown.back() == L' ') shown.pop_back();
    }
    char bytes[65536];
    const int size = WideCharToMultiByte(CP_UTF8, 0, shown.data(), static_cast<int>(shown.size()), bytes,
                                         sizeof bytes, nullptr, nullptr);
    std::printf("above the prompt: %.*s\n", size > 0 ? size : 0, bytes);
    return PressTheLetterA(process, input);
}

// Whether the program's console shows the wait's prompt yet.
bool PromptShown() {
    int width = 1;
    return ScreenText(width).find(L"Нажмите любую клавишу") != std::wstring::npos;
}

// A key pressed while the report is still being written must not end the
// wait that follows it.
int KeyDuringReport(const wchar_t* program) {
    PROCESS_INFORMATION process;
    if (!Start(program, CREATE_NEW_CONSOLE, nullptr, process)) return 2;
    HANDLE input = INVALID_HANDLE_VALUE;
    if (!JoinConsole(process, input)) return 2;
    const INPUT_RECORD letter = KeyEvent(true, 'A', L'a', 0);
    DWORD written = 0;
    WriteConsoleInputW(input, &letter, 1, &written);
    const bool beforeThePrompt = !PromptShown();
    // A console that another process shares is no window of the program's
    // own: the launcher leaves it before the report ends.
    CloseHandle(input);
    FreeConsole();
    std::printf("key pressed %s\n", beforeThePrompt ? "during the report" : "after the report");
    if (Ended(process, 10000)) return 0;
    std::printf("waiting\n");
    if (!JoinConsole(process, input)) return 2;
    return PressTheLetterA(process, input);
}

int OwnConsole(const wchar_t* program) {
    PROCESS_INFORMATION process;
    if (!Start(program, CREATE_NEW_CONSOLE, nullptr, process)) return 2;
    if (Ended(process, 5000)) return 0;
    std::printf("waiting\n");
    HANDLE input = INVALID_HANDLE_VALUE;
    if (!JoinConsole(process, input)) return 2;
    struct Step {
        const char* what;
        INPUT_RECORD record;
    };
    INPUT_RECORD focus{};
    focus.EventType = FOCUS_EVENT;
    focus.Event.FocusEvent.bSetFocus = TRUE;
    INPUT_RECORD mouse{};
    mouse.EventType = MOUSE_EVENT;
    mouse.Event.MouseEvent.dwButtonState = FROM_LEFT_1ST_BUTTON_PRESSED;
    const Step steps[] = {{"a key released", KeyEvent(false, 'A', L'a', 0)},
                          {"Shift pressed", KeyEvent(true, VK_SHIFT, 0, SHIFT_PRESSED)},
                          {"Ctrl pressed", KeyEvent(true, VK_CONTROL, 0, LEFT_CTRL_PRESSED)},
                          {"a focus event", focus},
                          {"a mouse event", mouse}};
    for (const Step& step : steps) {
        DWORD written = 0;
        WriteConsoleInputW(input, &step.record, 1, &written);
        if (Ended(process, 1000)) return 0;
        std::printf("still waiting after %s\n", step.what);
    }
    return PressTheLetterA(process, input);
}

int PipeServer(const wchar_t* name, const wchar_t* program) {
    wchar_t path[512];
    std::swprintf(path, sizeof path / sizeof path[0], L"\\\\.\\pipe\\%ls", name);
    const HANDLE pipe = CreateNamedPipeW(path, PIPE_ACCESS_DUPLEX, PIPE_TYPE_BYTE | PIPE_NOWAIT, 1, 4096, 4096, 0,
                                         nullptr);
    if (pipe == INVALID_HANDLE_VALUE) {
        std::printf("cannot make the pipe: error %lu\n", GetLastError());
        return 2;
    }
    std::fflush(stdout);
    PROCESS_INFORMATION process;
    if (!Start(program, 0, GetStdHandle(STD_OUTPUT_HANDLE), process)) return 2;
    WaitForSingleObject(process.hProcess, 30000);
    DWORD status = 0;
    GetExitCodeProcess(process.hProcess, &status);
    std::printf("status %lu\n", status);
    // Listening still: no client came; connected or gone again: one did.
    const bool listening = !ConnectNamedPipe(pipe, nullptr) && GetLastError() == ERROR_PIPE_LISTENING;
    std::printf("connected: %s\n", listening ? "no" : "yes");
    return 0;
}

int Pty(const wchar_t* program, const wchar_t* pipeName) {
    wchar_t name[512];
    std::swprintf(name, sizeof name / sizeof name[0], L"\\\\.\\pipe\\%ls", pipeName);
    const HANDLE server =
        CreateNamedPipeW(name, PIPE_ACCESS_INBOUND, PIPE_TYPE_BYTE | PIPE_WAIT, 1, 65536, 65536, 0, nullptr);
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    const HANDLE client = server == INVALID_HANDLE_VALUE
                              ? INVALID_HANDLE_VALUE
                              : CreateFileW(name, GENERIC_WRITE, 0, &inherit, OPEN_EXISTING, 0, nullptr);
    if (client == INVALID_HANDLE_VALUE) {
        std::printf("cannot make the pipe: error %lu\n", GetLastError());
        return 2;
    }
    PROCESS_INFORMATION process;
    if (!Start(program, 0, client, process, client)) return 2;
    CloseHandle(client);
    _setmode(_fileno(stdout), _O_BINARY);
    char chunk[4096];
    DWORD count = 0;
    while (ReadFile(server, chunk, sizeof chunk, &count, nullptr) && count > 0) std::fwrite(chunk, 1, count, stdout);
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD status = 0;
    GetExitCodeProcess(process.hProcess, &status);
    return static_cast<int>(status);
}

// Starts a command line with this process's standard handles; false, with
// a line that says why, when it can't.
bool StartInheriting(const std::wstring& commandLine, PROCESS_INFORMATION& process) {
    std::wstring line = commandLine;
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    if (CreateProcessW(nullptr, &line[0], nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &process)) return true;
    std::printf("cannot start a launcher: error %lu\n", GetLastError());
    return false;
}

// The event by which the last launcher of a chain says it is done.
constexpr wchar_t kChainDone[] = L"flacreport-launcher-chain-done";

// A parent whose own parent has ended: this launcher starts a second one
// ("leave-behind"), which starts LAUNCHER ("own-console-after") and ends at
// once; LAUNCHER waits for it to end, then starts PROGRAM in a console of
// its own as own-console does. Only the parent's start counts, not its
// parent's, which has gone. This one waits for the chain to finish.
int OrphanedOwnConsole(const wchar_t* launcher, const wchar_t* program) {
    static wchar_t self[32768];
    GetModuleFileNameW(nullptr, self, sizeof self / sizeof self[0]);
    const HANDLE done = CreateEventW(nullptr, TRUE, FALSE, kChainDone);
    PROCESS_INFORMATION middle;
    if (done == nullptr ||
        !StartInheriting(L"\"" + std::wstring(self) + L"\" leave-behind \"" + launcher + L"\" \"" + program + L"\"",
                         middle))
        return 2;
    WaitForSingleObject(middle.hProcess, 10000);
    if (WaitForSingleObject(done, 60000) != WAIT_OBJECT_0) std::printf("the chain never finished\n");
    return 0;
}

int LeaveBehind(const wchar_t* launcher, const wchar_t* program) {
    PROCESS_INFORMATION last;
    const std::wstring line = L"\"" + std::wstring(launcher) + L"\" own-console-after " +
                              std::to_wstring(GetCurrentProcessId()) + L" \"" + program + L"\"";
    return StartInheriting(line, last) ? 0 : 2;
}

int OwnConsoleAfter(const wchar_t* parentId, const wchar_t* program) {
    const HANDLE parent = OpenProcess(SYNCHRONIZE, FALSE, static_cast<DWORD>(std::wcstoul(parentId, nullptr, 10)));
    if (parent != nullptr) WaitForSingleObject(parent, 10000);
    const int status = OwnConsole(program);
    const HANDLE done = OpenEventW(EVENT_MODIFY_STATE, FALSE, kChainDone);
    if (done != nullptr) SetEvent(done);
    return status;
}

int Decode(const wchar_t* codePage) {
    static char bytes[65536];
    static wchar_t text[65536];
    static char utf8[4 * 65536];
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
    const int size = static_cast<int>(std::fread(bytes, 1, sizeof bytes, stdin));
    const int units = MultiByteToWideChar(static_cast<UINT>(std::wcstoul(codePage, nullptr, 10)), 0, bytes, size, text,
                                          static_cast<int>(sizeof text / sizeof text[0]));
    const int length = WideCharToMultiByte(CP_UTF8, 0, text, units, utf8, sizeof utf8, nullptr, nullptr);
    std::fwrite(utf8, 1, static_cast<std::size_t>(length > 0 ? length : 0), stdout);
    return size > 0 && units > 0 ? 0 : 2;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc == 3 && std::wcscmp(argv[1], L"decode") == 0) return Decode(argv[2]);
    if (argc == 4 && std::wcscmp(argv[1], L"orphaned-own-console") == 0)
        return OrphanedOwnConsole(argv[2], argv[3]);
    if (argc == 4 && std::wcscmp(argv[1], L"leave-behind") == 0) return LeaveBehind(argv[2], argv[3]);
    if (argc == 4 && std::wcscmp(argv[1], L"own-console-after") == 0) return OwnConsoleAfter(argv[2], argv[3]);
    if (argc == 3 && std::wcscmp(argv[1], L"own-console") == 0) return OwnConsole(argv[2]);
    if (argc == 3 && std::wcscmp(argv[1], L"key-during-report") == 0) return KeyDuringReport(argv[2]);
    if (argc == 4 && std::wcscmp(argv[1], L"dropped-file") == 0) return DroppedFile(argv[2], argv[3]);
    if (argc == 4 && std::wcscmp(argv[1], L"pipe-server") == 0) return PipeServer(argv[2], argv[3]);
    if (argc == 3 && std::wcscmp(argv[1], L"pty") == 0) return Pty(argv[2], L"msys-1888ae32e00d56aa-pty0-to-master");
    if (argc == 4 && std::wcscmp(argv[1], L"pty") == 0) return Pty(argv[2], argv[3]);
    std::fprintf(stderr,
                 "usage: launcher own-console|key-during-report PROGRAM | dropped-file PROGRAM FILE | "
                 "pipe-server NAME PROGRAM | pty PROGRAM [NAME]\n");
    return 2;
}
