// Rectangle arithmetic on RECT records.
#pragma once

#include "win/types.h"

extern "C" {

BOOL IsRectEmpty(const RECT* rect);
// The left and top edges count as inside, the right and bottom do not.
BOOL PtInRect(const RECT* rect, POINT point);
void OffsetRect(RECT* rect, int dx, int dy);
void InflateRect(RECT* rect, int dx, int dy);
// Without an overlap dst becomes empty and the result is FALSE.
BOOL IntersectRect(RECT* dst, const RECT* a, const RECT* b);
BOOL UnionRect(RECT* dst, const RECT* a, const RECT* b);
BOOL EqualRect(const RECT* a, const RECT* b);

} // extern "C"
