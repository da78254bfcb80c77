// Colour-table size and bits address of packed DIBs.
#include "dibutil.h"

#include <cstring>

namespace dibutil {

namespace {

// The size comes first in either header and tells them apart; memcpy allows an unaligned header.
DWORD HeaderSize(const void* header)
{
    DWORD size = 0;
    std::memcpy(&size, header, sizeof size);
    return size;
}

WORD CountForBits(WORD bits)
{
    // Other depths, such as 24 bits, have no implied table.
    return bits == 1 ? 2 : bits == 4 ? 16 : bits == 8 ? 256 : 0;
}

} // namespace

WORD ColorCount(const void* header)
{
    if (HeaderSize(header) == sizeof(BITMAPINFOHEADER)) {
        BITMAPINFOHEADER bi;
        std::memcpy(&bi, header, sizeof bi);
        // A stated count overrides the depth, up to 256.
        if (bi.biClrUsed != 0)
            return static_cast<WORD>(bi.biClrUsed > 256 ? 256 : bi.biClrUsed);
        return CountForBits(bi.biBitCount);
    }
    BITMAPCOREHEADER bc;
    std::memcpy(&bc, header, sizeof bc);
    return CountForBits(bc.bcBitCount);
}

DWORD PaletteSize(const void* header)
{
    return ColorCount(header) * (HeaderSize(header) == sizeof(BITMAPINFOHEADER) ? 4u : 3u);
}

const BYTE* BitsPointer(const void* header)
{
    // An 8-bit core DIB has 12 header bytes and 256 × 3 table bytes, so its bits start at byte
    // 780.
    return static_cast<const BYTE*>(header) + HeaderSize(header) + PaletteSize(header);
}

BYTE* BitsPointer(void* header)
{
    return static_cast<BYTE*>(header) + HeaderSize(header) + PaletteSize(header);
}

} // namespace dibutil
