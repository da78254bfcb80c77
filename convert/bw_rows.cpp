// Row kernels of the black-and-white conversions.
#include "bw_rows.h"

#include <algorithm>

namespace cvt {

// Turns gray rows into packed 1-bit rows by threshold, pattern or diffusion, and counts white bits
// per cell for the way back. The three packing kernels clear the whole output row first, as they
// then only set white bits; pixel 10 is mask 0x20 of byte 1. BwDiffuser alone keeps state, so its
// rows must come in order from 0.
void ThresholdRow(std::span<const BYTE> gray, unsigned threshold, std::span<BYTE> bits)
{
    std::fill(bits.begin(), bits.end(), BYTE{0});
    for (std::size_t x = 0; x < gray.size(); ++x)
        if (gray[x] > threshold)
            bits[x >> 3] |= static_cast<BYTE>(0x80 >> (x & 7));
}

void PatternRow(int y, std::span<const BYTE> gray, const ScaledMatrix& matrix, std::span<BYTE> bits)
{
    std::fill(bits.begin(), bits.end(), BYTE{0});
    for (std::size_t x = 0; x < gray.size(); ++x)
        if (matrix[MatrixIndex(static_cast<int>(x), y)] < gray[x])
            bits[x >> 3] |= static_cast<BYTE>(0x80 >> (x & 7));
}

void BwDiffuser::Row(int y, std::span<const BYTE> gray, std::span<BYTE> bits)
{
    std::fill(bits.begin(), bits.end(), BYTE{0});
    errors_.Run(y, [&](int x, int* t, int* err) {
        const int u = std::clamp(gray[x] + t[0], 0, 255);
        const bool white = u >= 128;
        // Gray 100 turns black and leaves error 100; the next pixel gets 700 >> 4 = 43, so 143
        // turns white with error -112.
        err[0] = white ? u - 255 : u;
        if (white)
            bits[x >> 3] |= static_cast<BYTE>(0x80 >> (x & 7));
    });
}

std::vector<BYTE> BuildCellGrayTable(int cell)
{
    const unsigned area = static_cast<unsigned>(cell * cell);
    std::vector<BYTE> table(area + 1);
    // Adding area / 2 rounds to nearest: for cell 2, one white pixel gives 257 / 4 = 64.
    for (unsigned k = 0; k <= area; ++k)
        table[k] = static_cast<BYTE>((area / 2 + 255 * k) / area);
    return table;
}

void CountCellRow(std::span<const BYTE> bits, int cell, std::span<std::uint16_t> counts)
{
    int x = 0;
    for (std::uint16_t& count : counts) {
        for (int i = 0; i < cell; ++i, ++x)
            if (bits[x >> 3] & (0x80 >> (x & 7)))
                ++count;
    }
}

} // namespace cvt
