// Laying out, hit-testing and drawing scroll bars.
#include "scroll_look.h"

#include "control_common.h"

#include <algorithm>

namespace controls {
namespace {

// Turns a scroll bar's rectangle and model into arrows, track and thumb, finds the part under a
// point, converts a thumb offset back into a position, and paints the bar. LayoutScrollBar comes
// first: hit-testing and the position conversion work on the geometry it returns, so both need the
// model it was made from. DrawScrollBar lays the bar out itself. A thumbSize of 0 stands for a bar
// without a thumb, which has no page areas to hit and shows both arrows as disabled. Nothing is
// kept between calls.
int Length(const RECT& r, bool vertical)
{
    return vertical ? r.bottom - r.top : r.right - r.left;
}

int Breadth(const RECT& r, bool vertical)
{
    return vertical ? r.right - r.left : r.bottom - r.top;
}

} // namespace

ScrollGeometry LayoutScrollBar(const RECT& rect, const ScrollBarModel& m)
{
    ScrollGeometry g;
    const int length = Length(rect, m.vertical);
    // Arrows are square until the bar gets too short, then they share its length: a bar 16 broad
    // and 20 long gets two arrows of 10 and an empty track.
    const int arrow = std::min(Breadth(rect, m.vertical), length / 2);
    if (m.vertical) {
        g.upArrow = {rect.left, rect.top, rect.right, rect.top + arrow};
        g.downArrow = {rect.left, rect.bottom - arrow, rect.right, rect.bottom};
        g.track = {rect.left, rect.top + arrow, rect.right, rect.bottom - arrow};
    } else {
        g.upArrow = {rect.left, rect.top, rect.left + arrow, rect.bottom};
        g.downArrow = {rect.right - arrow, rect.top, rect.right, rect.bottom};
        g.track = {rect.left + arrow, rect.top, rect.right - arrow, rect.bottom};
    }
    const int trackLength = Length(g.track, m.vertical);
    const int thumb = Breadth(rect, m.vertical);
    // The thumb is square, so the track must be at least as long as the bar is broad. Returning
    // here also keeps an empty range away from the division by span below.
    if (m.maxPos <= m.minPos || m.disabled || trackLength < thumb)
        return g;
    g.thumbSize = thumb;
    const long long span = static_cast<long long>(m.maxPos) - m.minPos;
    const int pos = std::clamp(m.pos, m.minPos, m.maxPos);
    // The product is computed in 64 bits so that a wide range can't overflow it. With a track of
    // 97 and a thumb of 16, position 5 of 0 to 10 gives 5 * 81 / 10 = 40, rounded down.
    const int offset = static_cast<int>((static_cast<long long>(pos) - m.minPos) * (trackLength - thumb) / span);
    if (m.vertical)
        g.thumb = {rect.left, g.track.top + offset, rect.right, g.track.top + offset + thumb};
    else
        g.thumb = {g.track.left + offset, rect.top, g.track.left + offset + thumb, rect.bottom};
    return g;
}

ScrollPart HitScrollBar(const ScrollGeometry& g, const ScrollBarModel& m, POINT p)
{
    if (PtInRect(&g.upArrow, p))
        return ScrollPart::LineUp;
    if (PtInRect(&g.downArrow, p))
        return ScrollPart::LineDown;
    if (!PtInRect(&g.track, p) || g.thumbSize == 0)
        return ScrollPart::None;
    if (PtInRect(&g.thumb, p))
        return ScrollPart::Thumb;
    const bool before = m.vertical ? p.y < g.thumb.top : p.x < g.thumb.left;
    return before ? ScrollPart::PageUp : ScrollPart::PageDown;
}

int ScrollPosFromThumb(const ScrollGeometry& g, const ScrollBarModel& m, int offset)
{
    const int room = Length(g.track, m.vertical) - g.thumbSize;
    // A thumb that fills the track can't move, and dividing by a room of 0 would fail.
    if (room <= 0)
        return m.minPos;
    offset = std::clamp(offset, 0, room);
    const long long span = static_cast<long long>(m.maxPos) - m.minPos;
    // Adding half of room rounds to the nearest position and makes up for the rounding down in
    // LayoutScrollBar: offset 40 with room 81 and range 0 to 10 gives (400 + 40) / 81 = 5, where
    // plain division would give 4.
    return m.minPos + static_cast<int>((offset * span + room / 2) / room);
}

void DrawScrollBar(HDC hdc, const RECT& rect, const ScrollBarModel& m, ScrollPart pressed, int trackingThumbOffset)
{
    ScrollGeometry g = LayoutScrollBar(rect, m);
    const bool noThumb = g.thumbSize == 0;
    const COLORREF frame = SysColor(COLOR_WINDOWFRAME);

    // The track: the scroll bar colour, black lines along the ends, darkened while a page repeats.
    RECT track = g.track;
    FillSolid(hdc, track, SysColor(COLOR_SCROLLBAR));
    if (g.thumbSize && (pressed == ScrollPart::PageUp || pressed == ScrollPart::PageDown)) {
        RECT dark = track;
        if (m.vertical) {
            if (pressed == ScrollPart::PageUp)
                dark.bottom = g.thumb.top;
            else
                dark.top = g.thumb.bottom;
        } else {
            if (pressed == ScrollPart::PageUp)
                dark.right = g.thumb.left;
            else
                dark.left = g.thumb.right;
        }
        FillSolid(hdc, dark, frame);
    }
    const HBRUSH black = CreateSolidBrush(frame);
    RECT outline = rect;
    FrameBrush(hdc, outline, black);

    auto drawArrow = [&](RECT r, Arrow direction, bool down, bool disabled) {
        FrameBrush(hdc, r, black);
        InflateRect(&r, -1, -1);
        const RECT face = DrawBevel(hdc, r, down, 1);
        DrawArrow(hdc, face, direction, disabled ? SysColor(COLOR_GRAYTEXT) : SysColor(COLOR_BTNTEXT));
    };
    const bool upDisabled = noThumb || (m.arrowsDisabled & ESB_DISABLE_LTUP);
    const bool downDisabled = noThumb || (m.arrowsDisabled & ESB_DISABLE_RTDN);
    drawArrow(g.upArrow, m.vertical ? Arrow::Up : Arrow::Left, pressed == ScrollPart::LineUp, upDisabled);
    drawArrow(g.downArrow, m.vertical ? Arrow::Down : Arrow::Right, pressed == ScrollPart::LineDown, downDisabled);

    if (g.thumbSize) {
        RECT thumb = g.thumb;
        // During a drag the thumb follows the pointer's offset, because m.pos need not have
        // changed yet.
        if (trackingThumbOffset >= 0) {
            const int start = (m.vertical ? g.track.top : g.track.left) + trackingThumbOffset;
            if (m.vertical)
                thumb = {rect.left, start, rect.right, start + g.thumbSize};
            else
                thumb = {start, rect.top, start + g.thumbSize, rect.bottom};
        }
        FrameBrush(hdc, thumb, black);
        InflateRect(&thumb, -1, -1);
        DrawBevel(hdc, thumb, false, 1);
    }
    DeleteObject(black);
}

} // namespace controls
