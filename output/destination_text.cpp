// Each destination's encoding of a comment line and of the vendor string.
#include "output/destination_text.h"

#include <cstring>

#include "output/console_text.h"
#include "text/control_characters.h"

std::size_t Cp1251CommentLine(char* out, const uint8_t* comment, std::size_t length) {
    std::size_t used = Utf8ToCp1251(reinterpret_cast<uint8_t*>(out), comment, length);
    out[used++] = '\n';
    return used;
}

// Reads the comment into its shown characters and encodes each one into out; the cut mark is
// copied only when the comment goes on, and no more than three of its bytes, as kUtf8LineRoom
// allows.
std::size_t Utf8CommentLine(char* out, const uint8_t* comment, std::size_t length, const char* cutMark) {
    std::size_t used = 0;
    CommentText text;
    ReadCommentText(comment, length, text);
    for (std::size_t i = 0; i < text.count; ++i)
        used += EncodeUtf8(text.characters[i], reinterpret_cast<uint8_t*>(out + used));
    if (text.goesOn)
        for (std::size_t i = 0; cutMark[i] != 0 && i < 3; ++i) out[used++] = cutMark[i];
    out[used++] = '\n';
    return used;
}

void PutConsoleCommentLine(const uint8_t* comment, std::size_t length) {
    CommentText text;
    ReadCommentText(comment, length, text);
    for (std::size_t i = 0; i < text.count; ++i) PutConsoleCharacter(text.characters[i]);
    // A console takes U+2026 as a character, so the mark needs no converting; the '\n' after it
    // goes over as CR LF.
    if (text.goesOn) PutConsoleCharacter(kCutMark);
    PutConsoleCharacter('\n');
}

std::size_t VendorText(char* out, const uint8_t* vendor, std::size_t length, bool forScreen) {
    std::size_t used = 0;
    for (std::size_t at = 0; at < length;) {
        const Utf8Character character = DecodeUtf8OrStrayByte(vendor + at, length - at);
        // A well-formed control character becomes a single kShownForControl byte, whatever its
        // encoded length.
        if (character.wellFormed && IsControlCharacter(character.codePoint)) {
            out[used++] = static_cast<char>(kShownForControl);
        } else if (character.wellFormed || !forScreen) {
            std::memcpy(out + used, vendor + at, character.length);
            used += character.length;
        } else {
            // A stray byte, which some terminals take as the start of an
            // escape sequence (0x9B), shows as U+FFFD.
            used += EncodeUtf8(kReplacementCharacter, reinterpret_cast<uint8_t*>(out + used));
        }
        at += character.length;
    }
    return used;
}
