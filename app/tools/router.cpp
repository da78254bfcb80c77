// The one router of the document's mouse and keyboard messages, and the tracking machinery the trackers share:
// coordinates, cursor confinement, auto-scroll, tracking cursors, hovering and the keyboard.
#include "tracking.h"

#include "floatsel.h"
#include "tool_commands.h"
#include "toolbox.h"

#include "docwindow.h"
#include "program.h"
#include "qivsel.h"

#include <algorithm>

// One record serves whichever shape is being tracked. StartTracking fills in the document, panes,
// zooms and screen size, the confinement and scroll functions below rely on them, and EndTracking
// gives back the cursor and the mouse. Neither touches trk.state, which decides whether a mouse
// move hovers or belongs to a drag.
TRACKING trk;

namespace {

// The window a message was routed for: set by the router for the length of one message.
HWND routedDoc{};

// The defaults describe an unscrolled view without bars, so a document that has no view block yet
// is mapped as if image and pane shared their origin.
struct View {
    int scrollX = 0, scrollY = 0;
    int width = 0, height = 0;
    bool hBar = false, vBar = false;
};

// Returns a copy and unlocks the block before anyone uses it. The copy goes stale as soon as the
// document scrolls, so read it again after a scroll message.
View ReadView(HWND doc)
{
    View v;
    const HGLOBAL h{GetWindowWord(doc, DOCWW_VIEW)};
    if (const auto* p = h ? static_cast<const DOCVIEWINFO*>(GlobalLock(h)) : nullptr) {
        v = View{p->xScroll, p->yScroll, p->cxImage, p->cyImage, p->bHBar != 0, p->bVBar != 0};
        GlobalUnlock(h);
    }
    return v;
}

bool IsPane(HWND hwnd)
{
    const int id = GetDlgCtrlID(hwnd);
    return id == PANE1_ID || id == PANE2_ID;
}

// Falls back to the first pane even when that one is hidden, so the result may be an invisible
// window.
HWND FirstVisiblePane(HWND doc)
{
    for (int id : {PANE1_ID, PANE2_ID})
        if (const HWND p = GetDlgItem(doc, id); p && IsWindowVisible(p))
            return p;
    return GetDlgItem(doc, PANE1_ID);
}

// The largest scroll position of an axis: the image's extent less what the pane shows, in image pixels.
int MaxScroll(int imageExtent, int paneExtent, int zoom)
{
    // A pane 300 wide at zoom 2 shows 150 image pixels, so an image 200 wide scrolls up to 50. At
    // zoom -2 it shows 600 and the limit is 0. ZoomFactor gives 1 for the codes -1, 0 and 1, which
    // keeps the division away from zero.
    const int z = ZoomFactor(zoom);
    const int shown = z > 0 ? paneExtent / z : paneExtent * -z;
    return std::max(0, imageExtent - shown);
}

bool IsFloatMessageForPaste(WORD mode)
{
    return IsPasteFloatMode(mode) || IsMergeFloatMode(mode);
}

bool HasSelection(HWND doc)
{
    RECT r{};
    const MHANDLE sel = static_cast<MHANDLE>(GetWindowLong(doc, DOCWL_SELECTION));
    return sel && QIV_SEL_GETSELECTIONRECT(sel, &r);
}

bool PointSelected(HWND doc, POINT p)
{
    const MHANDLE sel = static_cast<MHANDLE>(GetWindowLong(doc, DOCWL_SELECTION));
    return sel && QIV_SEL_PTINSELECTION(sel, p.x, p.y);
}

bool Floats(HWND doc)
{
    return GetWindowWord(doc, DOCWW_FLOAT) != 0;
}

// The shapes with a tracker of their own leave in the switch. The box shapes share two trackers,
// and the fixed-size option stored for the shape picks between them; a shape not named here uses
// the rectangle's options.
DWORD SelectToolProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (toolState.wSelShape) {
    case IDM_SEL_FREEHAND:
    case IDM_SEL_POLYGON: return PolyTrack(hwnd, msg, wParam, lParam);
    case IDM_SEL_MAGICWAND: return WandToolProc(hwnd, msg, wParam, lParam);
    case IDM_SEL_MOVEFRAME: return MoveFrameTrack(hwnd, msg, wParam, lParam);
    default: break;
    }
    const SELSHAPEOPT& o = toolState.wSelShape == IDM_SEL_SQUARE    ? toolState.ssSquare
                           : toolState.wSelShape == IDM_SEL_CIRCLE  ? toolState.ssCircle
                           : toolState.wSelShape == IDM_SEL_ELLIPSE ? toolState.ssEllipse
                                                                    : toolState.ssRect;
    return o.fFixedSize ? FixedBoxTrack(hwnd, msg, wParam, lParam) : RubberBandTrack(hwnd, msg, wParam, lParam);
}

// Same split as for the selection shapes: a drawing tool that is not named here is tracked as a
// rectangle with the rectangle's options.
DWORD DrawToolProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (toolState.wTool) {
    case TOOL_TEXT: return FixedBoxTrack(hwnd, msg, wParam, lParam);
    case TOOL_LINE: return RubberBandTrack(hwnd, msg, wParam, lParam);
    case TOOL_CURVE: return CurveTrack(hwnd, msg, wParam, lParam);
    case TOOL_POLYGON: return PolyTrack(hwnd, msg, wParam, lParam);
    default: break;
    }
    const DRAWSHAPEOPT& o = toolState.wTool == TOOL_SQUARE      ? toolState.dsSquare
                            : toolState.wTool == TOOL_ROUNDRECT ? toolState.dsRoundRect
                            : toolState.wTool == TOOL_CIRCLE    ? toolState.dsCircle
                            : toolState.wTool == TOOL_ELLIPSE   ? toolState.dsEllipse
                                                                : toolState.dsRect;
    return o.fFixedSize ? FixedBoxTrack(hwnd, msg, wParam, lParam) : RubberBandTrack(hwnd, msg, wParam, lParam);
}

DWORD ToolProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (toolState.wTool) {
    case TOOL_SELECT: return SelectToolProc(hwnd, msg, wParam, lParam);
    case TOOL_HAND: return HandToolProc(hwnd, msg, wParam, lParam);
    case TOOL_PROBE: return ProbeToolProc(hwnd, msg, wParam, lParam);
    case TOOL_AIRBRUSH:
    case TOOL_PEN:
    case TOOL_ERASER: return StrokeTrack(hwnd, msg, wParam, lParam);
    case TOOL_FILL: return FillToolProc(hwnd, msg, wParam, lParam);
    default: return DrawToolProc(hwnd, msg, wParam, lParam);
    }
}

// A float mode outside these groups is left unconsumed, so its messages go on to the default
// processing.
DWORD FloatTrackerProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    const WORD mode = toolState.wFloatMode;
    if (IsPasteFloatMode(mode) || IsMergeFloatMode(mode))
        return PasteTrack(hwnd, msg, wParam, lParam);
    if (IsStretchFloatMode(mode) || IsRotateFloatMode(mode) || IsCornerFloatMode(mode))
        return TransformTrack(hwnd, msg, wParam, lParam);
    return 0;
}

} // namespace

// Null outside RouteToolMessage, so code that runs later, for instance from a timer, cannot rely
// on it.
HWND TrackedDocument()
{
    return routedDoc;
}

// The window word comes back unsigned. The cast restores reducing zooms: 0xFFFE becomes -2.
int PaneZoom(HWND pane)
{
    return static_cast<short>(GetWindowWord(pane, PANEWW_ZOOM));
}

// With the view scrolled to 20, client x 10 becomes 22 at zoom 4 (10 / 4 + 20) and 40 at zoom -2
// (10 * 2 + 20). The result is not clipped, so a point beyond the pane or the image gives
// coordinates outside it.
POINT ClientToImage(HWND doc, int zoom, POINT c)
{
    const View v = ReadView(doc);
    const int z = ZoomFactor(zoom);
    POINT p = c;
    if (z >= 2) {
        p.x = c.x / z;
        p.y = c.y / z;
    } else if (z <= -2) {
        p.x = c.x * -z;
        p.y = c.y * -z;
    }
    return POINT{p.x + v.scrollX, p.y + v.scrollY};
}

// When enlarging, this gives the top-left client pixel of the image pixel. When reducing, several
// image pixels share one client pixel: at zoom -2 and scroll 0, image x 20 and 21 both give 10, so
// a trip there and back may not return the same point.
POINT ImageToClient(HWND doc, int zoom, POINT p)
{
    const View v = ReadView(doc);
    const int z = ZoomFactor(zoom);
    POINT c{p.x - v.scrollX, p.y - v.scrollY};
    if (z >= 2) {
        c.x *= z;
        c.y *= z;
    } else if (z <= -2) {
        c.x /= -z;
        c.y /= -z;
    }
    return c;
}

// A captured mouse left of or above the pane reports negative coordinates. Without the cast to
// short, -1 would arrive as 65535.
POINT MessagePoint(LPARAM lParam)
{
    return POINT{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
}

// Windows also sends mouse moves when the cursor has not moved. Dropping them matters to previews
// drawn with XOR, where a needless second drawing would erase the first.
bool TakeNewClientPoint(LPARAM lParam, POINT& c)
{
    c = MessagePoint(lParam);
    if (c.x == trk.lastClient.x && c.y == trk.lastClient.y)
        return false;
    trk.lastClient = c;
    return true;
}

bool TakeNewImagePoint(LPARAM lParam, POINT& p)
{
    POINT c;
    // The repeat test comes first, so an unchanged point never scrolls. After a scroll the cursor
    // has been moved and c no longer tells where it is, so the point is dropped and p stays
    // untouched.
    if (!TakeNewClientPoint(lParam, c) || AutoScrollView(c))
        return false;
    p = ClientToImage(trk.doc, trk.zoomMain, c);
    return true;
}

void StartTracking(HWND doc, HWND pane)
{
    trk.doc = doc;
    // Keys and document messages can come with a window that is not a pane; the tracking then
    // settles on a visible one.
    if (!pane || !IsPane(pane))
        pane = FirstVisiblePane(doc);
    trk.mainPane = pane;
    trk.otherPane = GetDlgItem(doc, GetDlgCtrlID(pane) == PANE1_ID ? PANE2_ID : PANE1_ID);
    trk.zoomMain = PaneZoom(pane);
    trk.zoomOther = trk.otherPane ? PaneZoom(trk.otherPane) : 1;
    trk.otherHidden = !trk.otherPane || !IsWindowVisible(trk.otherPane);
    GetWindowRect(pane, &trk.paneScreen);
    trk.screen = SIZE{GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    // Makes the next ClipTrackCursor set the confinement even if the rectangle equals the one left
    // from an earlier drag.
    trk.clipped = false;
}

void SetUpFloatTracker(HWND doc)
{
    const HWND first = GetDlgItem(doc, PANE1_ID), second = GetDlgItem(doc, PANE2_ID);
    const bool a = first && IsWindowVisible(first), b = second && IsWindowVisible(second);
    HWND main = a ? first : second;
    if (a && b) {
        const int za = PaneZoom(first), zb = PaneZoom(second);
        // With both panes visible an enlarged one is preferred, the first before the second, then
        // one at 1. Zooms 1 and 3 pick the second pane, 1 and -2 the first, -2 and -4 the second.
        main = (za >= 2 || (za == 1 && zb <= 1)) ? first : second;
    }
    StartTracking(doc, main);
}

// Confines the cursor to the pane, but opens a side towards the screen edge while the view can
// still scroll that way, because AutoScrollView needs the cursor to leave the pane. An image 500
// wide in a pane 300 wide at zoom 1 has its limit at 200: at scroll 0 just the right side is open,
// at 200 just the left. StartTracking must have run before.
void ClipTrackCursor()
{
    const View v = ReadView(trk.doc);
    RECT client{};
    GetClientRect(trk.mainPane, &client);
    const RECT& p = trk.paneScreen;
    RECT c = p;
    if (v.hBar) {
        const int max = MaxScroll(v.width, client.right, trk.zoomMain);
        c.left = v.scrollX <= 0 ? p.left : 0;
        c.right = v.scrollX >= max ? p.right : trk.screen.cx;
    }
    if (v.vBar) {
        const int max = MaxScroll(v.height, client.bottom, trk.zoomMain);
        c.top = v.scrollY <= 0 ? p.top : 0;
        c.bottom = v.scrollY >= max ? p.bottom : trk.screen.cy;
    }
    // ClipCursor is called again only when the rectangle has changed, as this may run on many
    // mouse moves.
    if (!trk.clipped || !EqualRect(&c, &trk.clip)) {
        trk.clip = c;
        trk.clipped = true;
        ClipCursor(&c);
    }
}

void EndTracking()
{
    ClipCursor(nullptr);
    trk.clipped = false;
    // Another window may have taken the capture in the meantime, and it must not lose it here.
    if (GetCapture() == trk.mainPane)
        ReleaseCapture();
}

// Brings the image pixel under a cursor outside the pane to the pane's nearest edge and puts the
// cursor back on that edge. True means that the view has scrolled and that the caller's point is
// out of date.
bool AutoScrollView(POINT client)
{
    const View v = ReadView(trk.doc);
    if (!v.hBar && !v.vBar)
        return false;
    RECT pane{};
    GetClientRect(trk.mainPane, &pane);
    // A pane with no room shows no pixel to bring into view: the cursor put back on its edge would lie outside
    // it again, and each move would scroll the other way.
    if (PtInRect(&pane, client) || IsRectEmpty(&pane))
        return false;
    const POINT image = ClientToImage(trk.doc, trk.zoomMain, client);
    // An axis without a scroll bar has position 0 as its target.
    int x = v.hBar ? v.scrollX : 0, y = v.vBar ? v.scrollY : 0;
    POINT cursor = client;
    if (v.hBar) {
        const int max = MaxScroll(v.width, pane.right, trk.zoomMain);
        if (client.x < 0 && v.scrollX > 0) {
            x = std::max(0, int(image.x));
            cursor.x = 0;
        } else if (client.x >= pane.right && v.scrollX < max) {
            // Puts the pixel under the cursor into the last visible column. With an image 500
            // wide, a pane 300 wide, zoom 1 and scroll 50, client x 310 is image x 360 and the
            // target is 200 - (499 - 360) = 61, whose last column is 61 + 299 = 360. Beyond the
            // image the target is the limit itself.
            x = image.x < v.width ? max - (v.width - 1 - image.x) : max;
            cursor.x = pane.right - 1;
        }
    }
    if (v.vBar) {
        const int max = MaxScroll(v.height, pane.bottom, trk.zoomMain);
        if (client.y < 0 && v.scrollY > 0) {
            y = std::max(0, int(image.y));
            cursor.y = 0;
        } else if (client.y >= pane.bottom && v.scrollY < max) {
            y = image.y < v.height ? max - (v.height - 1 - image.y) : max;
            cursor.y = pane.bottom - 1;
        }
    }
    if (x == v.scrollX && y == v.scrollY)
        return false;
    ClientToScreen(trk.mainPane, &cursor);
    SetCursorPos(cursor.x, cursor.y);
    SendMessage(trk.doc, DCM_SCROLLBY, 1, MAKELONG(x, y));
    // The new position may have reached or left an end of the scroll range, so the open sides have
    // to be worked out again after the document has scrolled.
    ClipTrackCursor();
    return true;
}

namespace {

// The tracking cursor of the current tool; 0 for the tools that keep the cursor they hover with.
WORD TrackCursorId()
{
    const WORD t = toolState.wTool;
    if (t == TOOL_SELECT)
        return CURSOR_TRACK_SELECT;
    if (t == TOOL_TEXT)
        return CURSOR_TEXT;
    // The range test depends on the numeric order of the tool constants: a tool numbered between
    // these two gets the shape cursor as well.
    if ((t >= TOOL_LINE && t <= TOOL_POLYGON) || t == TOOL_ELLIPSE)
        return CURSOR_TRACK_SHAPE;
    return 0;
}

} // namespace

void ShowTrackCursor()
{
    const WORD id = TrackCursorId();
    if (!id)
        return;
    const HCURSOR earlier = trk.trackCursor;
    trk.trackCursor = ToolCursor(id);
    const HCURSOR old = SetCursor(trk.trackCursor);
    // Only the first call of a drag sees the cursor to go back to. On a later call SetCursor may
    // return the previous tracking cursor, which is destroyed just below.
    if (!trk.replaced)
        trk.replaced = old;
    if (earlier)
        DestroyCursor(earlier);
}

HCURSOR TrackingCursor()
{
    return trk.trackCursor ? trk.trackCursor : CurrentToolCursor();
}

void RestoreTrackCursor()
{
    // A cursor must not be destroyed while it is shown, so another is set first. Without a
    // remembered cursor the tool's own takes over, but only if the tracking cursor is still the
    // one on screen.
    if (trk.replaced)
        SetCursor(trk.replaced);
    else if (trk.trackCursor && GetCursor() == trk.trackCursor)
        SetCursor(CurrentToolCursor());
    // Each drag loads its own tracking cursor; it goes with the drag.
    if (trk.trackCursor)
        DestroyCursor(trk.trackCursor);
    trk.replaced = {};
    trk.trackCursor = {};
}

DWORD SelectionProc(HWND pane, WORD code, WPARAM wParam, LPARAM lParam)
{
    // Before the first tracking there is no trk.doc, and the document of the message being routed
    // stands in.
    return QIV_SEL_QIVSELECTIONPROC(trk.doc ? trk.doc : routedDoc, pane, code, static_cast<WORD>(wParam), lParam);
}

void AfterSelectionShape()
{
    const HWND doc = trk.doc;
    // Posted, not sent, so the document reacts after the tracker has finished with the current
    // message. A new shape is combined with the floating piece only if it selected something; an
    // empty one is reported as an empty selection.
    if (Floats(doc) && HasSelection(doc))
        PostMessage(doc, DCM_FLOATUPDATE, FLOATUPDATE_COMBINE, MAKELONG(toolState.wSelShape, toolState.wSelCombine));
    else
        PostMessage(doc, HasSelection(doc) ? DCM_SELNOTEMPTY : DCM_SELEMPTY, 0, 0);
}

namespace {

// The cursor over the document while no shape is tracked: the secondary one where a click does nothing; Move
// Frame, and the hand, which moves the frame while a piece floats, show whether a piece floats.
HCURSOR HoverCursor(HWND doc)
{
    if (trk.ineffective)
        return SecondaryToolCursor();
    const WORD t = toolState.wTool;
    if ((t == TOOL_SELECT && toolState.wSelShape == IDM_SEL_MOVEFRAME) || t == TOOL_HAND)
        return MoveFrameCursor(Floats(doc));
    return CurrentToolCursor();
}

} // namespace

DWORD ToolCommonProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    const HWND doc = routedDoc;
    switch (msg) {
    case WM_SETCURSOR:
        // While a shape is tracked the cursor belongs to its tracker, and outside the client area
        // Windows shows its own sizing and arrow cursors.
        if (trk.state != TRK_IDLE || LOWORD(lParam) != HTCLIENT)
            return 0;
        SetCursor(HoverCursor(doc));
        // Reporting the message as consumed keeps the default processing from putting the class
        // cursor back.
        return 1;
    case WM_MOUSEMOVE: {
        if (trk.state != TRK_IDLE)
            return 0;
        const POINT p = ClientToImage(doc, PaneZoom(hwnd), MessagePoint(lParam));
        const WORD t = toolState.wTool;
        // Move Frame needs a selected point, so without a selection it has no effect anywhere. The
        // painting tools work everywhere until a selection exists, and then only inside it. The
        // answer is kept in trk.ineffective because WM_SETCURSOR brings no client point.
        bool ineffective = false;
        if (t == TOOL_SELECT && toolState.wSelShape == IDM_SEL_MOVEFRAME)
            ineffective = !PointSelected(doc, p);
        else if (t == TOOL_HAND)
            ineffective = Floats(doc) && !PointSelected(doc, p);
        else if (t == TOOL_AIRBRUSH || t == TOOL_FILL || t == TOOL_PEN || t == TOOL_ERASER)
            ineffective = HasSelection(doc) && !PointSelected(doc, p);
        trk.ineffective = ineffective;
        SetCursor(HoverCursor(doc));
        return 0;
    }
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    // Consuming the right button during tracking keeps the router from passing its release to the
    // tools box.
    case WM_RBUTTONDBLCLK: return trk.state != TRK_IDLE ? 1 : 0;
    case WM_KEYDOWN:
    case WM_KEYUP: return ToolKeyProc(hwnd, msg, wParam, lParam);
    case WM_MBUTTONUP: return ToolKeyProc(hwnd, WM_KEYDOWN, VK_TAB, 0);
    default: return 0;
    }
}

namespace {

// The pane that keys press and release the button in: the main pane while tracking, else the document's pane
// under the cursor, else its first visible one (keys reach the document window, not a pane).
HWND KeyPane(HWND hwnd, POINT cursor)
{
    // During a drag the button messages must reach the pane that began it, even when the cursor is
    // over the other one.
    if (trk.mainPane && trk.state != TRK_IDLE)
        return trk.mainPane;
    if (IsPane(hwnd))
        return hwnd;
    const HWND doc = TrackedDocument();
    for (int id : {PANE1_ID, PANE2_ID}) {
        const HWND p = GetDlgItem(doc, id);
        if (!p || !IsWindowVisible(p))
            continue;
        RECT r{};
        GetWindowRect(p, &r);
        if (PtInRect(&r, cursor))
            return p;
    }
    return FirstVisiblePane(doc);
}

} // namespace

DWORD ToolKeyProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM /*lParam*/)
{
    // Arrow keys speed up while held: the repeats move the cursor by 1, 2, 3 screen pixels and so
    // on, 6 in all after three. Releasing any key starts again at 1.
    static int step = 0;
    if (msg == WM_KEYUP) {
        step = 0;
        return 0;
    }
    POINT cursor;
    GetCursorPos(&cursor);
    const HWND pane = KeyPane(hwnd, cursor);
    POINT client = cursor;
    ScreenToClient(pane, &client);
    const LPARAM at = MAKELONG(client.x, client.y);
    switch (wParam) {
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN:
        ++step;
        cursor.x += wParam == VK_LEFT ? -step : wParam == VK_RIGHT ? step : 0;
        cursor.y += wParam == VK_UP ? -step : wParam == VK_DOWN ? step : 0;
        SetCursorPos(cursor.x, cursor.y);
        return 1;
    case VK_TAB:
        if (toolState.wFloatMode || trk.state != TRK_IDLE || toolState.wTool != TOOL_SELECT)
            return 0;
        // Steps to the next combine mode and from the last back to the first, which needs the
        // command numbers to be consecutive from IDM_COMBINE_NEW.
        SendMessage(hwndToolsBox, WM_COMMAND,
                    IDM_COMBINE_NEW + (toolState.wSelCombine - IDM_COMBINE_NEW + 1) % kCombineModes, 0);
        return 1;
    case VK_RETURN: SendMessage(pane, WM_LBUTTONDBLCLK, 0, at); return 1;
    case VK_ESCAPE: SendMessage(pane, WM_RBUTTONUP, 0, at); return 1;
    case VK_SPACE: {
        const WORD kind =
            toolState.wTool == TOOL_SELECT ? SelShapeKind(toolState.wSelShape) : ToolShapeKind(toolState.wTool);
        if (!IsKeyboardShape(kind))
            return 0;
        // Space stands for the press and the release in turn: the first one presses, the next
        // releases. A fixed-size box or a curve that is already placed needs another press to go
        // on.
        const bool pressNow = trk.state == TRK_IDLE || ((trk.fixed || kind == SHAPE_CURVE) && trk.state == TRK_PLACED);
        if (kind == SHAPE_POLYGON) {
            if (trk.state == TRK_IDLE || trk.state == TRK_DRAG) {
                SendMessage(pane, WM_LBUTTONDOWN, MK_LBUTTON, at);
                SendMessage(pane, WM_LBUTTONUP, 0, at);
            }
            // SendMessage returns after the tracker has run, so trk.state is read afresh here and
            // may differ from the test above.
            SendMessage(pane, trk.state == TRK_IDLE ? WM_LBUTTONDOWN : WM_LBUTTONUP, MK_LBUTTON, at);
        } else {
            SendMessage(pane, pressNow ? WM_LBUTTONDOWN : WM_LBUTTONUP, pressNow ? MK_LBUTTON : 0, at);
        }
        return 1;
    }
    default: return 0;
    }
}

DWORD RouteToolMessage(HWND hwndDoc, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    // Trackers and the keyboard code send messages that come back through this router. Saving the
    // outer document lets the interrupted message go on with its own.
    const HWND previous = routedDoc;
    routedDoc = hwndDoc;
    DWORD consumed = 0;
    const WORD mode = toolState.wFloatMode;
    // An inactive document leaves the tools alone, except that its selection still follows its
    // creation and destruction and that a paste or merge may concern it. WM_MDIACTIVATE takes the
    // other way, since it comes while the active document is changing.
    if (hwndDoc != hwndActiveDoc && msg != WM_MDIACTIVATE) {
        if (msg == WM_CREATE || msg == WM_DESTROY)
            QIV_SEL_QIVSELECTIONPROC(hwndDoc, hwnd, static_cast<WORD>(msg), static_cast<WORD>(wParam), lParam);
        if (IsFloatMessageForPaste(mode))
            PasteTrack(hwnd, msg, wParam, lParam);
    } else {
        if ((mode || toolState.wTool) &&
            (msg == WM_VIEWPAINTED || msg == WM_CREATE || msg == WM_DESTROY || msg == WM_MDIACTIVATE))
            QIV_SEL_QIVSELECTIONPROC(hwndDoc, hwnd, static_cast<WORD>(msg), static_cast<WORD>(wParam), lParam);
        // A floating mode takes precedence over the chosen tool, which gets no messages until the
        // mode ends.
        if (mode) {
            consumed = FloatTrackerProc(hwnd, msg, wParam, lParam);
        } else {
            consumed = ToolProc(hwnd, msg, wParam, lParam);
            if (!consumed && toolState.wTool == TOOL_SELECT)
                QIV_SEL_QIVSELECTIONPROC(hwndDoc, hwnd, static_cast<WORD>(msg), static_cast<WORD>(wParam), lParam);
            // The selection engine answers the codes of the tools box and the messages the trackers leave.
            if (toolState.wTool == TOOL_SELECT && msg >= SELM_SETMODE && msg <= SELM_COMBINE)
                consumed = 1;
        }
    }
    routedDoc = previous;
    if (consumed)
        return 0;
    if ((msg == WM_RBUTTONUP || msg == WM_NCRBUTTONUP) && hwndToolsBox) {
        // The tools box gets screen coordinates. WM_NCRBUTTONUP already carries them, while the
        // client message has to be converted.
        POINT screen = MessagePoint(lParam);
        if (msg == WM_RBUTTONUP)
            ClientToScreen(hwnd, &screen);
        SendMessage(hwndToolsBox, WM_COMMAND, toolState.wTool, MAKELONG(screen.x, screen.y));
    }
    if (msg >= SELM_SETMODE && msg <= SELM_COMBINE)
        return 0; // a selection code outside the selection tool: nothing
    // The document is an MDI child, whose default handling of activation, sizing and menus differs
    // from that of the panes inside it.
    if (hwnd == hwndDoc)
        return DefMDIChildProc(hwnd, msg, wParam, lParam);
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

HDC PaintedDC(LPARAM lParam)
{
    // lParam holds the address of a device context handle, not the handle itself, so it must be
    // read while the message is being handled.
    return lParam ? *reinterpret_cast<const HDC*>(lParam) : HDC{};
}

DWORD CancelOnDeactivation(WPARAM wParam, void (*cancel)())
{
    if (trk.state != TRK_IDLE && wParam == 0)
        cancel();
    return 0;
}

DWORD RedrawToolPreview(HWND pane, WPARAM wParam, LPARAM lParam, void (*draw)(HDC dc, int zoom))
{
    const HDC dc = PaintedDC(lParam);
    // The preview lives in the panes, so the document window's own painting is passed over, as is
    // a message without a device context.
    if (trk.state == TRK_IDLE || !dc || pane == trk.doc)
        return 0;
    // The zoom comes from the message and not from trk, because the painted pane may be the other
    // one with a different zoom.
    draw(dc, static_cast<short>(wParam));
    if (trk.selection)
        SelectionProc(pane, WM_VIEWPAINTED, wParam, lParam);
    return 1;
}
