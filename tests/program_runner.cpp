#include "program_runner.h"

#include <fcntl.h>
#include <poll.h>
#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <fstream>
#include <iterator>

namespace {

std::string Setting(const char* name, const char* fallback) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0' ? value : fallback;
}

std::string InputPath() { return Setting("FLACREPORT_TEST_INPUT", FLACREPORT_TEST_INPUT); }

std::string Command() {
    return Setting("FLACREPORT_TEST_COMMAND", "'" FLACREPORT_PROGRAM "'");
}

// Everything that can still be read from descriptor, which it closes.
std::string ReadToEnd(int descriptor) {
    std::string text;
    char chunk[65536];
    ssize_t count;
    while ((count = read(descriptor, chunk, sizeof chunk)) > 0) text.append(chunk, static_cast<std::size_t>(count));
    close(descriptor);
    return text;
}

// A shell's status for what waitpid said of a child that has ended.
int StatusOfWait(int wait) { return WIFEXITED(wait) ? WEXITSTATUS(wait) : 128 + WTERMSIG(wait); }

// Everything the program wrote to a terminal, read from its master side
// while the program runs (a full terminal would stop it) and after it has
// ended; closes both sides and sets the program's status. The terminal
// hands its writes on to the master side later than they return, so the
// end is no sign that all has arrived: a mark written to the terminal side
// after the program has ended arrives after everything the program wrote.
std::string ReadTerminalToEnd(int master, int terminal, pid_t child, int& status) {
    static const char kEndMark[] = "\x01end of the run\x01";
    std::string text;
    char chunk[65536];
    bool ended = false;
    for (;;) {
        pollfd ready{master, POLLIN, 0};
        if (poll(&ready, 1, ended ? 10000 : 20) < 0 && errno != EINTR) break;
        if ((ready.revents & POLLIN) != 0) {
            const ssize_t count = read(master, chunk, sizeof chunk);
            if (count > 0) text.append(chunk, static_cast<std::size_t>(count));
        } else if (ended) {
            ADD_FAILURE() << "the terminal's end mark never arrived";
            break;
        }
        if (ended) {
            const std::size_t mark = text.find(kEndMark);
            if (mark != std::string::npos) {
                text.erase(mark);
                break;
            }
            continue;
        }
        int wait = 0;
        const pid_t done = child < 0 ? child : waitpid(child, &wait, WNOHANG);
        if (done != 0) {
            status = done == child && child >= 0 ? StatusOfWait(wait) : -1;
            ended = true;
            if (write(terminal, kEndMark, sizeof kEndMark - 1) != static_cast<ssize_t>(sizeof kEndMark - 1))
                ADD_FAILURE() << "cannot write the terminal's end mark";
        }
    }
    close(terminal);
    close(master);
    return text;
}

// Keeps descriptor out of the program, which gets only what Start hands it.
int Private(int descriptor) {
    if (descriptor >= 0) fcntl(descriptor, F_SETFD, FD_CLOEXEC);
    return descriptor;
}

// Starts the command with standard output and standard error on the given
// descriptors (-1 leaves them as they are), in a session of its own, in the
// locale `locale` (LC_ALL; an empty one: no locale variable at all; nullptr:
// the test's own). The shell execs the program, so that the child is the
// program itself; `wrapper` goes in front of it, in the shell's words.
pid_t Start(int output, int errors, const char* locale = nullptr, const std::string& wrapper = "",
            const std::string& arguments = "") {
    const std::string command = "exec " + wrapper + Command() + arguments;
    const pid_t child = fork();
    if (child == 0) {
        setsid();
        if (output >= 0) dup2(output, STDOUT_FILENO);
        if (errors >= 0) dup2(errors, STDERR_FILENO);
        if (locale != nullptr && *locale != 0 && std::strchr(locale, '=') == nullptr) setenv("LC_ALL", locale, 1);
        // The native program's notes follow the locale: in the tester's, they
        // could be Russian. A launcher keeps the locale it runs in.
        if (locale == nullptr && !LaunchedThroughAnotherProgram()) locale = "";
        if (locale != nullptr && (*locale == 0 || std::strchr(locale, '=') != nullptr)) {
            for (const char* variable : {"LC_ALL", "LC_CTYPE", "LC_MESSAGES", "LC_NUMERIC", "LANG", "LANGUAGE"})
                unsetenv(variable);
            // NAME=value pairs, separated by spaces.
            std::istringstream assignments(locale);
            std::string assignment;
            while (assignments >> assignment) {
                const std::size_t equals = assignment.find('=');
                setenv(assignment.substr(0, equals).c_str(), assignment.substr(equals + 1).c_str(), 1);
            }
        }
        execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    if (child < 0) ADD_FAILURE() << "cannot start " << command;
    return child;
}

int StatusOf(pid_t child) {
    int wait = 0;
    if (child < 0 || waitpid(child, &wait, 0) != child) return -1;
    return StatusOfWait(wait);
}

// Runs the program with its standard output into a pipe and its standard
// error into a file, and takes both; or with both into the pipe.
RunResult Run(bool errorsToOutput = false, const std::string& arguments = "", const std::string& wrapper = "",
              const char* locale = nullptr) {
    RunResult result{std::string(), -1, std::string()};
    int output[2];
    char errorsPath[] = "/tmp/flacreport-errors-XXXXXX";
    const int errors = Private(mkstemp(errorsPath));
    if (errors < 0 || pipe(output) != 0) {
        ADD_FAILURE() << "no pipe or no file for standard error";
        return result;
    }
    unlink(errorsPath);
    Private(output[0]);
    Private(output[1]);
    const pid_t child = Start(output[1], errorsToOutput ? output[1] : errors, locale, wrapper, arguments);
    close(output[1]);
    result.output = ReadToEnd(output[0]);
    result.status = StatusOf(child);
    lseek(errors, 0, SEEK_SET);
    result.errors = ReadToEnd(errors);
    return result;
}

void WriteInput(const std::string& bytes, uint64_t size) {
    const std::string path = InputPath();
    {
        std::ofstream file(path, std::ios::binary | std::ios::trunc);
        file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!file) ADD_FAILURE() << "cannot write " << path;
    }
    if (size > bytes.size() && truncate(path.c_str(), static_cast<off_t>(size)) != 0)
        ADD_FAILURE() << "cannot extend " << path << " to " << size << " bytes";
}

// Opens a pseudo-terminal that passes bytes on unchanged (no CR in front of
// LF); returns its master side and sets `terminal` to the program's side.
int OpenTerminal(int& terminal) {
    const int master = Private(posix_openpt(O_RDWR | O_NOCTTY));
    if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) {
        ADD_FAILURE() << "no pseudo-terminal";
        return -1;
    }
    terminal = Private(open(ptsname(master), O_RDWR | O_NOCTTY));
    termios settings{};
    if (terminal < 0 || tcgetattr(terminal, &settings) != 0) {
        ADD_FAILURE() << "cannot open the terminal side";
        return -1;
    }
    settings.c_oflag &= ~static_cast<tcflag_t>(OPOST);
    tcsetattr(terminal, TCSANOW, &settings);
    return master;
}

}  // namespace

RunResult RunOn(const std::string& bytes, uint64_t size) {
    WriteInput(bytes, size);
    return Run();
}

RunResult RunOn(const std::string& bytes, const std::string& arguments) {
    WriteInput(bytes, 0);
    return Run(false, " " + arguments);
}

RunResult RunInLocale(const std::string& bytes, const char* locale, const std::string& arguments) {
    WriteInput(bytes, 0);
    return Run(false, arguments.empty() ? "" : " " + arguments, "", locale);
}

std::string InTestLanguage(const std::string& english, const std::string& russian) {
    return Setting("FLACREPORT_TEST_LANGUAGE", "en") == "ru" ? russian : english;
}

// A Russian Windows writes the note to a file in the ANSI code page,
// Windows-1251 (the bytes are Python's codecs').
std::string CutShortNote() {
    return InTestLanguage(
        "flacreport: the file ends inside its metadata: the report shows only what could be read\n",
        "flacreport: " "\xF4\xE0\xE9\xEB\x20\xEE\xE1\xF0\xFB\xE2\xE0\xE5\xF2\xF1\xFF\x20\xEF\xEE\xF1\xF0\xE5\xE4"
        "\xE8\x20\xEC\xE5\xF2\xE0\xE4\xE0\xED\xED\xFB\xF5\x3A\x20\xE2\x20\xEE\xF2\xF7\xB8\xF2\xE5"
        "\x20\xF2\xEE\xEB\xFC\xEA\xEE\x20\xF2\xEE\x2C\x20\xF7\xF2\xEE\x20\xF3\xE4\xE0\xEB\xEE\xF1"
        "\xFC\x20\xEF\xF0\xEE\xF7\xE8\xF2\xE0\xF2\xFC\x0A");
}

int RunWithOutputTo(const std::string& bytes, const std::string& target, std::string* errors) {
    WriteInput(bytes, 0);
    const std::string errorsPath = testing::TempDir() + "flacreport-errors.txt";
    // In no locale, as every native run.
    const std::string locale = !LaunchedThroughAnotherProgram()
                                   ? "LANGUAGE= LC_ALL= LC_MESSAGES= LC_CTYPE= LANG= "
                                   : "";
    const int wait = std::system((locale + Command() + " > '" + target + "' 2> '" + errorsPath + "'").c_str());
    if (errors != nullptr) *errors = ReadWholeFile(errorsPath);
    std::remove(errorsPath.c_str());
    return WIFEXITED(wait) ? WEXITSTATUS(wait) : -1;
}

RunResult RunWithoutInput(bool errorsToOutput, const char* locale) {
    std::remove(InputPath().c_str());
    return Run(errorsToOutput, "", "", locale);
}

bool CanHideTranslations() { return std::system("unshare -m --propagation private true 2>/dev/null") == 0; }

RunResult RunWithoutInputOrTranslations(const char* locale) {
    std::remove(InputPath().c_str());
    // An empty folder over the system's translations, for the program alone.
    return Run(false, "", "unshare -m --propagation private sh -c 'mount -t tmpfs none /usr/share/locale && exec \"$@\"' sh ",
               locale);
}

RunResult RunOnNoFile(NoFile kind) {
    const std::string path = InputPath();
    std::remove(path.c_str());
    const int made = kind == NoFile::Directory ? mkdir(path.c_str(), 0755) : mkfifo(path.c_str(), 0644);
    if (made != 0) ADD_FAILURE() << "cannot make " << path;
    const RunResult result = Run();
    std::remove(path.c_str());  // a folder too
    return result;
}

RunResult RunOnTerminal(const std::string& bytes, const char* locale, const std::string& wrapper, bool notesToo) {
    WriteInput(bytes, 0);
    RunResult result{std::string(), -1, std::string()};
    int terminal = -1;
    const int master = OpenTerminal(terminal);
    if (master < 0) return result;
    const pid_t child = Start(terminal, notesToo ? terminal : -1, locale, wrapper);
    result.output = ReadTerminalToEnd(master, terminal, child, result.status);
    return result;
}

RunResult RunOnTerminalWithAWriteFailing(const std::string& bytes, int failingWrite, const char* locale) {
    // strace makes the system call fail as a terminal that has gone away
    // does, and leaves every other call alone; the status is the program's.
    // A sanitizer's leak check can't run under it.
    return RunOnTerminal(bytes, locale,
                         "env \"ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0\" strace -o /dev/null "
                         "-e trace=write -e inject=write:error=EIO:when=" +
                             std::to_string(failingWrite) + " ",
                         true);
}

RunResult RunWithReadsFailing(const std::string& bytes, int firstFailingRead) {
    WriteInput(bytes, 0);
    // -P leaves every call but those on the input file alone, and counts only those.
    const std::string path = InputPath();
    return Run(false, "", "env \"ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0\" strace -o /dev/null -P '" +
                              path + "' -e trace=read -e inject=read:error=EIO:when=" +
                              std::to_string(firstFailingRead) + "+ ");
}

bool OpensTheInputPath(NoFile kind) {
    const std::string path = InputPath();
    std::remove(path.c_str());
    const int made = kind == NoFile::Directory ? mkdir(path.c_str(), 0755) : mkfifo(path.c_str(), 0644);
    const int watch = Private(inotify_init1(IN_NONBLOCK));
    if (made != 0 || watch < 0 || inotify_add_watch(watch, path.c_str(), IN_OPEN) < 0) {
        ADD_FAILURE() << "cannot make or watch " << path;
        return true;
    }
    Run();
    alignas(inotify_event) char events[4096];
    const bool opened = read(watch, events, sizeof events) > 0;
    close(watch);
    std::remove(path.c_str());
    return opened;
}

std::size_t FirstWriteToTerminal(const std::string& bytes) {
    WriteInput(bytes, 0);
    int terminal = -1;
    const int master = OpenTerminal(terminal);
    if (master < 0) return 0;
    // With the terminal's output suspended, the program's first write to it
    // waits, and the system shows the call and its size.
    tcflow(terminal, TCOOFF);
    const pid_t child = Start(terminal, -1, "C.UTF-8");
    std::size_t size = 0;
    const std::string callFile = "/proc/" + std::to_string(child) + "/syscall";
    for (int tries = 0; tries < 500 && size == 0; ++tries) {
        usleep(10000);
        std::ifstream call(callFile);
        long number = -1;
        std::string descriptor, buffer, count;
        if (call >> number >> descriptor >> buffer >> count && number == SYS_write && descriptor == "0x1")
            size = std::stoul(count, nullptr, 16);
    }
    if (size == 0) ADD_FAILURE() << "the program made no write to the terminal in 5 s";
    tcflow(terminal, TCOON);
    int status = -1;
    ReadTerminalToEnd(master, terminal, child, status);
    return size;
}

int RunIntoClosedSocket(const std::string& bytes, std::string& errors) {
    WriteInput(bytes, 0);
    int sockets[2];
    int errorPipe[2];
    if (socketpair(AF_UNIX, SOCK_STREAM, 0, sockets) != 0 || pipe(errorPipe) != 0) {
        ADD_FAILURE() << "no socket pair";
        return -1;
    }
    for (const int descriptor : {sockets[0], sockets[1], errorPipe[0], errorPipe[1]}) Private(descriptor);
    close(sockets[1]);  // the peer is gone before the program writes
    const pid_t child = Start(sockets[0], errorPipe[1]);
    close(sockets[0]);
    close(errorPipe[1]);
    errors = ReadToEnd(errorPipe[0]);
    return StatusOf(child);
}

int RunWithNotesIntoClosedPipe(const std::string& bytes, std::string& output) {
    WriteInput(bytes, 0);
    int errors[2];
    if (pipe(errors) != 0) {
        ADD_FAILURE() << "no pipe";
        return -1;
    }
    for (const int descriptor : {errors[0], errors[1]}) Private(descriptor);
    close(errors[0]);  // the reader is gone before the program writes
    const std::string outputPath = InputPath() + ".out";
    const int file = Private(open(outputPath.c_str(), O_RDWR | O_CREAT | O_TRUNC, 0644));
    const pid_t child = Start(file, errors[1]);
    close(errors[1]);
    const int status = StatusOf(child);
    lseek(file, 0, SEEK_SET);
    output = ReadToEnd(file);
    std::remove(outputPath.c_str());
    return status;
}

RunResult RunIntoPipeClosedEarly(const std::string& bytes) {
    WriteInput(bytes, 0);
    int output[2];
    int errors[2];
    if (pipe(output) != 0 || pipe(errors) != 0) {
        ADD_FAILURE() << "no pipe";
        return RunResult{std::string(), -1, std::string()};
    }
    for (const int descriptor : {output[0], output[1], errors[0], errors[1]}) Private(descriptor);
    const pid_t child = Start(output[1], errors[1]);
    close(output[1]);
    close(errors[1]);
    char byte = 0;
    while (read(output[0], &byte, 1) == 1 && byte != '\n') {
    }
    close(output[0]);
    RunResult result{ReadToEnd(errors[0]), -1, std::string()};
    result.status = StatusOf(child);
    return result;
}

bool LaunchedThroughAnotherProgram() { return std::getenv("FLACREPORT_TEST_COMMAND") != nullptr; }

bool LocaleInstalled(const char* name) {
    const std::string previous = std::setlocale(LC_ALL, nullptr);
    const bool installed = std::setlocale(LC_ALL, name) != nullptr;
    std::setlocale(LC_ALL, previous.c_str());
    return installed;
}

std::string ShownPath() { return Setting("FLACREPORT_TEST_SHOWN_PATH", InputPath().c_str()); }

std::string WithLineEnds(const std::string& text) {
    if (Setting("FLACREPORT_TEST_CRLF", "0") != "1") return text;
    std::string crlf;
    for (char c : text) {
        if (c == '\n') crlf += '\r';
        crlf += c;
    }
    return crlf;
}

std::string Report(const std::string& lines) { return WithLineEnds("Input file: " + ShownPath() + "\n" + lines); }

std::string ReadWholeFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) ADD_FAILURE() << "cannot read " << path;
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}
