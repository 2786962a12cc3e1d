#include "platform/system_words.h"

#include <clocale>
#include <cstdio>
#include <cstring>

const char* SystemWords(int code, Language language) {
    static char english[256];
    static char words[256];
    // The report is written in the C locale, whose words are English.
    std::snprintf(english, sizeof english, "%s", std::strerror(code));
    if (language == Language::English) return english;
    // The C library finds its translations by LC_MESSAGES and hands them
    // over in LC_CTYPE's character set: asked in the user's messages locale
    // and in UTF-8, and then back to the C locale.
    const bool translated =
        std::setlocale(LC_MESSAGES, "") != nullptr && std::setlocale(LC_CTYPE, "C.UTF-8") != nullptr;
    if (translated) std::snprintf(words, sizeof words, "%s", std::strerror(code));
    std::setlocale(LC_MESSAGES, "C");
    std::setlocale(LC_CTYPE, "C");
    return translated && std::strcmp(words, english) != 0 ? words : nullptr;
}
