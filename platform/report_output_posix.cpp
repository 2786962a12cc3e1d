#include <langinfo.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <clocale>
#include <initializer_list>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/comment_line.h"
#include "platform/posix_file_status.h"
#include "platform/report_output.h"
#include "text/mask_control_bytes.h"

namespace {

enum class Destination { Unknown, Stream, Utf8Terminal, EightBitTerminal };
Destination ReportDestination = Destination::Unknown;

bool NamesUtf8(const char* name) {
    for (; *name != 0; ++name)
        if (strncasecmp(name, "UTF-8", 5) == 0 || strncasecmp(name, "UTF8", 4) == 0) return true;
    return false;
}

// The locale the user chose for characters, as the C library looks it up.
const char* UserLocaleName() {
    for (const char* variable : {"LC_ALL", "LC_CTYPE", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value != nullptr && *value != 0) return value;
    }
    return "";
}

// What a terminal shows, by the user's locale. UTF-8 in a UTF-8 locale; in
// the C locale or none at all too, as nearly every terminal emulator today
// shows UTF-8; and in a locale that isn't installed but whose name says
// UTF-8 (common over ssh). Any other character set is 8-bit. The program
// itself stays in the "C" locale, so that no setting changes how its
// numbers are written (a decimal comma, say).
Destination TerminalKind() {
    const char* loaded = std::setlocale(LC_CTYPE, "");
    if (loaded == nullptr)
        return NamesUtf8(UserLocaleName()) ? Destination::Utf8Terminal : Destination::EightBitTerminal;
    const bool utf8 = NamesUtf8(nl_langinfo(CODESET)) || std::strcmp(loaded, "C") == 0 ||
                      std::strcmp(loaded, "POSIX") == 0;
    std::setlocale(LC_CTYPE, "C");
    return utf8 ? Destination::Utf8Terminal : Destination::EightBitTerminal;
}

// Asked once. The kind of file standard output is decides which questions
// are worth a call.
Destination WhereTheReportGoes() {
    if (ReportDestination == Destination::Unknown) {
        struct stat output;
        const bool known = StatusOfDescriptor(STDOUT_FILENO, output);
        // A reader that goes away (`| head`, a closed socket) makes the
        // writes fail, which ends the run with status 1, instead of killing it.
        if (!known || S_ISFIFO(output.st_mode) || S_ISSOCK(output.st_mode)) std::signal(SIGPIPE, SIG_IGN);
        const bool terminal = known && S_ISCHR(output.st_mode) && isatty(STDOUT_FILENO);
        ReportDestination = terminal ? TerminalKind() : Destination::Stream;
        // A terminal shows each line as it comes; anything else takes the
        // report in a few large writes.
        static char OutputBuffer[64 * 1024];
        if (!terminal) std::setvbuf(stdout, OutputBuffer, _IOFBF, sizeof OutputBuffer);
    }
    return ReportDestination;
}

// Whether any write fell short; kept here rather than asked of the stream
// at the end, which would cost one more libc function.
bool WriteFailed = false;

void WriteBytes(const void* bytes, std::size_t length) {
#if defined(__GLIBC__)
    // One thread writes the report: no write needs the stream's lock.
    WriteFailed |= fwrite_unlocked(bytes, 1, length, stdout) != length;
#else
    WriteFailed |= std::fwrite(bytes, 1, length, stdout) != length;
#endif
}

// For an 8-bit terminal: the bytes with its C1 controls as '?', a piece at
// a time.
void WriteMaskedBytes(const char* text, std::size_t length) {
    uint8_t masked[1024];
    for (std::size_t done = 0; done < length;) {
        const std::size_t piece = length - done < sizeof masked ? length - done : sizeof masked;
        MaskC1ControlBytes(reinterpret_cast<const uint8_t*>(text) + done, piece, masked);
        WriteBytes(masked, piece);
        done += piece;
    }
}

void WriteLine(const char* text, std::size_t length) {
    if (WhereTheReportGoes() == Destination::EightBitTerminal)
        WriteMaskedBytes(text, length);
    else
        WriteBytes(text, length);
}

}  // namespace

// Labels and numbers are ASCII, the vendor string is already UTF-8 and the
// path is written as configured: every destination takes them as they are.
void WriteReport(TextKind, const char* text, std::size_t length) { WriteLine(text, length); }

void WritePath(const char* path) {
    // Counted here rather than by strlen, which a report would call for
    // this alone.
    std::size_t length = 0;
    while (path[length] != 0) ++length;
    WriteLine(path, length);
}

void WriteCommentLine(const char* label, const uint8_t* text) {
    std::size_t length = 0;
    const char* line = WhereTheReportGoes() == Destination::Utf8Terminal ? Utf8CommentLine(label, text, length)
                                                                          : Cp1251CommentLine(label, text, length);
    WriteLine(line, length);
}

void WriteErrorLine(const char* line, std::size_t length) {
    std::fflush(stdout);
    std::fwrite(line, 1, length, stderr);
}

bool FinishReport() { return std::fflush(stdout) == 0 && !WriteFailed; }
