// Row kernels of the black-and-white conversions: gray rows to 1-bit rows (8 pixels a byte, leftmost pixel in
// the most significant bit, set bit white) by threshold, ordered dither or error diffusion, and the counting of
// white pixels in square cells for the way back.
#pragma once

#include "error_lines.h"
#include "halftone.h"

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace cvt {

inline void SetBit(std::span<BYTE> bits, int x, bool white)
{
    const BYTE mask = static_cast<BYTE>(0x80 >> (x & 7));
    if (white)
        bits[x >> 3] |= mask;
    else
        bits[x >> 3] &= static_cast<BYTE>(~mask);
}

// White where gray > threshold (unsigned: 255 or more gives black everywhere).
void ThresholdRow(std::span<const BYTE> gray, unsigned threshold, std::span<BYTE> bits);

// White where the scaled matrix entry is below the gray value.
void PatternRow(int y, std::span<const BYTE> gray, const ScaledMatrix& matrix, std::span<BYTE> bits);

// Serpentine error diffusion; each value is clamped to 0..255 before the choice (black below 128).
class BwDiffuser {
public:
    explicit BwDiffuser(int width) : errors_(width) {}
    void Row(int y, std::span<const BYTE> gray, std::span<BYTE> bits);

private:
    ErrorLines<1> errors_;
};

// table[k] = (c x c / 2 + 255 k) / (c x c) for k white pixels of a cell of c x c.
std::vector<BYTE> BuildCellGrayTable(int cell);

// Adds to counts[x] the white pixels among the `cell` bits of cell x of one source row.
void CountCellRow(std::span<const BYTE> bits, int cell, std::span<std::uint16_t> counts);

} // namespace cvt
