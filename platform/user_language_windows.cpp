#include "platform/user_language.h"
#include "platform/windows_api.h"

Language UserLanguage() {
    static const Language language = LanguageOfUiLanguage(GetUserDefaultUILanguage());
    return language;
}
