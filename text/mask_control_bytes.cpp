#include "mask_control_bytes.h"

std::size_t MaskUtf8ControlCharacters(uint8_t* text, std::size_t length) {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < length; ++i) {
        const bool c1Control = text[i] == 0xC2 && i + 1 < length && text[i + 1] >= 0x80 && text[i + 1] <= 0x9F;
        // A byte of 0x80 or more alone is no character: only C2 80..C2 9F
        // are C1 controls in UTF-8.
        text[kept++] = (c1Control || (text[i] < 0x80 && IsControlCharacter(text[i]))) ? kShownForControl : text[i];
        if (c1Control) ++i;
    }
    return kept;
}

void MaskC1ControlBytes(const uint8_t* from, std::size_t length, uint8_t* to) {
    for (std::size_t i = 0; i < length; ++i) to[i] = from[i] - 0x80u < 0x20u ? kShownForControl : from[i];
}
