// The entry and the finish: the walk, and what the user is told after it.
#include "flac/metadata_walk.h"
#include "output/report_output.h"
#include "report/notes.h"
#include "system/console_window.h"

int main(int argc, char**) {
    const WalkOutcome walk = WalkMetadata(kInputPath);
    int status = walk.status;
    // Once, after the report: why the file can't be opened or read, or that
    // what the report shows is all the file holds, but not all the metadata
    // it announced.
    if (walk.end == WalkEnd::CantOpen && walk.openFailure.notAFile)
        WriteNote(Note::NotAFile);
    else if (walk.end == WalkEnd::CantOpen)
        WriteSystemNote(Note::CantOpen, walk.openFailure.code);
    else if (walk.end == WalkEnd::ReadFailed)
        WriteSystemNote(Note::CantRead, walk.readFailure);
    else if (walk.end == WalkEnd::CutShort)
        WriteNote(Note::MetadataCutShort);
    // A report that couldn't be written (a full disk, a closed pipe) is no
    // success; a reader that has gone (a closed pipe or socket) knows it
    // stopped, anyone else would take a short report for the whole.
    const ReportEnd report = FinishReport();
    if (!report.written) {
        status = 1;
        if (!report.readerGone) WriteSystemNote(Note::CantWrite, report.reason);
    }
    // Arguments are ignored: the program always reports on the file it was
    // built for. Whoever gave one (a file dropped on the program's icon, too)
    // is told so, and how to choose another file.
    if (argc > 1) WriteNote(Note::ArgumentsIgnored, kInputPath);
    // The language is asked only for a prompt that is shown: the question
    // costs half as much again as a whole report.
    if (InOwnConsoleWindow()) WaitForKeyInOwnConsoleWindow(status, WaitPrompt(UserLanguage()));
    return status;
}
