// FillRect, FrameRect, InvertRect and DrawFocusRect: the painting helpers that USER offers on top of GDI.
#include "window_manager.h"

using namespace user;

namespace {

// The offset of one keeps colour index 0 apart from a null brush: value 1 gives SysBrush(0), while
// 0 lies outside the range and comes back unchanged, as does a real brush handle.
HBRUSH ResolveBrush(HBRUSH brush)
{
    // A class brush may be a system colour index plus one.
    WORD v = brush.value();
    if (v >= 1 && v <= COLOR_ENDCOLORS + 1)
        return SysBrush(v - 1);
    return brush;
}

} // namespace

int FillRect(HDC hdc, const RECT* rect, HBRUSH brush)
{
    if (!rect || !brush)
        return 0;
    // The previous brush goes back at the end, so the caller's DC is left as it was.
    HGDIOBJ old = SelectObject(hdc, ResolveBrush(brush));
    PatBlt(hdc, rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top, PATCOPY);
    SelectObject(hdc, old);
    return 1;
}

int FrameRect(HDC hdc, const RECT* rect, HBRUSH brush)
{
    if (!rect || !brush)
        return 0;
    HGDIOBJ old = SelectObject(hdc, ResolveBrush(brush));
    int w = rect->right - rect->left;
    int h = rect->bottom - rect->top;
    // Each strip is one pixel thick and lies inside the rectangle, hence the minus one at the
    // excluded right and bottom edges. The corners are painted twice, which PATCOPY tolerates.
    PatBlt(hdc, rect->left, rect->top, w, 1, PATCOPY);
    PatBlt(hdc, rect->left, rect->bottom - 1, w, 1, PATCOPY);
    PatBlt(hdc, rect->left, rect->top, 1, h, PATCOPY);
    PatBlt(hdc, rect->right - 1, rect->top, 1, h, PATCOPY);
    SelectObject(hdc, old);
    return 1;
}

void InvertRect(HDC hdc, const RECT* rect)
{
    if (rect)
        PatBlt(hdc, rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top, DSTINVERT);
}

void DrawFocusRect(HDC hdc, const RECT* rect)
{
    if (!rect)
        return;
    // A dotted frame drawn with XOR, so that drawing it twice removes it.
    static const WORD kDots[8] = {0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA};
    HBITMAP pattern = CreateBitmap(8, 8, 1, 1, kDots);
    HBRUSH brush = CreatePatternBrush(pattern);
    HGDIOBJ old = SelectObject(hdc, brush);
    // A monochrome pattern takes its two colours from the DC. Under XOR, black leaves a pixel
    // alone and white inverts it, so the dots don't depend on the caller's colours.
    COLORREF oldText = SetTextColor(hdc, RGB(0, 0, 0));
    COLORREF oldBack = SetBkColor(hdc, RGB(255, 255, 255));
    int w = rect->right - rect->left;
    int h = rect->bottom - rect->top;
    PatBlt(hdc, rect->left, rect->top, w, 1, PATINVERT);
    // With XOR a pixel drawn twice vanishes. At height 1 the top and bottom rows are the same row,
    // so it is drawn once.
    if (h > 1)
        PatBlt(hdc, rect->left, rect->bottom - 1, w, 1, PATINVERT);
    if (h > 2) {
        // The sides leave out the corner rows already drawn: a height of 5 gives sides of 3
        // pixels.
        PatBlt(hdc, rect->left, rect->top + 1, 1, h - 2, PATINVERT);
        if (w > 1)
            PatBlt(hdc, rect->right - 1, rect->top + 1, 1, h - 2, PATINVERT);
    }
    SetTextColor(hdc, oldText);
    SetBkColor(hdc, oldBack);
    // The pattern brush must be out of the DC before it is deleted.
    SelectObject(hdc, old);
    DeleteObject(brush);
    DeleteObject(pattern);
}
