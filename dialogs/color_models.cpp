// Conversions between the R-G-B and H-S-V models of the colour selection dialog.
#include "color_models.h"

#include <algorithm>

namespace dlg {

// Converts a colour between the two models with integer functions that keep no state. Truncation
// makes a round trip inexact: 1, 1, 1 gives V 0 and comes back black.
Triple RgbToHsv(const Triple& rgb)
{
    const int r = rgb[0], g = rgb[1], b = rgb[2];
    const int max = std::max({r, g, b}), min = std::min({r, g, b});
    const int s = max == 0 ? 0 : (max - min) * 100 / max;
    int h = 0;
    if (s != 0) {
        const int range = max - min;
        if (r == max)
            h = (g - b) * 60 / range;
        else if (g == max)
            h = (b - r) * 60 / range + 120;
        else
            h = (r - g) * 60 / range + 240;
        // When red is highest and blue exceeds green, h is negative: 255, 0, 128 gives -30, stored
        // as 330.
        if (h < 0)
            h += 360;
    }
    return {h, s, max * 100 / 255};
}

Triple HsvToRgb(const Triple& hsv)
{
    const int h = hsv[0], s = hsv[1], v = hsv[2];
    if (s == 0) {
        const int level = v * 255 / 100;
        return {level, level, level};
    }
    // The sector k decides which component is highest, and f is the place within it: H 90 gives k
    // 1 and f 30, so at full S and V the result is 127, 255, 0.
    const int k = h / 60, f = h % 60;
    const long full = 100L * v;
    const int vv = static_cast<int>(full * 255 / 10000);
    const int p = static_cast<int>((full - static_cast<long>(v) * s) * 255 / 10000);
    const int q = static_cast<int>((full - static_cast<long>(v) * s * f / 60) * 255 / 10000);
    const int t = static_cast<int>((full - static_cast<long>(v) * s * (60 - f) / 60) * 255 / 10000);
    switch (k) {
    case 0: return {vv, t, p};
    case 1: return {q, vv, p};
    case 2: return {p, vv, t};
    case 3: return {p, q, vv};
    case 4: return {t, p, vv};
    default: return {vv, p, q};
    }
}

} // namespace dlg
