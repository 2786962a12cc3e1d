#include "utf8_to_cp1251.h"

#include <cstring>

#include "comment_reading.h"
#include "cp1251_table.h"
#include "mask_control_bytes.h"
#include "shown_characters.h"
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

// Copies 1 to 7 bytes exactly, as two copies that may overlap.
void CopyShortRun(uint8_t* to, const uint8_t* from, std::size_t count) {
    if (count >= 4) {
        std::memcpy(to, from, 4);
        std::memcpy(to + count - 4, from + count - 4, 4);
    } else if (count >= 2) {
        std::memcpy(to, from, 2);
        std::memcpy(to + count - 2, from + count - 2, 2);
    } else {
        *to = *from;
    }
}

// How many of the word's bytes, from its first, are printable ASCII
// (0x20..0x7E), which converts to itself. Worked out on the bytes' low seven
// bits, where adding 0x60 or 0x01 carries into no other byte: a byte stops
// the run when its top bit is set, when its low bits lie below 0x20 (the
// control bytes and the zero that ends the text) or when they are 0x7F.
std::size_t PrintableAsciiBytes(Word word) {
    const Word low = word & ~kTopBits;
    const Word stops = ((word | ~(low + 0x6060606060606060) | (low + kEveryByte)) & kTopBits);
    if (stops == 0) return sizeof word;
    // Ones in the low bit of every byte up to and including the first stop,
    // added up in the top byte.
    const Word upToFirstStop = ((stops - 1) & ~stops) & kEveryByte;
    return static_cast<std::size_t>((upToFirstStop * kEveryByte) >> 56) - 1;
}

bool IsPrintableAscii(uint8_t byte) { return byte - 0x20u < 0x5Fu; }

// A lead byte C2..DF and a continuation byte: a two-byte character, which
// needs no further check. One test, so that text mixing letters of
// different rows costs no guess.
bool IsTwoByteCharacter(uint8_t lead, uint8_t next) {
    return (static_cast<unsigned>(lead - 0xC2u) <= 0xDFu - 0xC2u) & IsUtf8Continuation(next);
}

// What each character below U+0800 and each of the punctuation block
// shows as: its byte, or '?'. Worked out by the compiler, so that a
// character costs one look-up and no test.
struct ShownBytes {
    uint8_t belowTwoByteLimit[kTwoByteLimit];
    uint8_t punctuation[kPunctuationCount];
};

constexpr ShownBytes MakeShownBytes() {
    ShownBytes shown{};
    for (uint32_t i = 0; i < kTwoByteLimit; ++i) {
        const uint8_t byte = kCp1251Lookups.byteBelowTwoByteLimit[i];
        shown.belowTwoByteLimit[i] = byte != 0 ? byte : kUnmappable;
    }
    for (uint32_t i = 0; i < kPunctuationCount; ++i) {
        const uint8_t byte = kCp1251Lookups.byteOfPunctuation[i];
        shown.punctuation[i] = byte != 0 ? byte : kUnmappable;
    }
    return shown;
}

constexpr ShownBytes kShown = MakeShownBytes();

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
    return kShown.punctuation[((second & 0x3Fu) << 6) | (third & 0x3Fu)];
}

// Converts the character at source, which begins with a byte of 0x80 or
// more and is no two-byte character; false when the bytes aren't
// well-formed UTF-8.
bool ConvertCharacter(const uint8_t* source, uint8_t& byte, std::size_t& length) {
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

// How a conversion ended: the text well-formed UTF-8, and either ASCII
// alone, which is surely UTF-8, or with a character above U+00FF, which may
// be UTF-8 stored twice, or with only characters up to U+00FF beside
// ASCII, which may be Latin-1 mojibake; or at bytes that aren't well-formed.
enum class Converted { Ascii, AboveLatin1, UpToLatin1, IllFormed };

// The conversion; `written` says how many bytes it wrote before the
// terminating zero, or before the sequence that it couldn't convert.
Converted Convert(uint8_t* output, const uint8_t* source, std::size_t& written) {
    std::size_t in = 0;
    std::size_t out = 0;
    // The lead bytes of two-byte characters, or-ed: only leads C2 and C3
    // (U+0080..U+00FF) leave bits 2 to 4 clear. One instruction a character
    // tells the one text that may be Latin-1 mojibake.
    unsigned twoByteLeads = 0;
    bool wide = false;
    while (in < kConvertedSourceBytes) {
        const uint8_t lead = source[in];
        if (lead < 0x80) {
            if (lead == 0) break;
            // ASCII comes in runs, and a run of printable ASCII converts to
            // itself: a word at a time while the word lies inside the
            // examined bytes and holds nothing else. No byte past the run is
            // written: a line that fails later shows exactly what was
            // converted.
            std::size_t run = IsPrintableAscii(lead) ? 1 : 0;
            if (in + sizeof(Word) <= kConvertedSourceBytes) {
                run = PrintableAsciiBytes(LoadLittleEndianWord(source + in));
                if (run == sizeof(Word)) {
                    std::memcpy(output + out, source + in, sizeof(Word));
                    in += sizeof(Word);
                    out += sizeof(Word);
                    continue;
                }
            }
            if (run == 0) {
                // A control byte could drive the terminal: it shows as '?',
                // but for TAB.
                output[out++] = lead == '\t' ? '\t' : kShownForControl;
                ++in;
                continue;
            }
            CopyShortRun(output + out, source + in, run);
            in += run;
            out += run;
            continue;
        }
        const uint8_t next = source[in + 1];
        uint8_t byte = 0;
        std::size_t length = 0;
        // Cyrillic and the other two-byte characters make up most of
        // Russian text: one look-up each, whatever the letter.
        if (IsTwoByteCharacter(lead, next)) {
            byte = kShown.belowTwoByteLimit[((lead & 0x1Fu) << 6) | (next & 0x3Fu)];
            twoByteLeads |= lead;
            length = 2;
        } else if (lead == 0xE2 && (byte = PunctuationByte(next, source[in + 2])) != 0) {
            length = 3;
            wide = true;
        } else if (!ConvertCharacter(source + in, byte, length)) {
            written = out;
            return Converted::IllFormed;
        } else {
            wide = true;
        }
        output[out++] = byte;
        in += length;
    }
    output[out] = 0;
    written = out;
    if (!wide && twoByteLeads == 0) return Converted::Ascii;
    const bool upToLatin1 = !wide && (twoByteLeads & 0x1Cu) == 0;
    return upToLatin1 ? Converted::UpToLatin1 : Converted::AboveLatin1;
}

}  // namespace

int Utf8ToCp1251(uint8_t* output, const uint8_t* source) {
    std::size_t written = 0;
    return Convert(output, source, written) == Converted::IllFormed ? 0 : 1;
}

std::size_t Cp1251LineText(uint8_t* output, const uint8_t* source) {
    std::size_t written = 0;
    // ASCII alone is UTF-8: the conversion is its line. Well-formed text with
    // a character above U+00FF is UTF-8 unless its Windows-1251 bytes, which
    // the conversion wrote, may be UTF-8 stored twice; that look ends at the
    // first byte that continues no sequence (a Russian text's first
    // lower-case letter). Where they may be, the rule decides. The bytes
    // differ from the rule's only where a character shows as '?' (one the
    // code page lacks, or a control character), which the rule refuses, or
    // which breaks a sequence in both alike.
    const Converted converted = Convert(output, source, written);
    if (converted == Converted::Ascii ||
        (converted == Converted::AboveLatin1 && !ReadsAsUtf8StoredTwice(output, written)))
        return written;
    const CommentReading reading = HowCommentReads(source);
    written = 0;
    std::size_t at = 0;
    uint32_t codePoint = 0;
    while (NextShownCharacter(source, reading, at, codePoint)) output[written++] = ByteOrUnmappable(codePoint);
    return written;
}
