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
    switch (byte) {
        case 'a': case 'c': case 'e': case 'i': case 'o': case 'p': case 'x': case 'y':
        case 'A': case 'B': case 'C': case 'E': case 'H': case 'I': case 'K': case 'M': case 'O': case 'P': case 'T':
        case 'X':
            return true;
        default:
            return false;
    }
}

// The 27 characters that a Western Windows makes of the bytes 0x80..0x9F
// where Latin-1 has C1 controls (Windows-1252); the five bytes it leaves
// unassigned become their C1 code points, as in Latin-1.
constexpr CodePageRow kWindows1252Rows[] = {
    {0x80, 0x20AC}, {0x82, 0x201A}, {0x83, 0x0192}, {0x84, 0x201E}, {0x85, 0x2026}, {0x86, 0x2020},
    {0x87, 0x2021}, {0x88, 0x02C6}, {0x89, 0x2030}, {0x8A, 0x0160}, {0x8B, 0x2039}, {0x8C, 0x0152},
    {0x8E, 0x017D}, {0x91, 0x2018}, {0x92, 0x2019}, {0x93, 0x201C}, {0x94, 0x201D}, {0x95, 0x2022},
    {0x96, 0x2013}, {0x97, 0x2014}, {0x98, 0x02DC}, {0x99, 0x2122}, {0x9A, 0x0161}, {0x9B, 0x203A},
    {0x9C, 0x0153}, {0x9E, 0x017E}, {0x9F, 0x0178},
};

// Every one of them lies below U+0300 or in the punctuation block
// U+2000..U+21FF, as Windows-1251's do: one look-up each. A row outside
// both would index past a table, which the compiler refuses.
constexpr uint32_t kLatin1LowLimit = 0x300;
struct Latin1Lookups {
    uint8_t byteBelowLowLimit[kLatin1LowLimit];  // 0 where the reading has none
    uint8_t byteOfPunctuation[kPunctuationCount];
};

constexpr Latin1Lookups MakeLatin1Lookups() {
    Latin1Lookups lookups{};
    for (uint32_t codePoint = 0; codePoint <= 0xFF; ++codePoint)
        lookups.byteBelowLowLimit[codePoint] = static_cast<uint8_t>(codePoint);
    for (const CodePageRow& row : kWindows1252Rows) {
        if (row.codePoint < kLatin1LowLimit)
            lookups.byteBelowLowLimit[row.codePoint] = row.byte;
        else
            lookups.byteOfPunctuation[row.codePoint - kPunctuationFirst] = row.byte;
    }
    return lookups;
}
constexpr Latin1Lookups kLatin1Lookups = MakeLatin1Lookups();

// The byte a character stands for in a Latin-1 reading: its code point up
// to U+00FF, or its Windows-1252 byte; 0 when it has none.
uint8_t Latin1Byte(uint32_t codePoint) {
    if (codePoint < kLatin1LowLimit) return kLatin1Lookups.byteBelowLowLimit[codePoint];
    if (codePoint - kPunctuationFirst < kPunctuationCount)
        return kLatin1Lookups.byteOfPunctuation[codePoint - kPunctuationFirst];
    return 0;
}

// Where a stray byte stands among the characters: no code point.
constexpr uint32_t kStrayByte = 0xFFFFFFFF;

// What the line covers of a comment, read as UTF-8: each character or
// stray byte, and the count of stray bytes the reading is decided by.
struct StoredText {
    const uint8_t* bytes;
    std::size_t length;               // the comment's, as stored
    std::size_t decoded;              // bytes up to the first zero or the last character read
    std::size_t count;                // characters and stray bytes
    uint32_t codePoints[kLineBytes];  // kStrayByte for a stray byte
    std::size_t strayBytes;
};

// A character's byte in a Windows-1251 line: '?' for one the code page
// lacks, as Windows shows it without best-fit letters.
uint8_t Cp1251LineByte(uint32_t shown) {
    const uint8_t byte = Cp1251ByteFor(shown);
    return byte != 0 ? byte : '?';
}

// Reads the characters that begin within the line's span, up to the
// comment's first zero: what follows a zero is no part of the text. Writes
// into `line`, in the same pass, the Windows-1251 bytes that the UTF-8
// reading shows, which nearly every comment has: a file's report then
// reads each comment once (a second pass over the characters cost the
// file's report about a third more).
void ReadStoredText(const uint8_t* comment, std::size_t length, StoredText& text, uint8_t* line) {
    // Counted in locals: a byte written to the line could be any of the
    // text's fields, as far as the compiler knows.
    std::size_t count = 0;
    std::size_t strayBytes = 0;
    const std::size_t span = length < kLineBytes ? length : kLineBytes;
    std::size_t at = 0;
    while (at < span) {
        const uint8_t lead = comment[at];
        // Printable ASCII, half of all tags, is its own character and its
        // own byte in every destination: no decoding, no look-up.
        if (lead >= 0x20 && lead < 0x7F) {
            text.codePoints[count] = lead;
            line[count] = lead;
            ++count;
            ++at;
            continue;
        }
        if (lead == 0) break;
        // A character of two bytes, Cyrillic among them, takes no more
        // checks than its second byte's; one of three bytes, typography
        // among them, no more than two continuation bytes' where its lead
        // (all but E0 and ED) allows any. The guard of 1.5 times the least
        // program's instructions needs both: without the two-byte case
        // Cyrillic comments cost 1.70 times, and without the three-byte
        // case typographic ones 1.56 times (1.35 and 1.49 with them).
        uint32_t codePoint = kStrayByte;
        if (lead >= 0xC2 && lead <= 0xDF && at + 1 < length && IsUtf8Continuation(comment[at + 1])) {
            codePoint = ((lead & 0x1Fu) << 6) | (comment[at + 1] & 0x3Fu);
            at += 2;
        } else if (lead >= 0xE1 && lead <= 0xEF && lead != 0xED && at + 2 < length && IsUtf8Continuation(comment[at + 1]) &&
                   IsUtf8Continuation(comment[at + 2])) {
            codePoint = ((lead & 0x0Fu) << 12) | ((comment[at + 1] & 0x3Fu) << 6) | (comment[at + 2] & 0x3Fu);
            at += 3;
        } else {
            const Utf8Character character = DecodeUtf8OrStrayByte(comment + at, length - at);
            at += character.length;
            if (character.wellFormed)
                codePoint = character.codePoint;
            else
                ++strayBytes;
        }
        text.codePoints[count] = codePoint;
        line[count] = codePoint == kStrayByte ? '?' : Cp1251LineByte(ShownCharacter(codePoint));
        ++count;
    }
    text.bytes = comment;
    text.length = length;
    text.decoded = at;
    text.count = count;
    text.strayBytes = strayBytes;
}

// Whether every character has a Latin-1 byte and two side by side stand for
// Windows-1251 Cyrillic letters, which a Latin-1 reading needs: a quick look
// before the full rule, which stops at Cyrillic text's first letter.
bool Latin1LettersSideBySide(const StoredText& text, std::size_t firstMultiByte) {
    bool sideBySide = false;
    bool previousLetter = false;
    for (std::size_t i = firstMultiByte; i < text.count; ++i) {
        const uint32_t codePoint = text.codePoints[i];
        if (codePoint < 0x80) {
            previousLetter = false;
            continue;
        }
        const uint8_t byte = Latin1Byte(codePoint);
        if (byte == 0) return false;
        const bool letter = IsCyrillicLetter(byte);
        sideBySide = sideBySide || (letter && previousLetter);
        previousLetter = letter;
    }
    return sideBySide;
}

// How many characters take more than one byte.
std::size_t MultiByteCharacters(const StoredText& text) {
    std::size_t multiByte = 0;
    for (std::size_t i = 0; i < text.count; ++i)
        if (text.codePoints[i] >= 0x80 && text.codePoints[i] != kStrayByte) ++multiByte;
    return multiByte;
}

// How many bytes a well-formed character takes in UTF-8.
std::size_t Utf8Length(uint32_t codePoint) {
    return codePoint < 0x80 ? 1 : codePoint < 0x800 ? 2 : codePoint < 0x10000 ? 3 : 4;
}

// Whether the comment goes on past `end` in its bytes: a zero ends it.
bool GoesOnPast(const StoredText& text, std::size_t end) { return end < text.length && text.bytes[end] != 0; }

// The bytes a reading takes a comment for: its own (raw), or the byte each
// character stands for in a Latin-1 or a Windows-1251 reading, worked out
// as they are asked for, since a check mostly stops after a few.
enum class ByteReading { Raw, Latin1, Windows1251 };

struct ByteView {
    const StoredText& text;
    ByteReading reading;
    std::size_t count;
};

ByteView ViewOf(const StoredText& text, ByteReading reading) {
    // Raw, the bytes the line covers: up to a zero, or its whole span.
    const std::size_t raw = text.decoded < kLineBytes ? text.decoded : kLineBytes;
    return ByteView{text, reading, reading == ByteReading::Raw ? raw : text.count};
}

// The view's byte at i; 0 for a character with none.
uint8_t ByteAt(const ByteView& view, std::size_t i) {
    switch (view.reading) {
        case ByteReading::Raw:
            return view.text.bytes[i];
        case ByteReading::Latin1:
            return Latin1Byte(view.text.codePoints[i]);
        case ByteReading::Windows1251:
            return Cp1251ByteFor(view.text.codePoints[i]);
    }
    return 0;
}

// The UTF-8 character that the view's bytes from `at` on make.
Utf8Character DecodeView(const ByteView& view, std::size_t at) {
    uint8_t window[kMaxUtf8Length] = {ByteAt(view, at)};
    // No more bytes than the lead asks for: each may cost a look-up.
    const std::size_t wanted = Utf8LengthOfLead(window[0]) > 1 ? Utf8LengthOfLead(window[0]) : 1;
    std::size_t length = 1;
    while (length < wanted && at + length < view.count) {
        window[length] = ByteAt(view, at + length);
        ++length;
    }
    return DecodeUtf8(window, length);
}

// Whether the view's character at `at`, which isn't well-formed, is one the
// view's end cuts short: all its bytes so far fit, and it wants more than
// there are. Such a character is left out of a line, not shown as U+FFFD.
bool CutByTheEnd(const ByteView& view, std::size_t at, const Utf8Character& character) {
    return at + character.length == view.count && Utf8LengthOfLead(ByteAt(view, at)) > view.count - at;
}

// Whether the view's bytes (a Latin-1 or a Windows-1251 reading's) are
// UTF-8 that was stored twice: every character has its byte, and they are
// well-formed UTF-8 (a sequence that the end cuts short left out) holding
// at least two characters from U+0400 to U+04FF. Stops at the first byte
// that can't begin or continue a sequence, which in Russian text is its
// first lower-case letter.
bool ReadsAsUtf8StoredTwice(const ByteView& view, std::size_t firstMultiByte) {
    std::size_t cyrillic = 0;
    for (std::size_t at = firstMultiByte; at < view.count;) {
        // ASCII is its own byte in either reading, well-formed and no
        // Cyrillic: no decoding needed. Any other character's byte is 0x80
        // or more, or 0 when it has none, which begins no sequence.
        if (view.text.codePoints[at] < 0x80) {
            ++at;
            continue;
        }
        if (Utf8LengthOfLead(ByteAt(view, at)) < 2) return false;
        const Utf8Character character = DecodeView(view, at);
        if (!character.wellFormed) return CutByTheEnd(view, at, character) && cyrillic >= 2;
        if (IsCyrillic(character.codePoint)) ++cyrillic;
        at += character.length;
    }
    return cyrillic >= 2;
}

// Whether the view's bytes read as Windows-1251 Cyrillic text (see
// comment_text.h): every one from 0x80 up assigned, two Cyrillic letters
// side by side, and no word mixing Cyrillic and ASCII letters but for
// lookalikes among three times as many Cyrillic letters.
bool ReadsAsCyrillic(const ByteView& view) {
    bool lettersSideBySide = false;
    bool previousCyrillic = false;
    // The word (run of letters) being read: its Cyrillic and ASCII letters.
    std::size_t cyrillic = 0;
    std::size_t ascii = 0;
    bool asciiLooksCyrillic = true;
    for (std::size_t i = 0; i <= view.count; ++i) {
        // A zero past the end closes the last word.
        const uint8_t byte = i < view.count ? ByteAt(view, i) : 0;
        if (i < view.count && (byte == 0 || byte == kUnassignedCp1251Byte)) return false;
        const bool cyrillicLetter = IsCyrillicLetter(byte);
        if (cyrillicLetter) {
            lettersSideBySide = lettersSideBySide || previousCyrillic;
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
        previousCyrillic = cyrillicLetter;
    }
    return lettersSideBySide;
}

CommentReading Decide(const StoredText& text) {
    if (text.strayBytes == 0) {
        // ASCII alone: as many characters as bytes.
        if (text.count == text.decoded) return CommentReading::Utf8;
        // ASCII is the same in every reading, and only the words of the
        // Cyrillic rule look at it: the other checks begin at the first
        // character of more than one byte, which there is.
        std::size_t first = 0;
        while (text.codePoints[first] < 0x80) ++first;
        // UTF-8 stored twice goes first: its Latin-1 bytes read as UTF-8,
        // never as Windows-1251 Cyrillic.
        if (ReadsAsUtf8StoredTwice(ViewOf(text, ByteReading::Latin1), first)) return CommentReading::Utf8AsLatin1;
        if (ReadsAsUtf8StoredTwice(ViewOf(text, ByteReading::Windows1251), first))
            return CommentReading::Utf8AsWindows1251;
        return Latin1LettersSideBySide(text, first) && ReadsAsCyrillic(ViewOf(text, ByteReading::Latin1))
                   ? CommentReading::Windows1251Latin1
                   : CommentReading::Utf8;
    }
    const bool legacy = text.strayBytes > MultiByteCharacters(text) && ReadsAsCyrillic(ViewOf(text, ByteReading::Raw));
    return legacy ? CommentReading::Windows1251 : CommentReading::Utf8;
}

// Fills `shown` with the characters the reading shows, each as shown, and
// says whether the comment goes on past them. One loop a reading.
void ShowCharacters(const StoredText& text, CommentReading reading, CommentText& shown) {
    std::size_t count = 0;
    std::size_t end = 0;  // where the shown characters end in the comment's bytes
    switch (reading) {
        case CommentReading::Utf8:
            for (; count < text.count; ++count) {
                const uint32_t codePoint = text.codePoints[count];
                shown.characters[count] = codePoint == kStrayByte ? '?' : ShownCharacter(codePoint);
            }
            end = text.decoded;
            break;
        case CommentReading::Windows1251:
            end = ViewOf(text, ByteReading::Raw).count;
            for (; count < end; ++count) shown.characters[count] = ShownCharacter(Cp1251CodePoint(text.bytes[count]));
            break;
        case CommentReading::Windows1251Latin1:
            for (; count < text.count; ++count)
                shown.characters[count] = ShownCharacter(Cp1251CodePoint(Latin1Byte(text.codePoints[count])));
            end = text.decoded;
            break;
        case CommentReading::Utf8AsLatin1:
        case CommentReading::Utf8AsWindows1251: {
            const ByteView view = ViewOf(
                text, reading == CommentReading::Utf8AsLatin1 ? ByteReading::Latin1 : ByteReading::Windows1251);
            for (std::size_t at = 0; at < view.count;) {
                const Utf8Character character = DecodeView(view, at);
                // One broken inside (which the decision rules out) would show
                // as U+FFFD.
                if (!character.wellFormed && CutByTheEnd(view, at, character)) break;
                shown.characters[count++] = ShownCharacter(character.codePoint);
                // The stored characters it took, each as many bytes as its
                // UTF-8 (the decision found no stray byte).
                for (const std::size_t next = at + character.length; at < next; ++at)
                    end += Utf8Length(text.codePoints[at]);
            }
            break;
        }
    }
    shown.count = count;
    shown.goesOn = GoesOnPast(text, end);
}

}  // namespace

CommentReading HowCommentReads(const uint8_t* comment, std::size_t length) {
    StoredText text;
    uint8_t line[kLineBytes];
    ReadStoredText(comment, length, text, line);
    return Decide(text);
}

void ReadCommentText(const uint8_t* comment, std::size_t length, CommentText& shown) {
    StoredText text;
    uint8_t line[kLineBytes];
    ReadStoredText(comment, length, text, line);
    ShowCharacters(text, Decide(text), shown);
}

std::size_t Utf8ToCp1251(uint8_t* line, const uint8_t* comment, std::size_t length) {
    StoredText text;
    ReadStoredText(comment, length, text, line);
    const CommentReading reading = Decide(text);
    if (reading == CommentReading::Utf8) return text.count;
    CommentText shown;
    ShowCharacters(text, reading, shown);
    for (std::size_t i = 0; i < shown.count; ++i) line[i] = Cp1251LineByte(shown.characters[i]);
    return shown.count;
}
