// Shapes handed to the engine (a rectangle, a mask image or a span list) and how they become tiles: one group
// of horizontal strips covering the shape's bounds, at most SEL_MAXSTRIPBYTES / width rows each. The engine owns
// a mask image or span list from the moment it is handed over and frees it on every path.
#pragma once

#include "tile_memory.h"

#include <optional>
#include <vector>

namespace sel {

// A shape reduced to its bounds (right and bottom exclusive) and its data, owning the data.
class Shape {
public:
    // Reads the shape's bounds; takes over its image or span list in any case.
    Shape(const void* shape, WORD kind);
    Shape(const Shape&) = delete;
    Shape& operator=(const Shape&) = delete;
    ~Shape() { Release(); }

    WORD kind() const { return kind_; }
    const RECT& bounds() const { return bounds_; }
    bool empty() const { return bounds_.right <= bounds_.left || bounds_.bottom <= bounds_.top; }

    // The shape as tiles with private masks (no outlines yet); nullopt when memory or the shape's data fail.
    // The shape's data is freed afterwards.
    std::optional<std::vector<Tile>> ToTiles();

private:
    void Release();

    WORD kind_;
    RECT bounds_{};
    MHANDLE image_ = 0;
    HGLOBAL spans_{};
};

// A rectangle as strips with private masks filled with `fill`.
std::vector<Tile> RectToStrips(int left, int top, int right, int bottom, BYTE fill);

// Rows a strip of this width may have.
int RowsPerStrip(int width, int height);

} // namespace sel
