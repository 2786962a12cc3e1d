// The rule of which character set a POSIX terminal shows.
#include "system/locale_charset.h"

#include <cstring>

#include "system/ascii_names.h"

namespace {

bool IsPlainCLocale(const char* value) { return std::strcmp(value, "C") == 0 || std::strcmp(value, "POSIX") == 0; }

// Whether the C library runs the process in the C locale for this variable:
// C or POSIX, or a locale it can't load whose name gives no character set
// (LANG=de_DE where only de_DE.UTF-8 is installed).
bool CountsAsCLocale(const LocaleVariable& variable) {
    return IsPlainCLocale(variable.value) ||
           (variable.codeset == nullptr && std::strchr(variable.value, '.') == nullptr);
}

// The character set a variable other than C or POSIX stands for.
LocaleCharset CharsetOf(const LocaleVariable& variable) {
    const char* name = variable.codeset != nullptr ? variable.codeset : variable.value;
    if (NamesUtf8(name)) return LocaleCharset::Utf8;
    return variable.multiByte ? LocaleCharset::MultiByte : LocaleCharset::EightBit;
}

// Whether a variable below the C locale names a character set of its own:
// one it was loaded with, or, when it can't be loaded, one its name gives
// after a dot (ru_RU.KOI8-R).
bool NamesACharset(const LocaleVariable& variable) { return IsSet(variable.value) && !CountsAsCLocale(variable); }

}  // namespace

bool NamesUtf8(const char* name) {
    for (; *name != 0; ++name)
        if (StartsWithWord(name, "UTF-8") || StartsWithWord(name, "UTF8")) return true;
    return false;
}

LocaleCharset LocaleCharsetFor(const LocaleVariable (&variables)[3], std::size_t* namingVariable) {
    std::size_t chosen = 0;
    while (chosen < 3 && !IsSet(variables[chosen].value)) ++chosen;
    std::size_t naming = chosen;
    LocaleCharset charset = LocaleCharset::Utf8;
    if (chosen < 3 && !CountsAsCLocale(variables[chosen])) {
        charset = CharsetOf(variables[chosen]);
    } else {
        // The first lower variable that names a character set decides,
        // UTF-8 or not.
        for (std::size_t lower = chosen + 1; lower < 3; ++lower) {
            if (NamesACharset(variables[lower])) {
                charset = CharsetOf(variables[lower]);
                naming = lower;
                break;
            }
        }
    }
    if (namingVariable != nullptr) *namingVariable = naming;
    return charset;
}

void CharsetName(const LocaleVariable& variable, char* name, std::size_t size) {
    if (size == 0) return;
    const char* from = variable.codeset;
    std::size_t length = from != nullptr ? std::strlen(from) : 0;
    if (from == nullptr && IsSet(variable.value) && (from = std::strchr(variable.value, '.')) != nullptr) {
        ++from;
        const char* modifier = std::strchr(from, '@');
        length = modifier != nullptr ? static_cast<std::size_t>(modifier - from) : std::strlen(from);
    }
    if (length >= size) length = size - 1;
    if (length > 0) std::memcpy(name, from, length);
    name[length] = 0;
}
