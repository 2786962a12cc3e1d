// What every platform's output shares: each piece of the report encoded for
// where it goes; each platform's own half lives in destination_posix.cpp or
// destination_windows.cpp.
#include "output/report_output.h"

#include "output/console_text.h"
#include "output/destination.h"
#include "output/destination_text.h"
#include "text/utf8.h"

#include <cstring>

namespace {

bool DestinationKnown = false;
Destination Where = Destination::FileOrPipe;

// Room for the longest vendor string a report shows (2047 bytes), each of
// its stray bytes as U+FFFD.
char VendorLine[3 * 2048];
char CommentLine[kMaxLabelLength + kUtf8LineRoom];

// UTF-8 text to a Windows console, a stray byte as U+FFFD.
void PutConsoleUtf8(const char* text, std::size_t length) {
    const uint8_t* bytes = reinterpret_cast<const uint8_t*>(text);
    for (std::size_t at = 0; at < length;) {
        const Utf8Character character = DecodeUtf8OrStrayByte(bytes + at, length - at);
        PutConsoleCharacter(character.codePoint);
        at += character.length;
    }
}

// The label in front of a comment line's text, so that the line goes out in
// one write; returns its length.
std::size_t PutLabel(const char* label, std::size_t labelLength) {
    std::memcpy(CommentLine, label, labelLength);
    return labelLength;
}

}  // namespace

Destination ReportDestination() {
    if (!DestinationKnown) {
        Where = FindDestination();
        DestinationKnown = true;
    }
    return Where;
}

void WriteReportText(const char* text, std::size_t length) {
    switch (ReportDestination()) {
        case Destination::Console:
            PutConsoleUtf8(text, length);
            break;
        case Destination::OtherSetTerminal:
            WriteInTerminalSet(text, length, false);
            break;
        case Destination::FileOrPipe:
        case Destination::Utf8Terminal:
            WriteOutput(text, length);
            break;
    }
}

void WritePath(const char* path) { WritePathTo(ReportDestination(), path); }

void WriteVendor(const uint8_t* vendor, std::size_t length) {
    const Destination destination = ReportDestination();
    // A terminal of another set shows a stray byte as '?' itself.
    const bool screen = destination == Destination::Console || destination == Destination::Utf8Terminal;
    WriteReportText(VendorLine, VendorText(VendorLine, vendor, length, screen));
}

void WriteComment(const char* label, std::size_t labelLength, const uint8_t* comment, std::size_t length) {
    char* const text = CommentLine + labelLength;
    switch (ReportDestination()) {
        case Destination::Console:
            PutConsoleUtf8(label, labelLength);
            PutConsoleCommentLine(comment, length);
            break;
        case Destination::FileOrPipe:
            WriteOutput(CommentLine, PutLabel(label, labelLength) + Cp1251CommentLine(text, comment, length));
            break;
        case Destination::Utf8Terminal:
            WriteOutput(CommentLine,
                        PutLabel(label, labelLength) + Utf8CommentLine(text, comment, length, kCutMarkUtf8));
            break;
        case Destination::OtherSetTerminal:
            WriteInTerminalSet(
                CommentLine, PutLabel(label, labelLength) + Utf8CommentLine(text, comment, length, TerminalSetCutMark()),
                false);
            break;
    }
}

ReportEnd FinishReport() {
    ReportEnd end{true, false, 0};
    end.reason = FinishOutput(end.readerGone);
    end.written = end.reason == 0;
    return end;
}
