#include <cstdlib>

#include "platform/user_language.h"

Language UserLanguage() {
    static const Language language = LanguageOfLocale(std::getenv("LANGUAGE"), std::getenv("LC_ALL"),
                                                      std::getenv("LC_MESSAGES"), std::getenv("LANG"));
    return language;
}
