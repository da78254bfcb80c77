// The start of the packed DIBs that the format libraries make: the 40-byte header and the colour table.
#pragma once

#include <windows.h>

#include <cstring>

#include "raster.h"

namespace formats {

// Writes the header and the first `entries` colours of the table to the start of dib; returns the offset of the
// bits that follow them.
inline std::size_t PutDibHeader(BYTE* dib, const BITMAPINFOHEADER& header, const ColorTable& table, std::size_t entries)
{
    std::memcpy(dib, &header, sizeof header);
    for (std::size_t i = 0; i < entries; ++i) {
        const RGBQUAD entry{table[i].blue, table[i].green, table[i].red, 0};
        std::memcpy(dib + sizeof header + sizeof entry * i, &entry, sizeof entry);
    }
    return sizeof header + sizeof(RGBQUAD) * entries;
}

} // namespace formats
