// The colour tables. Each entry is trunc(k x i + 0.5) for a coefficient k given to a few decimals, computed in
// integers so that no rounding of floating point can move an entry.
#include "color.h"

namespace jpeg {

namespace {

// trunc(num / den x v + 0.5), truncating toward zero.
constexpr std::int16_t Scaled(long num, long den, long v)
{
    return static_cast<std::int16_t>((num * v * 2 + den) / (2 * den));
}

constexpr ColorTables Build()
{
    ColorTables c{};
    for (int i = 0; i < 256; ++i) {
        c.t[0][i] = Scaled(1196, 1000, i);
        c.t[1][i] = Scaled(2348, 1000, i);
        c.t[2][i] = Scaled(456, 1000, i);
        c.t[3][i] = static_cast<std::int16_t>(2 * i);
        c.t[4][i] = Scaled(1676, 1000, i);
        c.t[5][i] = Scaled(324, 1000, i);
        c.t[6][i] = Scaled(676, 1000, i);
        c.t[7][i] = Scaled(1324, 1000, i);
        c.t[8][i] = static_cast<std::int16_t>(2 * i);
        c.t[9][i] = Scaled(560848, 100000, i - 128);
        c.t[10][i] = Scaled(285756, 100000, i - 128);
        c.t[11][i] = Scaled(13752, 10000, i - 128);
        c.t[12][i] = Scaled(709084, 100000, i - 128);
        c.t[13][i] = static_cast<std::int16_t>(i - 128);
        c.t[14][i] = static_cast<std::int16_t>(i - 128);
    }
    return c;
}

} // namespace

constexpr ColorTables kColorTables = Build();

constexpr std::array<BYTE, 1024> kClampTable = [] {
    std::array<BYTE, 1024> t{};
    for (int i = 0; i < 1024; ++i)
        t[i] = ClampSample(i - 384);
    return t;
}();

} // namespace jpeg
