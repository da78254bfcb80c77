// Level arithmetic of a channel quantised to n evenly spread levels, the fixed colour cubes built on it, the 16
// system colours, and the gray weighting that every conversion to gray or black and white shares.
#pragma once

#include <win/types.h>

#include <array>
#include <cstdint>
#include <span>

namespace cvt {

// A channel of n levels (L = n - 1 steps): step q = 255 / L, span D = q x L.
struct LevelSet {
    int levels = 0;
    int step = 0;                  // q
    int span = 0;                  // D
    std::array<BYTE, 256> value{}; // level values v[j], j = 0..L
    std::array<BYTE, 256> index{}; // nearest level index of each input value
    std::array<BYTE, 256> lo{};    // ordered dither: the level below the input value,
    std::array<BYTE, 256> frac{};  //   and how far above it the value lies (0..q-1)
};

LevelSet MakeLevelSet(int levels);

// One entry of an image colour table, in the table's byte order.
struct PaletteEntry {
    BYTE blue = 0;
    BYTE green = 0;
    BYTE red = 0;
    BYTE reserved = 0;
    friend constexpr bool operator==(const PaletteEntry&, const PaletteEntry&) = default;
};
using Palette = std::array<PaletteEntry, 256>;

// A regular colour cube of the fixed 256-colour palettes: red, green and blue level counts and the multipliers
// that make a palette index of level indices (blue varies fastest).
struct CubeShape {
    int redLevels, greenLevels, blueLevels;
    int redWeight, greenWeight, blueWeight;
};

// The cube of converter palette 1 (8-8-4), 2 (6-7-6) or 3 (6-6-6); nullptr for any other number.
const CubeShape* FixedCube(WORD palette);

// The colour table of a cube: entry k holds the level values of the level indices that make k; entries past
// the cube are white.
void BuildFixedPalette(const CubeShape& cube, std::span<PaletteEntry> table);

// The 16 system colours (bit 0 red, bit 1 green, bit 2 blue, bit 3 the bright half), as R, G, B.
struct Rgb {
    BYTE r, g, b;
};
extern const std::array<Rgb, 16> kSystemColors;
void BuildSystemPalette(std::span<PaletteEntry> table);

// The index of the system colour nearest to (r, g, b) by the suite's fixed rule.
int NearestSystemColor(int r, int g, int b);

// Gray weighting: tR[i] = floor(0.30 i + 0.5), tG = 0.59, tB = 0.11; a colour with R = G = B keeps R.
struct GrayTables {
    std::array<BYTE, 256> red{}, green{}, blue{};
    BYTE operator()(BYTE r, BYTE g, BYTE b) const
    {
        if (r == g && g == b)
            return r;
        return static_cast<BYTE>(red[r] + green[g] + blue[b]);
    }
};
const GrayTables& BuildGrayTables();

} // namespace cvt
