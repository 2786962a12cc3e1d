#pragma once

#include <cstdint>

// How a comment's bytes read. Vorbis comments are UTF-8, but tags carried
// over from MP3s often aren't: an ID3v1 tag holds the ANSI bytes of the
// Windows that wrote it, Windows-1251 on a Russian one, and converters copy
// them as they are; a Windows-1251 tag marked as Latin-1 comes out as
// well-formed UTF-8 of the wrong letters ("Çâåçäà" for "Звезда").
//
// Decided over what the comment's line covers: the bytes up to its first
// zero, and the characters that begin within its first
// kConvertedSourceBytes bytes. Read as UTF-8 (strict), byte by byte, where
// no well-formed character begins a byte is a stray byte, and the reading
// goes on at the next byte.
//   - No stray bytes: UTF-8, unless every character is at most U+00FF and
//     those code points, taken as bytes, read as Windows-1251 Cyrillic:
//     then it is Latin-1 mojibake of Windows-1251 text.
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

enum class CommentReading {
    Utf8,               // UTF-8; any stray byte shows as '?'
    Windows1251,        // each byte a Windows-1251 character
    Windows1251Latin1,  // each character, a code point up to U+00FF, a Windows-1251 byte
};

// The text must be readable and zero-terminated as Utf8ToCp1251 takes it.
CommentReading HowCommentReads(const uint8_t* text);
