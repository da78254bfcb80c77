// The colour tables. Each entry is trunc(k x i + 0.5) for a coefficient k given to a few decimals, computed in
// integers so that no rounding of floating point can move an entry.
#include "color.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

namespace {

// Every sum of a sample and an offset lies inside the clamp table's range, so a saturating clamp gives the
// table's bytes.
constexpr bool OffsetsStayInRange()
{
    const ColorTables c = Build();
    // Green's offset is smallest where both of its terms are largest, and largest where both are smallest.
    int most10 = c.t[10][0], least10 = most10, most11 = c.t[11][0], least11 = most11;
    for (int i = 0; i < 256; ++i) {
        for (const int o : {c.t[9][i] >> 2, c.t[12][i] >> 2})
            if (o < -384 || o + 255 > 639)
                return false;
        most10 = std::max<int>(most10, c.t[10][i]), least10 = std::min<int>(least10, c.t[10][i]);
        most11 = std::max<int>(most11, c.t[11][i]), least11 = std::min<int>(least11, c.t[11][i]);
    }
    return (-most10 - most11) >> 2 >= -384 && ((-least10 - least11) >> 2) + 255 <= 639;
}
static_assert(OffsetsStayInRange());

// The luminance tables are non-negative and grow with their index, so white has the largest sum.
constexpr bool LuminanceStaysInRange()
{
    const ColorTables c = Build();
    for (int i = 0; i + 1 < 256; ++i)
        for (int k = 0; k < 3; ++k)
            if (c.t[k][i] < 0 || c.t[k][i + 1] < c.t[k][i])
                return false;
    return (c.t[0][255] + c.t[1][255] + c.t[2][255]) >> 2 <= 255;
}
static_assert(LuminanceStaysInRange());

void SharedChromaPixels(const BYTE* luma, const ChromaLine& line, int step, int cols, BYTE* rgb)
{
    for (int x = 0; x < cols; ++x, rgb += 3) {
        const int l = luma[x], k = x / step;
        rgb[0] = ClampOffset(l + line.r[k]);
        rgb[1] = ClampOffset(l + line.g[k]);
        rgb[2] = ClampOffset(l + line.b[k]);
    }
}

#if defined(__SSE2__)
// Four pixels of R, G, B, 0 words made into their twelve bytes, followed by four zero bytes.
inline __m128i PackFour(__m128i words)
{
    const __m128i low3 = _mm_set1_epi64x(0x0000000000FFFFFF), high3 = _mm_set1_epi64x(0x0000FFFFFF000000);
    const __m128i six = _mm_or_si128(_mm_and_si128(words, low3), _mm_and_si128(_mm_srli_epi64(words, 8), high3));
    const __m128i first = _mm_set_epi32(0, 0, 0x0000FFFF, -1),
                  second = _mm_set_epi32(0, -1, static_cast<int>(0xFFFF0000), 0);
    return _mm_or_si128(_mm_and_si128(six, first), _mm_and_si128(_mm_srli_si128(six, 2), second));
}

// The first `groups` x 4 pixels of R, G and B bytes written as 12 x groups bytes of R, G, B; nothing past them.
inline void StorePixels(__m128i r, __m128i g, __m128i b, int groups, BYTE* rgb)
{
    const __m128i zero = _mm_setzero_si128();
    const __m128i rgLow = _mm_unpacklo_epi8(r, g), rgHigh = _mm_unpackhi_epi8(r, g);
    const __m128i b0Low = _mm_unpacklo_epi8(b, zero), b0High = _mm_unpackhi_epi8(b, zero);
    const __m128i words[4] = {_mm_unpacklo_epi16(rgLow, b0Low), _mm_unpackhi_epi16(rgLow, b0Low),
                              _mm_unpacklo_epi16(rgHigh, b0High), _mm_unpackhi_epi16(rgHigh, b0High)};
    for (int k = 0; k + 1 < groups; ++k)
        _mm_storeu_si128(reinterpret_cast<__m128i*>(rgb + std::ptrdiff_t{12} * k),
                         PackFour(words[k])); // the next overwrites the tail
    const __m128i last = PackFour(words[groups - 1]);
    BYTE* at = rgb + std::ptrdiff_t{12} * (groups - 1);
    _mm_storel_epi64(reinterpret_cast<__m128i*>(at), last);
    const int tail = _mm_cvtsi128_si32(_mm_srli_si128(last, 8));
    std::memcpy(at + 8, &tail, 4);
}
#endif

} // namespace

void OffsetsOfLine(const BYTE* cb, const BYTE* cr, ChromaLine& line)
{
    for (int i = 0; i < 8; ++i) {
        const ChromaOffsets o = OffsetsOf(cb[i], cr[i]);
        line.r[i] = static_cast<std::int16_t>(o.r);
        line.g[i] = static_cast<std::int16_t>(o.g);
        line.b[i] = static_cast<std::int16_t>(o.b);
    }
}

void SharedChromaRow(const BYTE* luma, const ChromaLine& line, int step, int cols, BYTE* rgb)
{
#if defined(__SSE2__)
    // A whole line of the MCU: sums in 16 bits, clamped by saturation.
    if (cols == 8 * step) {
        const __m128i zero = _mm_setzero_si128();
        const auto offsets = [](const std::array<std::int16_t, 8>& o) {
            return _mm_loadu_si128(reinterpret_cast<const __m128i*>(o.data()));
        };
        const __m128i r = offsets(line.r), g = offsets(line.g), b = offsets(line.b);
        if (step == 2) {
            const __m128i y = _mm_loadu_si128(reinterpret_cast<const __m128i*>(luma));
            const __m128i low = _mm_unpacklo_epi8(y, zero), high = _mm_unpackhi_epi8(y, zero);
            const auto channel = [&](__m128i o) {
                return _mm_packus_epi16(_mm_add_epi16(low, _mm_unpacklo_epi16(o, o)),
                                        _mm_add_epi16(high, _mm_unpackhi_epi16(o, o)));
            };
            StorePixels(channel(r), channel(g), channel(b), 4, rgb);
        } else {
            const __m128i y = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(luma)), zero);
            const auto channel = [&](__m128i o) { return _mm_packus_epi16(_mm_add_epi16(y, o), zero); };
            StorePixels(channel(r), channel(g), channel(b), 2, rgb);
        }
        return;
    }
#endif
    SharedChromaPixels(luma, line, step, cols, rgb);
}

} // namespace jpeg
