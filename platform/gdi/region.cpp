// Region arithmetic and the rasterisation of polygons, ellipses and rounded rectangles into regions.
#include "region.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

namespace gdi {

namespace {

// Builds sets of pixels as bands of rows and combines them by sweeping over sorted edges. Combine
// cuts both operands at every band edge, and within each slice CombineSpans cuts the rows at every
// span edge, so membership is constant inside a piece and is tested once. Polygons, ellipses and
// rounded rectangles instead work out a list of spans per row and pass the lists to FromRows. Both
// routes end in append, which needs its rows from top to bottom and joins equal neighbours. The
// row and point queries search the sorted result and rely on that order.
std::vector<Span> CombineSpans(std::span<const Span> a, std::span<const Span> b, RegionOp op)
{
    std::vector<int> edges;
    edges.reserve(2 * (a.size() + b.size()));
    for (const Span& s : a) {
        edges.push_back(s.left);
        edges.push_back(s.right);
    }
    for (const Span& s : b) {
        edges.push_back(s.left);
        edges.push_back(s.right);
    }
    std::sort(edges.begin(), edges.end());
    edges.erase(std::unique(edges.begin(), edges.end()), edges.end());

    std::vector<Span> out;
    size_t ia = 0, ib = 0;
    for (size_t i = 0; i + 1 < edges.size(); ++i) {
        const int x0 = edges[i];
        // The pieces come in ascending order, so both indexes only move forward and each input is
        // walked once. This needs a and b sorted and disjoint.
        while (ia < a.size() && a[ia].right <= x0)
            ++ia;
        while (ib < b.size() && b[ib].right <= x0)
            ++ib;
        const bool inA = ia < a.size() && a[ia].left <= x0;
        const bool inB = ib < b.size() && b[ib].left <= x0;
        bool in = false;
        switch (op) {
        case RegionOp::And: in = inA && inB; break;
        case RegionOp::Or: in = inA || inB; break;
        case RegionOp::Xor: in = inA != inB; break;
        case RegionOp::Diff: in = inA && !inB; break;
        }
        if (!in)
            continue;
        // Joins neighbouring pieces so that the result has no touching spans. For [0,10) and
        // [5,15) the pieces are [0,5), [5,10) and [10,15): Or joins them into [0,15), while Xor
        // keeps the first and the last apart.
        if (!out.empty() && out.back().right == x0)
            out.back().right = edges[i + 1];
        else
            out.push_back({x0, edges[i + 1]});
    }
    return out;
}

// The caller owns the cursor and must ask for rows in ascending order, since bands already passed
// are not looked at again. Null means that y falls in a gap or past the end.
const std::vector<Span>* SpansAt(const std::vector<Band>& bands, size_t& cursor, int y)
{
    while (cursor < bands.size() && bands[cursor].bottom <= y)
        ++cursor;
    if (cursor < bands.size() && bands[cursor].top <= y)
        return &bands[cursor].spans;
    return nullptr;
}

// Integer division truncates toward zero, which is one too high for a negative inexact quotient:
// -7 / 2 gives -3, corrected here to -4.
std::int64_t FloorDiv(std::int64_t n, std::int64_t d)
{
    std::int64_t q = n / d;
    if ((n % d != 0) && ((n < 0) != (d < 0)))
        --q;
    return q;
}

std::int64_t CeilDiv(std::int64_t n, std::int64_t d)
{
    // Rounding up is rounding down with the sign turned: for 7 / 2, FloorDiv(-7, 2) is -4, so the
    // result is 4.
    return -FloorDiv(-n, d);
}

} // namespace

Region::Region(const RECT& r)
{
    // An inverted rectangle gives an empty region just as an empty one does; callers that accept
    // corners in either order sort them first.
    if (r.left < r.right && r.top < r.bottom)
        bands_.push_back({r.top, r.bottom, {{r.left, r.right}}});
}

void NormaliseSpans(std::vector<Span>& spans)
{
    std::erase_if(spans, [](const Span& s) { return s.left >= s.right; });
    std::sort(spans.begin(), spans.end(), [](const Span& a, const Span& b) { return a.left < b.left; });
    size_t n = 0;
    for (const Span& s : spans) {
        // Compacts in place: n never passes the element being read, so no unread span is
        // overwritten. The max matters for nested spans, where [0,10) followed by [2,4) must keep
        // 10. Touching spans merge too, because of the <=.
        if (n > 0 && s.left <= spans[n - 1].right)
            spans[n - 1].right = std::max(spans[n - 1].right, s.right);
        else
            spans[n++] = s;
    }
    spans.resize(n);
}

// The one place where bands are joined. The spans must already be normalised and top must not lie
// above the last band's bottom, or the order that the searches need is lost. Empty rows are
// dropped and so become gaps between bands.
void Region::append(int top, int bottom, std::vector<Span>&& spans)
{
    if (spans.empty() || top >= bottom)
        return;
    if (!bands_.empty() && bands_.back().bottom == top && bands_.back().spans == spans) {
        bands_.back().bottom = bottom;
        return;
    }
    bands_.push_back({top, bottom, std::move(spans)});
}

Region Region::FromRows(int top, std::span<const std::vector<Span>> rows)
{
    Region r;
    for (size_t i = 0; i < rows.size(); ++i) {
        std::vector<Span> spans = rows[i];
        NormaliseSpans(spans);
        const int y = top + static_cast<int>(i);
        r.append(y, y + 1, std::move(spans));
    }
    return r;
}

RECT Region::bounds() const
{
    if (bands_.empty())
        return {};
    RECT r{bands_.front().spans.front().left, bands_.front().top, bands_.front().spans.back().right,
           bands_.back().bottom};
    for (const Band& b : bands_) {
        // Spans are sorted, so a band's extent is given by its first and last one; no stored band
        // has an empty list, which makes front and back valid.
        r.left = std::min(r.left, b.spans.front().left);
        r.right = std::max(r.right, b.spans.back().right);
    }
    return r;
}

int Region::complexity() const
{
    if (bands_.empty())
        return NULLREGION;
    if (bands_.size() == 1 && bands_.front().spans.size() == 1)
        return SIMPLEREGION;
    return COMPLEXREGION;
}

std::span<const Span> Region::row(int y) const
{
    // Finds the first band that ends below y; whether y is inside it or in the gap above is
    // decided by its top. With bands [0,5) and [8,10), y = 5 finds the second, whose top 8 rejects
    // it.
    auto it = std::upper_bound(bands_.begin(), bands_.end(), y, [](int v, const Band& b) { return v < b.bottom; });
    if (it == bands_.end() || it->top > y)
        return {};
    return it->spans;
}

bool Region::contains(int x, int y) const
{
    std::span<const Span> spans = row(y);
    auto it = std::upper_bound(spans.begin(), spans.end(), x, [](int v, const Span& s) { return v < s.right; });
    return it != spans.end() && it->left <= x;
}

Region Region::intersect(const RECT& r) const
{
    Region out;
    if (r.left >= r.right || r.top >= r.bottom)
        return out;
    for (const Band& b : bands_) {
        const int top = std::max(b.top, r.top);
        const int bottom = std::min(b.bottom, r.bottom);
        if (top >= bottom)
            continue;
        std::vector<Span> spans;
        for (const Span& s : b.spans) {
            const int left = std::max(s.left, r.left);
            const int right = std::min(s.right, r.right);
            if (left < right)
                spans.push_back({left, right});
        }
        // Clipping can make different bands equal: [0,10) above [0,20), cut at x = 10, leaves the
        // same spans twice, and append turns them into one band.
        out.append(top, bottom, std::move(spans));
    }
    return out;
}

void Region::offset(int dx, int dy)
{
    for (Band& b : bands_) {
        b.top += dy;
        b.bottom += dy;
        for (Span& s : b.spans) {
            s.left += dx;
            s.right += dx;
        }
    }
}

// Between two neighbouring values of ys neither operand changes its spans, so one CombineSpans
// call settles the whole slice. The result is a new region, which lets a caller assign it back to
// an operand.
Region Region::Combine(const Region& a, const Region& b, RegionOp op)
{
    std::vector<int> ys;
    ys.reserve(2 * (a.bands_.size() + b.bands_.size()));
    for (const Band& band : a.bands_) {
        ys.push_back(band.top);
        ys.push_back(band.bottom);
    }
    for (const Band& band : b.bands_) {
        ys.push_back(band.top);
        ys.push_back(band.bottom);
    }
    std::sort(ys.begin(), ys.end());
    ys.erase(std::unique(ys.begin(), ys.end()), ys.end());

    Region out;
    size_t ca = 0, cb = 0;
    static const std::vector<Span> none;
    for (size_t i = 0; i + 1 < ys.size(); ++i) {
        const std::vector<Span>* sa = SpansAt(a.bands_, ca, ys[i]);
        const std::vector<Span>* sb = SpansAt(b.bands_, cb, ys[i]);
        if (!sa && !sb)
            continue;
        out.append(ys[i], ys[i + 1], CombineSpans(sa ? *sa : none, sb ? *sb : none, op));
    }
    return out;
}

Region PolygonRegion(std::span<const POINT> points, std::span<const int> counts, int fillMode,
                     const std::optional<RECT>& rows)
{
    struct Edge {
        std::int64_t x0, y0, x1, y1;
        int dir;
    };
    std::vector<Edge> edges;
    int minY = 0, maxY = 0;
    bool any = false;
    size_t start = 0;
    for (int count : counts) {
        // Stops at the first count that the points cannot cover; the polygons read before it are
        // still used.
        if (count < 0 || start + static_cast<size_t>(count) > points.size())
            break;
        for (int i = 0; i < count; ++i) {
            POINT p = points[start + i];
            POINT q = points[start + (i + 1) % count];
            // A horizontal edge never crosses the centre line of a row, and skipping it keeps dy
            // nonzero in the division below.
            if (p.y == q.y)
                continue;
            const int dir = p.y < q.y ? 1 : -1;
            if (p.y > q.y)
                std::swap(p, q);
            edges.push_back({p.x, p.y, q.x, q.y, dir});
            minY = any ? std::min(minY, p.y) : p.y;
            maxY = any ? std::max(maxY, q.y) : q.y;
            any = true;
        }
        start += static_cast<size_t>(count);
    }
    if (rows) {
        minY = std::max<int>(minY, rows->top);
        maxY = std::min<int>(maxY, rows->bottom);
    }
    if (!any || minY >= maxY)
        return {};

    std::vector<std::vector<Span>> inRows(static_cast<size_t>(maxY - minY));
    struct Crossing {
        std::int64_t x; // first pixel whose centre lies at or right of the edge
        int dir;
    };
    std::vector<Crossing> crossings;
    for (int y = minY; y < maxY; ++y) {
        crossings.clear();
        for (const Edge& e : edges) {
            // The lower end is excluded, so a vertex shared by two edges running the same way is
            // counted once in its row.
            if (y < e.y0 || y >= e.y1)
                continue;
            // The edge crosses the row's centre line y + 1/2 at x0 + (2(y - y0) + 1) dx / (2 dy); the pixels from
            // ceil(that - 1/2) on have their centres at or right of it.
            const std::int64_t dy = e.y1 - e.y0;
            // The formula above less 1/2, over the common denominator 2 dy. For the edge
            // (0,0)-(4,4) in row 1: (-1) * 4 + 3 * 4 = 8, over 8 gives x = 1. A vertical edge at x
            // = 4 gives 28 / 8, rounded up to 4, so the row is [1,4).
            const std::int64_t num = (2 * e.x0 - 1) * dy + (2 * (y - e.y0) + 1) * (e.x1 - e.x0);
            crossings.push_back({CeilDiv(num, 2 * dy), e.dir});
        }
        std::sort(crossings.begin(), crossings.end(), [](const Crossing& a, const Crossing& b) { return a.x < b.x; });
        std::vector<Span>& spans = inRows[static_cast<size_t>(y - minY)];
        int winding = 0;
        for (size_t i = 0; i + 1 < crossings.size(); ++i) {
            // WINDING adds the edge's direction and any other mode merely counts crossings, so two
            // nested polygons running the same way are filled through in the first case and leave
            // a hole in the second.
            winding += fillMode == WINDING ? crossings[i].dir : 1;
            const bool inside = fillMode == WINDING ? winding != 0 : (winding & 1) != 0;
            if (inside && crossings[i].x < crossings[i + 1].x)
                spans.push_back({static_cast<int>(crossings[i].x), static_cast<int>(crossings[i + 1].x)});
        }
    }
    return Region::FromRows(minY, inRows);
}

namespace {

// The span of row y (0 <= y < h) of the ellipse filling a w x h box at the origin: pixels whose centres lie inside.
Span EllipseRow(std::int64_t w, std::int64_t h, std::int64_t y)
{
    // With X = 2x + 1 - w and Y = 2y + 1 - h, the centre is inside when X^2 h^2 + Y^2 w^2 <= w^2 h^2.
    const std::int64_t Y = 2 * y + 1 - h;
    const std::int64_t rhs = w * w * h * h - Y * Y * w * w;
    if (rhs < 0)
        return {0, 0};
    const std::int64_t h2 = h * h;
    // Largest X >= 0 with X^2 h2 <= rhs and X of the parity of w + 1.
    std::int64_t X = static_cast<std::int64_t>(std::sqrt(static_cast<double>(rhs) / static_cast<double>(h2)));
    // The square root is taken in floating point and may be off; these two loops settle X exactly
    // in integers.
    while (X > 0 && X * X * h2 > rhs)
        --X;
    while ((X + 1) * (X + 1) * h2 <= rhs)
        ++X;
    // X = 2x + 1 - w has the parity of w + 1, so a wrong parity falls between two pixel centres
    // and steps inward. For w = h = 4, row 0: rhs is 112, X goes from 2 to 1, and the span is
    // [1,3).
    if (((X + w + 1) & 1) != 0)
        --X;
    // With an even w, X can drop from 0 to -1: the row is crossed by the ellipse between two
    // centres and holds no pixel.
    if (X < 0)
        return {0, 0};
    // X = 2x + 1 - w gives the rightmost pixel; the leftmost is its mirror.
    const std::int64_t right = (X + w - 1) / 2;
    const std::int64_t left = w - 1 - right;
    if (left > right)
        return {0, 0};
    return {static_cast<int>(left), static_cast<int>(right + 1)};
}

// Puts a box's corners in order; false when it holds no pixel.
bool OrderBox(int& left, int& top, int& right, int& bottom)
{
    if (left > right)
        std::swap(left, right);
    if (top > bottom)
        std::swap(top, bottom);
    return right > left && bottom > top;
}

// The rows, counted from a box's top, of a box h rows high that lie within rows: first to last, last exclusive.
std::pair<int, int> RowsWithin(int top, int h, const std::optional<RECT>& rows)
{
    if (!rows)
        return {0, h};
    // The subtraction is done in 64 bits so that extreme coordinates cannot overflow. Top 10, h 20
    // and rows 15 to 100 give 5 to 20; rows outside the box give an empty range, because last is
    // held at or above first.
    const auto first = std::clamp<std::int64_t>(std::int64_t{rows->top} - top, 0, h);
    const auto last = std::clamp<std::int64_t>(std::int64_t{rows->bottom} - top, first, h);
    return {static_cast<int>(first), static_cast<int>(last)};
}

} // namespace

Region EllipseRegion(int left, int top, int right, int bottom, const std::optional<RECT>& rows)
{
    if (!OrderBox(left, top, right, bottom))
        return {};
    const int w = right - left, h = bottom - top;
    const auto [first, last] = RowsWithin(top, h, rows);
    std::vector<std::vector<Span>> inRows(static_cast<size_t>(last - first));
    for (int y = first; y < last; ++y) {
        // The row is computed against the full height, so a restricted call gives the same pixels
        // as the matching rows of the whole ellipse.
        Span s = EllipseRow(w, h, y);
        if (s.left < s.right)
            inRows[static_cast<size_t>(y - first)].push_back({left + s.left, left + s.right});
    }
    return Region::FromRows(top + first, inRows);
}

Region RoundRectRegion(int left, int top, int right, int bottom, int ew, int eh, const std::optional<RECT>& rows)
{
    if (!OrderBox(left, top, right, bottom))
        return {};
    const int w = right - left, h = bottom - top;
    ew = std::clamp(std::abs(ew), 0, w);
    eh = std::clamp(std::abs(eh), 0, h);
    const auto [first, last] = RowsWithin(top, h, rows);
    // A corner less than two pixels wide or high rounds nothing off, so the plain rectangle
    // serves.
    if (ew < 2 || eh < 2)
        return Region(RECT{left, top + first, right, top + last});
    std::vector<std::vector<Span>> inRows(static_cast<size_t>(last - first));
    const int upper = eh / 2; // rows taken from the top half of the corner ellipse
    const int lower = eh - upper;
    for (int y = first; y < last; ++y) {
        // Stays -1 for the straight rows between the corners. With h = 20 and eh = 6, rows 0 to 2
        // use ellipse rows 0 to 2, and rows 17 to 19 use 17 - 14 = 3 up to 5.
        int cornerRow = -1;
        if (y < upper)
            cornerRow = y;
        else if (y >= h - lower)
            cornerRow = y - (h - eh);
        Span s{0, w};
        if (cornerRow >= 0) {
            const Span c = EllipseRow(ew, eh, cornerRow);
            if (c.left >= c.right)
                continue;
            // The corner ellipse is pulled apart to the full width: its left inset stays and its
            // right inset, ew - c.right, is taken from w. With w = 20, ew = 4 and c = [1,3) the
            // row is [1,19).
            s = {c.left, w - (ew - c.right)};
        }
        if (s.left < s.right)
            inRows[static_cast<size_t>(y - first)].push_back({left + s.left, left + s.right});
    }
    return Region::FromRows(top + first, inRows);
}

} // namespace gdi
