#include "comment_reading.h"

#include <cstddef>

#include "cp1251_table.h"
#include "utf8_decode.h"
#include "utf8_to_cp1251.h"

namespace {

constexpr uint8_t kUnassignedCp1251Byte = 0x98;

bool IsCyrillicLetter(uint8_t byte) {
    if (byte < 0x80) return false;
    const uint32_t codePoint = Cp1251CodePoint(byte);
    return codePoint >= 0x400 && codePoint <= 0x4FF;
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

CommentReading HowCommentReads(const uint8_t* text) {
    std::size_t strayBytes = 0;
    std::size_t multiByteCharacters = 0;
    bool upToLatin1 = true;
    // Each character's code point as a byte, while all are up to U+00FF.
    uint8_t latin1[kConvertedSourceBytes];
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
        if (upToLatin1) latin1[characters++] = static_cast<uint8_t>(character.codePoint);
    }
    if (strayBytes == 0) {
        const bool mojibake = upToLatin1 && multiByteCharacters > 0 && ReadsAsCyrillic(latin1, characters);
        return mojibake ? CommentReading::Windows1251Latin1 : CommentReading::Utf8;
    }
    std::size_t bytes = 0;
    while (bytes < kConvertedSourceBytes && text[bytes] != 0) ++bytes;
    const bool legacy = strayBytes > multiByteCharacters && ReadsAsCyrillic(text, bytes);
    return legacy ? CommentReading::Windows1251 : CommentReading::Utf8;
}
