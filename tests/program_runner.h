#pragma once

// Runs the built program end to end on a file that a test writes at the path
// the program was configured with, and captures its standard output and status.
//
// By default it runs the native test build. For another build (the Windows
// executable under Wine, say) the environment names it:
//   FLACREPORT_TEST_COMMAND     the command line that starts the program
//   FLACREPORT_TEST_INPUT       where to write the input file on this machine
//   FLACREPORT_TEST_SHOWN_PATH  the path as the program prints it
//   FLACREPORT_TEST_CRLF=1      lines end in CR LF
//   FLACREPORT_TEST_LANGUAGE=ru the program's notes are in Russian there
// The native program runs with no locale variable set but those a test
// names, so that its notes are English whatever the tester's own locale.

#include <cstdint>
#include <string>

struct RunResult {
    std::string output;
    int status;
    std::string errors;  // what the program wrote to standard error, where the run takes it
};

// Writes `bytes` as the input file, extended without writing (sparse) to
// `size` bytes when size is larger, and runs the program on it.
RunResult RunOn(const std::string& bytes, uint64_t size = 0);

// The same with arguments on the command line, in the shell's words.
RunResult RunOn(const std::string& bytes, const std::string& arguments);

// The same in a locale: NAME=value pairs separated by spaces set those
// variables alone ("LANG=ru_RU.UTF-8"), as RunOnTerminal takes them.
RunResult RunInLocale(const std::string& bytes, const char* locale, const std::string& arguments = "");

// The run's note on standard error in the language the program speaks
// where it runs (FLACREPORT_TEST_LANGUAGE): a test states both.
std::string InTestLanguage(const std::string& english, const std::string& russian);

// The note for a file that ends inside its metadata, there.
std::string CutShortNote();

// Writes `bytes` as the input file and runs the program with its standard
// output sent to `target` (such as /dev/full); returns the exit status, and
// what the program wrote to standard error in `errors` when given.
int RunWithOutputTo(const std::string& bytes, const std::string& target, std::string* errors = nullptr);

// Runs the program with no input file in place; with errorsToOutput, its
// standard error goes into its standard output's pipe (as 2>&1 does); in
// `locale` as RunInLocale takes it.
RunResult RunWithoutInput(bool errorsToOutput = false, const char* locale = nullptr);

// Whether this run may hide the system's translations from the program
// (a mount namespace of its own, which needs root).
bool CanHideTranslations();

// Runs the program with no input file in place, in `locale`, with the
// system's translations (/usr/share/locale) hidden, as on a system that has
// none installed.
RunResult RunWithoutInputOrTranslations(const char* locale);

// Runs the program with a directory, or a named pipe that nobody writes to,
// where the input file belongs.
enum class NoFile { Directory, Fifo };
RunResult RunOnNoFile(NoFile kind);

// Makes the same at the input path, runs the program, and tells whether it
// opened the path at all: opening a named pipe tells its writer that a
// reader has come.
bool OpensTheInputPath(NoFile kind);

// Writes `bytes` as the input file and runs the program with its standard
// output on a pseudo-terminal, in the locale `locale`: LC_ALL; "" runs it
// with no locale variable set at all; NAME=value pairs separated by spaces
// set those variables alone ("LC_ALL= LANG=ru_RU.KOI8-R"). The output is
// what the terminal received; the terminal passes bytes on unchanged (no CR
// in front of LF). `wrapper` is a command, in the shell's words, that runs
// the program.
// With notesToo, standard error goes to the terminal as well (as in an
// interactive shell); otherwise it is left as the test's own.
RunResult RunOnTerminal(const std::string& bytes, const char* locale, const std::string& wrapper = "",
                        bool notesToo = false);

// The same on a terminal in `locale` whose `failingWrite`th write (from 1)
// fails with EIO, as a terminal that has gone away fails it; standard error
// goes to the terminal too; needs strace.
RunResult RunOnTerminalWithAWriteFailing(const std::string& bytes, int failingWrite, const char* locale = "C.UTF-8");

// Writes `bytes` as the input file and runs the program with every read of
// that file from the `firstFailingRead`th (from 1) on failing with EIO, as
// a failing disk or a dropped network share fails it; needs strace.
RunResult RunWithReadsFailing(const std::string& bytes, int firstFailingRead);

// Writes `bytes` as the input file and runs the program on a pseudo-terminal;
// returns how many bytes its first write to the terminal hands over.
std::size_t FirstWriteToTerminal(const std::string& bytes);

// Writes `bytes` as the input file and runs the program with its standard
// output on a socket whose peer has closed; returns the exit status and
// sets `errors` to what the program wrote to its standard error.
int RunIntoClosedSocket(const std::string& bytes, std::string& errors);

// Writes `bytes` as the input file and runs the program with its standard
// output into a file and its standard error into a pipe whose reader has
// closed; returns the exit status and sets `output` to the file's content.
int RunWithNotesIntoClosedPipe(const std::string& bytes, std::string& output);

// Writes `bytes` as the input file and runs the program into a pipe whose
// reader takes the first line and closes its end. The output is what the
// program wrote to its standard error.
RunResult RunIntoPipeClosedEarly(const std::string& bytes);

// Whether the program runs through a launcher (FLACREPORT_TEST_COMMAND,
// Wine say), which stands between it and its terminal, its streams and its
// locale.
bool LaunchedThroughAnotherProgram();

// Whether this system has the locale, so that a test can run the program in it.
bool LocaleInstalled(const char* name);

// The input path as the program shows it.
std::string ShownPath();

// Text written with "\n", each line ending as the program under test ends it.
std::string WithLineEnds(const std::string& text);

// The whole expected output: the "Input file" line, then `lines` (written
// with "\n"), each line ending as the program under test ends it.
std::string Report(const std::string& lines);

// The whole content of a file, such as a sample or a corpus file to run on.
std::string ReadWholeFile(const std::string& path);
