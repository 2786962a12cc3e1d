// Masking the bytes that an 8-bit terminal takes as C1 controls.
#include "text/control_characters.h"

void MaskC1ControlBytes(uint8_t* bytes, std::size_t length) {
    for (std::size_t i = 0; i < length; ++i)
        if (IsControlCharacter(bytes[i]) && bytes[i] >= 0x80) bytes[i] = kShownForControl;
}
