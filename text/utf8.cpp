// Strict UTF-8 decoding and encoding.
#include "text/utf8.h"

// Empty text counts as well-formed, and each step moves on by at least one byte, since DecodeUtf8
// never reports a length of zero.
bool IsWellFormedUtf8(const char* text, std::size_t length) {
    const uint8_t* bytes = reinterpret_cast<const uint8_t*>(text);
    for (std::size_t at = 0; at < length;) {
        // Here at < length, so DecodeUtf8 always gets the nonzero length it requires.
        const Utf8Character character = DecodeUtf8(bytes + at, length - at);
        if (!character.wellFormed) return false;
        at += character.length;
    }
    return true;
}

// The first threshold the code point falls below picks the form; U+0416 gives 0xC0|0x10 = D0, then
// 0x80|0x16 = 96.
std::size_t EncodeUtf8(uint32_t codePoint, uint8_t* out) {
    if (codePoint < 0x80) {
        out[0] = static_cast<uint8_t>(codePoint);
        return 1;
    }
    if (codePoint < 0x800) {
        out[0] = static_cast<uint8_t>(0xC0 | (codePoint >> 6));
        out[1] = static_cast<uint8_t>(0x80 | (codePoint & 0x3F));
        return 2;
    }
    if (codePoint < 0x10000) {
        out[0] = static_cast<uint8_t>(0xE0 | (codePoint >> 12));
        out[1] = static_cast<uint8_t>(0x80 | ((codePoint >> 6) & 0x3F));
        out[2] = static_cast<uint8_t>(0x80 | (codePoint & 0x3F));
        return 3;
    }
    // Four bytes for U+10000 and up.
    out[0] = static_cast<uint8_t>(0xF0 | (codePoint >> 18));
    out[1] = static_cast<uint8_t>(0x80 | ((codePoint >> 12) & 0x3F));
    out[2] = static_cast<uint8_t>(0x80 | ((codePoint >> 6) & 0x3F));
    out[3] = static_cast<uint8_t>(0x80 | (codePoint & 0x3F));
    return 4;
}
