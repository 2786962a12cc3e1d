#include "program_runner.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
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

RunResult Run() {
    RunResult result{std::string(), -1};
    std::FILE* pipe = popen(Command().c_str(), "r");
    if (pipe == nullptr) {
        ADD_FAILURE() << "cannot start " << Command();
        return result;
    }
    char chunk[65536];
    std::size_t count;
    while ((count = std::fread(chunk, 1, sizeof chunk, pipe)) > 0) result.output.append(chunk, count);
    const int wait = pclose(pipe);
    result.status = WIFEXITED(wait) ? WEXITSTATUS(wait) : -1;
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

}  // namespace

RunResult RunOn(const std::string& bytes, uint64_t size) {
    WriteInput(bytes, size);
    return Run();
}

int RunWithOutputTo(const std::string& bytes, const std::string& target) {
    WriteInput(bytes, 0);
    const int wait = std::system((Command() + " > '" + target + "'").c_str());
    return WIFEXITED(wait) ? WEXITSTATUS(wait) : -1;
}

RunResult RunWithoutInput() {
    std::remove(InputPath().c_str());
    return Run();
}

std::string Report(const std::string& lines) {
    const std::string text = "Input file: " + Setting("FLACREPORT_TEST_SHOWN_PATH", InputPath().c_str()) +
                             "\n" + lines;
    if (Setting("FLACREPORT_TEST_CRLF", "0") != "1") return text;
    std::string crlf;
    for (char c : text) {
        if (c == '\n') crlf += '\r';
        crlf += c;
    }
    return crlf;
}

std::string ReadWholeFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) ADD_FAILURE() << "cannot read " << path;
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}
