#pragma once

// Loading the format's numbers in their byte orders.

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

inline uint64_t LoadBigEndian64(const uint8_t* bytes) {
    return (uint64_t{LoadBigEndian32(bytes)} << 32) | LoadBigEndian32(bytes + 4);
}
