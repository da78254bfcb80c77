// Geometry and drawing of a scroll bar, shared by the scroll bar control and the window manager's
// scroll bars of windows, so that both look and behave alike.
#pragma once

#include "win/gdi.h"
#include "win/user.h"

namespace controls {

struct ScrollBarModel {
    bool vertical = true;
    int minPos = 0;
    int maxPos = 100;
    int pos = 0;
    bool disabled = false;
    UINT arrowsDisabled = ESB_ENABLE_BOTH;
};

enum class ScrollPart { None, LineUp, PageUp, Thumb, PageDown, LineDown };

// The pieces of a bar lying in `rect`: both arrows, the track between them and the thumb (empty when
// the range is empty or the bar is too short to hold one).
struct ScrollGeometry {
    RECT upArrow{};
    RECT downArrow{};
    RECT track{};
    RECT thumb{};
    int thumbSize = 0;
};

ScrollGeometry LayoutScrollBar(const RECT& rect, const ScrollBarModel& model);

// The part under a point of the bar.
ScrollPart HitScrollBar(const ScrollGeometry& geometry, const ScrollBarModel& model, POINT point);

// The position that puts the thumb's leading edge `offset` pixels into the track.
int ScrollPosFromThumb(const ScrollGeometry& geometry, const ScrollBarModel& model, int offset);

// Draws the bar; `pressed` shows that part pushed in (an arrow, or the dark page area while it repeats).
void DrawScrollBar(HDC hdc, const RECT& rect, const ScrollBarModel& model, ScrollPart pressed,
                   int trackingThumbOffset = -1);

} // namespace controls
