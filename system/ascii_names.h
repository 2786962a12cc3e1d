#pragma once

// Case-blind comparisons of ASCII words in locale and Windows names.

#include <cstddef>
#include <cwchar>

// Small comparisons of ASCII words inside names: locale and character-set
// names, which the C library matches in any case, and Windows file and
// device names, which Windows matches so too. A letter beyond ASCII stays as
// it is: no locale decides how these names compare.

// Whether a locale variable's value counts as set: an empty one is as good
// as unset, as the C library takes it.
inline bool IsSet(const char* value) { return value != nullptr && *value != 0; }

inline char AsciiUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
inline wchar_t AsciiUpper(wchar_t unit) {
    return unit >= L'a' && unit <= L'z' ? static_cast<wchar_t>(unit - L'a' + L'A') : unit;
}

// Whether text starts with word, an upper-case ASCII word, in any case.
inline bool StartsWithWord(const char* text, const char* word) {
    for (; *word != 0; ++text, ++word)
        if (AsciiUpper(*text) != *word) return false;
    return true;
}
inline bool StartsWithWord(const wchar_t* text, const wchar_t* word) {
    for (; *word != 0; ++text, ++word)
        if (AsciiUpper(*text) != *word) return false;
    return true;
}

// Whether text (its first `length` units, or up to its zero) starts or ends
// with the affix, exactly.
inline bool StartsWith(const wchar_t* text, std::size_t length, const wchar_t* prefix) {
    const std::size_t prefixLength = std::wcslen(prefix);
    return length >= prefixLength && std::wmemcmp(text, prefix, prefixLength) == 0;
}
inline bool StartsWith(const wchar_t* text, const wchar_t* prefix) {
    return std::wcsncmp(text, prefix, std::wcslen(prefix)) == 0;
}
inline bool EndsWith(const wchar_t* text, std::size_t length, const wchar_t* suffix) {
    const std::size_t suffixLength = std::wcslen(suffix);
    return length >= suffixLength && std::wmemcmp(text + length - suffixLength, suffix, suffixLength) == 0;
}
