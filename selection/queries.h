// Row and rectangle look-ups shared by the queries and the outline drawing.
#pragma once

#include "selection_object.h"

namespace sel {

// The mask bytes of image row y through the header's mask cache, and the tile that holds them; nullptr when
// no tile covers the row or its mask cannot be locked.
const BYTE* CachedRow(LockedSelection& s, int y, Tile& tile);

// The unclipped bounding rectangle of all tiles (right and bottom exclusive); false and all zeros without tiles.
bool BoundingRect(LockedSelection& s, RECT& r);

} // namespace sel
