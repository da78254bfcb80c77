// Screen capture: the captured image equals the screen, byte for byte in the image's stored form, on screens of
// 24 and 8 bits; the cursor is drawn in only when the mouse lies inside; the rubber band gives the dragged
// rectangle; the options dialog keeps its number field to digits and to 1 to 3600.
#include "desktop.h"

#include "qivcap.h"
#include "qivmms.h"

#include <win/testing.h>
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// A window whose client area is four columns of pure colours on two rows.
LRESULT PatternProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_PAINT) {
        PAINTSTRUCT ps;
        const HDC hdc = BeginPaint(hwnd, &ps);
        // Each cell is a pure colour with channels of 0 or 255, so a swap of channels, columns or
        // rows shows up in the bytes compared later.
        const COLORREF colours[2][4] = {{RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255), RGB(255, 255, 255)},
                                        {RGB(0, 0, 0), RGB(255, 255, 0), RGB(0, 255, 255), RGB(255, 0, 255)}};
        for (int r = 0; r < 2; ++r)
            for (int c = 0; c < 4; ++c) {
                const HBRUSH b = CreateSolidBrush(colours[r][c]);
                // Right and bottom are exclusive: the cell at r = 1, c = 2 covers x 20 to 29 and y
                // 10 to 19.
                const RECT rc{c * 10, r * 10, c * 10 + 10, r * 10 + 10};
                FillRect(hdc, &rc, b);
                DeleteObject(b);
            }
        EndPaint(hwnd, &ps);
        return 0;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

class Capture : public ::testing::Test {
protected:
    void SetUp() override
    {
        // SetUp runs before every test, but a window class can be registered just once in a
        // process, so the flag outlives the fixture object.
        static bool registered = false;
        if (!registered) {
            WNDCLASS wc{};
            wc.lpfnWndProc = PatternProc;
            wc.lpszClassName = "CapturePattern";
            RegisterClass(&wc);
            registered = true;
        }
        // A popup without a border has a client area as large as the window: 40 x 20 pixels,
        // exactly the four columns and two rows that PatternProc paints. The tests' rectangle 100,
        // 50, 140, 70 is this window in screen coordinates.
        hwnd = CreateWindow("CapturePattern", "", WS_POPUP | WS_VISIBLE, 100, 50, 40, 20, {}, {}, {}, nullptr);
        ui::Pump();
        // Parks the mouse outside the window, so that a test which wants the cursor in the picture
        // has to move it there itself.
        ui::MoveTo({600, 600});
        ui::Pump();
    }
    void TearDown() override
    {
        DestroyWindow(hwnd);
        ui::Pump();
        // Drops boxes left over from this test, since another test counts the boxes it caused.
        win::testing::TakeMessageBoxes();
    }

    // The image's rows in their stored form.
    static std::vector<BYTE> Stored(MHANDLE image, IMGHEADEREXT& h)
    {
        // The header comes first because the buffer is sized from it. The caller gets it back
        // through h and needs its wOneLineByte to find a row.
        QIV_MMS_GETIMGHEADEREXT(image, &h);
        std::vector<BYTE> rows(size_t(h.wOneLineByte) * h.wHeight);
        const RECT all{0, 0, h.wWidth, h.wHeight};
        QIV_MMS_READRECT(image, &all, rows.data(), MMS_FMT_STORED);
        return rows;
    }
    HWND hwnd{};
};

TEST_F(Capture, ARectangleOfA24BitScreenHoldsItsBytes)
{
    // Screen coordinates of the pattern window; the picture's pixel (0, 0) is the screen's (100,
    // 50).
    RECT rc{100, 50, 140, 70};
    const MHANDLE image = QIV_CAP_DOCAPTURE(CAPMODE_RECT, 0, 150, &rc);
    ASSERT_FALSE(IsFailure(image));
    IMGHEADEREXT h;
    const std::vector<BYTE> rows = Stored(image, h);
    EXPECT_EQ(h.wWidth, 40);
    EXPECT_EQ(h.wHeight, 20);
    EXPECT_EQ(h.wBitsPixel, 24);
    EXPECT_EQ(h.wXResolution, 150);
    // Stored red, green, blue: the first pixel of each column of the top and the bottom row.
    const BYTE top[4][3] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}};
    const BYTE bottom[4][3] = {{0, 0, 0}, {255, 255, 0}, {0, 255, 255}, {255, 0, 255}};
    // Rows are padded to a multiple of 4 bytes: 40 pixels take 120 bytes, which needs no padding,
    // so the bottom row starts at 19 * 120 = 2280.
    const size_t pitch = (40 * 3 + 3) & ~size_t(3);
    for (int c = 0; c < 4; ++c) {
        EXPECT_EQ(std::memcmp(&rows[size_t(c) * 30], top[c], 3), 0) << c;
        // A column is 10 pixels or 30 bytes wide. The added 3 moves one pixel to the right, so
        // column 2 is read at x = 21, still inside its colour.
        EXPECT_EQ(std::memcmp(&rows[19 * pitch + size_t(c) * 30 + 3], bottom[c], 3), 0) << c;
    }
    QIV_MMS_FREEIMG(image);
}

TEST_F(Capture, TheWholeScreenEqualsTheScreenAtEachDepth)
{
    for (int depth : {24, 8, 4}) {
        SCOPED_TRACE(depth);
        ui::UseScreen(320, 240, depth);
        ui::Pump();
        // The reference picture is taken before the capture, with nothing pumped in between, so
        // both see the same screen.
        const ui::Screen screen = ui::Shot();
        const MHANDLE image = QIV_CAP_DOCAPTURE(CAPMODE_SCREEN, 0, 96, nullptr);
        ASSERT_FALSE(IsFailure(image));
        IMGHEADEREXT h;
        const std::vector<BYTE> rows = Stored(image, h);
        ASSERT_EQ(h.wWidth, screen.width);
        ASSERT_EQ(h.wHeight, screen.height);
        RGBQUAD table[256];
        // The table is read at all depths but used below 24 bits only, where a stored pixel is an
        // index into it.
        QIV_MMS_GETCOLTAB(image, 0, 256, table);
        int wrong = 0;
        for (int y = 0; y < h.wHeight; ++y)
            for (int x = 0; x < h.wWidth; ++x) {
                // At 8 and at 4 bits a stored pixel takes one whole byte, so x is the byte offset;
                // at 24 bits it is 3 * x.
                const BYTE* p = &rows[size_t(y) * h.wOneLineByte + size_t(x) * (depth == 24 ? 3 : 1)];
                DWORD got;
                if (depth == 24) {
                    // Packs red, green and blue as 0xRRGGBB, the form that screen.at is compared
                    // in; pure red gives 0xFF0000.
                    got = DWORD(p[0]) << 16 | DWORD(p[1]) << 8 | p[2];
                } else {
                    const RGBQUAD q = table[*p];
                    got = DWORD(q.rgbRed) << 16 | DWORD(q.rgbGreen) << 8 | q.rgbBlue;
                }
                // Differences are counted instead of expected one by one, so a bad capture gives
                // one failure and not up to 76800.
                wrong += got != screen.at(x, y);
            }
        EXPECT_EQ(wrong, 0);
        EXPECT_EQ(h.wBitsPixel, depth == 24 ? 24 : depth);
        QIV_MMS_FREEIMG(image);
    }
    // Puts the larger screen back for the tests that follow: on 320 x 240 the parking place (600,
    // 600) and the drag to y = 260 would lie off the screen.
    ui::UseScreen(1024, 768, 24);
    ui::Pump();
}

TEST_F(Capture, TheCursorIsDrawnOnlyWhenTheMouseIsInside)
{
    RECT rc{100, 50, 140, 70};
    // This capture must come before the move, while the mouse is still at (600, 600) where SetUp
    // left it.
    const MHANDLE outside = QIV_CAP_DOCAPTURE(CAPMODE_RECT, CAPCUR_ARROW, 96, &rc);
    ui::MoveTo({110, 55});
    ui::Pump();
    const MHANDLE inside = QIV_CAP_DOCAPTURE(CAPMODE_RECT, CAPCUR_ARROW, 96, &rc);
    const MHANDLE noCursor = QIV_CAP_DOCAPTURE(CAPMODE_RECT, 0, 96, &rc);
    IMGHEADEREXT h;
    const std::vector<BYTE> a = Stored(outside, h), b = Stored(inside, h), c = Stored(noCursor, h);
    // With the mouse outside, asking for the arrow must change nothing, so the picture equals the
    // one taken without a cursor.
    EXPECT_EQ(a, c);
    EXPECT_NE(a, b);
    // The arrow's tip, its hot spot, lies on the mouse position: (10, 5) of the picture.
    EXPECT_NE(std::memcmp(&a[5 * size_t(h.wOneLineByte) + 30], &b[5 * size_t(h.wOneLineByte) + 30], 3), 0);
    for (MHANDLE image : {outside, inside, noCursor})
        QIV_MMS_FREEIMG(image);
}

TEST_F(Capture, AFailedCaptureSaysSoAndGivesMinusOne)
{
    // Left equals right and top equals bottom, so the rectangle holds no pixel. The next two calls
    // fail for a missing rectangle and for an unknown mode.
    RECT empty{10, 10, 10, 10};
    EXPECT_EQ(QIV_CAP_DOCAPTURE(CAPMODE_RECT, 0, 96, &empty), MMS_NOIMAGE);
    EXPECT_EQ(QIV_CAP_DOCAPTURE(CAPMODE_RECT, 0, 96, nullptr), MMS_NOIMAGE);
    EXPECT_EQ(QIV_CAP_DOCAPTURE(99, 0, 96, nullptr), MMS_NOIMAGE);
    // One box for each of the three failures: none is silent and none reports twice.
    EXPECT_EQ(win::testing::TakeMessageBoxes().size(), 3u);
}

TEST_F(Capture, TheRubberBandGivesTheDraggedRectangle)
{
    // The drag runs right to left, from x 300 to 250, while y grows. The result must still have
    // left below right, so the corners have to be put in order. The drag is set up before the call
    // that takes it.
    ui::Drag({300, 200}, {250, 260});
    RECT rc{};
    QIV_CAP_RUBBERBANDSCREEN(hwnd, &rc);
    EXPECT_EQ(rc.left, 250);
    EXPECT_EQ(rc.top, 200);
    EXPECT_EQ(rc.right, 300);
    EXPECT_EQ(rc.bottom, 260);
}

TEST_F(Capture, TheDpiFieldTakesDigitsOnlyWithinItsRange)
{
    WORD dpi = 300, type = SNAP_GRAY;
    CVTOPTIONS options{};
    // The callback has to be set up before the dialog call, which returns only after the dialog
    // has closed.
    ui::WhenIdle([] {
        const HWND dlg = ui::TopWindow();
        const HWND edit = GetDlgItem(dlg, IDC_CAP_DPIEDIT);
        SetFocus(edit);
        // Selects the whole field, so that the typed text replaces the 300 in it instead of
        // joining it.
        SendMessage(edit, EM_SETSEL, 0, MAKELPARAM(0, 0xFFFF));
        // The x is refused, which leaves 5000, and that is brought down to the upper limit of
        // 3600.
        ui::Type("5x000");
        // A second idle callback lets the typed keys reach the field before it is read. It takes
        // dlg by copy because the outer callback has returned by then.
        ui::WhenIdle([dlg] {
            char text[16] = {};
            GetDlgItemText(dlg, IDC_CAP_DPIEDIT, text, sizeof text);
            EXPECT_STREQ(text, "3600");
            ui::Press("Enter");
        });
    });
    // Enter accepts the dialog, and the field's value comes back through dpi; type was not touched
    // and keeps its value.
    ASSERT_TRUE(QIV_CAP_DLGSNAPPEDIMAGE({}, &dpi, &type, &options));
    EXPECT_EQ(dpi, 3600);
    EXPECT_EQ(type, SNAP_GRAY);
}

} // namespace
