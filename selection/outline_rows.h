// The outline runs of image rows in absolute columns.
#pragma once

#include "outline_runs.h"
#include "selection_object.h"

namespace sel {

// The runs of image row y, through the header's outline cache; the union of rows y .. y + k - 1.
std::vector<Span> TileRowRuns(LockedSelection& s, int y);
std::vector<Span> MergedRows(LockedSelection& s, int y, int k);

// The same for a selection handle.
std::vector<Span> OutlineRow(MHANDLE hSel, int y);
std::vector<Span> MergeOutlineRows(MHANDLE hSel, int y, int k);

} // namespace sel
