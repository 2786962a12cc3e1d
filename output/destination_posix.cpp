// Where the report goes on POSIX: a file, a pipe or a terminal, and the
// terminal's character set by the user's locale.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "output/destination.h"
#include "output/report_output.h"
#include "output/terminal_encoding.h"
#include "system/file_access.h"
#include "system/locale_charset.h"
#include "text/utf8.h"

namespace {

// Why the first write of the report that failed did, kept when it happened:
// a later write may fail for another reason, or a conversion change errno.
int WriteFailure = 0;

// The user's character set, asked once: a terminal shows the report in it,
// and standard error gets the notes in it.
LocaleCharset UsersCharset() {
    static bool asked = false;
    static LocaleCharset charset = LocaleCharset::Utf8;
    if (!asked) {
        asked = true;
        char set[64];
        charset = UsersLocaleCharset(set, sizeof set);
        if (charset != LocaleCharset::Utf8) UseTerminalSet(set, charset == LocaleCharset::MultiByte);
    }
    return charset;
}

// Writes to standard output or standard error. A write to standard output
// that fails sets the stream's error indicator, and the first one's reason
// is kept: what fwrite returns doesn't tell, as a line-buffered terminal's
// flush at a line end may fail after the line was taken whole.
void WriteTo(std::FILE* stream, const void* bytes, std::size_t length) {
    std::fwrite(bytes, 1, length, stream);
    // The write that just failed set errno.
    if (stream == stdout && WriteFailure == 0 && StreamHasFailed(stdout)) WriteFailure = errno;
}

// UTF-8 text in the user's character set. A path is written as configured,
// which may be in that set already: then it is shown as it is.
void WriteInUsersSet(std::FILE* stream, const char* text, std::size_t length, bool isPath) {
    if (UsersCharset() == LocaleCharset::Utf8) {
        WriteTo(stream, text, length);
        return;
    }
    const bool utf8 = !isPath || IsWellFormedUtf8(text, length);
    while (length > 0) {
        char piece[1024];
        const std::size_t written = utf8 ? ConvertToTerminalSet(text, length, piece, sizeof piece)
                                         : ShowTerminalSetBytes(text, length, piece, sizeof piece);
        WriteTo(stream, piece, written);
    }
}

// Hands on what standard output holds, so that a note follows the report's
// lines so far; a flush that fails counts as a write that failed.
void FlushReport() {
    if (std::fflush(stdout) != 0 && WriteFailure == 0) WriteFailure = errno;
}

}  // namespace

// A reader that goes away (`| head`, a closed socket) makes the writes fail
// instead of killing the run: the report's then end it with status 1, a
// note's change nothing.
void KeepReadersThatGoFromKilling() { std::signal(SIGPIPE, SIG_IGN); }

Destination FindDestination() {
    struct stat output;
    const bool known = fstat(STDOUT_FILENO, &output) == 0;
    if (!known || S_ISFIFO(output.st_mode) || S_ISSOCK(output.st_mode)) KeepReadersThatGoFromKilling();
    const bool terminal = known && S_ISCHR(output.st_mode) && isatty(STDOUT_FILENO);
    // A terminal shows each line as it comes; anything else takes the
    // report in a few large writes.
    static char OutputBuffer[64 * 1024];
    if (!terminal) {
        std::setvbuf(stdout, OutputBuffer, _IOFBF, sizeof OutputBuffer);
        return Destination::FileOrPipe;
    }
    return UsersCharset() == LocaleCharset::Utf8 ? Destination::Utf8Terminal : Destination::OtherSetTerminal;
}

void WriteOutput(const void* bytes, std::size_t length) { WriteTo(stdout, bytes, length); }

void WriteInTerminalSet(const char* text, std::size_t length, bool isPath) {
    WriteInUsersSet(stdout, text, length, isPath);
}

// Labels and numbers are ASCII and the path is written as configured: a
// file, a pipe and a UTF-8 terminal take them as they are; another terminal
// gets them in its own set (a path in that set already shows as it is).
void WritePathTo(Destination destination, const char* path) {
    if (destination == Destination::OtherSetTerminal)
        WriteInTerminalSet(path, std::strlen(path), true);
    else
        WriteOutput(path, std::strlen(path));
}

void WriteNoteLine(const char* prefix, const char* before, const char* middle, bool middleIsPath, const char* after) {
    // Standard error may be a pipe whatever standard output is.
    KeepReadersThatGoFromKilling();
    FlushReport();
    for (const char* words : {prefix, before}) WriteInUsersSet(stderr, words, std::strlen(words), false);
    WriteInUsersSet(stderr, middle, std::strlen(middle), middleIsPath);
    for (const char* words : {after, "\n"}) WriteInUsersSet(stderr, words, std::strlen(words), false);
}

unsigned long FinishOutput(bool& readerGone) {
    FlushReport();
    // A reader that has gone (a closed pipe or socket) knows the report
    // stopped; anyone else would take a short report for the whole.
    readerGone = WriteFailure == EPIPE || WriteFailure == ECONNRESET;
    return static_cast<unsigned long>(WriteFailure);
}
