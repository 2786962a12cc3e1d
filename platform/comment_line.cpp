#include "platform/comment_line.h"

#include <cstring>

#include "platform/console_text.h"
#include "text/shown_characters.h"
#include "text/utf8_encode.h"
#include "text/utf8_to_cp1251.h"

namespace {

// Room for the longest label, a converted text with its zero, and a UTF-8
// text: the characters that begin within 256 bytes end by byte 259, and
// each is written in as many bytes as it is stored in, or fewer.
constexpr std::size_t kLineBufferSize = kMaxCommentLabel + kConverterReach + 1;
char CommentLine[kLineBufferSize];
char Utf8Line[kLineBufferSize];

// The Windows-1251 line: the label stands in front of the converter's
// LineBuffer and is copied only when it changes, so that a block of many
// comments writes it once.
const char* Cp1251Label = nullptr;
std::size_t Cp1251LabelLength = 0;

std::size_t LabelLength(const char* label) {
    const std::size_t length = std::strlen(label);
    return length < kMaxCommentLabel ? length : kMaxCommentLabel;
}

}  // namespace

const char* Cp1251CommentLine(const char* label, const uint8_t* text, std::size_t& length) {
    if (label != Cp1251Label) {
        Cp1251Label = label;
        Cp1251LabelLength = LabelLength(label);
        std::memcpy(CommentLine, label, Cp1251LabelLength);
    }
    // The converter writes the text straight behind the label, and the line
    // end replaces the text's zero.
    uint8_t* const LineBuffer = reinterpret_cast<uint8_t*>(CommentLine + Cp1251LabelLength);
    const std::size_t shown = Cp1251LineText(LineBuffer, text);
    LineBuffer[shown] = '\n';
    length = Cp1251LabelLength + shown + 1;
    return CommentLine;
}

const char* Utf8CommentLine(const char* label, const uint8_t* text, std::size_t& length) {
    std::size_t used = LabelLength(label);
    std::memcpy(Utf8Line, label, used);
    std::size_t at = 0;
    uint32_t codePoint = 0;
    while (NextShownCharacter(text, at, codePoint))
        used += EncodeUtf8(codePoint, reinterpret_cast<uint8_t*>(Utf8Line + used));
    Utf8Line[used++] = '\n';
    length = used;
    return Utf8Line;
}

void PutConsoleCommentLine(const char* label, const uint8_t* text) {
    for (std::size_t i = 0, length = LabelLength(label); i < length; ++i)
        PutConsoleCharacter(static_cast<uint8_t>(label[i]));
    std::size_t at = 0;
    uint32_t codePoint = 0;
    while (NextShownCharacter(text, at, codePoint)) PutConsoleCharacter(codePoint);
    PutConsoleCharacter('\n');
}
