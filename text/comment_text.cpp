// The reading of a comment and the characters its line shows.
#include "text/comment_text.h"

#include "text/control_characters.h"
#include "text/utf8.h"
#include "text/windows_1251.h"

namespace {

bool IsCyrillic(uint32_t codePoint) { return codePoint >= 0x400 && codePoint <= 0x4FF; }

bool IsCyrillicLetter(uint8_t byte) { return byte >= 0x80 && IsCyrillic(Cp1251CodePoint(byte)); }

bool IsAsciiLetter(uint8_t byte) { return (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z'); }

// ASCII letters that look like Cyrillic ones.
bool LooksCyrillic(uint8_t byte) {
    for (const char* letter = "aceiopxyABCEHIKMOPTX"; *letter != 0; ++letter)
        if (byte == static_cast<uint8_t>(*letter)) return true;
    return false;
}

// Where a stray byte stands among the characters: no code point.
constexpr uint32_t kStrayByte = 0xFFFFFFFF;

// Windows-1252's characters at 0x80..0x9F, where Latin-1 has C1 controls:
// what a Western Windows makes of those bytes (the five it leaves
// unassigned become their C1 code points, as in Latin-1).
constexpr uint32_t kWindows1252Upper[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// The byte a character stands for in a Latin-1 reading: its code point up
// to U+00FF, or its Windows-1252 byte; 0 when it has none.
uint8_t Latin1Byte(uint32_t codePoint) {
    if (codePoint <= 0xFF) return static_cast<uint8_t>(codePoint);
    for (uint8_t i = 0; i < 32; ++i)
        if (kWindows1252Upper[i] == codePoint) return static_cast<uint8_t>(0x80 + i);
    return 0;
}

// What the line covers of a comment, read as UTF-8: each character or
// stray byte, the byte it stands for in each single-byte reading, and the
// facts the reading is decided by.
struct StoredText {
    const uint8_t* bytes;
    std::size_t textLength;          // up to the first zero
    std::size_t count;               // characters and stray bytes
    uint32_t codePoints[kLineBytes];  // kStrayByte for a stray byte
    uint16_t ends[kLineBytes];       // where each ends in the bytes
    uint8_t latin1[kLineBytes];      // each character's Latin-1 byte, while all have one
    uint8_t cp1251[kLineBytes];      // each character's Windows-1251 byte, while all have one
    std::size_t strayBytes;
    std::size_t multiByteCharacters;
    bool allLatin1;
    bool allCp1251;
};

void ReadStoredText(const uint8_t* comment, std::size_t length, StoredText& text) {
    text.bytes = comment;
    text.textLength = 0;
    while (text.textLength < length && comment[text.textLength] != 0) ++text.textLength;
    text.count = 0;
    text.strayBytes = 0;
    text.multiByteCharacters = 0;
    text.allLatin1 = true;
    text.allCp1251 = true;
    for (std::size_t at = 0; at < text.textLength && at < kLineBytes;) {
        const Utf8Character character = DecodeUtf8OrStrayByte(comment + at, text.textLength - at);
        at += character.length;
        const std::size_t i = text.count++;
        text.ends[i] = static_cast<uint16_t>(at);
        if (!character.wellFormed) {
            ++text.strayBytes;
            text.codePoints[i] = kStrayByte;
            continue;
        }
        text.codePoints[i] = character.codePoint;
        if (character.length > 1) ++text.multiByteCharacters;
        // A reading needs every character's byte: once one has none, the
        // rest are not looked up.
        if (text.allLatin1) text.allLatin1 = (text.latin1[i] = Latin1Byte(character.codePoint)) != 0;
        if (text.allCp1251) text.allCp1251 = (text.cp1251[i] = Cp1251ByteFor(character.codePoint)) != 0;
    }
}

CommentReading Decide(const StoredText& text) {
    if (text.strayBytes == 0) {
        if (text.multiByteCharacters == 0) return CommentReading::Utf8;
        // UTF-8 stored twice goes first: its Latin-1 bytes read as UTF-8,
        // never as Windows-1251 Cyrillic.
        if (text.allLatin1 && ReadsAsUtf8StoredTwice(text.latin1, text.count)) return CommentReading::Utf8AsLatin1;
        if (text.allCp1251 && ReadsAsUtf8StoredTwice(text.cp1251, text.count))
            return CommentReading::Utf8AsWindows1251;
        return text.allLatin1 && ReadsAsCyrillic(text.latin1, text.count) ? CommentReading::Windows1251Latin1
                                                                           : CommentReading::Utf8;
    }
    const std::size_t covered = text.textLength < kLineBytes ? text.textLength : kLineBytes;
    const bool legacy = text.strayBytes > text.multiByteCharacters && ReadsAsCyrillic(text.bytes, covered);
    return legacy ? CommentReading::Windows1251 : CommentReading::Utf8;
}

}  // namespace

bool ReadsAsUtf8StoredTwice(const uint8_t* bytes, std::size_t count) {
    std::size_t cyrillic = 0;
    for (std::size_t at = 0; at < count;) {
        const Utf8Character character = DecodeUtf8(bytes + at, count - at);
        if (!character.wellFormed) {
            // Only a sequence that the end cuts short is left out: all its
            // bytes so far fit, and it wants more than there are.
            const bool cutByTheEnd = at + character.length == count && Utf8LengthOfLead(bytes[at]) > count - at;
            return cutByTheEnd && cyrillic >= 2;
        }
        if (IsCyrillic(character.codePoint)) ++cyrillic;
        at += character.length;
    }
    return cyrillic >= 2;
}

bool ReadsAsCyrillic(const uint8_t* bytes, std::size_t count) {
    bool lettersSideBySide = false;
    // The word (run of letters) being read: its Cyrillic and ASCII letters.
    std::size_t cyrillic = 0;
    std::size_t ascii = 0;
    bool asciiLooksCyrillic = true;
    for (std::size_t i = 0; i <= count; ++i) {
        const uint8_t byte = i < count ? bytes[i] : 0;
        if (byte == kUnassignedCp1251Byte) return false;
        if (IsCyrillicLetter(byte)) {
            lettersSideBySide = lettersSideBySide || (i > 0 && IsCyrillicLetter(bytes[i - 1]));
            ++cyrillic;
        } else if (IsAsciiLetter(byte)) {
            ++ascii;
            asciiLooksCyrillic = asciiLooksCyrillic && LooksCyrillic(byte);
        } else {
            const bool mixed = cyrillic > 0 && ascii > 0;
            if (mixed && !(asciiLooksCyrillic && cyrillic >= 3 * ascii)) return false;
            cyrillic = 0;
            ascii = 0;
            asciiLooksCyrillic = true;
        }
    }
    return lettersSideBySide;
}

CommentReading HowCommentReads(const uint8_t* comment, std::size_t length) {
    StoredText text;
    ReadStoredText(comment, length, text);
    return Decide(text);
}

void ReadCommentText(const uint8_t* comment, std::size_t length, CommentText& shown) {
    StoredText text;
    ReadStoredText(comment, length, text);
    const CommentReading reading = Decide(text);
    shown.count = 0;
    // Where the shown characters end in the comment's bytes.
    std::size_t end = 0;
    if (reading == CommentReading::Windows1251) {
        end = text.textLength < kLineBytes ? text.textLength : kLineBytes;
        for (std::size_t i = 0; i < end; ++i)
            shown.characters[shown.count++] = ShownCharacter(Cp1251CodePoint(comment[i]));
    } else if (reading == CommentReading::Utf8AsLatin1 || reading == CommentReading::Utf8AsWindows1251) {
        const uint8_t* stored = reading == CommentReading::Utf8AsLatin1 ? text.latin1 : text.cp1251;
        for (std::size_t i = 0; i < text.count;) {
            Utf8Character character = DecodeUtf8(stored + i, text.count - i);
            // A character whose bytes the line's end cuts off is left out;
            // one broken inside (which the decision rules out) shows as U+FFFD.
            if (!character.wellFormed && i + character.length == text.count &&
                Utf8LengthOfLead(stored[i]) > text.count - i)
                break;
            shown.characters[shown.count++] = ShownCharacter(character.codePoint);
            i += character.length;
            end = text.ends[i - 1];
        }
    } else {
        const bool latin1 = reading == CommentReading::Windows1251Latin1;
        for (std::size_t i = 0; i < text.count; ++i) {
            const uint32_t codePoint = latin1 ? Cp1251CodePoint(text.latin1[i]) : text.codePoints[i];
            shown.characters[shown.count++] = codePoint == kStrayByte ? '?' : ShownCharacter(codePoint);
        }
        end = text.count > 0 ? text.ends[text.count - 1] : 0;
    }
    shown.goesOn = end < text.textLength;
}

std::size_t Utf8ToCp1251(uint8_t* line, const uint8_t* comment, std::size_t length) {
    CommentText text;
    ReadCommentText(comment, length, text);
    for (std::size_t i = 0; i < text.count; ++i) {
        const uint8_t byte = Cp1251ByteFor(text.characters[i]);
        // As Windows shows a character the code page lacks, without best-fit letters.
        line[i] = byte != 0 ? byte : '?';
    }
    return text.count;
}
