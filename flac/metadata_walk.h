#pragma once

// The walk over a FLAC file's metadata blocks.

#include <cstdio>

#include "system/file_access.h"

// The file a run reports on, fixed when the program is configured.
extern const char kInputPath[];

// How a walk ended, beyond its status: what the user should be told.
enum class WalkEnd {
    Whole,        // the metadata, or no FLAC stream (its error line tells)
    CutShort,     // the file ended inside its metadata: the report is all there is
    CantOpen,     // with `openFailure`
    ReadFailed,   // with `readFailure`
};

struct WalkOutcome {
    int status;  // 1 when the file can't be opened or read, or isn't a FLAC stream, else 0
    WalkEnd end;
    OpenFailure openFailure;
    unsigned long readFailure;
};

// Announces and opens path, reports its metadata and closes it.
WalkOutcome WalkMetadata(const char* path);

// The same walk on a stream that is already open at its start; the caller
// keeps ownership of the stream. Prints no "Input file" line. Sets cutShort
// when the file ended before a block marked last, or inside it, or inside
// a block before what the block announced. A read that fails ends the walk
// at once, with nothing more written, and status 1.
int WalkOpenStream(std::FILE* file, bool& cutShort);
