// Rectangle arithmetic of the tools' pixel work: right and bottom exclusive, an empty result all zeros.
#pragma once

#include <windows.h>

#include <algorithm>

inline RECT Intersect(const RECT& a, const RECT& b)
{
    const RECT r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                 std::min(a.bottom, b.bottom)};
    if (r.right <= r.left || r.bottom <= r.top)
        return RECT{0, 0, 0, 0};
    return r;
}

inline bool IsEmpty(const RECT& r)
{
    return r.right <= r.left || r.bottom <= r.top;
}
