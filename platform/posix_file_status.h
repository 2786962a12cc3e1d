#pragma once

// POSIX only. The status of a file by its path or by a descriptor, both
// through the one call fstatat: each libc function a run calls costs a
// symbol lookup of several hundred instructions at its first call, as much
// as the rest of a small report.
#include <fcntl.h>
#include <sys/stat.h>

inline bool StatusOfPath(const char* path, struct stat& status) {
    return fstatat(AT_FDCWD, path, &status, 0) == 0;
}

inline bool StatusOfDescriptor(int descriptor, struct stat& status) {
#if defined(AT_EMPTY_PATH)
    return fstatat(descriptor, "", &status, AT_EMPTY_PATH) == 0;
#else
    return fstat(descriptor, &status) == 0;
#endif
}
