#pragma once

// Strict UTF-8 both ways, as Unicode defines it: no overlong forms, no
// surrogates, nothing above U+10FFFF.

#include <cstddef>
#include <cstdint>

constexpr uint32_t kReplacementCharacter = 0xFFFD;

// Bytes 0x80..0xBF: the second and later bytes of a character.
inline bool IsUtf8Continuation(uint8_t byte) { return (byte & 0xC0) == 0x80; }

// The most bytes a UTF-8 character takes.
constexpr std::size_t kMaxUtf8Length = 4;

struct Utf8Character {
    uint32_t codePoint;  // U+FFFD where the bytes aren't well-formed
    uint32_t length;     // at least 1: see DecodeUtf8
    bool wellFormed;
};

// How many bytes the UTF-8 character that this byte begins takes: 1 for
// ASCII, 2 to 4 for a lead byte, 0 for a byte that begins none.
inline std::size_t Utf8LengthOfLead(uint8_t lead) {
    if (lead < 0x80) return 1;
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 0;
}

// Decodes the character at the start of text (length > 0) and says how many
// bytes it takes. Bytes that aren't well-formed UTF-8 come as one piece each:
// a byte that starts no sequence, or the longest start of a sequence that
// breaks off (at a byte that can't continue it, or at the end of the text),
// which is the piece a reader shows as one U+FFFD. Inline: every character
// of every comment passes here, and a call costs as much as the decoding.
inline Utf8Character DecodeUtf8(const uint8_t* text, std::size_t length) {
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
        return Utf8Character{kReplacementCharacter, 1, false};
    }
    uint32_t value = lead & (0x3Fu >> continuations);
    for (uint32_t i = 1; i <= continuations; ++i) {
        if (i >= length) return Utf8Character{kReplacementCharacter, i, false};
        const uint8_t next = text[i];
        if (i == 1 ? (next < low || next > high) : !IsUtf8Continuation(next))
            return Utf8Character{kReplacementCharacter, i, false};
        value = (value << 6) | (next & 0x3Fu);
    }
    return Utf8Character{value, continuations + 1, true};
}

// For text that may hold stray bytes (legacy comments, a vendor string):
// the character at the start of text (length > 0), or, where no well-formed
// character begins there, that byte alone (a stray byte: wellFormed false,
// length 1, U+FFFD), so that reading goes on at the next byte.
inline Utf8Character DecodeUtf8OrStrayByte(const uint8_t* text, std::size_t length) {
    const Utf8Character character = DecodeUtf8(text, length);
    return character.wellFormed ? character : Utf8Character{kReplacementCharacter, 1, false};
}

// Whether all `length` bytes of text are well-formed UTF-8.
bool IsWellFormedUtf8(const char* text, std::size_t length);

// Writes the UTF-8 form of a code point (at most U+10FFFF) into out, which
// needs room for kMaxUtf8Length bytes; returns how many it wrote.
std::size_t EncodeUtf8(uint32_t codePoint, uint8_t* out);
