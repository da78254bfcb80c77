// Pens turned into pixels.
#include "stroke.h"

#include <algorithm>

namespace gdi {

namespace {

// Style patterns in units: a pixel along a mostly horizontal line is 3 units, along a mostly vertical one 4,
// which keeps dots of the same length on the screen both ways (4 on and 4 off across, 3 and 3 down).
struct Pattern {
    std::array<int, 6> lengths;
    int count;
};

const Pattern* PatternOf(int style)
{
    static constexpr Pattern dash{{36, 12, 0, 0, 0, 0}, 2};
    static constexpr Pattern dot{{12, 12, 0, 0, 0, 0}, 2};
    static constexpr Pattern dashDot{{24, 12, 12, 12, 0, 0}, 4};
    static constexpr Pattern dashDotDot{{24, 12, 12, 12, 12, 12}, 6};
    switch (style) {
    case PS_DASH: return &dash;
    case PS_DOT: return &dot;
    case PS_DASHDOT: return &dashDot;
    case PS_DASHDOTDOT: return &dashDotDot;
    default: return nullptr;
    }
}

bool PatternOn(const Pattern& p, int offset)
{
    int period = 0;
    for (int i = 0; i < p.count; ++i)
        period += p.lengths[static_cast<size_t>(i)];
    offset %= period;
    for (int i = 0; i < p.count; ++i) {
        if (offset < p.lengths[static_cast<size_t>(i)])
            return (i & 1) == 0;
        offset -= p.lengths[static_cast<size_t>(i)];
    }
    return true;
}

} // namespace

bool StyleOn(int style, int offset)
{
    const Pattern* p = PatternOf(style);
    return !p || PatternOn(*p, offset);
}

Region PixelSet::region()
{
    if (rows_.empty())
        return {};
    const int top = rows_.begin()->first, bottom = rows_.rbegin()->first + 1;
    std::vector<std::vector<Span>> rows(static_cast<size_t>(bottom - top));
    for (auto& [y, spans] : rows_)
        rows[static_cast<size_t>(y - top)] = std::move(spans);
    rows_.clear();
    return Region::FromRows(top, rows);
}

PenShape PenShapeOf(DeviceContext& dc)
{
    PenShape shape;
    PenObject* pen = LookupPen(dc.state.pen);
    if (!pen || pen->style == PS_NULL)
        return shape;
    shape.none = false;
    shape.width = std::max(1, ScaleWidth(dc, pen->width));
    shape.style = shape.width > 1 ? PS_SOLID : pen->style;
    if (shape.style == PS_INSIDEFRAME)
        shape.style = PS_SOLID;
    return shape;
}

std::optional<RECT> DrawReach(DeviceContext& dc, int margin)
{
    if (!Target(dc))
        return std::nullopt;
    const RECT clip = ClipOf(dc).bounds();
    return RECT{clip.left - margin, clip.top - margin, clip.right + margin, clip.bottom + margin};
}

Stroke StrokePath(DeviceContext& dc, const PenShape& pen, std::span<const POINT> points, bool closed)
{
    Stroke out;
    if (pen.none || points.empty())
        return out;
    const size_t segments = closed ? points.size() : points.size() - 1;
    // A wide pen's disc reaches its width beyond its point.
    const std::optional<RECT> reach = DrawReach(dc, pen.width);
    const auto reaches = [&](int x, int y) {
        return !reach || (x >= reach->left && x < reach->right && y >= reach->top && y < reach->bottom);
    };
    // Whether any point of the segment from a to b, both ends included, can reach the clip.
    const auto segmentReaches = [&](POINT a, POINT b) {
        return !reach || (std::max(a.x, b.x) >= reach->left && std::min(a.x, b.x) < reach->right &&
                          std::max(a.y, b.y) >= reach->top && std::min(a.y, b.y) < reach->bottom);
    };
    if (pen.width <= 1) {
        const Pattern* pattern = PatternOf(pen.style);
        PixelSet on, gaps;
        int& offset = dc.state.styleOffset;
        for (size_t i = 0; i < segments; ++i) {
            const POINT a = points[i], b = points[(i + 1) % points.size()];
            const int step = std::abs(b.x - a.x) >= std::abs(b.y - a.y) ? 3 : 4;
            // The pattern goes on along the whole path, a step for each point; only the points that can show are
            // kept.
            if (!segmentReaches(a, b)) {
                offset += step * static_cast<int>(std::max(std::abs(b.x - a.x), std::abs(b.y - a.y)));
                continue;
            }
            WalkLine(a.x, a.y, b.x, b.y, [&](int x, int y) {
                if (reaches(x, y)) {
                    if (!pattern || PatternOn(*pattern, offset))
                        on.add(x, y);
                    else
                        gaps.add(x, y);
                }
                offset += step;
            });
        }
        out.on = on.region();
        if (pattern)
            out.gaps = gaps.region().subtract(out.on);
        return out;
    }
    // Wide pens stamp a disc at every point of the path, ends included, where the disc can reach the clip.
    const int w = pen.width;
    const Region disc = EllipseRegion(0, 0, w, w);
    PixelSet set;
    auto stamp = [&](int x, int y) {
        if (!reaches(x, y))
            return;
        for (const Band& b : disc.bands())
            for (int yy = b.top; yy < b.bottom; ++yy)
                for (const Span& s : b.spans)
                    set.addSpan(y - w / 2 + yy, x - w / 2 + s.left, x - w / 2 + s.right);
    };
    if (points.size() == 1 || segments == 0)
        stamp(points[0].x, points[0].y);
    for (size_t i = 0; i < segments; ++i) {
        const POINT a = points[i], b = points[(i + 1) % points.size()];
        if (!segmentReaches(a, b))
            continue;
        WalkLine(a.x, a.y, b.x, b.y, stamp);
        stamp(b.x, b.y);
    }
    out.on = set.region();
    return out;
}

void PaintStroke(DeviceContext& dc, const Stroke& stroke)
{
    PenObject* pen = LookupPen(dc.state.pen);
    if (!pen)
        return;
    PaintRegion(dc, stroke.on, SolidPaint(dc, pen->color), dc.state.rop2);
    if (!stroke.gaps.empty() && dc.state.bkMode == OPAQUE)
        PaintRegion(dc, stroke.gaps, SolidPaint(dc, dc.state.bkColor), dc.state.rop2);
}

} // namespace gdi
