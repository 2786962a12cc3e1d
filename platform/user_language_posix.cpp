#include <cstdlib>

#include "platform/user_language.h"

// Asked afresh for each note, which is rare and cheap: a function-local
// static would need the C++ runtime's guard, and with it libstdc++ loaded
// and relocated at every start.
Language UserLanguage() {
    return LanguageOfLocale(std::getenv("LANGUAGE"), std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"),
                            std::getenv("LANG"));
}
