#pragma once

// Each platform's half of the file access, in file_access_posix.cpp or
// file_access_windows.cpp; file_access.cpp builds the rest on it.

#include <cstdint>
#include <cstdio>

#include "system/file_access.h"

// Opens a regular file for binary reading and nothing else; nullptr, with
// why in `failure`, when it can't.
std::FILE* OpenRegularFile(const char* path, OpenFailure& failure);

// The system's code for why the stream's last read failed: errno on POSIX,
// on Windows the system error that the C runtime keeps in _doserrno.
unsigned long ReadFailureReason();

// Says why an open failed: the system's code, or 0 for what is no file.
inline std::FILE* Refuse(OpenFailure& failure, unsigned long code) {
    failure = OpenFailure{code == 0, code};
    return nullptr;
}

// fseek with 64-bit offsets.
int SeekOffset(std::FILE* file, int64_t offset, int origin);
