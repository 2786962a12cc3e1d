#pragma once

// The one way the program includes the Windows API. The SDK's <windows.h>
// defines min and max as macros, which break std::numeric_limits<T>::max()
// and std::min; NOMINMAX keeps them out. WIN32_LEAN_AND_MEAN leaves out the
// GUI, network and COM headers, which the program doesn't use.
#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

// Whether a handle is a console (rather than a file, a pipe or nothing).
inline bool IsConsole(HANDLE handle) {
    DWORD mode = 0;
    return handle != nullptr && handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode) != 0;
}
