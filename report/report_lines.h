#pragma once

// The report's lines, worded as the report has always worded them, each
// handed to the output layer as it is made.

#include <cstddef>
#include <cstdint>

// "Input file: " and the path, before the file is opened.
void WriteInputLine(const char* path);

enum class ReportError { CantOpen, InvalidSignature };
// "ERROR: Can't open file" or "ERROR: Invalid file signature".
void WriteErrorLine(ReportError error);

// The four stream lines and the separator, from STREAMINFO's values and the
// whole file's size (0 when unknown), which the bit rate is averaged over.
void WriteStreamInfoLines(uint32_t sampleRate, uint8_t channels, uint64_t totalSamples, int64_t fileSize);

// "VORBIS_COMMENT found." and the block's length.
void WriteVorbisCommentHead(uint32_t blockLength);
// "Vendor string: " and the vendor string as the file stores it.
void WriteVendorLine(const uint8_t* vendor, std::size_t length);
void WriteCommentCountLine(uint32_t count);
// "CommentLine: " and the comment as its line shows it.
void WriteCommentLine(const uint8_t* comment, std::size_t length);

// Closes every block report: 23 hyphens.
void WriteSeparatorLine();
