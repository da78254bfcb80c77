// Level sets, fixed palettes, system colours and gray weights; the integer rules here fix every output byte.
#include "levels.h"

#include <algorithm>
#include <cmath>

namespace cvt {

// Integer arithmetic turns channel values into levels and back, and the cube palettes are built
// from the resulting level values. MakeLevelSet needs 2 to 256 levels, since its step is used as a
// divisor and must not be zero. The system colours and the gray weights follow fixed rules of
// their own. Colours are handled as R, G, B, but palette entries are written blue first.
LevelSet MakeLevelSet(int levels)
{
    LevelSet set;
    const int steps = levels - 1;
    set.levels = levels;
    set.step = 255 / steps;
    set.span = set.step * steps;
    const DWORD q = static_cast<DWORD>(set.step);
    const DWORD d = static_cast<DWORD>(set.span);
    // Level j is j x 255 / L rounded to nearest. With 7 levels, q is 42 and D is 252, so level 1
    // is 10836 / 252 = 43.
    for (int j = 0; j <= steps; ++j)
        set.value[j] = static_cast<BYTE>((static_cast<DWORD>(j) * q * 255 + d / 2) / d);
    for (int i = 0; i < 256; ++i) {
        // The input is first rescaled from 0..255 to 0..D, where levels lie exactly q apart. With
        // 7 levels, 100 becomes 99: nearest index 2, level below 2, remainder 15. Input 255
        // becomes D itself with remainder 0, so dithering has no level above the top to reach for.
        const DWORD e = (static_cast<DWORD>(i) * d + 127) / 255;
        set.index[i] = static_cast<BYTE>((e + q / 2) / q);
        set.lo[i] = static_cast<BYTE>(e / q);
        set.frac[i] = static_cast<BYTE>(e % q);
    }
    return set;
}

// Each weight is the product of the level counts after it, as in 7 x 6 = 42 for red in palette 2.
// The cubes are static, so the pointer stays valid and must not be freed.
const CubeShape* FixedCube(WORD palette)
{
    static constexpr CubeShape k884{8, 8, 4, 32, 4, 1};
    static constexpr CubeShape k676{6, 7, 6, 42, 6, 1};
    static constexpr CubeShape k666{6, 6, 6, 36, 6, 1};
    switch (palette) {
    case 1: return &k884;
    case 2: return &k676;
    case 3: return &k666;
    default: return nullptr;
    }
}

void BuildFixedPalette(const CubeShape& cube, std::span<PaletteEntry> table)
{
    const LevelSet red = MakeLevelSet(cube.redLevels);
    const LevelSet green = MakeLevelSet(cube.greenLevels);
    const LevelSet blue = MakeLevelSet(cube.blueLevels);
    const int used = cube.redLevels * cube.greenLevels * cube.blueLevels;
    for (std::size_t k = 0; k < table.size(); ++k) {
        // This test must come before the split: in the 6-6-6 cube, 216 / 36 would give red level
        // 6, one past the last.
        if (static_cast<int>(k) >= used) {
            table[k] = {255, 255, 255, 0};
            continue;
        }
        // In the 6-6-6 cube, entry 100 splits into red 2, green 4 and blue 4, since 2 x 36 + 4 x 6
        // + 4 = 100.
        const int r = static_cast<int>(k) / cube.redWeight;
        const int g = (static_cast<int>(k) % cube.redWeight) / cube.greenWeight;
        const int b = static_cast<int>(k) % cube.greenWeight;
        table[k] = {blue.value[b], green.value[g], red.value[r], 0};
    }
}

// The order matters: NearestSystemColor computes indices from it, including 7 for the lighter gray
// and 8 for the darker.
const std::array<Rgb, 16> kSystemColors = {{
    {0, 0, 0},
    {170, 0, 0},
    {0, 170, 0},
    {170, 170, 0},
    {0, 0, 170},
    {170, 0, 170},
    {0, 170, 170},
    {170, 170, 170},
    {85, 85, 85},
    {255, 0, 0},
    {0, 255, 0},
    {255, 255, 0},
    {0, 0, 255},
    {255, 0, 255},
    {0, 255, 255},
    {255, 255, 255},
}};

void BuildSystemPalette(std::span<PaletteEntry> table)
{
    for (std::size_t k = 0; k < table.size() && k < kSystemColors.size(); ++k)
        table[k] = {kSystemColors[k].b, kSystemColors[k].g, kSystemColors[k].r, 0};
}

int NearestSystemColor(int r, int g, int b)
{
    const int mn = std::min({r, g, b});
    const int mx = std::max({r, g, b});
    // Channels less than 8 apart count as gray and are split halfway between 0, 85, 170 and 255; a
    // middle of 100 gives index 8.
    if (mx - mn < 8) {
        const int a = (mn + mx) / 2;
        return a < 43 ? 0 : a < 128 ? 8 : a < 213 ? 7 : 15;
    }
    // Colours no brighter than 170 use the dark half, each channel being on above 85: (160, 90,
    // 20) gives 1 + 2 = 3.
    if (mx <= 170)
        return (r > 85 ? 1 : 0) + (g > 85 ? 2 : 0) + (b > 85 ? 4 : 0);
    // Here the largest channel is above 170, so at least one bit is set and the result is never 8,
    // the dark gray.
    return 8 + (r > 127 ? 1 : 0) + (g > 127 ? 2 : 0) + (b > 127 ? 4 : 0);
}

const GrayTables& BuildGrayTables()
{
    static const GrayTables tables = [] {
        GrayTables t;
        // Each product is rounded on its own, yet the largest entries add up to no more than 255,
        // so the sum of three still fits a byte.
        for (int i = 0; i < 256; ++i) {
            t.red[i] = static_cast<BYTE>(std::lround(0.30 * i));
            t.green[i] = static_cast<BYTE>(std::lround(0.59 * i));
            t.blue[i] = static_cast<BYTE>(std::lround(0.11 * i));
        }
        return t;
    }();
    return tables;
}

} // namespace cvt
