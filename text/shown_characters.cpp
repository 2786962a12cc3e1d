#include "shown_characters.h"

#include "cp1251_table.h"
#include "mask_control_bytes.h"
#include "utf8_decode.h"
#include "utf8_to_cp1251.h"

// What a byte that begins no well-formed character shows as.
constexpr uint32_t kShownForStrayByte = '?';

namespace {

bool InTheLine(const uint8_t* text, std::size_t at) { return at < kConvertedSourceBytes && text[at] != 0; }

// For UTF-8 stored twice: the byte that a stored character stands for.
uint8_t StoredByte(uint32_t codePoint, CommentReading reading) {
    return reading == CommentReading::Utf8AsLatin1 ? static_cast<uint8_t>(codePoint) : Cp1251ByteFor(codePoint);
}

// The character whose UTF-8 bytes the stored characters from `at` on stand
// for; false, with `at` where it was, when the line ends before its last
// byte. HowCommentReads has found the bytes well-formed.
bool NextCharacterStoredTwice(const uint8_t* text, CommentReading reading, std::size_t& at, uint32_t& codePoint) {
    uint8_t bytes[kMaxUtf8Length];
    std::size_t next = at;
    std::size_t length = 1;
    for (std::size_t i = 0; i < length; ++i) {
        if (!InTheLine(text, next)) return false;
        const Utf8Character stored = DecodeUtf8OrStrayByte(text + next);
        next += stored.length;
        bytes[i] = StoredByte(stored.codePoint, reading);
        // A byte that leads nothing (which the decision rules out) shows
        // as U+FFFD, alone.
        if (i == 0 && (length = Utf8LengthOfLead(bytes[0])) == 0) length = 1;
    }
    codePoint = DecodeUtf8(bytes, length).codePoint;
    at = next;
    return true;
}

}  // namespace

bool NextShownCharacter(const uint8_t* text, CommentReading reading, std::size_t& at, uint32_t& codePoint) {
    if (!InTheLine(text, at)) return false;
    if (reading == CommentReading::Utf8AsLatin1 || reading == CommentReading::Utf8AsWindows1251) {
        if (!NextCharacterStoredTwice(text, reading, at, codePoint)) return false;
    } else if (reading == CommentReading::Windows1251) {
        codePoint = Cp1251CodePoint(text[at++]);
    } else {
        const Utf8Character character = DecodeUtf8OrStrayByte(text + at);
        at += character.length;
        if (!character.wellFormed) {
            codePoint = kShownForStrayByte;
            return true;
        }
        codePoint = reading == CommentReading::Windows1251Latin1
                        ? Cp1251CodePoint(static_cast<uint8_t>(character.codePoint))
                        : character.codePoint;
    }
    if (IsControlCharacter(codePoint)) codePoint = kShownForControl;
    return true;
}
