// The scan dialog's mouse: the scan frame drawn, dragged and resized on the preview by its eight handles, the
// zoom of the preview, the unit box, the gamma button and the feeder button; and the dialog's geometry.
#include "scan_dialog.h"

#include <algorithm>

namespace k3500t {

namespace {

// Odd, so that kHandle / 2 = 3 pixels lie on both sides of the centre pixel: a handle centred at
// 100 runs from 97 to 104, the right edge excluded.
constexpr int kHandle = 7;

// The rectangle is one static that a further call overwrites, so callers copy it before they store
// another frame.
RECT& Frame()
{
    static RECT frame;
    frame = {g_ds.RRect.left, g_ds.RRect.top, g_ds.RRect.right, g_ds.RRect.bottom};
    return frame;
}

// The edges are kept as they come: while a frame is drawn or resized, right may be less than left
// until the button is released.
void StoreFrame(const RECT& rc)
{
    g_ds.RRect = {int16_t(rc.left), int16_t(rc.top), int16_t(rc.right), int16_t(rc.bottom)};
}

// Both extents must be zero. A frame drawn so far as a line is not empty, so it still shows during
// the drag.
bool IsEmpty(const FrameRect& f)
{
    return f.left == f.right && f.top == f.bottom;
}

// The stricter test, applied when a drag ends or the settings are taken over, not while the mouse
// moves.
bool IsDegenerate(const FrameRect& f)
{
    return f.left == f.right || f.top == f.bottom;
}

// The frame's eight handles, cut to the area: 0 top-left, 1 top, 2 top-right, 3 left, 4 right, 5 bottom-left,
// 6 bottom, 7 bottom-right.
RECT HandleRect(const RECT& f, int n)
{
    // The tables pick one of three columns and rows. For a frame of {100, 50, 300, 250}, handle 4
    // takes column 2 and row 1, so its centre is (300, 150) and its rectangle {297, 147, 304, 154}
    // before the cut.
    const int xs[3] = {f.left, (f.left + f.right) / 2, f.right};
    const int ys[3] = {f.top, (f.top + f.bottom) / 2, f.bottom};
    static constexpr int kCol[8] = {0, 1, 2, 0, 2, 0, 1, 2};
    static constexpr int kRow[8] = {0, 0, 0, 1, 1, 2, 2, 2};
    RECT rc{xs[kCol[n]] - kHandle / 2, ys[kRow[n]] - kHandle / 2, xs[kCol[n]] + kHandle / 2 + 1,
            ys[kRow[n]] + kHandle / 2 + 1};
    RECT cut;
    // Without an overlap IntersectRect leaves an empty rectangle, which no point hits and which
    // paints nothing.
    IntersectRect(&cut, &rc, &g_ds.dlg.VRect);
    return cut;
}

// Returns the handle's number or -1. In a small frame the handles overlap and the lowest number
// wins: in one of 4 by 4 pixels, the point 2 right of and 2 below the corner belongs to handle 0.
int InResizeArea(POINT pt)
{
    if (IsEmpty(g_ds.RRect))
        return -1;
    const RECT f = Frame();
    for (int n = 0; n < 8; ++n) {
        const RECT h = HandleRect(f, n);
        if (PtInRect(&h, pt))
            return n;
    }
    return -1;
}

// PtInRect leaves out the right and bottom edges and expects ordered ones, as the end of a drag
// leaves them.
bool InFrameArea(POINT pt)
{
    if (IsEmpty(g_ds.RRect))
        return false;
    const RECT f = Frame();
    return PtInRect(&f, pt);
}

void DrawResizeRect(HDC hdc, const RECT& f)
{
    for (int n = 0; n < 8; ++n) {
        const RECT h = HandleRect(f, n);
        // Inverting is its own undoing: a second pass over the same frame restores the pixels,
        // even where handles overlap.
        PatBlt(hdc, h.left, h.top, h.right - h.left, h.bottom - h.top, DSTINVERT);
    }
}

// ClipCursor wants screen coordinates. The limit outlasts this call and is lifted by
// ClipCursor(nullptr) when the button is released.
void ClipToArea(HWND dlg, const RECT& area)
{
    POINT a{area.left, area.top}, b{area.right, area.bottom};
    ClientToScreen(dlg, &a);
    ClientToScreen(dlg, &b);
    const RECT rc{a.x, a.y, b.x, b.y};
    ClipCursor(&rc);
}

// Erases the frame at its old place by inverting it again, then draws the present one. `old` must
// therefore be the frame that is on the screen, or traces of it stay behind.
void Redraw(HWND dlg, const RECT& old)
{
    const HDC hdc = GetDC(dlg);
    const FrameRect keep = g_ds.RRect;
    // DrawFrameInvert takes the frame from g_ds.RRect, so the old one is put there for the first
    // pass and the new one put back for the second.
    StoreFrame(old);
    DrawFrameInvert(hdc);
    g_ds.RRect = keep;
    DrawFrameInvert(hdc);
    ReleaseDC(dlg, hdc);
    RedrawInfo(dlg);
}

// A frame drawn up and to the left, such as {300, 200, 100, 50}, becomes {100, 50, 300, 200}.
RECT Ordered(const RECT& rc)
{
    return {std::min(rc.left, rc.right), std::min(rc.top, rc.bottom), std::max(rc.left, rc.right),
            std::max(rc.top, rc.bottom)};
}

// The right and bottom bounds are included, because a frame over the full area has its edges
// exactly there.
POINT Limit(POINT pt)
{
    const RECT& a = g_ds.dlg.VRectLegal;
    return {std::clamp<int>(pt.x, a.left, a.right), std::clamp<int>(pt.y, a.top, a.bottom)};
}

// The frame emptied at the area's top-left corner: the whole bed is meant.
void EmptyFrame()
{
    const RECT& a = g_ds.dlg.VRectLegal;
    StoreFrame({a.left, a.top, a.left, a.top});
    // The extent in the scan settings is cleared as well, so that no old size outlives the frame.
    g_ds.ScanAttr.Cx = g_ds.ScanAttr.Cy = 0;
}

// A press chooses mouseMode: 1 moves the frame, 2 pulls a handle, 3 draws a new frame. MoveFrame
// then acts on it until the release sets it back to 0. Whatever is neither a right-button message
// nor the left release counts as a press.
void Func0MouseClick(HWND dlg, UINT message, POINT pt)
{
    DialogState& d = g_ds.dlg;
    if (message == WM_RBUTTONDOWN || message == WM_RBUTTONUP) {
        // The old frame is copied before it is emptied, since Redraw needs it for the erasing.
        const RECT old = Frame();
        EmptyFrame();
        Redraw(dlg, old);
        return;
    }
    if (message == WM_LBUTTONUP) {
        // A release without a drag, whose press fell elsewhere, changes nothing.
        if (d.mouseMode) {
            d.mouseMode = 0;
            ReleaseCapture();
            ClipCursor(nullptr);
            const RECT old = Frame();
            // Edges pulled past each other are put in order only now. Doing so during the drag
            // would make the held handle number stand for the opposite edge.
            StoreFrame(Ordered(old));
            // A frame drawn as a line or a point holds nothing to scan; it stands for the whole bed.
            if (IsDegenerate(g_ds.RRect))
                EmptyFrame();
            Redraw(dlg, old);
        }
        return;
    }
    // With the capture, moves and the release reach the dialog even when the pointer has left it.
    SetCapture(dlg);
    d.last = pt;
    // Handles are tried before the frame's inside, because their inner halves lie within the frame
    // and would otherwise start a move.
    d.resizeHandle = InResizeArea(pt);
    if (d.resizeHandle >= 0) {
        d.mouseMode = 2;
        ClipToArea(dlg, d.VRectLegal);
    } else if (InFrameArea(pt)) {
        d.mouseMode = 1;
        // The cursor may move only so far that the frame stays inside the area.
        const RECT f = Frame();
        // The limits keep the grip's distance to each edge. With an area from 10 to 210, a frame
        // from 50 to 90 and a press at 60, the cursor may go from 20 to 180; there the frame
        // touches 10 or 210.
        RECT clip{d.VRectLegal.left + (pt.x - f.left), d.VRectLegal.top + (pt.y - f.top),
                  d.VRectLegal.right - (f.right - pt.x), d.VRectLegal.bottom - (f.bottom - pt.y)};
        ClipToArea(dlg, clip);
    } else {
        d.mouseMode = 3;
        const RECT old = Frame();
        // The new frame starts as a point, which counts as empty, so this Redraw only removes the
        // old one. The first move makes it visible.
        StoreFrame({pt.x, pt.y, pt.x, pt.y});
        Redraw(dlg, old);
        ClipToArea(dlg, d.VRectLegal);
    }
}

void MoveFrame(HWND dlg, POINT pt)
{
    DialogState& d = g_ds.dlg;
    // Captured moves can report points outside the area, so they are cut to it first.
    pt = Limit(pt);
    const RECT old = Frame();
    RECT f = old;
    if (d.mouseMode == 1) {
        // The step counts from the last point and is cut at the border: with the area at 10 and
        // the frame at 14, a step of -9 becomes -4. std::clamp needs a frame no larger than the
        // area, otherwise its bounds would be reversed.
        const int dx = std::clamp<int>(pt.x - d.last.x, d.VRectLegal.left - f.left, d.VRectLegal.right - f.right);
        const int dy = std::clamp<int>(pt.y - d.last.y, d.VRectLegal.top - f.top, d.VRectLegal.bottom - f.bottom);
        OffsetRect(&f, dx, dy);
    } else if (d.mouseMode == 2) {
        const int n = d.resizeHandle;
        // A corner handle passes one horizontal and one vertical test and so moves two edges, as 0
        // does with left and top; a side handle passes just one.
        if (n == 0 || n == 3 || n == 5)
            f.left = pt.x;
        if (n == 2 || n == 4 || n == 7)
            f.right = pt.x;
        if (n == 0 || n == 1 || n == 2)
            f.top = pt.y;
        if (n == 5 || n == 6 || n == 7)
            f.bottom = pt.y;
    } else {
        // Left and top stay where the button went down; the opposite corner follows the mouse.
        f.right = pt.x;
        f.bottom = pt.y;
    }
    d.last = pt;
    // An unchanged frame is left alone, which spares the screen an erase and redraw for nothing.
    if (!EqualRect(&f, &old)) {
        StoreFrame(f);
        Redraw(dlg, old);
    }
}

// The left button turns the zoom on, the right one off. The first branch has taken the left press
// without zoom, so the third sees only presses on a zoomed picture and keeps the cursor in the
// area until the release.
void Func1MouseClick(HWND dlg, UINT message, POINT pt)
{
    DialogState& d = g_ds.dlg;
    if (message == WM_LBUTTONDOWN && !d.bZoom) {
        d.bZoom = true;
        d.nZoomratio = 1;
        InvalidateRect(dlg, &d.VRect, FALSE);
    } else if ((message == WM_RBUTTONDOWN || message == WM_RBUTTONUP) && d.bZoom && PtInRect(&d.VRectLegal, pt)) {
        d.bZoom = false;
        d.nZoomratio = -2;
        InvalidateRect(dlg, &d.VRect, FALSE);
    } else if (message == WM_LBUTTONDOWN && d.bZoom) {
        ClipToArea(dlg, d.VRectLegal);
    } else if (message == WM_LBUTTONUP) {
        ClipCursor(nullptr);
    }
}

// The release that ends a drag is accepted outside the preview too; otherwise mouseMode, the
// capture and the cursor limit would remain in force.
bool CheckVRect(HWND dlg, UINT message, POINT pt)
{
    const DialogState& d = g_ds.dlg;
    if (!PtInRect(&d.VRect, pt) && !(d.mouseMode && message == WM_LBUTTONUP))
        return false;
    if (d.gnCurFunc == 0)
        Func0MouseClick(dlg, message, pt);
    else
        Func1MouseClick(dlg, message, pt);
    return true;
}

bool CheckFuncRect(HWND dlg, UINT message, POINT pt)
{
    DialogState& d = g_ds.dlg;
    const bool on0 = PtInRect(&d.func0, pt), on1 = PtInRect(&d.func1, pt);
    if (!on0 && !on1)
        return false;
    // Other messages on the two buttons are used up here, so that no later check sees them.
    if (message != WM_LBUTTONDOWN)
        return true;
    // Returning to the frame function ends the zoom and reads the area again from the preview
    // control, because the frame's coordinates refer to that area.
    if (on0 && d.gnCurFunc == 1) {
        d.gnCurFunc = 0;
        d.bZoom = false;
        d.nZoomratio = -2;
        // Zooming needs a prescan picture; without one the click falls to the last branch and
        // nothing is repainted.
        GetClientCoordinate(dlg, IDC_PREVIEW, d.VRectLegal);
    } else if (on1 && d.gnCurFunc == 0 && g_ds.ghPrescanBitmap) {
        d.gnCurFunc = 1;
        SetCursor(g_obj.zoomCursor);
    } else {
        return true;
    }
    InvalidateRect(dlg, &d.VRect, FALSE);
    InvalidateRect(dlg, &d.func0, FALSE);
    InvalidateRect(dlg, &d.func1, FALSE);
    InvalidateRulers(dlg, true);
    return true;
}

bool CheckUnitRect(HWND dlg, UINT message, POINT pt)
{
    DialogState& d = g_ds.dlg;
    // The zoom function hides the unit box with the rulers.
    if (d.gnCurFunc != 0 || !PtInRect(&d.unitBox, pt))
        return false;
    if (message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN) {
        // A unit of 1 becomes 0 and any other value becomes 1. Scan and prescan settings change
        // together.
        const int16_t unit = g_ds.ScanAttr.nUnit == 1 ? 0 : 1;
        g_ds.ScanAttr.nUnit = g_ds.PrescanAttr.nUnit = unit;
        InvalidateRulers(dlg, false);
        RedrawInfo(dlg);
    }
    return true;
}

bool CheckGammaRect(HWND dlg, UINT message, POINT pt)
{
    if (!PtInRect(&g_ds.dlg.gammaButton, pt))
        return false;
    // Types below kGray ignore the click, in line with DrawGammaButton, which shows the button
    // pressed for them.
    if ((message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN) && g_ds.ScanAttr.nType >= kGray) {
        g_obj.gammaDown = 1;
        InvalidateRect(dlg, &g_ds.dlg.gammaButton, FALSE);
        // DialogBox returns only when the gamma dialog is closed, so the pressed picture is
        // painted before it opens.
        UpdateWindow(dlg);
        DialogBox(g_ds.hDSInst, "GAMMA", dlg, GAMMAPROC);
        g_obj.gammaDown = 0;
        InvalidateRect(dlg, &g_ds.dlg.gammaButton, FALSE);
    }
    return true;
}

bool CheckADFRect(HWND dlg, UINT message, POINT pt)
{
    const bool on = PtInRect(&g_ds.dlg.adf, pt);
    if (!on) {
        // A button pressed here and released elsewhere must still come up; false lets the caller
        // treat the point as not handled.
        if (g_obj.adfDown && message == WM_LBUTTONUP) {
            g_obj.adfDown = false;
            InvalidateRect(dlg, &g_ds.dlg.adf, FALSE);
        }
        return false;
    }
    if (message == WM_LBUTTONDOWN) {
        g_obj.adfDown = true;
        InvalidateRect(dlg, &g_ds.dlg.adf, FALSE);
        // The pressed picture has to appear before the exchange with the device, which may stop at
        // a message box.
        UpdateWindow(dlg);
        ADFFunction(dlg);
    } else if (message == WM_LBUTTONUP) {
        g_obj.adfDown = false;
        InvalidateRect(dlg, &g_ds.dlg.adf, FALSE);
        // The press has already run the exchange, so the text shows the state that came out of it.
        SetADFText(dlg);
    }
    return true;
}

} // namespace

void GetClientCoordinate(HWND dlg, WORD id, RECT& rc)
{
    // A control that does not exist yields an empty rectangle, which no click hits and whose group
    // border is not painted.
    rc = {};
    const HWND item = GetDlgItem(dlg, id);
    if (!item)
        return;
    GetWindowRect(item, &rc);
    POINT a{rc.left, rc.top}, b{rc.right, rc.bottom};
    ScreenToClient(dlg, &a);
    ScreenToClient(dlg, &b);
    rc = {a.x, a.y, b.x, b.y};
}

void GetAllCoordinates(HWND dlg)
{
    DialogState& d = g_ds.dlg;
    GetClientCoordinate(dlg, IDC_PREVIEW, d.VRectLegal);
    d.VRect = d.VRectLegal;
    // One pixel wider on every side, so that the black border lies around the usable area and not
    // on it.
    InflateRect(&d.VRect, 1, 1);
    d.VRectCurrent = d.VRectLegal;
    GetClientCoordinate(dlg, IDC_XRULER, d.rulerX);
    GetClientCoordinate(dlg, IDC_YRULER, d.rulerY);
    // The corner between the rulers: with rulerX {40, 10, 400, 30} and rulerY {20, 30, 40, 500} it
    // is {20, 10, 40, 30}.
    d.unitBox = {d.rulerY.left, d.rulerX.top, d.rulerX.left, d.rulerY.top};
    GetClientCoordinate(dlg, IDC_INFO, d.info);
    GetClientCoordinate(dlg, IDC_FUNC0, d.func0);
    GetClientCoordinate(dlg, IDC_FUNC1, d.func1);
    GetClientCoordinate(dlg, IDC_ADFBUTTON, d.adf);
    GetClientCoordinate(dlg, IDC_GAMMABUTTON, d.gammaButton);
    GetClientCoordinate(dlg, IDC_LOGO, d.logo);
    for (int i = 0; i < 6; ++i) {
        // Needs six consecutive identifiers from IDC_GROUP1 and from IDC_ARROW1.
        GetClientCoordinate(dlg, WORD(IDC_GROUP1 + i), d.groups[i]);
        GetClientCoordinate(dlg, WORD(IDC_ARROW1 + i), d.arrows[i]);
    }
}

// Needs VRectLegal to be set. A quarter is taken off at each side: an area from 0 to 400 leaves
// 100 to 300.
void ComputeZoomLimits()
{
    DialogState& d = g_ds.dlg;
    const int w = d.VRectLegal.right - d.VRectLegal.left, h = d.VRectLegal.bottom - d.VRectLegal.top;
    d.zoomLimit = {d.VRectLegal.left + w / 4, d.VRectLegal.top + h / 4, d.VRectLegal.right - w / 4,
                   d.VRectLegal.bottom - h / 4};
}

void FrameToWindow(const RECT& f, int16_t& x, int16_t& y, int16_t& cx, int16_t& cy)
{
    const RECT& a = g_ds.dlg.VRectLegal;
    // At least 1, so that an empty area does not lead to a division by zero.
    const int w = std::max(1, int(a.right - a.left)), h = std::max(1, int(a.bottom - a.top));
    x = int16_t(int64_t(f.left - a.left) * 8500 / w);
    y = int16_t(int64_t(f.top - a.top) * 14000 / h);
    // The far edge is converted and x taken off, so x + cx meets that edge despite rounding. With
    // w = 300 and offsets 1 and 3, x is 28 and cx is 85 - 28 = 57; converting the width 2 alone
    // would give 56.
    cx = int16_t(int64_t(f.right - a.left) * 8500 / w - x);
    cy = int16_t(int64_t(f.bottom - a.top) * 14000 / h - y);
}

// Ordered even in the middle of a drag, so the information line gets no negative sizes.
RECT CurrentFrame()
{
    if (IsEmpty(g_ds.RRect))
        return g_ds.dlg.VRectLegal;
    return Ordered(Frame());
}

void TakeFrameFromSettings()
{
    // Zeros mean that no frame was given. EmptyFrame stores the area's corner instead, so a frame
    // emptied on purpose passes as given unless that corner is itself at zero.
    if (g_ds.RRect.right == 0 && g_ds.RRect.bottom == 0)
        FrameFromScanWindow();
    // A frame of no width or no height, kept by an earlier session, means the whole bed as an empty one does.
    if (IsDegenerate(g_ds.RRect))
        EmptyFrame();
}

void FrameFromScanWindow()
{
    const RECT& a = g_ds.dlg.VRectLegal;
    const tagScanAttr& s = g_ds.ScanAttr;
    const WORD w = WORD(a.right - a.left), h = WORD(a.bottom - a.top);
    g_ds.RRect.left = int16_t(WORD(WORD(w * WORD(s.x)) / 8500 + a.left));
    // The way back from thousandths to pixels, with the fraction dropped: with w = 425, a.left =
    // 20 and x + Cx = 4250, the edge is 212 + 20 = 232.
    g_ds.RRect.right = int16_t(WORD(DWORD(w) * WORD(s.x + s.Cx) / 8500 + a.left));
    g_ds.RRect.top = int16_t(WORD(DWORD(h) * WORD(s.y) / 14000 + a.top));
    g_ds.RRect.bottom = int16_t(WORD(DWORD(h) * WORD(s.y + s.Cy) / 14000 + a.top));
}

void DrawFrameInvert(HDC hdc)
{
    if (IsEmpty(g_ds.RRect) || g_ds.dlg.gnCurFunc != 0)
        return;
    const RECT f = Frame();
    // With a black pen this mode inverts what lies below, so a second call with the same frame
    // removes it.
    const int old = SetROP2(hdc, R2_NOTXORPEN);
    const HGDIOBJ pen = SelectObject(hdc, g_obj.black);
    const HGDIOBJ brush = SelectObject(hdc, GetStockObject(NULL_BRUSH));
    // Rectangle needs no order but leaves out its right and bottom edge; the larger coordinate
    // plus 1 puts the line on the edge itself, also in the middle of a drag.
    Rectangle(hdc, std::min(f.left, f.right), std::min(f.top, f.bottom), std::max(f.left, f.right) + 1,
              std::max(f.top, f.bottom) + 1);
    SelectObject(hdc, brush);
    SelectObject(hdc, pen);
    SetROP2(hdc, old);
    DrawResizeRect(hdc, Ordered(f));
}

// The value texts beside the scroll bars: a click there moves the focus to the bar.
bool CheckValueText(HWND dlg, UINT message, POINT pt)
{
    static constexpr WORD kTexts[3][2] = {
        {IDC_BRIGHTVALUE, IDC_BRIGHTNESS}, {IDC_CONTRASTVALUE, IDC_CONTRAST}, {IDC_RESVALUE, IDC_RESOLUTION}};
    for (const auto& t : kTexts) {
        RECT rc;
        // Read from the control at each click, since GetAllCoordinates keeps no rectangle for
        // these texts.
        GetClientCoordinate(dlg, t[0], rc);
        if (PtInRect(&rc, pt)) {
            if (message == WM_LBUTTONDOWN)
                SendMessage(dlg, WM_COMMAND, t[0], 0);
            return true;
        }
    }
    return false;
}

// The checks run in turn until one returns true, so an area listed earlier takes the click where
// two overlap.
void MouseClickFunction(HWND dlg, UINT message, POINT pt)
{
    if (CheckValueText(dlg, message, pt))
        return;
    if (CheckVRect(dlg, message, pt) || CheckFuncRect(dlg, message, pt) || CheckUnitRect(dlg, message, pt) ||
        CheckGammaRect(dlg, message, pt))
        return;
    CheckADFRect(dlg, message, pt);
}

void MouseMoveFunction(HWND dlg, POINT pt)
{
    DialogState& d = g_ds.dlg;
    // A drag goes on wherever the pointer is; the test for the preview below concerns only the
    // cursor's shape.
    if (d.mouseMode && d.gnCurFunc == 0) {
        MoveFrame(dlg, pt);
        return;
    }
    if (!PtInRect(&d.VRect, pt))
        return;
    LPCSTR shape = IDC_ARROW;
    if (d.gnCurFunc == 0) {
        // Opposite handles share a shape, as 0 and 7 lie on the same diagonal. No handle, -1,
        // leads to the test of the frame's inside.
        switch (InResizeArea(pt)) {
        case 0:
        case 7: shape = IDC_SIZENWSE; break;
        case 2:
        case 5: shape = IDC_SIZENESW; break;
        case 1:
        case 6: shape = IDC_SIZENS; break;
        case 3:
        case 4: shape = IDC_SIZEWE; break;
        default:
            if (InFrameArea(pt))
                shape = IDC_SIZE;
            break;
        }
    } else if (d.bZoom) {
        shape = IDC_SIZE;
    } else {
        // The system's cross serves when the dialog's own cursor could not be loaded.
        SetCursor(g_obj.zoomCursor ? g_obj.zoomCursor : LoadCursor({}, IDC_CROSS));
        return;
    }
    SetCursor(LoadCursor({}, shape));
}

} // namespace k3500t
