// The colour dialog: 48 basic and 16 custom colours, and, opened fully, a hue and saturation field with
// a luminosity bar, the current colour, and its six numbers in both models.
#include "color_space.h"
#include "dialog_common.h"

#include "controls/control_common.h"
#include "win/gdi.h"

#include <algorithm>
#include <array>
#include <map>
#include <vector>

namespace commdlg {
namespace {

// Cells are numbered row by row, index = row * columns + column. Painting, hit testing and the
// chosen indexes share this order, so basic colour 10 is row 1, column 2.
constexpr int kBasicColumns = 8, kBasicRows = 6;
constexpr std::size_t kBasicCount = std::size_t{kBasicColumns} * kBasicRows;
constexpr int kCustomColumns = 8, kCustomRows = 2;

// The basic colours: five rows of eight hues from light to dark, and a row of grays.
std::array<COLORREF, kBasicCount> MakeBasicColors()
{
    std::array<COLORREF, kBasicCount> colors{};
    // One hue per column and one luminosity per row. The lightest row is made with saturation 200,
    // the other four with 240.
    const int hues[kBasicColumns] = {0, 20, 40, 60, 100, 140, 170, 205};
    const int lums[kBasicRows - 1] = {190, 150, 120, 80, 45};
    for (int row = 0; row < kBasicRows - 1; ++row)
        for (int column = 0; column < kBasicColumns; ++column)
            colors[static_cast<std::size_t>(row) * kBasicColumns + static_cast<std::size_t>(column)] =
                HlsToRgb({hues[column], lums[row], row == 0 ? 200 : 240});
    for (int column = 0; column < kBasicColumns; ++column) {
        // Grays run from white to black: column 0 gives 255, column 1 gives 255 - 36 = 219 and
        // column 7 gives 0.
        const int level = 255 - column * 255 / (kBasicColumns - 1);
        colors[std::size_t{kBasicRows - 1} * kBasicColumns + static_cast<std::size_t>(column)] =
            RGB(static_cast<BYTE>(level), static_cast<BYTE>(level), static_cast<BYTE>(level));
    }
    return colors;
}

const std::array<COLORREF, kBasicCount>& BasicColors()
{
    // Built on the first call and kept, so painting and matching do not convert the 48 colours
    // again.
    static const auto colors = MakeBasicColors();
    return colors;
}

// The state of one open dialog. It lives in ChooseColor's stack frame, reaches the dialog
// procedure through the WM_INITDIALOG lParam and is found by window handle after that. Clicks,
// drags, typed numbers and the set-RGB message all end in a new current and hls, followed by the
// number fields and a repaint.
struct ColorDialog {
    // The caller's structure. The chosen colour and the custom colours are copied into it by OnOk,
    // so cancelling without a press of OK leaves both as they were.
    CHOOSECOLOR* cc = nullptr;
    HWND dialog;
    // Stays false while OnInit runs, so messages caused by the set-up do not reach the hook before
    // its own WM_INITDIALOG.
    bool hookReady = false;
    bool ending = false; // WM_DESTROY has come: the hook sees only WM_NCDESTROY after it
    // The same colour as hls, in the other model. Code that changes one must derive the other
    // before it repaints, or the numbers and the markers disagree.
    COLORREF current = 0;
    Hls hls;
    // A working copy. Add to Custom Colors changes only this array.
    std::array<COLORREF, 16> custom{};
    // Index of the framed cell in each grid, -1 for none. Both can be set at once, when a chosen
    // custom colour equals a basic one.
    int chosenBasic = -1;
    int chosenCustom = -1;
    bool fullOpen = false;
    bool updating = false; // the dialog itself is writing the number fields
    int dragging = 0;      // 1: the hue and saturation field, 2: the luminosity bar
    // Window width before Narrow cut it, in pixels. It stays 0 when the dialog starts fully open,
    // where OpenFully returns before using it.
    int fullWidth = 0;
};

// The window procedure gets only a handle, so this shared list leads from the handle to the
// ColorDialog.
OpenDialogs<ColorDialog>& Open()
{
    static OpenDialogs<ColorDialog> open;
    return open;
}

// Returns 0 when there is no hook to ask, which callers take as "not handled".
UINT CallHook(ColorDialog& d, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!d.hookReady || !(d.cc->Flags & CC_ENABLEHOOK) || !d.cc->lpfnHook)
        return 0;
    return d.cc->lpfnHook(d.dialog, message, wParam, lParam);
}

// A control's rectangle in the dialog's client coordinates (empty when the template lacks it).
RECT AreaOf(HWND dialog, int id)
{
    RECT r{};
    const HWND item = GetDlgItem(dialog, id);
    if (!item)
        return r;
    // GetWindowRect answers in screen coordinates, so both corners are converted. It works for
    // hidden controls too, which is how the hidden placeholders give the drawn areas their places.
    GetWindowRect(item, &r);
    POINT a{r.left, r.top}, b{r.right, r.bottom};
    ScreenToClient(dialog, &a);
    ScreenToClient(dialog, &b);
    return {a.x, a.y, b.x, b.y};
}

// Cell sizes are rounded down, so a remainder stays unused at the right and bottom: an area 285
// wide with 8 columns has cells of 35 and leaves 5 pixels that belong to no cell.
RECT Cell(const RECT& area, int columns, int rows, int index)
{
    const int w = (area.right - area.left) / columns, h = (area.bottom - area.top) / rows;
    const int column = index % columns, row = index / columns;
    return {area.left + column * w, area.top + row * h, area.left + column * w + w, area.top + row * h + h};
}

void DrawSwatch(HDC hdc, RECT cell, COLORREF color, bool chosen)
{
    // The inset leaves a ring of two pixels inside the cell. The frame of a chosen cell is
    // inflated by the same two and so lies on the cell's edge.
    InflateRect(&cell, -2, -2);
    const COLORREF shadow = controls::SysColor(COLOR_BTNSHADOW), light = controls::SysColor(COLOR_BTNHIGHLIGHT);
    controls::HorizontalLine(hdc, cell.left, cell.right, cell.top, shadow);
    controls::VerticalLine(hdc, cell.left, cell.top, cell.bottom, shadow);
    controls::HorizontalLine(hdc, cell.left, cell.right, cell.bottom - 1, light);
    controls::VerticalLine(hdc, cell.right - 1, cell.top, cell.bottom, light);
    RECT inside = cell;
    InflateRect(&inside, -1, -1);
    controls::FillSolid(hdc, inside, color);
    if (chosen) {
        RECT frame = cell;
        InflateRect(&frame, 2, 2);
        const HBRUSH black = CreateSolidBrush(controls::SysColor(COLOR_WINDOWFRAME));
        controls::FrameBrush(hdc, frame, black);
        DeleteObject(black);
    }
}

// Draws a field of colours pixel by pixel through a 24-bit DIB.
template <class ColorAt>
void DrawGradient(HDC hdc, const RECT& r, ColorAt colorAt)
{
    const int w = r.right - r.left, h = r.bottom - r.top;
    if (w <= 0 || h <= 0)
        return;
    // DIB rows are padded to a multiple of four bytes: 5 pixels take 15 bytes and get a stride of
    // 16.
    const int stride = (w * 3 + 3) & ~3;
    std::vector<BYTE> bits(static_cast<std::size_t>(stride) * static_cast<std::size_t>(h));
    for (int y = 0; y < h; ++y) {
        // The DIB is stored bottom-up, so the top line y = 0 goes into the last row of the buffer.
        BYTE* row = bits.data() + static_cast<std::size_t>(h - 1 - y) * static_cast<std::size_t>(stride);
        for (int x = 0; x < w; ++x) {
            const COLORREF c = colorAt(x, y, w, h);
            BYTE* pixel = row + std::size_t{3} * static_cast<std::size_t>(x);
            // A 24-bit DIB holds its bytes as blue, green, red.
            pixel[0] = GetBValue(c);
            pixel[1] = GetGValue(c);
            pixel[2] = GetRValue(c);
        }
    }
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = w;
    // A positive height declares the rows bottom-up, matching the order in which the loop filled
    // them.
    info.bmiHeader.biHeight = h;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    info.bmiHeader.biCompression = BI_RGB;
    SetDIBitsToDevice(hdc, r.left, r.top, w, h, 0, 0, 0, static_cast<UINT>(h), bits.data(), &info, DIB_RGB_COLORS);
}

// Takes off the one-pixel frame. Painting and dragging must both measure from this inner
// rectangle, or the marker would not land under the pointer.
RECT Inner(RECT r)
{
    InflateRect(&r, -1, -1);
    return r;
}

// Draws the three mixer areas, each skipped when the template lacks its control. The mappings from
// value to pixel here are the inverse of those in OnDrag, so a change to one side needs the same
// change to the other.
void PaintMixer(HDC hdc, ColorDialog& d)
{
    const RECT rainbow = AreaOf(d.dialog, COLOR_RAINBOW);
    const RECT lum = AreaOf(d.dialog, COLOR_LUMSCROLL);
    const RECT sample = AreaOf(d.dialog, COLOR_CURRENT);
    const HBRUSH black = CreateSolidBrush(controls::SysColor(COLOR_WINDOWFRAME));
    if (!IsRectEmpty(&rainbow)) {
        controls::FrameBrush(hdc, rainbow, black);
        const RECT field = Inner(rainbow);
        // Hue grows from 0 at the left to kHueMax at the right, saturation from 0 at the bottom to
        // kHlsMax at the top. Luminosity is held at half, so the field looks the same for every
        // current colour. The max keeps a field one pixel wide or high from dividing by zero.
        DrawGradient(hdc, field, [](int x, int y, int w, int h) {
            return HlsToRgb(
                {x * kHueMax / std::max(1, w - 1), kHlsMax / 2, kHlsMax - y * kHlsMax / std::max(1, h - 1)});
        });
        // A cross at the current hue and saturation.
        const int w = field.right - field.left, h = field.bottom - field.top;
        // Scaling by w - 1 puts hue 0 on the first pixel column and kHueMax on the last.
        const int x = field.left + d.hls.hue * std::max(1, w - 1) / kHueMax;
        const int y = field.top + (kHlsMax - d.hls.sat) * std::max(1, h - 1) / kHlsMax;
        const COLORREF mark = controls::SysColor(COLOR_WINDOWFRAME);
        // The arms cover distances 3 to 7 from the centre, which leaves the picked colour visible
        // in the middle.
        for (int i = 3; i <= 7; ++i) {
            controls::FillSolid(hdc, RECT{x - i, y - 1, x - i + 1, y + 1}, mark);
            controls::FillSolid(hdc, RECT{x + i, y - 1, x + i + 1, y + 1}, mark);
            controls::FillSolid(hdc, RECT{x - 1, y - i, x + 1, y - i + 1}, mark);
            controls::FillSolid(hdc, RECT{x - 1, y + i, x + 1, y + i + 1}, mark);
        }
    }
    if (!IsRectEmpty(&lum)) {
        // The bar and, beside it, the arrow that marks the luminosity.
        RECT bar = lum;
        // Eight pixels at the right are kept for the arrow. OnDrag takes off the same eight.
        bar.right -= 8;
        controls::FrameBrush(hdc, bar, black);
        const Hls hls = d.hls;
        // The bar is drawn with the current hue and saturation, so it has to be repainted whenever
        // either changes. The brightest end is at the top.
        DrawGradient(hdc, Inner(bar), [hls](int, int y, int, int h) {
            return HlsToRgb({hls.hue, kHlsMax - y * kHlsMax / std::max(1, h - 1), hls.sat});
        });
        RECT marker{bar.right, lum.top, lum.right, lum.bottom};
        // Redraw paints without erasing the background, so the strip is cleared here; otherwise
        // arrows from earlier positions would remain.
        controls::FillSolid(hdc, marker, controls::SysColor(COLOR_BTNFACE));
        const RECT inner = Inner(bar);
        const int y = inner.top + (kHlsMax - d.hls.lum) * std::max(1, inner.bottom - inner.top - 1) / kHlsMax;
        for (int i = 0; i < 5; ++i)
            controls::VerticalLine(hdc, bar.right + 2 + i, y - 4 + i, y + 5 - i, controls::SysColor(COLOR_BTNTEXT));
    }
    if (!IsRectEmpty(&sample)) {
        controls::FrameBrush(hdc, sample, black);
        RECT left = Inner(sample), right = Inner(sample);
        // The left half shows the exact colour, the right half the nearest one the device can show
        // as a solid colour.
        left.right = right.left = (left.left + left.right) / 2;
        controls::FillSolid(hdc, left, d.current);
        controls::FillSolid(hdc, right, GetNearestColor(hdc, d.current));
    }
    DeleteObject(black);
}

// Paints everything the dialog draws itself, for WM_PAINT and for Redraw alike. An empty area
// means that the template has no such control, and its grid is left out.
void PaintTo(HDC hdc, ColorDialog& d)
{
    const RECT basic = AreaOf(d.dialog, COLOR_BOX1);
    for (int i = 0; i < kBasicColumns * kBasicRows && !IsRectEmpty(&basic); ++i)
        DrawSwatch(hdc, Cell(basic, kBasicColumns, kBasicRows, i), BasicColors()[static_cast<std::size_t>(i)],
                   i == d.chosenBasic);
    const RECT custom = AreaOf(d.dialog, COLOR_CUSTOM1);
    for (int i = 0; i < kCustomColumns * kCustomRows && !IsRectEmpty(&custom); ++i)
        DrawSwatch(hdc, Cell(custom, kCustomColumns, kCustomRows, i), d.custom[static_cast<std::size_t>(i)],
                   i == d.chosenCustom);
    // While the dialog is narrow the mixer areas lie beyond the cut, so they are not painted.
    if (d.fullOpen)
        PaintMixer(hdc, d);
}

// Paints at once into the window instead of invalidating it, so the display keeps up during a drag
// and the background is not erased first.
void Redraw(ColorDialog& d)
{
    controls::WindowDC dc(d.dialog);
    PaintTo(dc.dc(), d);
}

void ShowNumbers(ColorDialog& d)
{
    // Setting an edit control's text sends EN_CHANGE before SetDlgItemInt returns. The flag makes
    // OnNumber ignore these, or it would recompute the colour from fields that are only partly
    // updated.
    d.updating = true;
    SetDlgItemInt(d.dialog, COLOR_HUE, static_cast<UINT>(d.hls.hue), FALSE);
    SetDlgItemInt(d.dialog, COLOR_SAT, static_cast<UINT>(d.hls.sat), FALSE);
    SetDlgItemInt(d.dialog, COLOR_LUM, static_cast<UINT>(d.hls.lum), FALSE);
    SetDlgItemInt(d.dialog, COLOR_RED, GetRValue(d.current), FALSE);
    SetDlgItemInt(d.dialog, COLOR_GREEN, GetGValue(d.current), FALSE);
    SetDlgItemInt(d.dialog, COLOR_BLUE, GetBValue(d.current), FALSE);
    d.updating = false;
}

// Makes an RGB colour current and derives the rest from it. The chosen custom cell is left alone,
// so callers that want it changed do so themselves.
void SetCurrent(ColorDialog& d, COLORREF color)
{
    // Only the three colour bytes are kept: 0x02123456 becomes 0x00123456. With a high byte left
    // in, the comparison with the basic colours would fail.
    d.current = color & 0x00FFFFFF;
    d.hls = RgbToHls(d.current);
    d.chosenBasic = -1;
    // The search runs to the end, so among equal basic colours the last would be chosen.
    // OnButtonDown therefore sets the clicked index again afterwards.
    for (int i = 0; i < kBasicColumns * kBasicRows; ++i)
        if (BasicColors()[static_cast<std::size_t>(i)] == d.current)
            d.chosenBasic = i;
    ShowNumbers(d);
    Redraw(d);
}

// Makes an HLS colour current. The clamped HLS values are kept rather than computed back from RGB,
// so hue and saturation survive when the colour turns black, white or gray. The chosen cells stay
// as they are.
void SetHls(ColorDialog& d, Hls hls)
{
    d.hls = {std::clamp(hls.hue, 0, kHueMax), std::clamp(hls.lum, 0, kHlsMax), std::clamp(hls.sat, 0, kHlsMax)};
    d.current = HlsToRgb(d.hls);
    ShowNumbers(d);
    Redraw(d);
}

// A number field changed by typing: the other model follows.
void OnNumber(ColorDialog& d, int id)
{
    if (d.updating)
        return;
    // An empty field or one that is not a number leaves ok false, and the colour stays unchanged
    // while the user is still typing.
    BOOL ok = FALSE;
    const int value = static_cast<int>(GetDlgItemInt(d.dialog, id, &ok, FALSE));
    if (!ok)
        return;
    d.updating = true;
    if (id == COLOR_HUE || id == COLOR_SAT || id == COLOR_LUM) {
        Hls hls = d.hls;
        (id == COLOR_HUE ? hls.hue : id == COLOR_SAT ? hls.sat : hls.lum) = value;
        // Three digits can exceed the range, so 999 typed as hue counts as kHueMax. The typed
        // field keeps its text; only the three fields of the other model are rewritten.
        d.hls = {std::clamp(hls.hue, 0, kHueMax), std::clamp(hls.lum, 0, kHlsMax), std::clamp(hls.sat, 0, kHlsMax)};
        d.current = HlsToRgb(d.hls);
        SetDlgItemInt(d.dialog, COLOR_RED, GetRValue(d.current), FALSE);
        SetDlgItemInt(d.dialog, COLOR_GREEN, GetGValue(d.current), FALSE);
        SetDlgItemInt(d.dialog, COLOR_BLUE, GetBValue(d.current), FALSE);
    } else {
        // Clamped before the cast, since a BYTE would wrap: 300 becomes 255, not 44.
        const BYTE v = static_cast<BYTE>(std::clamp(value, 0, 255));
        BYTE r = GetRValue(d.current), g = GetGValue(d.current), b = GetBValue(d.current);
        (id == COLOR_RED ? r : id == COLOR_GREEN ? g : b) = v;
        d.current = RGB(r, g, b);
        d.hls = RgbToHls(d.current);
        SetDlgItemInt(d.dialog, COLOR_HUE, static_cast<UINT>(d.hls.hue), FALSE);
        SetDlgItemInt(d.dialog, COLOR_SAT, static_cast<UINT>(d.hls.sat), FALSE);
        SetDlgItemInt(d.dialog, COLOR_LUM, static_cast<UINT>(d.hls.lum), FALSE);
    }
    d.updating = false;
    Redraw(d);
}

// Widens the dialog to show the mixer. This goes one way only: nothing sets fullOpen back, and the
// button is disabled afterwards.
void OpenFully(ColorDialog& d)
{
    if (d.fullOpen)
        return;
    d.fullOpen = true;
    RECT r;
    GetWindowRect(d.dialog, &r);
    SetWindowPos(d.dialog, nullptr, 0, 0, d.fullWidth, r.bottom - r.top, SWP_NOMOVE | SWP_NOZORDER);
    EnableWindow(GetDlgItem(d.dialog, COLOR_MIX), FALSE);
    // Invalidated with erasing, so the uncovered part gets its background and WM_PAINT then draws
    // the mixer.
    InvalidateRect(d.dialog, nullptr, TRUE);
}

// The mixing controls show only when the dialog is open fully; the dialog is narrowed to hide them.
void Narrow(ColorDialog& d)
{
    RECT r;
    GetWindowRect(d.dialog, &r);
    // Stored before the early return, so OpenFully has a valid width even when the template has no
    // rainbow control.
    d.fullWidth = r.right - r.left;
    const RECT rainbow = AreaOf(d.dialog, COLOR_RAINBOW);
    if (IsRectEmpty(&rainbow))
        return;
    RECT client;
    GetClientRect(d.dialog, &client);
    // The cut lies four pixels left of the rainbow field, and only the client area beyond it is
    // taken off, which keeps the window borders. With a window of 610, a client width of 604 and
    // the field at 312, the cut is 308 and the new width 610 - 296 = 314.
    const int cut = rainbow.left - 4;
    SetWindowPos(d.dialog, nullptr, 0, 0, d.fullWidth - (client.right - cut), r.bottom - r.top,
                 SWP_NOMOVE | SWP_NOZORDER);
}

// Turns a press into a choice from a grid or the start of a drag in the mixer. A press inside a
// grid's area ends here even when it hits no cell.
void OnButtonDown(ColorDialog& d, POINT p, bool doubleClick)
{
    const RECT basic = AreaOf(d.dialog, COLOR_BOX1);
    const RECT custom = AreaOf(d.dialog, COLOR_CUSTOM1);
    if (PtInRect(&basic, p)) {
        for (int i = 0; i < kBasicColumns * kBasicRows; ++i) {
            const RECT cell = Cell(basic, kBasicColumns, kBasicRows, i);
            if (PtInRect(&cell, p)) {
                d.chosenCustom = -1;
                SetCurrent(d, BasicColors()[static_cast<std::size_t>(i)]);
                // Set after SetCurrent, which picks its own match by colour; the second redraw
                // shows the frame on the clicked cell.
                d.chosenBasic = i;
                Redraw(d);
                // Posted rather than sent, so this handler is finished before OK closes the
                // dialog.
                if (doubleClick)
                    PostMessage(d.dialog, WM_COMMAND, IDOK, 0);
            }
        }
        return;
    }
    if (PtInRect(&custom, p)) {
        for (int i = 0; i < kCustomColumns * kCustomRows; ++i) {
            const RECT cell = Cell(custom, kCustomColumns, kCustomRows, i);
            if (PtInRect(&cell, p)) {
                SetCurrent(d, d.custom[static_cast<std::size_t>(i)]);
                // SetCurrent has already painted with the old choice, so the frame needs the
                // redraw that follows.
                d.chosenCustom = i;
                Redraw(d);
            }
        }
        return;
    }
    if (!d.fullOpen)
        return;
    const RECT rainbow = AreaOf(d.dialog, COLOR_RAINBOW);
    const RECT lum = AreaOf(d.dialog, COLOR_LUMSCROLL);
    if (PtInRect(&rainbow, p))
        d.dragging = 1;
    else if (PtInRect(&lum, p))
        d.dragging = 2;
    else
        return;
    // With the mouse captured, moves outside the window still arrive, and the drag lasts until the
    // button is released.
    SetCapture(d.dialog);
    // Runs the press through the same path as a move, so a click without any movement already
    // picks a colour.
    SendMessage(d.dialog, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(static_cast<WORD>(p.x), static_cast<WORD>(p.y)));
}

void OnDrag(ColorDialog& d, POINT p)
{
    if (d.dragging == 1) {
        const RECT field = Inner(AreaOf(d.dialog, COLOR_RAINBOW));
        // These are the width and height less one, the same divisors that PaintMixer uses, and at
        // least 1.
        const int w = std::max(1, field.right - field.left - 1), h = std::max(1, field.bottom - field.top - 1);
        Hls hls = d.hls;
        // The clamp holds a pointer outside the field at its edge: with w = 100, an offset of 130
        // counts as 100 and gives kHueMax, and -20 gives 0.
        hls.hue = std::clamp(p.x - field.left, 0, w) * kHueMax / w;
        hls.sat = kHlsMax - std::clamp(p.y - field.top, 0, h) * kHlsMax / h;
        // A colour picked by hue and saturation is seen even when the luminosity was at an end.
        if (hls.lum == 0 || hls.lum == kHlsMax)
            hls.lum = kHlsMax / 2;
        SetHls(d, hls);
    } else if (d.dragging == 2) {
        RECT bar = AreaOf(d.dialog, COLOR_LUMSCROLL);
        bar.right -= 8;
        const RECT inner = Inner(bar);
        const int h = std::max(1, inner.bottom - inner.top - 1);
        Hls hls = d.hls;
        // The top of the bar is kHlsMax and the bottom 0, so the offset is subtracted.
        hls.lum = kHlsMax - std::clamp(p.y - inner.top, 0, h) * kHlsMax / h;
        SetHls(d, hls);
    }
}

// Stores the current colour in the chosen custom slot, or in the next one in turn when none is
// chosen. The slot used becomes the chosen one, so another add replaces it until a basic colour is
// clicked.
void AddCustom(ColorDialog& d)
{
    int slot = d.chosenCustom;
    if (slot < 0) {
        // The next slot after the last one filled, round the sixteen.
        static int next = 0;
        // The counter is static, so it carries on in the next dialog of this process. After slot
        // 15 it returns to 0.
        slot = next;
        next = (next + 1) % 16;
    }
    d.custom[static_cast<std::size_t>(slot)] = d.current;
    d.chosenCustom = slot;
    Redraw(d);
}

void OnOk(ColorDialog& d)
{
    CHOOSECOLOR& cc = *d.cc;
    // Stored before the hook is asked, so the hook can read the colour in the structure. A nonzero
    // answer from the hook keeps the dialog open.
    cc.rgbResult = d.current;
    if (CallHook(d, RegisteredMessages().colorOk, 0, reinterpret_cast<LPARAM>(d.cc)))
        return;
    if (cc.lpCustColors)
        std::copy(d.custom.begin(), d.custom.end(), cc.lpCustColors);
    EndDialog(d.dialog, TRUE);
}

void OnCommand(ColorDialog& d, WPARAM id, LPARAM lParam)
{
    // The control's id comes in wParam and the notification code in the high word of lParam.
    const WORD code = HIWORD(static_cast<DWORD>(lParam));
    switch (id) {
    case IDOK: OnOk(d); break;
    case IDCANCEL: EndDialog(d.dialog, FALSE); break;
    case COLOR_MIX: OpenFully(d); break;
    case COLOR_ADD: AddCustom(d); break;
    case pshHelp:
        // The owner is told which dialog asked for help and gets its CHOOSECOLOR; without an owner
        // the button does nothing.
        if (d.cc->hwndOwner)
            SendMessage(d.cc->hwndOwner, RegisteredMessages().help, d.dialog.value(), reinterpret_cast<LPARAM>(d.cc));
        break;
    case COLOR_HUE:
    case COLOR_SAT:
    case COLOR_LUM:
    case COLOR_RED:
    case COLOR_GREEN:
    case COLOR_BLUE:
        // Edit controls also report focus and scrolling through WM_COMMAND; only a change of text
        // matters here.
        if (code == EN_CHANGE)
            OnNumber(d, static_cast<int>(id));
        break;
    default: break;
    }
}

// Prepares the controls and the first colour. The width is settled before SetCurrent, which
// already paints and needs fullOpen to be right.
void OnInit(ColorDialog& d)
{
    const CHOOSECOLOR& cc = *d.cc;
    // The caller's array must hold sixteen colours. Without one, all slots start white.
    if (cc.lpCustColors)
        std::copy(cc.lpCustColors, cc.lpCustColors + 16, d.custom.begin());
    else
        d.custom.fill(RGB(255, 255, 255));
    // The areas that the dialog draws itself.
    for (int id : {COLOR_BOX1, COLOR_CUSTOM1, COLOR_RAINBOW, COLOR_LUMSCROLL, COLOR_CURRENT})
        if (const HWND item = GetDlgItem(d.dialog, id))
            ShowWindow(item, SW_HIDE);
    for (int id : {COLOR_HUE, COLOR_SAT, COLOR_LUM})
        SendDlgItemMessage(d.dialog, id, EM_LIMITTEXT, 3, 0);
    for (int id : {COLOR_RED, COLOR_GREEN, COLOR_BLUE})
        SendDlgItemMessage(d.dialog, id, EM_LIMITTEXT, 3, 0);
    if (!(cc.Flags & CC_SHOWHELP))
        if (const HWND help = GetDlgItem(d.dialog, pshHelp))
            ShowWindow(help, SW_HIDE);
    if (cc.Flags & CC_PREVENTFULLOPEN)
        EnableWindow(GetDlgItem(d.dialog, COLOR_MIX), FALSE);
    // CC_PREVENTFULLOPEN wins when both flags are given: the dialog then starts narrow with the
    // button disabled.
    if ((cc.Flags & CC_FULLOPEN) && !(cc.Flags & CC_PREVENTFULLOPEN)) {
        d.fullOpen = true;
        EnableWindow(GetDlgItem(d.dialog, COLOR_MIX), FALSE);
    } else {
        Narrow(d);
    }
    // Without CC_RGBINIT the first basic colour is the starting one.
    SetCurrent(d, (cc.Flags & CC_RGBINIT) ? cc.rgbResult : BasicColors()[0]);
}

BOOL ColorDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITDIALOG) {
        auto* d = reinterpret_cast<ColorDialog*>(lParam);
        // Registered before OnInit, because setting up the controls sends messages back to this
        // procedure, which must find the state.
        Open().add(dialog, *d);
        OnInit(*d);
        d->hookReady = true;
        SetFocus(GetDlgItem(dialog, IDOK));
        // What the hook does here stays: it runs after the dialog has set itself up.
        CallHook(*d, WM_INITDIALOG, wParam, reinterpret_cast<LPARAM>(d->cc));
        // FALSE tells the dialog manager that the focus has been set already, so it does not move
        // it to the first control.
        return FALSE;
    }
    // Messages that arrive before WM_INITDIALOG find no state and get the default handling.
    ColorDialog* d = Open().find(dialog);
    if (!d || Open().ending(*d, message, wParam, lParam))
        return FALSE;
    // Handled ahead of the hook, so the hook does not see this message. The test against 0 keeps
    // WM_NULL from matching if the message has no registered number.
    if (message == RegisteredMessages().setRgb && message != 0) {
        SetCurrent(*d, static_cast<COLORREF>(lParam));
        return TRUE;
    }
    // The hook's answer is the dialog's (for WM_CTLCOLOR, the brush).
    if (const UINT answer = CallHook(*d, message, wParam, lParam))
        return static_cast<BOOL>(answer);
    switch (message) {
    case WM_PAINT: {
        controls::Paint paint(dialog);
        PaintTo(paint.dc(), *d);
        return TRUE;
    }
    case WM_LBUTTONDOWN: OnButtonDown(*d, controls::PointOf(lParam), false); return TRUE;
    case WM_LBUTTONDBLCLK: OnButtonDown(*d, controls::PointOf(lParam), true); return TRUE;
    case WM_MOUSEMOVE:
        if (d->dragging)
            OnDrag(*d, controls::PointOf(lParam));
        return TRUE;
    case WM_LBUTTONUP:
        if (d->dragging) {
            // Cleared before the capture is released, so later moves no longer change the colour.
            d->dragging = 0;
            ReleaseCapture();
        }
        return TRUE;
    case WM_COMMAND: OnCommand(*d, wParam, lParam); return TRUE;
    default: return FALSE;
    }
}

// The built-in layout, in dialog units: colours on the left, the mixer on the right.
constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
constexpr DWORD kEdit = kChild | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL;
constexpr DWORD kButton = kChild | WS_TABSTOP;
// The five areas the dialog draws itself are STATIC items without WS_VISIBLE; they only mark
// places. Each label with an accelerator stands directly before its edit field, because the key
// moves the focus to the next control that can take it.
constexpr win::DialogItemTemplate kItems[] = {
    {"STATIC", "&Basic Colors:", 0xFFFF, 6, 6, 140, 9, kChild},
    {"STATIC", "", COLOR_BOX1, 6, 16, 140, 84, WS_CHILD},
    {"STATIC", "&Custom Colors:", 0xFFFF, 6, 104, 140, 9, kChild},
    {"STATIC", "", COLOR_CUSTOM1, 6, 114, 140, 28, WS_CHILD},
    {"BUTTON", "&Define Custom Colors >>", COLOR_MIX, 6, 148, 140, 14, kButton},
    {"BUTTON", "OK", static_cast<WORD>(IDOK), 6, 168, 44, 14, kButton | BS_DEFPUSHBUTTON},
    {"BUTTON", "Cancel", static_cast<WORD>(IDCANCEL), 54, 168, 44, 14, kButton},
    {"BUTTON", "&Help", static_cast<WORD>(pshHelp), 102, 168, 44, 14, kButton},
    {"STATIC", "", COLOR_RAINBOW, 156, 6, 118, 100, WS_CHILD},
    {"STATIC", "", COLOR_LUMSCROLL, 280, 6, 16, 100, WS_CHILD},
    {"STATIC", "", COLOR_CURRENT, 156, 112, 40, 26, WS_CHILD},
    {"STATIC", "Color|S&olid", COLOR_SOLID_LEFT, 156, 140, 40, 9, kChild | SS_CENTER},
    {"STATIC", "Hu&e:", COLOR_HUEACCEL, 202, 112, 22, 9, kChild | SS_RIGHT},
    {"EDIT", "", COLOR_HUE, 226, 111, 18, 12, kEdit},
    {"STATIC", "&Sat:", COLOR_SATACCEL, 202, 126, 22, 9, kChild | SS_RIGHT},
    {"EDIT", "", COLOR_SAT, 226, 125, 18, 12, kEdit},
    {"STATIC", "&Lum:", COLOR_LUMACCEL, 202, 140, 22, 9, kChild | SS_RIGHT},
    {"EDIT", "", COLOR_LUM, 226, 139, 18, 12, kEdit},
    {"STATIC", "&Red:", COLOR_REDACCEL, 248, 112, 26, 9, kChild | SS_RIGHT},
    {"EDIT", "", COLOR_RED, 276, 111, 18, 12, kEdit},
    {"STATIC", "&Green:", COLOR_GREENACCEL, 248, 126, 26, 9, kChild | SS_RIGHT},
    {"EDIT", "", COLOR_GREEN, 276, 125, 18, 12, kEdit},
    {"STATIC", "Bl&ue:", COLOR_BLUEACCEL, 248, 140, 26, 9, kChild | SS_RIGHT},
    {"EDIT", "", COLOR_BLUE, 276, 139, 18, 12, kEdit},
    {"BUTTON", "&Add to Custom Colors", COLOR_ADD, 156, 168, 138, 14, kButton},
};
// The size covers both halves, 302 units wide. Narrow cuts it just before the rainbow field, which
// starts at unit 156.
constexpr win::DialogTemplate kColorTemplate{
    "Color", 20,      20,      302,    188, DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU,
    kItems,  nullptr, nullptr, "Helv", 8};

} // namespace
} // namespace commdlg

// Checks the structure, runs the dialog modally and returns TRUE only for OK. Results go back
// through the structure, written by OnOk before the dialog ends.
extern "C" BOOL ChooseColor(CHOOSECOLOR* cc)
{
    using namespace commdlg;
    // Cleared first, so that after FALSE a caller can tell Cancel, which leaves the error at 0,
    // from a dialog that failed to open.
    SetExtendedError(0);
    if (!cc || cc->lStructSize != sizeof(CHOOSECOLOR)) {
        SetExtendedError(CDERR_STRUCTSIZE);
        return FALSE;
    }
    if ((cc->Flags & CC_ENABLEHOOK) && !cc->lpfnHook) {
        SetExtendedError(CDERR_NOHOOK);
        return FALSE;
    }
    RegisteredMessages();
    // A local is enough, since the modal call below returns only when the dialog is gone.
    ColorDialog d;
    d.cc = cc;
    const TemplateChoice choice = ChooseTemplate(cc->Flags & CC_ENABLETEMPLATE, cc->Flags & CC_ENABLETEMPLATEHANDLE,
                                                 cc->hInstance, cc->lpTemplateName, kColorTemplate);
    if (!choice.dialog)
        return FALSE;
    const HINSTANCE instance = (cc->Flags & CC_ENABLETEMPLATE) ? cc->hInstance : HINSTANCE{};
    const int result =
        DialogBoxIndirectParam(instance, choice.dialog, cc->hwndOwner, ColorDialogProc, reinterpret_cast<LPARAM>(&d));
    // Released before the result is examined, so the failure path gives the template back too.
    ReleaseTemplate(choice);
    // -1 means that the dialog could not be created, as distinct from FALSE for Cancel.
    if (result == -1) {
        SetExtendedError(CDERR_DIALOGFAILURE);
        return FALSE;
    }
    return result == TRUE ? TRUE : FALSE;
}
