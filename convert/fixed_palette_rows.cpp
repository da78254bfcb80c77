// Row kernels of the fixed-palette conversions.
#include "fixed_palette_rows.h"

#include <algorithm>

namespace cvt {

// Maps true-colour rows to palette indices, for a colour cube or the system colours. A cube index
// is the sum over the channels of weight times level, which must fit a byte. Tables are built in
// the constructors, so the rows mostly do lookups. The nearest and dither kernels keep nothing
// between rows and take the width from the output span, while the diffusers carry errors and need
// their rows in order from 0.
CubeNearest::CubeNearest(const CubeShape& cube)
{
    const LevelSet r = MakeLevelSet(cube.redLevels);
    const LevelSet g = MakeLevelSet(cube.greenLevels);
    const LevelSet b = MakeLevelSet(cube.blueLevels);
    for (int i = 0; i < 256; ++i) {
        red_[i] = static_cast<BYTE>(cube.redWeight * r.index[i]);
        green_[i] = static_cast<BYTE>(cube.greenWeight * g.index[i]);
        blue_[i] = static_cast<BYTE>(cube.blueWeight * b.index[i]);
    }
}

void CubeNearest::Row(std::span<const BYTE> rgb, std::span<BYTE> out) const
{
    const BYTE* p = rgb.data();
    for (BYTE& index : out) {
        index = static_cast<BYTE>(red_[p[0]] + green_[p[1]] + blue_[p[2]]);
        p += 3;
    }
}

CubeDither::CubeDither(const CubeShape& cube, WORD pattern)
{
    const std::array<int, 3> levels = {cube.redLevels, cube.greenLevels, cube.blueLevels};
    const std::array<int, 3> weights = {cube.redWeight, cube.greenWeight, cube.blueWeight};
    for (int c = 0; c < 3; ++c) {
        const LevelSet set = MakeLevelSet(levels[c]);
        channels_[c].lo = set.lo;
        channels_[c].frac = set.frac;
        // The matrix is scaled to the distance between levels, so that its entries compare
        // directly with frac.
        channels_[c].matrix = ScaleHalftoneMatrix(pattern, set.step);
        channels_[c].weight = weights[c];
    }
}

void CubeDither::Row(int y, std::span<const BYTE> rgb, std::span<BYTE> out) const
{
    const int width = static_cast<int>(out.size());
    for (int x = 0; x < width; ++x) {
        const int m = MatrixIndex(x, y);
        int index = 0;
        for (int c = 0; c < 3; ++c) {
            const Channel& ch = channels_[c];
            const BYTE v = rgb[3 * x + c];
            // Picks the lower level or the one above: with lo 2 and frac 30, a matrix entry of 29
            // gives level 3 and an entry of 30 gives level 2.
            index += ch.weight * (ch.lo[v] + (ch.matrix[m] < ch.frac[v] ? 1 : 0));
        }
        out[x] = static_cast<BYTE>(index);
    }
}

CubeDiffuser::CubeDiffuser(const CubeShape& cube, int width)
    : levels_{MakeLevelSet(cube.redLevels), MakeLevelSet(cube.greenLevels), MakeLevelSet(cube.blueLevels)},
      weights_{cube.redWeight, cube.greenWeight, cube.blueWeight}, errors_(width)
{
}

void CubeDiffuser::Row(int y, std::span<const BYTE> rgb, std::span<BYTE> out)
{
    errors_.Run(y, [&](int x, int* t, int* err) {
        int index = 0;
        for (int c = 0; c < 3; ++c) {
            const int value = rgb[3 * x + c] + t[c];
            // Only the table lookup is clamped. A value of 270 matched to a level of 255 passes on
            // an error of 15, where SystemDiffuser would pass on 0.
            const int level = levels_[c].index[std::clamp(value, 0, 255)];
            index += weights_[c] * level;
            err[c] = value - levels_[c].value[level];
        }
        out[x] = static_cast<BYTE>(index);
    });
}

void SystemNearestRow(std::span<const BYTE> rgb, std::span<BYTE> out)
{
    const BYTE* p = rgb.data();
    for (BYTE& index : out) {
        index = static_cast<BYTE>(NearestSystemColor(p[0], p[1], p[2]));
        p += 3;
    }
}

void SystemDither::Row(int y, std::span<const BYTE> rgb, std::span<BYTE> out) const
{
    const int width = static_cast<int>(out.size());
    for (int x = 0; x < width; ++x) {
        const int threshold = matrix_[MatrixIndex(x, y)];
        const BYTE* p = &rgb[3 * static_cast<std::size_t>(x)];
        // One threshold serves all three channels, so a pixel with equal R, G and B becomes index
        // 0 or 15 and never a tint.
        const int bits = (threshold < p[0] ? 1 : 0) + (threshold < p[1] ? 2 : 0) + (threshold < p[2] ? 4 : 0);
        // Combinations 1 to 7 become indices 9 to 15, while black stays at 0.
        out[x] = static_cast<BYTE>(bits == 0 ? 0 : bits + 8);
    }
}

void SystemDiffuser::Row(int y, std::span<const BYTE> rgb, std::span<BYTE> out)
{
    errors_.Run(y, [&](int x, int* t, int* err) {
        int v[3];
        // Clamping before the choice also bounds the error: each channel's is the difference of
        // two values in 0..255.
        for (int c = 0; c < 3; ++c)
            v[c] = std::clamp(rgb[3 * x + c] + t[c], 0, 255);
        const int index = NearestSystemColor(v[0], v[1], v[2]);
        const Rgb& chosen = kSystemColors[index];
        err[0] = v[0] - chosen.r;
        err[1] = v[1] - chosen.g;
        err[2] = v[2] - chosen.b;
        out[x] = static_cast<BYTE>(index);
    });
}

} // namespace cvt
