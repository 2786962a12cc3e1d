/*
 * Decodes and re-encodes the text one character at a time, then moves text and length past the
 * bytes consumed so that a later call resumes there.
 */
#include "platform/screen_text.h"

#include <cstdint>

#include "text/utf8_decode.h"
#include "text/utf8_encode.h"

std::size_t ShowUtf8ForScreen(const char*& text, std::size_t& length, char* out, std::size_t room) {
    const uint8_t* bytes = reinterpret_cast<const uint8_t*>(text);
    std::size_t used = 0;
    std::size_t at = 0;
    // No character starts unless kMaxUtf8Length bytes of room stay free.
    while (at < length && room - used >= kMaxUtf8Length) {
        const Utf8Character character = DecodeUtf8OrStrayByte(bytes + at, length - at);
        // A stray byte's code point is U+FFFD.
        used += EncodeUtf8(character.codePoint, reinterpret_cast<uint8_t*>(out + used));
        at += character.length;
    }
    text += at;
    length -= at;
    return used;
}
