// The option dialogs of the painting tools: what each starts from, what OK stores and returns, what Cancel
// leaves, the shape bitmaps the tools stamp with, and the text handed to the text tool.
#include "dialog_driver.h"

#include "qivdlg.h"
#include "qivmisc.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>

using namespace dlgtest;

namespace {

// Puts the library's settings back to the defaults and returns a copy of them. Tests that only
// need the reset ignore the copy; a test that edits it must load it with INITIALIZE_DIALOG before
// the change counts.
DLGENVI Fresh()
{
    DLGENVI env{};
    DeleteObject(SET_DEFAULT_ENVI(GetDesktopWindow(), &env));
    return env;
}

// Copies out the settings the library holds now, so a test can tell what OK stored from what the
// call returned.
DLGENVI Saved()
{
    DLGENVI env{};
    SAVE_DIALOG(&env);
    return env;
}

// The white pixels of a 32 x 32 shape bitmap, as a bounding box and a count.
struct WhiteArea {
    // The box starts inside out, left 99 and right -1, so the first white pixel sets its four
    // sides. With no white pixel these values stay and the count is 0.
    int left = 99, top = 99, right = -1, bottom = -1, count = 0;
};
// Scans the 32 x 32 pixels one by one; right and bottom are the last white column and row, not one
// past them. The bitmap stays the caller's, who deletes it, and must not be selected into another
// device context during the call.
WhiteArea WhiteOf(HBITMAP bitmap)
{
    WhiteArea a;
    const HDC dc = CreateCompatibleDC(HDC{});
    const HGDIOBJ old = SelectObject(dc, bitmap);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            if ((GetPixel(dc, x, y) & 0xFFFFFF) == 0xFFFFFF) {
                a.left = std::min(a.left, x);
                a.top = std::min(a.top, y);
                a.right = std::max(a.right, x);
                a.bottom = std::max(a.bottom, y);
                ++a.count;
            }
    // The bitmap is taken out of the context before the context goes, so that the caller can
    // delete it afterwards.
    SelectObject(dc, old);
    DeleteDC(dc);
    return a;
}

// With a null owner the shape functions show no dialog and build the bitmap from the stored
// settings. The caller owns each bitmap and deletes it before the variable is used again.
TEST(ToolDialogs, ShapeBitmapsWithoutADialog)
{
    DLGENVI env = Fresh();
    HBITMAP bitmap{};
    ASSERT_TRUE(DLG_ERASERSHAPE(HWND{}, &bitmap));
    BITMAP info{};
    GetObject(bitmap, sizeof info, &info);
    EXPECT_EQ(info.bmWidth, 32);
    EXPECT_EQ(info.bmHeight, 32);
    const WhiteArea square = WhiteOf(bitmap);
    EXPECT_EQ(square.left, 8);
    EXPECT_EQ(square.top, 8);
    EXPECT_EQ(square.right, 23);
    EXPECT_EQ(square.bottom, 23);
    // Columns and rows 8 to 23 are 16 each, and 16 * 16 = 256 means that the square is filled.
    EXPECT_EQ(square.count, 256);
    DeleteObject(bitmap);

    env.bPenSize = 2;
    env.bEraserSize = 1;
    DeleteObject(INITIALIZE_DIALOG(&env));
    ASSERT_TRUE(DLG_PENSHAPE(HWND{}, &bitmap));
    const WhiteArea two = WhiteOf(bitmap);
    // The shape starts at 16 - size / 2 in whole numbers: size 2 starts at 15 and covers 2 * 2 = 4
    // pixels, and size 1, checked below, starts at 16.
    EXPECT_EQ(two.left, 15);
    EXPECT_EQ(two.right, 16);
    EXPECT_EQ(two.count, 4);
    DeleteObject(bitmap);
    ASSERT_TRUE(DLG_ERASERSHAPE(HWND{}, &bitmap));
    const WhiteArea one = WhiteOf(bitmap);
    EXPECT_EQ(one.count, 1);
    EXPECT_EQ(one.left, 16);
    DeleteObject(bitmap);
}

TEST(ToolDialogs, ShapeDialogPicksKindAndSize)
{
    Fresh();
    HBITMAP bitmap{};
    const int result = Answer(
        [](HWND d) {
            SaveShot("pen_shape");
            // The horizontal line, third cell... of the second row (58..91, 49..82).
            SendMessage(d, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(80, 60));
            TypeInto(d, 200, "9");
            TypeInto(d, 200, "x"); // not a number: the size comes back
            EXPECT_EQ(Text(d, 200), "9");
            // The spin control counts from 0 while sizes count from 1, so size 9 is position 8.
            EXPECT_EQ(SendDlgItemMessage(d, 201, SPM_GETPOS, 0, 0), 8);
            Command(d, IDOK);
        },
        [&] { return DLG_PENSHAPE(Owner(), &bitmap); });
    // Fatal on purpose: without OK there would be no bitmap to measure.
    ASSERT_EQ(result, 1);
    const WhiteArea line = WhiteOf(bitmap);
    EXPECT_EQ(line.top, 16);
    EXPECT_EQ(line.bottom, 16);
    // Half of size 9 is 4 in whole numbers, so the line runs from 16 - 4 = 12 towards 16 + 4 = 20,
    // and 19 is the last pixel drawn.
    EXPECT_EQ(line.left, 12);
    EXPECT_EQ(line.right, 19); // the end point is left out
    DeleteObject(bitmap);
    EXPECT_EQ(Saved().bPenSize, 9);
}

// The sizes in the record are limits on the way in and the chosen size on the way out. The
// rectangle shows both ends of the range, the circle a limit below the default size.
TEST(ToolDialogs, SelectionSizesAreLimitedAndZeroBecomesOne)
{
    Fresh();
    SELECTPARAM param{SELSHAPE_RECT, 640, 480};
    const int result = Answer(
        [](HWND d) {
            SaveShot("select_rect");
            EXPECT_EQ(Text(d, 130), "100");
            EXPECT_FALSE(Enabled(d, 130)) << "Freehand disables the sizes";
            // Switches from freehand to a fixed size; the size fields can be used only after this.
            Command(d, 129);
            EXPECT_TRUE(Enabled(d, 130));
            EXPECT_EQ(Text(d, 154), "Pixel(s) [0..640]");
            // Zero is inside the range shown and is accepted while typing; it becomes 1 when OK is
            // pressed.
            TypeInto(d, 130, "0");
            TypeInto(d, 131, "900");
            EXPECT_EQ(Text(d, 131), "480");
            Command(d, IDOK);
        },
        [&] { return DLG_SELECT(Owner(), &param); });
    EXPECT_EQ(result, SELRESULT_FIXED);
    EXPECT_EQ(param.dwWidth, 1u);
    EXPECT_EQ(param.dwHeight, 480u);
    EXPECT_EQ(Saved().wSelRectWidth, 1);
    EXPECT_EQ(Saved().bSelRectFixed, 1);

    // A circle has no height row.
    SELECTPARAM circle{SELSHAPE_CIRCLE, 50, 50};
    Answer(
        [](HWND d) {
            SaveShot("select_circle");
            EXPECT_FALSE(Visible(d, 131));
            EXPECT_EQ(Text(d, 150), "Diameter:");
            // The field shows the caller's limit of 50, and the width of 1 just stored for the
            // rectangle does not carry over to the circle.
            EXPECT_EQ(Text(d, 130), "50");
            Command(d, IDOK);
        },
        [&] { return DLG_SELECT(Owner(), &circle); });
    EXPECT_EQ(circle.dwWidth, 50u);
    EXPECT_EQ(circle.dwHeight, 50u) << "the height is the caller's";
}

TEST(ToolDialogs, MagicAndProbeAndPolygonResults)
{
    Fresh();
    // The result packs two values: the similarity in the low word and the connective choice in the
    // high word. A high word of 0 means Cancel, so the low word is not looked at here.
    EXPECT_EQ(HIWORD(Answer(
                  [](HWND d) {
                      SaveShot("magic");
                      Command(d, IDCANCEL);
                  },
                  [] { return static_cast<int>(DLG_MAGIC(Owner(), MAGIC_WAND)); })),
              0);
    const DWORD magic = static_cast<DWORD>(Answer(
        [](HWND d) {
            char title[64] = {};
            GetWindowText(d, title, sizeof title);
            EXPECT_STREQ(title, "Magic Fill Option");
            EXPECT_EQ(Text(d, 134), "32");
            CheckRadioButton(d, 132, 133, 133);
            // Empties the list of recorded messages, so that the comparison below sees only what
            // the next input causes.
            MessageBoxes();
            TypeInto(d, 134, "4a");
            EXPECT_EQ(MessageBoxes(), std::vector<std::string>{"Illegal input, it must be a positive integer."});
            // A number that is too large is cut to 255, whereas text that is not a number brings
            // up a message.
            TypeInto(d, 134, "300");
            EXPECT_EQ(Text(d, 134), "255");
            Command(d, IDOK);
        },
        [] { return static_cast<int>(DLG_MAGIC(Owner(), MAGIC_FILL)); }));
    EXPECT_EQ(LOWORD(magic), 255);
    EXPECT_EQ(HIWORD(magic), MAGICRESULT_DISCONNECTIVE);
    EXPECT_EQ(Saved().bMagicFillConnective, 0);
    // Magic fill and the wand keep separate settings: the 255 entered for the fill leaves the wand
    // at 32.
    EXPECT_EQ(Saved().bWandSimilarity, 32);

    EXPECT_EQ(Answer(
                  [](HWND d) {
                      SaveShot("probe");
                      CheckRadioButton(d, 169, 170, 170);
                      Command(d, IDOK);
                  },
                  [] { return DLG_PROBE(Owner()); }),
              PROBERESULT_BACKGROUND);
    EXPECT_EQ(Answer(
                  [](HWND d) {
                      CheckDlgButton(d, 168, 0);
                      // CheckDlgButton changes the box without telling the dialog, so the click is
                      // sent as well to make it disable the radio buttons.
                      Command(d, 168);
                      EXPECT_FALSE(Enabled(d, 169));
                      Command(d, IDOK);
                  },
                  [] { return DLG_PROBE(Owner()); }),
              PROBERESULT_OFF);

    EXPECT_EQ(Answer(
                  [](HWND d) {
                      SaveShot("freehand_selection");
                      CheckRadioButton(d, 171, 172, 171);
                      Command(d, IDOK);
                  },
                  [] { return DLG_SELPOLYGON(Owner(), 0); }),
              POLYRESULT_ALTERNATE);
    // The 0 passed to DLG_SELPOLYGON selects the freehand setting, so the polygon setting beside
    // it keeps its value of 1.
    EXPECT_EQ(Saved().bFreeSelWinding, 0);
    EXPECT_EQ(Saved().bPolySelWinding, 1);
}

// The line sample lies 8 pixels right of and 20 pixels above the range text 154 and is 39 pixels taller: clear of
// the width field 130 and its spin 153, and inside the "Line Width" group 141.
void ExpectLineSampleClear(HWND d)
{
    // Works in screen coordinates throughout, so the controls and the sample can be compared
    // without converting them.
    const auto rect = [&](int id) {
        RECT r{};
        GetWindowRect(GetDlgItem(d, id), &r);
        return r;
    };
    const RECT text = rect(154);
    // The sample is painted and has no window to ask, so its place is worked out again here from
    // the range text: 80 pixels wide, from 20 above the text to 19 below it. A change to the
    // layout has to be repeated here.
    const RECT sample{text.right + 8, text.top - 20, text.right + 88, text.bottom + 19};
    for (const int id : {130, 153}) {
        const RECT control = rect(id);
        RECT both{};
        // IntersectRect reports an overlap only when the common area is not empty, so rectangles
        // that merely touch pass.
        EXPECT_FALSE(IntersectRect(&both, &control, &sample)) << id;
    }
    const RECT group = rect(141);
    EXPECT_TRUE(sample.left > group.left && sample.right < group.right && sample.bottom < group.bottom);
}

TEST(ToolDialogs, LineWidthAndDrawnShapes)
{
    Fresh();
    const DWORD width = static_cast<DWORD>(Answer(
        [](HWND d) {
            SaveShot("line_width");
            EXPECT_EQ(Text(d, 130), "8");
            TypeInto(d, 130, "40");
            EXPECT_EQ(Text(d, 130), "32");
            Command(d, IDOK);
        },
        [] { return static_cast<int>(DLG_ERASER_PEN_LINE(Owner(), DLGTOOL_CURVE)); }));
    // The low word is the width, already cut from 40 to 32, and the high word is 1 for OK.
    EXPECT_EQ(width, MAKELONG(32, 1));
    // Each tool has its own width: storing 32 for the curve leaves the line at 8.
    EXPECT_EQ(Saved().bCurveWidth, 32);
    EXPECT_EQ(Saved().bLineWidth, 8);

    // The largest sizes a low word can allow: the range texts have five digits and must still show whole.
    DRAWPARAM round{DRAWKIND_ROUNDRECT, 9, 9, 65535, 65535, 0, 0, 0};
    const DWORD result = static_cast<DWORD>(Answer(
        [](HWND d) {
            SaveShot("draw_round_rectangle");
            ExpectLineSampleClear(d);
            EXPECT_TRUE(Visible(d, 192));
            CheckRadioButton(d, 148, 149, 149);
            // Turns on the fixed size before the width is typed, which is why bFreehand is
            // expected to be 0 below.
            Command(d, 129);
            TypeInto(d, 181, "250");
            TypeInto(d, 193, "60");
            Command(d, IDOK);
        },
        [&] { return static_cast<int>(DLG_DRAW(Owner(), &round)); }));
    EXPECT_EQ(result, 1u);
    EXPECT_EQ(round.bOutlineOnly, 0);
    EXPECT_EQ(round.bFreehand, 0);
    EXPECT_EQ(round.dwWidth, 250u);
    // The corner width was not typed and comes from the settings, while the corner height is the
    // 60 entered.
    EXPECT_EQ(round.dwCornerWidth, 35u);
    EXPECT_EQ(round.dwCornerHeight, 60u);
    EXPECT_EQ(round.bLineWidth, 8);
    EXPECT_EQ(Saved().wDrawRoundCornerHeight, 60);

    DRAWPARAM circle{DRAWKIND_CIRCLE, 0, 0, 80, 80, 0, 0, 0};
    Answer(
        [](HWND d) {
            SaveShot("draw_circle");
            EXPECT_FALSE(Visible(d, 192));
            EXPECT_FALSE(Visible(d, 182));
            Command(d, IDCANCEL);
        },
        [&] { return static_cast<int>(DLG_DRAW(Owner(), &circle)); });
    EXPECT_EQ(circle.bLineWidth, 0) << "Cancel leaves the record";

    DRAWPOLYPARAM poly{};
    EXPECT_TRUE(Answer(
        [](HWND d) {
            SaveShot("draw_polygon");
            // The polygon dialog uses the same control numbers for its line width, so the same
            // layout check applies.
            ExpectLineSampleClear(d);
            CheckRadioButton(d, 173, 174, 174);
            TypeInto(d, 130, "3");
            Command(d, IDOK);
        },
        [&] { return DLG_DRAWPOLYGON(Owner(), &poly); }));
    EXPECT_EQ(poly.wOutlineOnly, 0);
    // Button 174, the second of its pair, was checked above and is returned as 1.
    EXPECT_EQ(poly.wWinding, 1);
    EXPECT_EQ(poly.bLineWidth, 3);
}

TEST(ToolDialogs, AirbrushReturnsTheChosenPattern)
{
    Fresh();
    // The driver passes results as int, so the bitmap handle travels as its numeric value and is
    // turned back into a handle here. A null handle becomes 0, which is what Cancel gives at the
    // end of this test.
    const HBITMAP chosen = HBITMAP(static_cast<WORD>(Answer(
        [](HWND d) {
            SaveShot("airbrush");
            RECT client{};
            GetClientRect(d, &client);
            // Pattern 5 is the second cell of the second row.
            const int left = (client.right - 149) / 2;
            // The grid is 149 pixels wide, centred in the dialog and 15 from the top. Going 50
            // pixels in from both edges reaches column 1, row 1, and with four cells in a row that
            // is 4 + 1 = 5.
            SendMessage(d, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(left + 50, 15 + 50));
            Command(d, IDOK);
        },
        [] { return static_cast<int>(DLG_AIRBRUSH(Owner()).value()); })));
    ASSERT_TRUE(chosen != nullptr);
    EXPECT_EQ(Saved().bAirbrushPattern, 5);
    DeleteObject(chosen);
    EXPECT_EQ(
        Answer([](HWND d) { Command(d, IDCANCEL); }, [] { return static_cast<int>(DLG_AIRBRUSH(Owner()).value()); }),
        0);
}

// The gray shadow pixels in the sample box beside the sample scroll bar.
int ShadowPixels(HWND d)
{
    // Forces the repaint to finish before the pixels are read; otherwise the count could come from
    // the sample as it was before the last change.
    RedrawWindow(d, nullptr, HRGN{}, RDW_INVALIDATE | RDW_UPDATENOW);
    RECT bar{}, size{};
    GetWindowRect(GetDlgItem(d, 203), &bar);
    GetWindowRect(GetDlgItem(d, 202), &size);
    // The sample box has no control of its own, so it is bounded by its neighbours: the left edge
    // of the size list, and the left edge and height of the scroll bar.
    RECT box{size.left, bar.top, bar.left, bar.bottom};
    // A RECT is laid out as two points, so each corner can be converted in place. The client
    // coordinates are needed because GetDC measures from the client area.
    ScreenToClient(d, reinterpret_cast<POINT*>(&box.left));
    ScreenToClient(d, reinterpret_cast<POINT*>(&box.right));
    const HDC dc = GetDC(d);
    int gray = 0;
    for (int y = box.top; y < box.bottom; ++y)
        for (int x = box.left; x < box.right; ++x)
            gray += (GetPixel(dc, x, y) & 0xFFFFFF) == 0xB4B4B4;
    ReleaseDC(d, dc);
    return gray;
}

TEST(ToolDialogs, TextSampleShowsTheShadowOnlyWhenOffset)
{
    Fresh();
    Answer(
        [](HWND d) {
            SendDlgItemMessage(d, 202, CB_SETCURSEL, 10, 0); // a larger size
            Command(d, 202, CBN_SELCHANGE);
            // With no offset the shadow would lie exactly under the text, so no gray may show.
            EXPECT_EQ(ShadowPixels(d), 0);
            TypeInto(d, 211, "3");
            EXPECT_GT(ShadowPixels(d), 0);
            // A scroll bar control names itself in lParam, and SB_BOTTOM sends it to the end of
            // its range, position 25.
            SendMessage(d, WM_VSCROLL, SB_BOTTOM, MAKELPARAM(0, GetDlgItem(d, 203).value()));
            EXPECT_EQ(GetScrollPos(GetDlgItem(d, 203), SB_CTL), 25);
            SaveShot("text_sample_zz");
            // Setting the offset back to 0 must remove the shadow that is already on the screen.
            TypeInto(d, 211, "0");
            EXPECT_EQ(ShadowPixels(d), 0);
            Command(d, IDCANCEL);
        },
        [] {
            TEXTPARAM param{};
            return DLG_TEXT(Owner(), &param);
        });
}

TEST(ToolDialogs, TextIsHandedOverAndShownNextTime)
{
    Fresh();
    TEXTPARAM param{};
    ASSERT_TRUE(Answer(
        [](HWND d) {
            SaveShot("text");
            EXPECT_GT(SendDlgItemMessage(d, 201, CB_GETCOUNT, 0, 0), 0);
            EXPECT_GT(SendDlgItemMessage(d, 202, CB_GETCOUNT, 0, 0), 0);
            TypeInto(d, 200, "Hello");
            TypeInto(d, 211, "3");
            TypeInto(d, 213, "-20");
            // The offset is limited to -10 at the lower end. The spin control counts up from
            // there, so -10 is position 0.
            EXPECT_EQ(Text(d, 213), "-10");
            EXPECT_EQ(SendDlgItemMessage(d, 214, SPM_GETPOS, 0, 0), 0);
            CheckRadioButton(d, 215, 216, 216);
            Command(d, IDOK);
        },
        [&] { return DLG_TEXT(Owner(), &param); }));
    ASSERT_TRUE(param.hFont != nullptr);
    // The block has to exist before it is locked and read, so a null handle ends the test here.
    ASSERT_TRUE(param.hText != nullptr);
    EXPECT_STREQ(static_cast<const char*>(GlobalLock(param.hText)), "Hello");
    // Each lock needs its unlock, so that the block is no longer locked when it is freed below.
    GlobalUnlock(param.hText);
    EXPECT_EQ(param.nShadowX, 3);
    EXPECT_EQ(param.nShadowY, -10);
    EXPECT_EQ(param.bShadowColor, 1);
    // The caller frees its block and font; the next call still shows the text.
    GlobalFree(param.hText);
    DeleteObject(param.hFont);
    TEXTPARAM again{};
    EXPECT_FALSE(Answer(
        [](HWND d) {
            // The block handed out earlier has been freed, so the library must have kept its own
            // copy of the text.
            EXPECT_EQ(Text(d, 200), "Hello");
            EXPECT_EQ(Text(d, 211), "3");
            Command(d, IDCANCEL);
        },
        [&] { return DLG_TEXT(Owner(), &again); }));
    // Cancel hands out nothing, so there is no font or block for the caller to free.
    EXPECT_TRUE(again.hFont == nullptr);
}

} // namespace
