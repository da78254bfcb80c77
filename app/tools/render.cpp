// Shapes drawn by the tools: rubber-band previews at the pane's resolution, shapes written into the image in
// mask bands, and selection outlines rasterised into run lists.
#include "render.h"

#include "mask_bands.h"
#include "run_list.h"
#include "selection_masks.h"
#include "tools.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace {

// Pens and brushes selected for the length of one drawing.
class DrawingTools {
public:
    // Both pens are at least one pixel wide. The brush is a stock object, so the destructor
    // deletes only the pens.
    DrawingTools(int width, bool filled)
    {
        white_ = CreatePen(PS_SOLID, std::max(1, width), RGB(255, 255, 255));
        black_ = CreatePen(PS_SOLID, std::max(1, width), RGB(0, 0, 0));
        brush_ = GetStockObject(filled ? WHITE_BRUSH : NULL_BRUSH);
    }
    // A pen cannot be deleted while it is selected into a DC, so this object must outlive the
    // bands it draws in. The callers declare it before their bands.
    ~DrawingTools()
    {
        DeleteObject(white_);
        DeleteObject(black_);
    }
    // A copy would delete the same pens twice.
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

// Lines and curves are never filled, whatever the tool settings say. Kinds without settings, such
// as the freehand shape, get a one pixel outline.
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
    // White marks the pixels of the shape in the band; black takes marks away again.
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
                // With four points, the segment from point 2 to 3 is drawn white and then points 0
                // to 2 black, which clears the shared pixels at point 2.
                tools.select(dc, true);
                Polyline(dc, extra->points, n - 1);
            }
        } else if (kind == SHAPE_CURVE || (flags & RTS_PREVIEW)) {
            // An open line while the outline is still growing; only the last branch closes the
            // polygon and fills it with the chosen mode.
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

// A preview at 1:1 or reduced, at the pane's resolution: the shape scaled into pane coordinates and cut to what
// the pane shows, so that a move costs what the pane holds, not what the shape covers in the image. Enlarged
// views show the shape's own pixels instead (ShownPart).
struct PaneMapping {
    int z;
    POINT scroll;
    // Positive z enlarges and negative z reduces: with scroll 10, z 2 maps 15 to 10, and z -4 maps
    // 50 to 10. z must not be 0, which ZoomFactor ensures.
    int map(int v, int origin) const { return z > 0 ? (v - origin) * z : (v - origin) / -z; }
    POINT map(POINT p) const { return POINT{map(p.x, scroll.x), map(p.y, scroll.y)}; }
    // Never below 1, so that thin lines stay visible when reduced: a width of 2 at z -4 becomes 1.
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
        // Set after the loop, because push_back may move the vector's storage. The vector has to
        // live as long as scaled is in use.
        scaled.points = points.data();
    }
    const int v = m.length(std::max(1, style.width));
    RECT shown{};
    GetClipBox(hdc, &shown);
    // The pen also paints outside the outline, so the box grows by its width. The min and max are
    // needed because a shape dragged up or to the left has its corners swapped.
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
            // SRCINVERT flips the pane's pixels under the white ones and leaves the rest, so
            // drawing the same preview a second time erases it. The caller must repeat it with the
            // same arguments.
            StretchDIBits(hdc, bandRect.left, bandRect.top, band.width(), band.height(), 0, 0, band.width(),
                          band.height(), bits.data(), info.get(), DIB_RGB_COLORS, SRCINVERT);
        },
        kPreviewBandBytes);
}

// The part of the image that the pane's DC shows, as the bands of a preview need it: an enlarged view shows the
// shape's own pixels, in bands over this part only.
RECT ShownPart(HDC pane, int zoom, POINT scroll)
{
    RECT clip{};
    GetClipBox(pane, &clip);
    const int z = ZoomFactor(zoom);
    // The far edges round up so that a partly visible image pixel is included: with scroll 5, z 4
    // and a clip from 0 to 10, the part runs from 5 to 8.
    if (z > 1)
        return RECT{scroll.x + clip.left / z, scroll.y + clip.top / z, scroll.x + (clip.right + z - 1) / z,
                    scroll.y + (clip.bottom + z - 1) / z};
    return RECT{scroll.x + clip.left * -z, scroll.y + clip.top * -z, scroll.x + clip.right * -z,
                scroll.y + clip.bottom * -z};
}

// Previews at 1:1 and reduced are drawn at the pane's resolution; enlarged ones from the shape's own pixels.
bool PreviewAtPaneResolution(int zoom)
{
    return ZoomFactor(zoom) <= 1;
}

} // namespace

int ZoomFactor(int zoom)
{
    // Folds -1, 0 and 1 into 1, so that callers can divide by the result without testing for 0.
    return zoom >= -1 && zoom <= 1 ? 1 : zoom;
}

// The handle's size in image pixels that looks about the same on screen at each zoom: 2 at zoom 4,
// 27 at zoom -3, and at least 1 when strongly enlarged.
int HandleSize(int zoom)
{
    constexpr int kHandleScreenPixels = 9;
    const int z = ZoomFactor(zoom);
    return z < 0 ? kHandleScreenPixels * -z : std::max(1, kHandleScreenPixels / z);
}

// Returns 1 when the shape was handled, 0 when there was nothing to draw, and -1 when a final
// shape could not be saved for undo or written. Without RTS_FINAL the image is left untouched.
int RenderToolShape(HWND hwndDoc, HDC hdc, int zoom, const RECT* rect, const ShapeExtra* extra, WORD kind, WORD flags)
{
    if (flags & RTS_FINAL) {
        flags &= ~RTS_SEGMENT;
        if (kind == SHAPE_POLYGON)
            flags &= ~RTS_PREVIEW; // the final polygon is closed
    }
    RECT r = *rect;
    // While points are being added only the newest segment changes, so the work is limited to the
    // box around its two points.
    if ((flags & RTS_SEGMENT) && extra && extra->nPoints >= 2 && IsPointShape(kind)) {
        const POINT a = extra->points[extra->nPoints - 2], b = extra->points[extra->nPoints - 1];
        r = RECT{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
    }
    // A click without a drag gives an empty rectangle and draws nothing, but point shapes are
    // exempt because their extent lies in the points.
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
    const bool final = (flags & RTS_FINAL) != 0;
    RECT box = t.clip(grown);
    if (!final && hdc)
        box = Intersect(box, ShownPart(hdc, zoom, t.scroll));
    if (IsEmpty(box))
        return 0;
    const DrawingTools tools(v, style.filled);
    const int fillMode = toolState.nPolyFillMode ? WINDING : ALTERNATE;
    // A preview that a selection cuts needs the pixel mask for the cutting, so it takes the band
    // path below at every zoom.
    if (!final && hdc && !t.cut() && PreviewAtPaneResolution(zoom)) {
        PreviewInPane(hdc, PaneMapping{ZoomFactor(zoom), t.scroll}, r, extra, kind, flags, style, fillMode);
        return 1;
    }
    std::optional<WaitCursorScope> wait;
    DWORD colour = 0;
    if (final) {
        // The undo record comes before the first pixel is written, since the failure path below
        // relies on it to put the image back.
        if (!SaveToolUndo(hwndDoc, box))
            return -1;
        Invalidate(hwndDoc, box);
        wait.emplace();
        colour = PaintColour(t, false);
    }
    DWORD failure = 0;
    ForEachBand(box, [&](const RECT& bandRect) {
        Band band(bandRect);
        // After one band has failed the remaining ones are skipped, and the first failure code is
        // kept.
        if (!band || failure)
            return;
        DrawShape(band.dc(), r, extra, kind, flags, tools, fillMode);
        std::vector<BYTE> bytes = band.bytes();
        // A shape written through a selection whose mask cannot be read fails; a preview shows what came.
        if (t.cut() && !CutToSelection(t, bandRect, bytes) && final) {
            failure = SELROWS_UNREADABLE;
            return;
        }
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

// Builds a selection outline, so the image is not written and no undo is saved. A final call
// returns 1 with the run list in *out; on 0, *out is untouched.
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
    const bool final = (flags & RTS_FINAL) != 0;
    // Clipped to the image's bounds only, not cut to the existing selection.
    RECT box = Intersect(grown, t.bounds());
    if (!final && hdc)
        box = Intersect(box, ShownPart(hdc, zoom, t.scroll));
    if (IsEmpty(box))
        return 0;
    const DrawingTools tools(1, !(flags & RTS_PREVIEW));
    const bool winding = kind == SHAPE_FREEHAND ? toolState.fFreeHandOpt : toolState.fPolygonOpt;
    const ShapeExtra extra{0, 0, nPoints, points};
    // A freehand outline is drawn as a polygon, so its last point is joined to the first.
    const WORD drawKind = kind == SHAPE_FREEHAND ? SHAPE_POLYGON : kind;
    if (!final && hdc && PreviewAtPaneResolution(zoom)) {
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
            // Collects runs of set pixels, with e one past the end. In a band starting at 100, the
            // row 0, 255, 255, 0, 255 gives a run of 2 at 101 and a run of 1 at 104.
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
