#include "platform/terminal_charset.h"

#include <cstring>

namespace {

bool IsSet(const LocaleVariable& variable) { return variable.value != nullptr && *variable.value != 0; }

bool IsPlainCLocale(const char* value) { return std::strcmp(value, "C") == 0 || std::strcmp(value, "POSIX") == 0; }

char AsciiUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

bool StartsWithWord(const char* text, const char* word) {
    for (; *word != 0; ++text, ++word)
        if (AsciiUpper(*text) != *word) return false;
    return true;
}

// The character set a variable other than C or POSIX stands for.
TerminalCharset CharsetOf(const LocaleVariable& variable) {
    const char* name = variable.codeset != nullptr ? variable.codeset : variable.value;
    return NamesUtf8(name) ? TerminalCharset::Utf8 : TerminalCharset::EightBit;
}

// Whether a variable below the C locale names a character set of its own:
// one it was loaded with, or, when it can't be loaded, one its name gives
// after a dot (ru_RU.KOI8-R).
bool NamesACharset(const LocaleVariable& variable) {
    if (!IsSet(variable) || IsPlainCLocale(variable.value)) return false;
    return variable.codeset != nullptr || std::strchr(variable.value, '.') != nullptr;
}

}  // namespace

bool NamesUtf8(const char* name) {
    for (; *name != 0; ++name)
        if (StartsWithWord(name, "UTF-8") || StartsWithWord(name, "UTF8")) return true;
    return false;
}

TerminalCharset TerminalCharsetFor(const LocaleVariable (&variables)[3]) {
    std::size_t chosen = 0;
    while (chosen < 3 && !IsSet(variables[chosen])) ++chosen;
    if (chosen < 3 && !IsPlainCLocale(variables[chosen].value)) return CharsetOf(variables[chosen]);
    for (std::size_t lower = chosen + 1; lower < 3; ++lower)
        if (NamesACharset(variables[lower]) && CharsetOf(variables[lower]) == TerminalCharset::EightBit)
            return TerminalCharset::EightBit;
    return TerminalCharset::Utf8;
}
