#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "platform/report_output.h"

// A report line of a label, a whole number in decimal and a text after it,
// as printf's %u writes the number, written with one call. Cheaper than
// formatted printing, whose machinery costs more than a small report's own
// work.
template <std::size_t LabelSize, std::size_t AfterSize>
void WriteDecimalLine(const char (&label)[LabelSize], uint32_t value, const char (&after)[AfterSize]) {
    char line[LabelSize + 10 + AfterSize];
    std::memcpy(line, label, LabelSize - 1);
    char digits[10];
    std::size_t count = 0;
    do {
        digits[count++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value != 0);
    std::size_t used = LabelSize - 1;
    while (count > 0) line[used++] = digits[--count];
    std::memcpy(line + used, after, AfterSize - 1);
    WriteReport(TextKind::Ascii, line, used + AfterSize - 1);
}
