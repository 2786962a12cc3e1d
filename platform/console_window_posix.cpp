#include "platform/console_window.h"

// A POSIX terminal stays open when the program ends: nothing to wait for.
void WaitForKeyInOwnConsoleWindow(int) {}
