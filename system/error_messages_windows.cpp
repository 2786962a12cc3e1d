// The system's message for an error code, in the user's language.
#include "system/error_messages.h"

#include <cwchar>

#include "system/windows_api.h"

const char* ErrorMessage(unsigned long code, bool) {
    static wchar_t text[1024];
    static char words[3 * 1024];
    // A message may hold inserts (%1) that only its own caller fills in:
    // they stay as written.
    DWORD units = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code, 0, text,
                                 static_cast<DWORD>(sizeof text / sizeof text[0]), nullptr);
    if (units == 0) {
        const int length = swprintf(text, sizeof text / sizeof text[0], L"error %lu", code);
        units = length > 0 ? static_cast<DWORD>(length) : 0;
    }
    // The message ends in a line break, and may hold more: one line of it.
    for (DWORD i = 0; i < units; ++i)
        if (text[i] == L'\r' || text[i] == L'\n') units = i;
    while (units > 0 && text[units - 1] == L' ') --units;
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, static_cast<int>(units), words,
                                         static_cast<int>(sizeof words - 1), nullptr, nullptr);
    words[size > 0 ? size : 0] = 0;
    return words;
}
