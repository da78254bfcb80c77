// The entries of the logical palette that goes with a picture, by the screen's class, the picture's depth and
// colour table, and the caller's palette type; and the driver's status values.
#pragma once

#include "tables.h"

#include <vector>

namespace dsp {

enum ScreenClass : int { kClassMono = 0, kClass16 = 1, kClass256 = 2, kClassTrueColour = 3 };
enum PaletteType : int { kPalDefault = 0, kPalBlackWhite = 1, kPalStandard = 2, kPalImage = 4 };

struct PaletteEntry {
    BYTE r = 0, g = 0, b = 0, flags = 0;
    bool operator==(const PaletteEntry&) const = default;
};

struct PaletteSource {
    int bitCount = 0;
    int coloursUsed = 0;
    const BYTE* colourTable = nullptr; // RGBQUAD (blue, green, red, 0); up to 256 entries are read
    int tableEntries = 0;              // entries actually behind colourTable; missing ones read as black
    int nominalBits = 0;               // an image's nominal depth (0 for a DIB)
    bool gray = false;                 // an image marked gray
    bool image = false;                // an image of the memory manager, not a packed DIB
};

std::vector<PaletteEntry> BuildPalette(ScreenClass screen, const PaletteSource& src, int type, const Gammas& gm,
                                       int threshold);

} // namespace dsp
