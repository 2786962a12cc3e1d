// libFuzzer target: the whole walk, both block reports and the converter on
// arbitrary bytes. The bytes go into an in-memory file so that seeks and the
// end-of-file indicator behave as they do on disk. Standard output goes to
// another in-memory file, and every report is checked: whatever the input,
// no byte in it may be one that drives a terminal.
//
// A comment's lines also run on their own, on the input's bytes in a heap
// area exactly as long as the comment: inside the report its bytes lie in
// the 2 KiB scratch buffer, where the sanitizer sees no read that strays
// past the comment. So do the comment lines that a screen gets (UTF-8 for a
// terminal, UTF-16 for a Windows console), which the report into a file
// never makes; they are checked for control characters too, and the file's
// line against the screen's: the same characters, each as its Windows-1251
// byte or '?'.

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "flac/metadata_walk.h"
#include "output/console_text.h"
#include "output/destination_text.h"
#include "text/comment_text.h"
#include "text/windows_1251.h"

// The checks read every byte of every line: traced for coverage, their
// loops would cost more than the code they check, and find nothing new.
#define NOT_TRACED __attribute__((no_sanitize("coverage")))

namespace {

int gInputFd = -1;
int gOutputFd = -1;
// One stream on the input file for every run: rewinding it drops what it
// had buffered of the last input.
std::FILE* gInput = nullptr;

// Line ends and TAB are the only control bytes a report may hold.
NOT_TRACED bool IsTerminalControl(uint8_t byte) { return (byte < 0x20 && byte != '\t' && byte != '\n') || byte == 0x7F; }

NOT_TRACED void CheckReportAndRewind() {
    if (std::fflush(stdout) != 0) std::abort();
    // Standard output shares the report file's offset: the report is what
    // lies before it. Bytes of a longer report before stay behind it, unread.
    const off_t size = lseek(gOutputFd, 0, SEEK_CUR);
    if (size < 0) std::abort();
    static uint8_t chunk[1 << 20];
    for (off_t offset = 0; offset < size;) {
        const ssize_t count = pread(gOutputFd, chunk, std::min<off_t>(size - offset, sizeof chunk), offset);
        if (count <= 0) std::abort();
        for (ssize_t i = 0; i < count; ++i) {
            if (IsTerminalControl(chunk[i])) {
                std::fprintf(stderr, "report byte %lld is the control byte 0x%02x\n",
                             static_cast<long long>(offset + i), chunk[i]);
                std::abort();
            }
        }
        offset += count;
    }
    if (lseek(gOutputFd, 0, SEEK_SET) != 0) std::abort();
}

// A comment's lines run on each of the input's first bytes as a comment's
// start, so that its characters land on every position of the line's span,
// the last ones among them.
constexpr std::size_t kCommentStarts = 64;
// The longest comment they run on: past the line's span and the last
// character that can begin within it.
constexpr std::size_t kLongestComment = kLineBytes + 8;

// A C1 control U+0080..U+009F in UTF-8 drives a terminal as ESC does.
NOT_TRACED void CheckScreenLine(const char* line, std::size_t length) {
    const uint8_t* bytes = reinterpret_cast<const uint8_t*>(line);
    for (std::size_t i = 0; i < length; ++i) {
        const bool c1 = bytes[i] == 0xC2 && i + 1 < length && bytes[i + 1] >= 0x80 && bytes[i + 1] <= 0x9F;
        if (IsTerminalControl(bytes[i]) || c1) {
            std::fprintf(stderr, "terminal line byte %zu is a control character\n", i);
            std::abort();
        }
    }
}

NOT_TRACED bool CheckConsoleUnits(const wchar_t* units, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        const uint32_t unit = static_cast<uint32_t>(units[i]);
        if ((unit < 0x20 && unit != '\t' && unit != '\r' && unit != '\n') || (unit >= 0x7F && unit <= 0x9F)) {
            std::fprintf(stderr, "console unit %zu is the control character U+%04X\n", i, unit);
            std::abort();
        }
    }
    return true;
}

// The file's line is the screen's characters, each as its Windows-1251
// byte or '?', whatever the reading.
NOT_TRACED void CheckFileLineAgainstTheScreens(const uint8_t* comment, std::size_t length) {
    uint8_t line[kLineBytes];
    const std::size_t written = Utf8ToCp1251(line, comment, length);
    CommentText text;
    ReadCommentText(comment, length, text);
    if (written != text.count) std::abort();
    for (std::size_t i = 0; i < written; ++i) {
        const uint8_t byte = Cp1251ByteFor(text.characters[i]);
        if (line[i] != (byte != 0 ? byte : '?')) {
            std::fprintf(stderr, "file line byte %zu differs from the screen's character\n", i);
            std::abort();
        }
    }
}

void LinesAlone(const uint8_t* data, size_t size) {
    static char screenLine[kUtf8LineRoom];
    for (std::size_t start = 0; start < size && start < kCommentStarts; ++start) {
        const std::size_t length = std::min(size - start, kLongestComment);
        // A heap area exactly as long as the comment: the sanitizer sees any
        // byte read past its end.
        const std::unique_ptr<uint8_t[]> comment(new uint8_t[length]);
        std::memcpy(comment.get(), data + start, length);
        CheckFileLineAgainstTheScreens(comment.get(), length);
        CheckScreenLine(screenLine, Utf8CommentLine(screenLine, comment.get(), length, kCutMarkUtf8));
        PutConsoleCommentLine(comment.get(), length);
        FlushConsoleText();
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    gInputFd = memfd_create("flacreport-fuzz-input", 0);
    gOutputFd = memfd_create("flacreport-fuzz-report", 0);
    // Standard output shares the report file's offset, so rewinding one rewinds both.
    if (gInputFd < 0 || gOutputFd < 0 || dup2(gOutputFd, STDOUT_FILENO) < 0) std::abort();
    gInput = fdopen(gInputFd, "rb");
    if (gInput == nullptr) std::abort();
    SetConsoleWriter(CheckConsoleUnits);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (ftruncate(gInputFd, 0) != 0 || pwrite(gInputFd, data, size, 0) != static_cast<ssize_t>(size)) std::abort();
    std::rewind(gInput);
    bool cutShort = false;
    const int status = WalkOpenStream(gInput, cutShort);
    if (status != 0 && status != 1) std::abort();
    CheckReportAndRewind();
    LinesAlone(data, size);
    return 0;
}
