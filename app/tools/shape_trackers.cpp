// The trackers of box shapes: dragged corner to corner or from the centre (RubberBandTrack), or of a fixed size
// and placed (FixedBoxTrack); their geometry, previews, finish and status text.
#include "tracking.h"

#include "tool_status.h"

#include "docwindow.h"
#include "program.h"
#include "qivsel.h"

#include <algorithm>
#include <cstdlib>
#include <string>

namespace {

// The shape kind and options of the current tool or selection shape.
void TakeShapeOptions()
{
    // Kind and selection flag come first, as the choices below depend on them. Text takes neither
    // the outline nor the from-centre option.
    trk.selection = toolState.wTool == TOOL_SELECT;
    trk.kind = trk.selection ? SelShapeKind(toolState.wSelShape) : ToolShapeKind(toolState.wTool);
    trk.outline = toolState.fOutlineOnly != 0 && trk.kind != SHAPE_TEXT;
    trk.fromCenter = toolState.fFromCenter != 0 && trk.kind != SHAPE_TEXT;
    trk.fixed = false;
    int w = 0, h = 0;
    if (trk.selection) {
        const SELSHAPEOPT* o = trk.kind == SHAPE_SQUARE    ? &toolState.ssSquare
                               : trk.kind == SHAPE_CIRCLE  ? &toolState.ssCircle
                               : trk.kind == SHAPE_ELLIPSE ? &toolState.ssEllipse
                                                           : &toolState.ssRect;
        trk.fixed = o->fFixedSize != 0;
        w = o->cxFixed;
        // Square kinds have one fixed size, cxFixed, used for both sides.
        h = IsSquareShape(trk.kind) ? o->cxFixed : o->cyFixed;
    } else if (trk.kind != SHAPE_LINE && trk.kind != SHAPE_TEXT) {
        const DRAWSHAPEOPT* o = trk.kind == SHAPE_SQUARE      ? &toolState.dsSquare
                                : trk.kind == SHAPE_ROUNDRECT ? &toolState.dsRoundRect
                                : trk.kind == SHAPE_CIRCLE    ? &toolState.dsCircle
                                : trk.kind == SHAPE_ELLIPSE   ? &toolState.dsEllipse
                                                              : &toolState.dsRect;
        trk.fixed = o->fFixedSize != 0;
        w = o->cxFixed;
        h = IsSquareShape(trk.kind) ? o->cxFixed : o->cyFixed;
    }
    // Lines and text leave w and h at 0; the lower limit of 1 also keeps StartBox from making a
    // box whose right edge lies left of its left edge.
    trk.fixedWidth = std::max(1, w);
    trk.fixedHeight = std::max(1, h);
    // A fixed box is moved by its grab point, so growing from a centre has no meaning for it.
    if (trk.fixed)
        trk.fromCenter = false;
}

// Sets the box for the press at image point p. It relies on the kind, fixed flag and sizes that
// TakeShapeOptions has stored. Text starts as a single point and gets its extent when
// DrawTrackPreview has measured it.
void StartBox(POINT p)
{
    trk.anchor = p;
    if (trk.kind == SHAPE_TEXT) {
        trk.grab = POINT{0, 0};
        trk.box = RECT{p.x, p.y, p.x, p.y};
    } else if (trk.fixed) {
        const int w = trk.fixedWidth, h = trk.fixedHeight;
        // The box starts centred on the press, and right and bottom are inclusive: width 5 pressed
        // at x 10 gives grab 2, left 8 and right 12.
        trk.grab = POINT{w / 2, h / 2};
        trk.box.left = p.x - w / 2;
        trk.box.top = p.y - h / 2;
        trk.box.right = trk.box.left + w - 1;
        trk.box.bottom = trk.box.top + h - 1;
    } else {
        trk.box = RECT{p.x, p.y, p.x, p.y};
    }
}

// Changes trk.box only and draws nothing. While a preview is on screen, go through MoveShownBox,
// or the old drawing can no longer be erased. Corners stay in drag order here; NormalisedBox sorts
// them.
void MoveBox(POINT p)
{
    if (trk.kind == SHAPE_LINE) {
        // A line runs from where the button went down, with or without the from-centre option.
        trk.box.right = p.x;
        trk.box.bottom = p.y;
    } else if (trk.fixed || trk.kind == SHAPE_TEXT) {
        // The extent is taken from the box itself, not from fixedWidth, because text has only its
        // measured size. The grab offset keeps the same spot of the box under the mouse.
        const int w = trk.box.right - trk.box.left, h = trk.box.bottom - trk.box.top;
        trk.anchor = p;
        trk.box.left = p.x - trk.grab.x;
        trk.box.top = p.y - trk.grab.y;
        trk.box.right = trk.box.left + w;
        trk.box.bottom = trk.box.top + h;
    } else if (trk.fromCenter && (trk.kind == SHAPE_RECT || trk.kind == SHAPE_ELLIPSE)) {
        // The opposite corner mirrors p through the anchor: anchor x 10 and p.x 14 give left 6 and
        // right 14.
        trk.box = RECT{2 * trk.anchor.x - p.x, 2 * trk.anchor.y - p.y, p.x, p.y};
    } else if (trk.fromCenter) {
        // The larger distance sets the half side, so a drag of 3 across and 5 down from the centre
        // gives a box reaching 5 to each side.
        const int d = std::max(std::abs(p.x - trk.anchor.x), std::abs(p.y - trk.anchor.y));
        trk.box = RECT{trk.anchor.x - d, trk.anchor.y - d, trk.anchor.x + d, trk.anchor.y + d};
    } else {
        trk.box = RECT{trk.anchor.x, trk.anchor.y, p.x, p.y};
    }
}

// The square from the first corner in the drag's direction, its side the larger extent: the first corner and
// the far one, in the order of the drag.
RECT SquareCorners(const RECT& b)
{
    const int side = std::max(std::abs(b.right - b.left), std::abs(b.bottom - b.top));
    // For 10,10 to 4,13 the side is 6, and the far corner becomes 4,16: left as dragged, and down.
    const int x2 = b.right >= b.left ? b.left + side : b.left - side;
    const int y2 = b.bottom >= b.top ? b.top + side : b.top - side;
    return RECT{b.left, b.top, x2, y2};
}

// The same square with its corners ordered.
RECT SquareOf(const RECT& b)
{
    const RECT c = SquareCorners(b);
    return RECT{std::min(c.left, c.right), std::min(c.top, c.bottom), std::max(c.left, c.right),
                std::max(c.top, c.bottom)};
}

int CornerSize(int extent, int percent)
{
    // Multiplying before dividing keeps small sizes: 30 at 25 percent gives 7, where dividing
    // first would give 0.
    return extent * percent / 100;
}

HDC PaneDC(HWND pane)
{
    const HDC dc = GetDC(pane);
    return dc;
}

void PreviewOn(HWND pane, int zoom)
{
    if (!pane)
        return;
    const HDC dc = PaneDC(pane);
    DrawTrackPreview(dc, zoom);
    ReleaseDC(pane, dc);
}

// Draws (or, being XOR, erases) the preview on the main pane and the visible other pane.
void Preview()
{
    PreviewOn(trk.mainPane, trk.zoomMain);
    if (!trk.otherHidden)
        PreviewOn(trk.otherPane, trk.zoomOther);
}

// Moves the box with its preview: the old one is erased and the new one drawn.
void MoveShownBox(POINT p)
{
    // Both calls must see the box exactly as it was drawn or will be drawn; a change to trk.box,
    // the kind or the zoom between drawing and erasing leaves traces behind.
    Preview();
    MoveBox(p);
    Preview();
}

// Whether an image point lies on the box, its edges included.
bool InBox(POINT p)
{
    const RECT& b = trk.box;
    return p.x >= b.left && p.x <= b.right && p.y >= b.top && p.y <= b.bottom;
}

LPCSTR ShapeName(WORD kind)
{
    switch (kind) {
    case SHAPE_SQUARE: return LoadResString(IDS_SHAPE_SQUARE);
    case SHAPE_ROUNDRECT: return LoadResString(IDS_SHAPE_ROUNDRECT);
    case SHAPE_CIRCLE: return LoadResString(IDS_SHAPE_CIRCLE);
    case SHAPE_ELLIPSE: return LoadResString(IDS_SHAPE_ELLIPSE);
    default: return LoadResString(IDS_SHAPE_RECTANGLE);
    }
}

// The press that starts a box; false when it starts nothing.
bool BeginBox(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    // Refused before anything is touched, so the caller can return with the tracker still idle.
    if (OtherKeysHeld(wParam))
        return false;
    const HWND doc = TrackedDocument();
    // The options must be taken before StartBox, which chooses the box's form by them. The caller
    // sets trk.state and the mouse capture once this has returned true.
    TakeShapeOptions();
    StartTracking(doc, hwnd);
    StartBox(ClientToImage(doc, trk.zoomMain, MessagePoint(lParam)));
    trk.lastClient = MessagePoint(lParam);
    if (trk.selection) {
        // The mode is sent before the shape begins. The SELM_BEGINSHAPE sent here is answered by
        // one SELM_ENDSHAPE, from CancelBox or FinishTrackedShape.
        SelectionProc(trk.mainPane, SELM_SETMODE, 0, SelectionModeParam());
        SelectionProc(trk.mainPane, SELM_BEGINSHAPE, wParam, lParam);
    }
    return true;
}

void CancelBox()
{
    // The preview is erased while the box and its panes are still those it was drawn with.
    Preview();
    EndTracking();
    RestoreTrackCursor();
    trk.state = TRK_IDLE;
    // A zero shape pointer ends the selection shape without handing over an area.
    if (trk.selection)
        SelectionProc(trk.mainPane, SELM_ENDSHAPE, SEL_SHAPE_SPANS, 0);
    // The size of a shape that is gone would mislead.
    ShowToolStatusId(IDS_TOOL_READY);
}

void FinishBox()
{
    // The state is idle before any painting starts, so a right button message arriving meanwhile
    // no longer cancels this box.
    trk.state = TRK_IDLE;
    RestoreTrackCursor();
    EndTracking();
    // Erases the preview before the final shape is painted; inverting it afterwards would mark the
    // finished pixels.
    Preview();
    FinishTrackedShape();
    ShowToolStatusId(IDS_TOOL_READY);
}

} // namespace

// Turns the dragged box into the rectangle to draw, or returns false when there is nothing to
// draw; out is then left unset and must not be used.
bool NormalisedBox(RECT& out)
{
    const RECT& b = trk.box;
    // A click without a drag gives no shape. Text is exempt because its box is a single point
    // until it has been measured.
    if (b.left == b.right && b.top == b.bottom && trk.kind != SHAPE_TEXT)
        return false;
    if (trk.kind == SHAPE_LINE) {
        // A line keeps its end points in drag order; sorting them would turn a rising line into a
        // falling one.
        out = b;
        return true;
    }
    if (IsSquareShape(trk.kind)) {
        // A drag along one axis only gives no square.
        if (b.right == b.left || b.bottom == b.top)
            return false;
        out = SquareOf(b);
    } else {
        out = RECT{std::min(b.left, b.right), std::min(b.top, b.bottom), std::max(b.left, b.right),
                   std::max(b.top, b.bottom)};
    }
    // The tracked corners are inclusive, while box shapes are handed on with right and bottom
    // exclusive: a drag from 10 to 14 yields 10 to 15, five pixels.
    if (IsBoxShape(trk.kind)) {
        ++out.right;
        ++out.bottom;
    }
    return true;
}

void DrawOutline(HDC dc, int zoom, WORD kind, const RECT& r)
{
    const HWND doc = trk.doc;
    const POINT a = ImageToClient(doc, zoom, POINT{r.left, r.top});
    const POINT b = ImageToClient(doc, zoom, POINT{r.right, r.bottom});
    // R2_NOT inverts the screen, so drawing the same outline again restores it. The pen colour has
    // no effect, and the null brush keeps the interior untouched.
    const int old = SetROP2(dc, R2_NOT);
    const HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
    const HGDIOBJ oldPen = SelectObject(dc, GetStockObject(BLACK_PEN));
    switch (kind) {
    case SHAPE_LINE:
        MoveTo(dc, a.x, a.y);
        LineTo(dc, b.x, b.y);
        break;
    case SHAPE_ROUNDRECT:
        // The corners are computed from client extents, so they scale with the zoom like the rest
        // of the outline.
        RoundRect(dc, a.x, a.y, b.x, b.y, CornerSize(b.x - a.x, toolState.nCornerPctX),
                  CornerSize(b.y - a.y, toolState.nCornerPctY));
        break;
    case SHAPE_CIRCLE:
    case SHAPE_ELLIPSE: Ellipse(dc, a.x, a.y, b.x, b.y); break;
    default: Rectangle(dc, a.x, a.y, b.x, b.y); break;
    }
    // The DC gets its own pen, brush and drawing mode back, since the caller goes on to release
    // it.
    SelectObject(dc, oldPen);
    SelectObject(dc, oldBrush);
    SetROP2(dc, old);
}

// Draws the current box once on one pane; a second call with the same state removes it. The
// outline option is tested first and so applies to selections as well as drawn shapes.
void DrawTrackPreview(HDC dc, int zoom)
{
    RECT r;
    if (!NormalisedBox(r))
        return;
    if (trk.outline) {
        DrawOutline(dc, zoom, trk.kind, r);
        return;
    }
    if (trk.selection) {
        RasterizeSelShape(trk.doc, dc, zoom, &r, nullptr, 0, trk.kind, RTS_PREVIEW, nullptr);
        return;
    }
    if (trk.kind == SHAPE_TEXT) {
        const DWORD size = DrawTextShape(trk.doc, dc, zoom, POINT{r.left, r.top}, toolState.tpText.hFont,
                                         toolState.tpText.hText, RTS_PREVIEW);
        if (size && size != DWORD(-1)) {
            // The measured size becomes inclusive edges, as for a fixed box: width 40 at left 10
            // gives right 49. InBox and MoveBox then work on the real text extent. Results 0 and
            // -1 leave the box as it was.
            trk.box.right = trk.box.left + LOWORD(size) - 1;
            trk.box.bottom = trk.box.top + HIWORD(size) - 1;
        }
        return;
    }
    // Here the corners are computed in image pixels, as r itself is, unlike the client extents in
    // DrawOutline.
    const ShapeExtra extra{CornerSize(r.right - r.left, toolState.nCornerPctX),
                           CornerSize(r.bottom - r.top, toolState.nCornerPctY), 0, nullptr};
    RenderToolShape(trk.doc, dc, zoom, &r, &extra, trk.kind, RTS_PREVIEW);
}

void UpdateTrackPreview()
{
    // Draws on the main pane only, where Preview also serves the other one.
    const HDC dc = GetDC(trk.mainPane);
    DrawTrackPreview(dc, trk.zoomMain);
    ReleaseDC(trk.mainPane, dc);
}

// Commits the box to the selection or the image. The caller must have erased the preview, and each
// selection path sends SELM_ENDSHAPE, even without a shape, so that the shape begun in BeginBox is
// closed.
void FinishTrackedShape()
{
    RECT r;
    const bool shape = NormalisedBox(r);
    const HDC dc = GetDC(trk.mainPane);
    if (trk.selection) {
        if (!shape) {
            SelectionProc(trk.mainPane, SELM_ENDSHAPE, SEL_SHAPE_RECT, 0);
        } else if (trk.kind == SHAPE_RECT || trk.kind == SHAPE_SQUARE) {
            IMGHEADEREXT h{};
            QIV_MMS_GETIMGHEADEREXT(static_cast<MHANDLE>(GetWindowLong(trk.doc, DOCWL_IMAGE)), &h);
            // Rectangles are cut to the image. With a width of 100, a box from 90 to 120 ends at
            // 100, while one from 120 to 150 has its right edge left of its left edge and counts
            // as empty.
            RECT clipped{std::max<LONG>(0, r.left), std::max<LONG>(0, r.top), std::min<LONG>(r.right, h.wWidth),
                         std::min<LONG>(r.bottom, h.wHeight)};
            const bool empty = clipped.right <= clipped.left || clipped.bottom <= clipped.top;
            SelectionProc(trk.mainPane, SELM_ENDSHAPE, SEL_SHAPE_RECT, empty ? 0 : reinterpret_cast<LPARAM>(&clipped));
        } else {
            SELSPANSHAPE spans{};
            // Other kinds are rasterised into spans; when that yields none, 0 is passed, as for an
            // empty rectangle.
            const bool runs = RasterizeSelShape(trk.doc, dc, trk.zoomMain, &r, nullptr, 0, trk.kind, RTS_FINAL, &spans);
            SelectionProc(trk.mainPane, SELM_ENDSHAPE, SEL_SHAPE_SPANS, runs ? reinterpret_cast<LPARAM>(&spans) : 0);
        }
        AfterSelectionShape();
    } else if (shape || trk.kind == SHAPE_TEXT) {
        if (trk.kind == SHAPE_TEXT) {
            // The position comes from trk.box and not from r, because this branch is also open
            // when NormalisedBox has returned false.
            DrawTextShape(trk.doc, dc, trk.zoomMain, POINT{trk.box.left, trk.box.top}, toolState.tpText.hFont,
                          toolState.tpText.hText, RTS_FINAL);
        } else {
            const ShapeExtra extra{CornerSize(r.right - r.left, toolState.nCornerPctX),
                                   CornerSize(r.bottom - r.top, toolState.nCornerPctY), 0, nullptr};
            RenderToolShape(trk.doc, dc, trk.zoomMain, &r, &extra, trk.kind, RTS_FINAL);
        }
    }
    ReleaseDC(trk.mainPane, dc);
}

void ShowShapeStatus()
{
    // Both texts come from the one string buffer: each is copied before the next is loaded.
    const std::string format = LoadResString(trk.kind == SHAPE_LINE ? IDS_SHAPE_LINESTATUS : IDS_SHAPE_BOXSTATUS);
    const std::string name = trk.kind == SHAPE_LINE ? LoadResString(IDS_SHAPE_LINE) : ShapeName(trk.kind);
    char text[160];
    const RECT& b = trk.box;
    if (trk.kind == SHAPE_LINE) {
        wsprintf(text, format.c_str(), name.c_str(), int(b.left), int(b.top), int(b.right), int(b.bottom));
    } else {
        // Squares show the corner that will be used, not the mouse position: a drag from 10,10 to
        // 4,13 reads 4,16 and a size of 7 by 7, both edges counted.
        const RECT r = IsSquareShape(trk.kind) ? SquareCorners(b) : b;
        wsprintf(text, format.c_str(), int(r.left), int(r.top), int(r.right), int(r.bottom), name.c_str(),
                 std::abs(int(r.right - r.left)) + 1, std::abs(int(r.bottom - r.top)) + 1);
    }
    ShowToolStatus(text);
}

namespace {

// The messages that both box trackers take alike: the right button cancels a box, as does leaving the document.
DWORD BoxTrackCommon(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_RBUTTONUP:
        if (trk.state == TRK_IDLE)
            return ToolCommonProc(hwnd, msg, wParam, lParam);
        CancelBox();
        return 1;
    case WM_MDIACTIVATE: return CancelOnDeactivation(wParam, CancelBox);
    case WM_VIEWPAINTED: return RedrawToolPreview(hwnd, wParam, lParam, DrawTrackPreview);
    default: return ToolCommonProc(hwnd, msg, wParam, lParam);
    }
}

} // namespace

// Press, drag and release make one shape: the press enters TRK_DRAG, moves stretch the box, and
// the release finishes it. No preview is drawn at the press, as the box is still a single point
// and NormalisedBox rejects it.
DWORD RubberBandTrack(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_LBUTTONDOWN:
        // A second press during a drag is swallowed, so the running box keeps its anchor.
        if (trk.state != TRK_IDLE)
            return 1;
        if (!BeginBox(hwnd, wParam, lParam))
            return 1;
        trk.state = TRK_DRAG;
        SetCapture(trk.mainPane);
        ClipTrackCursor();
        ShowTrackCursor();
        return 1;
    case WM_MOUSEMOVE: {
        if (trk.state == TRK_IDLE)
            return ToolCommonProc(hwnd, msg, wParam, lParam);
        POINT c;
        if (!TakeNewClientPoint(lParam, c))
            return 1;
        if (!AutoScrollView(c)) {
            const POINT p = ClientToImage(trk.doc, trk.zoomMain, c);
            // If the point equals the box's far corner, MoveBox would give the same box again, so
            // the erase and redraw are skipped to avoid flicker.
            if (p.x != trk.box.right || p.y != trk.box.bottom) {
                MoveShownBox(p);
            }
        }
        ShowShapeStatus();
        return 1;
    }
    case WM_LBUTTONUP:
        if (trk.state == TRK_IDLE)
            return 0;
        FinishBox();
        return 1;
    default: return BoxTrackCommon(hwnd, msg, wParam, lParam);
    }
}

// The box outlives the mouse button: a press starts it in TRK_DRAG, the release leaves it in
// TRK_PLACED, and further presses pick it up again. Only a double click finishes it; the right
// button or leaving the document cancels it.
DWORD FixedBoxTrack(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_LBUTTONDOWN: {
        if (trk.state == TRK_PLACED) {
            const POINT p = ClientToImage(trk.doc, trk.zoomMain, MessagePoint(lParam));
            const RECT& b = trk.box;
            // A press inside remembers the spot that was grabbed. A press outside keeps the
            // earlier grab offset and makes the box jump to the mouse.
            if (InBox(p))
                trk.grab = POINT{p.x - b.left, p.y - b.top};
            else
                MoveShownBox(p);
            trk.state = TRK_DRAG;
            SetCursor(LoadCursor(HINSTANCE{}, IDC_SIZE));
            return 1;
        }
        if (trk.state != TRK_IDLE || OtherKeysHeld(wParam))
            return 1;
        if (toolState.wTool == TOOL_TEXT && !toolState.tpText.hFont) {
            // No font yet: the text options come up instead.
            PostMessage(TrackedDocument(), WM_RBUTTONUP, 0, lParam);
            return 1;
        }
        if (!BeginBox(hwnd, wParam, lParam))
            return 1;
        trk.state = TRK_DRAG;
        ClipTrackCursor();
        // Unlike a rubber band, this box has its size at once and is shown now; the first
        // MoveShownBox counts on a preview being there to erase.
        Preview();
        SetCapture(trk.mainPane);
        ShowTrackCursor();
        SetCursor(LoadCursor(HINSTANCE{}, IDC_SIZE));
        ShowShapeStatus();
        return 1;
    }
    case WM_MOUSEMOVE: {
        if (trk.state == TRK_IDLE)
            return ToolCommonProc(hwnd, msg, wParam, lParam);
        POINT c;
        if (!TakeNewClientPoint(lParam, c))
            return 1;
        const POINT p = ClientToImage(trk.doc, trk.zoomMain, c);
        if (trk.state == TRK_DRAG) {
            // When AutoScrollView returns true, neither the box nor the status text is changed for
            // this move.
            if (!AutoScrollView(c)) {
                MoveShownBox(p);
                ShowShapeStatus();
            }
        } else {
            // A placed box does not follow the mouse; the cursor only shows whether a press would
            // grab it.
            SetCursor(InBox(p) ? LoadCursor(HINSTANCE{}, IDC_SIZE) : TrackingCursor());
        }
        return 1;
    }
    case WM_LBUTTONUP:
        if (trk.state == TRK_DRAG)
            trk.state = TRK_PLACED;
        return trk.state != TRK_IDLE ? 1 : 0;
    case WM_LBUTTONDBLCLK:
        if (trk.state == TRK_IDLE)
            return 0;
        // The first press and release of the double click have already put the state back to
        // TRK_PLACED, so the box is finished where it stands. The release that follows finds
        // TRK_IDLE and returns 0.
        FinishBox();
        return 1;
    default: return BoxTrackCommon(hwnd, msg, wParam, lParam);
    }
}
