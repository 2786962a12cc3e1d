#pragma once

#include <cstddef>

// Which character set a POSIX terminal shows, by the user's locale
// variables. The facts come from the caller, so that the rule is tested on
// every platform.
//
// The variables count in the C library's order: LC_ALL, then LC_CTYPE, then
// LANG; an empty one is as good as unset. The first one set decides:
//   - a locale whose character set is UTF-8 is a UTF-8 terminal;
//   - one that can't be loaded counts as UTF-8 when its name says so (a
//     locale named over ssh but not installed here), as 8-bit otherwise;
//   - the C or POSIX locale says nothing about the terminal: it counts as
//     UTF-8, as nearly every terminal emulator shows UTF-8 today, unless a
//     variable of lower precedence names another character set, as
//     LANG=ru_RU.KOI8-R under LC_ALL=C does: the terminal was most likely
//     set up for that one;
//   - any other character set is an 8-bit terminal.
// No locale variable at all counts as the C locale.

enum class TerminalCharset { Utf8, EightBit };

struct LocaleVariable {
    const char* value;    // nullptr or "" when unset
    const char* codeset;  // its character set as the C library names it; nullptr when it can't be loaded
};

// `variables` holds LC_ALL, LC_CTYPE and LANG, in that order. For an 8-bit
// terminal, sets eightBitVariable (when given) to the index of the variable
// whose character set it shows.
TerminalCharset TerminalCharsetFor(const LocaleVariable (&variables)[3], std::size_t* eightBitVariable = nullptr);

// The name of a variable's character set, as iconv takes it: the one it was
// loaded with, or, for one that can't be loaded, what its name gives
// between a dot and an @ (KOI8-R of ru_RU.KOI8-R@x); "" when neither tells.
// Writes it, zero-terminated, into name.
void CharsetName(const LocaleVariable& variable, char* name, std::size_t size);

// Whether a character set's or a locale's name says UTF-8: "UTF-8" or
// "UTF8", in any case, anywhere in it.
bool NamesUtf8(const char* name);
