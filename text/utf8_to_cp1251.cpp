#include "utf8_to_cp1251.h"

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

}  // namespace

int Utf8ToCp1251(uint8_t* output, const uint8_t* source) {
    std::size_t in = 0;
    std::size_t out = 0;
    for (;;) {
        const uint8_t lead = source[in];
        if (lead == 0) break;
        uint8_t converted = lead;
        if (lead < 0x80) {
            in += 1;
        } else {
            // Three- and four-byte leads (and 0xA0..0xBF) have bit 0x20 set.
            if (lead & 0x20) return 0;
            // The next byte is taken as the continuation without a check.
            const uint32_t codePoint = ((lead & 0x1Fu) << 6) + (source[in + 1] & 0x3Fu);
            if (!MapCodePoint(codePoint, converted)) return 0;
            in += 2;
        }
        output[out++] = converted;
        if (in >= kConvertedSourceBytes) break;
    }
    output[out] = 0;
    return 1;
}
