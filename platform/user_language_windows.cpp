/*
 * Maps the user's Windows default UI language to a Language.
 */
#include "platform/user_language.h"
#include "platform/windows_api.h"

Language UserLanguage() { return LanguageOfUiLanguage(GetUserDefaultUILanguage()); }
