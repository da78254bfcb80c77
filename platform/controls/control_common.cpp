// Shared drawing and notification helpers of the standard controls.
#include "control_common.h"

#include "button_layout.h"

#include <algorithm>
#include <vector>

namespace controls {

// Gives the controls their common ways of reading messages, telling the parent, measuring text and
// drawing. The drawing is built in layers: FillBrush and FrameBrush paint with a given brush,
// FillSolid and the line helpers make one from a colour, and the bevels, frames and glyphs are put
// together from those. Rectangles leave out their right and bottom edges. Helpers that select a
// brush or change the text mode put the old one back, but ControlBrush leaves its colours set for
// the caller's text.
DWORD StyleOf(HWND hwnd)
{
    return static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE));
}

// Each half is read as signed, since a window with the capture gets points left of it or above it:
// 0xFFFB becomes -5, not 65531.
POINT PointOf(LPARAM lParam)
{
    return {static_cast<std::int16_t>(LOWORD(static_cast<DWORD>(lParam))),
            static_cast<std::int16_t>(HIWORD(static_cast<DWORD>(lParam)))};
}

// Copies the stops, so the result doesn't depend on the sender's array. A null pointer gives an
// empty list whatever the count.
std::vector<int> ReadTabStops(WPARAM count, LPARAM stops)
{
    const int* p = reinterpret_cast<const int*>(stops);
    std::vector<int> out;
    for (WPARAM i = 0; p && i < count; ++i)
        out.push_back(p[i]);
    return out;
}

LRESULT SetTextAndRepaint(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    const LRESULT result = DefWindowProc(hwnd, WM_SETTEXT, wParam, lParam);
    InvalidateRect(hwnd, nullptr, TRUE);
    return result;
}

// Sends WM_COMMAND with the control's id in wParam, its window in the low word of lParam and the
// code in the high word. SendMessage returns after the parent has handled it, so the control's
// state may have changed by then. Without a parent nothing is sent.
void Notify(HWND hwnd, WORD code)
{
    const HWND parent = GetParent(hwnd);
    if (parent)
        SendMessage(parent, WM_COMMAND, static_cast<WPARAM>(GetDlgCtrlID(hwnd)), MAKELPARAM(hwnd.value(), code));
}

COLORREF SysColor(int index)
{
    return static_cast<COLORREF>(GetSysColor(index));
}

HBRUSH SystemBrush(int index)
{
    // One brush per colour, kept; a changed system colour gets a new one.
    static std::vector<std::pair<COLORREF, HBRUSH>> brushes;
    const COLORREF color = SysColor(index);
    // Looked up by colour value, not by index, so two system colours that are equal share a brush.
    // The brushes stay in this list, so callers must not delete them.
    for (const auto& [c, b] : brushes)
        if (c == color)
            return b;
    const HBRUSH brush = CreateSolidBrush(color);
    brushes.emplace_back(color, brush);
    return brush;
}

HBRUSH ControlBrush(HWND hwnd, HDC hdc, WORD type)
{
    const bool field = type == CTLCOLOR_EDIT || type == CTLCOLOR_LISTBOX;
    // Defaults are set before the parent is asked, so that whatever it sets on the device context
    // wins. An answer of zero means that it has no brush of its own, and the system brush is used.
    // In neither case does the brush belong to the caller.
    SetTextColor(hdc, SysColor(field ? COLOR_WINDOWTEXT : COLOR_BTNTEXT));
    SetBkColor(hdc, SysColor(field ? COLOR_WINDOW : COLOR_BTNFACE));
    const HWND parent = GetParent(hwnd);
    if (parent) {
        const LRESULT answer =
            SendMessage(parent, WM_CTLCOLOR, static_cast<WPARAM>(hdc.value()), MAKELPARAM(hwnd.value(), type));
        if (answer)
            return HBRUSH(static_cast<WORD>(answer));
    }
    return SystemBrush(field ? COLOR_WINDOW : COLOR_BTNFACE);
}

HFONT ControlFont(HFONT font)
{
    return font ? font : HFONT(static_cast<HGDIOBJ>(GetStockObject(SYSTEM_FONT)).value());
}

// Reserves one byte more than the reported length for the terminator, then cuts the string to the
// length really copied, which can differ from the one reported. Negative answers count as zero.
std::string WindowText(HWND hwnd)
{
    const int length = GetWindowTextLength(hwnd);
    std::string text(static_cast<std::size_t>(std::max(length, 0)) + 1, '\0');
    const int got = GetWindowText(hwnd, text.data(), static_cast<int>(text.size()));
    text.resize(static_cast<std::size_t>(std::max(got, 0)));
    return text;
}

// Measures the font now selected into the device context, so callers select theirs first.
FontSize MeasureFont(HDC hdc)
{
    TEXTMETRIC tm{};
    GetTextMetrics(hdc, &tm);
    return {tm.tmHeight, tm.tmAveCharWidth};
}

int TextWidth(HDC hdc, std::string_view text)
{
    if (text.empty())
        return 0;
    SIZE size{};
    GetTextExtentPoint(hdc, text.data(), static_cast<int>(text.size()), &size);
    return size.cx;
}

void FillBrush(HDC hdc, const RECT& rect, HBRUSH brush)
{
    if (rect.right <= rect.left || rect.bottom <= rect.top)
        return;
    const HBRUSH old = SelectObject(hdc, brush);
    PatBlt(hdc, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, PATCOPY);
    // The caller may delete its brush right after this call, as FillSolid does, and a brush must
    // not be deleted while it is selected.
    SelectObject(hdc, old);
}

void FrameBrush(HDC hdc, const RECT& r, HBRUSH brush)
{
    if (r.right <= r.left || r.bottom <= r.top)
        return;
    const HBRUSH old = SelectObject(hdc, brush);
    const int w = r.right - r.left, h = r.bottom - r.top;
    PatBlt(hdc, r.left, r.top, w, 1, PATCOPY);
    PatBlt(hdc, r.left, r.bottom - 1, w, 1, PATCOPY);
    PatBlt(hdc, r.left, r.top, 1, h, PATCOPY);
    PatBlt(hdc, r.right - 1, r.top, 1, h, PATCOPY);
    SelectObject(hdc, old);
}

void FillSolid(HDC hdc, const RECT& rect, COLORREF color)
{
    // Taking the nearest colour the device has keeps the brush solid; otherwise GDI may dither it,
    // and a line one pixel wide would come out broken.
    const HBRUSH brush = CreateSolidBrush(GetNearestColor(hdc, color));
    FillBrush(hdc, rect, brush);
    DeleteObject(brush);
}

// The ends may come in either order; the larger one is not painted. From 2 to 5 paints pixels 2, 3
// and 4.
void HorizontalLine(HDC hdc, int x1, int x2, int y, COLORREF color)
{
    const RECT r{std::min(x1, x2), y, std::max(x1, x2), y + 1};
    FillSolid(hdc, r, color);
}

void VerticalLine(HDC hdc, int x, int y1, int y2, COLORREF color)
{
    const RECT r{x, std::min(y1, y2), x + 1, std::max(y1, y2)};
    FillSolid(hdc, r, color);
}

// Returns the area left for the caption. A button of 75 by 23 at the origin gives 3, 3, 72, 20,
// and a thick outline takes one more pixel from each side. Below 4 pixels either way there is no
// room for a frame, so just the face is filled and the rectangle comes back whole.
RECT DrawButtonFrame(HDC hdc, RECT r, bool pushed, bool thickOutline)
{
    const COLORREF frame = SysColor(COLOR_WINDOWFRAME);
    const COLORREF face = SysColor(COLOR_BTNFACE);
    if (r.right - r.left < 4 || r.bottom - r.top < 4) {
        FillSolid(hdc, r, face);
        return r;
    }
    // Black outline without its four corner pixels.
    HorizontalLine(hdc, r.left + 1, r.right - 1, r.top, frame);
    HorizontalLine(hdc, r.left + 1, r.right - 1, r.bottom - 1, frame);
    VerticalLine(hdc, r.left, r.top + 1, r.bottom - 1, frame);
    VerticalLine(hdc, r.right - 1, r.top + 1, r.bottom - 1, frame);
    InflateRect(&r, -kPushOutline, -kPushOutline);
    if (thickOutline) {
        const HBRUSH black = CreateSolidBrush(frame);
        FrameBrush(hdc, r, black);
        DeleteObject(black);
        InflateRect(&r, -kPushOutline, -kPushOutline);
    }
    return DrawBevel(hdc, r, pushed, kPushBevel);
}

RECT DrawBevel(HDC hdc, RECT r, bool pushed, int depth)
{
    const COLORREF light = SysColor(COLOR_BTNHIGHLIGHT);
    const COLORREF shadow = SysColor(COLOR_BTNSHADOW);
    FillSolid(hdc, r, SysColor(COLOR_BTNFACE));
    // Pushed, there is a single shadow line at the top and left whatever the depth, and the right
    // and bottom edges of the returned area don't move in.
    if (pushed) {
        HorizontalLine(hdc, r.left, r.right, r.top, shadow);
        VerticalLine(hdc, r.left, r.top, r.bottom, shadow);
        return RECT{r.left + 1, r.top + 1, r.right, r.bottom};
    }
    // Light along the top and left, shadow along the bottom and right, each `depth` pixels deep.
    for (int i = 0; i < depth; ++i) {
        // Each pass moves in by one pixel and the light lines stop one pixel earlier, which mitres
        // the corners. On a rectangle 10 wide with depth 2, the top light line covers 0 to 8, then
        // 0 to 7 one row down.
        HorizontalLine(hdc, r.left, r.right - 1 - i, r.top + i, light);
        VerticalLine(hdc, r.left + i, r.top, r.bottom - 1 - i, light);
        HorizontalLine(hdc, r.left + i, r.right, r.bottom - 1 - i, shadow);
        VerticalLine(hdc, r.right - 1 - i, r.top + i, r.bottom, shadow);
    }
    return RECT{r.left + depth, r.top + depth, r.right - depth, r.bottom - depth};
}

namespace {

// A grey glyph on a monochrome screen would become a solid colour, either lost in the face or looking
// enabled; it is half-toned instead, every other pixel in the button text colour.
bool HalfToned(HDC hdc, COLORREF color)
{
    if (GetDeviceCaps(hdc, BITSPIXEL) * GetDeviceCaps(hdc, PLANES) != 1)
        return false;
    // The weights add up to 100, so this is brightness times 100. Mid grey, 128 in each part,
    // gives 12800 and lies between 6400 and 19200; black at 0 and white at 25500 fall outside and
    // are drawn solid.
    const int light = GetRValue(color) * 30 + GetGValue(color) * 59 + GetBValue(color) * 11;
    return light >= 64 * 100 && light < 192 * 100;
}

void GlyphRun(HDC hdc, RECT run, COLORREF color, bool halfTone)
{
    if (!halfTone) {
        FillSolid(hdc, run, color);
        return;
    }
    const COLORREF ink = SysColor(COLOR_BTNTEXT);
    for (int y = run.top; y < run.bottom; ++y)
        for (int x = run.left; x < run.right; ++x)
            if ((x + y) % 2 == 0)
                SetPixel(hdc, x, y, ink);
}

} // namespace

void DrawGlyphLine(HDC hdc, int x1, int x2, int y, COLORREF color)
{
    GlyphRun(hdc, RECT{std::min(x1, x2), y, std::max(x1, x2), y + 1}, color, HalfToned(hdc, color));
}

void DrawGlyphCross(HDC hdc, const RECT& box, COLORREF color)
{
    // Half-toned, a diagonal keeps every other pixel along its length: the checkerboard of the other glyphs would
    // keep all of one diagonal and none of the other.
    const bool halfTone = HalfToned(hdc, color);
    const COLORREF ink = halfTone ? SysColor(COLOR_BTNTEXT) : color;
    // Rows and columns advance together and only the width is tested, so the box has to be square.
    // The half-toned step of 2 paints offsets 0, 2, 4 and 6 of a box 7 wide.
    for (int i = 0; i < box.right - box.left; i += halfTone ? 2 : 1) {
        FillSolid(hdc, RECT{box.left + i, box.top + i, box.left + i + 1, box.top + i + 1}, ink);
        FillSolid(hdc, RECT{box.right - 1 - i, box.top + i, box.right - i, box.top + i + 1}, ink);
    }
}

void DrawArrow(HDC hdc, const RECT& rect, Arrow direction, COLORREF color)
{
    const int w = rect.right - rect.left, h = rect.bottom - rect.top;
    const int size = std::max(1, std::min(w, h) / 4); // half the triangle's base, minus one
    const int cx = rect.left + w / 2, cy = rect.top + h / 2;
    const bool halfTone = HalfToned(hdc, color);
    // Grows from the tip to the base, one run per step. In a square of 16, size is 4 and the runs
    // are 1, 3, 5, 7 and 9 pixels long; even the smallest arrow has runs of 1 and 3.
    for (int i = 0; i <= size; ++i) {
        switch (direction) {
        case Arrow::Up:
            GlyphRun(hdc, RECT{cx - i, cy - size / 2 + i, cx + i + 1, cy - size / 2 + i + 1}, color, halfTone);
            break;
        case Arrow::Down:
            GlyphRun(hdc, RECT{cx - i, cy + size / 2 - i, cx + i + 1, cy + size / 2 - i + 1}, color, halfTone);
            break;
        case Arrow::Left:
            GlyphRun(hdc, RECT{cx - size / 2 + i, cy - i, cx - size / 2 + i + 1, cy + i + 1}, color, halfTone);
            break;
        case Arrow::Right:
            GlyphRun(hdc, RECT{cx + size / 2 - i, cy - i, cx + size / 2 - i + 1, cy + i + 1}, color, halfTone);
            break;
        }
    }
}

void DrawLabel(HDC hdc, std::string_view text, RECT rect, UINT format, bool enabled)
{
    const int mode = SetBkMode(hdc, TRANSPARENT);
    // A view need not end in a zero byte and can't be written to, while DrawText takes a writable
    // buffer; the copy provides both, also for empty text.
    std::vector<char> buffer(text.begin(), text.end());
    buffer.push_back('\0');
    if (!enabled) {
        const COLORREF old = SetTextColor(hdc, SysColor(COLOR_GRAYTEXT));
        DrawText(hdc, buffer.data(), static_cast<int>(text.size()), &rect, format);
        SetTextColor(hdc, old);
    } else {
        DrawText(hdc, buffer.data(), static_cast<int>(text.size()), &rect, format);
    }
    SetBkMode(hdc, mode);
}

} // namespace controls
