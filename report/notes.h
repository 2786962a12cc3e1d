#pragma once

// The program's own notes on standard error, and the console window's
// prompt, in each language the program speaks; the report's own lines never
// change language.

#include "report/user_language.h"

enum class Note {
    ArgumentsIgnored,  // around the configured path
    MetadataCutShort,
    CantOpen,         // before the system's reason
    NotAFile,         // a folder or a device
    CantRead,         // before the system's reason
    CantWrite,        // before the system's reason
};

// Every note begins with this, in every language.
constexpr char kNotePrefix[] = "flacreport: ";

// A note's words (UTF-8): those before the path or the system's reason, and
// those after it.
struct NoteWords {
    const char* before;
    const char* after;
};

NoteWords WordsOf(Note note, Language language);

// What the console window of the program's own shows while it waits (UTF-8).
const char* WaitPrompt(Language language);

// Writes a note, in the user's language: "flacreport: ", its words, and
// the configured path between them if given, on one line, after the
// report's lines so far.
void WriteNote(Note note, const char* path = nullptr);

// A note that ends in the system's words for a failure (an errno value on
// POSIX, a system error code on Windows): in the user's language where the
// system has its words in it, else all in English.
void WriteSystemNote(Note note, unsigned long reason);
