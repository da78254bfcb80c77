// The four 8 x 8 halftone threshold matrices of the conversions, and their scaling to a level step.
#pragma once

#include <win/types.h>

#include <array>
#include <cstdint>

namespace cvt {

// A matrix scaled to a step s: 64 thresholds in 0..s-1, row (y mod 8), column (x mod 8).
using ScaledMatrix = std::array<std::int16_t, 64>;

// The unscaled matrix of a pattern number (a permutation of 0..63); numbers other than 1, 2 and 3 give the
// ordered (Bayer) matrix.
const std::array<BYTE, 64>& HalftoneMatrix(WORD pattern);

// M'[i] = (M[i] x (s - 1) + 31) / 63, so that the thresholds run over 0..s-1.
ScaledMatrix ScaleHalftoneMatrix(WORD pattern, int step);

// The threshold for image pixel (x, y), x and y counted in the whole image.
constexpr int MatrixIndex(int x, int y)
{
    return (y & 7) * 8 + (x & 7);
}

} // namespace cvt
