#pragma once

// The state the walk and the block reports share while one file is read.

#include <cstddef>
#include <cstdint>
#include <cstdio>

struct ReaderState {
    std::FILE* file;
    int64_t fileSize;   // bytes; 0 when the size can't be measured
    uint8_t lastBlock;  // last-block flag of the most recent header, 0 or 1
    bool cutShort;      // a block, or the file, ended before what it announced
};

constexpr std::size_t kScratchSize = 2048;

// The one static area into which the marker, headers and block fields are read.
extern uint8_t ScratchBuffer[kScratchSize];
