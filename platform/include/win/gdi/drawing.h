// Lines and filled shapes, pixels and flood fills.
#pragma once

#include "win/types.h"

// What LineDDA calls for each point.
using LINEDDAPROC = void (*)(int x, int y, LPARAM data);

extern "C" {

// Lines. LineTo draws from the current position to (x, y), leaving out the last point, and moves there.
DWORD MoveTo(HDC hdc, int x, int y); // previous position, packed
BOOL MoveToEx(HDC hdc, int x, int y, POINT* previous);
BOOL LineTo(HDC hdc, int x, int y);
BOOL Polyline(HDC hdc, const POINT* points, int count);
// Calls proc for every point of the line from (x1, y1) to (x2, y2), the last point left out; no drawing.
void LineDDA(int x1, int y1, int x2, int y2, LINEDDAPROC proc, LPARAM data);
BOOL Arc(HDC hdc, int left, int top, int right, int bottom, int xStart, int yStart, int xEnd, int yEnd);

// Filled shapes: outlined with the pen, filled with the brush. Rectangles exclude their right and bottom edges.
BOOL Rectangle(HDC hdc, int left, int top, int right, int bottom);
BOOL RoundRect(HDC hdc, int left, int top, int right, int bottom, int ellipseWidth, int ellipseHeight);
BOOL Ellipse(HDC hdc, int left, int top, int right, int bottom);
BOOL Chord(HDC hdc, int left, int top, int right, int bottom, int xStart, int yStart, int xEnd, int yEnd);
BOOL Pie(HDC hdc, int left, int top, int right, int bottom, int xStart, int yStart, int xEnd, int yEnd);
BOOL Polygon(HDC hdc, const POINT* points, int count);
BOOL PolyPolygon(HDC hdc, const POINT* points, const int* counts, int polygonCount);
COLORREF SetPixel(HDC hdc, int x, int y, COLORREF color); // the colour set, or (COLORREF)-1 outside the clip
COLORREF GetPixel(HDC hdc, int x, int y);                 // (COLORREF)-1 outside the clip
BOOL FloodFill(HDC hdc, int x, int y, COLORREF border);

} // extern "C"
