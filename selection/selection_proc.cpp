// The document window's entry into the selection engine, in the manner of a window procedure: creating and
// destroying the selection, the combine mode, shapes, moves, Select All, Select None, Inverse, undo, and the
// outline's life across activation and repaints.
#include "combine.h"
#include "outline_drawing.h"
#include "selection_object.h"

#include "docwindow.h"
#include "export_guard.h"

namespace sel {
namespace {

// WM_VIEWPAINTED of the view protocol: a pane has painted; lParam its PAINTSTRUCT.
constexpr WORD kViewPainted = 1225;

// The handle lives in the document's window data, and 0 means no selection. Combining, emptying,
// inverting and undo may hand back a different handle, so their handlers store the result before
// later messages read it here.
MHANDLE Selection(HWND document)
{
    return static_cast<MHANDLE>(GetWindowLong(document, DOCWL_SELECTION));
}

void StoreSelection(HWND document, MHANDLE h)
{
    SetWindowLong(document, DOCWL_SELECTION, static_cast<LONG>(h));
}

// The message is sent synchronously, so a changed handle has to be stored before this call for the
// document to find the new selection.
void SaveUndoStep(HWND document, MHANDLE h)
{
    if (HasUndo(h))
        SendMessage(document, DCM_SAVEUNDO, 0, 0);
}

// The recorded pane's client area in image coordinates.
RECT PaneArea(HWND document)
{
    // Works on the pane held in the engine state, so the handlers call RecordPanes first. Without
    // a pane window or a readable view the area is empty.
    const Pane& pane = Engine().panes.main;
    View view;
    RECT client{};
    if (!pane.hwnd || !ReadView(document, view))
        return RECT{};
    GetClientRect(pane.hwnd, &client);
    return ClientToImage(view, pane.zoom, client);
}

void EraseOverPane(HWND document, MHANDLE h)
{
    EraseOutline(document, h, PaneArea(document));
}
void ShowOverPane(HWND document, MHANDLE h)
{
    ShowOutline(document, HDC{}, HWND{}, h, PaneArea(document));
}

// The casts to 16 signed bits keep points left of or above the pane negative: a low word of 0xFFFB
// becomes -5, not 65531.
POINT PointToImage(HWND document, LPARAM lParam)
{
    View view;
    ReadView(document, view);
    const POINT client{static_cast<std::int16_t>(LOWORD(static_cast<DWORD>(lParam))),
                       static_cast<std::int16_t>(HIWORD(static_cast<DWORD>(lParam)))};
    return ClientToImage(view, Engine().panes.main.zoom, client);
}

void SetImageSize(MHANDLE h, const View& view)
{
    LockedSelection s(h);
    if (s) {
        s.header().wImageWidth = static_cast<WORD>(view.width);
        s.header().wImageHeight = static_cast<WORD>(view.height);
    }
}

// Combines a shape in the current mode; the shape is the engine's from here on.
void CombineShape(HWND document, HWND pane, const void* data, WORD kind, bool redraw)
{
    EngineState& e = Engine();
    // Built before the mode is examined, so that its destructor frees a mask image or span list on
    // the early returns too.
    Shape shape(data, kind);
    if (shape.empty())
        return;
    const WORD savedMode = e.mode;
    const WORD savedIndex = e.shapeIndex;
    // These flags override the user's mode for this one shape; the saved mode and index are put
    // back at the end.
    if (kind & (SEL_SHAPE_QUIET | SEL_SHAPE_REPLACE)) {
        e.mode = SEL_MODE_NEW | SEL_MODE_QUIET;
        e.shapeIndex = 7;
    }
    const WORD mode = e.mode;
    const bool known = mode <= SEL_MODE_AND || mode == (SEL_MODE_NEW | SEL_MODE_QUIET);
    if (!known) {
        // Any other mode changes nothing; the shape goes with `shape`.
        e.mode = savedMode;
        e.shapeIndex = savedIndex;
        return;
    }
    MHANDLE h = Selection(document);
    RecordPanes(document, pane);
    View view;
    ReadView(document, view);
    SetImageSize(h, view);
    const RECT bounds = shape.bounds();
    // Intersecting can remove tiles far outside the shape, so the whole pane is redrawn; for the
    // other modes the shape's bounds are used.
    const RECT area = mode == SEL_MODE_AND ? PaneArea(document) : bounds;
    // In New mode the old outline is already gone: OnBeginShape or SelectAll erased it over the
    // whole pane, not just within these bounds.
    if (mode != SEL_MODE_NEW && mode != (SEL_MODE_NEW | SEL_MODE_QUIET))
        EraseOutline(document, h, area);
    MHANDLE result = 0;
    switch (mode) {
    case SEL_MODE_ADD: result = CombineAdd(h, shape); break;
    case SEL_MODE_SUB: result = CombineSub(h, shape); break;
    case SEL_MODE_AND: result = CombineAnd(h, shape); break;
    default: result = CombineNew(h, shape); break;
    }
    // On failure h stays the old handle, which is then drawn and stored again; the caller learns
    // of it through e.failed.
    if (result == 0)
        e.failed = 1;
    else
        h = result;
    if (redraw) {
        DocumentOutline& doc = DocOutline(document);
        doc.phase = !doc.phase;
        ShowOutline(document, HDC{}, HWND{}, h, area);
    }
    StoreSelection(document, h);
    if (result != 0 && !(mode & SEL_MODE_QUIET))
        SaveUndoStep(document, h);
    e.mode = savedMode;
    e.shapeIndex = savedIndex;
}

// Select All as New (notify) or quiet New, with or without drawing the new outline.
void SelectAll(HWND document, bool notify, bool redraw)
{
    EngineState& e = Engine();
    if (!IsWindow(document))
        return;
    const HWND pane = VisiblePane(document);
    if (!pane)
        return;
    View view;
    if (!ReadView(document, view))
        return;
    const WORD savedMode = e.mode;
    const WORD savedIndex = e.shapeIndex;
    e.shapeIndex = 3;
    // CombineShape takes its mode from the engine state because the rectangle is passed without
    // flags. The quiet bit set here is what keeps it from sending an undo step.
    e.mode = notify ? SEL_MODE_NEW : SEL_MODE_NEW | SEL_MODE_QUIET;
    RecordPanes(document, pane);
    EraseOverPane(document, Selection(document));
    const RECT all{0, 0, view.width, view.height};
    CombineShape(document, pane, &all, SEL_SHAPE_RECT, redraw);
    e.mode = savedMode;
    e.shapeIndex = savedIndex;
}

void SelectNone(HWND document, bool notify)
{
    if (!IsWindow(document))
        return;
    RecordPanes(document, VisiblePane(document));
    MHANDLE h = Selection(document);
    EraseOverPane(document, h);
    const MHANDLE result = SelectNoneTiles(h);
    if (result == 0) {
        Engine().failed = 1;
        return;
    }
    StoreSelection(document, result);
    if (notify)
        SaveUndoStep(document, result);
}

// Inverse: Select All (so that the undo record holds the previous selection), then the previous selection taken
// out of it. When that fails, the previous selection comes back and the failure is reported.
void Invert(HWND document, bool notify)
{
    if (!IsWindow(document) || !VisiblePane(document))
        return;
    // Quiet and undrawn, since the full selection is just an intermediate state; one undo step is
    // sent at the end for the whole inversion.
    SelectAll(document, false, false);
    if (Engine().failed)
        return;
    MHANDLE h = Selection(document);
    if (const MHANDLE result = InvertTiles(h)) {
        h = result;
    } else {
        // The undo record still holds the selection from before Select All, so swapping it in
        // restores that one.
        if (const MHANDLE back = SwapUndo(h))
            h = back;
        Engine().failed = 1;
    }
    StoreSelection(document, h);
    // The complement of a shape is in general not one rectangle, so the flag is cleared. The lock
    // ends with this statement, before the outline is drawn from the handle.
    if (LockedSelection s(h); s)
        s.header().bSingleRect = 0;
    ShowOverPane(document, h);
    if (notify && !Engine().failed)
        SaveUndoStep(document, h);
}

// Remembers the document as just created so that OnActivate ignores its first activation message.
// A return of 0 tells the caller that no selection could be made.
LRESULT OnCreate(HWND document)
{
    const MHANDLE h = CreateSelection();
    StoreSelection(document, h);
    Forget(document);
    Engine().justCreated = document;
    return h ? 1 : 0;
}

LRESULT OnDestroy(HWND document, MHANDLE h)
{
    Forget(document);
    // Window handles can be reused, so a later document with the same value must not inherit the
    // skipped activation.
    if (Engine().justCreated == document)
        Engine().justCreated = HWND{};
    if (!h)
        return 0;
    DestroySelection(h);
    StoreSelection(document, 0);
    return 0;
}

LRESULT OnActivate(HWND document, MHANDLE h, bool active)
{
    EngineState& e = Engine();
    if (e.justCreated == document) {
        e.justCreated = HWND{};
        return 0;
    }
    RecordPanes(document, VisiblePane(document));
    if (active) {
        ShowOverPane(document, h);
    } else {
        EraseOverPane(document, h);
        // An inactive document gives up its mask lock; the brace-less scope of the if releases the
        // header again at once.
        if (LockedSelection s(h); s && s.count() > 0)
            s.DropMaskCache();
        // Stops QIV_SEL_SELECTTIMER from stepping an outline that has just been erased.
        DocOutline(document).offScreen = true;
    }
    return 0;
}

// In New mode the old outline goes when the drag begins, as the shape will replace it; the other
// modes leave it visible. STATE_SHAPE holds off the timer until OnEndShape clears it.
LRESULT OnBeginShape(HWND document, HWND pane, MHANDLE h)
{
    RecordPanes(document, pane);
    if (Engine().mode == SEL_MODE_NEW)
        EraseOverPane(document, h);
    Engine().bits |= STATE_SHAPE;
    return 0;
}

LRESULT OnEndShape(HWND document, HWND pane, MHANDLE h, WORD kind, LPARAM shape)
{
    EngineState& e = Engine();
    if (shape) {
        // A null shape means the drag gave nothing. In New mode the outline erased by OnBeginShape
        // then has to come back; in the other modes it was not erased.
        CombineShape(document, pane, reinterpret_cast<const void*>(shape), kind, true);
    } else if (e.mode == SEL_MODE_NEW) {
        RecordPanes(document, pane);
        ShowOverPane(document, h);
    }
    e.bits &= static_cast<BYTE>(~STATE_SHAPE);
    return e.failed;
}

LRESULT OnBeginMove(HWND document, HWND pane, MHANDLE h, LPARAM point)
{
    EngineState& e = Engine();
    e.bits |= STATE_MOVE;
    RecordPanes(document, pane);
    const POINT p = PointToImage(document, point);
    EraseOverPane(document, h);
    ShowOverPane(document, h);
    // dragLast follows the pointer from step to step while dragStart stays put, so that OnEndMove
    // can work out the whole distance.
    e.dragStart = e.dragLast = p;
    BeginDrag(h);
    return 1;
}

// Moves by the step since the last message: from dragLast (14, 10) to (17, 12) is a move of (3,
// 2). The outline is erased before the tiles move because it has to be erased where it was drawn.
LRESULT OnMove(HWND document, MHANDLE h, LPARAM point)
{
    EngineState& e = Engine();
    EraseOverPane(document, h);
    const POINT p = PointToImage(document, point);
    MoveTiles(h, p.x - e.dragLast.x, p.y - e.dragLast.y);
    e.dragLast = p;
    ShowOverPane(document, h);
    return 0;
}

LRESULT OnEndMove(HWND document, MHANDLE h, LPARAM point)
{
    EngineState& e = Engine();
    e.bits &= static_cast<BYTE>(~STATE_MOVE);
    const POINT p = PointToImage(document, point);
    EraseOverPane(document, h);
    // Two recorded moves, so that the undo record holds the inverse of the whole drag.
    MoveTiles(h, e.dragStart.x - e.dragLast.x, e.dragStart.y - e.dragLast.y);
    // With a start at x 10, the last step at 17 and the release at 20, the first move is -7, back
    // to the start, and this one is +10.
    MoveTiles(h, p.x - e.dragStart.x, p.y - e.dragStart.y);
    e.dragLast = p;
    ShowOverPane(document, h);
    SaveUndoStep(document, h);
    return 0;
}

LRESULT OnCancelMove(HWND document, MHANDLE h)
{
    Engine().bits &= static_cast<BYTE>(~STATE_MOVE);
    EraseOverPane(document, h);
    CancelMoveTiles(h);
    ShowOverPane(document, h);
    return 0;
}

LRESULT OnViewPainted(HWND document, HWND pane, MHANDLE h, LPARAM paint)
{
    EngineState& e = Engine();
    if (!h || !paint)
        return 0;
    if (!pane || !IsWindowVisible(pane) || IsIconic(document) || e.timer)
        return 0;
    e.bits |= STATE_PAINTING;
    // During a shape or move the recorded pane stays the one in which it began, even if another
    // pane repaints meanwhile.
    if (!(e.bits & (STATE_SHAPE | STATE_MOVE)))
        RecordPanes(document, pane);
    const PAINTSTRUCT& ps = *reinterpret_cast<const PAINTSTRUCT*>(paint);
    View view;
    // Draws except while a New shape is being dragged, when the old outline is meant to stay
    // erased. The clip is the painted rectangle in image coordinates, since the rest of the pane
    // was not painted over.
    if (ReadView(document, view) && ((e.bits & STATE_MOVE) || !(e.bits & STATE_SHAPE) || e.mode != SEL_MODE_NEW))
        ShowOutline(document, ps.hdc, pane, h, ClientToImage(view, PaneZoom(pane), ps.rcPaint));
    e.bits &= static_cast<BYTE>(~STATE_PAINTING);
    return 0;
}

LRESULT OnUndo(HWND document, MHANDLE h)
{
    if (!HasUndo(h))
        return 0;
    const HWND pane = VisiblePane(document);
    if (!pane)
        return 0;
    RecordPanes(document, pane);
    EraseOverPane(document, h);
    const MHANDLE swapped = SwapUndo(h);
    // When the swap fails the current selection stays, and it is stored and drawn again as it was.
    const MHANDLE now = swapped ? swapped : h;
    StoreSelection(document, now);
    ShowOverPane(document, now);
    return 0;
}

LRESULT Dispatch(HWND document, HWND pane, WORD code, WORD wParam, LPARAM lParam)
{
    EngineState& e = Engine();
    if (code == SELM_CREATE)
        return OnCreate(document);
    // Cleared for each message after creation, so that the value returned below tells of this
    // message alone.
    e.failed = 0;
    const MHANDLE h = Selection(document);
    switch (code) {
    case SELM_DESTROY: return OnDestroy(document, h);
    case WM_MDIACTIVATE: return OnActivate(document, h, wParam != 0);
    case SELM_SETMODE:
        e.mode = LOWORD(static_cast<DWORD>(lParam));
        e.shapeIndex = HIWORD(static_cast<DWORD>(lParam));
        return 0;
    case SELM_SELECTALL: SelectAll(document, wParam != 0, true); return e.failed;
    case SELM_SELECTNONE: SelectNone(document, wParam != 0); return e.failed;
    case SELM_INVERT: Invert(document, wParam != 0); return e.failed;
    case SELM_DISCARDUNDO: DiscardUndo(h); return 0;
    case SELM_BEGINSHAPE: return OnBeginShape(document, pane, h);
    case SELM_ENDSHAPE: return OnEndShape(document, pane, h, wParam, lParam);
    case SELM_COMBINE:
        // Combining with no shape empties the selection, without an undo step.
        if (lParam)
            CombineShape(document, pane, reinterpret_cast<const void*>(lParam), wParam, false);
        else
            SelectNone(document, false);
        return e.failed;
    case SELM_BEGINMOVE: return OnBeginMove(document, pane, h, lParam);
    case SELM_MOVE: return OnMove(document, h, lParam);
    case SELM_ENDMOVE: return OnEndMove(document, h, lParam);
    case SELM_CANCELMOVE: return OnCancelMove(document, h);
    case kViewPainted: return OnViewPainted(document, pane, h, lParam);
    case DCM_UNDO: return OnUndo(document, h);
    default: return 0;
    }
}

} // namespace
} // namespace sel

using namespace sel;

extern "C" {

DWORD QIV_SEL_QIVSELECTIONPROC(HWND hwndDoc, HWND hwndPane, WORD wCode, WORD wParam, LPARAM lParam)
{
    // Memory that runs out inside an edit fails the edit (1) and leaves the selection as it was.
    return edge::Guarded(
        [&] {
            // The result is cut to 16 bits and sign-extended, so 0xFFFF comes back as 0xFFFFFFFF.
            return static_cast<DWORD>(static_cast<std::int32_t>(
                static_cast<std::int16_t>(Dispatch(hwndDoc, hwndPane, wCode, wParam, lParam))));
        },
        [] { return DWORD{1}; });
}

int QIV_SEL_SELECTTIMER(HWND hwndDoc, WORD)
{
    // Skips the step while the outline is off screen or a paint, shape or move is in progress,
    // since those erase and draw the outline themselves. The result is 1 either way.
    const EngineState& e = Engine();
    if (DocOutline(hwndDoc).offScreen || (e.bits & (STATE_PAINTING | STATE_SHAPE | STATE_MOVE)))
        return 1;
    // An outline that cannot step for want of memory stays as it is until the next tick.
    edge::Guarded([&] { StepOutline(hwndDoc, Selection(hwndDoc)); }, [] {});
    return 1;
}

} // extern "C"
