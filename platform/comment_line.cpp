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

std::size_t ShownLabelLength(std::size_t labelLength) {
    return labelLength < kMaxCommentLabel ? labelLength : kMaxCommentLabel;
}

}  // namespace

const char* Cp1251CommentLine(const char* label, std::size_t labelLength, const uint8_t* text, std::size_t& length) {
    const std::size_t labelShown = ShownLabelLength(labelLength);
    std::memcpy(CommentLine, label, labelShown);
    // The converter writes the text straight behind the label, and the line
    // end follows the text.
    uint8_t* const LineBuffer = reinterpret_cast<uint8_t*>(CommentLine + labelShown);
    const std::size_t shown = Cp1251LineText(LineBuffer, text);
    LineBuffer[shown] = '\n';
    length = labelShown + shown + 1;
    return CommentLine;
}

const char* Utf8CommentLine(const char* label, std::size_t labelLength, const uint8_t* text, std::size_t& length) {
    std::size_t used = ShownLabelLength(labelLength);
    std::memcpy(Utf8Line, label, used);
    std::size_t at = 0;
    uint32_t codePoint = 0;
    while (NextShownCharacter(text, at, codePoint))
        used += EncodeUtf8(codePoint, reinterpret_cast<uint8_t*>(Utf8Line + used));
    Utf8Line[used++] = '\n';
    length = used;
    return Utf8Line;
}

void PutConsoleCommentLine(const char* label, std::size_t labelLength, const uint8_t* text) {
    for (std::size_t i = 0, length = ShownLabelLength(labelLength); i < length; ++i)
        PutConsoleCharacter(static_cast<uint8_t>(label[i]));
    std::size_t at = 0;
    uint32_t codePoint = 0;
    while (NextShownCharacter(text, at, codePoint)) PutConsoleCharacter(codePoint);
    PutConsoleCharacter('\n');
}
