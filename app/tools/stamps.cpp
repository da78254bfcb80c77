// What the tools paint without drawing a shape: the 32 x 32 stamps of pen, airbrush and eraser, and the run
// lists of the fill and the wand.
#include "render.h"

#include "mask_bands.h"
#include "run_list.h"
#include "tools.h"

#include "docwindow.h"

#include "dibutil.h"

#include <vector>

namespace {

constexpr int kStampSize = 32;               // a stamp is square, centred on the point
constexpr int kStampStride = kStampSize * 3; // its 24-bit rows are a multiple of 4 bytes already

} // namespace

int StampPattern(HWND hwndDoc, POINT at, HBITMAP pattern, int kind)
{
    PaintTarget t;
    if (!pattern || !GetPaintTarget(hwndDoc, t))
        return 0;
    constexpr int half = kStampSize / 2;
    const RECT full{at.x - half, at.y - half, at.x + half, at.y + half};
    const RECT box = t.clip(full);
    if (IsEmpty(box))
        return 0;
    // The pattern's non-black pixels paint.
    struct {
        BITMAPINFOHEADER header;
        RGBQUAD colours[256];
    } info{.header = dibutil::InfoHeader(kStampSize, kStampSize, 24), .colours = {}};
    std::vector<BYTE> rgb(static_cast<std::size_t>(kStampStride) * kStampSize);
    const HDC screen = GetDC(HWND{});
    const int got =
        GetDIBits(screen, pattern, 0, kStampSize, rgb.data(), reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS);
    ReleaseDC(HWND{}, screen);
    if (got <= 0)
        return 0;
    const int w = box.right - box.left;
    std::vector<BYTE> bytes(static_cast<std::size_t>(w) * (box.bottom - box.top));
    for (int y = box.top; y < box.bottom; ++y)
        for (int x = box.left; x < box.right; ++x) {
            // The DIB's rows run bottom-up.
            const BYTE* p = rgb.data() + static_cast<std::size_t>(kStampSize - 1 - (y - full.top)) * kStampStride +
                            3 * static_cast<std::size_t>(x - full.left);
            bytes[static_cast<std::size_t>(y - box.top) * w + (x - box.left)] = (p[0] | p[1] | p[2]) ? 255 : 0;
        }
    // A stamp through a selection whose mask cannot be read is not painted.
    if (t.cut() && !CutToSelection(t, box, bytes))
        return 0;
    WriteMaskBand(t, box, bytes, PaintColour(t, kind == STAMP_ERASER));
    RECT r = box;
    SendMessage(hwndDoc, DCM_REDRAW, 0, reinterpret_cast<LPARAM>(&r));
    return 1;
}

int FillRuns(HWND hwndDoc, HGLOBAL list, BOOL useBackground, BOOL freeList)
{
    PaintTarget t;
    RECT bounds{};
    long runs = 0;
    if (!GetPaintTarget(hwndDoc, t) || !RunListBounds(list, &bounds, &runs)) {
        if (freeList)
            FreeRunList(list);
        return 0;
    }
    if (!SaveToolUndo(hwndDoc, bounds)) {
        FreeRunList(list);
        return 0;
    }
    Invalidate(hwndDoc, bounds);
    ShowToolStatusId(IDS_TOOL_PROCESSING);
    ShowToolProgress(0, runs);
    const POINT o = t.origin();
    const DWORD failure = PaintRuns(t.image(), list, o.x, o.y, PaintColour(t, useBackground != 0),
                                    [runs](long done) { ShowToolProgress(done, runs); });
    ShowToolProgress(-1, runs);
    ShowToolStatusId(IDS_TOOL_READY);
    if (freeList)
        FreeRunList(list);
    if (failure) {
        SendMessage(hwndDoc, DCM_CANCEL, 0, 0);
        return 0;
    }
    return 1;
}
