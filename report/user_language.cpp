// The rule of the notes' language.
#include "report/user_language.h"

#include <cstring>

#include "system/ascii_names.h"
#include "system/user_locale.h"

namespace {

// The language part of a locale name or of a LANGUAGE entry: "ru" of
// ru_RU.UTF-8, ru@petr1708 and ru:en.
bool SaysRussian(const char* name) {
    // strcspn measures up to the first of "_.@:", so "ru_RU.UTF-8" and "ru:en" give 2 and match,
    // while "rus" gives 3 and an empty name gives 0: neither is Russian.
    const std::size_t length = std::strcspn(name, "_.@:");
    return length == 2 && std::strncmp(name, "ru", 2) == 0;
}

// A LANGID keeps its primary language in the low ten bits: 0x0419 & 0x3FF is 0x19, Russian.
constexpr uint16_t kPrimaryLanguageMask = 0x3FF;
constexpr uint16_t kRussianPrimaryLanguage = 0x19;  // LANG_RUSSIAN

}  // namespace

Language LanguageOfLocale(const char* language, const char* lcAll, const char* lcMessages, const char* lang,
                          bool loads) {
    // With none set, locale is lang, which may be nullptr; the IsSet test below takes that as
    // English.
    const char* locale = IsSet(lcAll) ? lcAll : IsSet(lcMessages) ? lcMessages : lang;
    if (!loads || !IsSet(locale) || std::strcmp(locale, "C") == 0 || std::strcmp(locale, "POSIX") == 0)
        return Language::English;
    // LANGUAGE counts only once the locale passed the test above: LANGUAGE=ru with LANG=C stays
    // English.
    const char* decides = IsSet(language) ? language : locale;
    return SaysRussian(decides) ? Language::Russian : Language::English;
}

Language LanguageOfUiLanguage(uint16_t languageId) {
    return (languageId & kPrimaryLanguageMask) == kRussianPrimaryLanguage ? Language::Russian : Language::English;
}

Language UserLanguage() {
#if defined(_WIN32)
    return LanguageOfUiLanguage(UserUiLanguage());
#else
    const MessagesLocale locale = UsersMessagesLocale();
    return LanguageOfLocale(locale.language, locale.lcAll, locale.lcMessages, locale.lang, locale.loads);
#endif
}
