#pragma once

#include "platform/user_language.h"

// The words of the program's own notes on standard error, and of the
// console window's prompt, in each language the program speaks. Only the
// output layer writes them; the report's own lines never change language.

enum class Note {
    ArgumentsIgnored,  // around the configured path
    MetadataCutShort,
    CantOpen,         // before the system's reason
    NotARegularFile,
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
