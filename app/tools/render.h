// Turning tracked shapes into pixels: every shape, stroke and text is drawn white on black into a mask in
// bands, cut to the selection, and then XOR-ed onto a pane as a preview or written into the image (or into the
// floating piece while one floats) in the foreground colour. The same masks turn selection outlines into run
// lists for the selection engine.
#pragma once

#include <windows.h>

#include "qivmms.h"
#include "qivsel.h"

// Flags of the drawing calls.
inline constexpr WORD RTS_PREVIEW = 1; // XOR onto the pane (a polygon is drawn open)
inline constexpr WORD RTS_FINAL = 2;   // write into the image
inline constexpr WORD RTS_SEGMENT = 8; // curve and polygon: only the newest segment

// Stamps of StampPattern.
inline constexpr int STAMP_PEN = 10;
inline constexpr int STAMP_AIRBRUSH = 11;
inline constexpr int STAMP_ERASER = 12;

// What a shape needs besides its rectangle: the round rectangle's corner ellipse, or the points of a curve or
// polygon (the rectangle then being their bounding box).
struct ShapeExtra {
    int cornerWidth = 0;
    int cornerHeight = 0;
    int nPoints = 0;
    const POINT* points = nullptr;
};

// Draws shape kind (SHAPE_*) given by rect (image coordinates; box kinds with GDI's exclusive right and bottom,
// a line by its two end points) into the pane's hdc at the zoom code, or into the image. 1 drawn, 0 nothing to
// draw, -1 when the document refused to save undo (nothing drawn).
int RenderToolShape(HWND hwndDoc, HDC hdc, int zoom, const RECT* rect, const ShapeExtra* extra, WORD kind, WORD flags);

// The text tool: the text block of font at the image point with its shadow. MAKELONG(width, height) of the
// block with its shadow, 0 for nothing, -1 when undo was refused.
DWORD DrawTextShape(HWND hwndDoc, HDC hdc, int zoom, POINT at, HFONT font, HGLOBAL text, WORD flags);
// Width and height of a text block (lines separated by CR LF) in font.
SIZE MeasureTextBlock(HFONT font, LPCSTR text);
// What LineDDA calls along the text's shadow: one copy of the text with its top-left at the image point (x, y);
// data is the text drawing under way.
extern "C" void SHADOWFONT(int x, int y, LPARAM data);

// One stamp of a 32 x 32 pattern bitmap (non-black pixels paint) centred on the image point: the foreground
// colour, or the background colour for the eraser. 1 stamped, 0 nothing (outside).
int StampPattern(HWND hwndDoc, POINT at, HBITMAP pattern, int kind);

// Paints a run list (document coordinates) in the foreground or background colour, with undo; frees the list
// when asked. 1 painted, 0 when undo was refused (the list is then freed in any case).
int FillRuns(HWND hwndDoc, HGLOBAL list, BOOL useBackground, BOOL freeList);

// Shows the colour at the image point in the status bar and, by pick (1 foreground, 2 background), makes it
// that colour. Points outside the image are ignored.
void ReadProbeColor(HWND hwndDoc, int x, int y, int pick);

// A selection shape (rectangle, square, circle, ellipse, polygon, free hand): with RTS_PREVIEW or RTS_SEGMENT
// drawn XOR onto the pane (1 drawn, 0 nothing); with RTS_FINAL rasterised into a run list placed in out (1), 0
// when it has no runs.
int RasterizeSelShape(HWND hwndDoc, HDC hdc, int zoom, const RECT* rect, const POINT* points, int nPoints, WORD kind,
                      WORD flags, SELSPANSHAPE* out);

// The pane's zoom code as a factor: 1 for -1, 0 and 1.
int ZoomFactor(int zoom);

// Side in image pixels of a tracker's square handle at the pane's zoom: about 9 screen pixels, at least 1.
int HandleSize(int zoom);
