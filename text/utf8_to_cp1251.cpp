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

// True when each of the word's bytes is ASCII and none is zero: no byte has
// its top bit set, and taking 1 from every byte borrows from none.
bool IsPlainAsciiWord(Word word) { return ((word | (word - kEveryByte)) & kTopBits) == 0; }

// The byte for a letter А..я in the form UTF-8 gives it (D0 90..D0 BF,
// D1 80..D1 8F), or 0 for any other pair. Such letters make up most of
// Russian text, and the general path would cost each a decode and a look-up.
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
            uint8_t byte = CyrillicLetterByte(lead, source[in + 1]);
            if (byte != 0) {
                in += 2;
            } else {
                // A zero ends the text, and is never a continuation byte: so
                // a character read here ends within the converter's reach.
                const Utf8Character character = DecodeUtf8(source + in, kMaxUtf8Length);
                if (!character.wellFormed) return 0;
                // The code page lacks most of Unicode, the C1 controls
                // U+0080..U+009F among them (even U+0098, which some
                // converters pass on as the unassigned byte 0x98).
                byte = Cp1251ByteFor(character.codePoint);
                if (byte == 0) byte = kUnmappable;
                in += character.length;
            }
            output[out++] = byte;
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
