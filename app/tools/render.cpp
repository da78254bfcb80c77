// Shapes, text, stamps, runs and probe readings: the mask bands of the drawing tools and what is done with them.
#include "render.h"

#include "floatsel.h"
#include "run_list.h"
#include "tools.h"

#include "docwindow.h"
#include "qivmms_guards.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace {

// A band bitmap holds at most this many pixels, so that its 8-bit form stays within 16000 bytes.
constexpr int kBandBytes = 16000;
// A preview band holds at most what a pane shows: the shape is drawn once rather than once a band.
constexpr int kPreviewBandBytes = 1 << 22;
// Target lines locked at once when a band is written.
constexpr int kWriteLines = 36;

RECT Intersect(const RECT& a, const RECT& b)
{
    RECT r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
    if (r.right <= r.left || r.bottom <= r.top)
        return RECT{0, 0, 0, 0};
    return r;
}

bool IsEmpty(const RECT& r)
{
    return r.right <= r.left || r.bottom <= r.top;
}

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

bool GetPaintTarget(HWND doc, PaintTarget& t)
{
    t.docImage = static_cast<MHANDLE>(GetWindowLong(doc, DOCWL_IMAGE));
    if (IsFailure(QIV_MMS_GETIMGHEADEREXT(t.docImage, &t.doc)))
        return false;
    t.selection = static_cast<MHANDLE>(GetWindowLong(doc, DOCWL_SELECTION));
    t.hasSelection = t.selection && QIV_SEL_GETSELECTIONRECT(t.selection, &t.selRect);
    t.floating = GetFloatRecord(doc, &t.piece) && mms::IsHandle(t.piece.hImage);
    if (const HGLOBAL view{GetWindowWord(doc, DOCWW_VIEW)}) {
        if (const auto* v = static_cast<const DOCVIEWINFO*>(GlobalLock(view))) {
            t.scroll = POINT{v->nScrollX, v->nScrollY};
            GlobalUnlock(view);
        }
    }
    return true;
}

WORD StoreBits(MHANDLE image)
{
    IMGHEADEREXT h{};
    QIV_MMS_GETIMGHEADEREXT(image, &h);
    return h.wStoreBits;
}

// The colour value written for the palette window's foreground (or background) at the target's depth.
DWORD PaintColour(const PaintTarget& t, bool background)
{
    const WORD bits = StoreBits(t.image());
    return background ? BackColorValue(bits) : ForeColorValue(bits);
}

// The header of a black-and-white DIB.
struct MonoInfo {
    struct {
        BITMAPINFOHEADER header;
        RGBQUAD colours[2];
    } info{};
    MonoInfo(int w, int h)
    {
        info.header.biSize = sizeof(BITMAPINFOHEADER);
        info.header.biWidth = w;
        info.header.biHeight = h;
        info.header.biPlanes = 1;
        info.header.biBitCount = 1;
        info.colours[1] = RGBQUAD{255, 255, 255, 0};
    }
    BITMAPINFO* get() { return reinterpret_cast<BITMAPINFO*>(&info); }
};

// A band: a monochrome bitmap in a memory DC whose window origin is the band's top-left image point, so that
// shapes are drawn in image coordinates.
class Band {
public:
    Band(const RECT& rect) : rect_(rect)
    {
        dc_ = CreateCompatibleDC(HDC{});
        bitmap_ = CreateBitmap(width(), height(), 1, 1, nullptr);
        if (dc_ && bitmap_) {
            old_ = SelectObject(dc_, bitmap_);
            PatBlt(dc_, 0, 0, width(), height(), BLACKNESS);
            SetWindowOrg(dc_, rect.left, rect.top);
        }
    }
    ~Band()
    {
        if (dc_) {
            if (old_)
                SelectObject(dc_, old_);
            DeleteDC(dc_);
        }
        if (bitmap_)
            DeleteObject(bitmap_);
    }
    Band(const Band&) = delete;
    Band& operator=(const Band&) = delete;
    explicit operator bool() const { return dc_ && bitmap_; }
    HDC dc() const { return dc_; }
    int width() const { return rect_.right - rect_.left; }
    int height() const { return rect_.bottom - rect_.top; }
    const RECT& rect() const { return rect_; }

    // The band as a bottom-up 1-bit DIB's bits (pitch rounded to 4 bytes).
    std::vector<BYTE> packed() const
    {
        const int w = width(), h = height();
        const std::size_t pitch = (static_cast<std::size_t>(w) + 31) / 32 * 4;
        std::vector<BYTE> bits(pitch * h);
        MonoInfo info(w, h);
        GetDIBits(dc_, bitmap_, 0, h, bits.data(), info.get(), DIB_RGB_COLORS);
        return bits;
    }

    // The band as one byte a pixel, rows top-down, width() bytes apart: 255 where drawn.
    std::vector<BYTE> bytes() const
    {
        const int w = width(), h = height();
        const std::size_t pitch = (static_cast<std::size_t>(w) + 31) / 32 * 4;
        const std::vector<BYTE> packed = this->packed();
        std::vector<BYTE> out(static_cast<std::size_t>(w) * h);
        for (int y = 0; y < h; ++y) {
            const BYTE* row = packed.data() + (h - 1 - y) * pitch; // bottom-up
            for (int x = 0; x < w; ++x)
                out[static_cast<std::size_t>(y) * w + x] = (row[x >> 3] >> (7 - (x & 7))) & 1 ? 255 : 0;
        }
        return out;
    }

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

// ANDs the band's bytes (document coordinates) with the selection's mask rows.
void CutToSelection(const PaintTarget& t, const RECT& rect, std::vector<BYTE>& bytes)
{
    const int w = rect.right - rect.left;
    for (int y = rect.top; y < rect.bottom; ++y) {
        BYTE* row = bytes.data() + static_cast<std::size_t>(y - rect.top) * w;
        SELROW sel{};
        if (!t.selection || !QIV_SEL_GETYSELECTION(t.selection, y, &sel) || !sel.lpMask) {
            std::memset(row, 0, w);
            continue;
        }
        for (int x = rect.left; x < rect.right; ++x) {
            const int m = x - sel.x;
            if (m < 0 || m >= sel.cx || !(sel.lpMask[m] & 0x80))
                row[x - rect.left] = 0;
        }
    }
}

// XORs the band's bytes onto the pane at the zoom.
void XorOntoPane(HDC pane, int zoom, POINT scroll, const RECT& rect, const std::vector<BYTE>& bytes)
{
    const int w = rect.right - rect.left, h = rect.bottom - rect.top;
    const std::size_t pitch = (static_cast<std::size_t>(w) + 31) / 32 * 4;
    std::vector<BYTE> packed(pitch * h, 0);
    for (int y = 0; y < h; ++y) {
        BYTE* row = packed.data() + (h - 1 - y) * pitch;
        for (int x = 0; x < w; ++x)
            if (bytes[static_cast<std::size_t>(y) * w + x])
                row[x >> 3] |= static_cast<BYTE>(0x80 >> (x & 7));
    }
    struct {
        BITMAPINFOHEADER header;
        RGBQUAD colours[2];
    } info{};
    info.header.biSize = sizeof(BITMAPINFOHEADER);
    info.header.biWidth = w;
    info.header.biHeight = h;
    info.header.biPlanes = 1;
    info.header.biBitCount = 1;
    info.colours[1] = RGBQUAD{255, 255, 255, 0};
    const int z = ZoomFactor(zoom);
    int x, y, cx, cy;
    if (z > 0) {
        x = (rect.left - scroll.x) * z;
        y = (rect.top - scroll.y) * z;
        cx = w * z;
        cy = h * z;
    } else {
        SetStretchBltMode(pane, WHITEONBLACK);
        x = (rect.left - scroll.x) / -z;
        y = (rect.top - scroll.y) / -z;
        cx = std::max(1, w / -z);
        cy = std::max(1, h / -z);
    }
    StretchDIBits(pane, x, y, cx, cy, 0, 0, w, h, packed.data(), reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS,
                  SRCINVERT);
}

// Writes colour into the target wherever the band's bytes (document coordinates) are set.
DWORD WriteMaskBand(const PaintTarget& t, const RECT& rect, const std::vector<BYTE>& bytes, DWORD colour)
{
    const MHANDLE image = t.image();
    IMGHEADER h{};
    if (IsFailure(QIV_MMS_GETIMGHEADER(image, &h)))
        return FailureResult(MMS_ERR_MHANDLE);
    const POINT o = t.origin();
    const int w = rect.right - rect.left;
    const BYTE rgb[3] = {GetRValue(colour), GetGValue(colour), GetBValue(colour)};
    for (int top = rect.top; top < rect.bottom; top += kWriteLines) {
        const int n = std::min<int>(kWriteLines, rect.bottom - top);
        mms::LockedLines lines(image, h, top - o.y, n, mms::Access::Write);
        if (!lines)
            return lines.failure();
        for (int i = 0; i < lines.size(); ++i) {
            const int y = lines.first() + i + o.y; // document row
            if (y < top || y >= top + n)
                continue;
            const BYTE* m = bytes.data() + static_cast<std::size_t>(y - rect.top) * w;
            BYTE* row = lines[i].data();
            for (int dx = 0; dx < w; ++dx) {
                if (!m[dx])
                    continue;
                const int x = rect.left + dx - o.x;
                if (x < 0 || x >= h.wWidth)
                    continue;
                if (h.wStoreBits == 24)
                    std::memcpy(row + 3 * x, rgb, 3);
                else if (h.wStoreBits == 8)
                    row[x] = static_cast<BYTE>(colour);
                else if (colour)
                    row[x >> 3] |= static_cast<BYTE>(0x80 >> (x & 7));
                else
                    row[x >> 3] &= static_cast<BYTE>(~(0x80 >> (x & 7)));
            }
        }
        if (const DWORD u = lines.unlock(); IsFailure(u))
            return u;
    }
    return 0;
}

// Saves undo for box (document coordinates) with the current tool's label; false when refused.
bool SaveToolUndo(HWND doc, const RECT& box)
{
    RECT r = box;
    const LRESULT saved = SendMessage(doc, DCM_SAVEUNDO, static_cast<WPARAM>(UL_TOOL_BASE + toolState.wTool),
                                      reinterpret_cast<LPARAM>(&r));
    return saved != 0 && !IsFailure(static_cast<DWORD>(saved));
}

void Invalidate(HWND doc, const RECT& box)
{
    RECT r = box;
    SendMessage(doc, DCM_INVALIDATE, 0, reinterpret_cast<LPARAM>(&r));
}

class WaitCursorScope {
public:
    WaitCursorScope() { QIV_MISC_CURSORWAIT(); }
    ~WaitCursorScope() { QIV_MISC_CURSORENDWAIT(); }
    WaitCursorScope(const WaitCursorScope&) = delete;
    WaitCursorScope& operator=(const WaitCursorScope&) = delete;
};

// Pens and brushes selected for the length of one drawing.
class DrawingTools {
public:
    DrawingTools(int width, bool filled)
    {
        white_ = CreatePen(PS_SOLID, std::max(1, width), RGB(255, 255, 255));
        black_ = CreatePen(PS_SOLID, std::max(1, width), RGB(0, 0, 0));
        brush_ = GetStockObject(filled ? WHITE_BRUSH : NULL_BRUSH);
    }
    ~DrawingTools()
    {
        DeleteObject(white_);
        DeleteObject(black_);
    }
    DrawingTools(const DrawingTools&) = delete;
    DrawingTools& operator=(const DrawingTools&) = delete;
    void select(HDC dc, bool black) const
    {
        SelectObject(dc, black ? black_ : white_);
        SelectObject(dc, brush_);
    }

private:
    HPEN white_{}, black_{};
    HGDIOBJ brush_{};
};

struct ShapeStyle {
    int width = 1;
    bool filled = false;
};

ShapeStyle StyleOf(WORD kind)
{
    const TOOLSTATE& t = toolState;
    switch (kind) {
    case SHAPE_LINE: return {t.nLineWidth, false};
    case SHAPE_RECT: return {t.dsRect.nLineWidth, t.dsRect.fFilled != 0};
    case SHAPE_SQUARE: return {t.dsSquare.nLineWidth, t.dsSquare.fFilled != 0};
    case SHAPE_ROUNDRECT: return {t.dsRoundRect.nLineWidth, t.dsRoundRect.fFilled != 0};
    case SHAPE_CIRCLE: return {t.dsCircle.nLineWidth, t.dsCircle.fFilled != 0};
    case SHAPE_ELLIPSE: return {t.dsEllipse.nLineWidth, t.dsEllipse.fFilled != 0};
    case SHAPE_CURVE: return {t.nCurveWidth, false};
    case SHAPE_POLYGON: return {t.nPolyLineWidth, t.fPolyFilled != 0};
    default: return {1, false};
    }
}

// Draws the shape into dc (image coordinates).
void DrawShape(HDC dc, const RECT& r, const ShapeExtra* extra, WORD kind, WORD flags, const DrawingTools& tools,
               int fillMode)
{
    const bool segment = (flags & RTS_SEGMENT) != 0;
    tools.select(dc, false);
    switch (kind) {
    case SHAPE_LINE:
        MoveTo(dc, r.left, r.top);
        LineTo(dc, r.right, r.bottom);
        break;
    case SHAPE_ROUNDRECT:
        RoundRect(dc, r.left, r.top, r.right, r.bottom, extra ? extra->cornerWidth : 0,
                  extra ? extra->cornerHeight : 0);
        break;
    case SHAPE_CIRCLE:
    case SHAPE_ELLIPSE: Ellipse(dc, r.left, r.top, r.right, r.bottom); break;
    case SHAPE_RECT:
    case SHAPE_SQUARE: Rectangle(dc, r.left, r.top, r.right, r.bottom); break;
    case SHAPE_CURVE:
    case SHAPE_POLYGON:
    case SHAPE_FREEHAND: {
        if (!extra || extra->nPoints < 1)
            break;
        const int n = extra->nPoints;
        if (segment && n >= 2) {
            // The newest segment in white; the earlier outline in black over it, so that joints are not
            // inverted twice.
            Polyline(dc, extra->points + n - 2, 2);
            if (n > 2) {
                tools.select(dc, true);
                Polyline(dc, extra->points, n - 1);
            }
        } else if (kind == SHAPE_CURVE || (flags & RTS_PREVIEW)) {
            Polyline(dc, extra->points, n);
        } else {
            SetPolyFillMode(dc, fillMode);
            Polygon(dc, extra->points, n);
        }
        break;
    }
    default: break;
    }
}

// A preview at the pane's resolution: the shape scaled into pane coordinates and cut to what the pane shows,
// so that a move costs what the pane holds, not what the shape covers in the image.
struct PaneMapping {
    int z;
    POINT scroll;
    int map(int v, int origin) const { return z > 0 ? (v - origin) * z : (v - origin) / -z; }
    POINT map(POINT p) const { return POINT{map(p.x, scroll.x), map(p.y, scroll.y)}; }
    int length(int v) const { return z > 0 ? v * z : std::max(1, v / -z); }
};

void PreviewInPane(HDC hdc, const PaneMapping& m, const RECT& r, const ShapeExtra* extra, WORD kind, WORD flags,
                   const ShapeStyle& style, int fillMode)
{
    const POINT a = m.map(POINT{r.left, r.top}), b = m.map(POINT{r.right, r.bottom});
    RECT pr{a.x, a.y, b.x, b.y};
    std::vector<POINT> points;
    ShapeExtra scaled{};
    if (extra) {
        scaled = *extra;
        scaled.cornerWidth = m.length(extra->cornerWidth);
        scaled.cornerHeight = m.length(extra->cornerHeight);
        for (int i = 0; i < extra->nPoints; ++i)
            points.push_back(m.map(extra->points[i]));
        scaled.points = points.data();
    }
    const int v = m.length(std::max(1, style.width));
    RECT shown{};
    GetClipBox(hdc, &shown);
    const RECT grown{std::min(pr.left, pr.right) - v, std::min(pr.top, pr.bottom) - v, std::max(pr.left, pr.right) + v,
                     std::max(pr.top, pr.bottom) + v};
    const RECT box = Intersect(grown, shown);
    if (IsEmpty(box))
        return;
    const DrawingTools tools(v, style.filled);
    ForEachBand(
        box,
        [&](const RECT& bandRect) {
            Band band(bandRect);
            if (!band)
                return;
            DrawShape(band.dc(), pr, extra ? &scaled : nullptr, kind, flags, tools, fillMode);
            const std::vector<BYTE> bits = band.packed();
            MonoInfo info(band.width(), band.height());
            StretchDIBits(hdc, bandRect.left, bandRect.top, band.width(), band.height(), 0, 0, band.width(),
                          band.height(), bits.data(), info.get(), DIB_RGB_COLORS, SRCINVERT);
        },
        kPreviewBandBytes);
}

} // namespace

int ZoomFactor(int zoom)
{
    return zoom >= -1 && zoom <= 1 ? 1 : zoom;
}

int RenderToolShape(HWND hwndDoc, HDC hdc, int zoom, const RECT* rect, const ShapeExtra* extra, WORD kind, WORD flags)
{
    if (flags & RTS_FINAL) {
        flags &= ~RTS_SEGMENT;
        if (kind == SHAPE_POLYGON)
            flags &= ~RTS_PREVIEW; // the final polygon is closed
    }
    RECT r = *rect;
    if ((flags & RTS_SEGMENT) && extra && extra->nPoints >= 2 && IsPointShape(kind)) {
        const POINT a = extra->points[extra->nPoints - 2], b = extra->points[extra->nPoints - 1];
        r = RECT{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
    }
    if (r.left == r.right && r.top == r.bottom && !(IsPointShape(kind) && extra && extra->nPoints > 1))
        return 0;
    if (kind == SHAPE_TEXT)
        return 0;
    PaintTarget t;
    if (!GetPaintTarget(hwndDoc, t))
        return 0;
    const ShapeStyle style = StyleOf(kind);
    const int v = std::max(1, style.width);
    const RECT grown{std::min(r.left, r.right) - v, std::min(r.top, r.bottom) - v, std::max(r.left, r.right) + v,
                     std::max(r.top, r.bottom) + v};
    const RECT box = t.clip(grown);
    if (IsEmpty(box))
        return 0;
    const DrawingTools tools(v, style.filled);
    const int fillMode = toolState.nPolyFillMode ? WINDING : ALTERNATE;
    const bool final = (flags & RTS_FINAL) != 0;
    if (!final && hdc && !t.cut()) {
        PreviewInPane(hdc, PaneMapping{ZoomFactor(zoom), t.scroll}, r, extra, kind, flags, style, fillMode);
        return 1;
    }
    std::optional<WaitCursorScope> wait;
    DWORD colour = 0;
    if (final) {
        if (!SaveToolUndo(hwndDoc, box))
            return -1;
        Invalidate(hwndDoc, box);
        wait.emplace();
        colour = PaintColour(t, false);
    }
    DWORD failure = 0;
    ForEachBand(box, [&](const RECT& bandRect) {
        Band band(bandRect);
        if (!band || failure)
            return;
        DrawShape(band.dc(), r, extra, kind, flags, tools, fillMode);
        std::vector<BYTE> bytes = band.bytes();
        if (t.cut())
            CutToSelection(t, bandRect, bytes);
        if ((flags & (RTS_PREVIEW | RTS_SEGMENT)) && hdc)
            XorOntoPane(hdc, zoom, t.scroll, bandRect, bytes);
        if (final)
            failure = WriteMaskBand(t, bandRect, bytes, colour);
    });
    if (failure) {
        // What was written goes back with the undo just saved.
        SendMessage(hwndDoc, DCM_CANCEL, 0, 0);
        return -1;
    }
    return 1;
}

namespace {

// The lines of a text block, split at CR LF (a lone CR or LF also ends a line).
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
        SetTextColor(band.dc(), RGB(255, 255, 255));
        int line = y;
        for (const std::string& text : *d.lines) {
            SIZE extent{};
            GetTextExtentPoint(band.dc(), text.empty() ? " " : text.c_str(), text.empty() ? 1 : int(text.size()),
                               &extent);
            TextOut(band.dc(), x, line, text.c_str(), int(text.size()));
            line += extent.cy;
        }
        SelectObject(band.dc(), old);
        std::vector<BYTE> bytes = band.bytes();
        if (d.target->cut())
            CutToSelection(*d.target, bandRect, bytes);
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
        SIZE extent{};
        GetTextExtentPoint(dc, line.empty() ? " " : line.c_str(), line.empty() ? 1 : int(line.size()), &extent);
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
            auto textAt = [&](int x, int y, COLORREF c) {
                SetTextColor(band.dc(), c);
                int line = y;
                for (const std::string& l : lines) {
                    SIZE e{};
                    GetTextExtentPoint(band.dc(), l.empty() ? " " : l.c_str(), l.empty() ? 1 : int(l.size()), &e);
                    TextOut(band.dc(), x, line, l.c_str(), int(l.size()));
                    line += e.cy;
                }
            };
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

int StampPattern(HWND hwndDoc, POINT at, HBITMAP pattern, int kind)
{
    PaintTarget t;
    if (!pattern || !GetPaintTarget(hwndDoc, t))
        return 0;
    const RECT full{at.x - 16, at.y - 16, at.x + 16, at.y + 16};
    RECT box = full;
    if (t.floating)
        box = Intersect(box, RECT{t.piece.x, t.piece.y, t.piece.x + t.piece.cx, t.piece.y + t.piece.cy});
    else if (t.hasSelection)
        box = Intersect(box, t.selRect);
    box = Intersect(box, t.bounds());
    if (IsEmpty(box))
        return 0;
    // The pattern's non-black pixels paint.
    struct {
        BITMAPINFOHEADER header;
        RGBQUAD colours[256];
    } info{};
    info.header.biSize = sizeof(BITMAPINFOHEADER);
    info.header.biWidth = 32;
    info.header.biHeight = 32;
    info.header.biPlanes = 1;
    info.header.biBitCount = 24;
    std::vector<BYTE> rgb(32 * 32 * 3);
    const HDC screen = GetDC(HWND{});
    const int got = GetDIBits(screen, pattern, 0, 32, rgb.data(), reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS);
    ReleaseDC(HWND{}, screen);
    if (got <= 0)
        return 0;
    const int w = box.right - box.left;
    std::vector<BYTE> bytes(static_cast<std::size_t>(w) * (box.bottom - box.top));
    for (int y = box.top; y < box.bottom; ++y)
        for (int x = box.left; x < box.right; ++x) {
            const BYTE* p = rgb.data() + static_cast<std::size_t>(31 - (y - full.top)) * 96 + 3 * (x - full.left);
            bytes[static_cast<std::size_t>(y - box.top) * w + (x - box.left)] = (p[0] | p[1] | p[2]) ? 255 : 0;
        }
    if (t.cut())
        CutToSelection(t, box, bytes);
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
    const POINT o = t.origin();
    const DWORD failure = PaintRuns(t.image(), list, o.x, o.y, PaintColour(t, useBackground != 0));
    ShowToolStatusId(IDS_TOOL_READY);
    if (freeList)
        FreeRunList(list);
    if (failure) {
        SendMessage(hwndDoc, DCM_CANCEL, 0, 0);
        return 0;
    }
    return 1;
}

void ReadProbeColor(HWND hwndDoc, int x, int y, int pick)
{
    PaintTarget t;
    if (!GetPaintTarget(hwndDoc, t) || x < 0 || y < 0 || x >= t.doc.wWidth || y >= t.doc.wHeight)
        return;
    MHANDLE image = t.docImage;
    int px = x, py = y;
    if (t.floating && x >= t.piece.x && y >= t.piece.y && x < t.piece.x + t.piece.cx && y < t.piece.y + t.piece.cy) {
        image = t.piece.hImage;
        px = x - t.piece.x;
        py = y - t.piece.y;
    }
    IMGHEADER h{};
    RGBQUAD colours[256]{};
    if (IsFailure(QIV_MMS_GETIMGHEADER(image, &h)) || IsFailure(QIV_MMS_GETCOLTAB(t.docImage, 0, 256, colours)))
        return;
    mms::LockedLines line(image, h, py, 1, mms::Access::Read);
    if (!line || line.empty())
        return;
    const BYTE* row = line[0].data();
    BYTE r, g, b;
    int index = -1;
    if (h.wStoreBits == 24) {
        r = row[3 * px];
        g = row[3 * px + 1];
        b = row[3 * px + 2];
    } else {
        index = h.wStoreBits == 1 ? (row[px >> 3] >> (7 - (px & 7))) & 1 : row[px];
        r = colours[index].rgbRed;
        g = colours[index].rgbGreen;
        b = colours[index].rgbBlue;
    }
    char text[64];
    if (t.doc.wFlags == IMGF_GRAY)
        std::snprintf(text, sizeof text, "Gray level = %u", unsigned(r));
    else
        std::snprintf(text, sizeof text, "Red = %u, Green = %u, Blue = %u", unsigned(r), unsigned(g), unsigned(b));
    ShowToolStatus(text);
    if (pick == 1 || pick == 2) {
        const COLORREF c = 0x02000000 | RGB(r, g, b);
        if (pick == 1) {
            palState.crFore = c;
            if (index >= 0)
                palState.bForeIndex = static_cast<BYTE>(index);
        } else {
            palState.crBack = c;
            if (index >= 0)
                palState.bBackIndex = static_cast<BYTE>(index);
        }
        RedrawColourSwatch(pick == 2);
    }
}

int RasterizeSelShape(HWND hwndDoc, HDC hdc, int zoom, const RECT* rect, const POINT* points, int nPoints, WORD kind,
                      WORD flags, SELSPANSHAPE* out)
{
    RECT r = *rect;
    if ((flags & RTS_SEGMENT) && points && nPoints >= 2) {
        const POINT a = points[nPoints - 2], b = points[nPoints - 1];
        r = RECT{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
    }
    if (r.left == r.right && r.top == r.bottom && !(points && nPoints > 1))
        return 0;
    PaintTarget t;
    if (!GetPaintTarget(hwndDoc, t))
        return 0;
    const RECT grown{std::min(r.left, r.right) - 1, std::min(r.top, r.bottom) - 1, std::max(r.left, r.right) + 1,
                     std::max(r.top, r.bottom) + 1};
    const RECT box = Intersect(grown, t.bounds());
    if (IsEmpty(box))
        return 0;
    const bool final = (flags & RTS_FINAL) != 0;
    const DrawingTools tools(1, !(flags & RTS_PREVIEW));
    const bool winding = kind == SHAPE_FREEHAND ? toolState.fFreeHandOpt : toolState.fPolygonOpt;
    const ShapeExtra extra{0, 0, nPoints, points};
    const WORD drawKind = kind == SHAPE_FREEHAND ? SHAPE_POLYGON : kind;
    if (!final && hdc) {
        PreviewInPane(hdc, PaneMapping{ZoomFactor(zoom), t.scroll}, r, &extra, drawKind, flags, ShapeStyle{1, false},
                      winding ? WINDING : ALTERNATE);
        return 1;
    }
    std::optional<WaitCursorScope> wait;
    if (final)
        wait.emplace();
    RunListBuilder runs;
    ForEachBand(box, [&](const RECT& bandRect) {
        Band band(bandRect);
        if (!band)
            return;
        DrawShape(band.dc(), r, &extra, drawKind, final ? WORD(flags & ~RTS_PREVIEW) : flags, tools,
                  winding ? WINDING : ALTERNATE);
        const std::vector<BYTE> bytes = band.bytes();
        if ((flags & (RTS_PREVIEW | RTS_SEGMENT)) && hdc)
            XorOntoPane(hdc, zoom, t.scroll, bandRect, bytes);
        if (!final)
            return;
        const int w = bandRect.right - bandRect.left;
        for (int y = 0; y < band.height(); ++y) {
            const BYTE* row = bytes.data() + static_cast<std::size_t>(y) * w;
            for (int x = 0; x < w;) {
                if (!row[x]) {
                    ++x;
                    continue;
                }
                int e = x;
                while (e < w && row[e])
                    ++e;
                runs.add(bandRect.left + x, bandRect.top + y, e - x);
                x = e;
            }
        }
    });
    if (!final)
        return 1;
    const HGLOBAL list = runs.finish();
    if (!list)
        return 0;
    *out = SELSPANSHAPE{0, 0, list};
    return 1;
}
