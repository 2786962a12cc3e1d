#pragma once

#include <cstddef>
#include <cstdint>

// Every piece of the report reaches standard output through here, tagged with
// what its bytes are; only this layer knows where the report goes, and it
// alone encodes for it. A file or a pipe gets the report's bytes: comment
// lines in Windows-1251, the rest as stored (the path in Windows-1251 on
// Windows). A screen gets the text: a Windows console as Unicode, a terminal
// that shows UTF-8 in UTF-8, every character that a comment holds shown as
// itself, whatever the console's code page. A POSIX terminal of another
// 8-bit character set gets the bytes with 0x80..0x9F, its C1 controls, as '?'.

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

// The configured input path, zero-terminated.
void WritePath(const char* path);

// A comment line: the label (ASCII), the comment's text as the file stores
// it, and a line end. The text is UTF-8 as Utf8ToCp1251 takes it: readable
// for kShownTextReach bytes, a shorter text followed by a zero.
void WriteCommentLine(const char* label, std::size_t labelLength, const uint8_t* text);

// A label whose length the compiler knows.
template <std::size_t Size>
void WriteCommentLine(const char (&label)[Size], const uint8_t* text) {
    WriteCommentLine(label, Size - 1, text);
}

// The length of what snprintf wrote into a buffer of bufferSize bytes, given
// its result: 0 for an error, the buffer less its zero when cut short.
std::size_t FormattedLength(int result, std::size_t bufferSize);

// A line for standard error, its line end included, written at once and
// after the report's lines so far, should both go to one place (2>&1, a
// console). On Windows the line is UTF-16: a console gets it as Unicode, a
// Cygwin or MSYS2 terminal in UTF-8, anything else in Windows-1251, the
// code page of the report. Elsewhere it goes as the bytes it is.
#if defined(_WIN32)
void WriteErrorLine(const wchar_t* line, std::size_t units);
#else
void WriteErrorLine(const char* line, std::size_t length);
#endif

// A note for the user on standard error, as WriteErrorLine writes it:
// "flacreport: ", the ASCII text, the configured path if given, and the
// text after it, on one line.
void WriteNote(const char* text, const char* path = nullptr, const char* after = "");

// A note that ends in the system's words for a failure, in the user's
// language where the system has it: "flacreport: ", the ASCII text, and the
// words for reason (an errno value on POSIX, a system error code on
// Windows), on one line.
void WriteSystemNote(const char* text, unsigned long reason);

// Hands on whatever is still buffered; false when any of the report couldn't
// be written (a full disk, a closed pipe, a console that refused it). Then
// says why on standard error ("flacreport: Can't write the report: " and
// the system's words), but not for a reader that has gone (a closed pipe or
// socket), which knows.
bool FinishReport();
