// Regions as bands of rows that share the same horizontal spans. Every operation gives a normalised region: bands
// sorted and disjoint, no empty band, no two touching bands with equal spans, spans sorted and not touching. That
// makes equality a plain comparison and lets a point test find its row by binary search.
#pragma once

#include "win/gdi.h"

#include <optional>
#include <span>
#include <vector>

namespace gdi {

struct Span {
    int left;
    int right; // exclusive
    friend constexpr bool operator==(const Span&, const Span&) = default;
};

struct Band {
    int top;
    int bottom; // exclusive
    std::vector<Span> spans;
    friend bool operator==(const Band&, const Band&) = default;
};

enum class RegionOp { And, Or, Xor, Diff };

class Region {
public:
    Region() = default;
    explicit Region(const RECT& r);

    static Region FromRows(int top, std::span<const std::vector<Span>> rows);

    bool empty() const { return bands_.empty(); }
    RECT bounds() const;
    // NULLREGION, SIMPLEREGION or COMPLEXREGION.
    int complexity() const;
    bool contains(int x, int y) const;
    // The spans of row y (empty when the row lies outside).
    std::span<const Span> row(int y) const;
    const std::vector<Band>& bands() const { return bands_; }

    void offset(int dx, int dy);
    void clear() { bands_.clear(); }
    static Region Combine(const Region& a, const Region& b, RegionOp op);
    Region intersect(const Region& other) const { return Combine(*this, other, RegionOp::And); }
    Region unite(const Region& other) const { return Combine(*this, other, RegionOp::Or); }
    Region subtract(const Region& other) const { return Combine(*this, other, RegionOp::Diff); }
    Region intersect(const RECT& r) const;

    friend bool operator==(const Region&, const Region&) = default;

private:
    void append(int top, int bottom, std::vector<Span>&& spans);
    std::vector<Band> bands_;
};

// Normalises spans of one row: sorted, merged where they overlap or touch, empty ones dropped.
void NormaliseSpans(std::vector<Span>& spans);

// The pixels inside a polygon: a pixel is inside when its centre is, by the even-odd (ALTERNATE) or nonzero
// (WINDING) rule. The result depends only on the points, so a moved polygon covers moved pixels. Given rows, only
// the rows from rows->top to rows->bottom are worked out: a large polygon drawn into a small target costs what
// the target holds.
Region PolygonRegion(std::span<const POINT> points, std::span<const int> counts, int fillMode,
                     const std::optional<RECT>& rows = std::nullopt);

// The pixels of an ellipse filling the box (left, top, right, bottom), right and bottom exclusive. Given rows, only
// the rows from rows->top to rows->bottom are worked out, as for a polygon.
Region EllipseRegion(int left, int top, int right, int bottom, const std::optional<RECT>& rows = std::nullopt);
Region RoundRectRegion(int left, int top, int right, int bottom, int ellipseWidth, int ellipseHeight,
                       const std::optional<RECT>& rows = std::nullopt);

} // namespace gdi
