// The POSIX half of the console window.
#include "system/console_window.h"

// A POSIX terminal stays open when the program ends: nothing to wait for.
bool InOwnConsoleWindow() { return false; }
void WaitForKeyInOwnConsoleWindow(int, const char*) {}
