// Windows only: the facts the program asks the system for, in-process.

#include <gtest/gtest.h>

#include <string>

#include "system/console_window.h"
#include "system/file_access.h"
#include "system/windows_api.h"

namespace {

std::wstring MessageFor(unsigned long code) {
    wchar_t text[512];
    const std::size_t length = SystemMessageLine(code, text, sizeof text / sizeof text[0]);
    EXPECT_EQ(std::wstring(text).size(), length) << "zero-terminated at its length";
    return std::wstring(text, length);
}

TEST(SystemMessageLine, OneLineOfTheSystemsWords) {
    const std::wstring message = MessageFor(ERROR_FILE_NOT_FOUND);
    EXPECT_FALSE(message.empty());
    EXPECT_EQ(message.find_first_of(L"\r\n"), std::wstring::npos);
    EXPECT_NE(message.back(), L' ');
    EXPECT_EQ(MessageFor(0xDEADBEEF), L"error 3735928559") << "a code with no message";
}

// "%1 is not a valid Win32 application.": the insert is for the message's
// own caller to fill; read without leave to keep it, the message is lost.
TEST(SystemMessageLine, AMessageWithAnInsertKeepsItAsWritten) {
    EXPECT_NE(MessageFor(ERROR_BAD_EXE_FORMAT).find(L"%1"), std::wstring::npos);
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
