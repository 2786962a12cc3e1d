#include "metadata_walk.h"
#include "platform/console_window.h"
#include "platform/report_output.h"

// Arguments are ignored: the program always reports the file it was built for.
int main() {
    int status = WalkMetadata(kInputPath);
    // A report that couldn't be written (a full disk, a closed pipe) is no success.
    if (!FinishReport()) status = 1;
    WaitForKeyInOwnConsoleWindow(status);
    return status;
}
