// Plain models of the driver's arithmetic, written from the rules one value at a time and sharing no table with
// the code under test: the gamma curve, the cube levels, the ramp of the 16-colour and black-and-white screens,
// and the quantisers built on them (all at the default gamma 200).
#pragma once

#include "rows.h"

#include <cmath>

namespace model {

// The ordered matrix, row by row.
inline constexpr unsigned char kOrdered[64] = {1,  32, 8,  40, 2,  34, 10, 42, 48, 16, 56, 24, 50, 18, 58, 26,
                                               12, 44, 4,  36, 14, 46, 6,  38, 60, 28, 52, 20, 62, 30, 54, 22,
                                               3,  35, 11, 43, 1,  33, 9,  41, 51, 19, 59, 27, 49, 17, 57, 25,
                                               15, 47, 7,  39, 13, 45, 5,  37, 63, 31, 55, 23, 61, 29, 53, 21};
inline int Ordered(int row, int column)
{
    return kOrdered[(row & 7) * 8 + (column & 7)];
}

inline int ModelGamma(int gamma, int v)
{
    return static_cast<int>(255.0 * std::pow(v * (1.0 / 255.0), 100.0 / gamma));
}

inline int ModelCubeLevel(int v, int d)
{
    const int levels[6] = {0, 70, 128, 178, 220, 255};
    int n = 0;
    for (int k = 0; k < 5; ++k)
        n += v >= levels[k] + (levels[k + 1] - levels[k]) * d / 64;
    return n;
}

inline int ModelRamp(int d)
{
    return 32 + 188 * d / 63;
}

inline int ModelQuantise(dsp::Quantiser kind, int r, int g, int b, int d)
{
    const int R = ModelGamma(200, r), G = ModelGamma(200, g), B = ModelGamma(200, b);
    switch (kind) {
    case dsp::Quantiser::Sixteen: return (R >= ModelRamp(d)) * 4 + (G >= ModelRamp(d)) * 2 + (B >= ModelRamp(d));
    case dsp::Quantiser::Mono: return (3 * R + 6 * G + B) / 10 >= ModelRamp(d);
    default: return 36 * ModelCubeLevel(R, d) + 6 * ModelCubeLevel(G, d) + ModelCubeLevel(B, d);
    }
}

inline int ModelGray16(int v, int d)
{
    const int c = ModelGamma(200, v);
    if (c < 16 + 116 * d / 64)
        return 0;
    if (c > 196 + 55 * d / 64)
        return 7;
    return c < 132 + 56 * d / 64 ? 14 : 15;
}

inline int ModelGrayMono(int v, int d)
{
    return ModelGamma(200, v) >= ModelRamp(d);
}

} // namespace model
