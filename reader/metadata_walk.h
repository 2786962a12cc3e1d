#pragma once

#include <cstdio>

// The file a run reports on, fixed when the program is configured.
extern const char kInputPath[];

// Announces and opens path, reports its metadata and closes it; a note on
// standard error follows a report that the file's end cut short, or that a
// failed read ended. Returns the exit status: 1 when the file can't be
// opened or read, or isn't a FLAC stream, else 0.
int WalkMetadata(const char* path);

// The same walk on a stream that is already open at its start; the caller
// keeps ownership of the stream. Prints no "Input file" line. Sets cutShort
// when the file ended before a block marked last, or inside a block before
// what the block announced. A read that fails ends the walk at once, with
// nothing more written, and status 1.
int WalkOpenStream(std::FILE* file, bool& cutShort);
