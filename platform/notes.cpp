/*
 * Holds every note's words in English and Russian, one kNotes row for each Note, and picks a row's
 * half by language. WaitPrompt does the same for the console window's prompt.
 */
#include "platform/notes.h"

#include <cstddef>

namespace {

// One note's words, each language split around the path or the system's reason.
struct NoteText {
    NoteWords english;
    NoteWords russian;
};

// In the order of Note. The Russian is worded as Windows' own messages are,
// without ё.
constexpr NoteText kNotes[] = {
    {{"arguments are ignored: this build always reports on ",
      "; to report on another file, configure with -DFLACREPORT_INPUT_PATH set to its path"},
     {"аргументы командной строки не учитываются: эта сборка всегда выводит отчет о файле ",
      "; чтобы получить отчет о другом файле, укажите его путь в -DFLACREPORT_INPUT_PATH при настройке сборки"}},
    {{"the file ends inside its metadata: the report shows only what is there", ""},
     {"файл обрывается внутри метаданных: в отчете только то, что в нем есть", ""}},
    {{"Can't open file: ", ""}, {"Не удается открыть файл: ", ""}},
    {{"Can't open file: not a regular file", ""}, {"Не удается открыть файл: это не обычный файл", ""}},
    {{"Can't read the file: ", ""}, {"Не удается прочитать файл: ", ""}},
    {{"Can't write the report: ", ""}, {"Не удается записать отчет: ", ""}},
};

}  // namespace

NoteWords WordsOf(Note note, Language language) {
    // The enumerator's value is the row's index, so a new Note needs its row at the same place in
    // kNotes.
    const NoteText& text = kNotes[static_cast<std::size_t>(note)];
    // Any language other than Russian gets English.
    return language == Language::Russian ? text.russian : text.english;
}

// As with notes, every language but Russian falls back to English.
const char* WaitPrompt(Language language) {
    return language == Language::Russian ? "Нажмите любую клавишу, чтобы закрыть это окно."
                                         : "Press any key to close this window.";
}
