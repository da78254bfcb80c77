// Painting the scan dialog: raised group borders, the unit box and rulers, the preview with its frame, the
// information line, the pictures of the logo, arrows, function, gamma and feeder buttons; and the feeder button's
// states.
#include "scan_dialog.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace k3500t {

// All handles start as null, which CreateDialogObjects takes as still to be made and DrawPicture
// as nothing to draw.
DialogObjects g_obj;

void Raised(HDC hdc, const RECT& rc)
{
    const HGDIOBJ old = SelectObject(hdc, GetStockObject(WHITE_PEN));
    // One continuous path, with 1 taken off because right and bottom lie outside the rectangle.
    // LineTo omits its end point, so the corner at the top right gets the shadow pen, while the
    // one at the bottom left keeps its white.
    MoveTo(hdc, rc.left, rc.bottom - 1);
    LineTo(hdc, rc.left, rc.top);
    LineTo(hdc, rc.right - 1, rc.top);
    SelectObject(hdc, g_obj.shadow);
    LineTo(hdc, rc.right - 1, rc.bottom - 1);
    LineTo(hdc, rc.left, rc.bottom - 1);
    SelectObject(hdc, old);
}

namespace {

// The path of Raised with the pens exchanged, which makes the area look pressed in.
void Sunken(HDC hdc, const RECT& rc)
{
    const HGDIOBJ old = SelectObject(hdc, g_obj.shadow);
    MoveTo(hdc, rc.left, rc.bottom - 1);
    LineTo(hdc, rc.left, rc.top);
    LineTo(hdc, rc.right - 1, rc.top);
    SelectObject(hdc, GetStockObject(WHITE_PEN));
    LineTo(hdc, rc.right - 1, rc.bottom - 1);
    LineTo(hdc, rc.left, rc.bottom - 1);
    SelectObject(hdc, old);
}

// Calls draw(memory, bm) with the bitmap selected into a memory context compatible with hdc; nothing without one.
template <class Draw>
void WithBitmap(HDC hdc, HBITMAP bitmap, Draw&& draw)
{
    if (!bitmap)
        return;
    BITMAP bm{};
    GetObject(bitmap, sizeof bm, &bm);
    const HDC memory = CreateCompatibleDC(hdc);
    const HGDIOBJ old = SelectObject(memory, bitmap);
    draw(memory, bm);
    // The bitmap has to leave the context: while it is selected into one, DeleteObject cannot
    // delete it.
    SelectObject(memory, old);
    DeleteDC(memory);
}

// A bitmap stretched into rc.
void DrawPicture(HDC hdc, HBITMAP bitmap, const RECT& rc)
{
    WithBitmap(hdc, bitmap, [&](HDC memory, const BITMAP& bm) {
        // Drops surplus rows and columns when shrinking; the default mode would combine their
        // colours and darken the picture.
        SetStretchBltMode(hdc, COLORONCOLOR);
        StretchBlt(hdc, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top, memory, 0, 0, bm.bmWidth, bm.bmHeight,
                   SRCCOPY);
    });
}

// A bitmap centred in rc at its own size.
void DrawCentred(HDC hdc, HBITMAP bitmap, const RECT& rc)
{
    WithBitmap(hdc, bitmap, [&](HDC memory, const BITMAP& bm) {
        // Half of what is left over goes to each side: in a rectangle from 10 to 50, a bitmap 20
        // wide starts at (60 - 20) / 2 = 20. A larger one sticks out evenly.
        BitBlt(hdc, (rc.left + rc.right - bm.bmWidth) / 2, (rc.top + rc.bottom - bm.bmHeight) / 2, bm.bmWidth,
               bm.bmHeight, memory, 0, 0, SRCCOPY);
    });
}

// Any value but 1 counts as centimetres.
bool Inches()
{
    return g_ds.ScanAttr.nUnit == 1;
}

// Kept within 0 to 2, because the result indexes the three rows of feeder pictures and the three
// texts.
int AdfState()
{
    return std::clamp(g_ds.dlg.gnAdfFunc, 0, 2);
}

// The surfaces that labels lie on take the nearest colour the screen has, solid: on a screen without their colour a
// mix of dots would lie behind the text.
HBRUSH SurfaceBrush(COLORREF colour)
{
    const HDC screen = GetDC(HWND{});
    // The brush does not depend on the screen's context, which can be released at once.
    const HBRUSH brush = CreateSolidBrush(GetNearestColor(screen, colour));
    ReleaseDC(HWND{}, screen);
    return brush;
}

} // namespace

void CreateDialogObjects()
{
    const HINSTANCE inst = g_ds.hDSInst;
    // Brushes and pens are made only where the handle is null, so those already there are kept on
    // a further call.
    if (!g_obj.face)
        g_obj.face = SurfaceBrush(kFace);
    if (!g_obj.ruler)
        g_obj.ruler = SurfaceBrush(RGB(160, 160, 160));
    if (!g_obj.unit)
        g_obj.unit = SurfaceBrush(RGB(0, 128, 0));
    if (!g_obj.white)
        g_obj.white = CreateSolidBrush(RGB(255, 255, 255));
    if (!g_obj.gray)
        g_obj.gray = CreatePen(PS_SOLID, 1, RGB(128, 128, 128));
    if (!g_obj.red)
        g_obj.red = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
    if (!g_obj.green)
        g_obj.green = CreatePen(PS_SOLID, 1, RGB(0, 128, 0));
    if (!g_obj.black)
        g_obj.black = CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
    if (!g_obj.shadow)
        g_obj.shadow = CreatePen(PS_SOLID, 1, RGB(120, 120, 120));
    // In each pair the first picture is the resting button and the second the pressed or selected
    // one; the drawing functions rely on that order.
    g_obj.gamma[0] = LoadBitmap(inst, "GAMMA1");
    g_obj.gamma[1] = LoadBitmap(inst, "GAMMA2");
    g_obj.cursorButton[0] = LoadBitmap(inst, "CURSOR1");
    g_obj.cursorButton[1] = LoadBitmap(inst, "CURSOR2");
    g_obj.zoomButton[0] = LoadBitmap(inst, "ZOOM1");
    g_obj.zoomButton[1] = LoadBitmap(inst, "ZOOM2");
    // The order must match the controls counted from IDC_ARROW1, since PaintDialog pairs them by
    // index.
    static constexpr const char* kArrows[6] = {"BRIGHT1", "BRIGHT2", "CON1", "CON2", "RESOL1", "RESOL2"};
    for (int i = 0; i < 6; ++i)
        g_obj.arrows[i] = LoadBitmap(inst, kArrows[i]);
    g_obj.logo = LoadBitmap(inst, "QUARN");
    // The row is the result of AdfState, the column tells whether the button is down.
    static constexpr const char* kAdf[3][2] = {{"ADFOFF1", "ADFOFF2"}, {"ADFLD1", "ADFLD2"}, {"ADFACT1", "ADFACT2"}};
    for (int s = 0; s < 3; ++s)
        for (int p = 0; p < 2; ++p)
            g_obj.adf[s][p] = LoadBitmap(inst, kAdf[s][p]);
    g_obj.rightArrow = LoadIcon(inst, "SRARR");
    g_obj.downArrow = LoadIcon(inst, "SDARR");
    g_obj.zoomCursor = LoadCursor(inst, "ZOOMC");
}

// None of these objects may be selected into a context at this point. Handles are set to null, so
// that a later CreateDialogObjects makes them again.
void DeleteDialogObjects()
{
    for (HBRUSH* b : {&g_obj.face, &g_obj.ruler, &g_obj.unit, &g_obj.white})
        if (*b)
            DeleteObject(*b), *b = {};
    for (HPEN* p : {&g_obj.gray, &g_obj.red, &g_obj.green, &g_obj.black, &g_obj.shadow})
        if (*p)
            DeleteObject(*p), *p = {};
    auto drop = [](HBITMAP& b) {
        if (b)
            DeleteObject(b);
        b = {};
    };
    for (HBITMAP& b : g_obj.gamma)
        drop(b);
    for (int i = 0; i < 2; ++i) {
        drop(g_obj.cursorButton[i]);
        drop(g_obj.zoomButton[i]);
    }
    for (HBITMAP& b : g_obj.arrows)
        drop(b);
    drop(g_obj.logo);
    for (auto& s : g_obj.adf)
        for (HBITMAP& b : s)
            drop(b);
    // Icons and cursors are not GDI objects, so DeleteObject would not do for them.
    if (g_obj.rightArrow)
        DestroyIcon(g_obj.rightArrow);
    if (g_obj.downArrow)
        DestroyIcon(g_obj.downArrow);
    if (g_obj.zoomCursor)
        DestroyCursor(g_obj.zoomCursor);
    g_obj.rightArrow = g_obj.downArrow = {};
    g_obj.zoomCursor = {};
}

void DrawUnitBox(HDC hdc)
{
    const RECT& rc = g_ds.dlg.unitBox;
    FillRect(hdc, &rc, g_obj.unit);
    SetBkMode(hdc, TRANSPARENT);
    SetTextColor(hdc, RGB(255, 255, 255));
    const char* text = Inches() ? "INCH" : "CM";
    RECT t = rc;
    DrawText(hdc, text, -1, &t, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    // Black is put back because the rulers, painted next in the same context, write their numbers
    // without choosing a colour.
    SetTextColor(hdc, RGB(0, 0, 0));
}

namespace {

// A ruler along the preview: ticks every half unit (inch or centimetre), long ones with their number at whole
// inches or every 5 cm, and the arrow icon at its end, which keeps the last numbers off.
void DrawRuler(HDC hdc, bool horizontal)
{
    const RECT& r = horizontal ? g_ds.dlg.rulerX : g_ds.dlg.rulerY;
    // Ticks are placed by the preview's area and not by the ruler's own rectangle, so that they
    // line up with the picture.
    const RECT& a = g_ds.dlg.VRectLegal;
    FillRect(hdc, &r, g_obj.ruler);
    const HGDIOBJ old = SelectObject(hdc, g_obj.black);
    SetBkMode(hdc, TRANSPARENT);
    const double span = horizontal ? a.right - a.left : a.bottom - a.top;
    // The bed in the shown unit; 21.59 and 35.56 are 8.5 and 14 times 2.54.
    const double units = Inches() ? (horizontal ? 8.5 : 14.0) : (horizontal ? 21.59 : 35.56);
    // Enough half units to reach the end, with zero counted: 18 ticks run from 0 to 8.5 inches, 44
    // from 0 to 21.5 cm.
    const int ticks = Inches() ? (horizontal ? 18 : 29) : (horizontal ? 44 : 72);
    for (int i = 0; i < ticks; ++i) {
        const double at = i * 0.5;
        // For a span of 425 pixels in inches, tick 3 stands at 1.5 and so 425 * 1.5 / 8.5 = 75
        // pixels from the start.
        const int p = (horizontal ? a.left : a.top) + int(span * at / units);
        // The index counts halves: every second one is a whole inch, every tenth a step of 5 cm.
        const int length = (Inches() ? i % 2 == 0 : i % 10 == 0) ? 8 : 4;
        char text[8];
        std::snprintf(text, sizeof text, "%d", int(at));
        if (horizontal) {
            MoveTo(hdc, p, r.bottom - 1);
            LineTo(hdc, p, r.bottom - 1 - length);
            // Zero gets no number, nor does a tick whose text would run into the 16 pixels kept
            // for the arrow.
            if (length == 8 && i > 0 && p + 2 + 8 < r.right - 16)
                TextOut(hdc, p + 2, r.top, text, int(std::strlen(text)));
        } else {
            MoveTo(hdc, r.right - 1, p);
            LineTo(hdc, r.right - 1 - length, p);
            if (length == 8 && i > 0 && p + 12 < r.bottom - 16)
                TextOut(hdc, r.left + 1, p + 1, text, int(std::strlen(text)));
        }
    }
    SelectObject(hdc, old);
    if (horizontal && g_obj.rightArrow)
        DrawIcon(hdc, r.right - 16, r.top + (r.bottom - r.top - 16) / 2, g_obj.rightArrow);
    if (!horizontal && g_obj.downArrow)
        DrawIcon(hdc, r.left + (r.right - r.left - 16) / 2, r.bottom - 16, g_obj.downArrow);
}

} // namespace

void DrawXRuler(HDC hdc)
{
    DrawRuler(hdc, true);
}

void DrawYRuler(HDC hdc)
{
    DrawRuler(hdc, false);
}

void WriteImageInfo(HWND, HDC hdc)
{
    const RECT& rc = g_ds.dlg.info;
    FillRect(hdc, &rc, g_obj.face);
    Sunken(hdc, rc);
    int16_t x, y, cx, cy;
    // CurrentFrame gives the whole area for an empty frame, so the line then shows the size of the
    // full bed.
    FrameToWindow(CurrentFrame(), x, y, cx, cy);
    // Thousandths of an inch turn into hundredths of the shown unit: 8500 gives 850, written 8.50,
    // or 8500 * 2.54 / 10 = 2159, written 21.59.
    const bool inches = Inches();
    // Hundredths of the unit.
    const long w = inches ? cx / 10 : std::lround(cx * 2.54 / 10), h = inches ? cy / 10 : std::lround(cy * 2.54 / 10);
    const double res = g_ds.ScanAttr.nXResolution;
    // Two lengths in hundredths make the 10000, and one byte per pixel is assumed at first. For
    // 850 by 1400 at a resolution of 300 this gives 10458 KB, which becomes 1307 for one bit per
    // pixel and 31376 for three bytes. The horizontal resolution stands for both directions.
    double kb = double(w) * double(h) * res * res / (10000.0 * 1024.0);
    // The resolution counts per inch, so square centimetres are turned into square inches; 6.4516
    // is 2.54 squared.
    if (!inches)
        kb /= 6.4516;
    if (g_ds.ScanAttr.nType <= kHalftone)
        kb /= 8;
    else if (g_ds.ScanAttr.nType == kColour)
        kb *= 3;
    char text[96];
    // Quotient and remainder print the hundredths without floating point, and %02 keeps a leading
    // zero: 805 becomes 8.05. The sizes must not be negative, or the remainder would carry a sign
    // too.
    std::snprintf(text, sizeof text, " Width: %ld.%02ld  Height: %ld.%02ld  Mem.Need:%lu KBytes", w / 100, w % 100,
                  h / 100, h % 100, static_cast<unsigned long>(kb));
    SetBkMode(hdc, TRANSPARENT);
    RECT t = rc;
    InflateRect(&t, -2, 0);
    DrawText(hdc, text, -1, &t, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
}

// Paints at once instead of waiting for WM_PAINT, so the numbers follow the mouse while Redraw is
// called during a drag.
void RedrawInfo(HWND dlg)
{
    const HDC hdc = GetDC(dlg);
    // A context from GetDC does not come with the dialog's font, so the text would otherwise
    // differ from the one PaintDialog writes.
    const HGDIOBJ font = SelectObject(hdc, HFONT(WORD(SendMessage(dlg, WM_GETFONT, 0, 0))));
    WriteImageInfo(dlg, hdc);
    SelectObject(hdc, font);
    ReleaseDC(dlg, hdc);
}

void InvalidateRulers(HWND dlg, bool erase)
{
    const DialogState& d = g_ds.dlg;
    for (const RECT* rc : {&d.unitBox, &d.rulerX, &d.rulerY})
        InvalidateRect(dlg, rc, erase);
}

void DrawFunctionButtons(HDC hdc)
{
    const DialogState& d = g_ds.dlg;
    // The picture at index 1 marks the active function, so at most one of the two buttons looks
    // pressed.
    DrawPicture(hdc, g_obj.cursorButton[d.gnCurFunc == 0 ? 1 : 0], d.func0);
    DrawPicture(hdc, g_obj.zoomButton[d.gnCurFunc == 1 ? 1 : 0], d.func1);
}

void DrawADFButton(HDC hdc, bool down)
{
    DrawPicture(hdc, g_obj.adf[AdfState()][down ? 1 : 0], g_ds.dlg.adf);
}

void DrawGammaButton(HDC hdc)
{
    // Pressed while the gamma dialog is open, and permanently for the types on which
    // CheckGammaRect ignores a click.
    const bool down = g_obj.gammaDown || g_ds.ScanAttr.nType <= kHalftone;
    DrawPicture(hdc, g_obj.gamma[down ? 1 : 0], g_ds.dlg.gammaButton);
}

void SetADFText(HWND dlg)
{
    static constexpr const char* kTexts[3] = {"  No ADF ", "ADF Present", "ADF Enabled"};
    // Uses the same state as DrawADFButton, so that text and picture agree.
    SetDlgItemText(dlg, IDC_ADFTEXT, kTexts[AdfState()]);
}

void PaintDialog(HWND dlg)
{
    PAINTSTRUCT ps;
    // BeginPaint also marks the area as painted; without it WM_PAINT would keep coming.
    const HDC hdc = BeginPaint(dlg, &ps);
    const HGDIOBJ font = SelectObject(hdc, HFONT(WORD(SendMessage(dlg, WM_GETFONT, 0, 0))));
    const DialogState& d = g_ds.dlg;
    // The test skips groups whose control was not found and whose rectangle is therefore empty.
    for (const RECT& g : d.groups)
        if (g.right > g.left)
            Raised(hdc, g);
    if (d.gnCurFunc == 0) {
        DrawUnitBox(hdc);
        DrawXRuler(hdc);
        DrawYRuler(hdc);
    }
    // The preview's border and, until a prescan fills it, the empty bed.
    const HGDIOBJ pen = SelectObject(hdc, g_obj.black);
    // The empty brush keeps Rectangle from filling the preview, so only the border is drawn.
    const HGDIOBJ brush = SelectObject(hdc, GetStockObject(NULL_BRUSH));
    Rectangle(hdc, d.VRect.left, d.VRect.top, d.VRect.right, d.VRect.bottom);
    SelectObject(hdc, brush);
    SelectObject(hdc, pen);
    WriteImageInfo(dlg, hdc);
    DrawGammaButton(hdc);
    DrawPicture(hdc, g_obj.logo, d.logo);
    for (int i = 0; i < 6; ++i)
        DrawCentred(hdc, g_obj.arrows[i], d.arrows[i]);
    DrawFunctionButtons(hdc);
    DrawADFButton(hdc, g_obj.adfDown);
    if (!g_ds.bPrescanImage) {
        // Whatever the prescan does not cover shows the empty bed, the dialog's own background.
        ShowPrevImage(dlg, hdc);
        // Must come after the picture, because the frame inverts what lies below it. Drawn first
        // it would be covered, and the next Redraw would leave a second frame instead of erasing
        // one.
        DrawFrameInvert(hdc);
    }
    // The dialog's font is taken out before EndPaint gives the context back.
    SelectObject(hdc, font);
    EndPaint(dlg, &ps);
}

void UpdateTypeControls(HWND dlg)
{
    const int type = g_ds.ScanAttr.nType;
    EnableWindow(GetDlgItem(dlg, IDC_HALFTONE), type == kHalftone);
    EnableWindow(GetDlgItem(dlg, IDC_FILTER), type != kColour);
    // Contrast depends on the type and on what the scanner reports; the label below follows the
    // type alone.
    EnableWindow(GetDlgItem(dlg, IDC_CONTRAST), type != kLineArt && g_ds.caps.capType.Contrast != 1);
    EnableWindow(GetDlgItem(dlg, IDC_CONTRASTLABEL), type != kLineArt);
    // The gamma button's picture depends on the type, so it is painted again with every change.
    InvalidateRect(dlg, &g_ds.dlg.gammaButton, FALSE);
}

void EnableADFUI(HWND dlg, bool on)
{
    EnableWindow(GetDlgItem(dlg, IDC_PRESCAN), on);
    const HWND list = GetDlgItem(dlg, IDC_TYPE);
    // The number of entries tells whether the colour type is listed: 3 without it, 4 with it. A
    // repeated call thus neither adds it twice nor deletes another entry.
    const LRESULT count = SendMessage(list, CB_GETCOUNT, 0, 0);
    if (on) {
        if (count == 3)
            SendMessage(list, CB_ADDSTRING, 0, LPARAM("RGB True Color"));
        return;
    }
    if (count == 4)
        SendMessage(list, CB_DELETESTRING, 3, 0);
    // Colour cannot stay chosen once its entry is gone, so the type falls back to the first one.
    // CB_SETCURSEL sends the dialog no notice of a change, hence the direct calls for the controls
    // and the memory figure. Switching back on does not restore colour.
    if (g_ds.ScanAttr.nType == kColour) {
        g_ds.ScanAttr.nType = kLineArt;
        SendMessage(list, CB_SETCURSEL, 0, 0);
        UpdateTypeControls(dlg);
        RedrawInfo(dlg);
    }
}

namespace {

// One turn of the feeder button with the device; true when the feeder ran out of paper and the user gave up, so
// that the button is to be released, which is done once the command block is given back.
bool ExchangeADF(HWND dlg)
{
    ScannerLink& link = g_ds.link;
    // Held until the function returns, message boxes included, so the whole turn runs under one
    // hold.
    const CommandBlockHold block(link);
    if (!block)
        return false;
    DialogState& d = g_ds.dlg;
    // Only the user's OK to the request for paper starts another pass, which asks for the feeder's
    // status anew; all other ways leave the loop or the function.
    for (;;) {
        link.bGetADF = true;
        if (link.SCN_GETPAR() < 0)
            SourceMessage(dlg, "Unable to Get ADF Status", "QUARN SCANNER", MB_OK | MB_ICONEXCLAMATION);
        // The bit of value 2 reports missing paper: a status of 6 means none, a status of 5 means
        // there is some.
        const bool paper = (link.wADFStatus & 2) == 0;
        // The state moves one step per turn: 0 goes to 1 once paper is found, 1 to 2 when feeding
        // starts, and 2 back to 1 or 0 depending on the paper left.
        if (d.gnAdfFunc == 0) {
            if (paper)
                d.gnAdfFunc = 1;
        } else if (d.gnAdfFunc == 1) {
            if (!paper) {
                if (SourceMessage(dlg, "No paper on ADF !!\nAdd paper then click OK.", "QUARN SCANNER",
                                  MB_OKCANCEL | MB_ICONEXCLAMATION) == IDOK)
                    continue;
                // The state is reset before true is returned, so the click that ADFFunction then
                // sends starts from 0.
                d.gnAdfFunc = 0;
                link.LoadADF(false);
                return true;
            }
            d.gnAdfFunc = 2;
            link.LoadADF(true);
            // With the feeder in use, prescan and colour are not on offer; the branch for state 2
            // brings them back.
            EnableADFUI(dlg, false);
        } else {
            link.LoadADF(false);
            d.gnAdfFunc = paper ? 1 : 0;
            EnableADFUI(dlg, true);
        }
        break;
    }
    return false;
}

} // namespace

void ADFFunction(HWND dlg)
{
    // ExchangeADF has returned and its hold has ended before the click is sent. The click runs
    // through the dialog's own message handling, where a new exchange would need the command block
    // for itself.
    if (ExchangeADF(dlg)) {
        ClickFeederButton(dlg);
        EnableADFUI(dlg, true);
    }
}

// Sends a full press and release at the button's centre; for edges at 100 and 140 that is 120.
// SendMessage waits for the dialog, so both are handled, in this order, before the function
// returns.
void ClickFeederButton(HWND dlg)
{
    const RECT& rc = g_ds.dlg.adf;
    const LPARAM at = MAKELPARAM(WORD((rc.left + rc.right) / 2), WORD((rc.top + rc.bottom) / 2));
    SendMessage(dlg, WM_LBUTTONDOWN, MK_LBUTTON, at);
    SendMessage(dlg, WM_LBUTTONUP, 0, at);
}

} // namespace k3500t
