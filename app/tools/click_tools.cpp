// The tools that do not drag a box: polygons and free-hand outlines, the curve, Move Frame, the hand, the
// airbrush, pen and eraser strokes, the probe, the fill tool and the magic wand.
#include "tracking.h"

#include "color_search.h"
#include "floatsel.h"
#include "run_list.h"
#include "tool_commands.h"
#include "tool_status.h"
#include "toolbox.h"

#include "docwindow.h"
#include "program.h"
#include "qivsel.h"
#include "status_bar.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// ---- Points of a polygon or free-hand outline ----------------------------------------------------------------

constexpr std::size_t kMaxPolyPoints = 8192;

// An empty points vector means that no outline is being drawn. While one is, the last point
// follows the mouse and the ones before it are fixed.
struct PolyState {
    std::vector<POINT> points; // fixed points, then the moving one
    int previewMode = 0;       // 0 the whole outline, 1 the newest segment, 2 the segment before it
};
PolyState poly;

// The point is in image coordinates; a document without a selection handle gives false.
bool InSelection(HWND doc, POINT p)
{
    const MHANDLE sel = static_cast<MHANDLE>(GetWindowLong(doc, DOCWL_SELECTION));
    return sel && QIV_SEL_PTINSELECTION(sel, p.x, p.y);
}

// A handle alone is not enough, since the call that reads the rectangle also has to succeed.
bool HasSelection(HWND doc)
{
    RECT r{};
    const MHANDLE sel = static_cast<MHANDLE>(GetWindowLong(doc, DOCWL_SELECTION));
    return sel && QIV_SEL_GETSELECTIONRECT(sel, &r);
}

bool Floats(HWND doc)
{
    return GetWindowWord(doc, DOCWW_FLOAT) != 0;
}

// The vector must not be empty. Right and bottom are the largest coordinates themselves, not one
// past them: (2,3) and (7,5) give 2, 3, 7, 5.
RECT BoundsOf(const std::vector<POINT>& pts)
{
    RECT r{pts[0].x, pts[0].y, pts[0].x, pts[0].y};
    for (const POINT& p : pts) {
        r.left = std::min(r.left, p.x);
        r.top = std::min(r.top, p.y);
        r.right = std::max(r.right, p.x);
        r.bottom = std::max(r.bottom, p.y);
    }
    return r;
}

// The XOR outline of the points in pane coordinates: the whole polyline, or one segment.
void DrawPolyOutline(HDC dc, int zoom, int mode)
{
    const std::size_t n = poly.points.size();
    if (n < 2)
        return;
    std::vector<POINT> pane;
    std::size_t from = 0, count = n;
    // The last two points form the newest segment, and mode 2 takes the pair before that. With
    // points A, B, C, mode 1 draws B to C and mode 2 draws A to B.
    if (mode == 1) {
        from = n - 2;
        count = 2;
    } else if (mode == 2) {
        if (n < 3)
            return;
        from = n - 3;
        count = 2;
    }
    for (std::size_t i = from; i < from + count; ++i)
        pane.push_back(ImageToClient(trk.doc, zoom, poly.points[i]));
    // Inverting the pixels makes a second identical drawing erase the first. Callers must
    // therefore draw once with the old points before changing them, and once with the new ones
    // after.
    const int old = SetROP2(dc, R2_NOT);
    const HGDIOBJ pen = SelectObject(dc, GetStockObject(BLACK_PEN));
    Polyline(dc, pane.data(), int(pane.size()));
    SelectObject(dc, pen);
    SetROP2(dc, old);
}

// Toggles the outline: the same call shows it or removes it, depending on what is on screen.
void PolyPreview(int mode)
{
    const HDC dc = GetDC(trk.mainPane);
    DrawPolyOutline(dc, trk.zoomMain, mode);
    ReleaseDC(trk.mainPane, dc);
}

// Ends the outline and hands it over, as a selection shape or as a polygon drawn into the image.
// The points are copied before the state is reset, and the preview is removed while they are still
// unchanged.
void PolyDone()
{
    trk.state = TRK_IDLE;
    RestoreTrackCursor();
    EndTracking();
    PolyPreview(0);
    // The moving point ends the outline; repeated last points add nothing.
    std::vector<POINT> pts = poly.points;
    // Drops repeats that follow each other, so A, A, B, C, C becomes A, B, C. The outline starts
    // with its first point twice and a click doubles the moving one, so such repeats are normal.
    pts.erase(std::unique(pts.begin(), pts.end(), [](POINT a, POINT b) { return a.x == b.x && a.y == b.y; }),
              pts.end());
    const HDC dc = GetDC(trk.mainPane);
    if (trk.selection) {
        SELSPANSHAPE spans{};
        bool runs = false;
        // Fewer than three points enclose no area, so runs stays false and the shape is ended with
        // an empty parameter below.
        if (pts.size() >= 3) {
            const RECT b = BoundsOf(pts);
            runs = RasterizeSelShape(trk.doc, dc, trk.zoomMain, &b, pts.data(), int(pts.size()), trk.kind, RTS_FINAL,
                                     &spans) != 0;
        }
        // The shape begun at the first press is ended on both branches. The spans are a local
        // variable, so they have to be used up during this call.
        if (runs)
            SelectionProc(trk.mainPane, SELM_ENDSHAPE, SEL_SHAPE_SPANS, reinterpret_cast<LPARAM>(&spans));
        else
            SelectionProc(trk.mainPane, SELM_ENDSHAPE, SEL_SHAPE_RECT, 0);
        AfterSelectionShape();
    } else if (pts.size() >= 2) {
        // Two points are enough here, which draws a single line; one point draws nothing.
        const RECT b = BoundsOf(pts);
        const ShapeExtra extra{0, 0, int(pts.size()), pts.data()};
        RenderToolShape(trk.doc, dc, trk.zoomMain, &b, &extra, SHAPE_POLYGON, RTS_FINAL);
    }
    ReleaseDC(trk.mainPane, dc);
    poly = PolyState{};
}

// Removes the preview before tracking ends and the points are cleared, because the drawing depends
// on both. A selection shape that was begun is closed with no spans.
void PolyCancel()
{
    PolyPreview(0);
    trk.state = TRK_IDLE;
    RestoreTrackCursor();
    EndTracking();
    if (trk.selection)
        SelectionProc(trk.mainPane, SELM_ENDSHAPE, SEL_SHAPE_SPANS, 0);
    poly = PolyState{};
}

// ---- The curve ---------------------------------------------------------------------------------------------------

struct CurveState {
    // The first and last entries are the ends of the curve, the middle two are the handles that
    // bend it.
    POINT control[4]{};
    std::vector<POINT> points; // 2 before a handle moved, else 16
    // Index into control of the handle last grabbed, or -1 before the first grab.
    int handle = -1;
    int handleSize = 1;
    bool moved = false;
};
CurveState curve;

// Samples the cubic at 16 values of t from 0 to 1 by repeated interpolation. At t = 0 the result
// is the first control point and at t = 1 the last, so the ends of the curve stay on their
// handles.
std::vector<POINT> BezierPoints(const POINT c[4])
{
    std::vector<POINT> out;
    for (int i = 0; i < 16; ++i) {
        const float t = static_cast<float>(i) / 15.0f;
        float x[4], y[4];
        for (int k = 0; k < 4; ++k) {
            x[k] = static_cast<float>(c[k].x);
            y[k] = static_cast<float>(c[k].y);
        }
        // Each level blends neighbours and leaves one value fewer. For 0, 30, 60, 90 at t = 1/3 it
        // gives 10, 40, 70, then 20, 50, then 30. Working upwards in k is needed, as x[k + 1] must
        // still hold the value of the level before.
        for (int level = 3; level > 0; --level)
            for (int k = 0; k < level; ++k) {
                x[k] = (1 - t) * x[k] + t * x[k + 1];
                y[k] = (1 - t) * y[k] + t * y[k + 1];
            }
        // The cast cuts the fraction off towards zero; it does not round.
        out.push_back(POINT{static_cast<LONG>(x[0]), static_cast<LONG>(y[0])});
    }
    return out;
}

// A square around p in image pixels, with right and bottom exclusive. A size of 5 at (10,10)
// covers 8 up to 13, and a size of 1 covers 10 up to 11.
RECT HandleRect(POINT p)
{
    const int h = curve.handleSize / 2;
    return RECT{p.x - h, p.y - h, p.x - h + curve.handleSize, p.y - h + curve.handleSize};
}

void DrawCurveHandles(HDC dc, int zoom)
{
    const int old = SetROP2(dc, R2_NOT);
    const HGDIOBJ brush = SelectObject(dc, GetStockObject(NULL_BRUSH));
    const HGDIOBJ pen = SelectObject(dc, GetStockObject(BLACK_PEN));
    // All four control points get a square, the two ends included, so the ends can be dragged as
    // well.
    for (const POINT& c : curve.control) {
        const RECT r = HandleRect(c);
        const POINT a = ImageToClient(trk.doc, zoom, POINT{r.left, r.top});
        const POINT b = ImageToClient(trk.doc, zoom, POINT{r.right, r.bottom});
        // In a reduced view the square could shrink to nothing, so it is kept at least 2 client
        // pixels wide and high.
        Rectangle(dc, a.x, a.y, std::max(b.x, a.x + 2), std::max(b.y, a.y + 2));
    }
    SelectObject(dc, pen);
    SelectObject(dc, brush);
    SetROP2(dc, old);
}

// The curve and, once its chord is placed, its handles, XOR on the main pane (drawn or erased).
void DrawCurvePreview(HDC dc, bool handles)
{
    if (curve.points.size() >= 2) {
        const RECT b = BoundsOf(curve.points);
        const ShapeExtra extra{0, 0, int(curve.points.size()), curve.points.data()};
        // Outline mode draws a plain inverted line here; otherwise the shape renderer draws the
        // preview with the tool's own settings.
        if (toolState.fOutlineOnly) {
            std::vector<POINT> pane;
            for (const POINT& p : curve.points)
                pane.push_back(ImageToClient(trk.doc, trk.zoomMain, p));
            const int old = SetROP2(dc, R2_NOT);
            Polyline(dc, pane.data(), int(pane.size()));
            SetROP2(dc, old);
        } else {
            RenderToolShape(trk.doc, dc, trk.zoomMain, &b, &extra, SHAPE_CURVE, RTS_PREVIEW);
        }
    }
    if (handles)
        DrawCurveHandles(dc, trk.zoomMain);
}

void CurvePreview(bool handles)
{
    const HDC dc = GetDC(trk.mainPane);
    DrawCurvePreview(dc, handles);
    ReleaseDC(trk.mainPane, dc);
}

// Removes the preview and, if finish is set, draws the curve into the image. The state is set to
// idle last, because the first line needs it to know what is on screen.
void CurveEnd(bool finish)
{
    // Handles appear once the chord has been placed. Erasing them while the chord is still being
    // dragged would draw them instead.
    CurvePreview(trk.state != TRK_DRAG);
    RestoreTrackCursor();
    EndTracking();
    if (finish && curve.points.size() >= 2) {
        const HDC dc = GetDC(trk.mainPane);
        const RECT b = BoundsOf(curve.points);
        const ShapeExtra extra{0, 0, int(curve.points.size()), curve.points.data()};
        RenderToolShape(trk.doc, dc, trk.zoomMain, &b, &extra, SHAPE_CURVE, RTS_FINAL);
        ReleaseDC(trk.mainPane, dc);
    }
    trk.state = TRK_IDLE;
    curve = CurveState{};
}

// ---- Hand ------------------------------------------------------------------------------------------------------

bool ViewScrolls(HWND doc)
{
    // The record starts at zero, so a document that does not answer counts as one that cannot
    // scroll.
    DOCVIEWINFO v{};
    SendMessage(doc, DCM_GETVIEW, 0, reinterpret_cast<LPARAM>(&v));
    return v.bHBar || v.bVBar;
}

// Keeps the image point grabbed at the press under the mouse by scrolling the view. A press on a
// view without scroll bars starts nothing.
DWORD HandScrollTrack(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    const HWND doc = TrackedDocument();
    switch (msg) {
    case WM_LBUTTONDOWN:
        if (trk.state == TRK_IDLE && ViewScrolls(doc)) {
            trk.state = TRK_DRAG;
            StartTracking(doc, hwnd);
            trk.anchor = ClientToImage(doc, trk.zoomMain, MessagePoint(lParam));
            SetCapture(trk.mainPane);
        }
        return 1;
    case WM_MOUSEMOVE:
        if (trk.state == TRK_DRAG) {
            const POINT p = ClientToImage(doc, trk.zoomMain, MessagePoint(lParam));
            // Grabbed point minus the point now under the mouse: moving the mouse right makes dx
            // negative, so the scroll position falls and the picture follows to the right.
            const int dx = trk.anchor.x - p.x, dy = trk.anchor.y - p.y;
            if (dx || dy) {
                // The reply is old minus new position, the opposite sign of the request, so a
                // complete scroll by 20 returns -20. If 10 was possible, -10 comes back and the
                // anchor is moved.
                const DWORD moved = static_cast<DWORD>(SendMessage(doc, DCM_SCROLLBY, 0, MAKELONG(dx, dy)));
                // Where the view could not scroll as far as asked (at an end), the anchor follows the mouse.
                if (static_cast<short>(LOWORD(moved)) != -dx)
                    trk.anchor.x = p.x;
                if (static_cast<short>(HIWORD(moved)) != -dy)
                    trk.anchor.y = p.y;
            }
            return 1;
        }
        // Without a drag the cursor tells whether the hand could do anything in this view.
        trk.ineffective = !ViewScrolls(doc);
        SetCursor(trk.ineffective ? SecondaryToolCursor() : CurrentToolCursor());
        return 1;
    case WM_LBUTTONUP:
        if (trk.state == TRK_DRAG) {
            trk.state = TRK_IDLE;
            ReleaseCapture();
        }
        return 1;
    case WM_LBUTTONDBLCLK: return 1;
    default: return ToolCommonProc(hwnd, msg, wParam, lParam);
    }
}

// ---- Colour-range searches -------------------------------------------------------------------------------------

// The search from p in the document, or in its floating piece; its counter goes to the status bar, and Escape
// there stops it.
ColorSearch SearchFor(HWND doc, POINT p, BOOL contiguous, BYTE tolRed, BYTE tolGreen, BYTE tolBlue, bool restrictFill)
{
    ColorSearch s;
    s.image = static_cast<MHANDLE>(GetWindowLong(doc, DOCWL_IMAGE));
    s.x = p.x;
    s.y = p.y;
    s.contiguous = contiguous != 0;
    s.tolerance[0] = tolRed;
    s.tolerance[1] = tolGreen;
    s.tolerance[2] = tolBlue;
    const MHANDLE sel = static_cast<MHANDLE>(GetWindowLong(doc, DOCWL_SELECTION));
    // The floating piece is searched if the click lies inside the selection; a click outside it
    // searches the document's own image.
    FLOATSEL piece{};
    if (GetFloatRecord(doc, &piece) && InSelection(doc, p)) {
        // The piece's image, in the document's colours, restricted to the selection; runs in document places.
        RGBQUAD colours[256];
        // The colour table is written into the piece's image itself, so this search changes the
        // piece.
        QIV_MMS_GETCOLTAB(s.image, 0, 256, colours);
        QIV_MMS_SETCOLTAB(piece.hImage, 0, 256, colours);
        s.image = piece.hImage;
        // The search runs in the piece's own coordinates and the offsets take its results back.
        // With the piece at (40,10), a click at (45,12) starts at (5,2), and the runs found are
        // shifted by 40 and 10.
        s.x = p.x - piece.x;
        s.y = p.y - piece.y;
        s.hSel = sel;
        s.selDx = piece.x;
        s.selDy = piece.y;
        s.runDx = piece.x;
        s.runDy = piece.y;
    } else if (restrictFill && HasSelection(doc)) {
        s.hSel = sel;
    }
    // Called during the search with its counter; returning false once Escape is pressed is what
    // stops it.
    s.progress = [](int counter) {
        ShowSearchCounter(STB_EXTRA_COUNTER, counter);
        return !EscapePressed();
    };
    return s;
}

// The search's counter before it begins: every line is still to scan, or no span waits yet.
int StartCounter(const ColorSearch& s)
{
    // A header that cannot be read also starts the counter at 0, and the search goes ahead all the
    // same.
    IMGHEADER h{};
    if (s.contiguous || IsFailure(QIV_MMS_GETIMGHEADER(s.image, &h)))
        return 0;
    return h.wHeight;
}

HGLOBAL RunSearch(const ColorSearch& s)
{
    // The status object has to be a named variable: it then lives until the search has returned,
    // whereas a temporary would end before it started.
    const SearchStatus status(StartCounter(s));
    return SearchColorRange(s);
}

} // namespace

// The current selection does not limit the search, except when the click falls inside a floating
// piece.
HGLOBAL WandColorSearch(HWND hwndDoc, int x, int y, BOOL contiguous, BYTE tolRed, BYTE tolGreen, BYTE tolBlue)
{
    return RunSearch(SearchFor(hwndDoc, POINT{x, y}, contiguous, tolRed, tolGreen, tolBlue, false));
}

HGLOBAL FillColorSearch(HWND hwndDoc, int x, int y, BOOL contiguous, BYTE tolRed, BYTE tolGreen, BYTE tolBlue)
{
    // With a selection or a floating piece present, a start point outside the selection gives a
    // null handle without a search. Callers get the handle back and have to test it.
    if ((HasSelection(hwndDoc) || Floats(hwndDoc)) && !InSelection(hwndDoc, POINT{x, y}))
        return HGLOBAL{};
    return RunSearch(SearchFor(hwndDoc, POINT{x, y}, contiguous, tolRed, tolGreen, tolBlue, true));
}

// A press fixes a point, releasing the button lets the next one follow the mouse, and a double
// click ends the outline. Thus TRK_PLACED means the button is down and TRK_DRAG that it is up. A
// free-hand outline ends at the first release.
DWORD PolyTrack(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_LBUTTONDOWN: {
        // Without an outline of its own the tracker starts one, whatever state another tracker left.
        if (trk.state == TRK_IDLE || poly.points.empty()) {
            if (OtherKeysHeld(wParam))
                return 1;
            const HWND doc = TrackedDocument();
            trk.selection = toolState.wTool == TOOL_SELECT;
            // The kind is kept for the whole outline, so changing the selection shape in the
            // toolbox halfway does not affect it.
            trk.kind = trk.selection ? SelShapeKind(toolState.wSelShape) : SHAPE_POLYGON;
            StartTracking(doc, hwnd);
            ClipTrackCursor();
            const POINT p = ClientToImage(doc, trk.zoomMain, MessagePoint(lParam));
            poly = PolyState{};
            // The start is stored twice, once as the fixed point and once as the moving one, so
            // there is always a segment to draw.
            poly.points = {p, p};
            trk.anchor = p;
            trk.lastClient = MessagePoint(lParam);
            SetCapture(trk.mainPane);
            ShowTrackCursor();
            if (trk.selection) {
                // The combining mode has to be set before the shape begins.
                SelectionProc(trk.mainPane, SELM_SETMODE, 0, SelectionModeParam());
                SelectionProc(trk.mainPane, SELM_BEGINSHAPE, wParam, lParam);
            }
            trk.state = TRK_PLACED;
            return 1;
        }
        // The moving point becomes fixed and a new one starts there.
        const POINT p = poly.points.back();
        if (p.x != trk.anchor.x || p.y != trk.anchor.y)
            trk.anchor = p;
        poly.points.push_back(p);
        trk.state = TRK_PLACED;
        // An outline that reaches the limit is finished as if by a double click, keeping the
        // points gathered so far.
        if (poly.points.size() >= kMaxPolyPoints)
            PolyDone();
        return 1;
    }
    case WM_MOUSEMOVE: {
        if (trk.state == TRK_IDLE || poly.points.empty())
            return ToolCommonProc(hwnd, msg, wParam, lParam);
        POINT p;
        // Without a new image point there is nothing to redraw.
        if (!TakeNewImagePoint(lParam, p))
            return 1;
        // Button up: the newest segment is erased, its end moved and the segment drawn again. The
        // fixed segments stay untouched on screen.
        if (trk.state == TRK_DRAG) {
            PolyPreview(1);
            poly.points.back() = p;
            PolyPreview(1);
        } else if (p.x != trk.anchor.x || p.y != trk.anchor.y) {
            // Button held: free-hand vertices along the way.
            poly.points.back() = p;
            // From A, A a move to B gives A, B, B. The newest segment then has no length, so mode
            // 2 draws A to B, and nothing has to be erased first.
            poly.points.push_back(p);
            trk.anchor = p;
            PolyPreview(2);
            if (poly.points.size() >= kMaxPolyPoints)
                PolyDone();
        }
        return 1;
    }
    case WM_LBUTTONUP:
        if (trk.state == TRK_IDLE)
            return 0;
        // For the other shapes the release does not end the outline; it changes to following the
        // mouse with the button up.
        if (trk.kind == SHAPE_FREEHAND)
            PolyDone();
        else
            trk.state = TRK_DRAG;
        return 1;
    case WM_LBUTTONDBLCLK:
        // The button's release after the double click finds the state idle and is ignored above.
        if (trk.state != TRK_IDLE)
            PolyDone();
        return 1;
    case WM_RBUTTONUP:
        if (trk.state == TRK_IDLE)
            return ToolCommonProc(hwnd, msg, wParam, lParam);
        PolyCancel();
        return 1;
    case WM_MDIACTIVATE: return CancelOnDeactivation(wParam, PolyCancel);
    case WM_VIEWPAINTED:
        // The paint has wiped the inverted lines, so the whole outline is drawn once with no
        // erasing before it.
        return RedrawToolPreview(hwnd, wParam, lParam, [](HDC dc, int zoom) { DrawPolyOutline(dc, zoom, 0); });
    default: return ToolCommonProc(hwnd, msg, wParam, lParam);
    }
}

// The first drag sets the chord (TRK_DRAG), its release shows the handles (TRK_PLACED), and
// dragging a handle bends the curve (TRK_HANDLE) until the button goes up. A double click
// finishes, while the right button or a change of document cancels.
DWORD CurveTrack(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_LBUTTONDOWN: {
        // Without a curve of its own the tracker starts one, whatever state another tracker left.
        if (trk.state == TRK_IDLE || curve.points.empty()) {
            if (OtherKeysHeld(wParam))
                return 1;
            const HWND doc = TrackedDocument();
            trk.selection = false;
            trk.kind = SHAPE_CURVE;
            StartTracking(doc, hwnd);
            ClipTrackCursor();
            const POINT p = ClientToImage(doc, trk.zoomMain, MessagePoint(lParam));
            curve = CurveState{};
            // All four points start together at the press; the two middle ones get their places
            // when the button is released.
            for (POINT& c : curve.control)
                c = p;
            curve.handleSize = HandleSize(trk.zoomMain);
            curve.points = {p, p};
            trk.state = TRK_DRAG;
            // Draws the preview for the first time. From here on each change comes between two
            // calls, one to erase and one to draw.
            CurvePreview(false);
            SetCapture(trk.mainPane);
            ShowTrackCursor();
            return 1;
        }
        if (trk.state == TRK_PLACED) {
            const POINT p = ClientToImage(trk.doc, trk.zoomMain, MessagePoint(lParam));
            // The test is made in image pixels. When handles overlap, the one with the lowest
            // index is taken, and a press beside them changes nothing.
            for (int i = 0; i < 4; ++i) {
                const RECT r = HandleRect(curve.control[i]);
                if (p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom) {
                    curve.handle = i;
                    trk.state = TRK_HANDLE;
                    break;
                }
            }
        }
        return 1;
    }
    case WM_MOUSEMOVE: {
        if (trk.state == TRK_IDLE || curve.points.empty())
            return ToolCommonProc(hwnd, msg, wParam, lParam);
        const POINT c = MessagePoint(lParam);
        const POINT p = ClientToImage(trk.doc, trk.zoomMain, c);
        if (trk.state == TRK_DRAG) {
            // If the view scrolled for this move, the chord is left as it is until the next one.
            if (AutoScrollView(c))
                return 1;
            CurvePreview(false);
            // The end is kept in two places, as a control point for the handles and as the second
            // of the two points drawn. They have to stay equal.
            curve.control[3] = p;
            curve.points[1] = p;
            CurvePreview(false);
        } else if (trk.state == TRK_PLACED) {
            bool over = false;
            for (const POINT& k : curve.control) {
                const RECT r = HandleRect(k);
                over = over || (p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom);
            }
            SetCursor(over ? LoadCursor(HINSTANCE{}, IDC_SIZE) : TrackingCursor());
        } else if (trk.state == TRK_HANDLE) {
            const POINT old = curve.control[curve.handle];
            // A move within the same image pixel would erase and redraw the same curve, so it is
            // skipped.
            if (old.x == p.x && old.y == p.y)
                return 1;
            // Has to come before the control point changes, since erasing needs the old curve and
            // the old handle squares. Changing the point first would leave traces on the screen.
            CurvePreview(true);
            curve.control[curve.handle] = p;
            // The first change replaces the two points of the chord with 16 samples; later ones
            // compute all the samples again.
            curve.points = BezierPoints(curve.control);
            curve.moved = true;
            CurvePreview(true);
        }
        return 1;
    }
    case WM_LBUTTONUP:
        if (curve.points.empty())
            return 0;
        if (trk.state == TRK_DRAG) {
            const POINT p0 = curve.control[0], p3 = curve.control[3];
            // A chord without length cannot be placed. The state stays TRK_DRAG, so the end goes
            // on following the mouse and a later release can place it.
            if (p0.x == p3.x && p0.y == p3.y)
                return 1;
            // The handles start at one and two thirds of the chord, which keeps the curve
            // straight: from 10 to 40 they lie at 20 and 30. The division drops fractions.
            curve.control[1] = POINT{p0.x + (p3.x - p0.x) / 3, p0.y + (p3.y - p0.y) / 3};
            curve.control[2] = POINT{p0.x + 2 * (p3.x - p0.x) / 3, p0.y + 2 * (p3.y - p0.y) / 3};
            const HDC dc = GetDC(trk.mainPane);
            // Just the handles are drawn, because the chord is already on screen and a second
            // drawing could erase it.
            DrawCurveHandles(dc, trk.zoomMain);
            ReleaseDC(trk.mainPane, dc);
            trk.state = TRK_PLACED;
        } else if (trk.state == TRK_HANDLE) {
            trk.state = TRK_PLACED;
        }
        return trk.state != TRK_IDLE ? 1 : 0;
    case WM_LBUTTONDBLCLK:
        // Before the chord is placed a double click does nothing.
        if (trk.state == TRK_PLACED || trk.state == TRK_HANDLE)
            CurveEnd(true);
        return 1;
    case WM_RBUTTONUP:
        if (trk.state == TRK_IDLE)
            return ToolCommonProc(hwnd, msg, wParam, lParam);
        CurveEnd(false);
        return 1;
    case WM_MDIACTIVATE: return CancelOnDeactivation(wParam, [] { CurveEnd(false); });
    case WM_VIEWPAINTED:
        // The curve is shown on the main pane only: a repaint there puts it back over the fresh pixels.
        if (trk.state == TRK_IDLE || curve.points.empty() || hwnd != trk.mainPane || !PaintedDC(lParam))
            return 0;
        // Drawn once over fresh pixels; handles are included in the states in which the next erase
        // will expect them.
        DrawCurvePreview(PaintedDC(lParam), trk.state != TRK_DRAG);
        return 1;
    default: return ToolCommonProc(hwnd, msg, wParam, lParam);
    }
}

namespace {

// Tells the selection to drop the move before tracking ends; shared by the right button and the
// change of document.
void CancelFrameMove()
{
    SelectionProc(trk.mainPane, SELM_CANCELMOVE, 0, 0);
    trk.state = TRK_IDLE;
    EndTracking();
}

} // namespace

DWORD MoveFrameTrack(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_LBUTTONDOWN: {
        if (trk.state != TRK_IDLE || OtherKeysHeld(wParam))
            return 1;
        const HWND doc = TrackedDocument();
        StartTracking(doc, hwnd);
        const POINT p = ClientToImage(doc, trk.zoomMain, MessagePoint(lParam));
        trk.lastClient = MessagePoint(lParam);
        trk.anchor = p;
        // A press outside the selection leaves the state idle, so the moves and the release that
        // follow do nothing to the frame.
        if (InSelection(doc, p)) {
            SelectionProc(trk.mainPane, SELM_BEGINMOVE, wParam, lParam);
            ClipTrackCursor();
            SetCapture(trk.mainPane);
            trk.state = TRK_DRAG;
        }
        return 1;
    }
    case WM_MOUSEMOVE: {
        if (trk.state != TRK_DRAG)
            return ToolCommonProc(hwnd, msg, wParam, lParam);
        POINT p;
        if (!TakeNewImagePoint(lParam, p))
            return 1;
        // The selection is told of a move when the image pixel changes, so several mouse positions
        // inside one enlarged pixel count as one.
        if (p.x != trk.anchor.x || p.y != trk.anchor.y) {
            trk.anchor = p;
            SelectionProc(trk.mainPane, SELM_MOVE, wParam, lParam);
        }
        return 1;
    }
    case WM_LBUTTONUP:
        if (trk.state != TRK_DRAG)
            return 1;
        // The move is completed first, so that a floating piece is then matched to the selection's
        // final place.
        SelectionProc(trk.mainPane, SELM_ENDMOVE, wParam, lParam);
        if (Floats(trk.doc))
            SyncFloatToSelection(trk.doc, FALSE);
        trk.state = TRK_IDLE;
        EndTracking();
        return 1;
    case WM_RBUTTONUP:
        if (trk.state != TRK_DRAG)
            return ToolCommonProc(hwnd, msg, wParam, lParam);
        CancelFrameMove();
        return 1;
    case WM_MDIACTIVATE: return CancelOnDeactivation(wParam, CancelFrameMove);
    default: return ToolCommonProc(hwnd, msg, wParam, lParam);
    }
}

// With a floating piece the hand moves its frame, otherwise it scrolls the view. The choice is
// made anew for each message.
DWORD HandToolProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (Floats(TrackedDocument()))
        return MoveFrameTrack(hwnd, msg, wParam, lParam);
    return HandScrollTrack(hwnd, msg, wParam, lParam);
}

// Airbrush, pen and eraser share this path and differ in bitmap and stamp kind. One stamp is made
// at the press and one for each new image point the mouse reports; this function adds none in
// between.
DWORD StrokeTrack(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    const HBITMAP pattern = toolState.wTool == TOOL_AIRBRUSH ? toolState.hbmAirbrush
                            : toolState.wTool == TOOL_PEN    ? toolState.hbmPen
                                                             : toolState.hbmEraser;
    const int kind = toolState.wTool == TOOL_AIRBRUSH ? STAMP_AIRBRUSH
                     : toolState.wTool == TOOL_PEN    ? STAMP_PEN
                                                      : STAMP_ERASER;
    switch (msg) {
    case WM_LBUTTONDOWN: {
        if (trk.state != TRK_IDLE || OtherKeysHeld(wParam))
            return 1;
        const HWND doc = TrackedDocument();
        StartTracking(doc, hwnd);
        ClipTrackCursor();
        const POINT p = ClientToImage(doc, trk.zoomMain, MessagePoint(lParam));
        trk.anchor = p;
        trk.lastClient = MessagePoint(lParam);
        // Undo covers the selection's bounds, or the whole image.
        RECT area{};
        const MHANDLE sel = static_cast<MHANDLE>(GetWindowLong(doc, DOCWL_SELECTION));
        // Without a selection handle, or when its rectangle cannot be read, the area is the whole
        // image.
        if (!sel || !QIV_SEL_GETSELECTIONRECT(sel, &area)) {
            IMGHEADEREXT h{};
            QIV_MMS_GETIMGHEADEREXT(static_cast<MHANDLE>(GetWindowLong(doc, DOCWL_IMAGE)), &h);
            area = RECT{0, 0, h.wWidth, h.wHeight};
        }
        const LRESULT saved =
            SendMessage(doc, DCM_SAVEUNDO, UL_TOOL_BASE + toolState.wTool, reinterpret_cast<LPARAM>(&area));
        // If undo could not be saved, either by a zero reply or by a failure code, the stroke ends
        // before anything is stamped. The state is still idle, so the moves that follow draw
        // nothing.
        if (!saved || IsFailure(static_cast<DWORD>(saved))) {
            EndTracking();
            return 1;
        }
        trk.state = TRK_DRAG;
        // Stamped at once, so a click without movement leaves a mark. It has to follow the undo
        // copy, which would otherwise contain it.
        StampPattern(doc, p, pattern, kind);
        SetCapture(trk.mainPane);
        return 1;
    }
    case WM_MOUSEMOVE: {
        if (trk.state != TRK_DRAG)
            return ToolCommonProc(hwnd, msg, wParam, lParam);
        POINT p;
        if (!TakeNewImagePoint(lParam, p))
            return 1;
        // Resting on the same pixel adds no stamp, so the paint does not build up there.
        if (p.x != trk.anchor.x || p.y != trk.anchor.y) {
            trk.anchor = p;
            StampPattern(trk.doc, p, pattern, kind);
        } else {
            ClipTrackCursor();
        }
        return 1;
    }
    case WM_LBUTTONUP:
        if (trk.state == TRK_DRAG) {
            trk.state = TRK_IDLE;
            EndTracking();
        }
        return 1;
    default: return ToolCommonProc(hwnd, msg, wParam, lParam);
    }
}

// Reads colours without starting to track, so it holds no capture and leaves no state besides the
// anchor.
DWORD ProbeToolProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    const HWND doc = TrackedDocument();
    switch (msg) {
    case WM_LBUTTONDOWN: {
        // Uses the zoom of the pane under the mouse and not that of the main pane, so both panes
        // of double view give the right pixel.
        const POINT p = ClientToImage(doc, PaneZoom(hwnd), MessagePoint(lParam));
        trk.anchor = p;
        // A click passes the chosen probe mode on, whereas a plain move passes 0.
        ReadProbeColor(doc, p.x, p.y, toolState.wProbeMode);
        return 1;
    }
    case WM_MOUSEMOVE: {
        const POINT p = ClientToImage(doc, PaneZoom(hwnd), MessagePoint(lParam));
        // Reads once for each image pixel, not for each mouse message.
        if (p.x != trk.anchor.x || p.y != trk.anchor.y) {
            trk.anchor = p;
            ReadProbeColor(doc, p.x, p.y, 0);
        }
        ToolCommonProc(hwnd, WM_SETCURSOR, 0, HTCLIENT);
        return 1;
    }
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK: return 1;
    default: return ToolCommonProc(hwnd, msg, wParam, lParam);
    }
}

// The whole fill happens at the press: the tool sets no tracking state, and release and double
// click are swallowed.
DWORD FillToolProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg != WM_LBUTTONDOWN)
        return msg == WM_LBUTTONUP || msg == WM_LBUTTONDBLCLK ? 1 : ToolCommonProc(hwnd, msg, wParam, lParam);
    const HWND doc = TrackedDocument();
    StartTracking(doc, hwnd);
    const POINT p = ClientToImage(doc, trk.zoomMain, MessagePoint(lParam));
    // FillColorSearch makes this test too; made here, it leaves before the wait cursor and the
    // status text change.
    if (HasSelection(doc) && !InSelection(doc, p))
        return 1;
    {
        // The wait cursor lasts to the end of this block, which covers both the search and the
        // filling.
        WaitCursor wait;
        const COLORRANGEOPT& o = toolState.croFill;
        const HGLOBAL runs = FillColorSearch(doc, p.x, p.y, o.fContiguous, o.bTolRed, o.bTolGreen, o.bTolBlue);
        // A null handle means there is nothing to fill, for instance with a floating piece and a
        // click outside its selection.
        if (runs)
            FillRuns(doc, runs, FALSE, TRUE);
    }
    ShowToolStatusId(IDS_TOOL_READY);
    return 1;
}

// Treats the click as a whole selection shape: begun here, searched for, and ended with the runs
// as its spans.
DWORD WandToolProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg != WM_LBUTTONDOWN)
        return msg == WM_LBUTTONUP || msg == WM_LBUTTONDBLCLK ? 1 : ToolCommonProc(hwnd, msg, wParam, lParam);
    const HWND doc = TrackedDocument();
    StartTracking(doc, hwnd);
    // The mode and the beginning of the shape come before the search, so the result is combined in
    // the way chosen at the click.
    SelectionProc(trk.mainPane, SELM_SETMODE, 0, SelectionModeParam());
    SelectionProc(trk.mainPane, SELM_BEGINSHAPE, wParam, lParam);
    const POINT p = ClientToImage(doc, trk.zoomMain, MessagePoint(lParam));
    HGLOBAL runs{};
    {
        WaitCursor wait;
        const COLORRANGEOPT& o = toolState.croWand;
        runs = WandColorSearch(doc, p.x, p.y, o.fContiguous, o.bTolRed, o.bTolGreen, o.bTolBlue);
    }
    SELSPANSHAPE shape{0, 0, runs};
    // The shape is ended even when the search gives nothing, with 0 in place of the spans;
    // otherwise the one begun above would stay open.
    SelectionProc(trk.mainPane, SELM_ENDSHAPE, SEL_SHAPE_SPANS, runs ? reinterpret_cast<LPARAM>(&shape) : 0);
    ShowToolStatusId(IDS_TOOL_READY);
    trk.state = TRK_IDLE;
    // Posted and not sent, so the floating piece is updated after this message has been handled
    // and the selection is complete.
    if (Floats(doc))
        PostMessage(doc, DCM_FLOATUPDATE, FLOATUPDATE_COMBINE, MAKELONG(toolState.wSelShape, toolState.wSelCombine));
    return 1;
}
