#include <cstdio>
#include <cstring>

#include "platform/comment_line.h"
#include "platform/console_text.h"
#include "platform/cygwin_pty.h"
#include "platform/file_access.h"
#include "platform/report_output.h"
#include "platform/windows_api.h"
#include "text/cp1251_table.h"
#include "text/utf8_decode.h"

namespace {

enum class Destination { Unknown, Console, Utf8Terminal, Stream };
Destination ReportDestination = Destination::Unknown;
HANDLE Output = nullptr;

constexpr UINT kCommentCodePage = 1251;
char PathBytes[kMaxPathUnits * 3];

// Why the console refused the report, kept for the note at the end.
DWORD ConsoleFailure = 0;

bool WriteToConsole(const wchar_t* units, std::size_t count) {
    while (count > 0) {
        DWORD written = 0;
        if (!WriteConsoleW(Output, units, static_cast<DWORD>(count), &written, nullptr) || written == 0) {
            ConsoleFailure = GetLastError();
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

// Asked once: a console takes UTF-16 characters, a Cygwin terminal UTF-8,
// anything else the bytes.
Destination WhereTheReportGoes() {
    if (ReportDestination == Destination::Unknown) {
        Output = GetStdHandle(STD_OUTPUT_HANDLE);
        if (IsConsole(Output))
            ReportDestination = Destination::Console;
        else if (IsCygwinPty(Output))
            ReportDestination = Destination::Utf8Terminal;
        else
            ReportDestination = Destination::Stream;
        SetConsoleWriter(WriteToConsole);
    }
    return ReportDestination;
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

void PutConsoleText(TextKind kind, const char* text, std::size_t length) {
    const uint8_t* bytes = reinterpret_cast<const uint8_t*>(text);
    switch (kind) {
        case TextKind::Ascii:
            for (std::size_t i = 0; i < length; ++i) PutConsoleCharacter(Cp1251CodePoint(bytes[i]));
            break;
        case TextKind::StoredUtf8:
            for (std::size_t i = 0; i < length;) {
                const Utf8Character character = DecodeUtf8(bytes + i, length - i);
                PutConsoleCharacter(character.codePoint);
                i += character.length;
            }
            break;
    }
}

}  // namespace

void WriteReport(TextKind kind, const char* text, std::size_t length) {
    const Destination destination = WhereTheReportGoes();
    if (destination == Destination::Console) {
        PutConsoleText(kind, text, length);
        return;
    }
    std::fwrite(text, 1, length, stdout);
}

void WritePath(const char* path) {
    const Destination destination = WhereTheReportGoes();
    if (destination == Destination::Console) {
        PutConsoleUnits(WidenPath(path));
        return;
    }
    const char* shown = PathIn(destination == Destination::Utf8Terminal ? CP_UTF8 : kCommentCodePage, path);
    std::fwrite(shown, 1, std::strlen(shown), stdout);
}

void WriteCommentLine(const char* label, std::size_t labelLength, const uint8_t* text) {
    const Destination destination = WhereTheReportGoes();
    if (destination == Destination::Console) {
        PutConsoleCommentLine(label, labelLength, text);
        return;
    }
    std::size_t length = 0;
    const char* line = destination == Destination::Utf8Terminal ? Utf8CommentLine(label, labelLength, text, length)
                                                                : Cp1251CommentLine(label, labelLength, text, length);
    std::fwrite(line, 1, length, stdout);
}

void WriteErrorLine(const wchar_t* line, std::size_t units) {
    const HANDLE errors = GetStdHandle(STD_ERROR_HANDLE);
    if (errors == nullptr || errors == INVALID_HANDLE_VALUE) return;
    DWORD written = 0;
    if (IsConsole(errors)) {
        // After the report's lines that a console has not been handed yet.
        if (WhereTheReportGoes() == Destination::Console) FlushConsoleText();
        WriteConsoleW(errors, line, static_cast<DWORD>(units), &written, nullptr);
        return;
    }
    // After the report's lines so far, should both go to one place.
    std::fflush(stdout);
    static char bytes[3 * (kMaxPathUnits + 1024)];
    const bool utf8 = IsCygwinPty(errors);
    const int size = WideCharToMultiByte(utf8 ? CP_UTF8 : kCommentCodePage, utf8 ? 0 : WC_NO_BEST_FIT_CHARS, line,
                                         static_cast<int>(units), bytes, sizeof bytes, utf8 ? nullptr : "?", nullptr);
    if (size > 0) WriteFile(errors, bytes, static_cast<DWORD>(size), &written, nullptr);
}

namespace {

// Appends ASCII text to a line of UTF-16 units.
void AppendAscii(wchar_t* line, std::size_t& used, const char* text) {
    for (; *text != 0; ++text) line[used++] = static_cast<wchar_t>(static_cast<unsigned char>(*text));
}

// Room for any path the system takes, or the system's message, beside the
// program's own words.
wchar_t NoteLine[kMaxPathUnits + 1024];
constexpr std::size_t kSystemMessageUnits = 1024;

}  // namespace

void WriteNote(const char* text, const char* path, const char* after) {
    std::size_t used = 0;
    AppendAscii(NoteLine, used, "flacreport: ");
    AppendAscii(NoteLine, used, text);
    if (path != nullptr)
        for (const wchar_t* unit = WidenPath(path); *unit != 0; ++unit) NoteLine[used++] = *unit;
    AppendAscii(NoteLine, used, after);
    AppendAscii(NoteLine, used, "\r\n");
    WriteErrorLine(NoteLine, used);
}

void WriteSystemNote(const char* text, unsigned long reason) {
    std::size_t used = 0;
    AppendAscii(NoteLine, used, "flacreport: ");
    AppendAscii(NoteLine, used, text);
    used += SystemMessageLine(reason, NoteLine + used, kSystemMessageUnits);
    AppendAscii(NoteLine, used, "\r\n");
    WriteErrorLine(NoteLine, used);
}

bool FinishReport() {
    bool written = false;
    DWORD reason = 0;
    if (ReportDestination == Destination::Console) {
        written = FlushConsoleText();
        reason = ConsoleFailure;
    } else {
        written = std::fflush(stdout) == 0 && !std::ferror(stdout);
        reason = GetLastError();
    }
    // A reader that has gone (the other end of a pipe closed: Windows says
    // ERROR_NO_DATA or ERROR_BROKEN_PIPE, Wine ERROR_PIPE_NOT_CONNECTED)
    // knows the report stopped; anyone else would take a short report for
    // the whole.
    const bool readerGone =
        reason == ERROR_NO_DATA || reason == ERROR_BROKEN_PIPE || reason == ERROR_PIPE_NOT_CONNECTED;
    if (written || readerGone) return written;
    WriteSystemNote("Can't write the report: ", reason);
    return false;
}
