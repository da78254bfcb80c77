// Hue, luminosity and saturation of the colour dialog, on its 0..240 scales (hue 0..239), and the
// conversions to and from red, green and blue.
#pragma once

#include "win/types.h"

namespace commdlg {

inline constexpr int kHlsMax = 240;
inline constexpr int kHueMax = 239;

struct Hls {
    int hue = 0;
    int lum = 0;
    int sat = 0;
    friend constexpr bool operator==(const Hls&, const Hls&) = default;
};

// Gray colours have no hue; they get the hue 160 (blue) so that the rainbow marker stays put.
Hls RgbToHls(COLORREF rgb);
COLORREF HlsToRgb(Hls hls);

} // namespace commdlg
