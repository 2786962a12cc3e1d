#pragma once

// What Windows-1251 itself says, from the platform's own converter (glibc's
// iconv, or Windows's code-page calls), to check the program's table against.

#include <cstdint>
#include <string>

// The one Windows-1251 byte for a UTF-8 sequence, or -1 when Windows-1251
// has no such character.
int Cp1251ByteOf(const std::string& utf8);

// The code point that a Windows-1251 byte stands for, or -1 when the code
// page leaves it unassigned.
int64_t CodePointOfCp1251Byte(uint8_t byte);
