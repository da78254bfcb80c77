// The driver's lookup tables and colour quantisers: gamma tables, the halftone matrices, the colour cube with its
// threshold rows and level table, and the ramps of the 16-colour and black-and-white screens. Everything here is
// pure arithmetic on bytes; the drawing entries own the state and pass it in.
#pragma once

#include <win/types.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace dsp {

// A halftone matrix is 8 x 8 and repeats every 8 pixels both ways; its entries are dither values 0..63.
constexpr int kMatrixSide = 8, kMatrixCells = kMatrixSide * kMatrixSide, kDitherValues = 64;

using GammaTable = std::array<BYTE, 256>;
using Matrix = std::array<BYTE, kMatrixCells>; // row by row: entry y * 8 + x

// The entry of a matrix (or the cell of a per-cell table) that pixel (x, y) falls on.
inline std::size_t MatrixCell(int x, int y)
{
    constexpr int wrap = kMatrixSide - 1;
    const int cell = (y & wrap) * kMatrixSide + (x & wrap);
    return static_cast<std::size_t>(cell);
}

constexpr int kDefaultGamma = 200;
constexpr int kMatrixCount = 5; // four built in, the caller's in slot 4
constexpr int kCustomMatrix = 4;

// The gamma table for gamma x 100: entry i is 255 * (i / 255) ^ (100 / gamma), truncated. A gamma of 0 or less
// has no meaning and is taken as 1.
GammaTable BuildGammaTable(int gamma);

// The three per-channel tables. Each table always belongs to its channel's gamma, so a changed channel copies the
// table of another channel with an equal gamma instead of building its own.
class Gammas {
public:
    int red = kDefaultGamma, green = kDefaultGamma, blue = kDefaultGamma;
    GammaTable r{}, g{}, b{};
    // Red and green corrected together: entry red | green << 8 holds g[green] | r[red] << 8, the two bytes that
    // follow blue on a true-colour screen, so that a pixel costs two look-ups instead of three.
    std::vector<std::uint16_t> redGreen;

    Gammas();
    // 0 red, 1 green, 2 blue; returns the previous gamma. Setting the current value rebuilds nothing.
    int Set(int channel, int gamma);

private:
    void Rebuild(int channel);
};

// The built-in matrices 0 to 3 (the ordered one, two dot-diffusion orders, error bounds).
const Matrix& BuiltInMatrix(int index);

// A matrix entry as a dither value: bytes outside 0..63 are clamped.
inline int DitherValue(const Matrix& m, int rowPhase, int columnPhase)
{
    const int v = m[MatrixCell(columnPhase, rowPhase)];
    return std::min(v, kDitherValues - 1);
}

// --- the 216-colour cube -------------------------------------------------------------------------------------
// Six levels a channel; a colour's index is 36 x its red level + 6 x its green level + its blue level.
constexpr int kCubeSide = 6, kCubeColours = kCubeSide * kCubeSide * kCubeSide;
constexpr int kRedWeight = kCubeSide * kCubeSide, kGreenWeight = kCubeSide;
constexpr std::array<BYTE, kCubeSide> kCubeLevels = {0, 70, 128, 178, 220, 255};

// The level 0..5 of a gamma-corrected channel value at dither value d (0..63).
int CubeLevel(int v, int d);

// The cube index of an uncorrected colour at dither value d.
inline BYTE Quantise256(const Gammas& gm, BYTE r, BYTE g, BYTE b, int d)
{
    return static_cast<BYTE>(kRedWeight * CubeLevel(gm.r[r], d) + kGreenWeight * CubeLevel(gm.g[g], d) +
                             CubeLevel(gm.b[b], d));
}

// Levels of every value at every cell of the ordered matrix: entry ((y * 8 + x) * 256 + v).
using LevelTable = std::array<BYTE, std::size_t{kMatrixCells} * 256>;
LevelTable BuildLevelTable();

// The 256 levels, by value, of the cell that pixel (x, y) falls on.
inline const BYTE* LevelCell(const LevelTable& lt, int x, int y)
{
    return lt.data() + MatrixCell(x, y) * 256;
}

inline BYTE QuantiseFast256(const Gammas& gm, const LevelTable& lt, BYTE r, BYTE g, BYTE b, int x, int y)
{
    const BYTE* cell = LevelCell(lt, x, y);
    return static_cast<BYTE>(kRedWeight * cell[gm.r[r]] + kGreenWeight * cell[gm.g[g]] + cell[gm.b[b]]);
}

// The level table folded with one set of gamma tables and the cube's weights, so that the ordered dither of a
// pixel is three look-ups and two additions: per cell (y * 8 + x) 768 bytes, 36 x the level of each red value,
// then 6 x the level of each green value, then the level of each blue value, all by uncorrected value.
struct CubeCells {
    // Where a cell's green and blue parts start, and its size.
    static constexpr std::size_t kGreen = 256, kBlue = 512, kCellBytes = 768;
    std::array<BYTE, std::size_t{kMatrixCells} * kCellBytes> t{};
    std::array<int, 3> builtFor{-1, -1, -1}; // the gammas of the tables it was built from
    void Build(const Gammas& gm, const LevelTable& levels);
    const BYTE* cell(int x, int y) const { return t.data() + MatrixCell(x, y) * kCellBytes; }
};

// The cube as RGBQUAD bytes (blue, green, red, 0), 216 entries in index order.
std::array<BYTE, std::size_t{kCubeColours} * 4> CubePalette();

// --- 16-colour and black-and-white screens ------------------------------------------------------------------
int Ramp(int d);                 // 32 + floor(188 d / 63)
int GrayThreshold(int k, int d); // k 0..2: the three gray boundaries at dither value d

// A corner of the colour cube (0..7: bit 2 red, bit 1 green, bit 0 blue).
inline BYTE Quantise16(const Gammas& gm, BYTE r, BYTE g, BYTE b, int d)
{
    const int t = Ramp(d);
    return static_cast<BYTE>((gm.r[r] >= t ? 4 : 0) | (gm.g[g] >= t ? 2 : 0) | (gm.b[b] >= t ? 1 : 0));
}

// Black 0, gray 128 at 14, gray 192 at 15, white 7.
inline BYTE QuantiseGray16(const Gammas& gm, BYTE v, int d)
{
    const int c = gm.r[v];
    if (c < GrayThreshold(0, d))
        return 0;
    if (c > GrayThreshold(2, d))
        return 7;
    return c < GrayThreshold(1, d) ? 14 : 15;
}

inline BYTE QuantiseMono(const Gammas& gm, BYTE r, BYTE g, BYTE b, int d)
{
    const int luminance = static_cast<BYTE>((3 * gm.r[r] + 6 * gm.g[g] + gm.b[b]) / 10);
    return luminance >= Ramp(d) ? 1 : 0;
}

inline BYTE QuantiseGrayMono(const Gammas& gm, BYTE v, int d)
{
    return gm.r[v] >= Ramp(d) ? 1 : 0;
}

// The standard 16 colours (blue, green, red, 0).
std::array<BYTE, 64> SixteenColourPalette();

} // namespace dsp
