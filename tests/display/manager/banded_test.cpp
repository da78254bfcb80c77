// The manager's banded drawing of DIBs and images, at each screen depth and zoom, against one drawing of the
// whole picture by the driver itself; the viewport and the caller's clip place and cut it.
#include "images.h"
#include "screen.h"

#include <win/testing.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

constexpr int kWidth = 37;
constexpr int kHeight = 53;

// A packed DIB (header, 256 colours, bits) with distinct colours per pixel.
struct Dib {
    std::vector<BYTE> bytes;
    BITMAPINFOHEADER* header() { return reinterpret_cast<BITMAPINFOHEADER*>(bytes.data()); }
    char* bits() { return reinterpret_cast<char*>(bytes.data() + sizeof(BITMAPINFOHEADER) + 256 * sizeof(RGBQUAD)); }
};

Dib MakeDib(int bits)
{
    Dib d;
    const int pitch = bits == 24 ? (3 * kWidth + 3) / 4 * 4 : (kWidth + 3) / 4 * 4;
    d.bytes.assign(40 + 256 * 4 + pitch * kHeight, 0);
    auto* bi = d.header();
    bi->biSize = 40;
    bi->biWidth = kWidth;
    bi->biHeight = kHeight;
    bi->biPlanes = 1;
    bi->biBitCount = static_cast<WORD>(bits);
    bi->biSizeImage = static_cast<DWORD>(pitch * kHeight);
    auto* colours = reinterpret_cast<RGBQUAD*>(d.bytes.data() + 40);
    for (int i = 0; i < 256; ++i)
        colours[i] = {static_cast<BYTE>(i * 7), static_cast<BYTE>(255 - i), static_cast<BYTE>(i * 3), 0};
    auto* pixels = reinterpret_cast<BYTE*>(d.bits());
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            BYTE* p = pixels + std::size_t(y) * pitch + std::size_t(bits == 24 ? 3 * x : x);
            if (bits == 24) {
                p[0] = static_cast<BYTE>(x * 6), p[1] = static_cast<BYTE>(y * 4), p[2] = static_cast<BYTE>(x * y);
            } else {
                p[0] = static_cast<BYTE>((x * 5 + y * 3) & 0xFF);
            }
        }
    return d;
}

int Zoomed(int zoom, int n)
{
    return zoom <= -2 ? (n - zoom - 1) / -zoom : n * (zoom >= 2 ? zoom : 1);
}

// Sets the viewport's device and image points for a case and puts the earlier ones back after it.
class Viewport {
public:
    Viewport(DWORD device, DWORD image) : device_(QIV_DSP_GETVIEWPORT(FALSE)), image_(QIV_DSP_GETVIEWPORT(TRUE))
    {
        QIV_DSP_SETVIEWPORT(device, FALSE);
        QIV_DSP_SETVIEWPORT(image, TRUE);
    }
    ~Viewport()
    {
        QIV_DSP_SETVIEWPORT(device_, FALSE);
        QIV_DSP_SETVIEWPORT(image_, TRUE);
    }

private:
    DWORD device_, image_;
};

// The screen's pixels in `area` after draw(dc) on the window, repainted first; a palette given is realised
// around the drawing (the manager's banded displays realise theirs).
template <class Draw>
auto Drawn(HWND window, const RECT& area, HPALETTE palette, Draw&& draw)
{
    InvalidateRect(window, nullptr, TRUE);
    ui::Pump();
    const HDC dc = GetDC(window);
    const HPALETTE old = palette ? SelectPalette(dc, palette, FALSE) : HPALETTE{};
    if (palette)
        RealizePalette(dc);
    draw(dc);
    if (palette)
        SelectPalette(dc, old, FALSE);
    ReleaseDC(window, dc);
    return testscreen::Pixels(area);
}

struct Case {
    int depth;
    int bits;
    int zoom;
};

class BandedDib : public ::testing::TestWithParam<Case> {};

// Without dithering (8-bit DIBs are copied; a true-colour screen takes colours as they are), a DIB drawn in
// bands shows the same pixels as one drawing of the whole DIB.
TEST_P(BandedDib, EqualsOneWholeDrawing)
{
    const Case c = GetParam();
    testscreen::Manager manager(c.depth);
    ASSERT_GE(manager.driver().value(), 32);
    Dib dib = MakeDib(c.bits);
    const int cx = Zoomed(c.zoom, kWidth), cy = Zoomed(c.zoom, kHeight);
    const HWND window = testscreen::PlainWindow(10, 10, cx + 20, cy + 20);
    const HPALETTE palette = QIV_DSP_GETDIBPALETTE(dib.header(), DSP_PAL_DEFAULT);
    const Viewport viewport(MAKELONG(5, 7), 0);
    const RECT area{15, 17, 15 + cx, 17 + cy};
    const auto banded = Drawn(window, area, HPALETTE{}, [&](HDC dc) {
        EXPECT_NE(QIV_DSP_DISPLAYDIB(dc, nullptr, dib.header(), dib.bits(), palette, c.zoom), 0u);
    });
    // The whole DIB from the scan line that its lowest shown row comes from.
    const int n = c.zoom <= -2 ? -c.zoom : 1;
    const int lowest = c.zoom <= -2 ? kHeight - 1 - n * (cy - 1) : 0;
    EXPECT_EQ(banded, Drawn(window, area, palette, [&](HDC dc) {
                  EXPECT_EQ(
                      QIV_DSP_DIBTODISPLAY(dc, dib.header(), dib.bits(), 0, lowest, 5, 7, cx, cy, c.zoom, 0, nullptr),
                      1);
              }));
    DeleteObject(palette);
    DestroyWindow(window);
}

INSTANTIATE_TEST_SUITE_P(DepthsAndZooms, BandedDib,
                         ::testing::Values(Case{8, 8, 1}, Case{8, 8, 3}, Case{8, 8, 5}, Case{8, 8, -2}, Case{8, 8, -3},
                                           Case{24, 24, 1}, Case{24, 24, 3}, Case{24, 24, 7}, Case{24, 24, -3},
                                           Case{24, 8, 2}, Case{24, 8, -4}, Case{8, 24, 1}));

class BandedImage : public ::testing::TestWithParam<Case> {};

// An image drawn in bands through the viewport shows what one drawing of the same part shows, on every screen
// depth (the dither pattern is tied to the image, so bands cannot shift it), also with a budget that gives
// fewer rows than one zoom step for a wide clip.
TEST_P(BandedImage, EqualsOneWholeDrawing)
{
    const Case c = GetParam();
    testscreen::Manager manager(c.depth, 1600, 600);
    ASSERT_GE(manager.driver().value(), 32);
    const int width = c.zoom >= 2 ? 1500 / c.zoom + 3 : 301;
    const MHANDLE image = testimg::Make(width, 83, c.bits, [](int x, int y) {
        return static_cast<std::uint32_t>((x * 5 & 0xFF) << 16 | (y * 3 & 0xFF) << 8 | ((x * y) & 0xC0));
    });
    const int x0 = 3, y0 = 5;
    const int cx = Zoomed(c.zoom, width - x0), cy = Zoomed(c.zoom, 83 - y0);
    const HWND window = testscreen::PlainWindow(0, 0, 1600, 600);
    const HPALETTE palette = QIV_DSP_GETHANDLEPALETTE(image, DSP_PAL_DEFAULT);
    const Viewport viewport(MAKELONG(11, 13), MAKELONG(x0, y0));
    const RECT area{11, 13, std::min(1600, 11 + cx), std::min(600, 13 + cy)};
    const auto banded = Drawn(window, area, HPALETTE{}, [&](HDC dc) {
        EXPECT_NE(QIV_DSP_DISPLAYMHANDLE(dc, nullptr, image, palette, c.zoom), 0u);
    });
    EXPECT_EQ(banded, Drawn(window, area, palette, [&](HDC dc) {
                  EXPECT_EQ(QIV_DSP_HANDLETODISPLAY(dc, image, x0, y0, 11, 13, cx, cy, c.zoom, 0, nullptr), 1);
              }));
    DeleteObject(palette);
    DestroyWindow(window);
    QIV_MMS_FREEIMG(image);
}

INSTANTIATE_TEST_SUITE_P(DepthsAndZooms, BandedImage,
                         ::testing::Values(Case{8, 24, 1}, Case{8, 24, 3}, Case{8, 24, -2}, Case{8, 8, 16},
                                           Case{4, 24, 2}, Case{4, 8, -3}, Case{1, 24, 1}, Case{1, 1, 5},
                                           Case{24, 24, 16}, Case{24, 24, -3}, Case{24, 8, 7}, Case{24, 1, 1}));

// The caller's clip and the viewport cut and place the drawing: nothing lands outside the clip, and what lands
// inside is the same as a drawing without clip.
TEST(BandedDisplay, ClipAndViewportCutTheDrawing)
{
    testscreen::Manager manager(24);
    ASSERT_GE(manager.driver().value(), 32);
    Dib dib = MakeDib(24);
    const HWND window = testscreen::PlainWindow(0, 0, 200, 200);
    const DWORD savedDevice = QIV_DSP_GETVIEWPORT(FALSE), savedImage = QIV_DSP_GETVIEWPORT(TRUE);
    QIV_DSP_SETVIEWPORT(MAKELONG(20, 30), FALSE);
    QIV_DSP_SETVIEWPORT(MAKELONG(4, 6), TRUE);
    HDC dc = GetDC(window);
    QIV_DSP_DISPLAYDIB(dc, nullptr, dib.header(), dib.bits(), HPALETTE{}, 3);
    ReleaseDC(window, dc);
    const auto whole = testscreen::Pixels({0, 0, 200, 200});
    // The image point (4, 6) lies at the device point (20, 30): nothing is drawn above or left of it.
    EXPECT_EQ(ui::Shot().at(19, 40), 0xFFFFFFu);
    EXPECT_EQ(ui::Shot().at(40, 29), 0xFFFFFFu);
    EXPECT_NE(ui::Shot().at(21, 31), 0xFFFFFFu);

    InvalidateRect(window, nullptr, TRUE);
    ui::Pump();
    RECT clip{31, 35, 77, 91};
    dc = GetDC(window);
    QIV_DSP_DISPLAYDIB(dc, &clip, dib.header(), dib.bits(), HPALETTE{}, 3);
    ReleaseDC(window, dc);
    const ui::Screen cut = ui::Shot();
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 200; ++x) {
            const bool inside = x >= clip.left && x < clip.right && y >= clip.top && y < clip.bottom;
            ASSERT_EQ(cut.at(x, y), inside ? whole[y * 200 + x] : 0xFFFFFFu) << x << "," << y;
        }
    // A clip that misses the picture draws nothing and still answers nonzero.
    RECT away{150, 150, 190, 190};
    QIV_DSP_SETVIEWPORT(MAKELONG(0, 0), FALSE);
    dc = GetDC(window);
    EXPECT_NE(QIV_DSP_DISPLAYDIB(dc, &away, dib.header(), dib.bits(), HPALETTE{}, 1), 0u);
    ReleaseDC(window, dc);
    QIV_DSP_SETVIEWPORT(savedDevice, FALSE);
    QIV_DSP_SETVIEWPORT(savedImage, TRUE);
    DestroyWindow(window);
}

} // namespace
