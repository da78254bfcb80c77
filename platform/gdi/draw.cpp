// Lines and filled shapes. Each shape is worked out as regions in target coordinates (its outline in the pen's
// colour, its inside in the brush's), then painted once per pixel within the clip.
#include "export_guard.h"
#include "metafile.h"
#include "stroke.h"

#include <algorithm>
#include <cmath>
#include <functional>

using namespace gdi;

namespace {

constexpr double kPi = 3.14159265358979323846;
// What SetPixel and GetPixel give for a point outside the picture.
constexpr COLORREF kNoPixel = 0xFFFFFFFFu;

// Keeps the pixels whose left, right, upper and lower neighbours also belong to the region, by
// intersecting it with four copies shifted one pixel. A 5 x 5 square leaves its inner 3 x 3, so
// what is taken off is a ring one pixel thick.
Region Erode(const Region& r)
{
    Region a = r, b = r, c = r, d = r;
    a.offset(1, 0);
    b.offset(-1, 0);
    c.offset(0, 1);
    d.offset(0, -1);
    return r.intersect(a).intersect(b).intersect(c).intersect(d);
}

// A box-bounded shape's pixels, worked out only in the given rows when there are some.
using ShapeFn = std::function<Region(int l, int t, int r, int b, const std::optional<RECT>& rows)>;

// The two regions never overlap, which lets brush and pen be painted one after the other without
// touching a pixel twice.
struct Outline {
    Region border;
    Region inside;
};

// The part of the target a shape's outline and inside are worked out in: only what can reach the clip, one pixel
// round it so that a thin outline's inside is found as it is in the whole shape. A styled thin outline's pattern
// runs round the whole of it, so it is worked out whole.
std::optional<RECT> ShapeReach(DeviceContext& dc, const PenShape& pen)
{
    // No reach means the shape is neither limited nor cropped. An inside-frame pen is not
    // PS_SOLID, so it takes this path too.
    if (!pen.none && pen.style != PS_SOLID)
        return std::nullopt;
    return DrawReach(dc, 1);
}

// Outline and inside of a box-bounded shape for the context's pen, kept to reach when there is one.
Outline ShapeOutline(DeviceContext& dc, const PenShape& pen, const RECT& box, const ShapeFn& shape,
                     const std::optional<RECT>& reach)
{
    Outline o;
    PenObject* po = LookupPen(dc.state.pen);
    const bool insideFrame = po && po->style == PS_INSIDEFRAME;
    if (pen.none) {
        // With a null pen the shape loses one pixel on the right and bottom: a rectangle's box
        // from 0 to 10 fills pixels 0 to 8.
        o.inside = shape(box.left, box.top, box.right - 1, box.bottom - 1, reach);
    } else if (pen.width <= 1) {
        // A thin outline is whatever Erode takes off. Rows cut at the edge of the reach are taken
        // off as well, but they lie in the margin outside the clip.
        const Region outer = shape(box.left, box.top, box.right, box.bottom, reach);
        o.inside = Erode(outer);
        o.border = outer.subtract(o.inside);
    } else {
        const int w = pen.width;
        // A wide pen is centred on the box's edge pixels unless it is an inside-frame pen. Width 3
        // on a box from 10 to 20 gives an outer box from 9 to 21, so the border covers columns 9
        // to 11 and 18 to 20.
        RECT outerBox =
            insideFrame ? box
                        : RECT{box.left - w / 2, box.top - w / 2, box.right + (w - 1) / 2, box.bottom + (w - 1) / 2};
        const Region outer = shape(outerBox.left, outerBox.top, outerBox.right, outerBox.bottom, reach);
        // The intersection keeps the inside within the outer shape, so border and inside together
        // make up exactly that shape.
        o.inside =
            shape(outerBox.left + w, outerBox.top + w, outerBox.right - w, outerBox.bottom - w, reach).intersect(outer);
        o.border = outer.subtract(o.inside);
    }
    if (reach) {
        // Left and right too: a pie's or chord's pixels are then sorted one by one only where they can show.
        const Region within(*reach);
        o.inside = o.inside.intersect(within);
        o.border = o.border.intersect(within);
    }
    return o;
}

// Colours a thin styled outline's pixels by their order around the centre.
Stroke StyleBorder(const Region& border, const PenShape& pen)
{
    Stroke s;
    // A solid outline needs no ordering: the whole border is drawn and there are no gaps.
    if (pen.style == PS_SOLID || pen.style == PS_INSIDEFRAME) {
        s.on = border;
        return s;
    }
    // The centre comes from the bounds of the border, so the border must be the whole outline
    // here. ShapeReach sees to that by giving styled pens no reach.
    const RECT b = border.bounds();
    const double cx = (b.left + b.right) / 2.0, cy = (b.top + b.bottom) / 2.0;
    struct P {
        double angle;
        int x, y;
    };
    std::vector<P> pixels;
    for (const Band& band : border.bands())
        for (int y = band.top; y < band.bottom; ++y)
            for (const Span& sp : band.spans)
                for (int x = sp.left; x < sp.right; ++x)
                    pixels.push_back({std::atan2(-(y + 0.5 - cy), x + 0.5 - cx), x, y});
    // Angles grow anticlockwise on the screen, so sorting them downward walks the outline
    // clockwise, starting at the left.
    std::sort(pixels.begin(), pixels.end(), [](const P& a, const P& c) { return a.angle > c.angle; });
    // The pattern runs along the ordered pixels from the first.
    PixelSet on;
    int offset = 0;
    for (size_t i = 0; i < pixels.size(); ++i) {
        if (StyleOn(pen.style, offset))
            on.add(pixels[i].x, pixels[i].y);
        // The step is measured to the next pixel, the last one wrapping round to the first. An
        // empty border never enters the loop, so the remainder is never taken by zero.
        const P& next = pixels[(i + 1) % pixels.size()];
        // A sideways or diagonal step advances the pattern by 3, a mainly vertical one by 4.
        offset += std::abs(next.x - pixels[i].x) >= std::abs(next.y - pixels[i].y) ? 3 : 4;
    }
    s.on = on.region();
    // Drawn pixels and gaps split the border between them, so PaintStroke gets each pixel in just
    // one of the two.
    s.gaps = border.subtract(s.on);
    return s;
}

// Inside and outline are painted separately, each under the current raster operation. They must
// stay disjoint, because an inverting or XOR operation applied twice to a pixel would undo itself.
void PaintShape(DeviceContext& dc, const Outline& o, const PenShape& pen)
{
    PaintRegion(dc, o.inside, BrushPaint(dc, dc.state.brush), dc.state.rop2);
    if (!pen.none)
        PaintStroke(dc, StyleBorder(o.border, pen));
}

// The common path of rectangles, rounded rectangles and ellipses: the box goes to target
// coordinates, ShapeOutline splits the shape for the current pen, and PaintShape paints both
// parts. The shape function may be called twice, for the outer and the inner box, so it must
// depend only on its arguments.
BOOL BoxShape(DeviceContext& dc, int left, int top, int right, int bottom, const ShapeFn& shape)
{
    const RECT box = RectToTarget(dc, left, top, right, bottom);
    const PenShape pen = PenShapeOf(dc);
    PaintShape(dc, ShapeOutline(dc, pen, box, shape, ShapeReach(dc, pen)), pen);
    return TRUE;
}

// Target rows grow downward, so y is negated to make angles grow anticlockwise as seen: a point
// straight above the centre gives pi / 2.
double AngleOf(double x, double y, double cx, double cy)
{
    return std::atan2(-(y - cy), x - cx);
}

// Tests whether an angle lies on the anticlockwise way from a0 to a1, both ends included. From
// -pi/4 to pi/4 the sweep is pi/2; angle 0 is pi/4 along and inside, while angle pi is 5pi/4 along
// and outside.
bool InSweep(double angle, double a0, double a1)
{
    auto norm = [](double v) {
        v = std::fmod(v, 2 * kPi);
        return v < 0 ? v + 2 * kPi : v;
    };
    const double sweep = norm(a1 - a0);
    // Equal start and end angles mean the whole ellipse, not an empty arc.
    if (sweep == 0)
        return true;
    return norm(angle - a0) <= sweep;
}

// Sorts a region pixel by pixel, judging each by its centre, hence the added halves. The work
// grows with the area, so callers pass regions already cropped to what can show.
Region FilterByAngle(const Region& r, double cx, double cy, double a0, double a1)
{
    PixelSet set;
    for (const Band& band : r.bands())
        for (int y = band.top; y < band.bottom; ++y)
            for (const Span& s : band.spans)
                for (int x = s.left; x < s.right; ++x)
                    if (InSweep(AngleOf(x + 0.5, y + 0.5, cx, cy), a0, a1))
                        set.add(x, y);
    return set.region();
}

// The point where the ray from the centre toward (x, y) leaves the ellipse.
POINT OnEllipse(const RECT& box, int x, int y)
{
    const double cx = (box.left + box.right) / 2.0, cy = (box.top + box.bottom) / 2.0;
    const double a = (box.right - box.left) / 2.0, b = (box.bottom - box.top) / 2.0;
    const double dx = x - cx, dy = y - cy;
    // A point on the centre has no direction and a flat box has no radius; both would divide by
    // zero, so the centre is given instead.
    if ((dx == 0 && dy == 0) || a <= 0 || b <= 0)
        return {static_cast<int>(cx), static_cast<int>(cy)};
    // Scales the direction so that it meets the ellipse equation. For a box of 20 x 10 at the
    // origin and the point (30, 5), dx is 20 and a is 10, so t is 0.5 and the result is (20, 5).
    const double t = 1.0 / std::sqrt((dx / a) * (dx / a) + (dy / b) * (dy / b));
    return {static_cast<int>(std::floor(cx + dx * t)), static_cast<int>(std::floor(cy + dy * t))};
}

enum class ArcKind { Arc, Chord, Pie };

// Works out the outline of the whole ellipse, keeps the part of the border within the sweep, and
// adds straight sides for chords and pies. The brush gets only what the outline leaves free, and
// the curve and sides are merged into one stroke before painting.
BOOL ArcShape(DeviceContext& dc, int left, int top, int right, int bottom, int xs, int ys, int xe, int ye, ArcKind kind)
{
    const RECT box = RectToTarget(dc, left, top, right, bottom);
    const POINT s = ToTarget(dc, xs, ys), e = ToTarget(dc, xe, ye);
    const double cx = (box.left + box.right) / 2.0, cy = (box.top + box.bottom) / 2.0;
    // Only the direction of the two points from the centre counts, so they need not lie on the
    // ellipse.
    const double a0 = AngleOf(s.x, s.y, cx, cy), a1 = AngleOf(e.x, e.y, cx, cy);
    const PenShape pen = PenShapeOf(dc);
    const Outline whole = ShapeOutline(dc, pen, box, EllipseRegion, ShapeReach(dc, pen));
    const POINT ps = OnEllipse(box, s.x, s.y), pe = OnEllipse(box, e.x, e.y);
    const POINT centre{static_cast<int>(std::floor(cx)), static_cast<int>(std::floor(cy))};
    Region border = FilterByAngle(whole.border, cx, cy, a0, a1);
    Stroke lines;
    if (kind == ArcKind::Pie) {
        // Both straight sides form one open path through the centre, so they are stroked together;
        // the curve closes the figure.
        const std::array<POINT, 3> path{ps, centre, pe};
        lines = StrokePath(dc, pen, path, false);
    } else if (kind == ArcKind::Chord) {
        const std::array<POINT, 2> path{pe, ps};
        lines = StrokePath(dc, pen, path, false);
    }
    if (kind != ArcKind::Arc) {
        // The inside: the sector (pie) or the part on the arc's side of the chord.
        Region inside;
        if (kind == ArcKind::Pie) {
            inside = FilterByAngle(whole.inside, cx, cy, a0, a1);
        } else {
            PixelSet set;
            const double mid = a0 + std::fmod(std::fmod(a1 - a0, 2 * kPi) + 2 * kPi, 2 * kPi) / 2;
            const double mx = cx + std::cos(mid), my = cy - std::sin(mid);
            auto side = [&](double x, double y) { return (pe.x - ps.x) * (y - ps.y) - (pe.y - ps.y) * (x - ps.x); };
            const bool arcSide = side(mx, my) >= 0;
            for (const Band& band : whole.inside.bands())
                for (int y = band.top; y < band.bottom; ++y)
                    for (const Span& sp : band.spans)
                        for (int x = sp.left; x < sp.right; ++x)
                            if ((side(x + 0.5, y + 0.5) >= 0) == arcSide)
                                set.add(x, y);
            inside = set.region();
        }
        // The outline takes in the gaps of a styled pen as well, since PaintStroke deals with
        // those. With a null pen nothing is held back and the brush fills the whole inside.
        const Region outline = pen.none ? Region() : border.unite(lines.on).unite(lines.gaps);
        PaintRegion(dc, inside.subtract(outline), BrushPaint(dc, dc.state.brush), dc.state.rop2);
        Stroke st = StyleBorder(border, pen);
        st.on = st.on.unite(lines.on);
        // Where the curve and a straight side meet, a drawn pixel wins over a gap, so that no
        // pixel is in both sets.
        st.gaps = st.gaps.unite(lines.gaps).subtract(st.on);
        if (!pen.none)
            PaintStroke(dc, st);
        return TRUE;
    }
    // A plain arc encloses nothing, so the brush is not used.
    if (!pen.none)
        PaintStroke(dc, StyleBorder(border, pen));
    return TRUE;
}

std::vector<POINT> ToTargetPoints(DeviceContext& dc, const POINT* points, int count)
{
    std::vector<POINT> out(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        out[static_cast<size_t>(i)] = ToTarget(dc, points[i].x, points[i].y);
    return out;
}

// Fills all polygons as one region, so the fill mode also decides where they overlap, but strokes
// each as its own closed path. The strokes are gathered first and painted once at the end, after
// the brush has filled what they leave free.
BOOL PolygonShape(DeviceContext& dc, const POINT* points, const int* counts, int polygons)
{
    int total = 0;
    for (int i = 0; i < polygons; ++i) {
        // Every count is checked before anything is drawn, so a bad one refuses the whole call and
        // leaves the target unchanged.
        if (counts[i] < 2)
            return FALSE;
        total += counts[i];
    }
    const std::vector<POINT> pts = ToTargetPoints(dc, points, total);
    // No margin is asked for, because the outline comes from StrokePath and not from eroding this
    // region.
    const Region inside = PolygonRegion(pts, std::span<const int>(counts, static_cast<size_t>(polygons)),
                                        dc.state.polyFillMode, DrawReach(dc, 0));
    const PenShape pen = PenShapeOf(dc);
    Stroke stroke;
    size_t start = 0;
    for (int i = 0; i < polygons; ++i) {
        // Each polygon starts the pen's pattern afresh.
        dc.state.styleOffset = 0;
        Stroke part =
            StrokePath(dc, pen, std::span<const POINT>(pts.data() + start, static_cast<size_t>(counts[i])), true);
        stroke.on = stroke.on.unite(part.on);
        stroke.gaps = stroke.gaps.unite(part.gaps);
        // The points of all polygons lie one after another: counts 3 and 4 start at points 0 and
        // 3.
        start += static_cast<size_t>(counts[i]);
    }
    // Where outlines cross, a pixel drawn by one polygon may be a gap of another; drawn wins.
    stroke.gaps = stroke.gaps.subtract(stroke.on);
    PaintRegion(dc, inside.subtract(stroke.on.unite(stroke.gaps)), BrushPaint(dc, dc.state.brush), dc.state.rop2);
    PaintStroke(dc, stroke);
    return TRUE;
}

// The target under a logical point, and the point in target coordinates; null when the context has no target or
// the point lies outside the clip.
Pixmap* PixelAt(DeviceContext& dc, int x, int y, POINT& at)
{
    // The clip already includes the bounds of the target, so a pixmap returned here means the
    // point can be read or written without a further check. The point is set even when the result
    // is null.
    Pixmap* target = Target(dc);
    at = ToTarget(dc, x, y);
    return target && ClipOf(dc).contains(at.x, at.y) ? target : nullptr;
}

// Flood fill: the 4-connected area around (x, y) that does not have the border colour.
BOOL Flood(DeviceContext& dc, int x, int y, COLORREF border)
{
    POINT p;
    Pixmap* target = PixelAt(dc, x, y, p);
    if (!target)
        return FALSE;
    const Region& clip = ClipOf(dc);
    // The border colour is resolved once, and pixels are compared at the target's depth. Colours
    // that become the same pixel value there all stop the fill.
    const Pixel stop = ResolveColor(dc, border);
    auto fillable = [&](int px, int py) {
        if (!clip.contains(px, py))
            return false;
        return target->get(px, py) != stop;
    };
    // Starting on the border colour fails without painting anything.
    if (!fillable(p.x, p.y))
        return FALSE;
    // Nothing is painted until the search ends, so the brush can hold any colour or pattern
    // without misleading the reads. This array, one byte per target pixel, is therefore what keeps
    // the search from going over the same area again.
    std::vector<BYTE> seen(static_cast<size_t>(target->width) * static_cast<size_t>(target->height), 0);
    PixelSet set;
    std::vector<POINT> stack{p};
    while (!stack.empty()) {
        POINT q = stack.back();
        stack.pop_back();
        // A pixel can be pushed several times before its run is filled; the later copies are
        // dropped here.
        if (seen[static_cast<size_t>(q.y) * static_cast<size_t>(target->width) + static_cast<size_t>(q.x)])
            continue;
        // Grows the pixel to the full run of its row, so that work goes by runs and the explicit
        // stack replaces deep recursion.
        int l = q.x, r = q.x;
        while (l - 1 >= 0 && fillable(l - 1, q.y) &&
               !seen[static_cast<size_t>(q.y) * static_cast<size_t>(target->width) + static_cast<size_t>(l - 1)])
            --l;
        while (r + 1 < target->width && fillable(r + 1, q.y) &&
               !seen[static_cast<size_t>(q.y) * static_cast<size_t>(target->width) + static_cast<size_t>(r + 1)])
            ++r;
        for (int i = l; i <= r; ++i)
            seen[static_cast<size_t>(q.y) * static_cast<size_t>(target->width) + static_cast<size_t>(i)] = 1;
        // The right end of a span is exclusive, hence r + 1.
        set.addSpan(q.y, l, r + 1);
        for (int ny : {q.y - 1, q.y + 1}) {
            if (ny < 0 || ny >= target->height)
                continue;
            // Only the columns of the run itself are looked at above and below. Diagonal
            // neighbours are left out, which keeps the fill from slipping through a diagonal
            // border line.
            for (int i = l; i <= r; ++i)
                if (!seen[static_cast<size_t>(ny) * static_cast<size_t>(target->width) + static_cast<size_t>(i)] &&
                    fillable(i, ny))
                    stack.push_back({i, ny});
        }
    }
    PaintRegion(dc, set.region(), BrushPaint(dc, dc.state.brush), dc.state.rop2);
    return TRUE;
}

// A drawing call given a run of points, which takes at least two: recorded as one record of them, or drawn.
template <class Draw>
BOOL RecordOrDrawPoints(HDC hdc, WORD function, const POINT* points, int count, Draw&& draw)
{
    return edge::Guarded(
        [&]() -> BOOL {
            // The arguments are checked before recording, so a refused call leaves no record in
            // the metafile.
            if (!points || count < 2)
                return FALSE;
            if (Recording(hdc)) {
                RecordPoints(hdc, function, std::span<const POINT>(points, static_cast<size_t>(count)));
                return TRUE;
            }
            DeviceContext* dc = LookupDC(hdc);
            return dc ? draw(*dc) : FALSE;
        },
        [] { return FALSE; });
}

// An arc, chord or pie: the box of the ellipse, then the points that give the start and end of the arc.
BOOL ArcCall(HDC hdc, WORD function, ArcKind kind, int l, int t, int r, int b, int xs, int ys, int xe, int ye)
{
    // Record parameters stand in reverse order of the call, the last argument first, as in the
    // other records written here. Each is cut to 16 bits.
    return GuardedRecordOrDo(hdc, function,
                             {Word(ye), Word(xe), Word(ys), Word(xs), Word(b), Word(r), Word(t), Word(l)},
                             [&](DeviceContext& dc) { return ArcShape(dc, l, t, r, b, xs, ys, xe, ye, kind); });
}

} // namespace

DWORD MoveTo(HDC hdc, int x, int y)
{
    // Starts at zero for the case where the call is only recorded and no old position is filled
    // in. A returned 0 can mean failure or an old position of (0, 0); MoveToEx tells them apart.
    POINT old{};
    return MoveToEx(hdc, x, y, &old) ? MAKELONG(Word(old.x), Word(old.y)) : 0;
}

BOOL MoveToEx(HDC hdc, int x, int y, POINT* previous)
{
    return GuardedRecordOrDo(hdc, META_MOVETO, {Word(y), Word(x)}, [&](DeviceContext& dc) {
        // The old position must be handed out before it is replaced. Positions are kept in logical
        // coordinates.
        if (previous)
            *previous = dc.state.position;
        dc.state.position = {x, y};
        dc.state.styleOffset = 0;
        return TRUE;
    });
}

BOOL LineTo(HDC hdc, int x, int y)
{
    return GuardedRecordOrDo(hdc, META_LINETO, {Word(y), Word(x)}, [&](DeviceContext& dc) {
        // The start is mapped only now, so a mapping changed since the last move or line also
        // shifts where this line begins.
        const std::array<POINT, 2> path{ToTarget(dc, dc.state.position.x, dc.state.position.y), ToTarget(dc, x, y)};
        const PenShape pen = PenShapeOf(dc);
        PaintStroke(dc, StrokePath(dc, pen, path, false));
        // The pattern offset is not reset here, unlike in MoveToEx and Polyline, so a styled pen
        // is not restarted between joined lines.
        dc.state.position = {x, y};
        return TRUE;
    });
}

BOOL Polyline(HDC hdc, const POINT* points, int count)
{
    return RecordOrDrawPoints(hdc, META_POLYLINE, points, count, [&](DeviceContext& dc) {
        const std::vector<POINT> pts = ToTargetPoints(dc, points, count);
        // Restarts the pen's pattern for this run of points. The current position is neither used
        // nor changed.
        dc.state.styleOffset = 0;
        PaintStroke(dc, StrokePath(dc, PenShapeOf(dc), pts, false));
        return TRUE;
    });
}

void LineDDA(int x1, int y1, int x2, int y2, LINEDDAPROC proc, LPARAM data)
{
    if (!proc)
        return;
    // Needs no context: the coordinates go to the callback as given, without any mapping, and the
    // callback does the drawing.
    WalkLine(x1, y1, x2, y2, [&](int x, int y) { proc(x, y, data); });
}

BOOL Arc(HDC hdc, int l, int t, int r, int b, int xs, int ys, int xe, int ye)
{
    return ArcCall(hdc, META_ARC, ArcKind::Arc, l, t, r, b, xs, ys, xe, ye);
}

BOOL Chord(HDC hdc, int l, int t, int r, int b, int xs, int ys, int xe, int ye)
{
    return ArcCall(hdc, META_CHORD, ArcKind::Chord, l, t, r, b, xs, ys, xe, ye);
}

BOOL Pie(HDC hdc, int l, int t, int r, int b, int xs, int ys, int xe, int ye)
{
    return ArcCall(hdc, META_PIE, ArcKind::Pie, l, t, r, b, xs, ys, xe, ye);
}

BOOL Rectangle(HDC hdc, int left, int top, int right, int bottom)
{
    return GuardedRecordOrDo(
        hdc, META_RECTANGLE, {Word(bottom), Word(right), Word(top), Word(left)}, [&](DeviceContext& dc) {
            const PenShape pen = PenShapeOf(dc);
            // Thin styled pens leave the common path here, because StyleBorder would order the
            // pixels by angle around the centre instead of following the sides.
            if (!pen.none && pen.width <= 1 && pen.style != PS_SOLID && pen.style != PS_INSIDEFRAME) {
                // A styled outline runs round the rectangle from its top-left corner.
                const RECT box = RectToTarget(dc, left, top, right, bottom);
                // An empty box draws nothing but still counts as success.
                if (box.right - box.left < 1 || box.bottom - box.top < 1)
                    return TRUE;
                // The right and bottom of the box are exclusive, so the corners lie one pixel
                // inside: a box from 10 to 20 has its corners at 10 and 19.
                const std::array<POINT, 4> path{POINT{box.left, box.top}, POINT{box.right - 1, box.top},
                                                POINT{box.right - 1, box.bottom - 1}, POINT{box.left, box.bottom - 1}};
                dc.state.styleOffset = 0;
                Stroke st = StrokePath(dc, pen, path, true);
                // Leaves out the one-pixel outline on each side, so the brush covers pixels 11 to
                // 18 of a box from 10 to 20, gaps in the outline staying with the stroke.
                const Region inside(RECT{box.left + 1, box.top + 1, box.right - 1, box.bottom - 1});
                PaintRegion(dc, inside, BrushPaint(dc, dc.state.brush), dc.state.rop2);
                PaintStroke(dc, st);
                return TRUE;
            }
            // The rows can be ignored, since a rectangle costs the same at any height and
            // ShapeOutline crops the result.
            return BoxShape(dc, left, top, right, bottom, [](int l, int t, int r, int b, const std::optional<RECT>&) {
                return Region(RECT{l, t, r, b});
            });
        });
}

BOOL RoundRect(HDC hdc, int left, int top, int right, int bottom, int ew, int eh)
{
    return GuardedRecordOrDo(hdc, META_ROUNDRECT,
                             {Word(eh), Word(ew), Word(bottom), Word(right), Word(top), Word(left)},
                             [&](DeviceContext& dc) {
                                 // The corner size is scaled once, so a wide pen's outer and inner
                                 // shapes get the same corner ellipse.
                                 const int w = ScaleWidth(dc, ew), h = ScaleHeight(dc, eh);
                                 return BoxShape(dc, left, top, right, bottom,
                                                 [w, h](int l, int t, int r, int b, const std::optional<RECT>& rows) {
                                                     return RoundRectRegion(l, t, r, b, w, h, rows);
                                                 });
                             });
}

BOOL Ellipse(HDC hdc, int left, int top, int right, int bottom)
{
    return GuardedRecordOrDo(hdc, META_ELLIPSE, {Word(bottom), Word(right), Word(top), Word(left)},
                             [&](DeviceContext& dc) { return BoxShape(dc, left, top, right, bottom, EllipseRegion); });
}

BOOL Polygon(HDC hdc, const POINT* points, int count)
{
    // A single polygon is passed as a list of one count.
    return RecordOrDrawPoints(hdc, META_POLYGON, points, count,
                              [&](DeviceContext& dc) { return PolygonShape(dc, points, &count, 1); });
}

BOOL PolyPolygon(HDC hdc, const POINT* points, const int* counts, int polygonCount)
{
    return edge::Guarded(
        [&]() -> BOOL {
            if (!points || !counts || polygonCount <= 0)
                return FALSE;
            if (Recording(hdc)) {
                size_t total = 0;
                for (int i = 0; i < polygonCount; ++i)
                    total += static_cast<size_t>(std::max(counts[i], 0));
                RecordPolyPolygon(hdc, std::span<const POINT>(points, total),
                                  std::span<const int>(counts, static_cast<size_t>(polygonCount)));
                return TRUE;
            }
            DeviceContext* dc = LookupDC(hdc);
            return dc ? PolygonShape(*dc, points, counts, polygonCount) : FALSE;
        },
        [] { return FALSE; });
}

COLORREF SetPixel(HDC hdc, int x, int y, COLORREF color)
{
    return edge::Guarded(
        [&]() -> COLORREF {
            if (Recording(hdc)) {
                // The colour takes two parameter words, its low half first. The asked colour is
                // returned, as a recording has no pixel to read back.
                RecordSimple(hdc, META_SETPIXEL, {LOWORD(color), HIWORD(color), Word(y), Word(x)});
                return color;
            }
            DeviceContext* dc = LookupDC(hdc);
            POINT p;
            Pixmap* target = dc ? PixelAt(*dc, x, y, p) : nullptr;
            if (!target)
                return kNoPixel;
            const Pixel v = ResolveColor(*dc, color);
            // Writes straight to the pixmap without the raster operation, so the change has to be
            // reported here rather than by PaintRegion.
            target->set(p.x, p.y, v);
            Touched(*dc, RECT{p.x, p.y, p.x + 1, p.y + 1});
            // Gives the colour the pixel really shows, which can differ from the asked one at low
            // depths.
            return ColorOfPixel(target->depth, v);
        },
        [] { return kNoPixel; });
}

COLORREF GetPixel(HDC hdc, int x, int y)
{
    return edge::Guarded(
        [&]() -> COLORREF {
            DeviceContext* dc = LookupDC(hdc);
            POINT p;
            // There is no recording check: a metafile context has no target, so it gives kNoPixel,
            // as do unknown handles and clipped points.
            const Pixmap* target = dc ? PixelAt(*dc, x, y, p) : nullptr;
            return target ? ColorOfPixel(target->depth, target->get(p.x, p.y)) : kNoPixel;
        },
        [] { return kNoPixel; });
}

BOOL FloodFill(HDC hdc, int x, int y, COLORREF border)
{
    return GuardedRecordOrDo(hdc, META_FLOODFILL, {LOWORD(border), HIWORD(border), Word(y), Word(x)},
                             [&](DeviceContext& dc) { return Flood(dc, x, y, border); });
}
