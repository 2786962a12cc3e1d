#include "mask_control_bytes.h"

namespace {

constexpr uint8_t kShownInstead = '?';

bool IsControlByte(uint8_t byte) { return (byte < 0x20 && byte != '\t') || byte == 0x7F; }

}  // namespace

std::size_t MaskUtf8ControlCharacters(uint8_t* text, std::size_t length) {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < length; ++i) {
        const bool c1Control = text[i] == 0xC2 && i + 1 < length && text[i + 1] >= 0x80 && text[i + 1] <= 0x9F;
        text[kept++] = (c1Control || IsControlByte(text[i])) ? kShownInstead : text[i];
        if (c1Control) ++i;
    }
    return kept;
}
