#pragma once

// The few file operations the reader needs, with 64-bit offsets on every
// platform; they say what failed and leave telling the user to the caller.
// Each platform's own half is in file_access_posix.cpp or
// file_access_windows.cpp.

#include <cstddef>
#include <cstdint>
#include <cstdio>

// Why a file couldn't be opened: the system's error code (errno on POSIX, a
// system error code on Windows), or no code for what is a folder or a
// device rather than a file.
struct OpenFailure {
    bool notAFile;
    unsigned long code;
};

// Opens for binary reading; nullptr, with why in `failure`, when the file
// can't be opened. The path is UTF-8 where it is valid UTF-8 (Windows opens
// it by its Unicode name), and otherwise bytes for the platform (the ANSI
// code page on Windows).
std::FILE* OpenForReading(const char* path, OpenFailure& failure);

#if defined(_WIN32)
// The longest path that Windows accepts, in UTF-16 units with the terminator.
constexpr int kMaxPathUnits = 32768;

// The path in UTF-16, or nullptr when it isn't valid UTF-8. Valid until the
// next call of this or WidenPath.
const wchar_t* WidenUtf8Path(const char* path);

// The path in UTF-16, read as UTF-8 where it is valid UTF-8 and in the ANSI
// code page otherwise. Valid until the next call of this or WidenUtf8Path.
const wchar_t* WidenPath(const char* path);

// The name under which to open a path: a path of MAX_PATH (260) UTF-16 units
// or more in its extended-length form, made from its full path (\\?\C:\...,
// or \\?\UNC\server\share\... for a network path); anything shorter, or
// already in the \\?\ or \\.\ form (also when written //?/ or //./), as it
// is. Valid until the next call.
const wchar_t* PathToOpen(const wchar_t* path);

#endif

// The length in bytes of the file the stream reads, or 0 when it can't be
// measured; asked of the file, so the stream is neither read nor moved.
int64_t FileSize(std::FILE* file);

// Both return false when the stream can't be positioned there.
bool SeekTo(std::FILE* file, uint64_t offset);
bool SkipForward(std::FILE* file, uint64_t count);

// Reads up to count bytes into destination; returns how many arrived. Fewer
// arrive at the file's end, and when a read fails (a failing disk, a
// network share that drops, a stick pulled out): StreamHasFailed tells which.
std::size_t ReadBytes(std::FILE* file, uint8_t* destination, std::size_t count);

// Whether a read or a write of the stream has failed (its error indicator),
// as opposed to a read finding the stream's end. On glibc its unlocked form,
// inline, makes no call (the program has one thread, and each stream is its
// own): `ferror` cost the sample's report about 1,200 instructions, its
// symbol's lookup and a call a comment, which the guard on the small report
// doesn't leave room for.
inline bool StreamHasFailed(std::FILE* stream) {
#if defined(__GLIBC__)
    return ferror_unlocked(stream) != 0;
#else
    return std::ferror(stream) != 0;
#endif
}

// The system's error code for the first read that failed, kept when it
// failed (later calls may change errno); 0 while none has.
unsigned long FirstReadFailure();
