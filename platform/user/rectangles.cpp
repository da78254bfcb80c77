// Rectangle arithmetic. A rectangle holds its left and top edges and excludes its right and bottom ones; one
// without area is empty.
#include "win/user.h"

#include <algorithm>

void SetRect(RECT* rect, int left, int top, int right, int bottom)
{
    if (rect)
        *rect = {left, top, right, bottom};
}

void SetRectEmpty(RECT* rect)
{
    if (rect)
        *rect = {};
}

void CopyRect(RECT* dst, const RECT* src)
{
    if (dst && src)
        *dst = *src;
}

BOOL IsRectEmpty(const RECT* rect)
{
    return !rect || rect->right <= rect->left || rect->bottom <= rect->top;
}

BOOL PtInRect(const RECT* rect, POINT point)
{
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
    rect->left -= dx;
    rect->right += dx;
    rect->top -= dy;
    rect->bottom += dy;
}

BOOL IntersectRect(RECT* dst, const RECT* a, const RECT* b)
{
    if (!dst || !a || !b)
        return FALSE;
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

// The part of `a` outside `b`, when that part is a rectangle; otherwise `a` itself.
BOOL SubtractRect(RECT* dst, const RECT* a, const RECT* b)
{
    if (!dst || !a || !b)
        return FALSE;
    RECT r = *a;
    RECT hit;
    if (IntersectRect(&hit, a, b)) {
        bool fullWidth = hit.left == a->left && hit.right == a->right;
        bool fullHeight = hit.top == a->top && hit.bottom == a->bottom;
        if (fullWidth && hit.top == a->top)
            r.top = hit.bottom;
        else if (fullWidth && hit.bottom == a->bottom)
            r.bottom = hit.top;
        else if (fullHeight && hit.left == a->left)
            r.left = hit.right;
        else if (fullHeight && hit.right == a->right)
            r.right = hit.left;
    }
    if (IsRectEmpty(&r)) {
        *dst = {};
        return FALSE;
    }
    *dst = r;
    return TRUE;
}

BOOL EqualRect(const RECT* a, const RECT* b)
{
    return a && b && *a == *b;
}
