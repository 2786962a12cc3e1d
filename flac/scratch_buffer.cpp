// The one static area the reader reads into.
#include "flac/reader_state.h"

uint8_t ScratchBuffer[kScratchSize];
