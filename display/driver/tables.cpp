// Building the driver's tables; see tables.h.
#include "tables.h"

#include <algorithm>
#include <cmath>

namespace dsp {
namespace {

// Each built-in matrix uses the values 1 to 63 with 1 twice, so that no cell shows a black pixel as lit.
constexpr std::array<Matrix, 4> kBuiltIn = {{
    {1,  32, 8,  40, 2,  34, 10, 42, 48, 16, 56, 24, 50, 18, 58, 26, 12, 44, 4,  36, 14, 46,
     6,  38, 60, 28, 52, 20, 62, 30, 54, 22, 3,  35, 11, 43, 1,  33, 9,  41, 51, 19, 59, 27,
     49, 17, 57, 25, 15, 47, 7,  39, 13, 45, 5,  37, 63, 31, 55, 23, 61, 29, 53, 21},
    {34, 48, 40, 32, 29, 15, 23, 31, 42, 58, 56, 53, 21, 5,  7,  10, 50, 62, 61, 45, 13, 1,
     2,  18, 38, 46, 54, 37, 25, 17, 9,  26, 28, 14, 22, 30, 35, 49, 41, 33, 20, 4,  6,  11,
     43, 59, 57, 52, 12, 1,  3,  19, 51, 63, 60, 44, 24, 16, 8,  27, 39, 47, 55, 36},
    {59, 55, 7,  11, 57, 53, 5,  9,  19, 27, 47, 39, 17, 25, 45, 37, 3,  15, 63, 51, 1,  13,
     61, 49, 43, 35, 23, 31, 41, 33, 21, 29, 56, 52, 4,  8,  58, 54, 6,  10, 16, 24, 44, 36,
     18, 26, 46, 38, 1,  12, 60, 48, 2,  14, 62, 50, 40, 32, 20, 28, 42, 34, 22, 30},
    {25, 21, 13, 39, 47, 57, 53, 45, 48, 32, 29, 43, 55, 63, 61, 56, 40, 30, 35, 51, 59, 62,
     60, 52, 36, 14, 22, 26, 46, 54, 58, 44, 16, 6,  10, 18, 38, 42, 50, 24, 8,  1,  2,  7,
     15, 31, 34, 20, 4,  1,  3,  11, 23, 33, 28, 12, 17, 9,  5,  19, 27, 49, 41, 37},
}};

// The boundaries between neighbouring cube levels at each dither value: d / 64 of the way up.
constexpr int kCubeBoundaries = kCubeSide - 1;
// The division truncates and d stops at 63, so a boundary starts at the lower level for d 0 and
// stays short of the upper one.
constexpr std::array<std::array<BYTE, kCubeBoundaries>, kDitherValues> BuildThresholds()
{
    std::array<std::array<BYTE, kCubeBoundaries>, kDitherValues> t{};
    for (int d = 0; d < kDitherValues; ++d)
        for (int k = 0; k < kCubeBoundaries; ++k)
            t[d][k] = static_cast<BYTE>(kCubeLevels[k] + (kCubeLevels[k + 1] - kCubeLevels[k]) * d / kDitherValues);
    return t;
}
constexpr auto kThresholds = BuildThresholds();

// Rises from 32 at d 0 to 220 at d 63; d 31 gives 32 + 92 = 124.
constexpr std::array<BYTE, kDitherValues> BuildRamp()
{
    std::array<BYTE, kDitherValues> r{};
    for (int d = 0; d < kDitherValues; ++d)
        r[d] = static_cast<BYTE>(32 + 188 * d / 63);
    return r;
}
constexpr auto kRamp = BuildRamp();

// The three ranges, 16 to 130, 132 to 187 and 196 to 250, do not overlap, so the thresholds of a
// cell are in rising order at every d.
constexpr std::array<std::array<BYTE, 3>, kDitherValues> BuildGrayThresholds()
{
    std::array<std::array<BYTE, 3>, kDitherValues> t{};
    for (int d = 0; d < kDitherValues; ++d)
        t[d] = {static_cast<BYTE>(16 + 116 * d / 64), static_cast<BYTE>(132 + 56 * d / 64),
                static_cast<BYTE>(196 + 55 * d / 64)};
    return t;
}
constexpr auto kGrayThresholds = BuildGrayThresholds();

} // namespace

// The gamma is a percentage: 200 gives exponent 0.5, which lifts 64 to 127. Raising it to at least
// 1 avoids a division by zero, and the result is truncated, not rounded.
GammaTable BuildGammaTable(int gamma)
{
    gamma = std::max(gamma, 1);
    GammaTable t{};
    const double exponent = 100.0 / gamma;
    for (int i = 0; i < 256; ++i) {
        const double v = 255.0 * std::pow(i * (1.0 / 255.0), exponent);
        t[static_cast<std::size_t>(i)] = static_cast<BYTE>(std::clamp(static_cast<int>(v), 0, 255));
    }
    return t;
}

// Red goes first and green second, so the pair table is complete only after the second call, when
// both of its tables exist.
Gammas::Gammas()
{
    Rebuild(0);
    Rebuild(1);
    Rebuild(2);
}

// Any channel other than 0 or 1 means blue. An unchanged gamma returns early from the work, as a
// rebuild of red or green also refills 65536 pair entries.
int Gammas::Set(int channel, int gamma)
{
    int* slot = channel == 0 ? &red : channel == 1 ? &green : &blue;
    const int previous = *slot;
    if (previous != gamma) {
        *slot = gamma;
        // The new gamma must be stored first, because Rebuild reads it from the members.
        Rebuild(channel);
    }
    return previous;
}

void Gammas::Rebuild(int channel)
{
    const std::array<int, 3> gammas = {red, green, blue};
    const std::array<GammaTable*, 3> tables = {&r, &g, &b};
    // A table not yet built (at construction) is all zero, where a built one maps 255 to 255.
    int same = -1;
    // Equal gammas give equal tables, so a finished one is copied instead of computing 256 powers
    // again.
    for (int other = 0; other < 3 && same < 0; ++other)
        if (other != channel && gammas[other] == gammas[channel] && (*tables[other])[255] != 0)
            same = other;
    *tables[channel] = same >= 0 ? *tables[same] : BuildGammaTable(gammas[channel]);
    // Blue has no part in the pair table.
    if (channel == 2)
        return;
    // The index holds red in its low byte and green in its high byte; the entry holds them
    // swapped. Index 0x2010 gives g[0x20] in the low byte and r[0x10] in the high one, the order
    // of a blue, green, red pixel on a little-endian machine.
    redGreen.resize(65536);
    for (unsigned i = 0; i < 65536; ++i)
        redGreen[i] = static_cast<std::uint16_t>(g[i >> 8] | r[i & 255] << 8);
}

const Matrix& BuiltInMatrix(int index)
{
    return kBuiltIn[static_cast<std::size_t>(std::clamp(index, 0, 3))];
}

// Counts the boundaries that v has reached, which relies on their rising order. A value equal to a
// boundary takes the higher level, so at d 0 even the lowest cube level would move up one.
int CubeLevel(int v, int d)
{
    const auto& row = kThresholds[static_cast<std::size_t>(std::clamp(d, 0, kDitherValues - 1))];
    int level = 0;
    while (level < kCubeBoundaries && v >= row[level])
        ++level;
    return level;
}

// Holds for built-in matrix 0 only; drawings with another matrix need CubeLevel. Value 10 at cell
// 2 is found at 2 * 256 + 10 = 522.
LevelTable BuildLevelTable()
{
    LevelTable t{};
    const Matrix& m = kBuiltIn[0];
    for (int cell = 0; cell < kMatrixCells; ++cell)
        for (int v = 0; v < 256; ++v)
            t[static_cast<std::size_t>(cell) * 256 + static_cast<std::size_t>(v)] =
                static_cast<BYTE>(CubeLevel(v, m[cell]));
    return t;
}

// Gamma, level and weight are folded into one lookup per component, so the sum of the three bytes
// found for a pixel is its cube palette index.
void CubeCells::Build(const Gammas& gm, const LevelTable& levels)
{
    for (int cell = 0; cell < kMatrixCells; ++cell) {
        const BYTE* level = levels.data() + static_cast<std::size_t>(cell) * 256;
        BYTE* out = t.data() + static_cast<std::size_t>(cell) * kCellBytes;
        for (int v = 0; v < 256; ++v) {
            out[v] = static_cast<BYTE>(kRedWeight * level[gm.r[v]]);
            out[kGreen + v] = static_cast<BYTE>(kGreenWeight * level[gm.g[v]]);
            out[kBlue + v] = level[gm.b[v]];
        }
    }
    // Records which gammas the cells were built with, since a later gamma change makes them stale.
    builtFor = {gm.red, gm.green, gm.blue};
}

std::array<BYTE, std::size_t{kCubeColours} * 4> CubePalette()
{
    std::array<BYTE, std::size_t{kCubeColours} * 4> p{};
    for (int i = 0; i < kCubeColours; ++i) {
        // Undoes the weighted sum of CubeCells: blue is the lowest digit, green the middle one,
        // and red the top one, which needs no remainder. The fourth byte stays 0.
        p[i * 4 + 0] = kCubeLevels[i % kCubeSide];
        p[i * 4 + 1] = kCubeLevels[i / kGreenWeight % kCubeSide];
        p[i * 4 + 2] = kCubeLevels[i / kRedWeight];
    }
    return p;
}

int Ramp(int d)
{
    return kRamp[static_cast<std::size_t>(std::clamp(d, 0, kDitherValues - 1))];
}

// Only d is clamped; k must be 0, 1 or 2.
int GrayThreshold(int k, int d)
{
    return kGrayThresholds[static_cast<std::size_t>(std::clamp(d, 0, kDitherValues - 1))][k];
}

std::array<BYTE, 64> SixteenColourPalette()
{
    // red, green, blue by index
    constexpr BYTE rgb[16][3] = {{0, 0, 0},     {0, 0, 255},   {0, 255, 0},     {0, 255, 255},
                                 {255, 0, 0},   {255, 0, 255}, {255, 255, 0},   {255, 255, 255},
                                 {128, 0, 0},   {0, 128, 0},   {128, 128, 0},   {0, 0, 128},
                                 {128, 0, 128}, {0, 128, 128}, {128, 128, 128}, {192, 192, 192}};
    std::array<BYTE, 64> p{};
    // The list has red first but the palette blue first: index 4, pure red, becomes 0, 0, 255, 0.
    for (int i = 0; i < 16; ++i) {
        p[i * 4 + 0] = rgb[i][2];
        p[i * 4 + 1] = rgb[i][1];
        p[i * 4 + 2] = rgb[i][0];
    }
    return p;
}

} // namespace dsp
