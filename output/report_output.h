#pragma once

// Every piece of the report reaches standard output through here, and every
// note standard error: only this layer knows where they go, and it alone
// encodes for it. A file or a pipe gets the report's bytes: comment lines in
// Windows-1251, the rest as stored (the path in Windows-1251 on Windows). A
// screen gets the text: a Windows console as Unicode, a terminal that shows
// UTF-8 in UTF-8, every character that a comment holds shown as itself,
// whatever the console's code page. A POSIX terminal of another character
// set gets the text in that set (see terminal_encoding.h).

#include <cstddef>
#include <cstdint>

// Labels, numbers, separators and line ends: ASCII.
void WriteReportText(const char* text, std::size_t length);

// A text whose length the compiler knows: a literal or a constant array.
template <std::size_t Size>
void WriteReportText(const char (&text)[Size]) {
    WriteReportText(text, Size - 1);
}

// The configured input path, zero-terminated.
void WritePath(const char* path);

// The vendor string as the file stores it, meant to be UTF-8: its control
// characters, which could drive a terminal, show as '?', and a screen shows
// a byte that begins no character as U+FFFD ('?' in a terminal of another
// set).
void WriteVendor(const uint8_t* vendor, std::size_t length);

// The longest label a comment line may have in front of its text.
constexpr std::size_t kMaxLabelLength = 16;

// A comment's line, in one write: the label (ASCII, at most kMaxLabelLength
// bytes), the characters the line shows (see comment_text.h), a cut mark on
// a screen when the comment goes on, and a line end. The comment is
// `length` bytes as the file stores it.
void WriteComment(const char* label, std::size_t labelLength, const uint8_t* comment, std::size_t length);

// A note's line on standard error, written at once, after the report's
// lines so far, should both go to one place (2>&1, a console): the pieces
// (UTF-8) in order and a line end. `middle` is the configured path where
// middleIsPath, which may be bytes of the user's own set (POSIX) or of the
// ANSI code page (Windows). On Windows a console gets the line as Unicode,
// a Cygwin or MSYS2 terminal in UTF-8, anything else in the ANSI code page;
// on POSIX it is in the locale's character set. A note that can't be
// written changes nothing.
void WriteNoteLine(const char* prefix, const char* before, const char* middle, bool middleIsPath, const char* after);

// How the report's writing ended, once what is still buffered is handed on.
struct ReportEnd {
    bool written;        // all of it
    bool readerGone;     // a pipe or socket whose reader has gone, which knows the report stopped
    unsigned long reason;  // the system's code for the first write that failed
};
ReportEnd FinishReport();
