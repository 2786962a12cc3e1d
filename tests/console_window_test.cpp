// When the program waits for a key before its console window closes: only
// when Explorer gave it a console of its own.

#include <gtest/gtest.h>

#include "system/console_window.h"

namespace {

struct WindowCase {
    const char* name;
    bool outputIsConsole;
    bool inputIsConsole;
    uint32_t consoleProcesses;
    const wchar_t* parentName;
    bool parentStartedFirst;
    bool waits;
};

void PrintTo(const WindowCase& c, std::ostream* os) { *os << c.name; }

class ConsoleWindow : public testing::TestWithParam<WindowCase> {};

TEST_P(ConsoleWindow, WaitsForAKeyOnlyInAWindowOfItsOwnFromExplorer) {
    const WindowCase& c = GetParam();
    EXPECT_EQ(ShouldWaitForKey(c.outputIsConsole, c.inputIsConsole, c.consoleProcesses, c.parentName, c.parentStartedFirst), c.waits);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ConsoleWindow,
    testing::Values(WindowCase{"DoubleClickedInExplorer", true, true, 1, L"explorer.exe", true, true},
                    WindowCase{"ExplorerInCapitals", true, true, 1, L"EXPLORER.EXE", true, true},
                    WindowCase{"ExplorerAsAPath", true, true, 1, L"C:\\Windows\\Explorer.exe", true, true},
                    WindowCase{"SharesTheConsoleWithAShell", true, true, 2, L"explorer.exe", true, false},
                    WindowCase{"ProcessListUnknown", true, true, 0, L"explorer.exe", true, false},
                    WindowCase{"OutputRedirected", false, true, 1, L"explorer.exe", true, false},
                    WindowCase{"InputRedirected", true, false, 1, L"explorer.exe", true, false},
                    WindowCase{"StartedByCmd", true, true, 1, L"cmd.exe", true, false},
                    WindowCase{"ScheduledTaskOrService", true, true, 1, L"svchost.exe", true, false},
                    WindowCase{"ParentUnknown", true, true, 1, nullptr, true, false},
                    WindowCase{"NameThatEndsInExplorer", true, true, 1, L"myexplorer.exe", true, false},
                    WindowCase{"NameThatStartsWithExplorer", true, true, 1, L"explorer.exe.bak", true, false},
                    // The launcher has ended and an Explorer started later holds its id.
                    WindowCase{"ExplorerThatStartedAfterThisProcess", true, true, 1, L"explorer.exe", false, false},
                    WindowCase{"NotAConsoleAtAll", false, false, 0, nullptr, true, false}),
    [](const testing::TestParamInfo<WindowCase>& info) { return std::string(info.param.name); });

struct KeyCase {
    const char* name;
    bool isKeyEvent;
    bool keyDown;
    uint16_t virtualKey;  // Windows's virtual-key code
    bool ends;
};

void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

class WaitForKey : public testing::TestWithParam<KeyCase> {};

TEST_P(WaitForKey, OnlyAKeyPressedEndsIt) {
    const KeyCase& c = GetParam();
    EXPECT_EQ(EndsTheWait(c.isKeyEvent, c.keyDown, c.virtualKey), c.ends);
}

// Focus, mouse, menu and window-size events come as other events than keys,
// whatever the code field holds.
INSTANTIATE_TEST_SUITE_P(
    Events, WaitForKey,
    testing::Values(KeyCase{"LetterPressed", true, true, 'A', true}, KeyCase{"EnterPressed", true, true, 0x0D, true},
                    KeyCase{"SpacePressed", true, true, 0x20, true}, KeyCase{"EscapePressed", true, true, 0x1B, true},
                    KeyCase{"CtrlCIsTheLetterC", true, true, 'C', true}, KeyCase{"LetterReleased", true, false, 'A', false},
                    KeyCase{"EnterReleased", true, false, 0x0D, false}, KeyCase{"Shift", true, true, 0x10, false},
                    KeyCase{"Ctrl", true, true, 0x11, false}, KeyCase{"Alt", true, true, 0x12, false},
                    KeyCase{"LeftShift", true, true, 0xA0, false}, KeyCase{"RightCtrl", true, true, 0xA3, false},
                    KeyCase{"RightAlt", true, true, 0xA5, false}, KeyCase{"LeftWindows", true, true, 0x5B, false},
                    KeyCase{"RightWindows", true, true, 0x5C, false}, KeyCase{"CapsLock", true, true, 0x14, false},
                    KeyCase{"NumLock", true, true, 0x90, false}, KeyCase{"ScrollLock", true, true, 0x91, false},
                    KeyCase{"FocusEvent", false, true, 'A', false}, KeyCase{"MouseEvent", false, true, 0x01, false},
                    KeyCase{"WindowSizeEvent", false, false, 0, false}),
    [](const testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.name); });

// Whether the process that holds the parent's id is the parent: it must
// have started no later than this one, and both start times must be known.
TEST(ParentStart, OnlyAProcessKnownToHaveStartedNoLaterIsTheParent) {
    constexpr uint64_t kOwnStart = 133000000000000000;
    EXPECT_TRUE(StartedNoLater(kOwnStart - 1, kOwnStart));
    EXPECT_TRUE(StartedNoLater(kOwnStart, kOwnStart)) << "started in the same tick";
    EXPECT_FALSE(StartedNoLater(kOwnStart + 1, kOwnStart)) << "took the id of a parent that has ended";
    EXPECT_FALSE(StartedNoLater(0, kOwnStart)) << "the parent's start can't be told";
    EXPECT_FALSE(StartedNoLater(kOwnStart - 1, 0)) << "this process's start can't be told";
}

// Wine delivers neither Ctrl+Break nor the window's closing to the program,
// so the status such a signal ends the wait with is checked here: the
// report's, for every signal Windows sends a console's processes.
TEST(ConsoleSignal, EndsTheWaitWithTheReportsStatus) {
    // CTRL_C_EVENT, CTRL_BREAK_EVENT, CTRL_CLOSE_EVENT, CTRL_LOGOFF_EVENT, CTRL_SHUTDOWN_EVENT
    for (const uint32_t signal : {0u, 1u, 2u, 5u, 6u}) {
        EXPECT_EQ(StatusOnConsoleSignal(signal, 1), 1) << "signal " << signal;
        EXPECT_EQ(StatusOnConsoleSignal(signal, 0), 0) << "signal " << signal;
    }
}

}  // namespace
