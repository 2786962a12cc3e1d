#pragma once

// The facts the user's language is told by, as the system gives them.

#include <cstdint>

// On POSIX, the locale variables that name the messages' language, each
// nullptr or "" when unset, and whether the C library can load the
// messages' locale they name.
struct MessagesLocale {
    const char* language;  // LANGUAGE
    const char* lcAll;
    const char* lcMessages;
    const char* lang;
    bool loads;
};

#if defined(_WIN32)
// The user's UI language (a LANGID), which Windows' own messages follow.
uint16_t UserUiLanguage();
#else
MessagesLocale UsersMessagesLocale();
#endif
