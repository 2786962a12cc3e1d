// The user's UI language, as Windows gives it.
#include "system/user_locale.h"
#include "system/windows_api.h"

uint16_t UserUiLanguage() { return GetUserDefaultUILanguage(); }
