#include "utf8_to_cp1251.h"

#include <cstring>

#include "cp1251_table.h"

namespace {

// Finds the Windows-1251 byte for a code point from a two-byte sequence.
bool MapCodePoint(uint32_t codePoint, uint8_t& byte) {
    if (codePoint >= 0x410 && codePoint <= 0x44F) {  // А..я
        byte = static_cast<uint8_t>(codePoint - 0x350);
        return true;
    }
    if (codePoint >= 0x80 && codePoint <= 0xFF) {  // passes through as the same byte value
        byte = static_cast<uint8_t>(codePoint);
        return true;
    }
    if (codePoint == 0x402 || codePoint == 0x403) {  // Ђ, Ѓ
        byte = static_cast<uint8_t>(codePoint - 0x382);
        return true;
    }
    for (const Cp1251Row& row : Cp1251Table) {
        if (row.codePoint == codePoint) {
            byte = row.byte;
            return true;
        }
    }
    return false;
}

using Word = uint64_t;
constexpr Word kEveryByte = 0x0101010101010101;
constexpr Word kTopBits = 0x8080808080808080;

// True when each of the word's bytes is ASCII and none is zero: no byte has
// its top bit set, and taking 1 from every byte borrows from none.
bool IsPlainAsciiWord(Word word) { return ((word | (word - kEveryByte)) & kTopBits) == 0; }

// The byte for a letter А..я in the form UTF-8 gives it (D0 90..D0 BF,
// D1 80..D1 8F), or 0 for any other pair. Such letters make up most of
// Russian text, and rule by rule each would cost several tests.
uint8_t CyrillicLetterByte(uint8_t lead, uint8_t next) {
    const uint32_t pair = (uint32_t{lead} << 8) | next;
    if (pair - 0xD090u < 0x30) return static_cast<uint8_t>(pair - 0xD090u + 0xC0);
    if (pair - 0xD180u < 0x10) return static_cast<uint8_t>(pair - 0xD180u + 0xF0);
    return 0;
}

}  // namespace

int Utf8ToCp1251(uint8_t* output, const uint8_t* source) {
    std::size_t in = 0;
    std::size_t out = 0;
    for (;;) {
        const uint8_t lead = source[in];
        if (lead == 0) break;
        if (lead < 0x80) {
            output[out++] = lead;
            in += 1;
            // ASCII comes in runs, and a run converts to itself: copy it a
            // word at a time while the word lies inside the examined bytes.
            Word word;
            while (in + sizeof word <= kConvertedSourceBytes) {
                std::memcpy(&word, source + in, sizeof word);
                if (!IsPlainAsciiWord(word)) break;
                std::memcpy(output + out, &word, sizeof word);
                in += sizeof word;
                out += sizeof word;
            }
        } else {
            // Three- and four-byte leads (and 0xA0..0xBF) have bit 0x20 set.
            if (lead & 0x20) return 0;
            // The next byte is taken as the continuation without a check.
            const uint32_t codePoint = ((lead & 0x1Fu) << 6) + (source[in + 1] & 0x3Fu);
            if (!MapCodePoint(codePoint, output[out])) return 0;
            out += 1;
            in += 2;
            // Letters come in runs, as ASCII does.
            while (in < kConvertedSourceBytes) {
                const uint8_t letter = CyrillicLetterByte(source[in], source[in + 1]);
                if (letter == 0) break;
                output[out++] = letter;
                in += 2;
            }
        }
        if (in >= kConvertedSourceBytes) break;
    }
    output[out] = 0;
    return 1;
}
