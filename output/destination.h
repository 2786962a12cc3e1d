#pragma once

// Between the output layer's shared part (report_output.cpp) and each
// platform's half (destination_posix.cpp, destination_windows.cpp): where
// the report goes, and the few things only the platform can do there.

#include <cstddef>

enum class Destination {
    FileOrPipe,        // the report's bytes
    Console,           // a Windows console: UTF-16
    Utf8Terminal,      // a terminal that shows UTF-8
    OtherSetTerminal,  // a POSIX terminal of another character set
};

// Where the report goes, asked once (report_output.cpp).
Destination ReportDestination();

// The platform's half.
// Where standard output goes, asked once, and made ready for it.
Destination FindDestination();
// Bytes to standard output; a write that fails is kept for FinishOutput.
void WriteOutput(const void* bytes, std::size_t length);
// UTF-8 text (or, isPath, the configured path's bytes) to a terminal of
// another character set.
void WriteInTerminalSet(const char* text, std::size_t length, bool isPath);
// What a terminal of another set shows after a cut comment (UTF-8).
const char* TerminalSetCutMark();
// The configured path, as the destination shows it.
void WritePathTo(Destination destination, const char* path);
// Hands on what is buffered; the system's code for the first write that
// failed (0 for none), and whether it says that the reader has gone.
unsigned long FinishOutput(bool& readerGone);
