// The POSIX half of the file access.
#include "system/file_access.h"
#include "system/file_access_platform.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <sys/types.h>
#include <unistd.h>

static_assert(sizeof(off_t) == 8, "build with 64-bit file offsets");
int SeekOffset(std::FILE* file, int64_t offset, int origin) { return fseeko(file, offset, origin); }
// Seeking to the end and back would have the C library read the file's
// tail, a read that the report doesn't need and that could fail.
int64_t FileSize(std::FILE* file) {
    struct stat status;
    return fstat(fileno(file), &status) == 0 && status.st_size > 0 ? status.st_size : 0;
}
unsigned long ReadFailureReason() { return static_cast<unsigned long>(errno); }

// Only a regular file is a FLAC file: a directory would read as a stream
// without the marker, and a pipe or a terminal could keep the run waiting
// for input. Opening a device can act on it (a serial line raises its modem
// lines; a terminal could become the controlling terminal of a session
// leader), so a path that is plainly something else isn't opened at all; the
// check after the open catches a file swapped in between. Opened without
// waiting, so that a pipe with no writer can be told apart before anything
// is read; a regular file then reads as usual.
std::FILE* OpenRegularFile(const char* path, OpenFailure& failure) {
    struct stat status;
    if (stat(path, &status) == 0 && !S_ISREG(status.st_mode)) return Refuse(failure, 0);
    const int descriptor = open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (descriptor == -1) return Refuse(failure, static_cast<unsigned long>(errno));
    int reason = 0;
    std::FILE* file = nullptr;
    if (fstat(descriptor, &status) != 0 || fcntl(descriptor, F_SETFL, 0) != 0)
        reason = errno;
    else if (S_ISREG(status.st_mode) && (file = fdopen(descriptor, "rb")) == nullptr)
        reason = errno;
    if (file == nullptr) {
        close(descriptor);
        return Refuse(failure, static_cast<unsigned long>(reason));
    }
    return file;
}
