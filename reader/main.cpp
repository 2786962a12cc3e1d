#include "metadata_walk.h"
#include "platform/console_window.h"
#include "platform/report_output.h"

int main(int argc, char**) {
    int status = WalkMetadata(kInputPath);
    // A report that couldn't be written (a full disk, a closed pipe) is no success.
    if (!FinishReport()) status = 1;
    // Arguments are ignored: the program always reports on the file it was
    // built for. Whoever gave one (a file dropped on the program's icon, too)
    // is told so, and how to choose another file.
    if (argc > 1)
        WriteNote(Note::ArgumentsIgnored, kInputPath);
    WaitForKeyInOwnConsoleWindow(status);
    return status;
}
