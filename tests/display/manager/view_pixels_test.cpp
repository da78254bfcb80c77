// What an image view shows, at each screen depth and zoom: painting in bands, one drawing of the whole client
// at once, and moving the picture by scrolling all give the same pixels.
#include "images.h"
#include "screen.h"

#include <win/testing.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace {

// Smooth gradients with a fine texture, so that dithering and zoom both show.
std::uint32_t Photo(int x, int y)
{
    const int r = (x * 255 / 299 + (x * y % 7) * 3) & 0xFF;
    const int g = static_cast<int>(128 + 120 * std::sin((x + 2 * y) / 23.0));
    const int b = (y * 255 / 199) ^ ((x / 8) & 1) * 40;
    return static_cast<std::uint32_t>(r << 16 | (g & 0xFF) << 8 | (b & 0xFF));
}

struct Case {
    int depth;
    int bits;
    int zoom;
};

std::string Name(const ::testing::TestParamInfo<Case>& info)
{
    const Case& c = info.param;
    return "screen" + std::to_string(c.depth) + "_image" + std::to_string(c.bits) + "_zoom" +
           (c.zoom < 0 ? "by" + std::to_string(-c.zoom) : std::to_string(c.zoom));
}

class ViewPixels : public ::testing::TestWithParam<Case> {};

RECT ClientOnScreen(HWND view)
{
    RECT rc{};
    GetClientRect(view, &rc);
    POINT corner{0, 0};
    ClientToScreen(view, &corner);
    OffsetRect(&rc, corner.x, corner.y);
    return rc;
}

TEST_P(ViewPixels, BandsWholeDrawingAndScrollingAgree)
{
    const Case c = GetParam();
    testscreen::Manager manager(c.depth);
    ASSERT_GE(manager.driver().value(), 32);
    const MHANDLE image = testimg::Make(300, 200, c.bits, [&](int x, int y) {
        const std::uint32_t p = Photo(x, y);
        return c.bits == 8 ? p & 0xE0E0C0 : p;
    });
    const HWND parent = testscreen::PlainWindow(0, 0, 420, 320);
    const HWND view =
        CreateWindow(DSP_CLASS_VIEW, "", WS_CHILD | WS_VISIBLE, 7, 9, 251, 163, parent, HMENU(1), HINSTANCE{}, nullptr);
    SendMessage(view, WM_DSPSETIMAGE, 0, static_cast<LPARAM>(image));
    SendMessage(view, WM_DSPVIEW, DSPV_SETZOOM, static_cast<WORD>(c.zoom));
    SendMessage(view, WM_DSPVIEW, DSPV_SETSCROLL, MAKELONG(13, 11));
    ui::Pump();
    const RECT area = ClientOnScreen(view);
    const auto banded = testscreen::Pixels(area);

    // The same client drawn by the driver in one call, from the view's scroll position.
    const DWORD scroll = static_cast<DWORD>(SendMessage(view, WM_DSPVIEW, DSPV_GETSCROLL, 0));
    const HPALETTE palette = QIV_DSP_GETHANDLEPALETTE(image, DSP_PAL_DEFAULT);
    const HDC dc = GetDC(view);
    const HPALETTE old = SelectPalette(dc, palette, FALSE);
    RealizePalette(dc);
    QIV_DSP_HANDLETODISPLAY(dc, image, LOWORD(scroll), HIWORD(scroll), 0, 0, area.right - area.left,
                            area.bottom - area.top, c.zoom, 0, nullptr);
    SelectPalette(dc, old, FALSE);
    ReleaseDC(view, dc);
    DeleteObject(palette);
    EXPECT_EQ(banded, testscreen::Pixels(area)) << "bands differ from one drawing";

    // Scrolled by lines and pages, in both directions: the moved pixels and the painted strips equal a full
    // repaint.
    const std::pair<UINT, WORD> moves[] = {{WM_VSCROLL, SB_LINEDOWN}, {WM_HSCROLL, SB_LINEDOWN},
                                           {WM_VSCROLL, SB_PAGEDOWN}, {WM_HSCROLL, SB_LINEUP},
                                           {WM_VSCROLL, SB_LINEUP},   {WM_HSCROLL, SB_PAGEDOWN}};
    for (const auto& [message, code] : moves) {
        SendMessage(view, message, code, 0);
        ui::Pump();
        const auto scrolled = testscreen::Pixels(area);
        InvalidateRect(view, nullptr, TRUE);
        ui::Pump();
        ASSERT_EQ(scrolled, testscreen::Pixels(area)) << "after scroll message " << message << " code " << code;
    }
    DestroyWindow(parent);
    QIV_MMS_FREEIMG(image);
}

INSTANTIATE_TEST_SUITE_P(Screens, ViewPixels,
                         ::testing::Values(Case{24, 24, 1}, Case{24, 24, 3}, Case{24, 24, -2}, Case{24, 8, 2},
                                           Case{8, 24, 1}, Case{8, 24, 3}, Case{8, 24, -3}, Case{8, 8, 1},
                                           Case{8, 1, 4}, Case{4, 24, 1}, Case{4, 24, 2}, Case{4, 8, -2},
                                           Case{1, 24, 1}, Case{1, 24, 5}, Case{1, 1, -3}, Case{1, 8, 1}),
                         Name);

} // namespace
