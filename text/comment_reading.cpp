#include "comment_reading.h"

#include <cstddef>

#include "cp1251_table.h"
#include "utf8_decode.h"
#include "utf8_to_cp1251.h"

namespace {

bool IsCyrillic(uint32_t codePoint) { return codePoint >= 0x400 && codePoint <= 0x4FF; }

constexpr uint8_t kUnassignedCp1251Byte = 0x98;

bool IsCyrillicLetter(uint8_t byte) {
    if (byte < 0x80) return false;
    return IsCyrillic(Cp1251CodePoint(byte));
}

bool IsAsciiLetter(uint8_t byte) { return (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z'); }

// Rule C: whether bytes read as Windows-1251 Cyrillic text.
bool ReadsAsCyrillic(const uint8_t* bytes, std::size_t count) {
    bool lettersSideBySide = false;
    for (std::size_t i = 0; i < count; ++i) {
        if (bytes[i] == kUnassignedCp1251Byte) return false;
        if (!IsCyrillicLetter(bytes[i])) continue;
        const bool previousCyrillic = i > 0 && IsCyrillicLetter(bytes[i - 1]);
        lettersSideBySide |= previousCyrillic;
        if ((i > 0 && IsAsciiLetter(bytes[i - 1])) || (i + 1 < count && IsAsciiLetter(bytes[i + 1]))) return false;
    }
    return lettersSideBySide;
}

}  // namespace

bool ReadsAsUtf8StoredTwice(const uint8_t* bytes, std::size_t count) {
    std::size_t cyrillic = 0;
    for (std::size_t at = 0; at < count;) {
        // ASCII is well-formed and Windows-1251 has it: no decoding needed.
        if (bytes[at] < 0x80) {
            ++at;
            continue;
        }
        const Utf8Character character = DecodeUtf8(bytes + at, count - at);
        if (!character.wellFormed) {
            // Only a sequence that the end cuts short is left out: all its
            // bytes so far fit, and it wants more than there are.
            const bool cutByTheEnd = at + character.length == count && Utf8LengthOfLead(bytes[at]) > count - at;
            if (!cutByTheEnd) return false;
            break;
        }
        if (Cp1251ByteFor(character.codePoint) == 0) return false;
        if (IsCyrillic(character.codePoint)) ++cyrillic;
        at += character.length;
    }
    return cyrillic >= 2;
}

CommentReading HowCommentReads(const uint8_t* text) {
    std::size_t strayBytes = 0;
    std::size_t multiByteCharacters = 0;
    bool upToLatin1 = true;
    bool inCp1251 = true;
    // Each character's code point as a byte, while all are up to U+00FF;
    // and its Windows-1251 byte, while the code page has them all.
    uint8_t latin1[kConvertedSourceBytes];
    uint8_t cp1251[kConvertedSourceBytes];
    std::size_t characters = 0;
    std::size_t at = 0;
    while (at < kConvertedSourceBytes && text[at] != 0) {
        const Utf8Character character = DecodeUtf8OrStrayByte(text + at);
        at += character.length;
        if (!character.wellFormed) {
            ++strayBytes;
            continue;
        }
        if (character.length > 1) ++multiByteCharacters;
        if (character.codePoint > 0xFF) upToLatin1 = false;
        const uint8_t byte = Cp1251ByteFor(character.codePoint);
        if (byte == 0) inCp1251 = false;
        if (upToLatin1) latin1[characters] = static_cast<uint8_t>(character.codePoint);
        if (inCp1251) cp1251[characters] = byte;
        ++characters;
    }
    if (strayBytes == 0) {
        if (multiByteCharacters == 0) return CommentReading::Utf8;
        // UTF-8 stored twice goes first: its Latin-1 bytes read as UTF-8,
        // never as Windows-1251 Cyrillic.
        if (upToLatin1 && ReadsAsUtf8StoredTwice(latin1, characters)) return CommentReading::Utf8AsLatin1;
        if (!upToLatin1 && inCp1251 && ReadsAsUtf8StoredTwice(cp1251, characters))
            return CommentReading::Utf8AsWindows1251;
        return upToLatin1 && ReadsAsCyrillic(latin1, characters) ? CommentReading::Windows1251Latin1
                                                                 : CommentReading::Utf8;
    }
    std::size_t bytes = 0;
    while (bytes < kConvertedSourceBytes && text[bytes] != 0) ++bytes;
    const bool legacy = strayBytes > multiByteCharacters && ReadsAsCyrillic(text, bytes);
    return legacy ? CommentReading::Windows1251 : CommentReading::Utf8;
}
