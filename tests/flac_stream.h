#pragma once

// Builds FLAC byte streams for the tests, written straight from the format's
// layout and independent of the program's own decoding helpers.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace flac {

inline const std::string kMarker = "fLaC";

enum BlockType : uint8_t {
    kStreamInfo = 0,
    kPadding = 1,
    kApplication = 2,
    kSeekTable = 3,
    kVorbisComment = 4,
    kCueSheet = 5,
    kPicture = 6,
};

inline std::string LittleEndian32(uint32_t value) {
    std::string bytes;
    for (int i = 0; i < 4; ++i) bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
    return bytes;
}

// A block header claiming `length` body bytes.
inline std::string Header(bool last, uint8_t type, uint32_t length) {
    std::string bytes;
    bytes += static_cast<char>((last ? 0x80 : 0) | type);
    bytes += static_cast<char>((length >> 16) & 0xFF);
    bytes += static_cast<char>((length >> 8) & 0xFF);
    bytes += static_cast<char>(length & 0xFF);
    return bytes;
}

inline std::string Block(bool last, uint8_t type, const std::string& body) {
    return Header(last, type, static_cast<uint32_t>(body.size())) + body;
}

// A 34-byte STREAMINFO body.
inline std::string StreamInfoBody(uint32_t sampleRate, unsigned channels, uint64_t totalSamples,
                                  unsigned bitsPerSample = 16) {
    std::string body(34, '\0');
    body[0] = 0x10;  // block sizes 4096
    body[2] = 0x10;
    const uint64_t packed = (uint64_t{sampleRate} << 44) | (uint64_t{channels - 1u} << 41) |
                            (uint64_t{bitsPerSample - 1u} << 36) | (totalSamples & 0xFFFFFFFFFull);
    for (int i = 0; i < 8; ++i) body[10 + i] = static_cast<char>((packed >> (56 - 8 * i)) & 0xFF);
    for (int i = 18; i < 34; ++i) body[i] = static_cast<char>(0xA0 + i);  // an MD5 stand-in
    return body;
}

inline std::string StreamInfoBlock(bool last, uint32_t sampleRate, unsigned channels,
                                   uint64_t totalSamples) {
    return Block(last, kStreamInfo, StreamInfoBody(sampleRate, channels, totalSamples));
}

// One second of 44.1 kHz stereo: the tests' usual stream information.
inline std::string OneSecondBlock(bool last) { return StreamInfoBlock(last, 44100, 2, 44100); }

inline std::string VorbisCommentBody(const std::string& vendor,
                                     const std::vector<std::string>& comments) {
    std::string body = LittleEndian32(static_cast<uint32_t>(vendor.size())) + vendor;
    body += LittleEndian32(static_cast<uint32_t>(comments.size()));
    for (const std::string& comment : comments)
        body += LittleEndian32(static_cast<uint32_t>(comment.size())) + comment;
    return body;
}

inline std::string VorbisCommentBlock(bool last, const std::string& vendor,
                                      const std::vector<std::string>& comments) {
    return Block(last, kVorbisComment, VorbisCommentBody(vendor, comments));
}

// An ID3v2 tag as a tagger puts it in front of a stream: "ID3", the version
// and a zero revision, the flags, the size of what follows the header in four
// bytes of seven bits each (high first), the body, and when `footer`, the
// 10-byte footer "3DI" that repeats the header.
inline std::string Id3v2Tag(uint8_t majorVersion, uint8_t flags, const std::string& body, bool footer = false) {
    const auto size = static_cast<uint32_t>(body.size());
    std::string header = "ID3";
    header += static_cast<char>(majorVersion);
    header += '\0';
    header += static_cast<char>(flags);
    for (int shift = 21; shift >= 0; shift -= 7) header += static_cast<char>((size >> shift) & 0x7F);
    return header + body + (footer ? "3DI" + header.substr(3) : "");
}

inline std::string Bytes(std::initializer_list<int> values) {
    std::string bytes;
    for (int value : values) bytes += static_cast<char>(value);
    return bytes;
}

}  // namespace flac
