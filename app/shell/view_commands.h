// The View commands of the frame: zoom items, zoom steps, fit in window, double view, grid, rulers and the
// full-screen view of the active document.
#pragma once

#include <windows.h>

// Zoom codes: id - 4200 for a zoom item. 1 .. 8 and 16 enlarge, -2 .. -8 and -16 reduce.
bool IsZoomCommand(WORD id);
// Checks the zoom item and brings the active document to its zoom.
void SetZoomCommand(WORD id);
// The zoom code nearest to z that a view can take: past 8 either way it is 16 (there is no 9:1 .. 15:1).
int ClampZoom(int z);
// The zoom that a step in (+1) or out (-1) from zoom gives; an id beyond the items when none is left.
int NextZoom(int zoom, int step);
void ZoomStep(int step);
void FitInWindow();
void ToggleDoubleView();
void ToggleGrid();
void SetRulerCommand(WORD id);
void ViewPicture();
