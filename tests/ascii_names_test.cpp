// The case-blind word tests that locale, character-set and Windows file
// names share.

#include <gtest/gtest.h>

#include <cwchar>

#include "system/ascii_names.h"

namespace {

// One check: whether text starts with word, compared without regard to ASCII case.
struct WordCase {
    const char* text;
    const char* word;
    bool starts;
};

class WordStarts : public testing::TestWithParam<WordCase> {};

// Each case in narrow and in wide text alike.
TEST_P(WordStarts, InAnyCaseOfAsciiOnly) {
    const WordCase& c = GetParam();
    EXPECT_EQ(StartsWithWord(c.text, c.word), c.starts) << c.text << " / " << c.word;
    // Each case is ASCII and shorter than 32 characters, so mbstowcs widens it byte for byte and
    // zero-terminates it.
    wchar_t text[32];
    wchar_t word[32];
    std::mbstowcs(text, c.text, 32);
    std::mbstowcs(word, c.word, 32);
    EXPECT_EQ(StartsWithWord(text, word), c.starts) << c.text << " / " << c.word;
}

// An equal word matches; a word longer than the text fails ("UT" against "UTF"); the empty word
// matches even empty text; '_' against '-' shows that punctuation is compared exactly.
INSTANTIATE_TEST_SUITE_P(
    Cases, WordStarts,
    testing::Values(WordCase{"UTF-8", "UTF-8", true}, WordCase{"utf-8", "UTF-8", true},
                    WordCase{"Utf8x", "UTF8", true}, WordCase{"explorer.exe", "EXPLORER.EXE", true},
                    WordCase{"com1", "COM", true}, WordCase{"", "", true}, WordCase{"UT", "UTF", false},
                    WordCase{"", "A", false}, WordCase{"UTF_8", "UTF-8", false},
                    // Only ASCII letters change case: '@' and '`' stand
                    // beside 'A' and 'a', '[' and '{' beside 'Z' and 'z'.
                    WordCase{"@", "`", false}, WordCase{"`", "@", false}, WordCase{"{", "[", false},
                    WordCase{"[", "[", true}, WordCase{"z", "Z", true}, WordCase{"a", "A", true}));

TEST(AsciiUpper, ChangesOnlyAsciiLetters) {
    // Over every ASCII code, only a..z change, down by 32 to A..Z; every other code maps to
    // itself.
    for (int c = 0; c < 128; ++c) {
        const char expected = c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : static_cast<char>(c);
        EXPECT_EQ(AsciiUpper(static_cast<char>(c)), expected) << c;
        EXPECT_EQ(AsciiUpper(static_cast<wchar_t>(c)), static_cast<wchar_t>(expected)) << c;
    }
    // Non-ASCII letters keep their case, so no locale's case rules take part.
    EXPECT_EQ(AsciiUpper(L'\u00E9'), L'\u00E9');  // é
    EXPECT_EQ(AsciiUpper(L'\u0430'), L'\u0430');  // а
}

TEST(StartsAndEndsWith, ExactlyAndWithinTheLength) {
    EXPECT_TRUE(StartsWith(L"\\\\?\\C:", L"\\\\?\\"));
    EXPECT_FALSE(StartsWith(L"\\\\.", L"\\\\.\\"));
    EXPECT_FALSE(StartsWith(L"MSYS-", L"msys-")) << "exact case";
    // The forms with a length look only within that length, not up to the terminator: EndsWith
    // counts the end at the length, so units past it don't count, and a suffix longer than the
    // length fails.
    EXPECT_TRUE(StartsWith(L"msys-1", 5, L"msys-"));
    EXPECT_FALSE(StartsWith(L"msys-1", 4, L"msys-")) << "past the length";
    EXPECT_TRUE(EndsWith(L"pty0-to-master", 14, L"-to-master"));
    EXPECT_TRUE(EndsWith(L"pty0-to-masterXYZ", 14, L"-to-master")) << "the end is the length's";
    EXPECT_FALSE(EndsWith(L"to-master", 9, L"-to-master"));
}

}  // namespace
