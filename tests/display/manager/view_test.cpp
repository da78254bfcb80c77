// The view windows and their protocol: coordinates, clamping, zoom, scrolling, fitting, copying and the
// callback, on a QIVView over a real image and on a QIVMTFView over a metafile.
#include "images.h"
#include "screen.h"

#include <win/testing.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

std::uint32_t Ramp(int x, int y)
{
    return static_cast<std::uint32_t>((x * 3 & 0xFF) << 16 | (y * 5 & 0xFF) << 8 | ((x ^ y) & 0xFF));
}

LRESULT Request(HWND view, WPARAM request, LPARAM lParam = 0)
{
    return SendMessage(view, WM_DSPVIEW, request, lParam);
}

template <class T>
LRESULT Request(HWND view, WPARAM request, T* argument)
{
    return SendMessage(view, WM_DSPVIEW, request, reinterpret_cast<LPARAM>(argument));
}

struct ViewFixture : ::testing::Test {
    testscreen::Manager manager{24};
    HWND parent = testscreen::PlainWindow(0, 0, 400, 300);
    HWND view = CreateWindow(DSP_CLASS_VIEW, "", WS_CHILD | WS_VISIBLE, 10, 10, 120, 80, parent, HMENU(5), HINSTANCE{},
                             nullptr);
    MHANDLE image = testimg::Make(200, 100, 24, Ramp);

    void SetUp() override
    {
        ASSERT_TRUE(view);
        ASSERT_EQ(SendMessage(view, WM_DSPSETIMAGE, 0, static_cast<LPARAM>(image)), static_cast<LRESULT>(MMS_NOIMAGE));
        ui::Pump();
    }
    void TearDown() override
    {
        DestroyWindow(parent);
        QIV_MMS_FREEIMG(image);
    }
};

TEST_F(ViewFixture, ClampsAndTestsPointsAgainstTheImage)
{
    POINT p{-5, 300};
    EXPECT_EQ(Request(view, DSPV_CLAMPPOINT, &p), 0);
    EXPECT_EQ(p.x, 0);
    EXPECT_EQ(p.y, 100);
    POINT edge{200, 0}, inside{199, 99};
    EXPECT_EQ(Request(view, DSPV_PTINIMAGE, &edge), 0);
    EXPECT_EQ(Request(view, DSPV_PTINIMAGE, &inside), 1);
    RECT size{};
    EXPECT_EQ(Request(view, DSPV_GETIMAGESIZE, &size), 0);
    EXPECT_EQ(size, (RECT{0, 0, 200, 100}));
}

TEST_F(ViewFixture, ZoomIsKeptAndReturnedAsThePreviousOne)
{
    EXPECT_EQ(Request(view, DSPV_GETZOOM), 1);
    EXPECT_EQ(Request(view, DSPV_SETZOOM, 1), 1);
    EXPECT_EQ(Request(view, DSPV_SETZOOM, static_cast<WORD>(-3)), 1);
    EXPECT_EQ(Request(view, DSPV_SETZOOM, 4), -3);
    EXPECT_EQ(Request(view, DSPV_GETZOOM), 4);
}

// Client and image coordinates at an enlargement and a reduction, with the view scrolled; an enlarged client
// point inside an image pixel goes to that pixel.
TEST_F(ViewFixture, ConvertsBetweenClientAndImageWithZoomAndScroll)
{
    struct Case {
        int zoom;
        POINT client, image;
    };
    for (const Case c : {Case{2, {10, 8}, {5, 4}}, Case{-3, {10, 7}, {30, 21}}, Case{1, {10, 7}, {10, 7}}}) {
        SCOPED_TRACE(c.zoom);
        Request(view, DSPV_SETZOOM, static_cast<WORD>(c.zoom));
        Request(view, DSPV_SETSCROLL, MAKELONG(6, 3));
        const DWORD scroll = static_cast<DWORD>(Request(view, DSPV_GETSCROLL));
        const int dx = LOWORD(scroll), dy = HIWORD(scroll);
        POINT p = c.client;
        Request(view, DSPV_CLIENTTOIMAGEPT, &p);
        EXPECT_EQ(p.x, c.image.x + dx);
        EXPECT_EQ(p.y, c.image.y + dy);
        Request(view, DSPV_IMAGETOCLIENTPT, &p);
        EXPECT_EQ(p.x, c.client.x);
        EXPECT_EQ(p.y, c.client.y);
        RECT r{c.client.x, c.client.y, c.client.x * 2, c.client.y * 2};
        Request(view, DSPV_CLIENTTOIMAGERECT, &r);
        EXPECT_EQ(r.left, c.image.x + dx);
        EXPECT_EQ(r.bottom, c.image.y * 2 + dy);
    }
    POINT inside{11, 9};
    Request(view, DSPV_SETZOOM, 2);
    Request(view, DSPV_SETSCROLL, 0);
    Request(view, DSPV_CLIENTTOIMAGEPT, &inside);
    EXPECT_EQ(inside.x, 5);
    EXPECT_EQ(inside.y, 4);
}

// The scroll range is what the client does not show; a position beyond it stops at its end, and the result is
// the vertical range.
TEST_F(ViewFixture, ScrollStopsAtTheRangeAndAnswersTheVerticalRange)
{
    RECT client{};
    GetClientRect(view, &client);
    const int maxX = 200 - client.right;
    const int maxY = 100 - client.bottom;
    ASSERT_GT(maxX, 0);
    ASSERT_GT(maxY, 0);
    EXPECT_EQ(Request(view, DSPV_SETSCROLL, MAKELONG(500, 500)), MAKELONG(0, static_cast<WORD>(maxY)));
    EXPECT_EQ(Request(view, DSPV_GETSCROLL), MAKELONG(static_cast<WORD>(maxX), static_cast<WORD>(maxY)));
    // A layout for a larger client pulls the position back, so that no space is left past the image.
    MoveWindow(view, 10, 10, 190, 95, TRUE);
    GetClientRect(view, &client);
    EXPECT_EQ(LOWORD(Request(view, DSPV_GETSCROLL)), 200 - client.right);
}

// Positions of a reduced view are multiples of the reduction: one line down from 0 at 1:3 gives 9, not 8.
TEST_F(ViewFixture, ReducedScrollingKeepsToTheReduction)
{
    MoveWindow(view, 10, 10, 30, 20, TRUE);
    Request(view, DSPV_SETZOOM, static_cast<WORD>(-3));
    SendMessage(view, WM_HSCROLL, SB_LINEDOWN, 0);
    EXPECT_EQ(LOWORD(Request(view, DSPV_GETSCROLL)), 9);
    SendMessage(view, WM_HSCROLL, SB_PAGEDOWN, 0);
    EXPECT_EQ(LOWORD(Request(view, DSPV_GETSCROLL)), 42);
    SendMessage(view, WM_HSCROLL, SB_PAGEUP, 0);
    EXPECT_EQ(LOWORD(Request(view, DSPV_GETSCROLL)), 12);
}

TEST_F(ViewFixture, PaletteFlagsAndRepaintSetting)
{
    EXPECT_EQ(Request(view, DSPV_GETBACKPALETTE), 0);
    EXPECT_EQ(Request(view, DSPV_SETFOREPALETTE, 0), 0);
    EXPECT_EQ(Request(view, DSPV_GETBACKPALETTE), 1);
    EXPECT_EQ(Request(view, DSPV_SETFOREPALETTE, 1), 1);
    EXPECT_EQ(Request(view, DSPV_SETPALREPAINT, 1), 0);
    EXPECT_EQ(Request(view, DSPV_GETPALREPAINT), 1);
}

// The fitting zoom is the first reduction at which a window of the view's style holds the image in the area.
TEST_F(ViewFixture, FitZoomFindsTheFirstReductionThatFits)
{
    RECT area{0, 0, 400, 300};
    EXPECT_EQ(Request(view, DSPV_FITZOOM, &area), 1);
    EXPECT_EQ(area, (RECT{10, 10, 210, 110}));
    RECT small{0, 0, 80, 60};
    EXPECT_EQ(Request(view, DSPV_FITZOOM, &small), -3);
    EXPECT_EQ(small.right - small.left, 67);
    EXPECT_EQ(small.bottom - small.top, 34);
    EXPECT_LE(small.right, 80);
}

// A copied part holds exactly the image's pixels of that part; corners outside are clamped first.
TEST_F(ViewFixture, CopyDibHoldsTheCroppedPixels)
{
    RECT part{190, 95, 150, 60};
    QIV_MISC_CHECKRECT(&part, &part);
    RECT wide{150, 60, 260, 130};
    const LRESULT dib = Request(view, DSPV_COPYDIB, &wide);
    ASSERT_NE(dib, 0);
    const MHANDLE back = QIV_MMS_DIBTOMHANDLE(HGLOBAL(static_cast<WORD>(dib)));
    ASSERT_TRUE(mms::IsHandle(back));
    IMGHEADEREXT header{};
    QIV_MMS_GETIMGHEADEREXT(back, &header);
    EXPECT_EQ(header.wWidth, 50);
    EXPECT_EQ(header.wHeight, 40);
    mms::LockedLines lines(back, 0, 40, mms::Access::Read);
    ASSERT_EQ(lines.size(), 40);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 50; ++x) {
            const BYTE* p = lines[y].data() + 3 * std::size_t(x);
            ASSERT_EQ(static_cast<std::uint32_t>(p[0] << 16 | p[1] << 8 | p[2]), Ramp(150 + x, 60 + y));
        }
    QIV_MMS_FREEIMG(back);
    GlobalFree(HGLOBAL(static_cast<WORD>(dib)));
}

// A copied bitmap holds the part drawn at 1:1 whatever the view's zoom: on a true-colour screen each pixel is the
// image's colour through the driver's gamma.
TEST_F(ViewFixture, CopyBitmapDrawsThePartAtFullSize)
{
    Request(view, DSPV_SETZOOM, 3);
    RECT part{150, 60, 190, 85};
    const LRESULT copied = Request(view, DSPV_COPYBITMAP, &part);
    ASSERT_NE(copied, 0);
    const HBITMAP bitmap(static_cast<WORD>(copied));
    BITMAP info{};
    GetObject(bitmap, sizeof info, &info);
    EXPECT_EQ(info.bmWidth, 40);
    EXPECT_EQ(info.bmHeight, 25);
    const HDC memory = CreateCompatibleDC(HDC{});
    const HGDIOBJ old = SelectObject(memory, bitmap);
    for (const POINT p : {POINT{0, 0}, POINT{39, 24}, POINT{17, 9}}) {
        const std::uint32_t c = Ramp(150 + p.x, 60 + p.y);
        PALETTEENTRY e{static_cast<BYTE>(c >> 16), static_cast<BYTE>(c >> 8), static_cast<BYTE>(c), 0};
        QIV_DSP_GAMMAMAPPING(1, &e);
        EXPECT_EQ(GetPixel(memory, p.x, p.y) & 0xFFFFFF, RGB(e.peRed, e.peGreen, e.peBlue)) << p.x << "," << p.y;
    }
    SelectObject(memory, old);
    DeleteDC(memory);
    DeleteObject(bitmap);
}

std::vector<UINT> g_seen;
LRESULT Recording(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    g_seen.push_back(message);
    return DefWindowProc(hwnd, message, wParam, lParam);
}

// The owner's callback receives what the view does not handle, and is told after each painted band.
TEST_F(ViewFixture, CallbackGetsMouseAndPaintedBands)
{
    EXPECT_EQ(Request(view, DSPV_SETCALLBACK, &Recording), 0);
    EXPECT_EQ(Request(view, DSPV_GETCALLBACK), reinterpret_cast<LRESULT>(&Recording));
    g_seen.clear();
    ui::Click(ui::ScreenPoint(view, {20, 20}));
    ui::Pump();
    EXPECT_NE(std::find(g_seen.begin(), g_seen.end(), WM_LBUTTONDOWN), g_seen.end());
    InvalidateRect(view, nullptr, TRUE);
    ui::Pump();
    EXPECT_NE(std::find(g_seen.begin(), g_seen.end(), WM_VIEWPAINTED), g_seen.end());
}

TEST_F(ViewFixture, ClearingGivesTheImageBackAndEndsTheProtocol)
{
    EXPECT_EQ(SendMessage(view, WM_DSPSETIMAGE, 0, static_cast<LPARAM>(FailureResult(MMS_ERR_MHANDLE))), 0);
    EXPECT_EQ(SendMessage(view, WM_DSPCLEARIMAGE, 0, 0), static_cast<LRESULT>(image));
    EXPECT_EQ(Request(view, DSPV_GETZOOM), 0);
    EXPECT_EQ(SendMessage(view, WM_DSPCLEARIMAGE, 0, 0), static_cast<LRESULT>(MMS_NOIMAGE));
    // The view never frees the image.
    IMGHEADEREXT header{};
    EXPECT_FALSE(IsFailure(QIV_MMS_GETIMGHEADEREXT(image, &header)));
}

// A metafile picture whose bounds start at (100, 50): its image coordinates are those bounds in pixels.
TEST(MetafileView, ImageCoordinatesStartAtTheBounds)
{
    testscreen::Manager manager(24);
    const HWND parent = testscreen::PlainWindow(0, 0, 400, 300);
    const HWND view = CreateWindow(DSP_CLASS_MTFVIEW, "", WS_CHILD | WS_VISIBLE, 0, 0, 300, 200, parent, HMENU(6),
                                   HINSTANCE{}, nullptr);
    const HDC recorder = CreateMetaFile(nullptr);
    Rectangle(recorder, 100, 50, 200, 150);
    const HMETAFILE metafile = CloseMetaFile(recorder);
    const int dpi = GetDeviceCaps(GetDC(HWND{}), LOGPIXELSX);
    DSPMTFINFO info{metafile, {100, 50, 200, 150}, static_cast<WORD>(dpi)};
    EXPECT_EQ(SendMessage(view, WM_DSPSETMTF, 0, 0), 0);
    EXPECT_EQ(SendMessage(view, WM_DSPSETMTF, 0, reinterpret_cast<LPARAM>(&info)), static_cast<LRESULT>(MMS_NOIMAGE));
    RECT size{};
    Request(view, DSPV_GETIMAGESIZE, &size);
    EXPECT_EQ(size, (RECT{100, 50, 200, 150}));
    POINT corner{0, 0};
    Request(view, DSPV_CLIENTTOIMAGEPT, &corner);
    EXPECT_EQ(corner.x, 100);
    EXPECT_EQ(corner.y, 50);
    POINT out{0, 500};
    Request(view, DSPV_CLAMPPOINT, &out);
    EXPECT_EQ(out.x, 100);
    EXPECT_EQ(out.y, 150);
    // A copy is the metafile played at 1:1: the rectangle's black outline on white.
    RECT part{100, 50, 200, 150};
    const LRESULT bitmap = Request(view, DSPV_COPYBITMAP, &part);
    ASSERT_NE(bitmap, 0);
    const HDC memory = CreateCompatibleDC(HDC{});
    SelectObject(memory, HBITMAP(static_cast<WORD>(bitmap)));
    EXPECT_EQ(GetPixel(memory, 0, 0) & 0xFFFFFF, 0u);
    EXPECT_EQ(GetPixel(memory, 50, 50) & 0xFFFFFF, 0xFFFFFFu);
    DeleteDC(memory);
    DeleteObject(HBITMAP(static_cast<WORD>(bitmap)));
    EXPECT_EQ(SendMessage(view, WM_DSPCLEARMTF, 0, 0), static_cast<LRESULT>(metafile.value()));
    DestroyWindow(parent);
    DeleteMetaFile(metafile);
}

} // namespace
