// When the program waits for a key before its console window closes: only
// when Explorer gave it a console of its own.

#include <gtest/gtest.h>

#include "platform/console_window.h"

namespace {

struct WindowCase {
    const char* name;
    bool outputIsConsole;
    bool inputIsConsole;
    uint32_t consoleProcesses;
    const wchar_t* parentName;
    bool waits;
};

void PrintTo(const WindowCase& c, std::ostream* os) { *os << c.name; }

class ConsoleWindow : public testing::TestWithParam<WindowCase> {};

TEST_P(ConsoleWindow, WaitsForAKeyOnlyInAWindowOfItsOwnFromExplorer) {
    const WindowCase& c = GetParam();
    EXPECT_EQ(ShouldWaitForKey(c.outputIsConsole, c.inputIsConsole, c.consoleProcesses, c.parentName), c.waits);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ConsoleWindow,
    testing::Values(WindowCase{"DoubleClickedInExplorer", true, true, 1, L"explorer.exe", true},
                    WindowCase{"ExplorerInCapitals", true, true, 1, L"EXPLORER.EXE", true},
                    WindowCase{"ExplorerAsAPath", true, true, 1, L"C:\\Windows\\Explorer.exe", true},
                    WindowCase{"SharesTheConsoleWithAShell", true, true, 2, L"explorer.exe", false},
                    WindowCase{"ProcessListUnknown", true, true, 0, L"explorer.exe", false},
                    WindowCase{"OutputRedirected", false, true, 1, L"explorer.exe", false},
                    WindowCase{"InputRedirected", true, false, 1, L"explorer.exe", false},
                    WindowCase{"StartedByCmd", true, true, 1, L"cmd.exe", false},
                    WindowCase{"ScheduledTaskOrService", true, true, 1, L"svchost.exe", false},
                    WindowCase{"ParentUnknown", true, true, 1, nullptr, false},
                    WindowCase{"NameThatEndsInExplorer", true, true, 1, L"myexplorer.exe", false},
                    WindowCase{"NameThatStartsWithExplorer", true, true, 1, L"explorer.exe.bak", false},
                    WindowCase{"NotAConsoleAtAll", false, false, 0, nullptr, false}),
    [](const testing::TestParamInfo<WindowCase>& info) { return std::string(info.param.name); });

}  // namespace
