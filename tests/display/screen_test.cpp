// Drawing on each screen depth through its driver: a picture painted at once, in bands of any height, and
// after scrolling part of it gives the same pixels; and a photograph-like scene for a person to look at
// (PICTORIX_SCREENSHOTS names a folder for the pictures).
#include "driver_fixture.h"
#include "picture.h"

#include <desktop.h>

#include <cmath>
#include <cstdlib>

using namespace drvtest;

namespace {

// A scene with smooth skies, a sun, hills and a house: gradients and edges in every colour.
Picture Scene(int width, int height)
{
    std::mt19937 rng(1);
    Picture p = RandomPicture(rng, 24, width, height);
    mms::LockedLines lines(p.handle(), 0, height, mms::Access::Write);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const double fx = double(x) / width, fy = double(y) / height;
            double r = 90 + 150 * fy, g = 140 + 100 * fy, b = 250 - 20 * fy;
            const double sun = std::hypot(fx - 0.78, fy - 0.2);
            if (sun < 0.09)
                r = 255, g = 230 - 300 * sun, b = 60;
            const double hill = 0.62 + 0.08 * std::sin(fx * 7.0) + 0.04 * std::sin(fx * 23.0);
            if (fy > hill) {
                const double shade = 0.6 + 0.4 * std::sin(fx * 40 + fy * 30);
                r = 40 * shade, g = 120 + 80 * shade * (1 - fy), b = 30;
            }
            if (fx > 0.18 && fx < 0.38 && fy > 0.5 && fy < 0.78)
                r = 190 - 60 * fy, g = 40, b = 35;
            if (fx > 0.16 && fx < 0.40 && fy > 0.36 && fy <= 0.5 && std::abs(fx - 0.28) < (fy - 0.36) * 0.9)
                r = 90, g = 50, b = 30;
            BYTE* o = lines[y].data() + std::size_t(x) * 3;
            o[0] = static_cast<BYTE>(std::clamp(r, 0.0, 255.0));
            o[1] = static_cast<BYTE>(std::clamp(g, 0.0, 255.0));
            o[2] = static_cast<BYTE>(std::clamp(b, 0.0, 255.0));
        }
    return p;
}

const char* DriverFor(int depth)
{
    return depth == 1 ? "QIVDMONO.DLL" : depth == 4 ? "QIVD16.DLL" : depth == 8 ? "QIVD256.DLL" : "QIVD16M.DLL";
}

WORD ClassFor(int depth)
{
    return depth == 1 ? DSP_CLASS_MONO : depth == 4 ? DSP_CLASS_16 : depth == 8 ? DSP_CLASS_256 : DSP_CLASS_TRUECOLOR;
}

// The screen's DC with the image's palette selected and realized.
struct ScreenDc {
    HDC dc;
    HPALETTE palette, old;
    ScreenDc(const Driver& d, MHANDLE image) : dc(GetDC(HWND{}))
    {
        palette = d.getHandlePalette(image, DSP_PAL_DEFAULT);
        old = SelectPalette(dc, palette, FALSE);
        RealizePalette(dc);
    }
    ~ScreenDc()
    {
        SelectPalette(dc, old, FALSE);
        DeleteObject(palette);
        ReleaseDC(HWND{}, dc);
    }
    void Clear() const { PatBlt(dc, 0, 0, 400, 300, BLACKNESS); }
};

void Keep(const std::string& name)
{
    if (const char* dir = std::getenv("PICTORIX_SCREENSHOTS"))
        ui::SavePng(ui::Shot(), std::string(dir) + "/" + name + ".png");
}

class ScreenDepth : public ::testing::TestWithParam<int> {};

} // namespace

TEST_P(ScreenDepth, AtOnceInBandsAndAfterScrollingGiveTheSamePixels)
{
    const int depth = GetParam();
    ui::UseScreen(400, 300, depth);
    Driver d({DriverFor(depth), ClassFor(depth)});
    ASSERT_TRUE(d);
    const Picture scene = Scene(61, 47);
    std::mt19937 rng(2);
    const Picture indexed = RandomPicture(rng, 8, 61, 47);
    for (const Picture* picture : {&scene, &indexed})
        for (int zoom : {1, 3, -2}) {
            SCOPED_TRACE("zoom " + std::to_string(zoom));
            ScreenDc s(d, picture->handle());
            const int z = std::abs(zoom) < 2 ? 1 : std::abs(zoom);
            const int w = zoom > 1 ? 61 * z : zoom < -1 ? (61 + z - 1) / z : 61;
            const int h = zoom > 1 ? 47 * z : zoom < -1 ? (47 + z - 1) / z : 47;
            auto draw = [&](int left, int top, int right, int bottom, int yOffset) {
                return d.mhandleToDisplay(s.dc, left, top, right, bottom, zoom, 0, nullptr, 0, yOffset, RGB(0, 0, 0),
                                          picture->handle(), 0);
            };
            s.Clear();
            ASSERT_EQ(draw(0, 0, w, h, 0), 1);
            const ui::Screen once = ui::Shot();

            // In bands of 7 rows (not a multiple of the zoom), each in two halves.
            s.Clear();
            for (int top = 0; top < h; top += 7)
                for (int left : {0, w / 2 + 1})
                    ASSERT_EQ(draw(left, top, left ? w : w / 2 + 1, std::min(h, top + 7), 0), 1);
            EXPECT_TRUE(ui::Shot() == once) << "in bands";

            // Scrolled by 4 image rows: the kept part moves up, the uncovered rows are drawn anew.
            const int step = zoom > 1 ? 4 * z : zoom < -1 ? 4 / z : 4;
            s.Clear();
            ASSERT_EQ(draw(0, 0, w, h, -4), 1);
            const ui::Screen scrolledWhole = ui::Shot();
            s.Clear();
            ASSERT_EQ(draw(0, 0, w, h, 0), 1);
            BitBlt(s.dc, 0, 0, w, h - step, s.dc, 0, step, SRCCOPY);
            ASSERT_EQ(draw(0, h - step, w, h, -4), 1);
            EXPECT_TRUE(ui::Shot() == scrolledWhole) << "after scrolling";

            // The single-image entry draws the same pixels as the banded one.
            s.Clear();
            ASSERT_EQ(d.fhandleToDisplay(s.dc, picture->handle(), 0, 0, 0, 0, w, h, zoom, 0, nullptr, HGLOBAL{}), 1);
            EXPECT_TRUE(ui::Shot() == once) << "single image";
        }
}

TEST_P(ScreenDepth, APhotographAtEachZoom)
{
    const int depth = GetParam();
    ui::UseScreen(400, 300, depth);
    Driver d({DriverFor(depth), ClassFor(depth)});
    ASSERT_TRUE(d);
    const Picture scene = Scene(160, 120);
    ScreenDc s(d, scene.handle());
    s.Clear();
    EXPECT_EQ(d.fhandleToDisplay(s.dc, scene.handle(), 0, 0, 0, 0, 160, 120, 1, 0, nullptr, HGLOBAL{}), 1);
    EXPECT_EQ(d.fhandleToDisplay(s.dc, scene.handle(), 40, 30, 170, 0, 220, 150, 2, 0, nullptr, HGLOBAL{}), 1);
    EXPECT_EQ(d.fhandleToDisplay(s.dc, scene.handle(), 0, 0, 0, 130, 80, 60, -2, 0, nullptr, HGLOBAL{}), 1);
    const ui::Screen shot = ui::Shot();
    // The sky is lighter than the hills on every screen.
    auto light = [&](int x, int y) {
        const std::uint32_t p = shot.at(x, y);
        return ((p >> 16) & 255) + ((p >> 8) & 255) + (p & 255);
    };
    long sky = 0, hill = 0;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            sky += light(10 + x, 60 + y);
            hill += light(10 + x, 110 + y);
        }
    EXPECT_GT(sky, hill);
    Keep("photograph_" + std::to_string(depth));
}

INSTANTIATE_TEST_SUITE_P(Drivers, ScreenDepth, ::testing::Values(1, 4, 8, 24));
