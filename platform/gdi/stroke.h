// Pens turned into pixels: thin lines with the last point left out, styled (dotted, dashed) one-pixel lines,
// and wide lines with round ends.
#pragma once

#include "dc.h"

#include <map>
#include <optional>

namespace gdi {

// Pixels gathered row by row, then made into a region; adding a pixel twice keeps one.
class PixelSet {
public:
    void add(int x, int y) { rows_[y].push_back({x, x + 1}); }
    void addSpan(int y, int left, int right)
    {
        if (left < right)
            rows_[y].push_back({left, right});
    }
    Region region();
    bool empty() const { return rows_.empty(); }

private:
    std::map<int, std::vector<Span>> rows_;
};

// Calls f(x, y) for each point of the line from (x0, y0) to (x1, y1), the last point left out. The points depend
// only on the difference of the ends, so a moved line has moved points.
template <class F>
void WalkLine(int x0, int y0, int x1, int y1, F&& f)
{
    const int dx = std::abs(x1 - x0), dy = std::abs(y1 - y0);
    const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
    int x = x0, y = y0;
    if (dx >= dy) {
        int err = 2 * dy - dx;
        for (int i = 0; i < dx; ++i) {
            f(x, y);
            if (err > 0 || (err == 0 && sx > 0)) {
                y += sy;
                err -= 2 * dx;
            }
            err += 2 * dy;
            x += sx;
        }
    } else {
        int err = 2 * dx - dy;
        for (int i = 0; i < dy; ++i) {
            f(x, y);
            if (err > 0 || (err == 0 && sy > 0)) {
                x += sx;
                err -= 2 * dy;
            }
            err += 2 * dx;
            y += sy;
        }
    }
}

// What a pen draws for a path: `on` in the pen's colour and, for styled pens drawn opaquely, `gaps` in the
// background colour.
struct Stroke {
    Region on;
    Region gaps;
};

struct PenShape {
    bool none = true;
    int width = 1; // pixels
    int style = PS_SOLID;
};
PenShape PenShapeOf(DeviceContext& dc);

// The part of the target from which a shape's pixels can reach the clip: its bounds grown by margin on every side;
// none for a context without a target. Only this part of a long path or a large shape is worked out, since what is
// painted keeps to the clip anyway: a shape put into a large image band by band would otherwise be worked out
// whole again for every band.
std::optional<RECT> DrawReach(DeviceContext& dc, int margin);

// A path of target points. closed joins the last point to the first. The style pattern continues along the path
// from the context's style offset, which it then advances.
Stroke StrokePath(DeviceContext& dc, const PenShape& pen, std::span<const POINT> points, bool closed);
// Whether a styled pen draws at a position of its pattern (in units: 3 a pixel across, 4 a pixel down).
bool StyleOn(int style, int offset);

// Paints a stroke with the context's pen, raster operation and background mode.
void PaintStroke(DeviceContext& dc, const Stroke& stroke);

} // namespace gdi
