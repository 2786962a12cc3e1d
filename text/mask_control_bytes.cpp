#include "mask_control_bytes.h"

namespace {

constexpr uint8_t kShownInstead = '?';

bool IsControlByte(uint8_t byte) { return (byte < 0x20 && byte != '\t') || byte == 0x7F; }

}  // namespace

void MaskControlBytes(uint8_t* text, std::size_t length) {
    // Written as a select rather than a branch, so that the compiler can
    // check many bytes at once.
    for (std::size_t i = 0; i < length; ++i) text[i] = IsControlByte(text[i]) ? kShownInstead : text[i];
}
