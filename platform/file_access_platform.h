#pragma once

#include <cstdint>
#include <cstdio>

// Each platform's half of the file access, in file_access_posix.cpp or
// file_access_windows.cpp; file_access.cpp builds the rest on it.

// Opens a regular file for binary reading and nothing else; nullptr, with
// the reason kept for ExplainOpenFailure, when it can't.
std::FILE* OpenRegularFile(const char* path);

// The system's code for why the stream's last read failed: errno on POSIX,
// on Windows the system error that the C runtime keeps in _doserrno.
unsigned long ReadFailureReason();

// fseek with 64-bit offsets.
int SeekOffset(std::FILE* file, int64_t offset, int origin);
