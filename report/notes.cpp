// The notes' words, and the one language of each note.
#include "report/notes.h"

#include <cstddef>

#include "output/report_output.h"
#include "system/error_messages.h"

namespace {

// WordsOf picks a row of kNotes by the Note's numeric value, so every Note value needs an entry
// here.
struct NoteText {
    NoteWords english;
    NoteWords russian;
};

// In the order of Note.
constexpr NoteText kNotes[] = {
    {{"arguments are ignored: this build always reports on ",
      "; to report on another file, configure with -DFLACREPORT_INPUT_PATH set to its path"},
     {"аргументы командной строки не учитываются: эта сборка всегда выводит отчёт о файле ",
      "; чтобы получить отчёт о другом файле, укажите его путь в -DFLACREPORT_INPUT_PATH при настройке сборки"}},
    {{"the file ends inside its metadata: the report shows only what could be read", ""},
     {"файл обрывается посреди метаданных: в отчёте только то, что удалось прочитать", ""}},
    {{"Can't open file: ", ""}, {"Не удаётся открыть файл: ", ""}},
    {{"Can't open file: it is a folder or a device, not a file", ""},
     {"Не удаётся открыть файл: это папка или устройство, а не файл", ""}},
    {{"Can't read the file: ", ""}, {"Не удаётся прочитать файл: ", ""}},
    {{"Can't write the report: ", ""}, {"Не удаётся записать отчёт: ", ""}},
};

}  // namespace

NoteWords WordsOf(Note note, Language language) {
    const NoteText& text = kNotes[static_cast<std::size_t>(note)];
    // Any language other than Russian gets the English words.
    return language == Language::Russian ? text.russian : text.english;
}

const char* WaitPrompt(Language language) {
    // As in WordsOf, only Russian departs from English.
    return language == Language::Russian ? "Нажмите любую клавишу, чтобы закрыть это окно."
                                         : "Press any key to close this window.";
}

void WriteNote(Note note, const char* path) {
    const NoteWords words = WordsOf(note, UserLanguage());
    // A null path is passed as an empty string, with the flag that follows it false.
    WriteNoteLine(kNotePrefix, words.before, path != nullptr ? path : "", path != nullptr, words.after);
}

void WriteSystemNote(Note note, unsigned long reason) {
    Language language = UserLanguage();
    // Translated reason words are asked for whenever the user's language isn't English.
    const char* reasonWords = ErrorMessage(reason, language != Language::English);
    // Without translated reason words, the whole note falls back to English so that the line stays
    // in one language.
    if (reasonWords == nullptr) {
        language = Language::English;
        reasonWords = ErrorMessage(reason, false);
    }
    const NoteWords words = WordsOf(note, language);
    // The reason words take the place a path has in WriteNote, between before and after.
    WriteNoteLine(kNotePrefix, words.before, reasonWords, false, words.after);
}
