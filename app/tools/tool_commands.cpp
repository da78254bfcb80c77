// The tools box's commands: each tool's option dialog stores what it returns in the tool state; the selection
// shape menu's commands choose the shape and combine mode and go to the selection engine through the router.
#include "tool_commands.h"

#include "toolbox.h"
#include "tools.h"

#include "dialog_links.h"
#include "docwindow.h"
#include "program.h"
#include "qivsel.h"

#include <algorithm>
#include <utility>

namespace {

// Carries out the command ids sent to the tools box. A tool's index opens that tool's option
// dialog, whose result goes into toolState; the menu commands and buttons act on the active
// document or change the selection shape and combine mode. A dialog that is not bound or not
// confirmed leaves toolState as it was. Shape and combine choices are stored first, since the
// parameter then sent through Route is built from toolState; without an active document nothing is
// sent and the stored choice remains. ReleaseToolState frees the handles that toolState collects
// here.
void Route(WORD code, WPARAM wParam, LPARAM lParam)
{
    if (hwndActiveDoc)
        RouteToolMessage(hwndActiveDoc, hwndToolsBox, code, wParam, lParam);
}

// The active image's size: the largest allowed sizes of the shape dialogs.
SIZE ActiveImageSize()
{
    // Zeroed first, so without an active document both sides come out as 1, the smallest size
    // returned.
    IMGHEADEREXT h{};
    if (hwndActiveDoc)
        QIV_MMS_GETIMGHEADEREXT(static_cast<MHANDLE>(GetWindowLong(hwndActiveDoc, DOCWL_IMAGE)), &h);
    return SIZE{std::max<int>(1, h.wWidth), std::max<int>(1, h.wHeight)};
}

// Takes over the fresh bitmap and deletes the one it replaces. A null bitmap, as from an unbound
// dialog, keeps the current stamp.
void ReplaceBitmap(HBITMAP& slot, HBITMAP fresh)
{
    if (!fresh)
        return;
    if (slot)
        DeleteObject(slot);
    slot = fresh;
}

void TextOptions(HWND hwnd)
{
    TEXTPARAM text{};
    if (!Bound(DLG_TEXT) || !DLG_TEXT(hwnd, &text))
        return;
    // The library keeps the block it returned for its next call and frees it only after returning a new one;
    // the tool state owns the font.
    if (toolState.tpText.hFont)
        DeleteObject(toolState.tpText.hFont);
    // When the dialog returns the same block again, it must stay allocated: the new parameters
    // stored below still refer to it.
    if (toolState.tpText.hText && toolState.tpText.hText != text.hText)
        GlobalFree(toolState.tpText.hText);
    toolState.tpText = text;
}

// The dialog's result packs two values: a zero high word leaves the options alone, otherwise it
// tells whether the range is connective, and the low byte is the tolerance. A tolerance of 20 is
// stored as 20, 20, 20, the same for all three components.
void RangeOptions(HWND hwnd, WORD set, COLORRANGEOPT& out)
{
    const DWORD r = Bound(DLG_MAGIC) ? DLG_MAGIC(hwnd, set) : 0;
    if (HIWORD(r) == 0)
        return;
    const BYTE tolerance = static_cast<BYTE>(LOWORD(r) & 0xFF);
    out = COLORRANGEOPT{static_cast<WORD>(HIWORD(r) == MAGICRESULT_CONNECTIVE), tolerance, tolerance, tolerance};
}

// Fills the dialog's block from the image size and stored corner values, then copies the answer to
// the shape's options. With square set, the width stands for both sides, so the returned height is
// ignored.
void DrawOptions(HWND hwnd, BYTE kind, DRAWSHAPEOPT& out, bool square, bool round)
{
    const SIZE size = ActiveImageSize();
    DRAWPARAM p{};
    p.bKind = kind;
    p.dwWidth = static_cast<DWORD>(size.cx);
    p.dwHeight = static_cast<DWORD>(square ? size.cx : size.cy);
    p.dwCornerWidth = toolState.nCornerPctX;
    p.dwCornerHeight = toolState.nCornerPctY;
    if (!Bound(DLG_DRAW) || DLG_DRAW(hwnd, &p) != 1)
        return;
    out.fFilled = p.bOutlineOnly == 0;
    out.nLineWidth = p.bLineWidth;
    out.fFixedSize = p.bFreehand == 0;
    // A freehand answer clears only the flag; the previous fixed size stays stored.
    if (out.fFixedSize) {
        out.cxFixed = LOWORD(p.dwWidth);
        out.cyFixed = square ? out.cxFixed : LOWORD(p.dwHeight);
    }
    // The corner values go into the block for each kind of shape but are taken back only for the
    // round rectangle, so the other dialogs can't change them.
    if (round) {
        toolState.nCornerPctX = LOWORD(p.dwCornerWidth);
        toolState.nCornerPctY = LOWORD(p.dwCornerHeight);
    }
}

// Works like DrawOptions for selection shapes: a result of 0 changes nothing, SELRESULT_FIXED
// stores the size too, and another result only turns the fixed size off.
void SelectShapeOptions(HWND hwnd, BYTE shape, SELSHAPEOPT& out, bool square)
{
    const SIZE size = ActiveImageSize();
    SELECTPARAM p{shape, static_cast<DWORD>(size.cx), static_cast<DWORD>(square ? size.cx : size.cy)};
    const int r = Bound(DLG_SELECT) ? DLG_SELECT(hwnd, &p) : 0;
    if (r == 0)
        return;
    out.fFixedSize = r == SELRESULT_FIXED;
    if (out.fFixedSize) {
        out.cxFixed = LOWORD(p.dwWidth);
        out.cyFixed = square ? out.cxFixed : LOWORD(p.dwHeight);
    }
}

void ShapeOptions(HWND hwnd)
{
    switch (toolState.wSelShape) {
    case IDM_SEL_FREEHAND:
        // The result is 0 for no change, so it is tested before the comparison; otherwise a
        // cancelled dialog would switch winding off.
        if (const int r = Bound(DLG_SELPOLYGON) ? DLG_SELPOLYGON(hwnd, 0) : 0)
            toolState.fFreeHandOpt = r == POLYRESULT_WINDING;
        break;
    case IDM_SEL_POLYGON:
        if (const int r = Bound(DLG_SELPOLYGON) ? DLG_SELPOLYGON(hwnd, 1) : 0)
            toolState.fPolygonOpt = r == POLYRESULT_WINDING;
        break;
    case IDM_SEL_SQUARE: SelectShapeOptions(hwnd, SELSHAPE_SQUARE, toolState.ssSquare, true); break;
    case IDM_SEL_RECTANGLE: SelectShapeOptions(hwnd, SELSHAPE_RECT, toolState.ssRect, false); break;
    case IDM_SEL_CIRCLE: SelectShapeOptions(hwnd, SELSHAPE_CIRCLE, toolState.ssCircle, true); break;
    case IDM_SEL_ELLIPSE: SelectShapeOptions(hwnd, SELSHAPE_ELLIPSE, toolState.ssEllipse, false); break;
    case IDM_SEL_MAGICWAND: RangeOptions(hwnd, MAGIC_WAND, toolState.croWand); break;
    default: break; // Move Frame has no options
    }
}

// Checks one item of a group in both popups of the selection menu.
void CheckGroup(WORD first, WORD last, WORD chosen)
{
    const HMENU menu = SelectionMenu();
    if (!menu)
        return;
    // Both popups are updated because ShowSelectionMenu opens popup 1 while a piece floats and
    // popup 0 otherwise. The ids from first to last must be consecutive.
    for (int popup = 0; popup < 2; ++popup)
        if (const HMENU p = GetSubMenu(menu, popup))
            for (WORD id = first; id <= last; ++id)
                CheckMenuItem(p, id, MF_BYCOMMAND | (id == chosen ? MF_CHECKED : MF_UNCHECKED));
}

// Also reached when a floating piece appears or goes, as UpdateFloatButtons sends the shape's
// command to the window. Options is greyed for Move Frame in step with ShapeOptions, which has no
// dialog for it.
void ChooseShape(WORD id)
{
    CheckGroup(IDM_SEL_FREEHAND, IDM_SEL_MOVEFRAME, id);
    if (const HMENU menu = SelectionMenu())
        for (int popup = 0; popup < 2; ++popup)
            if (const HMENU p = GetSubMenu(menu, popup))
                EnableMenuItem(p, IDM_SEL_OPTIONS, MF_BYCOMMAND | (id == IDM_SEL_MOVEFRAME ? MF_GRAYED : MF_ENABLED));
    // The shape must be stored before the next two calls: ReloadToolCursors picks the cursor set
    // by it, and SelectionModeParam packs it into the message.
    toolState.wSelShape = id;
    ReloadToolCursors();
    Route(SELM_SETMODE, 0, SelectionModeParam());
}

bool MouseOverActiveDocument()
{
    if (!hwndActiveDoc)
        return false;
    POINT p;
    GetCursorPos(&p);
    RECT r;
    GetWindowRect(hwndActiveDoc, &r);
    // Both the point and the rectangle are in screen coordinates; the right and bottom edges count
    // as outside.
    return PtInRect(&r, p) != 0;
}

void ChooseCombine(WORD id)
{
    // The offset from IDM_COMBINE_NEW is the index into the loaded cursors, so New is 0. While
    // Move Frame is the shape, the call leaves the cursor unchanged.
    SetSelectionCombineCursor(id - IDM_COMBINE_NEW);
    // Windows asks for a cursor when the mouse moves, so a resting pointer over the document would
    // otherwise keep the old one.
    if (MouseOverActiveDocument())
        SetCursor(CurrentToolCursor());
    CheckGroup(IDM_COMBINE_NEW, IDM_COMBINE_AND, id);
    toolState.wSelCombine = id;
    Route(SELM_SETMODE, 0, SelectionModeParam());
}

} // namespace

LRESULT OnToolsBoxCommand(HWND hwnd, WORD id, LPARAM /*lParam*/)
{
    switch (id) {
    case TOOL_SELECT:
    case IDM_SEL_NONE: Route(SELM_SELECTNONE, 1, 0); return 0;
    case TOOL_HAND: return 0;
    case TOOL_TEXT: TextOptions(hwnd); return 0;
    case TOOL_PROBE:
        // The dialog's answers start at 1 so that 0 can mean no change; an answer of 1 stores mode
        // 0, and 3 stores mode 2.
        if (const int r = Bound(DLG_PROBE) ? DLG_PROBE(hwnd) : 0)
            toolState.wProbeMode = static_cast<WORD>(r - 1);
        return 0;
    case TOOL_AIRBRUSH:
        ReplaceBitmap(toolState.hbmAirbrush, Bound(DLG_AIRBRUSH) ? DLG_AIRBRUSH(hwnd) : HBITMAP{});
        return 0;
    case TOOL_FILL: RangeOptions(hwnd, MAGIC_FILL, toolState.croFill); return 0;
    case TOOL_PEN: {
        HBITMAP b{};
        if (Bound(DLG_PENSHAPE) && DLG_PENSHAPE(hwnd, &b))
            ReplaceBitmap(toolState.hbmPen, b);
        return 0;
    }
    case TOOL_ERASER: {
        HBITMAP b{};
        if (Bound(DLG_ERASERSHAPE) && DLG_ERASERSHAPE(hwnd, &b))
            ReplaceBitmap(toolState.hbmEraser, b);
        return 0;
    }
    case TOOL_LINE:
        // The high word tells whether the dialog was confirmed and the low word holds the width,
        // so a width is stored only with a nonzero high word.
        if (const DWORD r = Bound(DLG_ERASER_PEN_LINE) ? DLG_ERASER_PEN_LINE(hwnd, DLGTOOL_LINE) : 0; HIWORD(r))
            toolState.nLineWidth = LOWORD(r);
        return 0;
    case TOOL_CURVE:
        if (const DWORD r = Bound(DLG_ERASER_PEN_LINE) ? DLG_ERASER_PEN_LINE(hwnd, DLGTOOL_CURVE) : 0; HIWORD(r))
            toolState.nCurveWidth = LOWORD(r);
        return 0;
    case TOOL_SQUARE: DrawOptions(hwnd, DRAWKIND_SQUARE, toolState.dsSquare, true, false); return 0;
    case TOOL_RECTANGLE: DrawOptions(hwnd, DRAWKIND_RECT, toolState.dsRect, false, false); return 0;
    case TOOL_ROUNDRECT: DrawOptions(hwnd, DRAWKIND_ROUNDRECT, toolState.dsRoundRect, false, true); return 0;
    case TOOL_CIRCLE: DrawOptions(hwnd, DRAWKIND_CIRCLE, toolState.dsCircle, true, false); return 0;
    case TOOL_ELLIPSE: DrawOptions(hwnd, DRAWKIND_ELLIPSE, toolState.dsEllipse, false, false); return 0;
    case TOOL_POLYGON: {
        DRAWPOLYPARAM p{};
        if (Bound(DLG_DRAWPOLYGON) && DLG_DRAWPOLYGON(hwnd, &p)) {
            toolState.nPolyLineWidth = p.bLineWidth;
            toolState.fPolyFilled = p.wOutlineOnly == 0;
            toolState.nPolyFillMode = p.wWinding;
        }
        return 0;
    }
    case IDM_SEL_OPTIONS: ShapeOptions(hwnd); return 0;
    case IDM_SEL_ALL: Route(SELM_SELECTALL, 1, 0); return 0;
    case IDM_SEL_INVERSE: Route(SELM_INVERT, 1, 0); return 0;
    case IDM_TB_FLOATMERGE:
        if (hwndActiveDoc)
            SendMessage(hwndActiveDoc, DCM_FLOATMERGE, UL_FLOATMERGE, 0);
        return 0;
    case IDM_TB_FLOATDELETE:
        if (hwndActiveDoc)
            SendMessage(hwndActiveDoc, DCM_FLOATDELETE, UL_FLOATDELETE, 0);
        return 0;
    case IDM_TB_FLOATLIFT:
        if (hwndActiveDoc)
            SendMessage(hwndActiveDoc, DCM_FLOATLIFT, UL_FLOATLIFT, 0);
        return 0;
    default: break;
    }
    // Shape and combine ids are handled as ranges; an id in neither range is ignored.
    if (id >= IDM_SEL_FREEHAND && id <= IDM_SEL_MOVEFRAME)
        ChooseShape(id);
    else if (id >= IDM_COMBINE_NEW && id <= IDM_COMBINE_AND)
        ChooseCombine(id);
    return 0;
}

void ReleaseToolState()
{
    TOOLSTATE& t = toolState;
    if (t.tpText.hFont)
        DeleteObject(t.tpText.hFont);
    if (t.tpText.hText)
        GlobalFree(t.tpText.hText);
    // Cleared after freeing, so a second call finds no handles to free again.
    t.tpText = TEXTPARAM{};
    for (HBITMAP* b : {&t.hbmAirbrush, &t.hbmEraser, &t.hbmPen})
        if (*b)
            DeleteObject(std::exchange(*b, HBITMAP{}));
}
