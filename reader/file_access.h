#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

// The few file operations the reader needs, with 64-bit offsets on every
// platform (long is 32 bits on Windows, so plain fseek/ftell would stop at 2 GiB).

// Opens for binary reading; nullptr when the file can't be opened. The path
// is UTF-8 where it is valid UTF-8 (Windows opens it by its Unicode name),
// and bytes for the platform's own calls otherwise.
std::FILE* OpenForReading(const char* path);

// The path as the report shows it: on Windows in Windows-1251, the code page
// of the comment lines, with '?' for a character that Windows-1251 lacks; on
// other platforms, and for a path that isn't valid UTF-8, as it is.
const char* PathForDisplay(const char* path);

// The stream's length in bytes, or 0 when it can't be measured. Leaves the
// stream at its start.
int64_t MeasureAndRewind(std::FILE* file);

// Both return false when the stream can't be positioned there.
bool SeekTo(std::FILE* file, uint64_t offset);
bool SkipForward(std::FILE* file, uint64_t count);

// Reads up to count bytes into destination; returns how many arrived.
std::size_t ReadBytes(std::FILE* file, uint8_t* destination, std::size_t count);
