#include "platform/screen_text.h"

#include <cstdint>
#include <cstring>

#include "text/utf8_decode.h"
#include "text/utf8_encode.h"

std::size_t ShowUtf8ForScreen(const char*& text, std::size_t& length, char* out, std::size_t room) {
    const uint8_t* bytes = reinterpret_cast<const uint8_t*>(text);
    std::size_t used = 0;
    std::size_t at = 0;
    while (at < length && room - used >= kMaxUtf8Length) {
        const std::size_t piece = ShownPieceLength(bytes + at, length - at);
        if (DecodeUtf8(bytes + at, piece).wellFormed) {
            std::memcpy(out + used, bytes + at, piece);
            used += piece;
        } else {
            used += EncodeUtf8(kReplacementCharacter, reinterpret_cast<uint8_t*>(out + used));
        }
        at += piece;
    }
    text += at;
    length -= at;
    return used;
}
