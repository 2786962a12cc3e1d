#include <cstdio>

#include "metadata_walk.h"

// Arguments are ignored: the program always reports the file it was built for.
int main() {
    const int status = WalkMetadata(kInputPath);
    // A report that couldn't be written (a full disk, a closed pipe) is no success.
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) return 1;
    return status;
}
