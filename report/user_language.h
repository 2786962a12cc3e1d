#pragma once

// The language of the program's own notes and prompt, by a rule tested on a
// table; the system's half gathers its facts (system/user_locale.h).

#include <cstdint>

// The language of the program's own notes and prompt: Russian on a Russian
// system, English everywhere else. The report itself never changes: its
// labels are the same in every language.

enum class Language { English, Russian };

// On POSIX, by the user's locale variables, each nullptr or "" when unset:
// the first set of LC_ALL, LC_MESSAGES and LANG names the messages' locale;
// C or POSIX (or none) is English, and so is one that the C library can't
// load (`loads` false: not installed), as its own words then are.
// Otherwise LANGUAGE, a list such as "ru:en", goes first where it is set,
// as gettext honours it; its first entry decides. A locale's language is
// the part before '_', '.' or '@'.
Language LanguageOfLocale(const char* language, const char* lcAll, const char* lcMessages, const char* lang,
                          bool loads);

// On Windows, by the user's UI language (a LANGID), which Windows' own
// messages follow.
Language LanguageOfUiLanguage(uint16_t languageId);

// The user's language, by the facts the system gives now.
Language UserLanguage();
