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

inline std::string VorbisLines(std::size_t blockLength, const std::string& vendor, uint32_t count,
                               const std::vector<std::string>& comments) {
    std::string text = "VORBIS_COMMENT found.\nBlockLength = " + std::to_string(blockLength) +
                       " bytes\nVendor string: " + vendor + "\nCommentsCount: " + std::to_string(count) + "\n";
    for (const std::string& comment : comments) text += "CommentLine: " + comment + "\n";
    return text + kSeparator;
}
