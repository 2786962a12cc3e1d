#pragma once

// Report lines as the program prints them, filled from values that each test
// states itself.

#include <cstdint>
#include <string>
#include <vector>

inline const std::string kSeparator = "-----------------------\n";

inline std::string StreamLines(const std::string& sampleRate, const std::string& channels,
                               const std::string& playtime, const std::string& bitRate) {
    return "Sample rate: " + sampleRate + "\nChannels: " + channels + "\nPlaytime: " + playtime +
           "\nBitrate: " + bitRate + " bps\n" + kSeparator;
}

// The report of OneSecondBlock in a stream of streamSize bytes: over one
// second the bit rate is the size in bits.
inline std::string OneSecondLines(std::size_t streamSize) {
    return StreamLines("44100", "2", "1.000000 sec = 00:01", std::to_string(streamSize * 8));
}

inline std::string VorbisHead(std::size_t blockLength) {
    return "VORBIS_COMMENT found.\nBlockLength = " + std::to_string(blockLength) + " bytes\n";
}

inline std::string VorbisLines(std::size_t blockLength, const std::string& vendor, uint32_t count,
                               const std::vector<std::string>& comments) {
    std::string text = VorbisHead(blockLength) + "Vendor string: " + vendor + "\nCommentsCount: " +
                       std::to_string(count) + "\n";
    for (const std::string& comment : comments) text += "CommentLine: " + comment + "\n";
    return text + kSeparator;
}

// A block that ends before the vendor string's length: no number the file
// doesn't hold is shown, so neither the vendor nor the count has a line.
inline std::string VorbisLinesWithoutVendor(std::size_t blockLength) { return VorbisHead(blockLength) + kSeparator; }

// A block that ends before the comment count: the vendor, as far as it
// goes, and no count line.
inline std::string VorbisLinesWithoutCount(std::size_t blockLength, const std::string& vendor) {
    return VorbisHead(blockLength) + "Vendor string: " + vendor + "\n" + kSeparator;
}
