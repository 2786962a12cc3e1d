// The C library's words for an errno value.
#include "system/error_messages.h"

#include <clocale>
#include <cstdio>
#include <cstring>

const char* ErrorMessage(unsigned long code, bool inUsersLanguage) {
    static char english[256];
    static char words[256];
    const int error = static_cast<int>(code);
    // The report is written in the C locale, whose words are English.
    std::snprintf(english, sizeof english, "%s", std::strerror(error));
    if (!inUsersLanguage) return english;
    // The C library finds its translations by LC_MESSAGES and hands them
    // over in LC_CTYPE's character set: asked in the user's messages locale
    // and in UTF-8, and then back to the C locale.
    const bool translated =
        std::setlocale(LC_MESSAGES, "") != nullptr && std::setlocale(LC_CTYPE, "C.UTF-8") != nullptr;
    if (translated) std::snprintf(words, sizeof words, "%s", std::strerror(error));
    std::setlocale(LC_MESSAGES, "C");
    std::setlocale(LC_CTYPE, "C");
    return translated && std::strcmp(words, english) != 0 ? words : nullptr;
}
