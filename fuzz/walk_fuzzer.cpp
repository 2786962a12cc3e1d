// libFuzzer target: the whole walk, both block reports and the converter on
// arbitrary bytes. The bytes go into an in-memory file so that seeks and the
// end-of-file indicator behave as they do on disk; the report is discarded.

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "reader/metadata_walk.h"

namespace {
int gInputFd = -1;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    gInputFd = memfd_create("flacreport-fuzz-input", 0);
    if (gInputFd < 0 || std::freopen("/dev/null", "w", stdout) == nullptr) std::abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (ftruncate(gInputFd, 0) != 0 || pwrite(gInputFd, data, size, 0) != static_cast<ssize_t>(size)) std::abort();
    const int fd = dup(gInputFd);
    if (fd < 0 || lseek(fd, 0, SEEK_SET) != 0) std::abort();
    std::FILE* file = fdopen(fd, "rb");
    if (file == nullptr) std::abort();
    const int status = WalkOpenStream(file);
    std::fclose(file);
    if (status != 0 && status != 1) std::abort();
    return 0;
}
