#include "platform/report_output.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

std::size_t FormattedLength(int result, std::size_t bufferSize) {
    if (result < 0) return 0;
    const std::size_t length = static_cast<std::size_t>(result);
    return length < bufferSize ? length : bufferSize - 1;
}

void WriteReport(TextKind kind, const char* text) { WriteReport(kind, text, std::strlen(text)); }

namespace {

bool FinishStream() { return std::fflush(stdout) == 0 && !std::ferror(stdout); }

}  // namespace

#if defined(_WIN32)
#include "platform/console_text.h"
#include "platform/file_access.h"
#include "platform/windows_api.h"
#include "text/cp1251_table.h"
#include "text/utf8_decode.h"

namespace {

enum class Destination { Unknown, Console, Stream };
Destination ReportDestination = Destination::Unknown;
HANDLE Console = nullptr;

constexpr UINT kCommentCodePage = 1251;
char PathIn1251[kMaxPathUnits * 2];

bool WriteToConsole(const wchar_t* units, std::size_t count) {
    while (count > 0) {
        DWORD written = 0;
        if (!WriteConsoleW(Console, units, static_cast<DWORD>(count), &written, nullptr) || written == 0) return false;
        units += written;
        count -= written;
    }
    return true;
}

// Asked once: a console takes UTF-16 characters, anything else the bytes.
bool ToConsole() {
    if (ReportDestination == Destination::Unknown) {
        Console = GetStdHandle(STD_OUTPUT_HANDLE);
        ReportDestination = IsConsole(Console) ? Destination::Console : Destination::Stream;
        SetConsoleWriter(WriteToConsole);
    }
    return ReportDestination == Destination::Console;
}

// The path as a file gets it: in Windows-1251, the code page of the comment
// lines, with '?' for a character that Windows-1251 lacks; a path that isn't
// UTF-8 stays the bytes it is.
const char* PathForStream(const char* path) {
    const wchar_t* wide = WidenUtf8Path(path);
    if (wide == nullptr) return path;
    // No best-fit letters: a character that Windows-1251 lacks shows as '?'.
    const int size = WideCharToMultiByte(kCommentCodePage, WC_NO_BEST_FIT_CHARS, wide, -1, PathIn1251,
                                         static_cast<int>(sizeof PathIn1251), "?", nullptr);
    return size > 0 ? PathIn1251 : path;
}

}  // namespace

void WriteReport(TextKind kind, const char* text, std::size_t length) {
    if (!ToConsole()) {
        if (kind == TextKind::Path) {
            text = PathForStream(text);
            length = std::strlen(text);
        }
        std::fwrite(text, 1, length, stdout);
        return;
    }
    const uint8_t* bytes = reinterpret_cast<const uint8_t*>(text);
    switch (kind) {
        case TextKind::Ascii:
        case TextKind::Cp1251:
            for (std::size_t i = 0; i < length; ++i) PutConsoleCharacter(Cp1251CodePoint(bytes[i]));
            break;
        case TextKind::StoredUtf8:
            for (std::size_t i = 0; i < length;) {
                const Utf8Character character = DecodeUtf8(bytes + i, length - i);
                PutConsoleCharacter(character.codePoint);
                i += character.length;
            }
            break;
        case TextKind::Path:  // always the whole, zero-terminated path
            PutConsoleUnits(WidenPath(text));
            break;
    }
}

bool FinishReport() {
    return ReportDestination == Destination::Console ? FlushConsoleText() : FinishStream();
}

#else
#include <langinfo.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <clocale>
#include <csignal>

#include "text/cp1251_table.h"
#include "text/utf8_encode.h"

namespace {

enum class Destination { Unknown, Utf8Terminal, Stream };
Destination ReportDestination = Destination::Unknown;

// Whether the user's locale (LC_ALL, LC_CTYPE, LANG) encodes text in UTF-8.
// The program itself stays in the "C" locale, so that no setting changes
// how its numbers are written (a comma for the decimal point, say).
bool UserLocaleIsUtf8() {
    if (std::setlocale(LC_CTYPE, "") == nullptr) return false;
    const char* codeset = nl_langinfo(CODESET);
    const bool utf8 = strcasecmp(codeset, "UTF-8") == 0 || strcasecmp(codeset, "UTF8") == 0;
    std::setlocale(LC_CTYPE, "C");
    return utf8;
}

// Asked once: a terminal that shows UTF-8 gets the comment lines as the
// characters their bytes stand for, as a Windows console does; anything
// else gets the bytes. The kind of file standard output is decides which
// questions are worth a call.
bool ToUtf8Terminal() {
    if (ReportDestination == Destination::Unknown) {
        struct stat output;
        const bool known = fstat(STDOUT_FILENO, &output) == 0;
        // A reader that goes away (`| head`) makes the writes fail, which
        // ends the run with status 1, instead of killing it.
        if (!known || S_ISFIFO(output.st_mode) || S_ISSOCK(output.st_mode)) std::signal(SIGPIPE, SIG_IGN);
        const bool terminal = known && S_ISCHR(output.st_mode) && isatty(STDOUT_FILENO);
        ReportDestination = terminal && UserLocaleIsUtf8() ? Destination::Utf8Terminal : Destination::Stream;
        // A terminal shows each line as it comes; anything else takes the
        // report in a few large writes.
        static char OutputBuffer[64 * 1024];
        if (!terminal) std::setvbuf(stdout, OutputBuffer, _IOFBF, sizeof OutputBuffer);
    }
    return ReportDestination == Destination::Utf8Terminal;
}

void WriteBytes(const void* bytes, std::size_t length) {
#if defined(__GLIBC__)
    // One thread writes the report: no write needs the stream's lock.
    fwrite_unlocked(bytes, 1, length, stdout);
#else
    std::fwrite(bytes, 1, length, stdout);
#endif
}

// Windows-1251 text in UTF-8, a piece at a time.
void WriteCp1251AsUtf8(const uint8_t* bytes, std::size_t length) {
    uint8_t utf8[1024];
    std::size_t used = 0;
    for (std::size_t i = 0; i < length; ++i) {
        if (sizeof utf8 - used < kMaxUtf8Length) {
            WriteBytes(utf8, used);
            used = 0;
        }
        used += EncodeUtf8(Cp1251CodePoint(bytes[i]), utf8 + used);
    }
    WriteBytes(utf8, used);
}

}  // namespace

// Labels and numbers are ASCII, the vendor string is already UTF-8 and the
// path is written as configured: only comment lines need converting.
void WriteReport(TextKind kind, const char* text, std::size_t length) {
    if (ToUtf8Terminal() && kind == TextKind::Cp1251)
        WriteCp1251AsUtf8(reinterpret_cast<const uint8_t*>(text), length);
    else
        WriteBytes(text, length);
}

bool FinishReport() { return FinishStream(); }

#endif
