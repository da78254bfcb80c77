// Rectangle arithmetic. A rectangle holds its left and top edges and excludes its right and bottom ones; one
// without area is empty.
#include "win/user.h"

#include <algorithm>

BOOL IsRectEmpty(const RECT* rect)
{
    // Null and crossed edges count as empty too, not just zero width or height.
    return !rect || rect->right <= rect->left || rect->bottom <= rect->top;
}

BOOL PtInRect(const RECT* rect, POINT point)
{
    // With left 0 and right 10, x = 9 is inside and x = 10 is not.
    return rect && point.x >= rect->left && point.x < rect->right && point.y >= rect->top && point.y < rect->bottom;
}

void OffsetRect(RECT* rect, int dx, int dy)
{
    if (!rect)
        return;
    rect->left += dx;
    rect->right += dx;
    rect->top += dy;
    rect->bottom += dy;
}

void InflateRect(RECT* rect, int dx, int dy)
{
    if (!rect)
        return;
    // Both sides move, so the width changes by twice dx. Nothing stops the edges from crossing: 0
    // to 10 with dx = -6 becomes 6 to 4, which IsRectEmpty reports as empty.
    rect->left -= dx;
    rect->right += dx;
    rect->top -= dy;
    rect->bottom += dy;
}

BOOL IntersectRect(RECT* dst, const RECT* a, const RECT* b)
{
    if (!dst || !a || !b)
        return FALSE;
    // The result is built in a local, so dst may be a or b. Rectangles that merely touch, 0 to 10
    // and 10 to 20, give 10 to 10, which is empty.
    RECT r{std::max(a->left, b->left), std::max(a->top, b->top), std::min(a->right, b->right),
           std::min(a->bottom, b->bottom)};
    if (IsRectEmpty(&r)) {
        *dst = {};
        return FALSE;
    }
    *dst = r;
    return TRUE;
}

BOOL UnionRect(RECT* dst, const RECT* a, const RECT* b)
{
    if (!dst || !a || !b)
        return FALSE;
    // An empty rectangle adds nothing; its coordinates would otherwise stretch the result.
    if (IsRectEmpty(a)) {
        *dst = IsRectEmpty(b) ? RECT{} : *b;
    } else if (IsRectEmpty(b)) {
        *dst = *a;
    } else {
        *dst = {std::min(a->left, b->left), std::min(a->top, b->top), std::max(a->right, b->right),
                std::max(a->bottom, b->bottom)};
    }
    return !IsRectEmpty(dst);
}

BOOL EqualRect(const RECT* a, const RECT* b)
{
    return a && b && *a == *b;
}
