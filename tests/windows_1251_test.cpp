// The Windows-1251 table, both ways, checked against the platform's own
// converter (glibc's iconv, or Windows' code-page calls).

#include <gtest/gtest.h>

#include "code_page.h"
#include "text/windows_1251.h"
#include "text/utf8.h"

namespace {

TEST(Cp1251TableRows, AscendingBytesThatDecodeToTheirCodePoints) {
    int previous = 0x81;
    for (const CodePageRow& row : Cp1251Table) {
        EXPECT_GT(row.byte, previous);
        EXPECT_NE(row.byte, 0x98);  // unassigned in Windows-1251
        previous = row.byte;
        EXPECT_EQ(int64_t{row.codePoint}, CodePointOfCp1251Byte(row.byte)) << std::hex << "byte 0x" << int{row.byte};
    }
    EXPECT_EQ(previous, 0xBF);
}

TEST(Cp1251CodePoints, EveryByteAsTheCodePageHasIt) {
    for (int byte = 0; byte < 256; ++byte) {
        const uint8_t value = static_cast<uint8_t>(byte);
        if (value == 0x98) {
            // Unassigned: Windows' own converter, as every WHATWG decoder,
            // pairs it with the C1 control U+0098, both ways.
            EXPECT_EQ(Cp1251CodePoint(value), 0x98u);
            EXPECT_EQ(Cp1251ByteFor(0x98), 0x98);
            continue;
        }
        EXPECT_EQ(int64_t{Cp1251CodePoint(value)}, CodePointOfCp1251Byte(value)) << std::hex << "byte 0x" << byte;
    }
}

TEST(Cp1251Bytes, EveryCodePointThatTheCodePageHasGivesItsByteBack) {
    for (int byte = 1; byte < 256; ++byte) {
        const int64_t codePoint = CodePointOfCp1251Byte(static_cast<uint8_t>(byte));
        if (codePoint < 0 || byte == 0x98) continue;
        EXPECT_EQ(Cp1251ByteFor(static_cast<uint32_t>(codePoint)), byte) << std::hex << "U+" << codePoint;
    }
    // Beyond the code page's pages, and between its characters on them.
    for (const uint32_t none : {0x80u, 0x97u, 0x99u, 0x9Fu, 0xE9u, 0x400u, 0x460u, 0x2012u, 0x2117u, 0x2200u, 0xFFFDu,
                                0x1F600u, 0x10FFFFu, 0xFFFFFFFFu})
        EXPECT_EQ(Cp1251ByteFor(none), 0) << std::hex << "U+" << none;
}

}  // namespace
