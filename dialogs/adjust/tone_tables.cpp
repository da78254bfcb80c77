// Level tables, the colour model and the row work of the adjustment dialogs.
#include "tone_tables.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace adjust {
namespace {

// Limits the value while it is still wide; narrowing it first could wrap a large result into the
// valid range.
std::int16_t Level(long long value)
{
    return static_cast<std::int16_t>(std::clamp<long long>(value, 0, 255));
}

} // namespace

// Builds the curve between the handles, whose levels 0..127 each cover two table levels. Needs
// position >= 1, p1 <= p2 and p3 <= p4. With the handles at 0, 127, 0, 127 and gamma 2.00, level
// 128 gives t = 0.502, whose square root times 255 is 180.
LevelTable GammaTable(int position, const GammaHandles& k)
{
    LevelTable table{};
    const double g = position * 0.01;
    const int i0 = 2 * k.p1;
    const int i1 = 2 * k.p2 + 1;
    const int lo = 2 * k.p3;
    const int loClamp = 2 * k.p3 + 1;
    const int hiClamp = 2 * k.p4 + 1;
    const int m = std::max(2 * (k.p4 - k.p3) + 1, 1);
    const double e = static_cast<double>(k.p4 - k.p3 + 1) / (k.p2 - k.p1 + 1);
    for (int i = 0; i < 256; ++i) {
        int value;
        if (i < i0) {
            value = loClamp;
        } else if (i > i1) {
            value = hiClamp;
        } else {
            // The cap matters for a narrow output range. With both output handles at 0 and the
            // inputs at 0 and 127, level 255 would give nearly 2.
            const double t = std::min(1.0, static_cast<double>(i - i0) / m * e);
            value = lo + static_cast<int>(m * std::pow(t, 1.0 / g));
            value = std::clamp(value, loClamp, hiClamp);
        }
        table[i] = static_cast<std::int16_t>(value);
    }
    return table;
}

// The cast cuts towards zero, so the shift is symmetric: 100 gives 127 and -100 gives -127. Level
// 200 raised by 127 is limited to 255.
LevelTable BrightnessTable(int brightness)
{
    // The shift is taken in double from the single-precision constant, which is what makes 25 shift by 31.
    const int shift = static_cast<int>(brightness * static_cast<double>(1.28f));
    LevelTable table{};
    for (int i = 0; i < 256; ++i)
        table[i] = Level(i + shift);
    return table;
}

// Turns the contrast into the slope of a line through level 128. At -100 the slope is 0 and the
// levels become 128; at 50 it is about 2.41, so 178 goes to 248 and 78 to 8.
LevelTable ContrastTable(int contrast)
{
    const double angle = (contrast * 0.01 + 1.0) * 0.7853975;
    LevelTable table{};
    // Reached at contrast 100, where the slope would be practically infinite. The exact comparison
    // works because 100 * 0.01 is exactly 1.0 and doubling is exact; this constant must stay twice
    // the one above.
    if (angle == 1.570795) {
        for (int i = 0; i < 256; ++i)
            table[i] = static_cast<std::int16_t>(i >= 128 ? 255 : 0);
        return table;
    }
    const double s = std::tan(angle);
    for (int i = 0; i < 256; ++i)
        table[i] = Level(static_cast<long long>((i - 128) * s) + 128);
    return table;
}

LevelTable PosterizeTable(int n)
{
    n = std::clamp(n, 2, 64);
    const double s = static_cast<float>(256.0 / (n - 1));
    const double h = static_cast<float>(s / 2);
    LevelTable table{};
    const auto fill = [&](long long from, long long to, int value) {
        for (long long i = std::max<long long>(from, 0); i <= std::min<long long>(to, 255); ++i)
            table[i] = static_cast<std::int16_t>(value);
    };
    for (int j = 0; j <= n - 2; ++j) {
        const long long start = static_cast<long long>(j * s);
        const long long middle = static_cast<long long>(j * s + h);
        fill(start, middle, static_cast<int>(start));
        // The upper half of an interval takes the next step's value and overwrites the entry at
        // middle; the last interval starts one later and ends at exactly 255.
        if (j < n - 2)
            fill(middle, static_cast<long long>((j + 1) * s) - 1,
                 std::min(static_cast<int>(static_cast<long long>((j + 1) * s)), 255));
        else
            fill(middle + 1, 255, 255);
    }
    return table;
}

// Hue runs 0..360 with red at 0, green at 120 and blue at 240; saturation and value run 0..255.
// (200, 100, 0) gives hue 120 * 100 / 300 = 40, saturation 255, value 200.
Hsv ToHsv(int r, int g, int b)
{
    const int v = std::max({r, g, b});
    const int m = std::min({r, g, b});
    // Gray has no hue, and leaving here keeps the divisors below, v included, from being 0.
    if (v == m)
        return {0, 0, v};
    Hsv hsv{0, (v - m) * 255 / v, v};
    if (b == m)
        hsv.h = 120 * (g - m) / (r + g - 2 * m);
    else if (g == m)
        hsv.h = 240 + 120 * (r - m) / (r + b - 2 * m);
    else
        hsv.h = 120 + 120 * (b - m) / (b + g - 2 * m);
    return hsv;
}

// Inverts ToHsv: one component is v, one is m and the third follows from the hue. Hue 40,
// saturation 255, value 200 gives 40 * 200 / 80 = 100 for green. Expects a hue within 0..360,
// where no divisor falls below 60.
RGBTRIPLE FromHsv(const Hsv& c)
{
    const auto rgb = [](int r, int g, int b) {
        RGBTRIPLE t{};
        t.rgbtRed = static_cast<BYTE>(r);
        t.rgbtGreen = static_cast<BYTE>(g);
        t.rgbtBlue = static_cast<BYTE>(b);
        return t;
    };
    if (c.s == 0)
        return rgb(c.v, c.v, c.v);
    const int v = c.v, h = c.h;
    const int m = v * (255 - c.s) / 255;
    const int d = v - m;
    if (h <= 60)
        return rgb(v, m + h * d / (120 - h), m);
    if (h <= 120)
        return rgb(m + (120 - h) * d / h, v, m);
    if (h <= 180)
        return rgb(m, v, m + (h - 120) * d / (240 - h));
    if (h <= 240)
        return rgb(m, m + (240 - h) * d / (h - 120), v);
    if (h <= 300)
        return rgb(m + d * (h - 240) / (360 - h), m, v);
    return rgb(v, m, m + (360 - h) * d / (h - 240));
}

RGBTRIPLE AdjustHueSaturation(BYTE r, BYTE g, BYTE b, int hue, int saturation)
{
    Hsv c = ToHsv(r, g, b);
    c.h += hue;
    // One turn is corrected, so hue must stay within -360..360: 350 + 30 becomes 20.
    if (c.h > 360)
        c.h -= 360;
    if (c.h < 0)
        c.h += 360;
    c.s = std::min(static_cast<int>(c.s * (1 + saturation * static_cast<double>(0.01f))), 255);
    return FromHsv(c);
}

Piecewise InitialPiecewise()
{
    // The first and last points are doubled. y counts downwards as on the screen, so 256 is level
    // 0 and 1 is level 255.
    return {{{1, 256}, {1, 256}, {50, 207}, {100, 157}, {150, 107}, {200, 57}, {256, 1}, {256, 1}}};
}

Trace IdentityTrace()
{
    Trace trace{};
    trace[0] = 256;
    for (int x = 1; x <= 256; ++x)
        trace[x] = static_cast<std::int16_t>(257 - x);
    trace[257] = 1;
    return trace;
}

// Interpolates within the segment containing x. Segments exclude their right end, so doubled
// points form an empty one and never divide by zero. At the last point's x the result is -1, and
// the callers then use that point's y.
int PiecewiseY(const Piecewise& p, int x)
{
    for (int k = 1; k < kCurvePoints; ++k) {
        if (p[k - 1].x <= x && x < p[k].x) {
            const float s = static_cast<float>(static_cast<double>(p[k].y - p[k - 1].y) / (p[k].x - p[k - 1].x));
            return static_cast<int>((x - p[k - 1].x) * static_cast<double>(s) + p[k - 1].y);
        }
    }
    return -1;
}

LevelTable PiecewiseTable(const Piecewise& p)
{
    LevelTable table{};
    for (int i = 0; i < 256; ++i) {
        const int y = PiecewiseY(p, i + 1);
        table[i] = static_cast<std::int16_t>(256 - (y < 0 ? p[7].y : y));
    }
    return table;
}

LevelTable TraceTable(const Trace& trace)
{
    LevelTable table{};
    for (int i = 0; i < 256; ++i)
        table[i] = static_cast<std::int16_t>(256 - trace[i + 1]);
    return table;
}

Trace TraceOf(const Piecewise& p)
{
    // Supplies the border entries 0 and 257, which the loop does not set.
    Trace trace = IdentityTrace();
    for (int x = 1; x <= 256; ++x) {
        const int y = PiecewiseY(p, x);
        trace[x] = static_cast<std::int16_t>(y < 0 ? p[7].y : y);
    }
    return trace;
}

// Changes the trace in place, so repeated calls compound. With g = 2, level 64 becomes 127. g must
// not be 0.
void ApplyGammaToTrace(Trace& trace, double g)
{
    for (int x = 1; x <= 256; ++x) {
        const int L = 256 - trace[x];
        trace[x] = static_cast<std::int16_t>(256 - static_cast<int>(255 * std::pow(L / 255.0, 1.0 / g)));
    }
}

// Applies a 3 x 3 kernel to one row, channel by channel. Columns beyond the ends repeat the edge
// pixel; the caller supplies the rows above and below. out must not overlap the input rows,
// because later pixels still read their left neighbour.
void UserFilterRun(std::span<const BYTE> above, std::span<const BYTE> row, std::span<const BYTE> below, int pixels,
                   int bytesPerPixel, const std::array<std::int16_t, 9>& kernel, int divisor, std::span<BYTE> out)
{
    if (pixels <= 0 || divisor == 0)
        return;
    const std::span<const BYTE> lines[3] = {above, row, below};
    const int bpp = bytesPerPixel;
    for (int x = 0; x < pixels; ++x) {
        const int columns[3] = {std::max(x - 1, 0), x, std::min(x + 1, pixels - 1)};
        for (int c = 0; c < bpp; ++c) {
            // The division is done per term and cut off: nine weights of 1 with divisor 9 turn an
            // even 100 into 99.
            long sum = 0;
            for (int k = 0; k < 3; ++k)
                for (int j = 0; j < 3; ++j)
                    sum += static_cast<long>(lines[k][columns[j] * bpp + c]) * kernel[k * 3 + j] / divisor;
            out[x * bpp + c] = static_cast<BYTE>(std::clamp<long>(sum, 0, 255));
        }
    }
}

// Averages one band of rows in blocks of n pixels. Width 10 with n = 4 gives blocks of 4, 4 and 2,
// so averages needs room for the partial block too. n must be positive, or the loop would not
// advance.
void MosaicAverages(std::span<const std::span<const BYTE>> band, int width, int bytesPerPixel, int n,
                    std::span<BYTE> averages)
{
    const auto bpp = static_cast<std::size_t>(bytesPerPixel);
    std::size_t block = 0;
    for (int left = 0; left < width; left += n, ++block) {
        const auto first = static_cast<std::size_t>(left), end = static_cast<std::size_t>(std::min(left + n, width));
        // An empty band sums to 0 and so averages to 0.
        const std::size_t count = std::max<std::size_t>((end - first) * band.size(), 1);
        for (std::size_t c = 0; c < bpp; ++c) {
            std::size_t sum = 0;
            for (const std::span<const BYTE> r : band)
                for (std::size_t x = first; x < end; ++x)
                    sum += r[x * bpp + c];
            averages[block * bpp + c] = static_cast<BYTE>(sum / count);
        }
    }
}

} // namespace adjust
