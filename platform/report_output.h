#pragma once

#include <cstddef>

// Every piece of the report reaches standard output through here, tagged with
// what its bytes are. Written to a file or a pipe, the bytes go out as they
// are (the path in the comment lines' code page on Windows). Written to a
// Windows console, the text goes out as Unicode, so that it reads right
// whatever the console's code page.

enum class TextKind {
    Ascii,       // labels, numbers, separators, line ends
    Cp1251,      // a converted comment line (its ASCII label included)
    StoredUtf8,  // the vendor string as the file stores it, meant to be UTF-8
    Path,        // the configured input path
};

void WriteReport(TextKind kind, const char* text, std::size_t length);
void WriteReport(TextKind kind, const char* text);  // zero-terminated

// The length of what snprintf wrote into a buffer of bufferSize bytes, given
// its result: 0 for an error, the buffer less its zero when cut short.
std::size_t FormattedLength(int result, std::size_t bufferSize);

// Hands on whatever is still buffered; false when any of the report couldn't
// be written (a full disk, a closed pipe, a console that refused it).
bool FinishReport();
