// The mask bands of the drawing tools: where a tool writes (the document image or the floating piece), a
// monochrome band bitmap in which shapes are drawn in image coordinates, and the steps that cut a band to the
// selection, show it XOR on a pane or write it into the target in one colour.
#pragma once

#include <windows.h>

#include "dibutil.h"
#include "floatsel.h"
#include "qivmisc.h"
#include "qivmms.h"
#include "rects.h"

#include <algorithm>
#include <vector>

// A band bitmap holds at most this many pixels, so that its 8-bit form stays within 16000 bytes.
inline constexpr int kBandBytes = 16000;
// A preview band holds at most what a pane shows: the shape is drawn once rather than once a band.
inline constexpr int kPreviewBandBytes = 1 << 22;

// Where the tools write: the floating piece while one floats, else the document image.
struct PaintTarget {
    MHANDLE docImage = 0;
    IMGHEADEREXT doc{};
    MHANDLE selection = 0;
    bool hasSelection = false;
    RECT selRect{};
    bool floating = false;
    FLOATSEL piece{};
    POINT scroll{};

    MHANDLE image() const { return floating ? piece.hImage : docImage; }
    // Target coordinates = document coordinates - origin.
    POINT origin() const { return floating ? POINT{piece.x, piece.y} : POINT{0, 0}; }
    RECT bounds() const { return RECT{0, 0, doc.wWidth, doc.wHeight}; }
    // The selection cut applies with a selection or a piece.
    bool cut() const { return hasSelection || floating; }
    // The clip of step 4: the piece, else the selection's bounds, else the image; then the image.
    RECT clip(const RECT& box) const
    {
        RECT r = box;
        if (floating)
            r = Intersect(r, RECT{piece.x, piece.y, piece.x + piece.cx, piece.y + piece.cy});
        else if (hasSelection)
            r = Intersect(r, selRect);
        return Intersect(r, bounds());
    }
};

// False when the document has no readable image.
bool GetPaintTarget(HWND doc, PaintTarget& t);
// The colour value written for the palette window's foreground (or background) at the target's depth.
DWORD PaintColour(const PaintTarget& t, bool background);

struct MonoInfo {
    struct {
        BITMAPINFOHEADER header;
        RGBQUAD colours[2];
    } info{};
    MonoInfo(int w, int h)
    {
        info.header = dibutil::InfoHeader(w, h, 1);
        info.colours[1] = RGBQUAD{255, 255, 255, 0};
    }
    BITMAPINFO* get() { return reinterpret_cast<BITMAPINFO*>(&info); }
};

// A band: a monochrome bitmap in a memory DC whose window origin is the band's top-left image point, so that
// shapes are drawn in image coordinates.
class Band {
public:
    explicit Band(const RECT& rect);
    ~Band();
    Band(const Band&) = delete;
    Band& operator=(const Band&) = delete;
    explicit operator bool() const { return dc_ && bitmap_; }
    HDC dc() const { return dc_; }
    int width() const { return rect_.right - rect_.left; }
    int height() const { return rect_.bottom - rect_.top; }
    const RECT& rect() const { return rect_; }

    // The band as a bottom-up 1-bit DIB's bits (pitch rounded to 4 bytes).
    std::vector<BYTE> packed() const;
    // The band as one byte a pixel, rows top-down, width() bytes apart: 255 where drawn.
    std::vector<BYTE> bytes() const;

private:
    RECT rect_;
    HDC dc_{};
    HBITMAP bitmap_{};
    HGDIOBJ old_{};
};

// The bands of a box: as many rows as keep W (rounded up to 4) x rows within kBandBytes, at least one.
template <class F>
void ForEachBand(const RECT& box, F&& f, int bandBytes = kBandBytes)
{
    const int w4 = (box.right - box.left + 3) / 4 * 4;
    const int rows = std::max(1, bandBytes / std::max(1, w4));
    for (int top = box.top; top < box.bottom; top += rows)
        f(RECT{box.left, top, box.right, std::min<int>(top + rows, box.bottom)});
}

// ANDs the band's bytes (document coordinates) with the selection's mask rows. False, with the bytes from the
// failing row on cleared, when a selected row's mask could not be read (the block store has said why).
bool CutToSelection(const PaintTarget& t, const RECT& rect, std::vector<BYTE>& bytes);
// XORs the band's bytes onto the pane at the zoom code.
void XorOntoPane(HDC pane, int zoom, POINT scroll, const RECT& rect, const std::vector<BYTE>& bytes);
// Writes colour into the target wherever the band's bytes (document coordinates) are set; 0 or the failure.
DWORD WriteMaskBand(const PaintTarget& t, const RECT& rect, const std::vector<BYTE>& bytes, DWORD colour);
// Saves undo for box (document coordinates) with the current tool's label; false when refused.
bool SaveToolUndo(HWND doc, const RECT& box);
// Repaints box (document coordinates) from the image.
void Invalidate(HWND doc, const RECT& box);

// The wait cursor for the length of a write.
class WaitCursorScope {
public:
    WaitCursorScope() { QIV_MISC_CURSORWAIT(); }
    ~WaitCursorScope() { QIV_MISC_CURSORENDWAIT(); }
    WaitCursorScope(const WaitCursorScope&) = delete;
    WaitCursorScope& operator=(const WaitCursorScope&) = delete;
};
