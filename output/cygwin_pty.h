#pragma once

// The names of Cygwin's and MSYS2's terminal pipes.

#include <cstddef>

// Cygwin's and MSYS2's terminals (mintty, Git Bash) show UTF-8 but are no
// Windows console: a program sees each of their pseudo-terminals as a pair
// of named pipes, such as \msys-1888ae32e00d56aa-pty0-to-master for what it
// writes. Whether a pipe's name (as the system gives it, `length` UTF-16
// units, not zero-terminated) is such a pipe: its last component is
// "msys-" or "cygwin-", anything, "-pty", the terminal's number, and
// "-to-master" or "-from-master", with or without "-nat" after it.
bool IsCygwinPtyName(const wchar_t* name, std::size_t length);
