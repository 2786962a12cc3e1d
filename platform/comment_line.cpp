#include "platform/comment_line.h"

#include <cstring>

#include "platform/console_text.h"
#include "text/comment_reading.h"
#include "text/shown_characters.h"
#include "text/utf8_encode.h"
#include "text/utf8_to_cp1251.h"

namespace {

// Room for the longest label, the text and a line end. A Windows-1251 line
// holds a byte a character, at most 256 of them and a zero. A UTF-8 line
// holds the characters that begin within 256 bytes, which end by byte 259
// and are written in as many bytes as they are stored in, or fewer; or 256
// Windows-1251 bytes, each written in at most three bytes.
constexpr std::size_t kCp1251LineSize = kMaxCommentLabel + kConverterReach + 1;
constexpr std::size_t kUtf8LineSize = kMaxCommentLabel + 3 * kConvertedSourceBytes + sizeof kCutMark;
char CommentLine[kCp1251LineSize];
char Utf8Line[kUtf8LineSize];

std::size_t ShownLabelLength(std::size_t labelLength) {
    return labelLength < kMaxCommentLabel ? labelLength : kMaxCommentLabel;
}

}  // namespace

const char* Cp1251CommentLine(const char* label, std::size_t labelLength, const uint8_t* text, std::size_t& length) {
    const std::size_t labelShown = ShownLabelLength(labelLength);
    std::memcpy(CommentLine, label, labelShown);
    // The converter writes the text straight behind the label, and the line
    // end follows the text.
    uint8_t* const lineText = reinterpret_cast<uint8_t*>(CommentLine + labelShown);
    const std::size_t shown = Cp1251LineText(lineText, text);
    lineText[shown] = '\n';
    length = labelShown + shown + 1;
    return CommentLine;
}

const char* Utf8CommentLine(const char* label, std::size_t labelLength, const uint8_t* text, std::size_t& length,
                            const char* cutMark) {
    std::size_t used = ShownLabelLength(labelLength);
    std::memcpy(Utf8Line, label, used);
    const CommentReading reading = HowCommentReads(text);
    std::size_t at = 0;
    uint32_t codePoint = 0;
    while (NextShownCharacter(text, reading, at, codePoint))
        used += EncodeUtf8(codePoint, reinterpret_cast<uint8_t*>(Utf8Line + used));
    if (TextGoesOn(text, at))
        for (std::size_t i = 0; cutMark[i] != 0 && i < sizeof kCutMark - 1; ++i) Utf8Line[used++] = cutMark[i];
    Utf8Line[used++] = '\n';
    length = used;
    return Utf8Line;
}

void PutConsoleCommentLine(const char* label, std::size_t labelLength, const uint8_t* text) {
    for (std::size_t i = 0, length = ShownLabelLength(labelLength); i < length; ++i)
        PutConsoleCharacter(static_cast<uint8_t>(label[i]));
    const CommentReading reading = HowCommentReads(text);
    std::size_t at = 0;
    uint32_t codePoint = 0;
    while (NextShownCharacter(text, reading, at, codePoint)) PutConsoleCharacter(codePoint);
    if (TextGoesOn(text, at)) PutConsoleCharacter(kCutMarkCharacter);
    PutConsoleCharacter('\n');
}
