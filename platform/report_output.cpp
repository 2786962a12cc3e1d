#include "platform/report_output.h"

#include "text/mask_control_bytes.h"

// What every platform's output shares; each platform's own output lives in
// report_output_posix.cpp or report_output_windows.cpp.

std::size_t FormattedLength(int result, std::size_t bufferSize) {
    if (result < 0) return 0;
    const std::size_t length = static_cast<std::size_t>(result);
    return length < bufferSize ? length : bufferSize - 1;
}

void WriteVendorString(uint8_t* text, std::size_t length) {
    const std::size_t shown = MaskUtf8ControlCharacters(text, length);
    WriteReport(TextKind::StoredUtf8, reinterpret_cast<const char*>(text), shown);
}
