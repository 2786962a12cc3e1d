#include "platform/system_words.h"

#include <clocale>
#include <cstdio>
#include <cstring>

const char* SystemWords(int code) {
    static char words[256];
    // The C library finds its translations by LC_MESSAGES and hands them
    // over in LC_CTYPE's character set: asked in the user's messages locale
    // and in UTF-8, and then back to the C locale, in which the report is
    // written.
    const bool translated =
        std::setlocale(LC_MESSAGES, "") != nullptr && std::setlocale(LC_CTYPE, "C.UTF-8") != nullptr;
    if (!translated) std::setlocale(LC_MESSAGES, "C");
    std::snprintf(words, sizeof words, "%s", std::strerror(code));
    std::setlocale(LC_MESSAGES, "C");
    std::setlocale(LC_CTYPE, "C");
    return words;
}
