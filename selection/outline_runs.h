// The outline runs of tiles: per mask row, the runs of boundary pixels (the first and last pixel of every
// horizontal stretch of selected pixels, and every selected pixel with an unselected pixel directly above or
// below), and the union of several rows' runs for reduced views.
#pragma once

#include "tile_memory.h"

#include <span>
#include <vector>

namespace sel {

// Appends the (start, end) pairs of one row; above and below are the neighbouring rows at the same columns.
void RowRuns(const BYTE* cur, const BYTE* above, const BYTE* below, int cx, std::vector<std::int16_t>& runs);

// Builds the outline of every tile of a group-ordered list (tiles continuing across a boundary read their
// neighbour's row at the same image columns). Any outline a tile had is replaced. False when a mask cannot be
// read; then the list's outlines are freed and the masks stay.
bool BuildTileOutlines(std::vector<Tile>& tiles);

// A run in image columns, end exclusive.
struct Span {
    int start, end;
};

// The union of run lists that are each in order: runs that touch or overlap merge.
std::vector<Span> MergeRuns(const std::vector<Span>& a, const std::vector<Span>& b);

} // namespace sel
