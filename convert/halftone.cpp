// The halftone matrices as the conversions have always used them; dithered output depends on every entry.
#include "halftone.h"

namespace cvt {
namespace {

// Four constant 8 x 8 tables, stored row by row, hold the dither thresholds. HalftoneMatrix picks
// one by pattern number, and ScaleHalftoneMatrix shrinks it from 0..63 to the range of one level
// step, so that a kernel can compare an entry with a pixel's remainder above the level below it.
constexpr std::array<BYTE, 64> kOrdered = {
    0,  32, 8,  40, 2,  34, 10, 42, //
    48, 16, 56, 24, 50, 18, 58, 26, //
    12, 44, 4,  36, 14, 46, 6,  38, //
    60, 28, 52, 20, 62, 30, 54, 22, //
    3,  35, 11, 43, 1,  33, 9,  41, //
    51, 19, 59, 27, 49, 17, 57, 25, //
    15, 47, 7,  39, 13, 45, 5,  37, //
    63, 31, 55, 23, 61, 29, 53, 21,
};

constexpr std::array<BYTE, 64> kDotDiffusion1 = {
    34, 48, 40, 32, 29, 15, 23, 31, //
    42, 58, 56, 53, 21, 5,  7,  10, //
    50, 62, 61, 45, 13, 0,  2,  18, //
    38, 46, 54, 37, 25, 17, 9,  26, //
    28, 14, 22, 30, 35, 49, 41, 33, //
    20, 4,  6,  11, 43, 59, 57, 52, //
    12, 1,  3,  19, 51, 63, 60, 44, //
    24, 16, 8,  27, 39, 47, 55, 36,
};

constexpr std::array<BYTE, 64> kDotDiffusion2 = {
    59, 55, 7,  11, 57, 53, 5,  9,  //
    19, 27, 47, 39, 17, 25, 45, 37, //
    3,  15, 63, 51, 1,  13, 61, 49, //
    43, 35, 23, 31, 41, 33, 21, 29, //
    56, 52, 4,  8,  58, 54, 6,  10, //
    16, 24, 44, 36, 18, 26, 46, 38, //
    0,  12, 60, 48, 2,  14, 62, 50, //
    40, 32, 20, 28, 42, 34, 22, 30,
};

constexpr std::array<BYTE, 64> kErrorBounds = {
    25, 21, 13, 39, 47, 57, 53, 45, //
    48, 32, 29, 43, 55, 63, 61, 56, //
    40, 30, 35, 51, 59, 62, 60, 52, //
    36, 14, 22, 26, 46, 54, 58, 44, //
    16, 6,  10, 18, 38, 42, 50, 24, //
    8,  0,  2,  7,  15, 31, 34, 20, //
    4,  1,  3,  11, 23, 33, 28, 12, //
    17, 9,  5,  19, 27, 49, 41, 37,
};

} // namespace

// The reference is to a constant table that lasts as long as the program, so callers may keep it.
const std::array<BYTE, 64>& HalftoneMatrix(WORD pattern)
{
    switch (pattern) {
    case 1: return kDotDiffusion1;
    case 2: return kDotDiffusion2;
    case 3: return kErrorBounds;
    default: return kOrdered;
    }
}

ScaledMatrix ScaleHalftoneMatrix(WORD pattern, int step)
{
    const std::array<BYTE, 64>& m = HalftoneMatrix(pattern);
    ScaledMatrix scaled{};
    // Adding 31 before dividing by 63 rounds to the nearest whole threshold. With step 17, entry 0
    // stays 0, 32 becomes 543 / 63 = 8, and 63 becomes 1039 / 63 = 16, the largest remainder
    // possible.
    for (int i = 0; i < 64; ++i)
        scaled[i] = static_cast<std::int16_t>((m[i] * (step - 1) + 31) / 63);
    return scaled;
}

} // namespace cvt
