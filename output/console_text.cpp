// Text for a Windows console, gathered as UTF-16 units.
#include "output/console_text.h"

namespace {

ConsoleWriter Writer = nullptr;
bool Refused = false;
wchar_t Text[kConsoleUnits];
std::size_t Used = 0;

// A character takes at most two units (a surrogate pair, or CR LF).
void MakeRoomForCharacter() {
    if (kConsoleUnits - Used < 2) FlushConsoleText();
}

void PutUnit(wchar_t unit) { Text[Used++] = unit; }

bool IsHighSurrogate(wchar_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLowSurrogate(wchar_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

}  // namespace

void SetConsoleWriter(ConsoleWriter writer) {
    Writer = writer;
    Refused = false;
    Used = 0;
}

void PutConsoleCharacter(uint32_t codePoint) {
    MakeRoomForCharacter();
    if (codePoint == '\n') {
        PutUnit(L'\r');
        PutUnit(L'\n');
        return;
    }
    if (codePoint >= 0x10000) {
        codePoint -= 0x10000;
        PutUnit(static_cast<wchar_t>(0xD800 + (codePoint >> 10)));
        PutUnit(static_cast<wchar_t>(0xDC00 + (codePoint & 0x3FF)));
    } else {
        PutUnit(static_cast<wchar_t>(codePoint));
    }
}

void PutConsoleUnits(const wchar_t* units) {
    for (; *units != 0; ++units) {
        MakeRoomForCharacter();
        PutUnit(*units);
        if (IsHighSurrogate(units[0]) && IsLowSurrogate(units[1])) PutUnit(*++units);
    }
}

bool FlushConsoleText() {
    // After a refusal the rest is dropped: the run ends with status 1.
    if (Used > 0 && !Refused) Refused = !Writer(Text, Used);
    Used = 0;
    return !Refused;
}
