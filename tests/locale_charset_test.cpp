// Which character set a POSIX terminal shows, by the user's locale
// variables: LC_ALL, then LC_CTYPE, then LANG.

#include <gtest/gtest.h>

#include "system/locale_charset.h"

namespace {

constexpr LocaleCharset kUtf8 = LocaleCharset::Utf8;
constexpr LocaleCharset kEightBit = LocaleCharset::EightBit;
constexpr LocaleCharset kMultiByte = LocaleCharset::MultiByte;

// The character sets glibc names for these locales once loaded.
constexpr const char* kUtf8Set = "UTF-8";
constexpr const char* kKoi8r = "KOI8-R";
constexpr const char* kAscii = "ANSI_X3.4-1968";  // the C locale's

struct CharsetCase {
    const char* name;
    LocaleVariable lcAll, lcCtype, lang;
    LocaleCharset shown;
};

void PrintTo(const CharsetCase& c, std::ostream* os) { *os << c.name; }

class LocaleCharsets : public testing::TestWithParam<CharsetCase> {};

TEST_P(LocaleCharsets, FollowTheLocaleVariablesInOrder) {
    const CharsetCase& c = GetParam();
    const LocaleVariable variables[3] = {c.lcAll, c.lcCtype, c.lang};
    EXPECT_EQ(LocaleCharsetFor(variables), c.shown);
}

const LocaleVariable kUnset{nullptr, nullptr};
const LocaleVariable kEmpty{"", nullptr};
const LocaleVariable kC{"C", kAscii};
const LocaleVariable kPosix{"POSIX", kAscii};
const LocaleVariable kRussianUtf8{"ru_RU.UTF-8", kUtf8Set};
const LocaleVariable kRussianKoi8r{"ru_RU.KOI8-R", kKoi8r};
const LocaleVariable kChineseGb18030{"zh_CN.GB18030", "GB18030", true};
const LocaleVariable kJapaneseSjis{"ja_JP.SJIS", "SHIFT_JIS", true};
// Not installed, and no character set in the name: the C library runs the
// process in the C locale.
const LocaleVariable kGermanUninstalled{"de_DE", nullptr};

INSTANTIATE_TEST_SUITE_P(
    Cases, LocaleCharsets,
    testing::Values(
        CharsetCase{"NoVariableAtAll", kUnset, kUnset, kUnset, kUtf8},
        CharsetCase{"Utf8Lang", kUnset, kUnset, kRussianUtf8, kUtf8},
        CharsetCase{"Koi8rLang", kUnset, kUnset, kRussianKoi8r, kEightBit},
        CharsetCase{"LcAllOverLang", kRussianUtf8, kUnset, kRussianKoi8r, kUtf8},
        CharsetCase{"LcCtypeOverLang", kUnset, kRussianKoi8r, kRussianUtf8, kEightBit},
        // An empty variable is as good as unset: it hides nothing below it.
        CharsetCase{"EmptyLcAllHidesNothing", kEmpty, kRussianKoi8r, kUnset, kEightBit},
        CharsetCase{"EmptyLcAllAndLcCtype", kEmpty, kEmpty, kRussianKoi8r, kEightBit},
        // The C locale says nothing of the terminal: one set up for KOI8-R
        // stays KOI8-R.
        CharsetCase{"CAlone", kC, kUnset, kUnset, kUtf8},
        CharsetCase{"COverKoi8rLang", kC, kUnset, kRussianKoi8r, kEightBit},
        CharsetCase{"PosixCtypeOverKoi8rLang", kUnset, kPosix, kRussianKoi8r, kEightBit},
        CharsetCase{"COverUtf8Lang", kC, kUnset, kRussianUtf8, kUtf8},
        CharsetCase{"COverCLang", kC, kUnset, kC, kUtf8},
        // The first lower variable that names a set decides, UTF-8 too.
        CharsetCase{"COverUtf8CtypeAndKoi8rLang", kC, kRussianUtf8, kRussianKoi8r, kUtf8},
        CharsetCase{"COverKoi8rCtypeAndUtf8Lang", kC, kRussianKoi8r, kRussianUtf8, kEightBit},
        CharsetCase{"CCtypeOverUtf8Lang", kUnset, kC, kRussianUtf8, kUtf8},
        CharsetCase{"COverCCtypeAndKoi8rLang", kC, kPosix, kRussianKoi8r, kEightBit},
        CharsetCase{"COverEmptyCtypeAndKoi8rLang", kC, kEmpty, kRussianKoi8r, kEightBit},
        // A locale that can't be loaded and names no set is the C locale.
        CharsetCase{"UninstalledLangWithoutACharsetIsC", kUnset, kUnset, kGermanUninstalled, kUtf8},
        CharsetCase{"UninstalledCtypeWithoutACharsetOverKoi8rLang", kUnset, kGermanUninstalled, kRussianKoi8r,
                    kEightBit},
        CharsetCase{"UninstalledModifierOnlyIsC", LocaleVariable{"de_DE@euro", nullptr}, kUnset, kUnset, kUtf8},
        // More than one byte a character: not masked as an 8-bit set.
        CharsetCase{"Gb18030Lang", kUnset, kUnset, kChineseGb18030, kMultiByte},
        CharsetCase{"SjisCtypeOverUtf8Lang", kUnset, kJapaneseSjis, kRussianUtf8, kMultiByte},
        CharsetCase{"COverGb18030Lang", kC, kUnset, kChineseGb18030, kMultiByte},
        CharsetCase{"UninstalledMultiByteNameCountsAsEightBit", LocaleVariable{"zh_CN.GB18030", nullptr}, kUnset,
                    kUnset, kEightBit},
        CharsetCase{"COverAnUninstalledKoi8rName", kC, kUnset, LocaleVariable{"xx_XX.KOI8-R", nullptr}, kEightBit},
        CharsetCase{"COverAnUninstalledNameWithoutACharset", kC, kUnset, LocaleVariable{"xx_XX", nullptr}, kUtf8},
        // A locale the system has loaded under a name without a character set.
        CharsetCase{"COverALoadedNameWithoutACharset", kC, kUnset, LocaleVariable{"ru_RU", "ISO-8859-5"}, kEightBit},
        CharsetCase{"CUtf8IsNoPlainC", LocaleVariable{"C.UTF-8", kUtf8Set}, kUnset, kRussianKoi8r, kUtf8},
        // Not installed: the name decides, in any spelling of UTF-8.
        CharsetCase{"UninstalledUtf8", LocaleVariable{"en_US.UTF-8", nullptr}, kUnset, kUnset, kUtf8},
        CharsetCase{"UninstalledUtf8NoHyphen", LocaleVariable{"en_US.UTF8", nullptr}, kUnset, kUnset, kUtf8},
        CharsetCase{"UninstalledUtf8LowerCase", LocaleVariable{"en_US.utf8", nullptr}, kUnset, kUnset, kUtf8},
        CharsetCase{"UninstalledKoi8r", LocaleVariable{"xx_XX.KOI8-R", nullptr}, kUnset, kUnset, kEightBit},
        CharsetCase{"UninstalledWithoutACharset", LocaleVariable{"xx_XX", nullptr}, kUnset, kUnset, kUtf8},
        // Loaded: its own character set decides, not its name.
        CharsetCase{"LoadedUtf8LowerCase", LocaleVariable{"ru_RU.utf8", "UTF-8"}, kUnset, kUnset, kUtf8},
        CharsetCase{"LoadedCp1251", LocaleVariable{"ru_RU.CP1251", "CP1251"}, kUnset, kUnset, kEightBit}),
    [](const testing::TestParamInfo<CharsetCase>& info) { return std::string(info.param.name); });

TEST(NamesUtf8, EverySpellingAnywhereInTheName) {
    for (const char* name : {"UTF-8", "utf-8", "UTF8", "utf8", "Utf-8", "en_US.UTF-8@euro", "C.utf8"})
        EXPECT_TRUE(NamesUtf8(name)) << name;
    for (const char* name : {"", "UTF", "UTF-16", "UTF_8", "KOI8-R", "ISO-8859-5", "ANSI_X3.4-1968"})
        EXPECT_FALSE(NamesUtf8(name)) << name;
}

// The set an 8-bit terminal is converted to, and the variable that names it.
TEST(CharsetName, LoadedOrFromTheName) {
    char name[16];
    CharsetName(LocaleVariable{"ru_RU", "ISO-8859-5"}, name, sizeof name);
    EXPECT_STREQ(name, "ISO-8859-5");
    CharsetName(LocaleVariable{"xx_XX.KOI8-R", nullptr}, name, sizeof name);
    EXPECT_STREQ(name, "KOI8-R");
    CharsetName(LocaleVariable{"xx_XX.CP1251@euro", nullptr}, name, sizeof name);
    EXPECT_STREQ(name, "CP1251");
    CharsetName(LocaleVariable{"xx_XX", nullptr}, name, sizeof name);
    EXPECT_STREQ(name, "");
    CharsetName(LocaleVariable{"xx_XX.A-VERY-LONG-CHARSET-NAME", nullptr}, name, sizeof name);
    EXPECT_STREQ(name, "A-VERY-LONG-CHA") << "cut to the room there is";

    std::size_t naming = 9;
    const LocaleVariable cOverKoi8r[3] = {kC, kUnset, kRussianKoi8r};
    EXPECT_EQ(LocaleCharsetFor(cOverKoi8r, &naming), kEightBit);
    EXPECT_EQ(naming, 2u);
    const LocaleVariable koi8rCtype[3] = {kEmpty, kRussianKoi8r, kRussianUtf8};
    EXPECT_EQ(LocaleCharsetFor(koi8rCtype, &naming), kEightBit);
    EXPECT_EQ(naming, 1u);
}

}  // namespace
