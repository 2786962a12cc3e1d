/*
 * Decides from caller-given LC_ALL, LC_CTYPE and LANG facts whether a terminal shows UTF-8, and
 * names a variable's character set. TerminalCharsetFor lets the first set variable decide through
 * CharsetOf unless it is C or POSIX, and then looks lower for one naming an 8-bit set. CharsetName
 * takes the loaded codeset, or else the name's text after a dot.
 */
#include "platform/terminal_charset.h"

#include <cstring>

namespace {

bool IsSet(const LocaleVariable& variable) { return variable.value != nullptr && *variable.value != 0; }

bool IsPlainCLocale(const char* value) { return std::strcmp(value, "C") == 0 || std::strcmp(value, "POSIX") == 0; }

char AsciiUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

bool StartsWithWord(const char* text, const char* word) {
    // Compares case-insensitively against an uppercase word; a shorter text fails at its
    // terminating zero, which equals no letter.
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
    // Tries the words at every offset, so en_US.utf8 matches at offset 6.
    for (; *name != 0; ++name)
        if (StartsWithWord(name, "UTF-8") || StartsWithWord(name, "UTF8")) return true;
    return false;
}

TerminalCharset TerminalCharsetFor(const LocaleVariable (&variables)[3], std::size_t* eightBitVariable) {
    std::size_t chosen = 0;
    while (chosen < 3 && !IsSet(variables[chosen])) ++chosen;
    std::size_t naming = chosen;
    TerminalCharset charset = TerminalCharset::Utf8;
    if (chosen < 3 && !IsPlainCLocale(variables[chosen].value)) {
        charset = CharsetOf(variables[chosen]);
    } else {
        // Under C, POSIX or nothing set, scans only the lower variables and stops at the first one
        // naming an 8-bit set: LC_ALL=C with LANG=ru_RU.KOI8-R gives EightBit, with naming 2.
        for (std::size_t lower = chosen + 1; lower < 3 && charset == TerminalCharset::Utf8; ++lower) {
            if (NamesACharset(variables[lower]) && CharsetOf(variables[lower]) == TerminalCharset::EightBit) {
                charset = TerminalCharset::EightBit;
                naming = lower;
            }
        }
    }
    if (eightBitVariable != nullptr) *eightBitVariable = naming;
    return charset;
}

void CharsetName(const LocaleVariable& variable, char* name, std::size_t size) {
    if (size == 0) return;
    const char* from = variable.codeset;
    std::size_t length = from != nullptr ? std::strlen(from) : 0;
    // Without a codeset, takes the text after the name's first dot, up to any @.
    if (from == nullptr && IsSet(variable) && (from = std::strchr(variable.value, '.')) != nullptr) {
        ++from;
        const char* modifier = std::strchr(from, '@');
        length = modifier != nullptr ? static_cast<std::size_t>(modifier - from) : std::strlen(from);
    }
    if (length >= size) length = size - 1;
    if (length > 0) std::memcpy(name, from, length);
    name[length] = 0;
}
