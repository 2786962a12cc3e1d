// Strict UTF-8 decoding and encoding.
#include "text/utf8.h"

namespace {

constexpr Utf8Character IllFormed(uint32_t length) { return Utf8Character{kReplacementCharacter, length, false}; }

}  // namespace

Utf8Character DecodeUtf8(const uint8_t* text, std::size_t length) {
    const uint8_t lead = text[0];
    if (lead < 0x80) return Utf8Character{lead, 1, true};
    // How many continuation bytes follow the lead, and the range the second
    // byte must lie in: that rules out overlong forms, surrogates and code
    // points above U+10FFFF at the earliest byte.
    uint32_t continuations = 0;
    uint8_t low = 0x80;
    uint8_t high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        continuations = 1;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        continuations = 2;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        continuations = 3;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return IllFormed(1);
    }
    uint32_t value = lead & (0x3Fu >> continuations);
    for (uint32_t i = 1; i <= continuations; ++i) {
        if (i >= length) return IllFormed(i);
        const uint8_t next = text[i];
        if (i == 1 ? (next < low || next > high) : !IsUtf8Continuation(next)) return IllFormed(i);
        value = (value << 6) | (next & 0x3Fu);
    }
    return Utf8Character{value, continuations + 1, true};
}

Utf8Character DecodeUtf8OrStrayByte(const uint8_t* text, std::size_t length) {
    const Utf8Character character = DecodeUtf8(text, length);
    return character.wellFormed ? character : IllFormed(1);
}

bool IsWellFormedUtf8(const char* text, std::size_t length) {
    const uint8_t* bytes = reinterpret_cast<const uint8_t*>(text);
    for (std::size_t at = 0; at < length;) {
        const Utf8Character character = DecodeUtf8(bytes + at, length - at);
        if (!character.wellFormed) return false;
        at += character.length;
    }
    return true;
}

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
    out[0] = static_cast<uint8_t>(0xF0 | (codePoint >> 18));
    out[1] = static_cast<uint8_t>(0x80 | ((codePoint >> 12) & 0x3F));
    out[2] = static_cast<uint8_t>(0x80 | ((codePoint >> 6) & 0x3F));
    out[3] = static_cast<uint8_t>(0x80 | (codePoint & 0x3F));
    return 4;
}
