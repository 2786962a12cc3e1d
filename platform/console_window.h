#pragma once

#include <cstdint>

// A program double-clicked in Explorer gets a console window of its own,
// which closes when the program ends: the report would flash by unread. So
// the program then waits for a key before it ends, but only then: a shell,
// an IDE, a redirection, a scheduled task or a service never waits.

// The decision, from facts that the caller gathers: standard output and
// standard input are the console, this is the only process attached to it,
// and the process that started this one is Explorer (parentName is its file
// name, or a path ending in it; nullptr when unknown). A process that
// started after this one (parentStartedFirst false) has only taken the id
// of a parent that has ended, and is no parent.
bool ShouldWaitForKey(bool outputIsConsole, bool inputIsConsole, uint32_t consoleProcesses,
                      const wchar_t* parentName, bool parentStartedFirst);

// Whether an event of the console's input ends the wait: a key pressed, but
// not a key released, nor Shift, Ctrl, Alt, the Windows keys or a lock key
// alone; no mouse, focus, menu or window-size event. virtualKey is the
// key's Windows virtual-key code.
bool EndsTheWait(bool isKeyEvent, bool keyDown, uint16_t virtualKey);

// After the report: on Windows, when the decision says so, writes an empty
// line and "Press any key to close this window." to the console and waits
// for one key. Ctrl+C counts as a key; Ctrl+Break or closing the window end
// the run as well, all with the report's status. Nothing elsewhere.
void WaitForKeyInOwnConsoleWindow(int status);
