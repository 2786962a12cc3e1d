#include "shown_characters.h"

#include "cp1251_table.h"
#include "mask_control_bytes.h"
#include "utf8_decode.h"
#include "utf8_to_cp1251.h"

// What a byte that begins no well-formed character shows as.
constexpr uint32_t kShownForStrayByte = '?';

bool NextShownCharacter(const uint8_t* text, CommentReading reading, std::size_t& at, uint32_t& codePoint) {
    if (at >= kConvertedSourceBytes || text[at] == 0) return false;
    if (reading == CommentReading::Windows1251) {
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
