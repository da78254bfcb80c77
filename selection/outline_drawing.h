// The marching ants: the selection's outline drawn into the document's panes with an inverting pen, in one of
// two complementary dot patterns of 4 x 4 blocks (2 x 2 blocks of image pixels when enlarged). Drawing the same
// dots twice removes them, so the engine keeps per document whether the outline is on screen and which pattern
// the next show draws; a timer step inverts every outline pixel and so turns one pattern into the other.
#pragma once

#include "engine_state.h"
#include "outline_runs.h"

namespace sel {

// rect in image coordinates; the panes are those recorded last (RecordPanes). A show with a paint DC draws
// only into that DC, of paintPane.
void EraseOutline(HWND document, MHANDLE hSel, const RECT& rect);
void ShowOutline(HWND document, HDC paintDc, HWND paintPane, MHANDLE hSel, const RECT& rect);
// One timer step for the document's visible pane.
void StepOutline(HWND document, MHANDLE hSel);

} // namespace sel
