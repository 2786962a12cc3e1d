#include "utf8_to_cp1251.h"

#include <cstring>

#include "cp1251_table.h"
#include "utf8_decode.h"

namespace {

// What a character that Windows-1251 lacks shows as, as Windows itself
// shows it without best-fit letters.
constexpr uint8_t kUnmappable = '?';

using Word = uint64_t;
constexpr Word kEveryByte = 0x0101010101010101;
constexpr Word kTopBits = 0x8080808080808080;

// Eight bytes, the first in the lowest, on any processor; compilers load
// them in one go.
Word LoadLittleEndianWord(const uint8_t* bytes) {
    return Word{bytes[0]} | (Word{bytes[1]} << 8) | (Word{bytes[2]} << 16) | (Word{bytes[3]} << 24) |
           (Word{bytes[4]} << 32) | (Word{bytes[5]} << 40) | (Word{bytes[6]} << 48) | (Word{bytes[7]} << 56);
}

// Copies fewer than eight bytes in at most three moves.
void CopyShortRun(uint8_t* to, const uint8_t* from, std::size_t count) {
    if (count & 4) {
        std::memcpy(to, from, 4);
        to += 4;
        from += 4;
    }
    if (count & 2) {
        std::memcpy(to, from, 2);
        to += 2;
        from += 2;
    }
    if (count & 1) *to = *from;
}

// How many of the word's bytes, from its first, are ASCII and not zero. A
// byte with its top bit set is no ASCII; a zero borrows when 1 is taken from
// every byte. A borrow can only spoil bytes after the first zero.
std::size_t PlainAsciiBytes(Word word) {
    const Word stops = (word | (word - kEveryByte)) & kTopBits;
    if (stops == 0) return sizeof word;
    // Ones in the low bit of every byte up to and including the first stop,
    // added up in the top byte.
    const Word upToFirstStop = ((stops - 1) & ~stops) & kEveryByte;
    return static_cast<std::size_t>((upToFirstStop * kEveryByte) >> 56) - 1;
}

// The byte for a letter А..я in the form UTF-8 gives it (D0 90..D0 BF,
// D1 80..D1 8F), or 0 for any other pair.
uint8_t CyrillicLetterByte(uint8_t lead, uint8_t next) {
    const uint32_t pair = (uint32_t{lead} << 8) | next;
    if (pair - 0xD090u < 0x30) return static_cast<uint8_t>(pair - 0xD090u + 0xC0);
    if (pair - 0xD180u < 0x10) return static_cast<uint8_t>(pair - 0xD180u + 0xF0);
    return 0;
}

uint8_t ByteOrUnmappable(uint32_t codePoint) {
    const uint8_t byte = Cp1251ByteFor(codePoint);
    return byte != 0 ? byte : kUnmappable;
}

// The byte for a character of the punctuation block U+2000..U+213F, which
// UTF-8 writes as E2, then 80..84, then a continuation byte ('?' for one that
// Windows-1251 lacks), or 0 for other bytes after E2. Russian and English
// typography (’ “ ” „ – — … № ™) comes from here, and such bytes need no
// further check.
uint8_t PunctuationByte(uint8_t second, uint8_t third) {
    if (second - 0x80u > 0x04 || !IsUtf8Continuation(third)) return 0;
    return ByteOrUnmappable(0x2000 + ((second & 0x3Fu) << 6) + (third & 0x3Fu));
}

// Converts the character at source, which begins with a byte of 0x80 or
// more; false when the bytes aren't well-formed UTF-8. Two-byte characters,
// Latin and Cyrillic, are taken apart here, since those bytes need no
// further check; anything else goes through the full decoder.
bool ConvertCharacter(const uint8_t* source, uint8_t& byte, std::size_t& length) {
    const uint8_t lead = source[0];
    if (lead >= 0xC2 && lead <= 0xDF && IsUtf8Continuation(source[1])) {
        byte = ByteOrUnmappable(((lead & 0x1Fu) << 6) | (source[1] & 0x3Fu));
        length = 2;
        return true;
    }
    // A zero ends the text and is never a continuation byte, so a character
    // read here ends within the converter's reach.
    const Utf8Character character = DecodeUtf8(source, kMaxUtf8Length);
    // The code page lacks most of Unicode, the C1 controls U+0080..U+009F
    // among them (even U+0098, which some converters pass on as the
    // unassigned byte 0x98).
    byte = ByteOrUnmappable(character.codePoint);
    length = character.length;
    return character.wellFormed;
}

}  // namespace

int Utf8ToCp1251(uint8_t* output, const uint8_t* source) {
    std::size_t in = 0;
    std::size_t out = 0;
    while (in < kConvertedSourceBytes) {
        const uint8_t lead = source[in];
        if (lead < 0x80) {
            if (lead == 0) break;
            // ASCII comes in runs, and a run converts to itself: a word at a
            // time while the word lies inside the examined bytes.
            std::size_t plain = 1;
            if (in + sizeof(Word) <= kConvertedSourceBytes) {
                plain = PlainAsciiBytes(LoadLittleEndianWord(source + in));
                if (plain == sizeof(Word)) {
                    std::memcpy(output + out, source + in, sizeof(Word));
                    in += sizeof(Word);
                    out += sizeof(Word);
                    continue;
                }
            }
            // No byte past the run is written: a line that fails later
            // shows exactly what was converted.
            CopyShortRun(output + out, source + in, plain);
            in += plain;
            out += plain;
            continue;
        }
        uint8_t byte = 0;
        std::size_t length = 0;
        if (lead == 0xE2 && (byte = PunctuationByte(source[in + 1], source[in + 2])) != 0) {
            length = 3;
        } else if ((byte = CyrillicLetterByte(lead, source[in + 1])) != 0) {
            // Letters А..я make up most of Russian text and come in runs.
            do {
                output[out++] = byte;
                in += 2;
            } while (in < kConvertedSourceBytes && (byte = CyrillicLetterByte(source[in], source[in + 1])) != 0);
            continue;
        } else if (!ConvertCharacter(source + in, byte, length)) {
            return 0;
        }
        output[out++] = byte;
        in += length;
    }
    output[out] = 0;
    return 1;
}
