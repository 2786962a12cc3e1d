// The console window's decisions, from facts the caller gathers.
#include "system/console_window.h"

#include <cstddef>

#include "system/ascii_names.h"

namespace {

constexpr wchar_t kExplorer[] = L"EXPLORER.EXE";

// Windows file names ignore case: EXPLORER.EXE is Explorer too.
bool NamesExplorer(const wchar_t* name) {
    const wchar_t* fileName = name;
    for (const wchar_t* unit = name; *unit != 0; ++unit)
        if (*unit == L'\\' || *unit == L'/') fileName = unit + 1;
    return StartsWithWord(fileName, kExplorer) && fileName[sizeof kExplorer / sizeof kExplorer[0] - 1] == 0;
}

// Windows's virtual-key codes of the keys that, alone, don't close the
// window: Shift, Ctrl, Alt (either side, or unsided), the Windows keys and
// the lock keys.
constexpr uint16_t kModifierKeys[] = {
    0x10, 0x11, 0x12,              // VK_SHIFT, VK_CONTROL, VK_MENU
    0xA0, 0xA1, 0xA2, 0xA3, 0xA4, 0xA5,  // VK_LSHIFT .. VK_RMENU
    0x5B, 0x5C,                    // VK_LWIN, VK_RWIN
    0x14, 0x90, 0x91,              // VK_CAPITAL, VK_NUMLOCK, VK_SCROLL
};

}  // namespace

bool ShouldWaitForKey(bool outputIsConsole, bool inputIsConsole, uint32_t consoleProcesses,
                      const wchar_t* parentName, bool parentStartedFirst) {
    return outputIsConsole && inputIsConsole && consoleProcesses == 1 && parentName != nullptr &&
           parentStartedFirst && NamesExplorer(parentName);
}

bool EndsTheWait(bool isKeyEvent, bool keyDown, uint16_t virtualKey) {
    if (!isKeyEvent || !keyDown) return false;
    for (const uint16_t modifier : kModifierKeys)
        if (virtualKey == modifier) return false;
    return true;
}

bool StartedNoLater(uint64_t parentStart, uint64_t ownStart) {
    return parentStart != 0 && ownStart != 0 && parentStart <= ownStart;
}

int StatusOnConsoleSignal(uint32_t, int reportStatus) { return reportStatus; }
