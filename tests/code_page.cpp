/*
 * Asks the platform's own converter (MultiByteToWideChar and WideCharToMultiByte on Windows, iconv
 * elsewhere) what Windows-1251 maps a character or a byte to. ExpectedCp1251Byte builds on
 * Cp1251ByteOf and adds the rule that control characters other than TAB show as '?'.
 */
#include "code_page.h"

char ExpectedCp1251Byte(const std::string& utf8Character) {
    // A C1 control in UTF-8 is 0xC2 followed by 0x80..0x9F, hence the second byte below 0xA0;
    // U+0098 is caught here even though Windows pairs it with 0x98.
    const bool c1Control = utf8Character.size() == 2 && utf8Character[0] == '\xC2' &&
                           static_cast<uint8_t>(utf8Character[1]) < 0xA0;
    const auto first = static_cast<uint8_t>(utf8Character[0]);
    // C0 controls are the single bytes below 0x20, and DEL; TAB passes.
    const bool c0Control = utf8Character.size() == 1 && ((first < 0x20 && first != '\t') || first == 0x7F);
    const int byte = Cp1251ByteOf(utf8Character);
    return c0Control || c1Control || byte < 0 ? '?' : static_cast<char>(byte);
}

#if defined(_WIN32)
#include "system/windows_api.h"

namespace {
constexpr UINT kCp1251 = 1251;
}

int Cp1251ByteOf(const std::string& utf8) {
    constexpr int kRoom = 8;
    wchar_t wide[kRoom];
    // MB_ERR_INVALID_CHARS makes a malformed sequence fail instead of becoming a replacement
    // character.
    const int units = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), static_cast<int>(utf8.size()),
                                          wide, kRoom);
    if (units <= 0) return -1;
    char out[kRoom];
    BOOL usedDefault = FALSE;
    // WC_NO_BEST_FIT_CHARS keeps a character that has no byte of its own from mapping to a
    // lookalike; usedDefault then reports it.
    const int count = WideCharToMultiByte(kCp1251, WC_NO_BEST_FIT_CHARS, wide, units, out, kRoom, nullptr,
                                          &usedDefault);
    // A count above one means the input held more than one character.
    if (count != 1 || usedDefault) return -1;
    return static_cast<uint8_t>(out[0]);
}

int64_t CodePointOfCp1251Byte(uint8_t byte) {
    const char in = static_cast<char>(byte);
    wchar_t wide[2];
    if (MultiByteToWideChar(kCp1251, MB_ERR_INVALID_CHARS, &in, 1, wide, 2) != 1) return -1;
    return wide[0];
}

#else
#include <iconv.h>

namespace {

// Converts `in` whole with iconv; false when the converter is missing or
// refuses any of it.
bool Iconv(const char* to, const char* from, std::string in, char* out, std::size_t& outSize) {
    iconv_t converter = iconv_open(to, from);
    if (converter == reinterpret_cast<iconv_t>(-1)) return false;
    // in is taken by value, so iconv, which wants char*, gets a copy it may write through.
    char* inPointer = in.data();
    char* outPointer = out;
    std::size_t inLeft = in.size();
    std::size_t outLeft = outSize;
    const std::size_t done = iconv(converter, &inPointer, &inLeft, &outPointer, &outLeft);
    iconv_close(converter);
    // outSize becomes the count of bytes written, even when the conversion fails.
    outSize -= outLeft;
    return done != static_cast<std::size_t>(-1);
}

}  // namespace

int Cp1251ByteOf(const std::string& utf8) {
    char out[8];
    std::size_t size = sizeof out;
    if (!Iconv("CP1251", "UTF-8", utf8, out, size) || size != 1) return -1;
    return static_cast<uint8_t>(out[0]);
}

int64_t CodePointOfCp1251Byte(uint8_t byte) {
    uint8_t out[4];
    std::size_t size = sizeof out;
    // UTF-32LE gives four bytes for one code point, put together low byte first below; any other
    // size gives -1.
    if (!Iconv("UTF-32LE", "CP1251", std::string(1, static_cast<char>(byte)), reinterpret_cast<char*>(out), size) ||
        size != 4)
        return -1;
    return out[0] | (out[1] << 8) | (out[2] << 16) | (int64_t{out[3]} << 24);
}
#endif
