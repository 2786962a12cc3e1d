#pragma once

// What Windows-1251 itself says, from the platform's own converter (glibc's
// iconv, or Windows's code-page calls), to check the program's table against.

#include <cstdint>
#include <string>

// The one Windows-1251 byte for a UTF-8 sequence, or -1 when Windows-1251
// has no such character.
int Cp1251ByteOf(const std::string& utf8);

// What a comment line shows for one UTF-8 character: its Windows-1251 byte,
// or '?' where the code page has none, and '?' for a control character but
// TAB, which could drive a terminal. The C1 controls U+0080..U+009F are no
// Windows-1251 characters, though Windows pairs U+0098 with the unassigned
// byte 0x98.
char ExpectedCp1251Byte(const std::string& utf8Character);

// The code point that a Windows-1251 byte stands for, or -1 when the code
// page leaves it unassigned.
int64_t CodePointOfCp1251Byte(uint8_t byte);
