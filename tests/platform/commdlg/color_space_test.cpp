// Hue, luminosity and saturation of the colour dialog.
#include "commdlg/color_space.h"

#include <gtest/gtest.h>

using commdlg::Hls;
using commdlg::HlsToRgb;
using commdlg::RgbToHls;

// Pins the colour conversion in two ways: a table of pure colours and grays must match exactly in
// both directions, and a coarse sweep through the RGB cube must survive the round trip with each
// channel within 4.
TEST(ColorSpace, KnownColoursHaveTheirClassicValues)
{
    struct Case {
        COLORREF rgb;
        Hls hls;
    };
    // Grays have no hue of their own; the table expects 160 for them.
    const Case cases[] = {
        {RGB(255, 0, 0), {0, 120, 240}},     {RGB(0, 255, 0), {80, 120, 240}},    {RGB(0, 0, 255), {160, 120, 240}},
        {RGB(255, 255, 0), {40, 120, 240}},  {RGB(255, 255, 255), {160, 240, 0}}, {RGB(0, 0, 0), {160, 0, 0}},
        {RGB(128, 128, 128), {160, 120, 0}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RgbToHls(c.rgb), c.hls) << std::hex << c.rgb;
        EXPECT_EQ(HlsToRgb(c.hls), c.rgb) << std::hex << c.rgb;
    }
}

TEST(ColorSpace, EveryColourComesBackWithinOneStepOfTheScales)
{
    // The steps give 18 x 16 x 14 = 4032 colours; red and green reach 255, blue stops at 247.
    for (int r = 0; r < 256; r += 15)
        for (int g = 0; g < 256; g += 17)
            for (int b = 0; b < 256; b += 19) {
                const COLORREF c = RGB(static_cast<BYTE>(r), static_cast<BYTE>(g), static_cast<BYTE>(b));
                const COLORREF back = HlsToRgb(RgbToHls(c));
                EXPECT_NEAR(GetRValue(back), r, 4);
                EXPECT_NEAR(GetGValue(back), g, 4);
                EXPECT_NEAR(GetBValue(back), b, 4);
            }
}
