// Text in a POSIX terminal's own character set, through iconv.
#include "output/terminal_encoding.h"

#include <iconv.h>

#include <cerrno>
#include <cstdint>
#include <cstring>

#include "output/destination_text.h"
#include "text/control_characters.h"
#include "text/utf8.h"

namespace {

const iconv_t kNoConversion = reinterpret_cast<iconv_t>(-1);
iconv_t Conversion = kNoConversion;
bool MultiByteSet = false;
const char* CutMark = kCutMarkUtf8;

// The C1 controls of a single-byte set, in what a conversion wrote, as '?'.
void MaskForTheSet(char* bytes, std::size_t count) {
    if (!MultiByteSet) MaskC1ControlBytes(reinterpret_cast<uint8_t*>(bytes), count);
}

bool HasTheCutMark() {
    const char* mark = kCutMarkUtf8;
    std::size_t left = sizeof kCutMarkUtf8 - 1;
    char converted[kTerminalSetPieceRoom];
    const std::size_t written = ConvertToTerminalSet(mark, left, converted, sizeof converted);
    return written > 0 && std::memchr(converted, '?', written) == nullptr;
}

}  // namespace

void UseTerminalSet(const char* setName, bool multiByte) {
    MultiByteSet = multiByte;
    // A set that iconv doesn't know gets what every set shares: ASCII.
    if (*setName != 0) Conversion = iconv_open(setName, "UTF-8");
    if (Conversion == kNoConversion) Conversion = iconv_open("ASCII", "UTF-8");
    CutMark = HasTheCutMark() ? kCutMarkUtf8 : "...";
}

std::size_t ConvertToTerminalSet(const char*& text, std::size_t& length, char* out, std::size_t room) {
    // Without a conversion (iconv has none to ASCII even), the bytes as they
    // are, their C1 controls still masked.
    if (Conversion == kNoConversion) return ShowTerminalSetBytes(text, length, out, room);
    char* in = const_cast<char*>(text);
    char* next = out;
    // Leaves room for a '?' after what iconv writes.
    std::size_t left = room - 1;
    while (length > 0 && left >= kMaxUtf8Length) {
        const bool stopped = iconv(Conversion, &in, &length, &next, &left) == static_cast<std::size_t>(-1);
        if (!stopped || errno == E2BIG) break;
        const std::size_t skipped = DecodeUtf8OrStrayByte(reinterpret_cast<const uint8_t*>(in), length).length;
        *next++ = '?';
        --left;
        in += skipped;
        length -= skipped;
    }
    text = in;
    const std::size_t written = static_cast<std::size_t>(next - out);
    MaskForTheSet(out, written);
    return written;
}

std::size_t ShowTerminalSetBytes(const char*& bytes, std::size_t& length, char* out, std::size_t room) {
    const std::size_t piece = length < room ? length : room;
    std::memcpy(out, bytes, piece);
    MaskForTheSet(out, piece);
    bytes += piece;
    length -= piece;
    return piece;
}

const char* TerminalSetCutMark() { return CutMark; }
