// The fixed-point colour transform between R, G, B and Y, Cb, Cr, built from look-up tables of four times the
// transform's coefficients.
#pragma once

#include <win/types.h>

#include <array>
#include <cstdint>

namespace jpeg {

struct Ycc {
    BYTE y, cb, cr;
};

struct ColorTables {
    std::array<std::array<std::int16_t, 256>, 15> t;
};

extern const ColorTables kColorTables;

inline const ColorTables& Colors()
{
    return kColorTables;
}

inline Ycc RgbToYcc(BYTE r, BYTE g, BYTE b)
{
    const auto& t = Colors().t;
    auto chroma = [](int s) -> BYTE {
        if (s < -512)
            return 0;
        const int v = (s >> 2) + 128;
        return static_cast<BYTE>(v > 255 ? 255 : v);
    };
    // 0..255 for every colour, without a clamp (checked where the tables are built).
    const int y = (t[0][r] + t[1][g] + t[2][b]) >> 2;
    return {static_cast<BYTE>(y), chroma(t[8][b] - t[7][g] - t[6][r]), chroma(t[3][r] - t[4][g] - t[5][b])};
}

constexpr BYTE ClampSample(int v)
{
    return static_cast<BYTE>(v < 0 ? 0 : (v > 255 ? 255 : v));
}

// ClampSample by look-up for sums of a sample and a chrominance offset, -384 .. 639.
extern const std::array<BYTE, 1024> kClampTable;
inline BYTE ClampOffset(int v)
{
    return kClampTable[static_cast<unsigned>(v + 384) & 1023];
}

// What a chrominance pair adds to Y for R, G and B: the inverse transform with its shifts done once for all
// the pixels that share the pair.
struct ChromaOffsets {
    int r, g, b;
};

inline ChromaOffsets OffsetsOf(BYTE cb, BYTE cr)
{
    const auto& t = Colors().t;
    return {t[9][cr] >> 2, (-t[10][cr] - t[11][cb]) >> 2, t[12][cb] >> 2};
}

// The offsets of one line of an MCU's eight chrominance samples, a row for each of R, G and B.
struct ChromaLine {
    std::array<std::int16_t, 8> r{}, g{}, b{};
};
void OffsetsOfLine(const BYTE* cb, const BYTE* cr, ChromaLine& line);

// One line of `cols` pixels (at most 8 x step) whose chrominance has one sample for each `step` (1 or 2)
// pixels of it: each pixel is ClampOffset(luma + offset) in R, G, B order, as YccToRgb gives it.
void SharedChromaRow(const BYTE* luma, const ChromaLine& line, int step, int cols, BYTE* rgb);

// Writes R, G, B into rgb[0..2].
inline void YccToRgb(BYTE y, BYTE cb, BYTE cr, BYTE* rgb)
{
    const auto& t = Colors().t;
    rgb[0] = ClampSample(y + (t[9][cr] >> 2));
    rgb[1] = ClampSample(y + ((-t[10][cr] - t[11][cb]) >> 2));
    rgb[2] = ClampSample(y + (t[12][cb] >> 2));
}

} // namespace jpeg
