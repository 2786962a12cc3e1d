/*
 * Defines the shared kScratchSize-byte buffer that the readers fill.
 */
#include "reader_state.h"

uint8_t ScratchBuffer[kScratchSize];
