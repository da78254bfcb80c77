// The screen: window contexts drawn through the window manager's visible areas, damage for the host, ScrollDC's
// uncovered region, and screenshots of a scene at the four depths.
#include "canvas.h"

#include "gdi/surface.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include <string>

namespace {

// A window at (10, 5) of 40 x 30 pixels with a 10 x 10 window lying over it at its (10, 5).
gdi::AreaFound Provide(HDC, HWND window, DWORD, gdi::VisibleArea& area)
{
    if (window != HWND(7))
        return gdi::AreaFound::WindowGone;
    area.origin = {10, 5};
    SetRectRgn(area.region, 10, 5, 50, 35);
    HRGN cover = CreateRectRgn(20, 10, 30, 20);
    CombineRgn(area.region, area.region, cover, RGN_DIFF);
    DeleteObject(cover);
    return gdi::AreaFound::Shown;
}

int Notified;
void Notify()
{
    ++Notified;
}

COLORREF ScreenColour(int x, int y)
{
    std::uint32_t v = 0;
    gdi::ScreenToRgb32(RECT{x, y, x + 1, y + 1}, &v, 1);
    return RGB(v >> 16, (v >> 8) & 0xFF, v & 0xFF);
}

} // namespace

TEST(Screen, WindowContextsDrawOnlyOnTheirVisibleArea)
{
    ASSERT_TRUE(gdi::SetScreenFormat(64, 48, 24));
    EXPECT_FALSE(gdi::SetScreenFormat(0, 10, 24));
    EXPECT_FALSE(gdi::SetScreenFormat(10, 10, 16));
    gdi::SetVisibleAreaProvider(Provide);
    gdi::TakeDamage();
    Notified = 0;
    gdi::SetDamageNotify(Notify);

    HDC dc = gdi::CreateWindowDC(HWND(7), 0);
    ASSERT_TRUE(dc);
    EXPECT_EQ(gdi::WindowFromDC(dc), HWND(7));
    EXPECT_FALSE(DeleteDC(dc)); // the window manager's own
    // Fill far beyond the window: only its visible part changes, at its origin.
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    SelectObject(dc, red);
    PatBlt(dc, -100, -100, 400, 400, PATCOPY);
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 64; ++x) {
            const bool visible = x >= 10 && x < 50 && y >= 5 && y < 35 && !(x >= 20 && x < 30 && y >= 10 && y < 20);
            ASSERT_EQ(ScreenColour(x, y) == RGB(255, 0, 0), visible) << x << "," << y;
        }
    const gdi::Damage d = gdi::TakeDamage();
    EXPECT_EQ(d.bounds, (RECT{10, 5, 50, 35}));
    EXPECT_EQ(Notified, 1);
    // Client coordinates: (0, 0) is the window's corner.
    EXPECT_EQ(SetPixel(dc, 0, 0, RGB(0, 0, 255)), RGB(0, 0, 255));
    EXPECT_EQ(ScreenColour(10, 5), RGB(0, 0, 255));
    EXPECT_EQ(GetPixel(dc, 12, 7), 0xFFFFFFFFu); // under the other window
    // A clipping region of the application narrows, never widens, the visible area.
    HRGN wide = CreateRectRgn(-50, -50, 500, 500);
    SelectClipRgn(dc, wide);
    SelectObject(dc, (HBRUSH)GetStockObject(BLACK_BRUSH));
    PatBlt(dc, -100, -100, 400, 400, PATCOPY);
    EXPECT_EQ(ScreenColour(5, 5), RGB(0, 0, 0));
    EXPECT_EQ(ScreenColour(60, 40), RGB(0, 0, 0)); // the screen started black and stays so outside
    DeleteObject(wide);

    // A window that is gone draws nothing.
    HDC gone = gdi::CreateWindowDC(HWND(8), 0);
    SelectObject(gone, (HBRUSH)GetStockObject(WHITE_BRUSH));
    gdi::TakeDamage();
    PatBlt(gone, 0, 0, 64, 48, PATCOPY);
    EXPECT_GE(gdi::TakeDamage().bounds.left, gdi::TakeDamage().bounds.right);
    EXPECT_EQ(ScreenColour(0, 0), RGB(0, 0, 0));
    gdi::DestroyWindowDC(gone);

    SelectObject(dc, (HBRUSH)GetStockObject(WHITE_BRUSH));
    gdi::DestroyWindowDC(dc);
    DeleteObject(red);
    gdi::SetDamageNotify(nullptr);
    gdi::SetVisibleAreaProvider(nullptr);
}

// The first drawing call of a new window context already draws at the window's origin.
TEST(Screen, FirstDrawingOfAWindowContextUsesItsOrigin)
{
    ASSERT_TRUE(gdi::SetScreenFormat(64, 48, 24));
    gdi::SetVisibleAreaProvider(Provide);
    HDC screen = CreateDC("DISPLAY", nullptr, nullptr, nullptr);
    for (int call = 0; call < 3; ++call) {
        PatBlt(screen, 0, 0, 64, 48, BLACKNESS);
        HDC dc = gdi::CreateWindowDC(HWND(7), 0);
        SelectObject(dc, (HPEN)GetStockObject(WHITE_PEN));
        if (call == 0)
            PatBlt(dc, 0, 0, 1, 1, WHITENESS);
        else if (call == 1)
            SetPixel(dc, 0, 0, RGB(255, 255, 255));
        else {
            MoveTo(dc, 0, 0);
            LineTo(dc, 1, 0);
        }
        EXPECT_EQ(ScreenColour(10, 5), RGB(255, 255, 255)) << call;
        EXPECT_EQ(ScreenColour(0, 0), RGB(0, 0, 0)) << call;
        gdi::DestroyWindowDC(dc);
    }
    DeleteDC(screen);
    gdi::SetVisibleAreaProvider(nullptr);
}

// ScrollDC moves the pixels of the scroll rectangle and reports what it uncovered, also where the source was
// covered by another window.
TEST(Screen, ScrollDCReportsTheUncoveredRegion)
{
    ASSERT_TRUE(gdi::SetScreenFormat(64, 48, 8));
    gdi::SetVisibleAreaProvider(Provide);
    HDC dc = gdi::CreateWindowDC(HWND(7), 0);
    // A gradient of indexes across the window's client area.
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x)
            SetPixel(dc, x, y, PALETTEINDEX(static_cast<WORD>((x + y) % 20)));
    const BYTE before = gdi::ScreenRow(5 + 25)[10 + 35];
    HRGN update = CreateRectRgn(0, 0, 0, 0);
    RECT box{};
    const RECT all{0, 0, 40, 30};
    ASSERT_TRUE(ScrollDC(dc, -5, 0, &all, &all, update, &box));
    // The strip at the right is uncovered, and so is where the covered square's pixels would have landed.
    EXPECT_EQ(box.right, 40);
    EXPECT_TRUE(PtInRegion(update, 37, 2));
    EXPECT_FALSE(PtInRegion(update, 2, 2));
    // The cover lies at client (10, 5)-(20, 15): what lands at (7, 10) came from under it; (15, 10) came from (20, 10),
    // which was visible.
    EXPECT_TRUE(PtInRegion(update, 7, 10));
    EXPECT_FALSE(PtInRegion(update, 15, 10));
    EXPECT_EQ(gdi::ScreenRow(5 + 25)[10 + 30], before); // moved five to the left
    DeleteObject(update);
    gdi::DestroyWindowDC(dc);
    gdi::SetVisibleAreaProvider(nullptr);
}

// A screen context made before the screen changes size draws on the whole of the new screen.
TEST(Screen, ContextsFollowTheScreenSize)
{
    ASSERT_TRUE(gdi::SetScreenFormat(20, 10, 24));
    HDC dc = CreateDC("DISPLAY", nullptr, nullptr, nullptr);
    PatBlt(dc, 0, 0, 100, 100, WHITENESS);
    ASSERT_TRUE(gdi::SetScreenFormat(40, 30, 8));
    EXPECT_EQ(GetDeviceCaps(dc, HORZRES), 40);
    EXPECT_EQ(GetDeviceCaps(dc, BITSPIXEL), 8);
    PatBlt(dc, 0, 0, 100, 100, WHITENESS);
    EXPECT_EQ(gdi::ScreenRow(29)[39], 255);
    const gdi::Damage d = gdi::TakeDamage();
    EXPECT_EQ(d.bounds, (RECT{0, 0, 40, 30}));
    DeleteDC(dc);
}

// The same scene at every depth, saved for a look.
TEST(Screen, SceneAtEveryDepth)
{
    for (int depth : {1, 4, 8, 24}) {
        ASSERT_TRUE(gdi::SetScreenFormat(160, 120, depth));
        HDC dc = CreateDC("DISPLAY", nullptr, nullptr, nullptr);
        PatBlt(dc, 0, 0, 160, 120, WHITENESS);
        HPEN wide = CreatePen(PS_SOLID, 4, RGB(0, 0, 128));
        HBRUSH hatch = CreateHatchBrush(HS_DIAGCROSS, RGB(255, 0, 0));
        SelectObject(dc, wide);
        SelectObject(dc, hatch);
        RoundRect(dc, 8, 8, 80, 60, 20, 16);
        SelectObject(dc, (HPEN)GetStockObject(BLACK_PEN));
        SelectObject(dc, (HBRUSH)GetStockObject(LTGRAY_BRUSH));
        Ellipse(dc, 70, 20, 150, 100);
        const POINT star[5] = {{40, 65}, {60, 115}, {10, 85}, {70, 85}, {20, 115}};
        SetPolyFillMode(dc, ALTERNATE);
        SelectObject(dc, (HBRUSH)GetStockObject(DKGRAY_BRUSH));
        Polygon(dc, star, 5);
        HPEN dash = CreatePen(PS_DASH, 1, RGB(0, 128, 0));
        SelectObject(dc, dash);
        MoveTo(dc, 0, 110);
        LineTo(dc, 160, 70);
        SelectObject(dc, (HPEN)GetStockObject(BLACK_PEN));
        SetBkMode(dc, TRANSPARENT);
        TextOut(dc, 86, 52, "Depth", 5);
        SelectObject(dc, (HBRUSH)GetStockObject(WHITE_BRUSH));
        DeleteObject(wide);
        DeleteObject(hatch);
        DeleteObject(dash);
        std::vector<std::uint32_t> rgb(std::size_t{160} * 120);
        gdi::ScreenToRgb32(RECT{0, 0, 160, 120}, rgb.data(), 160);
        EXPECT_TRUE(
            gditest::WritePng(gditest::ScreenshotPath("scene_" + std::to_string(depth) + ".png"), 160, 120, rgb));
        // Black, white and the light gray of the ellipse are there at every depth but 1, where the gray brush is
        // a pattern of mostly white with some black.
        if (depth == 1) {
            int black = 0;
            for (int y = 28; y < 36; ++y)
                for (int x = 100; x < 108; ++x)
                    black += rgb[static_cast<size_t>(y * 160 + x)] == 0 ? 1 : 0;
            EXPECT_GT(black, 0);
            EXPECT_LT(black, 32);
        } else {
            EXPECT_EQ(rgb[static_cast<size_t>(60 * 160 + 110)], 0xC0C0C0u);
        }
        DeleteDC(dc);
    }
}

// A solid brush of a colour that a 16-colour or monochrome screen lacks (palette-relative or not) fills with a
// pattern of its colours as light on the whole as the colour asked for, so that fills of different colours stay
// told apart; a colour the screen has fills solid, and so does the one that GetNearestColor gives.
TEST(Screen, SolidBrushesOfMissingColoursAreDithered)
{
    struct Case {
        int depth;
        COLORREF color;
        bool solid;
        bool nearest = false; // the brush takes GetNearestColor of the colour
    };
    for (const Case c :
         {Case{4, RGB(0, 0, 128), true}, Case{4, RGB(192, 192, 192), true}, Case{4, RGB(64, 64, 64), false},
          Case{4, RGB(100, 200, 100), false}, Case{1, RGB(255, 255, 255), true}, Case{1, RGB(128, 128, 128), false},
          Case{1, RGB(40, 40, 40), false}, Case{4, PALETTERGB(200, 200, 200), false},
          Case{1, PALETTERGB(192, 192, 192), false}, Case{4, RGB(200, 200, 200), true, true},
          Case{1, PALETTERGB(192, 192, 192), true, true}}) {
        SCOPED_TRACE(c.depth);
        SCOPED_TRACE(c.color);
        ASSERT_TRUE(gdi::SetScreenFormat(32, 32, c.depth));
        HDC dc = CreateDC("DISPLAY", nullptr, nullptr, nullptr);
        HBRUSH brush = CreateSolidBrush(c.nearest ? GetNearestColor(dc, c.color) : c.color);
        const RECT all{0, 0, 32, 32};
        const HGDIOBJ old = SelectObject(dc, brush);
        PatBlt(dc, 0, 0, 32, 32, PATCOPY);
        SelectObject(dc, old);
        DeleteObject(brush);
        std::vector<std::uint32_t> rgb(std::size_t{32} * 32);
        gdi::ScreenToRgb32(all, rgb.data(), 32);
        DeleteDC(dc);
        const std::set<std::uint32_t> colours(rgb.begin(), rgb.end());
        EXPECT_EQ(colours.size() == 1, c.solid);
        if (c.nearest)
            continue;
        if (c.depth == 4) {
            const auto light = [](std::uint32_t p) {
                return 0.30 * double(p >> 16 & 0xFF) + 0.59 * double(p >> 8 & 0xFF) + 0.11 * double(p & 0xFF);
            };
            double mean = 0;
            for (const std::uint32_t p : rgb)
                mean += light(p) / double(rgb.size());
            const double asked = 0.30 * GetRValue(c.color) + 0.59 * GetGValue(c.color) + 0.11 * GetBValue(c.color);
            EXPECT_NEAR(mean, asked, 16);
        }
        if (c.depth == 1) {
            const double white = double(std::count(rgb.begin(), rgb.end(), 0xFFFFFFu)) / double(rgb.size());
            EXPECT_NEAR(white, GetRValue(c.color) / 255.0, 0.1);
        }
    }
}

// Grey text on a monochrome screen is half-toned: neither solid black like enabled text nor white and lost.
TEST(Screen, GreyTextOnAMonochromeScreenIsHalfToned)
{
    ASSERT_TRUE(gdi::SetScreenFormat(120, 40, 1));
    HDC dc = CreateDC("DISPLAY", nullptr, nullptr, nullptr);
    const auto inked = [&](COLORREF color) {
        PatBlt(dc, 0, 0, 120, 40, WHITENESS);
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, color);
        TextOut(dc, 4, 4, "Copy Paste", 10);
        std::vector<std::uint32_t> rgb(std::size_t{120} * 40);
        gdi::ScreenToRgb32(RECT{0, 0, 120, 40}, rgb.data(), 120);
        return static_cast<int>(std::count(rgb.begin(), rgb.end(), 0u));
    };
    const int black = inked(RGB(0, 0, 0));
    const int grey = inked(RGB(128, 128, 128));
    EXPECT_GT(black, 60);
    EXPECT_GT(grey, black / 3);
    EXPECT_LT(grey, black);
    // Every other pixel, yet every row of a stroke keeps one, so that letters are not broken into pieces.
    const auto shot = [&](COLORREF color) {
        inked(color);
        std::vector<std::uint32_t> rgb(std::size_t{120} * 40);
        gdi::ScreenToRgb32(RECT{0, 0, 120, 40}, rgb.data(), 120);
        return rgb;
    };
    const std::vector<std::uint32_t> solid = shot(RGB(0, 0, 0)), half = shot(RGB(128, 128, 128));
    const auto ink = [](const std::vector<std::uint32_t>& rgb, int x, int y) {
        return x >= 0 && x < 120 && rgb[static_cast<std::size_t>(y) * 120 + x] == 0u;
    };
    int strokePixels = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 120; ++x) {
            EXPECT_FALSE(ink(half, x, y) && ink(half, x + 1, y)) << x << "," << y;
            if (ink(solid, x, y)) {
                ++strokePixels;
                EXPECT_TRUE(ink(half, x - 1, y) || ink(half, x, y) || ink(half, x + 1, y)) << x << "," << y;
            }
        }
    EXPECT_GT(strokePixels, 60);
    EXPECT_EQ(inked(RGB(192, 192, 192)), 0) << "light grey stays white, as the monochrome rule has it";
    // On a dark background (a highlighted menu item) the half-tone is white.
    PatBlt(dc, 0, 0, 120, 40, BLACKNESS);
    SetBkColor(dc, RGB(0, 0, 128));
    SetTextColor(dc, RGB(128, 128, 128));
    TextOut(dc, 4, 4, "Copy Paste", 10);
    std::vector<std::uint32_t> onDark(std::size_t{120} * 40);
    gdi::ScreenToRgb32(RECT{0, 0, 120, 40}, onDark.data(), 120);
    EXPECT_EQ(std::count(onDark.begin(), onDark.end(), 0xFFFFFFu), grey);
    DeleteDC(dc);
    ASSERT_TRUE(gdi::SetScreenFormat(120, 40, 24));
    HDC colour = CreateDC("DISPLAY", nullptr, nullptr, nullptr);
    SetTextColor(colour, RGB(128, 128, 128));
    TextOut(colour, 4, 4, "Copy", 4);
    std::vector<std::uint32_t> rgb(std::size_t{120} * 40);
    gdi::ScreenToRgb32(RECT{0, 0, 120, 40}, rgb.data(), 120);
    EXPECT_GT(std::count(rgb.begin(), rgb.end(), 0x808080u), 20) << "a colour screen draws grey text solid";
    DeleteDC(colour);
}
