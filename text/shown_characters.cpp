#include "shown_characters.h"

#include "mask_control_bytes.h"
#include "utf8_decode.h"
#include "utf8_to_cp1251.h"

bool NextShownCharacter(const uint8_t* text, std::size_t& at, uint32_t& codePoint) {
    if (at >= kConvertedSourceBytes || text[at] == 0) return false;
    // A zero ends the text and is no continuation byte, so a character
    // decoded here ends within the converter's reach.
    const Utf8Character character = DecodeUtf8(text + at, kMaxUtf8Length);
    if (!character.wellFormed) return false;
    at += character.length;
    codePoint = IsControlCharacter(character.codePoint) ? kShownForControl : character.codePoint;
    return true;
}
