// The trackers of the interactive transforms of a floating piece: eight stretch handles, the free-rotate box and
// the four corners of skew, perspective and distort. Each release hands the new geometry to the transform's
// callback, which does the pixel work.
#include "tracking.h"

#include "toolbox.h"
#include "transforms.h"

#include "docwindow.h"
#include "program.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <utility>

namespace {

// Runs one mouse-driven transform of a floating piece, from DCM_TRANSFORMBEGIN until a callback, a
// double click, a cancel or FinishTrackedTransform ends it. TransformTrack turns moves into image
// points and passes them to the move routine of the current float mode; a release sends the
// geometry through Apply. The pane, box and state live in the shared trk, the corners, angles and
// cursor in tt. The frame is drawn by inversion, so geometry may change only between a DrawFrame
// that erases and one that draws. Finish and DrawFrame read the float mode, so both must run
// before End clears it.
struct TransformTracking {
    int handle = -1;    // the grabbed handle
    POINT corners[4]{}; // clockwise from the top-left (corner and rotate trackers)
    POINT start[4]{};
    POINT centre{};
    // Polar position of each corner about the centre, in radians and image pixels. Image y grows
    // downward, so a growing angle turns clockwise on the screen.
    double angle[4]{}, radius[4]{};
    double startAngle = 0;
    int handleSize = 1;
    HCURSOR cursor{};
};
TransformTracking tt;

bool InHandle(POINT p, POINT c)
{
    // The hit area is exactly handleSize pixels wide for odd and even sizes: around 10, size 5
    // covers 8..12 and size 4 covers 8..11. DrawHandle uses the same offset, so the drawn and the
    // sensitive squares agree.
    const int h = tt.handleSize / 2;
    return p.x >= c.x - h && p.x <= c.x - h + tt.handleSize - 1 && p.y >= c.y - h && p.y <= c.y - h + tt.handleSize - 1;
}

// The eight stretch handles: corners and edge middles, clockwise from the top-left.
void StretchHandles(POINT out[8])
{
    const RECT& b = trk.box;
    // The box may be turned inside out during a drag. The handles are built from its fields as
    // they stand, so an index stays tied to its edge even after crossing the opposite one.
    const int mx = (b.left + b.right) / 2, my = (b.top + b.bottom) / 2;
    const POINT h[8] = {{b.left, b.top},     {mx, b.top},    {b.right, b.top},   {b.right, my},
                        {b.right, b.bottom}, {mx, b.bottom}, {b.left, b.bottom}, {b.left, my}};
    std::copy(h, h + 8, out);
}

void DrawHandle(HDC dc, POINT c, bool round)
{
    const int h = tt.handleSize / 2;
    const POINT a = ImageToClient(trk.doc, trk.zoomMain, POINT{c.x - h, c.y - h});
    // The far corner is one past the last handle pixel, because GDI leaves out the right and
    // bottom edges.
    const POINT b = ImageToClient(trk.doc, trk.zoomMain, POINT{c.x - h + tt.handleSize, c.y - h + tt.handleSize});
    if (round)
        Ellipse(dc, a.x, a.y, b.x, b.y);
    else
        Rectangle(dc, a.x, a.y, b.x, b.y);
}

// The outline and handles of the current mode, XOR on the main pane (drawn or erased).
void DrawFrame(HDC given = HDC{})
{
    const HDC dc = given ? given : GetDC(trk.mainPane);
    const int old = SetROP2(dc, R2_NOT);
    const HGDIOBJ brush = SelectObject(dc, GetStockObject(NULL_BRUSH));
    const HGDIOBJ pen = SelectObject(dc, GetStockObject(BLACK_PEN));
    if (IsStretchFloatMode(toolState.wFloatMode)) {
        // Orders a copy and leaves trk.box alone, since the drag still needs its edges unswapped.
        // The added 1 turns inclusive edges into exclusive ones: 10..19 is drawn as 10..20.
        const RECT b{std::min(trk.box.left, trk.box.right), std::min(trk.box.top, trk.box.bottom),
                     std::max(trk.box.left, trk.box.right) + 1, std::max(trk.box.top, trk.box.bottom) + 1};
        const POINT a = ImageToClient(trk.doc, trk.zoomMain, POINT{b.left, b.top});
        const POINT c = ImageToClient(trk.doc, trk.zoomMain, POINT{b.right, b.bottom});
        Rectangle(dc, a.x, a.y, c.x, c.y);
        POINT h[8];
        StretchHandles(h);
        for (const POINT& p : h)
            DrawHandle(dc, p, false);
    } else {
        POINT pane[5];
        for (int i = 0; i < 4; ++i)
            pane[i] = ImageToClient(trk.doc, trk.zoomMain, tt.corners[i]);
        pane[4] = pane[0];
        Polyline(dc, pane, 5);
        for (int i = 0; i < 4; ++i)
            DrawHandle(dc, tt.corners[i], IsRotateFloatMode(toolState.wFloatMode) && i == 0);
    }
    SelectObject(dc, pen);
    SelectObject(dc, brush);
    SetROP2(dc, old);
    if (!given)
        ReleaseDC(trk.mainPane, dc);
}

void End()
{
    // The replaced cursor comes back first, so that the tracker's own cursor is no longer in use
    // when it is destroyed.
    RestoreTrackCursor();
    if (tt.cursor)
        DestroyCursor(std::exchange(tt.cursor, HCURSOR{}));
    EndTracking();
    trk.state = TRK_IDLE;
    toolState.wFloatMode = FM_NONE;
    tt = TransformTracking{};
}

double InRange(double a)
{
    // One correction is enough because callers pass at most three half turns either way: the
    // difference of two angles within a half turn, or an angle plus such a difference. For
    // example, 3.5 becomes about -2.78.
    if (a >= std::numbers::pi)
        a -= 2 * std::numbers::pi;
    else if (a <= -std::numbers::pi)
        a += 2 * std::numbers::pi;
    return a;
}

int RoundAway(double v)
{
    // Halves go away from zero, 2.5 to 3 and -2.5 to -3, so offsets on both sides of the centre
    // round alike; a plain cast would pull them toward it.
    return static_cast<int>(v < 0 ? std::ceil(v - 0.5) : std::floor(v + 0.5));
}

// Set while a transform's callback runs: the undo steps it makes itself do not end it.
bool inCallback = false;

// Apply: a result of 0 or -1 ends the tracker.
bool Apply()
{
    const WORD mode = toolState.wFloatMode;
    const bool outer = std::exchange(inCallback, true);
    int r = 0;
    if (IsStretchFloatMode(mode)) {
        RECT b = trk.box;
        // Only the low 16 bits count, read as signed, so 0xFFFF is -1. The callback gets a copy of
        // the box and cannot alter the tracked one.
        r = static_cast<short>(StretchTrackProc(0, &b));
    } else if (IsRotateFloatMode(mode)) {
        // All corners turn together, so corner 0 gives the whole turn since the start, not just
        // the last drag. Counterclockwise is positive: moving from -135 to -90 degrees yields -45
        // degrees, passed in radians.
        r = static_cast<short>(RotateTrackProc(0, InRange(tt.startAngle - tt.angle[0])));
    } else {
        POINT q[4];
        std::copy(tt.corners, tt.corners + 4, q);
        r = static_cast<short>(mode == FM_SKEW          ? SkewTrackProc(0, q)
                               : mode == FM_PERSPECTIVE ? PerspectiveTrackProc(0, q)
                                                        : DistortTrackProc(0, q));
    }
    // Restores the previous value instead of clearing it, so a nested call does not drop the guard
    // of the outer one.
    inCallback = outer;
    return r != 0 && r != -1;
}

void Finish(WORD code)
{
    // No geometry goes with these codes: 1 comes from a double click, 2 from a cancel and
    // TRACK_FINISH from FinishTrackedTransform.
    const WORD mode = toolState.wFloatMode;
    const bool outer = std::exchange(inCallback, true);
    if (IsStretchFloatMode(mode))
        StretchTrackProc(code, nullptr);
    else if (IsRotateFloatMode(mode))
        RotateTrackProc(code, 0.0);
    else if (mode == FM_SKEW)
        SkewTrackProc(code, nullptr);
    else if (mode == FM_PERSPECTIVE)
        PerspectiveTrackProc(code, nullptr);
    else
        DistortTrackProc(code, nullptr);
    inCallback = outer;
}

// The right button or deactivation: the outline goes and the callback hears of the cancel.
void Cancel()
{
    // The frame is erased while the pixels under it are still those it inverted; after a repaint
    // the same call would draw it instead.
    DrawFrame();
    Finish(2);
    End();
}

LRESULT OnBegin(HWND doc, const RECT* r)
{
    const WORD mode = toolState.wFloatMode;
    trk.state = TRK_PLACED;
    tt = TransformTracking{};
    // Must come before the capture and the handle size, which use the pane and zoom chosen here.
    SetUpFloatTracker(doc);
    SetCapture(trk.mainPane);
    tt.handleSize = HandleSize(trk.zoomMain);
    // The incoming rectangle has exclusive edges, the tracked box inclusive ones: a width of 100
    // from 0 becomes 0..99.
    trk.box = RECT{r->left, r->top, r->right - 1, r->bottom - 1};
    const POINT c[4] = {
        {r->left, r->top}, {r->right - 1, r->top}, {r->right - 1, r->bottom - 1}, {r->left, r->bottom - 1}};
    std::copy(c, c + 4, tt.corners);
    std::copy(c, c + 4, tt.start);
    WORD cursor = CURSOR_STRETCH;
    if (IsRotateFloatMode(mode)) {
        cursor = CURSOR_ROTATE;
        // Uses the exclusive size, so for 0..99 the centre is 50 and the corners lie 50 to its
        // left but 49 to its right. That is why each corner keeps its own radius.
        tt.centre = POINT{r->left + (r->right - r->left) / 2, r->top + (r->bottom - r->top) / 2};
        for (int i = 0; i < 4; ++i) {
            const double dx = c[i].x - tt.centre.x, dy = c[i].y - tt.centre.y;
            tt.angle[i] = std::atan2(dy, dx);
            tt.radius[i] = std::sqrt(dx * dx + dy * dy);
        }
        tt.startAngle = tt.angle[0];
    } else if (IsCornerFloatMode(mode)) {
        // 0 leaves the axis open until the first real movement of a skew or perspective drag; 1 is
        // vertical and 2 horizontal. Distort moves corners freely and skips that choice.
        wCornerAxis = mode == FM_DISTORT ? 1 : 0;
        cursor = mode == FM_SKEW ? CURSOR_SKEW : mode == FM_PERSPECTIVE ? CURSOR_PERSPECTIVE : CURSOR_DISTORT;
    }
    tt.cursor = ToolCursor(cursor);
    trk.replaced = SetCursor(tt.cursor);
    DrawFrame();
    return 1;
}

int GrabbedHandle(POINT p)
{
    if (IsStretchFloatMode(toolState.wFloatMode)) {
        POINT h[8];
        StretchHandles(h);
        // Where handles overlap on a small piece, the lowest index wins.
        for (int i = 0; i < 8; ++i)
            if (InHandle(p, h[i]))
                return i;
        return -1;
    }
    for (int i = 0; i < 4; ++i)
        if (InHandle(p, tt.corners[i]))
            return i;
    return -1;
}

void MoveStretch(POINT p)
{
    RECT& b = trk.box;
    switch (tt.handle) {
    case 0: b.left = p.x, b.top = p.y; break;
    case 1: b.top = p.y; break;
    case 2: b.right = p.x, b.top = p.y; break;
    case 3: b.right = p.x; break;
    case 4: b.right = p.x, b.bottom = p.y; break;
    case 5: b.bottom = p.y; break;
    case 6: b.left = p.x, b.bottom = p.y; break;
    case 7: b.left = p.x; break;
    default: break;
    }
}

void MoveRotate(POINT m)
{
    // The centre has no direction; atan2 would give 0 there and make the piece jump.
    if (m.x == tt.centre.x && m.y == tt.centre.y)
        return;
    const double t = std::atan2(double(m.y - tt.centre.y), double(m.x - tt.centre.x));
    // Subtracting delta puts the grabbed corner on the mouse's angle and turns the others equally:
    // from 0.5 to 0.8, delta is -0.3 and each angle gains 0.3. Corners are computed from angle and
    // radius, not from their last rounded places, so rounding errors do not build up.
    const double delta = tt.angle[tt.handle] - t;
    for (int i = 0; i < 4; ++i) {
        tt.angle[i] = InRange(tt.angle[i] - delta);
        tt.corners[i] = POINT{int(tt.centre.x) + RoundAway(tt.radius[i] * std::cos(tt.angle[i])),
                              int(tt.centre.y) + RoundAway(tt.radius[i] * std::sin(tt.angle[i]))};
    }
}

void MoveCorner(POINT p)
{
    const WORD mode = toolState.wFloatMode;
    POINT* c = tt.corners;
    const int g = tt.handle;
    if (mode != FM_DISTORT && wCornerAxis == 0) {
        const int dx = std::abs(p.x - trk.anchor.x), dy = std::abs(p.y - trk.anchor.y);
        if (dx == 0 && dy == 0)
            return;
        // The larger movement decides and a tie goes to vertical: 5 across and 5 down gives 1.
        wCornerAxis = dy < dx ? 2 : 1;
        SetCursor(LoadCursor(HINSTANCE{}, wCornerAxis == 2 ? IDC_SIZEWE : IDC_SIZENS));
    }
    if (mode == FM_DISTORT) {
        c[g] = p;
    } else if (mode == FM_SKEW) {
        if (wCornerAxis == 2) {
            // The partner is the other end of the same horizontal edge. It must move first, while
            // c[g] still holds the old position: with ends at 10 and 50, a drag to 15 gives 15 and
            // 55.
            const int partner = g == 0 ? 1 : g == 1 ? 0 : g == 2 ? 3 : 2;
            c[partner].x += p.x - c[g].x;
            c[g].x = p.x;
        } else {
            const int partner = g == 0 ? 3 : g == 3 ? 0 : g == 1 ? 2 : 1;
            c[partner].y += p.y - c[g].y;
            c[g].y = p.y;
        }
    } else if (wCornerAxis == 2) {
        // Perspective along the horizontal edge of the grabbed corner: its ends move symmetrically.
        const bool top = g == 0 || g == 1;
        const int l = top ? 0 : 3, r = top ? 1 : 2;
        const bool left = g == l;
        const int length = c[r].x - c[l].x;
        // Positive d is inward and stops at half the edge, so the ends cannot cross; outward is
        // not limited. On an edge 0..100, dragging the left end to 70 puts both at 50, dragging it
        // to -20 gives -20..120.
        int d = left ? p.x - c[g].x : c[g].x - p.x;
        d = std::min(d, length / 2);
        c[l].x += d;
        c[r].x -= d;
        // The whole edge also follows the mouse vertically, but stays at least one pixel clear of
        // the opposite edge.
        int y = p.y;
        if (top)
            y = std::min<int>(y, std::min(c[3].y, c[2].y) - 1);
        else
            y = std::max<int>(y, std::max(c[0].y, c[1].y) + 1);
        c[l].y = c[r].y = y;
    } else {
        // The same rule turned by a quarter: the ends of the left or right edge close in
        // vertically, and the edge follows the mouse sideways.
        const bool leftEdge = g == 0 || g == 3;
        const int t = leftEdge ? 0 : 1, b = leftEdge ? 3 : 2;
        const bool upper = g == t;
        const int length = c[b].y - c[t].y;
        int d = upper ? p.y - c[g].y : c[g].y - p.y;
        d = std::min(d, length / 2);
        c[t].y += d;
        c[b].y -= d;
        int x = p.x;
        if (leftEdge)
            x = std::min<int>(x, std::min(c[1].x, c[2].x) - 1);
        else
            x = std::max<int>(x, std::max(c[0].x, c[3].x) + 1);
        c[t].x = c[b].x = x;
    }
    trk.anchor = c[g];
}

} // namespace

DWORD TransformTrack(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case DCM_TRANSFORMBEGIN: return OnBegin(TrackedDocument(), reinterpret_cast<const RECT*>(lParam));
    case WM_MOUSEMOVE: {
        if (trk.state == TRK_IDLE)
            return 1;
        const POINT c = MessagePoint(lParam);
        // A move that scrolled the view changes no geometry.
        if (trk.state == TRK_DRAG && AutoScrollView(c))
            return 1;
        const POINT p = ClientToImage(trk.doc, trk.zoomMain, c);
        if (trk.state == TRK_PLACED) {
            const int h = GrabbedHandle(p);
            LPCSTR shape = IDC_SIZE;
            // Opposite handles differ by 4 and share a sizing arrow, so the remainder picks it: 2
            // and 6 are the top-right and bottom-left corners.
            if (IsStretchFloatMode(toolState.wFloatMode) && h >= 0)
                shape = h % 4 == 0 ? IDC_SIZENWSE : h % 4 == 1 ? IDC_SIZENS : h % 4 == 2 ? IDC_SIZENESW : IDC_SIZEWE;
            else if (IsCornerFloatMode(toolState.wFloatMode) && h >= 0 && wCornerAxis)
                shape = wCornerAxis == 1 ? IDC_SIZENS : IDC_SIZEWE;
            SetCursor(h >= 0 ? LoadCursor(HINSTANCE{}, shape) : tt.cursor);
            return 1;
        }
        DrawFrame();
        if (IsStretchFloatMode(toolState.wFloatMode))
            MoveStretch(p);
        else if (IsRotateFloatMode(toolState.wFloatMode))
            MoveRotate(p);
        else
            MoveCorner(p);
        DrawFrame();
        return 1;
    }
    case WM_LBUTTONDOWN: {
        if (trk.state != TRK_PLACED)
            return 1;
        const POINT p = ClientToImage(trk.doc, trk.zoomMain, MessagePoint(lParam));
        trk.anchor = p;
        tt.handle = GrabbedHandle(p);
        if (tt.handle >= 0)
            trk.state = TRK_DRAG;
        return 1;
    }
    case WM_LBUTTONUP:
        if (trk.state != TRK_DRAG) {
            if (trk.state != TRK_IDLE)
                trk.state = TRK_PLACED;
            return 1;
        }
        trk.state = TRK_PLACED;
        DrawFrame();
        if (IsStretchFloatMode(toolState.wFloatMode)) {
            // A drag across the opposite edge is put in order before the callback sees it: left 10
            // with right pulled to 5 becomes 5..10.
            RECT& b = trk.box;
            if (b.left > b.right)
                std::swap(b.left, b.right);
            if (b.top > b.bottom)
                std::swap(b.top, b.bottom);
        }
        // The frame is already erased here, so ending needs no further drawing; otherwise it is
        // drawn afresh over whatever the callback left.
        if (!Apply()) {
            End();
            return 1;
        }
        DrawFrame();
        return 1;
    case WM_LBUTTONDBLCLK:
        if (trk.state == TRK_IDLE)
            return 1;
        DrawFrame();
        Finish(1);
        End();
        return 1;
    case WM_RBUTTONUP:
        if (trk.state != TRK_IDLE)
            Cancel();
        return 1;
    case WM_MDIACTIVATE: return CancelOnDeactivation(wParam, Cancel);
    case WM_VIEWPAINTED:
        // Painting wiped the frame out, so one inversion restores it. Returning 0 lets others
        // handle the message too.
        if (trk.state != TRK_IDLE && hwnd == trk.mainPane && PaintedDC(lParam))
            DrawFrame(PaintedDC(lParam));
        return 0;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK: return 1;
    // Claims the message so that default handling does not replace the cursor set by the last
    // move.
    case WM_SETCURSOR: return trk.state != TRK_IDLE ? 1 : 0;
    default: return 0;
    }
}

void FinishTrackedTransform()
{
    const WORD mode = toolState.wFloatMode;
    // An undo step made inside a callback must not end the tracker that is still waiting for its
    // result. The mode test is needed because other trackers share trk.
    if (inCallback || trk.state == TRK_IDLE ||
        !(IsStretchFloatMode(mode) || IsRotateFloatMode(mode) || IsCornerFloatMode(mode)))
        return;
    DrawFrame();
    Finish(TRACK_FINISH);
    End();
}
