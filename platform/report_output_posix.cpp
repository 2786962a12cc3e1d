#include <iconv.h>
#include <langinfo.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/comment_line.h"
#include "platform/report_output.h"
#include "platform/terminal_charset.h"
#include "text/mask_control_bytes.h"
#include "text/utf8_decode.h"

namespace {

enum class Destination { Unknown, Stream, Utf8Terminal, EightBitTerminal };
Destination ReportDestination = Destination::Unknown;

// An 8-bit terminal's character set, from UTF-8.
iconv_t TerminalSet = reinterpret_cast<iconv_t>(-1);

// What a screen shows after a cut comment: the ellipsis, or three dots
// where the terminal's set lacks it or has it among its C1 controls (as
// Windows-1251 has it at 0x85).
const char* CutMark = kCutMark;

bool HasTheCutMark() {
    char* in = const_cast<char*>(kCutMark);
    std::size_t left = sizeof kCutMark - 1;
    char converted[8];
    char* out = converted;
    std::size_t room = sizeof converted;
    if (iconv(TerminalSet, &in, &left, &out, &room) == static_cast<std::size_t>(-1)) return false;
    for (const char* byte = converted; byte < out; ++byte)
        if (static_cast<uint8_t>(*byte) >= 0x80 && static_cast<uint8_t>(*byte) <= 0x9F) return false;
    return out > converted;
}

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
    std::size_t naming = 0;
    if (TerminalCharsetFor(variables, &naming) == TerminalCharset::Utf8) return Destination::Utf8Terminal;
    char set[64];
    CharsetName(variables[naming], set, sizeof set);
    // A set that iconv doesn't know gets what every 8-bit set shares: ASCII.
    if (*set != 0) TerminalSet = iconv_open(set, "UTF-8");
    if (TerminalSet == reinterpret_cast<iconv_t>(-1)) TerminalSet = iconv_open("ASCII", "UTF-8");
    if (TerminalSet == reinterpret_cast<iconv_t>(-1) || !HasTheCutMark()) CutMark = "...";
    return Destination::EightBitTerminal;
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

// For an 8-bit terminal: UTF-8 text in the terminal's own set, '?' for a
// character the set lacks and for a byte that begins no UTF-8 character.
void WriteInTerminalSet(const char* text, std::size_t length) {
    // Without a conversion (iconv has none to ASCII even), the bytes as they
    // are, their C1 controls still masked.
    if (TerminalSet == reinterpret_cast<iconv_t>(-1)) {
        WriteMaskedBytes(text, length);
        return;
    }
    char* in = const_cast<char*>(text);
    std::size_t left = length;
    while (left > 0) {
        char converted[1024];
        char* out = converted;
        std::size_t room = sizeof converted;
        const bool stopped = iconv(TerminalSet, &in, &left, &out, &room) == static_cast<std::size_t>(-1);
        const int reason = errno;
        WriteMaskedBytes(converted, static_cast<std::size_t>(out - converted));
        if (!stopped || reason == E2BIG) continue;
        const Utf8Character character = DecodeUtf8(reinterpret_cast<const uint8_t*>(in), left);
        const std::size_t skipped = character.wellFormed ? character.length : 1;
        WriteBytes("?", 1);
        in += skipped;
        left -= skipped;
    }
}

// The report's text (UTF-8 but for a path that isn't), as the destination
// shows it.
void WriteText(const char* text, std::size_t length) {
    if (WhereTheReportGoes() != Destination::EightBitTerminal)
        WriteBytes(text, length);
    else if (IsWellFormedUtf8(text, length))
        WriteInTerminalSet(text, length);
    else
        WriteMaskedBytes(text, length);
}

}  // namespace

// Labels and numbers are ASCII, the vendor string is meant to be UTF-8 and
// the path is written as configured: a file, a pipe and a UTF-8 terminal
// take them as they are; an 8-bit terminal gets the vendor in its own set,
// and so the path where it is UTF-8 (a path in the terminal's own set
// already shows as it is).
void WriteReport(TextKind kind, const char* text, std::size_t length) {
    if (kind == TextKind::StoredUtf8 && WhereTheReportGoes() == Destination::EightBitTerminal) {
        WriteInTerminalSet(text, length);
        return;
    }
    WriteText(text, length);
}

void WritePath(const char* path) { WriteText(path, std::strlen(path)); }

void WriteCommentLine(const char* label, std::size_t labelLength, const uint8_t* text) {
    std::size_t length = 0;
    const char* line = WhereTheReportGoes() == Destination::Stream
                           ? Cp1251CommentLine(label, labelLength, text, length)
                           : Utf8CommentLine(label, labelLength, text, length, CutMark);
    WriteText(line, length);
}

void WriteErrorLine(const char* line, std::size_t length) {
    std::fflush(stdout);
    std::fwrite(line, 1, length, stderr);
}

namespace {

void WriteNoteOf(const char* text, const char* middle, const char* after) {
    // Room for any path the system takes, and more.
    static char line[64 * 1024];
    const int result = std::snprintf(line, sizeof line, "flacreport: %s%s%s\n", text, middle, after);
    WriteErrorLine(line, FormattedLength(result, sizeof line));
}

}  // namespace

void WriteNote(const char* text, const char* path, const char* after) {
    WriteNoteOf(text, path != nullptr ? path : "", after);
}

void WriteSystemNote(const char* text, unsigned long reason) {
    WriteNoteOf(text, std::strerror(static_cast<int>(reason)), "");
}

bool FinishReport() {
    if (std::fflush(stdout) == 0 && !std::ferror(stdout)) return true;
    // Every write after the first that failed fails alike, the last one too,
    // so errno tells why.
    const int reason = errno;
    // A reader that has gone (a closed pipe or socket) knows the report
    // stopped; anyone else would take a short report for the whole.
    if (reason != EPIPE && reason != ECONNRESET) WriteSystemNote("Can't write the report: ", reason);
    return false;
}
