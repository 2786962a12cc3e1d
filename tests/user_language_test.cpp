// Which language the program's notes speak, by the user's locale
// variables on POSIX and by the UI language on Windows.

#include <gtest/gtest.h>

#include <string>

#include "report/user_language.h"

namespace {

constexpr Language kRu = Language::Russian;
constexpr Language kEn = Language::English;

// Each case gives LANGUAGE, LC_ALL, LC_MESSAGES and LANG as the environment would hold them, with
// nullptr for an unset variable, plus the language the notes should come out in. The cases cover
// LC_ALL over LC_MESSAGES over LANG, an empty value counting as unset, and only the language code
// deciding. For example, "rue_UA" is English although it starts with "ru", and "uk_RU" is English
// although its country is Russia.
struct LocaleCase {
    const char* name;
    const char* language;  // LANGUAGE
    const char* lcAll;
    const char* lcMessages;
    const char* lang;
    Language expected;
    // Defaults to true, so only the two cases that pass false test a locale that fails to load.
    bool loads = true;  // whether the C library can load the messages' locale
};

// Lets gtest list a failing case by its name rather than dumping its pointers.
void PrintTo(const LocaleCase& c, std::ostream* os) { *os << c.name; }

class LanguageByLocale : public testing::TestWithParam<LocaleCase> {};

TEST_P(LanguageByLocale, FollowsTheMessagesLocale) {
    const LocaleCase& c = GetParam();
    // Arguments go in the struct's order: LANGUAGE, LC_ALL, LC_MESSAGES, LANG, then whether the
    // locale loads.
    EXPECT_EQ(LanguageOfLocale(c.language, c.lcAll, c.lcMessages, c.lang, c.loads), c.expected);
}

// The lambda names each instance after its case's name field, so every name must be unique and
// made only of letters, digits and underscores, as gtest requires.
INSTANTIATE_TEST_SUITE_P(
    Cases, LanguageByLocale,
    testing::Values(LocaleCase{"Nothing", nullptr, nullptr, nullptr, nullptr, kEn},
                    LocaleCase{"RussianLang", nullptr, nullptr, nullptr, "ru_RU.UTF-8", kRu},
                    LocaleCase{"RussianKoi8rLang", nullptr, nullptr, nullptr, "ru_RU.KOI8-R", kRu},
                    LocaleCase{"RussianWithoutCharset", nullptr, nullptr, nullptr, "ru_RU", kRu},
                    LocaleCase{"RussianLanguageAlone", nullptr, nullptr, nullptr, "ru", kRu},
                    LocaleCase{"RussianWithModifier", nullptr, nullptr, nullptr, "ru@petr1708", kRu},
                    LocaleCase{"UkrainianInRussia", nullptr, nullptr, nullptr, "uk_RU.UTF-8", kEn},
                    LocaleCase{"RuthenianIsNoRussian", nullptr, nullptr, nullptr, "rue_UA.UTF-8", kEn},
                    LocaleCase{"EnglishLang", nullptr, nullptr, nullptr, "en_US.UTF-8", kEn},
                    LocaleCase{"CUtf8Lang", nullptr, nullptr, nullptr, "C.UTF-8", kEn},
                    LocaleCase{"MessagesAlone", nullptr, nullptr, "ru_RU.UTF-8", nullptr, kRu},
                    LocaleCase{"MessagesOverLang", nullptr, nullptr, "en_US.UTF-8", "ru_RU.UTF-8", kEn},
                    LocaleCase{"EmptyMessagesHidesNothing", nullptr, nullptr, "", "ru_RU.UTF-8", kRu},
                    LocaleCase{"AllOverMessages", nullptr, "C.UTF-8", "ru_RU.UTF-8", "ru_RU.UTF-8", kEn},
                    LocaleCase{"CAllOverRussianLang", nullptr, "C", nullptr, "ru_RU.UTF-8", kEn},
                    LocaleCase{"PosixAll", nullptr, "POSIX", nullptr, "ru_RU.UTF-8", kEn},
                    LocaleCase{"RussianAll", nullptr, "ru_RU.UTF-8", "en_US.UTF-8", "en_US.UTF-8", kRu},
                    // LANGUAGE goes first, unless the locale is C, where
                    // gettext ignores it.
                    LocaleCase{"LanguageOverEnglishLang", "ru:en", nullptr, nullptr, "en_US.UTF-8", kRu},
                    LocaleCase{"LanguageEnglishOverRussianLang", "en:ru", nullptr, nullptr, "ru_RU.UTF-8", kEn},
                    LocaleCase{"LanguageEntryWithCountry", "ru_RU", nullptr, nullptr, "de_DE.UTF-8", kRu},
                    LocaleCase{"EmptyLanguage", "", nullptr, nullptr, "ru_RU.UTF-8", kRu},
                    LocaleCase{"LanguageUnderC", "ru", "C", nullptr, nullptr, kEn},
                    LocaleCase{"LanguageWithoutLocale", "ru", nullptr, nullptr, nullptr, kEn},
                    // A locale the C library can't load leaves its words
                    // English: so are the notes, LANGUAGE or not.
                    LocaleCase{"RussianNotInstalled", nullptr, nullptr, nullptr, "ru_RU", kEn, false},
                    LocaleCase{"LanguageOverEnglishNotInstalled", "ru", nullptr, nullptr, "en_US.UTF-8", kEn, false}),
    [](const testing::TestParamInfo<LocaleCase>& info) { return std::string(info.param.name); });

// The argument is a Windows LANGID, whose low ten bits hold the primary language. All three
// Russian values share 0x19 there (0x0819 & 0x3FF is 0x019) and differ only in sublanguage.
// Ukrainian 0x22 and Belarusian 0x23 are neighbours that must not count as Russian.
TEST(LanguageByUiLanguage, RussianOfEveryRegionOnly) {
    EXPECT_EQ(LanguageOfUiLanguage(0x0419), kRu);  // ru-RU
    EXPECT_EQ(LanguageOfUiLanguage(0x0819), kRu);  // ru-MD
    EXPECT_EQ(LanguageOfUiLanguage(0x0409), kEn);  // en-US
    EXPECT_EQ(LanguageOfUiLanguage(0x0422), kEn);  // uk-UA
    EXPECT_EQ(LanguageOfUiLanguage(0x0423), kEn);  // be-BY
    EXPECT_EQ(LanguageOfUiLanguage(0x0019), kRu);  // ru, neutral
    // A zero LANGID carries no language at all and falls back to English.
    EXPECT_EQ(LanguageOfUiLanguage(0x0000), kEn);
}

}  // namespace
