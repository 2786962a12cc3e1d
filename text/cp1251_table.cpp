#include "cp1251_table.h"

#include "utf8_decode.h"

namespace {

// Every character that Windows-1251 has above ASCII lies on one of these
// 256-code-point pages: Latin-1 signs, Cyrillic, and two of punctuation.
constexpr uint32_t kPages[] = {0x00, 0x04, 0x20, 0x21};
constexpr std::size_t kPageCount = sizeof kPages / sizeof kPages[0];
constexpr uint8_t kNoPage = 0xFF;
constexpr uint32_t kPagesSpanned = 0x22;

struct Lookups {
    uint32_t codePointOfUpperByte[128];  // 0 where unassigned
    uint8_t pageSlot[kPagesSpanned];     // kNoPage where the code page has nothing
    uint8_t byteOnPage[kPageCount][256];  // 0 where the code page has nothing
};

// Built once, by the compiler, from the table and the two arithmetic ranges,
// so that each direction is one look-up.
constexpr Lookups MakeLookups() {
    Lookups lookups{};
    for (uint32_t byte = 0xC0; byte <= 0xFF; ++byte) lookups.codePointOfUpperByte[byte - 0x80] = 0x410 + (byte - 0xC0);
    lookups.codePointOfUpperByte[0] = 0x402;
    lookups.codePointOfUpperByte[1] = 0x403;
    for (const Cp1251Row& row : Cp1251Table) lookups.codePointOfUpperByte[row.byte - 0x80] = row.codePoint;

    for (uint8_t& slot : lookups.pageSlot) slot = kNoPage;
    for (std::size_t slot = 0; slot < kPageCount; ++slot) lookups.pageSlot[kPages[slot]] = static_cast<uint8_t>(slot);
    for (uint32_t byte = 0x80; byte <= 0xFF; ++byte) {
        const uint32_t codePoint = lookups.codePointOfUpperByte[byte - 0x80];
        if (codePoint == 0) continue;
        lookups.byteOnPage[lookups.pageSlot[codePoint >> 8]][codePoint & 0xFF] = static_cast<uint8_t>(byte);
    }
    return lookups;
}

constexpr Lookups kLookups = MakeLookups();

}  // namespace

uint32_t Cp1251CodePoint(uint8_t byte) {
    if (byte < 0x80) return byte;
    const uint32_t codePoint = kLookups.codePointOfUpperByte[byte - 0x80];
    return codePoint != 0 ? codePoint : kReplacementCharacter;
}

uint8_t Cp1251ByteFor(uint32_t codePoint) {
    if (codePoint < 0x80) return static_cast<uint8_t>(codePoint);
    const uint32_t page = codePoint >> 8;
    if (page >= kPagesSpanned || kLookups.pageSlot[page] == kNoPage) return 0;
    return kLookups.byteOnPage[kLookups.pageSlot[page]][codePoint & 0xFF];
}
