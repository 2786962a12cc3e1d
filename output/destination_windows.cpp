// Where the report goes on Windows: a console, a Cygwin or MSYS2 terminal,
// or a file or a pipe.
#include <cstdio>
#include <cstring>
#include <cwchar>

#include "output/console_text.h"
#include "output/cygwin_pty.h"
#include "output/destination.h"
#include "output/report_output.h"
#include "system/file_access.h"
#include "system/windows_api.h"

namespace {

HANDLE Output = nullptr;

constexpr UINT kCommentCodePage = 1251;
char PathBytes[kMaxPathUnits * 3];

// Why the first write of the report that failed did (the console's refusal,
// or a file's or a pipe's), kept for the note at the end.
DWORD WriteFailure = 0;

// Keeps the system's reason for the first write that failed, at once,
// before a later call changes it.
void KeepWriteFailure() {
    if (WriteFailure != 0) return;
    const DWORD reason = GetLastError();
    WriteFailure = reason != 0 ? reason : ERROR_WRITE_FAULT;
}

bool WriteToConsole(const wchar_t* units, std::size_t count) {
    while (count > 0) {
        DWORD written = 0;
        if (!WriteConsoleW(Output, units, static_cast<DWORD>(count), &written, nullptr) || written == 0) {
            KeepWriteFailure();
            return false;
        }
        units += written;
        count -= written;
    }
    return true;
}

// A pipe that is the terminal of Cygwin or MSYS2 (mintty, Git Bash), which
// shows UTF-8.
bool IsCygwinPty(HANDLE handle) {
    if (GetFileType(handle) != FILE_TYPE_PIPE) return false;
    // FILE_NAME_INFO and room for a name of up to 1024 units.
    union {
        FILE_NAME_INFO info;
        wchar_t room[sizeof(FILE_NAME_INFO) / sizeof(wchar_t) + 1024];
    } name;
    if (!GetFileInformationByHandleEx(handle, FileNameInfo, &name, sizeof name)) return false;
    return IsCygwinPtyName(name.info.FileName, name.info.FileNameLength / sizeof(wchar_t));
}

// The path in the given code page (Windows-1251 for a file, the code page of
// the comment lines, or UTF-8 for a terminal), with '?' for a character that
// the code page lacks; a path that can't be converted stays the bytes it is.
const char* PathIn(UINT codePage, const char* path) {
    const wchar_t* wide = codePage == CP_UTF8 ? WidenPath(path) : WidenUtf8Path(path);
    if (wide == nullptr) return path;
    // No best-fit letters: a character that Windows-1251 lacks shows as '?'.
    const DWORD flags = codePage == CP_UTF8 ? 0 : WC_NO_BEST_FIT_CHARS;
    const int size = WideCharToMultiByte(codePage, flags, wide, -1, PathBytes, static_cast<int>(sizeof PathBytes),
                                         codePage == CP_UTF8 ? nullptr : "?", nullptr);
    return size > 0 ? PathBytes : path;
}

}  // namespace

// A console takes UTF-16 characters, a Cygwin terminal UTF-8, anything else
// the bytes.
Destination FindDestination() {
    Output = GetStdHandle(STD_OUTPUT_HANDLE);
    SetConsoleWriter(WriteToConsole);
    if (IsConsole(Output)) return Destination::Console;
    return IsCygwinPty(Output) ? Destination::Utf8Terminal : Destination::FileOrPipe;
}

// A write to standard output that fails sets the stream's error indicator.
void WriteOutput(const void* bytes, std::size_t length) {
    std::fwrite(bytes, 1, length, stdout);
    if (StreamHasFailed(stdout)) KeepWriteFailure();
}

// Only a POSIX terminal shows another character set: Windows never gets here.
void WriteInTerminalSet(const char* text, std::size_t length, bool) { WriteOutput(text, length); }
const char* TerminalSetCutMark() { return "..."; }

void WritePathTo(Destination destination, const char* path) {
    if (destination == Destination::Console) {
        PutConsoleUnits(WidenPath(path));
        return;
    }
    const char* shown = PathIn(destination == Destination::Utf8Terminal ? CP_UTF8 : kCommentCodePage, path);
    WriteOutput(shown, std::strlen(shown));
}

namespace {

// Hands on what standard output holds, so that a note follows the report's
// lines so far; a flush that fails counts as a write that failed.
void FlushReport() {
    if (std::fflush(stdout) != 0) KeepWriteFailure();
}

// A line for standard error, its line end included, written at once and
// after the report's lines so far: a console gets it as Unicode, a Cygwin
// or MSYS2 terminal in UTF-8, anything else in the ANSI code page, as the
// system's own programs write it there.
void WriteErrorLine(const wchar_t* line, std::size_t units) {
    const HANDLE errors = GetStdHandle(STD_ERROR_HANDLE);
    if (errors == nullptr || errors == INVALID_HANDLE_VALUE) return;
    DWORD written = 0;
    if (IsConsole(errors)) {
        // After the report's lines that a console has not been handed yet.
        if (ReportDestination() == Destination::Console) FlushConsoleText();
        WriteConsoleW(errors, line, static_cast<DWORD>(units), &written, nullptr);
        return;
    }
    // After the report's lines so far, should both go to one place.
    FlushReport();
    static char bytes[3 * (kMaxPathUnits + 2048)];
    const bool utf8 = IsCygwinPty(errors);
    const int size = WideCharToMultiByte(utf8 ? CP_UTF8 : CP_ACP, utf8 ? 0 : WC_NO_BEST_FIT_CHARS, line,
                                         static_cast<int>(units), bytes, sizeof bytes, utf8 ? nullptr : "?", nullptr);
    if (size > 0) WriteFile(errors, bytes, static_cast<DWORD>(size), &written, nullptr);
}

// Room for any path the system takes, or the system's message, beside the
// program's own words.
constexpr std::size_t kWordsUnits = 1024;
wchar_t NoteLine[kMaxPathUnits + 4 * kWordsUnits];

// Appends UTF-8 words to the line.
void AppendWords(std::size_t& used, const char* words) {
    const int units = MultiByteToWideChar(CP_UTF8, 0, words, -1, NoteLine + used, static_cast<int>(kWordsUnits));
    if (units > 0) used += static_cast<std::size_t>(units) - 1;
}

}  // namespace

void WriteNoteLine(const char* prefix, const char* before, const char* middle, bool middleIsPath, const char* after) {
    std::size_t used = 0;
    AppendWords(used, prefix);
    AppendWords(used, before);
    if (middleIsPath) {
        const wchar_t* wide = WidenPath(middle);
        const std::size_t units = std::wcslen(wide);
        std::wmemcpy(NoteLine + used, wide, units);
        used += units;
    } else {
        AppendWords(used, middle);
    }
    AppendWords(used, after);
    AppendWords(used, "\r\n");
    WriteErrorLine(NoteLine, used);
}

unsigned long FinishOutput(bool& readerGone) {
    if (ReportDestination() != Destination::Console)
        FlushReport();
    else if (!FlushConsoleText())
        KeepWriteFailure();
    // A reader that has gone (the other end of a pipe closed: Windows says
    // ERROR_NO_DATA or ERROR_BROKEN_PIPE, Wine ERROR_PIPE_NOT_CONNECTED)
    // knows the report stopped; anyone else would take a short report for
    // the whole.
    readerGone = WriteFailure == ERROR_NO_DATA || WriteFailure == ERROR_BROKEN_PIPE ||
                 WriteFailure == ERROR_PIPE_NOT_CONNECTED;
    return WriteFailure;
}
