// The user's messages locale, as the environment and the C library give it.
#include <clocale>
#include <cstdlib>

#include "system/user_locale.h"

// Asked afresh for each note, which is rare and cheap: a function-local
// static would need the C++ runtime's guard, and with it libstdc++ loaded
// and relocated at every start. The report is written in the C locale,
// which the messages' locale is set back to.
MessagesLocale UsersMessagesLocale() {
    const bool loads = std::setlocale(LC_MESSAGES, "") != nullptr;
    std::setlocale(LC_MESSAGES, "C");
    return MessagesLocale{std::getenv("LANGUAGE"), std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"),
                          std::getenv("LANG"), loads};
}
