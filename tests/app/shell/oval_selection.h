// An elliptic selection (whole or in bands) made under short memory, so that its tile masks live in temporary files and
// reading them back can fail: the fixture of the tests of what the editor does when a selected row cannot be read.
#pragma once

#include "qivsel.h"

#include <windows.h>

#include <win/testing.h>

#include <algorithm>

namespace oval {

// The ellipse inside a 120 x 80 image.
inline bool Inside(int x, int y)
{
    const double dx = (x - 60.0) / 50.0, dy = (y - 40.0) / 32.0;
    return dx * dx + dy * dy <= 1.0;
}

// Bands of the ellipse, six rows in every twelve: far enough apart that each is a tile of its own, so that a walk
// over the rows locks one mask after another.
inline bool InBands(int x, int y)
{
    return y % 12 < 6 && Inside(x, y);
}

// Makes the document's selection the shape, row by row with Add, while little memory is free; returns its
// bounding rectangle. The memory budget is back to the setting afterwards.
inline RECT Select(HWND doc, bool (*inside)(int x, int y) = Inside)
{
    const HWND pane = GetWindow(doc, GW_CHILD);
    win::testing::LeaveMemoryRoom(0x50000);
    RECT bounds{120, 80, 0, 0};
    for (int y = 0; y < 80; ++y) {
        int left = 0;
        while (left < 120 && !inside(left, y))
            ++left;
        if (left == 120)
            continue;
        int right = left;
        while (right < 120 && inside(right, y))
            ++right;
        RECT run{left, y, right, y + 1};
        QIV_SEL_QIVSELECTIONPROC(doc, pane, SELM_SETMODE, 0, MAKELONG(bounds.right == 0 ? 0 : 1, 3));
        QIV_SEL_QIVSELECTIONPROC(doc, pane, SELM_COMBINE, SEL_SHAPE_RECT, reinterpret_cast<LPARAM>(&run));
        bounds = RECT{std::min<LONG>(bounds.left, left), std::min<LONG>(bounds.top, y),
                      std::max<LONG>(bounds.right, right), y + 1};
    }
    win::testing::SetMemoryBudget(0);
    return bounds;
}

} // namespace oval
