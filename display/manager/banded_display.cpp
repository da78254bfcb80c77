// The manager's own banded drawing of an image or a packed DIB, placed by the shared viewport.
#include "manager.h"

#include <algorithm>

namespace dspms {

namespace {

constexpr int kMaxBandRows = 24;

POINT PointOf(DWORD packed)
{
    return {static_cast<short>(LOWORD(packed)), static_cast<short>(HIWORD(packed))};
}

// The device rectangle to draw, relative to the viewport's device point, cut to the picture's extent from the
// viewport's image point; empty when nothing is to be drawn.
RECT DrawArea(HDC hdc, const RECT* clip, int width, int height, int zoom)
{
    const ManagerState& s = State();
    RECT area{};
    GetClipBox(hdc, &area);
    if (clip)
        IntersectRect(&area, &area, clip);
    if (IsRectEmpty(&area))
        return {};
    OffsetRect(&area, -s.ptDevOrigin.x, -s.ptDevOrigin.y);
    const RECT extent{0, 0, Zoomed(zoom, width - s.ptImgOrigin.x), Zoomed(zoom, height - s.ptImgOrigin.y)};
    RECT result{};
    if (extent.right <= 0 || extent.bottom <= 0 || !IntersectRect(&result, &area, &extent))
        return {};
    return result;
}

// Whole zoom steps of rows, never fewer than one step.
int BandRows(int lines, int zoom)
{
    const int step = std::max(Enlargement(zoom), Reduction(zoom));
    lines = std::min(lines, kMaxBandRows);
    return std::max(lines / step * step, step);
}

// Selects and realizes the palette as a foreground palette; returns the one it replaced.
HPALETTE UsePalette(HDC hdc, HPALETTE palette)
{
    const HPALETTE old = SelectPalette(hdc, palette, FALSE);
    RealizePalette(hdc);
    return old;
}

// Selects the previous palette back; the result is what that selection returns, never 0.
DWORD RestorePalette(HDC hdc, HPALETTE old)
{
    const HPALETTE back = SelectPalette(hdc, old, FALSE);
    return back ? back.value() : 1;
}

// The part of the rectangle drawn by the enlargement's whole pixels: left and top rounded down to the zoom.
void AlignToZoom(RECT& area, int zoom)
{
    const int z = Enlargement(zoom);
    area.left = area.left / z * z;
    area.top = area.top / z * z;
}

// Draws the area (device rows relative to the viewport) in bands of at most `rows` rows: band(rows, column) draws
// one band, `column` being the image column at the area's left edge. Enlarged pixels are drawn whole, so the
// context is cut to the caller's rectangle meanwhile; the palette is selected and realised. Returns what
// restoring the palette gives.
template <class Band>
DWORD DrawInBands(HDC hdc, const RECT* clip, HPALETTE palette, RECT area, int zoom, int rows, Band&& band)
{
    const ManagerState& s = State();
    const int saved = SaveDC(hdc);
    if (clip)
        IntersectClipRect(hdc, clip->left, clip->top, clip->right, clip->bottom);
    const HPALETTE old = UsePalette(hdc, palette);
    AlignToZoom(area, zoom);
    const int z = Enlargement(zoom);
    const int column = z > 1 ? area.left / z + s.ptImgOrigin.x : s.ptImgOrigin.x + Reduction(zoom) * area.left;
    for (int top = area.top; top < area.bottom;) {
        const int below = std::min(top + rows, static_cast<int>(area.bottom));
        band(RECT{area.left, top, area.right, below}, column);
        top = below;
    }
    const DWORD result = RestorePalette(hdc, old);
    RestoreDC(hdc, saved);
    return result;
}

} // namespace

} // namespace dspms

using namespace dspms;

extern "C" DWORD QIV_DSP_SETVIEWPORT(DWORD ptPoint, BOOL bImage)
{
    (bImage ? State().ptImgOrigin : State().ptDevOrigin) = PointOf(ptPoint);
    return ptPoint;
}

extern "C" DWORD QIV_DSP_GETVIEWPORT(BOOL bImage)
{
    const POINT p = bImage ? State().ptImgOrigin : State().ptDevOrigin;
    return MAKELONG(static_cast<WORD>(p.x), static_cast<WORD>(p.y));
}

extern "C" DWORD QIV_DSP_DISPLAYMHANDLE(HDC hdc, RECT* lprcClip, MHANDLE hImage, HPALETTE hpal, int nZoom)
{
    const ManagerState& s = State();
    IMGHEADEREXT header{};
    if (IsFailure(QIV_MMS_GETIMGHEADEREXT(hImage, &header)))
        return 1;
    RECT area = DrawArea(hdc, lprcClip, header.wWidth, header.wHeight, nZoom);
    if (IsRectEmpty(&area))
        return 1;
    const int width4 = (area.right - area.left + 3) / 4 * 4;
    // NOLINTNEXTLINE(clang-analyzer-core.DivideZero): the area is not empty, so width4 is 4 or more.
    const int rows = BandRows(static_cast<int>(s.dwBandPixels / static_cast<DWORD>(width4)), nZoom);
    const int z = Enlargement(nZoom);
    const int n = Reduction(nZoom);
    return DrawInBands(hdc, lprcClip, hpal, area, nZoom, rows, [&](const RECT& band, int column) {
        const int row = z > 1 ? band.top / z + s.ptImgOrigin.y : s.ptImgOrigin.y + n * band.top;
        QIV_DSP_HANDLETODISPLAY(hdc, hImage, column, row, band.left + s.ptDevOrigin.x, band.top + s.ptDevOrigin.y,
                                band.right - band.left, band.bottom - band.top, nZoom, DSP_PAL_DEFAULT, nullptr);
    });
}

extern "C" DWORD QIV_DSP_DISPLAYDIB(HDC hdc, RECT* lprcClip, BITMAPINFOHEADER* lpbi, char* lpBits, HPALETTE hpal,
                                    int nZoom)
{
    const ManagerState& s = State();
    if (!lpbi || lpbi->biWidth <= 0 || lpbi->biHeight <= 0)
        return 1;
    const int height = static_cast<int>(lpbi->biHeight);
    RECT area = DrawArea(hdc, lprcClip, static_cast<int>(lpbi->biWidth), height, nZoom);
    if (IsRectEmpty(&area))
        return 1;
    const int rows = BandRows(kMaxBandRows, nZoom);
    const int z = Enlargement(nZoom);
    const int n = Reduction(nZoom);
    // Rows of a DIB go bottom-up, so each band is asked for from its lowest row: an enlarged band ends on a
    // whole image row (the context's clip cuts the excess), and a reduced band names the scan line that its
    // lowest device row shows, which lies inside the picture.
    area.bottom = (area.bottom + z - 1) / z * z;
    return DrawInBands(hdc, lprcClip, hpal, area, nZoom, rows, [&](const RECT& band, int column) {
        const int scanLine =
            z > 1 ? height - s.ptImgOrigin.y - band.bottom / z : height - 1 - s.ptImgOrigin.y - n * (band.bottom - 1);
        QIV_DSP_DIBTODISPLAY(hdc, lpbi, lpBits, column, scanLine, band.left + s.ptDevOrigin.x,
                             band.top + s.ptDevOrigin.y, band.right - band.left, band.bottom - band.top, nZoom,
                             DSP_PAL_DEFAULT, nullptr);
    });
}
