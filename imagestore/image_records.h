// Storage geometry and info-block access shared by the image functions.
#pragma once

#include "block_table.h"

namespace mms {

// Stored depth and stored line bytes of an image of the nominal depth and width; false for an unsupported depth
// or a line too long for one piece.
bool StorageOf(WORD bitsPixel, WORD width, WORD& storeBits, WORD& lineBytes);
// Lines per piece of the pixel block.
WORD BlockLinesOf(WORD lineBytes, WORD height);
// 0 colours used becomes 2, 4, 16 or 256 for 1, 2, 4 or 8 bits.
WORD ColorsOrDefault(WORD bitsPixel, WORD colorsUsed);
// A gray image's colour table is the ramp (i, i, i, 0).
void ApplyGrayRamp(WORD flags, RGBQUAD* colors);

// Read or write bytes of an image's info block at offset. Return the byte count or a failure result.
DWORD ReadInfo(MHANDLE image, DWORD offset, void* out, WORD bytes);
DWORD WriteInfo(MHANDLE image, DWORD offset, const void* data, WORD bytes);
DWORD ReadHeader(MHANDLE image, IMGHEADER& header);

} // namespace mms
