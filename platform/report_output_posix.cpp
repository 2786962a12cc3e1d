#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "platform/comment_line.h"
#include "platform/file_access.h"
#include "platform/report_output.h"
#include "platform/screen_text.h"
#include "platform/system_words.h"
#include "platform/terminal_charset.h"
#include "platform/terminal_set.h"
#include "text/utf8_decode.h"

namespace {

enum class Destination { Unknown, Stream, Utf8Terminal, OtherSetTerminal };
Destination ReportDestination = Destination::Unknown;

// Why the first write of the report that failed did, kept when it happened:
// a later write may fail for another reason, or a conversion change errno.
int WriteFailure = 0;

// The user's character set, asked once: a terminal shows the report in it,
// and standard error gets the notes in it.
TerminalCharset UsersCharset() {
    static bool asked = false;
    static TerminalCharset charset = TerminalCharset::Utf8;
    if (!asked) {
        asked = true;
        char set[64];
        charset = UsersTerminalCharset(set, sizeof set);
        if (charset != TerminalCharset::Utf8) UseTerminalSet(set, charset == TerminalCharset::MultiByte);
    }
    return charset;
}

// Asked once. The kind of file standard output is decides which questions
// are worth a call.
Destination WhereTheReportGoes() {
    if (ReportDestination == Destination::Unknown) {
        // A reader that goes away (`| head`, a closed socket) makes the
        // writes fail instead of killing the run: the report's then end it
        // with status 1, a note's change nothing. Standard error may be a
        // pipe whatever standard output is.
        std::signal(SIGPIPE, SIG_IGN);
        struct stat output;
        const bool known = fstat(STDOUT_FILENO, &output) == 0;
        const bool terminal = known && S_ISCHR(output.st_mode) && isatty(STDOUT_FILENO);
        if (!terminal)
            ReportDestination = Destination::Stream;
        else
            ReportDestination = UsersCharset() == TerminalCharset::Utf8 ? Destination::Utf8Terminal
                                                                         : Destination::OtherSetTerminal;
        // A terminal shows each line as it comes; anything else takes the
        // report in a few large writes.
        static char OutputBuffer[64 * 1024];
        if (!terminal) std::setvbuf(stdout, OutputBuffer, _IOFBF, sizeof OutputBuffer);
    }
    return ReportDestination;
}

// Writes to standard output or standard error. A write to standard output
// that fails sets the stream's error indicator, and the first one's reason
// is kept: what fwrite returns doesn't tell, as a line-buffered terminal's
// flush at a line end may fail after the line was taken whole.
void WriteBytes(std::FILE* stream, const void* bytes, std::size_t length) {
    std::fwrite(bytes, 1, length, stream);
    // The write that just failed set errno.
    if (stream == stdout && WriteFailure == 0 && StreamHasFailed(stdout)) WriteFailure = errno;
}

// UTF-8 text in the user's character set. A path is written as configured,
// which may be in that set already: then it is shown as it is.
void WriteInUsersSet(std::FILE* stream, const char* text, std::size_t length, bool isPath = false) {
    if (UsersCharset() == TerminalCharset::Utf8) {
        WriteBytes(stream, text, length);
        return;
    }
    const bool utf8 = !isPath || IsWellFormedUtf8(text, length);
    while (length > 0) {
        char piece[1024];
        const std::size_t written = utf8 ? ConvertToTerminalSet(text, length, piece, sizeof piece)
                                         : ShowTerminalSetBytes(text, length, piece, sizeof piece);
        WriteBytes(stream, piece, written);
    }
}

// The report's text, as the destination shows it: a file, a pipe and a
// UTF-8 terminal take it as it is.
void WriteText(const char* text, std::size_t length, bool isPath = false) {
    if (WhereTheReportGoes() == Destination::OtherSetTerminal)
        WriteInUsersSet(stdout, text, length, isPath);
    else
        WriteBytes(stdout, text, length);
}

// Hands on what standard output holds, so that a note follows the report's
// lines so far; a flush that fails counts as a write that failed.
void FlushReport() {
    if (std::fflush(stdout) != 0 && WriteFailure == 0) WriteFailure = errno;
}

}  // namespace

// Labels and numbers are ASCII, the vendor string is meant to be UTF-8 and
// the path is written as configured: a file, a pipe and a UTF-8 terminal
// take them as they are, but a screen shows a vendor byte that begins no
// character as U+FFFD; another terminal gets them in its own set (a path in
// that set already shows as it is).
void WriteReport(TextKind kind, const char* text, std::size_t length) {
    if (kind == TextKind::StoredUtf8 && WhereTheReportGoes() == Destination::Utf8Terminal) {
        while (length > 0) {
            char piece[1024];
            const std::size_t written = ShowUtf8ForScreen(text, length, piece, sizeof piece);
            WriteBytes(stdout, piece, written);
        }
        return;
    }
    WriteText(text, length);
}

void WritePath(const char* path) { WriteText(path, std::strlen(path), true); }

void WriteCommentLine(const char* label, std::size_t labelLength, const uint8_t* text) {
    std::size_t length = 0;
    const Destination destination = WhereTheReportGoes();
    const char* line =
        destination == Destination::Stream
            ? Cp1251CommentLine(label, labelLength, text, length)
            : Utf8CommentLine(label, labelLength, text, length,
                              destination == Destination::Utf8Terminal ? kCutMark : TerminalSetCutMark());
    WriteText(line, length);
}

namespace {

// A note's line, in UTF-8 but for a path in the middle that may be bytes of
// the user's own set: after the report's lines so far, in the user's
// character set.
void WriteNoteLine(const char* before, const char* middle, const char* after) {
    WhereTheReportGoes();  // which also keeps a closed pipe from killing the run
    FlushReport();
    for (const char* words : {kNotePrefix, before}) WriteInUsersSet(stderr, words, std::strlen(words));
    WriteInUsersSet(stderr, middle, std::strlen(middle), true);
    for (const char* words : {after, "\n"}) WriteInUsersSet(stderr, words, std::strlen(words));
}

}  // namespace

void WriteNote(Note note, const char* path) {
    const NoteWords words = WordsOf(note, UserLanguage());
    WriteNoteLine(words.before, path != nullptr ? path : "", words.after);
}

void WriteSystemNote(Note note, unsigned long reason) {
    // One language a note: English where the C library has no words of the
    // user's own.
    Language language = UserLanguage();
    const char* reasonWords = SystemWords(static_cast<int>(reason), language);
    if (reasonWords == nullptr) {
        language = Language::English;
        reasonWords = SystemWords(static_cast<int>(reason), language);
    }
    const NoteWords words = WordsOf(note, language);
    WriteNoteLine(words.before, reasonWords, words.after);
}

bool FinishReport() {
    FlushReport();
    if (WriteFailure == 0) return true;
    // A reader that has gone (a closed pipe or socket) knows the report
    // stopped; anyone else would take a short report for the whole.
    if (WriteFailure != EPIPE && WriteFailure != ECONNRESET) WriteSystemNote(Note::CantWrite, WriteFailure);
    return false;
}
