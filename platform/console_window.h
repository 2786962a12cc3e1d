#pragma once

#include <cstdint>

// A program double-clicked in Explorer gets a console window of its own,
// which closes when the program ends: the report would flash by unread. So
// the program then waits for a key before it ends, but only then: a shell,
// an IDE, a redirection, a scheduled task or a service never waits.

// The decision, from facts that the caller gathers: standard output and
// standard input are the console, this is the only process attached to it,
// and the process that started this one is Explorer (parentName is its file
// name, or a path ending in it; nullptr when unknown).
bool ShouldWaitForKey(bool outputIsConsole, bool inputIsConsole, uint32_t consoleProcesses,
                      const wchar_t* parentName);

// After the report: on Windows, when the decision says so, writes an empty
// line and "Press any key to close this window." to the console and waits
// for one key. Nothing elsewhere.
void WaitForKeyInOwnConsoleWindow();
