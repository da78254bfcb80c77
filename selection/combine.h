// Building and combining selections: New, Add, Subtract and And of a shape with the selection, Select None,
// Inverse, moving, and the one-step undo record that every change leaves. Every edit returns the selection's
// handle (a new one when the block grew), or 0 when it failed; a failed edit leaves the selection and its undo
// record as they were, and the shape is freed either way.
#pragma once

#include "shapes.h"

namespace sel {

MHANDLE CombineNew(MHANDLE h, Shape& shape);
MHANDLE CombineAdd(MHANDLE h, Shape& shape);
MHANDLE CombineSub(MHANDLE h, Shape& shape);
MHANDLE CombineAnd(MHANDLE h, Shape& shape);

// All tiles go into a new undo record; the selection is left empty.
MHANDLE SelectNoneTiles(MHANDLE h);
// Right after a Select All: removes the tiles saved in the undo record (the previous selection) from the
// selection, which then covers the rest of the image. 0 when it failed (the tiles are then as they were).
MHANDLE InvertTiles(MHANDLE h);

// A drag of the selection: BeginDrag remembers the undo record as it was, MoveTiles moves every tile and
// records the opposite move, CancelMoveTiles puts the tiles back and the undo record as it was.
void BeginDrag(MHANDLE h);
void MoveTiles(MHANDLE h, int dx, int dy);
void CancelMoveTiles(MHANDLE h);

// Undo and redo: swaps the tiles with the undo record's (or makes its move). The selection's handle, or 0
// when it failed.
MHANDLE SwapUndo(MHANDLE h);
void DiscardUndo(MHANDLE h);
bool HasUndo(MHANDLE h);

} // namespace sel
