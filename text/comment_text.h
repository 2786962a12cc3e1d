#pragma once

// How a comment's bytes read, and the characters its line shows: decided
// and produced in one pass, for every destination alike.

#include <cstddef>
#include <cstdint>

// Vorbis comments are UTF-8, but tags carried over from MP3s often aren't,
// and Windows tools decode code pages their own way: a byte that a code
// page leaves unassigned becomes its C1 code point, and "Latin-1" is
// Windows-1252 on a Western system. So a comment may be:
//   - UTF-8;
//   - raw Windows-1251, as an ID3v1 tag of a Russian Windows holds it;
//   - Windows-1251 read as Latin-1 and stored as UTF-8 ("Çâåçäà" for
//     "Звезда"), its typography as Windows-1252 has it ("—" for 0x97);
//   - UTF-8 read as a single-byte code page and stored as UTF-8 again:
//     "Р—РІРµР·РґР°" (read as Windows-1251, with U+0098 for the byte 0x98
//     of И), or "Ð—Ð²ÐµÐ·Ð´Ð°" (read as Latin-1 or Windows-1252).
//
// Decided over what the line covers: the bytes up to the comment's first
// zero, and the characters that begin within its first kLineBytes bytes.
// Read as UTF-8 (strict), byte by byte; where no well-formed character
// begins, a byte is a stray byte, and the reading goes on at the next one.
//   - No stray bytes, and a character of more than one byte: UTF-8 stored
//     twice when the byte each character stands for, in a Latin-1 reading
//     (its code point up to U+00FF, or its Windows-1252 byte) or else in a
//     Windows-1251 one, are UTF-8 stored twice: well-formed UTF-8 (a
//     sequence the line's end cuts short left out) holding at least two
//     characters from U+0400 to U+04FF; then Windows-1251 read as Latin-1
//     when those Latin-1 bytes read as Windows-1251 Cyrillic. Otherwise
//     UTF-8.
//   - Stray bytes: raw Windows-1251 when they outnumber the characters of
//     more than one byte and the bytes read as Windows-1251 Cyrillic;
//     otherwise UTF-8 with each stray byte shown as '?'.
// Bytes read as Windows-1251 Cyrillic text when every byte from 0x80 up is
// one that Windows-1251 assigns (all but 0x98), two Cyrillic letters stand
// side by side somewhere, and no word (a run of letters) mixes Cyrillic and
// ASCII letters, unless each ASCII letter in it looks Cyrillic (a c e i o p
// x y A B C E H I K M O P T X) and it has at least three times as many
// Cyrillic letters: "крoви" typed with a Latin o, Ukrainian "Iрина" on a
// Russian layout. Western words mix the two (Bj\xF6rk, HÁTÍÐ as HБTНР) or
// stand alone (\xE0 la carte); no Western code page is guessed. Yet a short
// text of Latin-1 letters that also reads as Cyrillic does (ÆØÅ, çà,
// Icelandic æðið). Genuine Russian text never reads as UTF-8 stored twice:
// its lower-case letters are bytes E0..FF, which begin three- and four-byte
// sequences that the next letter or an ASCII byte breaks.

enum class CommentReading {
    Utf8,               // UTF-8; any stray byte shows as '?'
    Windows1251,        // each byte a Windows-1251 character
    Windows1251Latin1,  // each character's Latin-1 byte a Windows-1251 character
    Utf8AsLatin1,       // each character's Latin-1 byte a byte of UTF-8
    Utf8AsWindows1251,  // each character's Windows-1251 byte a byte of UTF-8
};

// A line shows the characters that begin within a comment's first this many bytes.
constexpr std::size_t kLineBytes = 256;

// The characters a comment's line shows, each as shown: a control character
// (C0 but TAB, DEL, C1), which could drive a terminal, and a stray byte of
// UTF-8 as '?'.
struct CommentText {
    uint32_t characters[kLineBytes];
    std::size_t count;
    bool goesOn;  // the comment holds more than the line shows
};

// The comment is `length` bytes as the file stores them.
CommentReading HowCommentReads(const uint8_t* comment, std::size_t length);
void ReadCommentText(const uint8_t* comment, std::size_t length, CommentText& text);

// A comment's line in Windows-1251, as a file or a pipe gets it: each
// character its byte, '?' for one the code page lacks. Writes at most
// kLineBytes bytes into line and returns how many.
std::size_t Utf8ToCp1251(uint8_t* line, const uint8_t* comment, std::size_t length);
