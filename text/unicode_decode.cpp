#include "unicode_decode.h"

#include "cp1251_table.h"

uint32_t Cp1251CodePoint(uint8_t byte) {
    if (byte < 0x80) return byte;
    if (byte >= 0xC0) return 0x410u + (byte - 0xC0u);  // А..я
    if (byte == 0x80 || byte == 0x81) return 0x402u + (byte - 0x80u);  // Ђ, Ѓ
    for (const Cp1251Row& row : Cp1251Table) {
        if (row.byte == byte) return row.codePoint;
    }
    return kReplacementCharacter;
}

namespace {

bool IsContinuation(uint8_t byte) { return (byte & 0xC0) == 0x80; }

}  // namespace

std::size_t DecodeUtf8(const uint8_t* text, std::size_t length, uint32_t& codePoint) {
    const uint8_t lead = text[0];
    codePoint = kReplacementCharacter;
    if (lead < 0x80) {
        codePoint = lead;
        return 1;
    }
    // How many continuation bytes follow the lead, and the range the second
    // byte must lie in: that rules out overlong forms, surrogates and code
    // points above U+10FFFF at the earliest byte.
    std::size_t continuations = 0;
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
        return 1;
    }
    uint32_t value = lead & (0x3Fu >> continuations);
    for (std::size_t i = 1; i <= continuations; ++i) {
        if (i >= length) return i;
        const uint8_t next = text[i];
        if (i == 1 ? (next < low || next > high) : !IsContinuation(next)) return i;
        value = (value << 6) | (next & 0x3Fu);
    }
    codePoint = value;
    return continuations + 1;
}
