// The text tool's block: lines of one font with an optional shadow, previewed XOR on a pane and written in
// mask bands, the shadow drawn as copies of the text along the line from its far end.
#include "render.h"

#include "mask_bands.h"
#include "selection_masks.h"
#include "tools.h"

#include "docwindow.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

std::vector<std::string> TextLines(LPCSTR text)
{
    std::vector<std::string> lines(1);
    for (const char* p = text; *p; ++p) {
        if (*p == '\r' || *p == '\n') {
            if (*p == '\r' && p[1] == '\n')
                ++p;
            lines.emplace_back();
        } else {
            lines.back() += *p;
        }
    }
    return lines;
}

// The text block's copy of its global block.
std::string TextOf(HGLOBAL text)
{
    const char* p = text ? static_cast<const char*>(GlobalLock(text)) : nullptr;
    if (!p)
        return {};
    std::string s(p, strnlen(p, GlobalSize(text)));
    GlobalUnlock(text);
    return s;
}

// A line's extent in the DC's font; an empty line is as high as a blank.
SIZE LineExtent(HDC dc, const std::string& line)
{
    SIZE extent{};
    GetTextExtentPoint(dc, line.empty() ? " " : line.c_str(), line.empty() ? 1 : int(line.size()), &extent);
    return extent;
}

// The lines one under the other from (x, y), in colour, with the DC's font.
void DrawLines(HDC dc, int x, int y, const std::vector<std::string>& lines, COLORREF colour)
{
    SetTextColor(dc, colour);
    for (const std::string& line : lines) {
        TextOut(dc, x, y, line.c_str(), int(line.size()));
        y += LineExtent(dc, line).cy;
    }
}

struct TextDrawing {
    HWND doc;
    const PaintTarget* target;
    HFONT font;
    const std::vector<std::string>* lines;
    SIZE size;
    DWORD colour;
    DWORD failure;
};

// Draws one copy of the text with its top-left at the image point, in bands, cut and written.
void DrawTextAt(TextDrawing& d, int x, int y)
{
    const RECT box = d.target->clip(RECT{x, y, x + d.size.cx, y + d.size.cy});
    if (IsEmpty(box) || d.failure)
        return;
    ForEachBand(box, [&](const RECT& bandRect) {
        Band band(bandRect);
        if (!band || d.failure)
            return;
        const HGDIOBJ old = SelectObject(band.dc(), d.font);
        SetBkMode(band.dc(), TRANSPARENT);
        DrawLines(band.dc(), x, y, *d.lines, RGB(255, 255, 255));
        SelectObject(band.dc(), old);
        std::vector<BYTE> bytes = band.bytes();
        if (d.target->cut() && !CutToSelection(*d.target, bandRect, bytes)) {
            d.failure = SELROWS_UNREADABLE;
            return;
        }
        d.failure = WriteMaskBand(*d.target, bandRect, bytes, d.colour);
    });
}

} // namespace

extern "C" void SHADOWFONT(int x, int y, LPARAM data)
{
    DrawTextAt(*reinterpret_cast<TextDrawing*>(data), x, y);
}

SIZE MeasureTextBlock(HFONT font, LPCSTR text)
{
    const HDC dc = CreateCompatibleDC(HDC{});
    const HGDIOBJ old = SelectObject(dc, font);
    SIZE size{0, 0};
    for (const std::string& line : TextLines(text)) {
        const SIZE extent = LineExtent(dc, line);
        size.cx = std::max<int>(size.cx, line.empty() ? 0 : extent.cx);
        size.cy += extent.cy;
    }
    SelectObject(dc, old);
    DeleteDC(dc);
    return size;
}

DWORD DrawTextShape(HWND hwndDoc, HDC hdc, int zoom, POINT at, HFONT font, HGLOBAL text, WORD flags)
{
    const std::string s = TextOf(text);
    if (!font || s.empty())
        return 0;
    PaintTarget t;
    if (!GetPaintTarget(hwndDoc, t))
        return 0;
    const std::vector<std::string> lines = TextLines(s.c_str());
    const SIZE size = MeasureTextBlock(font, s.c_str());
    const int dx = toolState.tpText.nShadowX, dy = toolState.tpText.nShadowY;
    // The block with its shadow: the text at (tx, ty) inside it, the shadow's far end at (ex, ey).
    const int tx = dx < 0 ? -dx : 0, ty = dy < 0 ? -dy : 0;
    const int ex = dx < 0 ? 0 : dx, ey = dy < 0 ? 0 : dy;
    const int width = size.cx + std::abs(dx), height = size.cy + std::abs(dy);
    const RECT block{at.x, at.y, at.x + width, at.y + height};
    const RECT box = t.clip(block);
    if (IsEmpty(box))
        return 0;
    if (!(flags & RTS_FINAL)) {
        ForEachBand(box, [&](const RECT& bandRect) {
            Band band(bandRect);
            if (!band)
                return;
            const HGDIOBJ old = SelectObject(band.dc(), font);
            SetBkMode(band.dc(), TRANSPARENT);
            auto textAt = [&](int x, int y, COLORREF c) { DrawLines(band.dc(), x, y, lines, c); };
            textAt(at.x + ex, at.y + ey, RGB(255, 255, 255));
            if (dx || dy) {
                const int sx = dx > 0 ? 1 : dx < 0 ? -1 : 0, sy = dy > 0 ? 1 : dy < 0 ? -1 : 0;
                textAt(at.x + tx + sx, at.y + ty + sy, RGB(0, 0, 0));
            }
            textAt(at.x + tx, at.y + ty, RGB(255, 255, 255));
            SelectObject(band.dc(), old);
            std::vector<BYTE> bytes = band.bytes();
            if (t.cut())
                CutToSelection(t, bandRect, bytes);
            if ((flags & RTS_PREVIEW) && hdc)
                XorOntoPane(hdc, zoom, t.scroll, bandRect, bytes);
        });
        return MAKELONG(width, height);
    }
    if (!SaveToolUndo(hwndDoc, box))
        return static_cast<DWORD>(-1);
    Invalidate(hwndDoc, box);
    WaitCursorScope wait;
    // The shadow: the foreground colour when the shadow-colour flag is set, else the background colour.
    const bool shadowFore = toolState.tpText.bShadowColor != 0;
    TextDrawing d{hwndDoc, &t, font, &lines, size, PaintColour(t, !shadowFore), 0};
    if (dx || dy)
        LineDDA(at.x + ex, at.y + ey, at.x + tx, at.y + ty, SHADOWFONT, reinterpret_cast<LPARAM>(&d));
    d.colour = PaintColour(t, shadowFore);
    DrawTextAt(d, at.x + tx, at.y + ty);
    if (d.failure) {
        SendMessage(hwndDoc, DCM_CANCEL, 0, 0);
        return static_cast<DWORD>(-1);
    }
    return MAKELONG(width, height);
}
