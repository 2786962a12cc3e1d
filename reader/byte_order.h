#pragma once

#include <cstdint>

// FLAC block headers and STREAMINFO fields are big-endian; the lengths and the
// count inside a Vorbis comment body are little-endian; the size of an ID3v2
// tag is big-endian in seven-bit bytes.

inline uint32_t LoadBigEndian24(const uint8_t* bytes) {
    return (uint32_t{bytes[0]} << 16) | (uint32_t{bytes[1]} << 8) | bytes[2];
}

inline uint32_t LoadBigEndian32(const uint8_t* bytes) {
    return (uint32_t{bytes[0]} << 24) | LoadBigEndian24(bytes + 1);
}

// An ID3v2 size: four bytes of seven bits each, high first (the top bit of
// each is 0, so that no size looks like a synchronisation mark).
inline uint32_t LoadSyncsafe28(const uint8_t* bytes) {
    return (uint32_t{bytes[0]} << 21) | (uint32_t{bytes[1]} << 14) | (uint32_t{bytes[2]} << 7) | bytes[3];
}

inline uint32_t LoadLittleEndian32(const uint8_t* bytes) {
    return uint32_t{bytes[0]} | (uint32_t{bytes[1]} << 8) | (uint32_t{bytes[2]} << 16) |
           (uint32_t{bytes[3]} << 24);
}

inline uint64_t LoadLittleEndian64(const uint8_t* bytes) {
    return uint64_t{LoadLittleEndian32(bytes)} | (uint64_t{LoadLittleEndian32(bytes + 4)} << 32);
}

inline uint64_t SwapBytes64(uint64_t value) {
    uint64_t swapped = 0;
    for (int i = 0; i < 8; ++i) {
        swapped = (swapped << 8) | (value & 0xFF);
        value >>= 8;
    }
    return swapped;
}

inline uint64_t LoadBigEndian64(const uint8_t* bytes) {
    return SwapBytes64(LoadLittleEndian64(bytes));
}
