// The paste tracker: the outline of an image being pasted, dragged to its place and dropped or cancelled
// through the paste mode's handler. The merge modes use it too, with a free cursor, the box given to the
// handler in pane coordinates at every placement, and the handler's answers ignored.
#include "tracking.h"

#include "paste.h"
#include "toolbox.h"

#include "docwindow.h"
#include "program.h"

#include <algorithm>
#include <utility>

namespace {

struct PasteTracking {
    bool suspended = false; // no outline repaints while the handler runs
    HCURSOR cursor{};
};
PasteTracking pt;

void DrawBoxOutline(HDC dc)
{
    const RECT r{trk.box.left, trk.box.top, trk.box.right + 1, trk.box.bottom + 1};
    DrawOutline(dc, trk.zoomMain, SHAPE_RECT, r);
}

void DrawBoxOutline()
{
    if (!trk.mainPane)
        return;
    const HDC dc = GetDC(trk.mainPane);
    DrawBoxOutline(dc);
    ReleaseDC(trk.mainPane, dc);
}

bool InBox(POINT p)
{
    return p.x >= trk.box.left && p.x <= trk.box.right && p.y >= trk.box.top && p.y <= trk.box.bottom;
}

void MoveBoxTo(POINT p)
{
    const int w = trk.box.right - trk.box.left, h = trk.box.bottom - trk.box.top;
    trk.box.left = p.x - trk.grab.x;
    trk.box.top = p.y - trk.grab.y;
    trk.box.right = trk.box.left + w;
    trk.box.bottom = trk.box.top + h;
}

bool Merging()
{
    return IsMergeFloatMode(toolState.wFloatMode);
}

// The handler of the float mode. A placement gets the box's top-left image point, or in the merge modes the box
// in pane coordinates; cancel and drop get the box. The merge modes' answers do not end the tracking.
int CallHandler(WORD code)
{
    POINT at{trk.box.left, trk.box.top};
    RECT box = trk.box;
    void* arg = &box;
    if (code == PASTE_MOVE && Merging()) {
        const POINT a = ImageToClient(trk.doc, trk.zoomMain, POINT{trk.box.left, trk.box.top});
        const POINT b = ImageToClient(trk.doc, trk.zoomMain, POINT{trk.box.right, trk.box.bottom});
        box = RECT{a.x, a.y, b.x, b.y};
    } else if (code == PASTE_MOVE) {
        arg = &at;
    }
    const int r = PasteModeProc(trk.doc, toolState.wFloatMode, code, arg);
    return Merging() ? 1 : r;
}

void EndPaste()
{
    trk.state = TRK_IDLE;
    RestoreTrackCursor();
    if (pt.cursor)
        DestroyCursor(std::exchange(pt.cursor, HCURSOR{}));
    EndTracking();
    toolState.wFloatMode = FM_NONE;
}

// The right button or deactivation: the outline goes and the handler takes the paste back.
void CancelPaste()
{
    trk.state = TRK_IDLE;
    DrawBoxOutline();
    CallHandler(PASTE_CANCEL);
    EndPaste();
}

// The double click: the image stays where the box is and the paste ends.
void DropPaste()
{
    trk.state = TRK_IDLE;
    DrawBoxOutline();
    RestoreTrackCursor();
    ClipCursor(nullptr);
    ReleaseCapture();
    CallHandler(PASTE_DROP_END);
    EndPaste();
}

// Places the image where the box is; false when the paste ended.
bool PlaceImage()
{
    pt.suspended = true;
    ClipCursor(nullptr);
    ReleaseCapture();
    SetCursor(LoadCursor(HINSTANCE{}, IDC_ARROW));
    const int r = CallHandler(PASTE_MOVE);
    pt.suspended = false;
    if (r == -1) {
        EndPaste();
        return false;
    }
    trk.clipped = false;
    if (!Merging())
        ClipTrackCursor();
    SetCapture(trk.mainPane);
    SetCursor(pt.cursor ? pt.cursor : CurrentToolCursor());
    return true;
}

LRESULT OnBegin(HWND doc, const RECT* r)
{
    trk.state = TRK_PLACED;
    trk.box = RECT{r->left, r->top, r->right - 1, r->bottom - 1};
    trk.grab = POINT{(r->right - r->left) / 2, (r->bottom - r->top) / 2};
    SetUpFloatTracker(doc);
    pt.cursor = ToolCursor(CURSOR_TRACK_PIECE);
    trk.replaced = SetCursor(pt.cursor);
    if (!Merging())
        ClipTrackCursor();
    // The placement repaints the image under the box, so the outline is drawn after it, as after every move.
    if (PlaceImage())
        DrawBoxOutline();
    return 1;
}

} // namespace

void DropPendingPaste()
{
    if (trk.state != TRK_IDLE && IsPasteFloatMode(toolState.wFloatMode) && !pt.suspended)
        DropPaste();
}

void CancelPendingPaste(HWND doc)
{
    if (trk.state != TRK_IDLE && IsPasteFloatMode(toolState.wFloatMode) && !pt.suspended && trk.doc == doc)
        CancelPaste();
}

DWORD PasteTrack(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    const HWND doc = TrackedDocument();
    switch (msg) {
    case DCM_PASTEBEGIN: return OnBegin(doc, reinterpret_cast<const RECT*>(lParam));
    case WM_MOUSEMOVE: {
        if (trk.state == TRK_IDLE)
            return 1;
        POINT c;
        if (!TakeNewClientPoint(lParam, c))
            return 1;
        if (AutoScrollView(c)) {
            if (Merging() && trk.state == TRK_PLACED)
                CallHandler(PASTE_MOVE);
            return 1;
        }
        const POINT p = ClientToImage(trk.doc, trk.zoomMain, c);
        if (trk.state == TRK_PLACED) {
            SetCursor(InBox(p) ? LoadCursor(HINSTANCE{}, IDC_SIZE) : pt.cursor);
        } else if (trk.state == TRK_DRAG && (p.x != trk.box.left + trk.grab.x || p.y != trk.box.top + trk.grab.y)) {
            DrawBoxOutline();
            MoveBoxTo(p);
            DrawBoxOutline();
        }
        return 1;
    }
    case WM_LBUTTONDOWN: {
        if (trk.state != TRK_PLACED)
            return 1;
        const POINT p = ClientToImage(trk.doc, trk.zoomMain, MessagePoint(lParam));
        if (InBox(p)) {
            trk.grab = POINT{p.x - trk.box.left, p.y - trk.box.top};
        } else {
            DrawBoxOutline();
            MoveBoxTo(p);
            DrawBoxOutline();
            if (Merging())
                CallHandler(PASTE_MOVE);
        }
        trk.state = TRK_DRAG;
        SetCursor(LoadCursor(HINSTANCE{}, IDC_SIZE));
        return 1;
    }
    case WM_LBUTTONUP:
        if (trk.state != TRK_DRAG)
            return 1;
        trk.state = TRK_PLACED;
        if (Merging()) {
            CallHandler(PASTE_MOVE);
            return 1;
        }
        DrawBoxOutline();
        if (PlaceImage())
            DrawBoxOutline();
        return 1;
    case WM_LBUTTONDBLCLK:
        if (trk.state != TRK_IDLE)
            DropPaste();
        return 1;
    case WM_RBUTTONUP:
        if (trk.state != TRK_IDLE)
            CancelPaste();
        return 1;
    case WM_MDIACTIVATE: return CancelOnDeactivation(wParam, CancelPaste);
    case WM_VIEWPAINTED:
        if (trk.state != TRK_IDLE && !pt.suspended && hwnd == trk.mainPane && PaintedDC(lParam))
            DrawBoxOutline(PaintedDC(lParam));
        return 0;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK: return 1;
    case WM_SETCURSOR: return trk.state != TRK_IDLE ? 1 : 0;
    default: return 0;
    }
}
