// Windows only: the facts the program asks the system for, in-process.

#include <gtest/gtest.h>

#include <string>

#include "system/console_window.h"
#include "system/error_messages.h"
#include "system/windows_api.h"

namespace {

std::string MessageFor(unsigned long code) {
    const char* message = ErrorMessage(code, true);
    EXPECT_NE(message, nullptr);
    return message != nullptr ? message : "";
}

TEST(ErrorMessage, OneLineOfTheSystemsWords) {
    const std::string message = MessageFor(ERROR_FILE_NOT_FOUND);
    EXPECT_FALSE(message.empty());
    EXPECT_EQ(message.find_first_of("\r\n"), std::string::npos);
    EXPECT_NE(message.back(), ' ');
    EXPECT_EQ(MessageFor(0xDEADBEEF), "error 3735928559") << "a code with no message";
}

// "%1 is not a valid Win32 application.": the insert is for the message's
// own caller to fill; read without leave to keep it, the message is lost.
TEST(ErrorMessage, AMessageWithAnInsertKeepsItAsWritten) {
    EXPECT_NE(MessageFor(ERROR_BAD_EXE_FORMAT).find("%1"), std::string::npos);
}

TEST(ProcessStart, OnlyAProcessThatStartedNoLaterCountsAsStartedFirst) {
    EXPECT_TRUE(ProcessStartedNoLaterThanThisOne(GetCurrentProcessId())) << "this process itself";
    // A process started after this one: this very program, held before its
    // first instruction.
    wchar_t program[MAX_PATH];
    ASSERT_GT(GetModuleFileNameW(nullptr, program, MAX_PATH), 0u);
    Sleep(20);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION later{};
    ASSERT_TRUE(CreateProcessW(program, nullptr, nullptr, nullptr, FALSE, CREATE_SUSPENDED, nullptr, nullptr, &startup,
                               &later));
    EXPECT_FALSE(ProcessStartedNoLaterThanThisOne(later.dwProcessId));
    TerminateProcess(later.hProcess, 0);
    CloseHandle(later.hThread);
    CloseHandle(later.hProcess);
    EXPECT_FALSE(ProcessStartedNoLaterThanThisOne(0xFFFFFFF0)) << "no such process";
}

}  // namespace
