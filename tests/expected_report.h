#pragma once

// Report lines as the program prints them, filled from values that each test
// states itself.

#include <string>

const std::string kSeparator = "-----------------------\n";

inline std::string StreamLines(const std::string& sampleRate, const std::string& channels,
                               const std::string& playtime, const std::string& bitRate) {
    return "Sample rate: " + sampleRate + "\nChannels: " + channels + "\nPlaytime: " + playtime +
           "\nBitrate: " + bitRate + " bps\n" + kSeparator;
}
