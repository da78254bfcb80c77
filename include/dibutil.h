// Small helpers on packed DIBs (a 40-byte or 12-byte header, its colour table, then the bits), carried by every
// module that reads or makes DIBs. One source (common/builtin/dibutil.cpp) built into each that reads them; the
// header maker is inline.
#pragma once

#include <windows.h>

namespace dibutil {

// Entries of the colour table: biClrUsed of a 40-byte header when set (at most 256), otherwise 2, 16 or 256 by
// the bit count (of either header), and 0 for other depths.
WORD ColorCount(const void* header);
// Bytes of the colour table: entries x 4, or x 3 for a 12-byte header.
DWORD PaletteSize(const void* header);
// The pixel bits: behind the header and its colour table.
const BYTE* BitsPointer(const void* header);
BYTE* BitsPointer(void* header);

// The 40-byte header of an uncompressed bottom-up DIB of the given size and depth whose colour table holds
// `colours` entries (0: as many as the depth implies).
inline BITMAPINFOHEADER InfoHeader(LONG width, LONG height, WORD bitCount, DWORD colours = 0)
{
    BITMAPINFOHEADER header{};
    header.biSize = sizeof(BITMAPINFOHEADER);
    header.biWidth = width;
    header.biHeight = height;
    header.biPlanes = 1;
    header.biBitCount = bitCount;
    header.biCompression = BI_RGB;
    header.biClrUsed = colours;
    return header;
}

} // namespace dibutil
