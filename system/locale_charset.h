#pragma once

// Which character set a POSIX terminal shows, by the user's locale.

#include <cstddef>

// Which character set a POSIX terminal shows, by the user's locale
// variables. The facts come from the caller, so that the rule is tested on
// every platform.
//
// The variables count in the C library's order: LC_ALL, then LC_CTYPE, then
// LANG; an empty one is as good as unset. The first one set decides:
//   - a locale whose character set is UTF-8 is a UTF-8 terminal;
//   - one that can't be loaded counts by its name: UTF-8 when the name says
//     so (a locale named over ssh but not installed here), another set
//     when a dot names one (xx_XX.KOI8-R), and the C locale when none does
//     (LANG=de_DE), as the C library then runs the process in it;
//   - the C or POSIX locale says nothing about the terminal: the first
//     variable of lower precedence that names a character set decides, as
//     LANG=ru_RU.KOI8-R under LC_ALL=C does (the terminal was most likely
//     set up for that one); with none, it counts as UTF-8, as nearly every
//     terminal emulator shows UTF-8 today;
//   - a set of more than one byte a character (GB18030, Shift_JIS, EUC-JP,
//     Big5) is a multi-byte terminal, any other an 8-bit one.
// No locale variable at all counts as the C locale.

// In a multi-byte set the bytes 0x80..0x9F are parts of characters; in an
// 8-bit one they are C1 controls.
enum class LocaleCharset { Utf8, EightBit, MultiByte };

struct LocaleVariable {
    const char* value;    // nullptr or "" when unset
    const char* codeset;  // its character set as the C library names it; nullptr when it can't be loaded
    bool multiByte = false;  // loaded, and a character may take more than one byte (MB_CUR_MAX > 1)
};

// `variables` holds LC_ALL, LC_CTYPE and LANG, in that order. For a
// terminal of another set than UTF-8, sets namingVariable (when given) to
// the index of the variable whose character set it shows.
LocaleCharset LocaleCharsetFor(const LocaleVariable (&variables)[3], std::size_t* namingVariable = nullptr);

// The name of a variable's character set, as iconv takes it: the one it was
// loaded with, or, for one that can't be loaded, what its name gives
// between a dot and an @ (KOI8-R of ru_RU.KOI8-R@x); "" when neither tells.
// Writes it, zero-terminated, into name.
void CharsetName(const LocaleVariable& variable, char* name, std::size_t size);

#if !defined(_WIN32)
// The user's: each locale variable as the C library loads it (each
// platform's half gathers them; the process itself stays in the C locale,
// so that no setting changes how its numbers are written). For a set other
// than UTF-8, writes its name, as iconv takes it, into setName.
LocaleCharset UsersLocaleCharset(char* setName, std::size_t size);
#endif

// Whether a character set's or a locale's name says UTF-8: "UTF-8" or
// "UTF8", in any case, anywhere in it.
bool NamesUtf8(const char* name);
