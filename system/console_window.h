#pragma once

// The console window that Explorer opens for a double-clicked program.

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

// Whether a process that started at parentStart started no later than this
// one, which started at ownStart; both as Windows counts them, 0 when
// unknown. An id is reused once its process has ended: the process that
// holds the parent's id now may have started later, and is no parent. A
// start that can't be told is no proof either.
bool StartedNoLater(uint64_t parentStart, uint64_t ownStart);

// The status the run ends with when a console signal ends the wait: the
// report's, whatever the signal (signal is Windows's CTRL_*_EVENT code:
// Ctrl+C, Ctrl+Break, the window closed, logging off, shutting down), as a
// key ends it. Left to the system, a signal would end the run with a status
// of its own.
int StatusOnConsoleSignal(uint32_t signal, int reportStatus);

#if defined(_WIN32)
// Asks the system when the process with this id started, and when this one
// did: StartedNoLater of the two.
bool ProcessStartedNoLaterThanThisOne(uint32_t processId);
#endif

// Whether the program runs in a console window of its own that Explorer
// opened, by the decision above and the facts the system gives; on POSIX
// never.
bool InOwnConsoleWindow();

// After the report, in such a window: writes an empty line and the prompt
// (UTF-8: "Press any key to close this window." in the user's language) to
// the console and waits for one key. Ctrl+C counts as a key; Ctrl+Break or
// closing the window end the run as well, all with the report's status.
void WaitForKeyInOwnConsoleWindow(int status, const char* prompt);
