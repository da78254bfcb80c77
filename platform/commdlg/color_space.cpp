// Integer conversions between red, green, blue and hue, luminosity, saturation.
#include "color_space.h"

#include <algorithm>

namespace commdlg {
namespace {

// Converts colours between byte RGB and the 0..240 scales in integer arithmetic, mostly adding
// half the divisor before dividing so that results round. RgbToHls works from the largest and
// smallest channel; HlsToRgb reduces luminosity and saturation to two levels, and HueToChannel
// interpolates between them once per channel.
constexpr int kRgbMax = 255;
constexpr int kUndefinedHue = kHlsMax * 2 / 3;

// One channel from the two intermediate values and a hue shifted by a third for red and blue.
int HueToChannel(int n1, int n2, int hue)
{
    // Callers shift a hue of 0..239 by at most 80, so one wrap either way is enough.
    if (hue < 0)
        hue += kHlsMax;
    if (hue > kHlsMax)
        hue -= kHlsMax;
    if (hue < kHlsMax / 6)
        return n1 + ((n2 - n1) * hue + kHlsMax / 12) / (kHlsMax / 6);
    if (hue < kHlsMax / 2)
        return n2;
    if (hue < kHlsMax * 2 / 3)
        return n1 + ((n2 - n1) * (kHlsMax * 2 / 3 - hue) + kHlsMax / 12) / (kHlsMax / 6);
    return n1;
}

} // namespace

Hls RgbToHls(COLORREF rgb)
{
    const int r = GetRValue(rgb), g = GetGValue(rgb), b = GetBValue(rgb);
    const int maxc = std::max({r, g, b}), minc = std::min({r, g, b});
    Hls out;
    out.lum = ((maxc + minc) * kHlsMax + kRgbMax) / (2 * kRgbMax);
    if (maxc == minc) {
        out.sat = 0;
        out.hue = kUndefinedHue;
        return out;
    }
    const int spread = maxc - minc;
    // Neither divisor can be zero: the channels differ here, so their sum lies strictly between 0
    // and 510.
    if (out.lum <= kHlsMax / 2)
        out.sat = (spread * kHlsMax + (maxc + minc) / 2) / (maxc + minc);
    else
        out.sat = (spread * kHlsMax + (2 * kRgbMax - maxc - minc) / 2) / (2 * kRgbMax - maxc - minc);
    const int rd = ((maxc - r) * (kHlsMax / 6) + spread / 2) / spread;
    const int gd = ((maxc - g) * (kHlsMax / 6) + spread / 2) / spread;
    const int bd = ((maxc - b) * (kHlsMax / 6) + spread / 2) / spread;
    if (r == maxc)
        out.hue = bd - gd;
    else if (g == maxc)
        out.hue = kHlsMax / 3 + rd - bd;
    else
        out.hue = kHlsMax * 2 / 3 + gd - rd;
    // Magenta has red as its maximum and gives 0 - 40, which wraps to 200.
    if (out.hue < 0)
        out.hue += kHlsMax;
    if (out.hue >= kHlsMax)
        out.hue -= kHlsMax;
    out.sat = std::clamp(out.sat, 0, kHlsMax);
    return out;
}

COLORREF HlsToRgb(Hls hls)
{
    const int hue = std::clamp(hls.hue, 0, kHueMax);
    const int lum = std::clamp(hls.lum, 0, kHlsMax);
    const int sat = std::clamp(hls.sat, 0, kHlsMax);
    if (sat == 0) {
        const int v = (lum * kRgbMax + kHlsMax / 2) / kHlsMax;
        return RGB(static_cast<BYTE>(v), static_cast<BYTE>(v), static_cast<BYTE>(v));
    }
    int n2;
    if (lum <= kHlsMax / 2)
        n2 = (lum * (kHlsMax + sat) + kHlsMax / 2) / kHlsMax;
    else
        n2 = lum + sat - (lum * sat + kHlsMax / 2) / kHlsMax;
    // Luminosity is the midpoint of n1 and n2. Pure red (hue 0, luminosity 120, saturation 240)
    // gives n2 = 240 and n1 = 0, and the shifted hues 80, 0 and 160 then select 255, 0 and 0.
    const int n1 = 2 * lum - n2;
    auto channel = [&](int h) {
        const int v = (HueToChannel(n1, n2, h) * kRgbMax + kHlsMax / 2) / kHlsMax;
        return static_cast<BYTE>(std::clamp(v, 0, kRgbMax));
    };
    return RGB(channel(hue + kHlsMax / 3), channel(hue), channel(hue - kHlsMax / 3));
}

} // namespace commdlg
