// The two colour models of the colour selection dialog, in integer arithmetic: R, G, B 0..255 and H 0..359,
// S 0..100, V 0..100. Divisions truncate toward zero.
#pragma once

#include <array>

namespace dlg {

using Triple = std::array<int, 3>;

Triple RgbToHsv(const Triple& rgb);
Triple HsvToRgb(const Triple& hsv);

// The largest value of component c (0..2) in a model (0 R-G-B, 1 H-S-V).
constexpr int ComponentMaximum(int model, int c)
{
    return model == 0 ? 255 : c == 0 ? 359 : 100;
}

} // namespace dlg
