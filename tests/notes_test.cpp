// What the program tells on standard error besides the report, which stays
// exactly as it is: that the file ends inside its metadata, that arguments
// are ignored, that the report couldn't be written; and nothing at all on a
// normal run.

#include <gtest/gtest.h>

#include <cerrno>
#include <clocale>
#include <cstring>

#include "expected_report.h"
#include "flac_stream.h"
#include "program_runner.h"

using namespace flac;

namespace {

const std::string kEnglishCutShort =
    "flacreport: the file ends inside its metadata: the report shows only what could be read\n";
const std::string kCutShort = CutShortNote();

struct NoteCase {
    const char* name;
    std::string stream;
    std::string note;
};

void PrintTo(const NoteCase& c, std::ostream* os) { *os << c.name; }

class Notes : public testing::TestWithParam<NoteCase> {};

TEST_P(Notes, FollowTheReportOnStandardError) {
    const NoteCase& c = GetParam();
    const RunResult result = RunOn(c.stream);
    EXPECT_EQ(result.errors, WithLineEnds(c.note));
}

const std::string kThreeComments = VorbisCommentBlock(true, "v", {"A=1", "B=2", "C=3"});
// The block's length as its header declares it, and its body.
const std::string kCommentsHeader = kThreeComments.substr(0, 4);
const std::string kCommentsBody = kThreeComments.substr(4);

INSTANTIATE_TEST_SUITE_P(
    Files, Notes,
    testing::Values(
        NoteCase{"WholeFile", kMarker + OneSecondBlock(false) + kThreeComments, ""},
        NoteCase{"TheSample", ReadWholeFile(FLACREPORT_SAMPLE), ""},
        NoteCase{"NotAFlacFile", "RIFF" + OneSecondBlock(true), ""},
        // Audio frames after a block not marked last read as a last block.
        NoteCase{"FramesAfterUnflaggedBlock",
                 kMarker + OneSecondBlock(false) + Bytes({0xFF, 0xF8, 0x69, 0x08, 0x00, 0x12}) + std::string(64, 'A'),
                 ""},
        NoteCase{"OnlyTheMarker", kMarker, kCutShort},
        NoteCase{"NoBlockMarkedLast", kMarker + OneSecondBlock(false), kCutShort},
        NoteCase{"EndsInsideAHeader", kMarker + OneSecondBlock(false) + Bytes({0x84, 0x00}), kCutShort},
        NoteCase{"StreamInfoBodyCut", kMarker + OneSecondBlock(true).substr(0, 20), kCutShort},
        // The count promises three comments; the file holds one.
        NoteCase{"CommentsCutByTheFile", kMarker + OneSecondBlock(false) + kThreeComments.substr(0, 4 + 4 + 1 + 4 + 7),
                 kCutShort},
        // The block, marked last, ends inside its third comment.
        NoteCase{"CommentsCutByTheBlock",
                 kMarker + Header(true, kVorbisComment, static_cast<uint32_t>(kCommentsBody.size() - 2)) +
                     kCommentsBody.substr(0, kCommentsBody.size() - 2),
                 kCutShort},
        NoteCase{"VendorCutByTheFile", kMarker + kThreeComments.substr(0, 4 + 4), kCutShort},
        // Every field was shown, but the block marked last runs past the
        // file's end: no audio is left, and the file is cut.
        NoteCase{"PaddingMarkedLastCutByTheFile",
                 kMarker + OneSecondBlock(false) + VorbisCommentBlock(false, "v", {"A=1"}) +
                     Header(true, kPadding, 8192) + std::string(100, '\0'),
                 kCutShort}),
    [](const testing::TestParamInfo<NoteCase>& info) { return std::string(info.param.name); });

TEST(NotesOnArguments, AreIgnoredAndTheUserIsToldWhichFileAndHowToChooseAnother) {
    const std::string sample = ReadWholeFile(FLACREPORT_SAMPLE);
    const RunResult plain = RunOn(sample);
    for (const std::string& arguments : {std::string("/music/other.flac"), std::string("--help"), std::string("a b")}) {
        const RunResult result = RunOn(sample, arguments);
        EXPECT_EQ(result.output, plain.output) << arguments;
        EXPECT_EQ(result.status, 0);
        EXPECT_EQ(result.errors,
                  WithLineEnds(InTestLanguage(
                      "flacreport: arguments are ignored: this build always reports on " + ShownPath() +
                          "; to report on another file, configure with -DFLACREPORT_INPUT_PATH set to its path\n",
                      "flacreport: " "\xE0\xF0\xE3\xF3\xEC\xE5\xED\xF2\xFB\x20\xEA\xEE\xEC\xE0\xED\xE4\xED\xEE\xE9"
                      "\x20\xF1\xF2\xF0\xEE\xEA\xE8\x20\xED\xE5\x20\xF3\xF7\xE8\xF2\xFB\xE2\xE0\xFE"
                      "\xF2\xF1\xFF\x3A\x20\xFD\xF2\xE0\x20\xF1\xE1\xEE\xF0\xEA\xE0\x20\xE2\xF1\xE5"
                      "\xE3\xE4\xE0\x20\xE2\xFB\xE2\xEE\xE4\xE8\xF2\x20\xEE\xF2\xF7\xB8\xF2\x20\xEE"
                      "\x20\xF4\xE0\xE9\xEB\xE5\x20" +
                          ShownPath() +
                          "\x3B\x20\xF7\xF2\xEE\xE1\xFB\x20\xEF\xEE\xEB\xF3\xF7\xE8\xF2\xFC\x20\xEE"
                          "\xF2\xF7\xB8\xF2\x20\xEE\x20\xE4\xF0\xF3\xE3\xEE\xEC\x20\xF4\xE0\xE9\xEB"
                          "\xE5\x2C\x20\xF3\xEA\xE0\xE6\xE8\xF2\xE5\x20\xE5\xE3\xEE\x20\xEF\xF3\xF2"
                          "\xFC\x20\xE2\x20\x2D\x44\x46\x4C\x41\x43\x52\x45\x50\x4F\x52\x54\x5F\x49"
                          "\x4E\x50\x55\x54\x5F\x50\x41\x54\x48\x20\xEF\xF0\xE8\x20\xED\xE0\xF1\xF2"
                          "\xF0\xEE\xE9\xEA\xE5\x20\xF1\xE1\xEE\xF0\xEA\xE8\x0A")))
            << arguments;
    }
}

TEST(NotesOnWriting, AReportThatCantBeWrittenSaysWhy) {
    if (LaunchedThroughAnotherProgram())
        GTEST_SKIP() << "a launcher stands between the program and the output stream";
    std::string errors;
    EXPECT_EQ(RunWithOutputTo(kMarker + OneSecondBlock(true), "/dev/full", &errors), 1);
    EXPECT_EQ(errors, "flacreport: Can't write the report: No space left on device\n");
    EXPECT_EQ(RunWithOutputTo(kMarker + OneSecondBlock(true), "/dev/null", &errors), 0);
    EXPECT_EQ(errors, "");
}

// A note that can't be written (standard error into a pipe whose reader has
// gone) neither kills the run nor changes its status.
TEST(NotesOnWriting, ANoteWhoseReaderHasGoneChangesNothing) {
    if (LaunchedThroughAnotherProgram()) GTEST_SKIP() << "a launcher stands between the program and its streams";
    const std::string stream = kMarker + OneSecondBlock(false) + kThreeComments.substr(0, 4 + 4 + 1 + 4 + 7);
    std::string output;
    EXPECT_EQ(RunWithNotesIntoClosedPipe(stream, output), 0);
    EXPECT_EQ(output, RunOn(stream).output);
}

// The notes speak the user's language: Russian where the messages' locale
// is Russian, in the locale's character set, with the C library's own words
// for a reason; the report itself never changes.
struct LanguageCase {
    const char* name;
    const char* locale;
    std::string cutShort;  // the note for a cut-off file
    std::string noFile;    // the note for a file that isn't there
};

void PrintTo(const LanguageCase& c, std::ostream* os) { *os << c.name; }

class NotesInTheUsersLanguage : public testing::TestWithParam<LanguageCase> {};

const std::string kRussianCutShort =
    "flacreport: файл обрывается посреди метаданных: в отчёте только то, что удалось прочитать\n";
// The C library's own words, asked of it here in Russian: "Нет такого файла
// или каталога" where its translations are installed (libc-l10n), English
// where they aren't.
std::string RussianWords(int code) {
    const std::string previous = std::setlocale(LC_ALL, nullptr);
    const char* russian = std::setlocale(LC_ALL, "ru_RU.UTF-8");
    const std::string words = std::strerror(code);
    std::setlocale(LC_ALL, previous.c_str());
    return russian != nullptr ? words : "";
}
const std::string kEnglishNoFile = "flacreport: Can't open file: No such file or directory\n";
// One language a note: English where the C library has no Russian words.
const std::string kRussianNoFile = RussianWords(ENOENT) == "No such file or directory"
                                       ? kEnglishNoFile
                                       : "flacreport: Не удаётся открыть файл: " + RussianWords(ENOENT) + "\n";

TEST_P(NotesInTheUsersLanguage, WhileTheReportStaysAsItIs) {
    if (LaunchedThroughAnotherProgram()) GTEST_SKIP() << "a launcher keeps its own locale";
    const LanguageCase& c = GetParam();
    for (const char* locale : {"ru_RU.UTF-8", "ru_RU.KOI8-R", "C.UTF-8"})
        if (!LocaleInstalled(locale)) GTEST_SKIP() << "locale " << locale << " isn't installed (locale-gen, localedef)";
    const std::string stream = kMarker + OneSecondBlock(false);
    const RunResult cut = RunInLocale(stream, c.locale);
    EXPECT_EQ(cut.output, RunOn(stream).output);
    EXPECT_EQ(cut.errors, c.cutShort);
    EXPECT_EQ(RunWithoutInput(false, c.locale).errors, c.noFile);
}

INSTANTIATE_TEST_SUITE_P(
    Locales, NotesInTheUsersLanguage,
    testing::Values(LanguageCase{"RussianLang", "LANG=ru_RU.UTF-8", kRussianCutShort, kRussianNoFile},
                    LanguageCase{"RussianMessagesAlone", "LC_MESSAGES=ru_RU.UTF-8", kRussianCutShort, kRussianNoFile},
                    // LANGUAGE goes first, as the C library's own messages
                    // take it, but not under the C locale.
                    LanguageCase{"LanguageListFirst", "LANGUAGE=ru:en LANG=C.UTF-8", kRussianCutShort, kRussianNoFile},
                    LanguageCase{"LanguageUnderC", "LANGUAGE=ru LC_ALL=C", kEnglishCutShort, kEnglishNoFile},
                    LanguageCase{"CUtf8", "LANG=C.UTF-8", kEnglishCutShort, kEnglishNoFile},
                    LanguageCase{"EnglishNotInstalled", "LANG=en_US.UTF-8", kEnglishCutShort, kEnglishNoFile},
                    LanguageCase{"CUtf8OverRussianLang", "LC_ALL=C.UTF-8 LANG=ru_RU.UTF-8", kEnglishCutShort,
                                 kEnglishNoFile},
                    // KOI8-R bytes as Python's codecs give them
                    // (note.encode('koi8-r')): no byte 0x80..0x9F.
                    LanguageCase{"RussianKoi8r", "LANG=ru_RU.KOI8-R",
                                 "\x66\x6C\x61\x63\x72\x65\x70\x6F\x72\x74\x3A\x20\xC6\xC1\xCA\xCC"
                                 "\x20\xCF\xC2\xD2\xD9\xD7\xC1\xC5\xD4\xD3\xD1\x20\xD0\xCF\xD3\xD2"
                                 "\xC5\xC4\xC9\x20\xCD\xC5\xD4\xC1\xC4\xC1\xCE\xCE\xD9\xC8\x3A\x20"
                                 "\xD7\x20\xCF\xD4\xDE\xA3\xD4\xC5\x20\xD4\xCF\xCC\xD8\xCB\xCF\x20"
                                 "\xD4\xCF\x2C\x20\xDE\xD4\xCF\x20\xD5\xC4\xC1\xCC\xCF\xD3\xD8\x20"
                                 "\xD0\xD2\xCF\xDE\xC9\xD4\xC1\xD4\xD8\x0A",
                                 "\x66\x6C\x61\x63\x72\x65\x70\x6F\x72\x74\x3A\x20\xEE\xC5\x20\xD5"
                                 "\xC4\xC1\xA3\xD4\xD3\xD1\x20\xCF\xD4\xCB\xD2\xD9\xD4\xD8\x20\xC6"
                                 "\xC1\xCA\xCC\x3A\x20\xEE\xC5\xD4\x20\xD4\xC1\xCB\xCF\xC7\xCF\x20"
                                 "\xC6\xC1\xCA\xCC\xC1\x20\xC9\xCC\xC9\x20\xCB\xC1\xD4\xC1\xCC\xCF"
                                 "\xC7\xC1\x0A"},
                    // Where the C library can't load the messages' locale,
                    // its words are English, and so is the whole note.
                    LanguageCase{"RussianNotInstalled", "LANG=ru_RU", kEnglishCutShort, kEnglishNoFile},
                    LanguageCase{"LanguageOverEnglishNotInstalled", "LANGUAGE=ru LANG=en_US.UTF-8", kEnglishCutShort,
                                 kEnglishNoFile}),
    [](const testing::TestParamInfo<LanguageCase>& info) { return std::string(info.param.name); });

TEST(NotesInTheUsersLanguage, ArgumentsIgnoredInRussianNameThePathAndTheOption) {
    if (LaunchedThroughAnotherProgram()) GTEST_SKIP() << "a launcher keeps its own locale";
    if (!LocaleInstalled("ru_RU.UTF-8")) GTEST_SKIP() << "ru_RU.UTF-8 isn't installed (locale-gen)";
    const RunResult result = RunInLocale(ReadWholeFile(FLACREPORT_SAMPLE), "LANG=ru_RU.UTF-8", "song.flac");
    EXPECT_EQ(result.errors, "flacreport: аргументы командной строки не учитываются: эта сборка всегда выводит "
                             "отчёт о файле " + ShownPath() +
                             "; чтобы получить отчёт о другом файле, укажите его путь в -DFLACREPORT_INPUT_PATH "
                             "при настройке сборки\n");
    EXPECT_EQ(result.status, 0);
}

// A system without the C library's Russian words (no libc-l10n): a note
// with a reason is English, reason and all; one without stays Russian.
TEST(NotesInTheUsersLanguage, WithoutTheSystemsRussianWordsANoteWithAReasonIsEnglish) {
    if (LaunchedThroughAnotherProgram()) GTEST_SKIP() << "a launcher keeps its own locale";
    if (!LocaleInstalled("ru_RU.UTF-8")) GTEST_SKIP() << "ru_RU.UTF-8 isn't installed (locale-gen)";
    if (!CanHideTranslations()) GTEST_SKIP() << "needs a mount namespace of its own (root)";
    const RunResult result = RunWithoutInputOrTranslations("LANG=ru_RU.UTF-8");
    EXPECT_EQ(result.output, Report("ERROR: Can't open file\n"));
    EXPECT_EQ(result.errors, kEnglishNoFile);
}

// On a terminal of its own set, a note comes in that set.
TEST(NotesInTheUsersLanguage, OnAKoi8rTerminalInKoi8r) {
    if (LaunchedThroughAnotherProgram()) GTEST_SKIP() << "a launcher keeps its own locale";
    if (!LocaleInstalled("ru_RU.KOI8-R")) GTEST_SKIP() << "ru_RU.KOI8-R isn't installed (localedef)";
    const std::string stream = kMarker + OneSecondBlock(false);
    const RunResult result = RunOnTerminal(stream, "LANG=ru_RU.KOI8-R", "", true);
    const std::string lines = Report(OneSecondLines(stream.size()));
    ASSERT_EQ(result.output.substr(0, lines.size()), lines);
    const std::string note = result.output.substr(lines.size());
    EXPECT_EQ(note.substr(0, 25), "flacreport: \xC6\xC1\xCA\xCC\x20\xCF\xC2\xD2\xD9\xD7\xC1\xC5\xD4")
        << "файл обрывается, in KOI8-R";
    for (const char byte : note) EXPECT_FALSE(static_cast<uint8_t>(byte) >= 0x80 && static_cast<uint8_t>(byte) <= 0x9F);
}

}  // namespace
