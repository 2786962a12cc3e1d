#include <langinfo.h>
#include <sys/stat.h>
#include <unistd.h>

#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/comment_line.h"
#include "platform/report_output.h"
#include "platform/terminal_charset.h"
#include "text/mask_control_bytes.h"

namespace {

enum class Destination { Unknown, Stream, Utf8Terminal, EightBitTerminal };
Destination ReportDestination = Destination::Unknown;

// The user's locale variables, each as the C library loads it. The program
// itself stays in the "C" locale, so that no setting changes how its
// numbers are written (a decimal comma, say).
Destination TerminalKind() {
    static char codesets[3][64];
    LocaleVariable variables[3] = {};
    const char* const names[3] = {"LC_ALL", "LC_CTYPE", "LANG"};
    for (std::size_t i = 0; i < 3; ++i) {
        variables[i].value = std::getenv(names[i]);
        if (variables[i].value == nullptr || *variables[i].value == 0) continue;
        if (std::setlocale(LC_CTYPE, variables[i].value) == nullptr) continue;
        std::snprintf(codesets[i], sizeof codesets[i], "%s", nl_langinfo(CODESET));
        variables[i].codeset = codesets[i];
    }
    std::setlocale(LC_CTYPE, "C");
    return TerminalCharsetFor(variables) == TerminalCharset::Utf8 ? Destination::Utf8Terminal
                                                                   : Destination::EightBitTerminal;
}

// Asked once. The kind of file standard output is decides which questions
// are worth a call.
Destination WhereTheReportGoes() {
    if (ReportDestination == Destination::Unknown) {
        struct stat output;
        const bool known = fstat(STDOUT_FILENO, &output) == 0;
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

// A write that fails sets the stream's error indicator, which FinishReport
// asks: what fwrite returns doesn't tell, as a line-buffered terminal's
// flush at a line end may fail after the line was taken whole.
void WriteBytes(const void* bytes, std::size_t length) { std::fwrite(bytes, 1, length, stdout); }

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

void WritePath(const char* path) { WriteLine(path, std::strlen(path)); }

void WriteCommentLine(const char* label, std::size_t labelLength, const uint8_t* text) {
    std::size_t length = 0;
    const char* line = WhereTheReportGoes() == Destination::Utf8Terminal ? Utf8CommentLine(label, labelLength, text, length)
                                                                          : Cp1251CommentLine(label, labelLength, text, length);
    WriteLine(line, length);
}

void WriteErrorLine(const char* line, std::size_t length) {
    std::fflush(stdout);
    std::fwrite(line, 1, length, stderr);
}

bool FinishReport() { return std::fflush(stdout) == 0 && !std::ferror(stdout); }
