#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/notes.h"
#include "text/shown_characters.h"

// Every piece of the report reaches standard output through here, tagged with
// what its bytes are; only this layer knows where the report goes, and it
// alone encodes for it. A file or a pipe gets the report's bytes: comment
// lines in Windows-1251, the rest as stored (the path in Windows-1251 on
// Windows). A screen gets the text: a Windows console as Unicode, a terminal
// that shows UTF-8 in UTF-8, every character that a comment holds shown as
// itself, whatever the console's code page, and a byte of the vendor string
// that begins no character as U+FFFD. A POSIX terminal of another character
// set gets the text in that set (see terminal_set.h).

enum class TextKind {
    Ascii,       // labels, numbers, separators, line ends
    StoredUtf8,  // the vendor string as the file stores it, meant to be UTF-8
};

void WriteReport(TextKind kind, const char* text, std::size_t length);

// A text whose length the compiler knows: a literal or a constant array.
template <std::size_t Size>
void WriteReport(TextKind kind, const char (&text)[Size]) {
    WriteReport(kind, text, Size - 1);
}

// The vendor string as the file stores it, meant to be UTF-8: its control
// characters, which could drive a terminal, are replaced with '?' in place
// (length shrinks for a C1 control's two bytes), and it is written as
// TextKind::StoredUtf8, for every destination.
void WriteVendorString(uint8_t* text, std::size_t length);

// The configured input path, zero-terminated.
void WritePath(const char* path);

// How far a comment line reads its text.
constexpr std::size_t kCommentTextReach = kShownTextReach;

// A comment line: the label (ASCII), the comment's text as the file stores
// it, and a line end. The text is UTF-8 as Utf8ToCp1251 takes it: readable
// for kCommentTextReach bytes, a shorter text followed by a zero.
void WriteCommentLine(const char* label, std::size_t labelLength, const uint8_t* text);

// A label whose length the compiler knows.
template <std::size_t Size>
void WriteCommentLine(const char (&label)[Size], const uint8_t* text) {
    WriteCommentLine(label, Size - 1, text);
}

// The length of what snprintf wrote into a buffer of bufferSize bytes, given
// its result: 0 for an error, the buffer less its zero when cut short.
std::size_t FormattedLength(int result, std::size_t bufferSize);

// A note for the user on standard error, in the user's language (see
// notes.h): "flacreport: ", its words, and the configured path between them
// if given, on one line. It is written at once, after the report's lines so
// far, should both go to one place (2>&1, a console), and as text for where
// standard error goes: on Windows a console gets it as Unicode, a Cygwin or
// MSYS2 terminal in UTF-8, anything else in the ANSI code page; on POSIX it
// is in the locale's character set.
void WriteNote(Note note, const char* path = nullptr);

// A note that ends in the system's words for a failure, in the user's
// language where the system has them: the words for reason (an errno value
// on POSIX, a system error code on Windows).
void WriteSystemNote(Note note, unsigned long reason);

// Hands on whatever is still buffered; false when any of the report couldn't
// be written (a full disk, a closed pipe, a console that refused it). Then
// says why on standard error (Note::CantWrite and the system's words for the
// first write that failed), but not for a reader that has gone (a closed
// pipe or socket), which knows.
bool FinishReport();
