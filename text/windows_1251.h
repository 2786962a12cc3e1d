#pragma once

// The Windows-1251 (Cyrillic) code page: one table, one look-up each way.

#include <cstddef>
#include <cstdint>

// Windows-1251 and Unicode, both ways, from one table. Everything here is
// constant data that the compiler works out.

// A code page's byte and the character it stands for.
struct CodePageRow {
    uint8_t byte;
    uint32_t codePoint;
};

// Windows-1251 bytes 0x82..0xBF (0x98 is unassigned) and the code points they
// stand for, in ascending byte order. The other upper bytes follow
// arithmetic: 0x80, 0x81 are Ђ, Ѓ (U+0402, U+0403) and 0xC0..0xFF are А..я
// (U+0410..U+044F). Windows' own converter, as every WHATWG decoder, takes
// the unassigned 0x98 as the C1 code point U+0098 and back: so does this.
constexpr std::size_t kCp1251TableRows = 61;
inline constexpr CodePageRow Cp1251Table[kCp1251TableRows] = {
    {0x82, 0x201A}, {0x83, 0x0453}, {0x84, 0x201E}, {0x85, 0x2026}, {0x86, 0x2020},
    {0x87, 0x2021}, {0x88, 0x20AC}, {0x89, 0x2030}, {0x8A, 0x0409}, {0x8B, 0x2039},
    {0x8C, 0x040A}, {0x8D, 0x040C}, {0x8E, 0x040B}, {0x8F, 0x040F}, {0x90, 0x0452},
    {0x91, 0x2018}, {0x92, 0x2019}, {0x93, 0x201C}, {0x94, 0x201D}, {0x95, 0x2022},
    {0x96, 0x2013}, {0x97, 0x2014}, {0x99, 0x2122}, {0x9A, 0x0459}, {0x9B, 0x203A},
    {0x9C, 0x045A}, {0x9D, 0x045C}, {0x9E, 0x045B}, {0x9F, 0x045F}, {0xA0, 0x00A0},
    {0xA1, 0x040E}, {0xA2, 0x045E}, {0xA3, 0x0408}, {0xA4, 0x00A4}, {0xA5, 0x0490},
    {0xA6, 0x00A6}, {0xA7, 0x00A7}, {0xA8, 0x0401}, {0xA9, 0x00A9}, {0xAA, 0x0404},
    {0xAB, 0x00AB}, {0xAC, 0x00AC}, {0xAD, 0x00AD}, {0xAE, 0x00AE}, {0xAF, 0x0407},
    {0xB0, 0x00B0}, {0xB1, 0x00B1}, {0xB2, 0x0406}, {0xB3, 0x0456}, {0xB4, 0x0491},
    {0xB5, 0x00B5}, {0xB6, 0x00B6}, {0xB7, 0x00B7}, {0xB8, 0x0451}, {0xB9, 0x2116},
    {0xBA, 0x0454}, {0xBB, 0x00BB}, {0xBC, 0x0458}, {0xBD, 0x0405}, {0xBE, 0x0455},
    {0xBF, 0x0457},
};

// Every character that Windows-1251 has lies below U+0800 (ASCII, Latin-1
// signs, Cyrillic) or in the punctuation block U+2000..U+21FF (dashes,
// quotes, €, №, ™).
constexpr uint32_t kTwoByteLimit = 0x800;
constexpr uint32_t kPunctuationFirst = 0x2000;
constexpr uint32_t kPunctuationCount = 0x200;

constexpr bool HasACodePointOutsideTheLookups() {
    for (const CodePageRow& row : Cp1251Table)
        if (row.codePoint >= kTwoByteLimit && row.codePoint - kPunctuationFirst >= kPunctuationCount) return true;
    return false;
}
static_assert(!HasACodePointOutsideTheLookups(), "a Windows-1251 character the look-ups don't cover");

// The one byte that Windows-1251 leaves unassigned.
constexpr uint8_t kUnassignedCp1251Byte = 0x98;

// Both directions as one look-up each, so that a converter or a console pays
// no search for a character.
struct Cp1251Lookups {
    uint32_t codePointOfUpperByte[128];
    uint8_t byteBelowTwoByteLimit[kTwoByteLimit];       // 0 where the code page has nothing
    uint8_t byteOfPunctuation[kPunctuationCount];       // 0 where the code page has nothing
};

// Built by the compiler from the table and the two arithmetic ranges.
constexpr Cp1251Lookups MakeCp1251Lookups() {
    Cp1251Lookups lookups{};
    for (uint32_t byte = 0xC0; byte <= 0xFF; ++byte) lookups.codePointOfUpperByte[byte - 0x80] = 0x410 + (byte - 0xC0);
    lookups.codePointOfUpperByte[0] = 0x402;
    lookups.codePointOfUpperByte[1] = 0x403;
    for (const CodePageRow& row : Cp1251Table) lookups.codePointOfUpperByte[row.byte - 0x80] = row.codePoint;
    lookups.codePointOfUpperByte[kUnassignedCp1251Byte - 0x80] = kUnassignedCp1251Byte;

    for (uint32_t ascii = 0; ascii < 0x80; ++ascii) lookups.byteBelowTwoByteLimit[ascii] = static_cast<uint8_t>(ascii);
    for (uint32_t byte = 0x80; byte <= 0xFF; ++byte) {
        const uint32_t codePoint = lookups.codePointOfUpperByte[byte - 0x80];
        if (codePoint == 0) continue;
        if (codePoint < kTwoByteLimit)
            lookups.byteBelowTwoByteLimit[codePoint] = static_cast<uint8_t>(byte);
        else
            lookups.byteOfPunctuation[codePoint - kPunctuationFirst] = static_cast<uint8_t>(byte);
    }
    return lookups;
}

inline constexpr Cp1251Lookups kCp1251Lookups = MakeCp1251Lookups();

// The character a Windows-1251 byte stands for (U+0098 for 0x98).
inline uint32_t Cp1251CodePoint(uint8_t byte) {
    return byte < 0x80 ? byte : kCp1251Lookups.codePointOfUpperByte[byte - 0x80];
}

// The Windows-1251 byte for a code point, or 0 when the code page lacks it
// (0x98 for U+0098). A code point below 0x80 is its own byte.
inline uint8_t Cp1251ByteFor(uint32_t codePoint) {
    if (codePoint < kTwoByteLimit) return kCp1251Lookups.byteBelowTwoByteLimit[codePoint];
    if (codePoint - kPunctuationFirst < kPunctuationCount)
        return kCp1251Lookups.byteOfPunctuation[codePoint - kPunctuationFirst];
    return 0;
}
