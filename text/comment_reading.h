#pragma once

#include <cstddef>
#include <cstdint>

// How a comment's bytes read. Vorbis comments are UTF-8, but tags carried
// over from MP3s often aren't: an ID3v1 tag holds the ANSI bytes of the
// Windows that wrote it, Windows-1251 on a Russian one, and converters copy
// them as they are; a Windows-1251 tag marked as Latin-1 comes out as
// well-formed UTF-8 of the wrong letters ("Çâåçäà" for "Звезда"). And
// UTF-8 that a tool read as a single-byte code page and wrote out as UTF-8
// again reads as "Р—РІРµР·РґР°" (read as Windows-1251: flac -T in a CP1251
// shell, mid3iconv -e CP1251 on UTF-8 frames) or "Ð\u0097Ð²ÐµÐ·Ð´Ð°" (read as
// Latin-1: UTF-8 in ID3v2 frames marked Latin-1).
//
// Decided over what the comment's line covers: the bytes up to its first
// zero, and the characters that begin within its first
// kConvertedSourceBytes bytes. Read as UTF-8 (strict), byte by byte, where
// no well-formed character begins a byte is a stray byte, and the reading
// goes on at the next byte.
//   - No stray bytes: first, UTF-8 stored twice, when the characters'
//     bytes (each code point as a byte when all are up to U+00FF, else each
//     character's Windows-1251 byte when the code page has them all) read
//     as UTF-8 stored twice (see ReadsAsUtf8StoredTwice). Then Latin-1
//     mojibake of Windows-1251 text, when every character is at most U+00FF
//     and those code points, taken as bytes, read as Windows-1251 Cyrillic.
//     Otherwise UTF-8.
//   - Stray bytes: raw Windows-1251 when they outnumber the characters of
//     more than one byte and the bytes read as Windows-1251 Cyrillic;
//     otherwise UTF-8 with each stray byte shown as '?'.
// Bytes read as Windows-1251 Cyrillic when every byte from 0x80 up is one
// that Windows-1251 assigns (all but 0x98), two Cyrillic letters stand side
// by side somewhere, and no Cyrillic letter stands beside an ASCII letter:
// words of Western code pages mix the two (Bj\xF6rk), or stand alone
// (\xE0 la carte). No Western code page is guessed. Yet a short text of
// Latin-1 letters that also reads as Windows-1251 Cyrillic does show as
// Cyrillic: an all-capital ÆØÅ, French çà, Icelandic Þú (as Юъ).
// Genuine Russian text never reads as UTF-8 stored twice: its lower-case
// letters are bytes E0..FF, which begin three- and four-byte sequences that
// the next letter or an ASCII byte breaks.

enum class CommentReading {
    Utf8,               // UTF-8; any stray byte shows as '?'
    Windows1251,        // each byte a Windows-1251 character
    Windows1251Latin1,  // each character, a code point up to U+00FF, a Windows-1251 byte
    Utf8AsLatin1,       // each character, a code point up to U+00FF, a byte of UTF-8
    Utf8AsWindows1251,  // each character's Windows-1251 byte, a byte of UTF-8
};

// The text must be readable and zero-terminated as Utf8ToCp1251 takes it.
CommentReading HowCommentReads(const uint8_t* text);

// Whether `count` bytes, each a character's byte, are UTF-8 that was stored
// twice: well-formed UTF-8 (a sequence that the end cuts short left out)
// holding at least two characters from U+0400 to U+04FF, every character
// one that Windows-1251 has. Stops at the first byte that can't continue a
// sequence, which in Russian text is its first lower-case letter.
bool ReadsAsUtf8StoredTwice(const uint8_t* bytes, std::size_t count);
