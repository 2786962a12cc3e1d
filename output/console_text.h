#pragma once

// Text for a Windows console, as UTF-16 units.

#include <cstddef>
#include <cstdint>

// Text for a Windows console, gathered as UTF-16 units and handed over when
// the buffer is full and at the end, always between two characters, never
// inside a surrogate pair. It holds no Windows call itself, so that it is
// tested on every platform.

// The console is handed at most this many units at a time.
constexpr std::size_t kConsoleUnits = 4096;

// Hands units to the console; false when the console refused them.
using ConsoleWriter = bool (*)(const wchar_t* units, std::size_t count);

// Where the text goes, from now on; set before anything is put. Drops what
// is gathered and forgets a refusal.
void SetConsoleWriter(ConsoleWriter writer);

// One character; '\n' goes over as CR LF.
void PutConsoleCharacter(uint32_t codePoint);

// Zero-terminated UTF-16 text: a surrogate pair goes over whole, an unpaired
// surrogate as the unit it is.
void PutConsoleUnits(const wchar_t* units);

// Hands over what is gathered; false when the console refused any of the text.
bool FlushConsoleText();
