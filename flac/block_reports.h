#pragma once

// The two blocks the report shows: STREAMINFO and VORBIS_COMMENT.

#include <cstdint>

#include "flac/reader_state.h"

// Each is called with the file at the first byte of a block body of the given
// length. The walk repositions the file at the block's end afterwards, so a
// report may stop reading anywhere inside its block.
void ReportStreamInfo(ReaderState& state, uint32_t length);
void ReportVorbisComment(ReaderState& state, uint32_t length);
