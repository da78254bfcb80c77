// The document window's messages about its floating piece: lifting, dropping, deleting and rebuilding it, each
// with the undo record that takes it back.
#include "commands.h"
#include "composition.h"
#include "document.h"
#include "floatsel.h"
#include "frame.h"
#include "menu_state.h"
#include "program.h"
#include "tools.h"

namespace {

WORD Label(WPARAM wParam)
{
    return static_cast<WORD>(wParam & UNDO_LABELMASK);
}

WORD Flags(WPARAM wParam)
{
    return static_cast<WORD>(wParam & 0xC000);
}

bool HasFloat(HWND doc)
{
    return GetWindowWord(doc, DOCWW_FLOAT) != 0;
}

// Ends a pending tool state (a polygon being drawn, say) before the piece changes under it.
void EndPendingTool()
{
    if (hwndToolsBox)
        SendMessage(hwndToolsBox, WM_TIMER, 0, 0);
}

// Takes back a lift whose hole could not be filled: the piece, which holds the document's pixels where it lies,
// goes back into the document and is dropped.
void TakeBackLift(HWND doc, MHANDLE docImage, const IMGHEADEREXT& h)
{
    FLOATSEL piece{};
    if (!GetFloatRecord(doc, &piece))
        return;
    const RECT whole{piece.x, piece.y, piece.x + piece.cx, piece.y + piece.cy};
    const RECT bounds{0, 0, h.wWidth, h.wHeight};
    RECT inDoc{};
    if (IntersectRect(&inDoc, &whole, &bounds)) {
        RECT inPiece = inDoc;
        OffsetRect(&inPiece, -piece.x, -piece.y);
        CopyImagePart(docImage, inDoc.left, inDoc.top, piece.hImage, &inPiece);
        SendMessage(doc, DCM_INVALIDATE, 0, reinterpret_cast<LPARAM>(&inDoc));
    }
    FreeFloatRecord(DetachFloatSelection(doc));
}

// A record result of the floating-piece operations: the previous piece, 0xFFFF when there was none, 0 failure.
DWORD RecordData(HGLOBAL previous)
{
    return WORD(previous);
}

LRESULT OnLift(HWND doc, WPARAM wParam, LPARAM image)
{
    WORD kind = Flags(wParam) | UNDO_FLOAT;
    HGLOBAL previous{};
    if (image) {
        previous = FloatImageAtSelection(doc, static_cast<MHANDLE>(image));
    } else {
        if (HasFloat(doc))
            return 0;
        previous = LiftFloatSelection(doc, HGLOBAL{});
        if (previous && !(GetMenuState(GetMenu(hwndFrame), IDM_FLOAT_COPY, MF_BYCOMMAND) & MF_CHECKED)) {
            kind = Flags(wParam) | UNDO_FLOATLIFT;
            const MHANDLE docImage = GetDocImage(doc);
            IMGHEADEREXT h{};
            QIV_MMS_GETIMGHEADEREXT(docImage, &h);
            const MHANDLE selection = static_cast<MHANDLE>(GetWindowLong(doc, DOCWL_SELECTION));
            if (IsFailure(FillSelection(docImage, nullptr, selection, 0, 0, BackColorValue(h.wStoreBits), FALSE))) {
                TakeBackLift(doc, docImage, h);
                return 0;
            }
        }
    }
    if (!previous)
        return 0;
    EndPendingTool();
    return LRESULT(UndoSave(doc, kind, Label(wParam), RecordData(previous)));
}

LRESULT OnDelete(HWND doc, WPARAM wParam)
{
    EndPendingTool();
    if (!HasFloat(doc))
        return 0;
    const HGLOBAL record = DetachFloatSelection(doc);
    return LRESULT(UndoSave(doc, UNDO_FLOAT, Label(wParam), WORD(record)));
}

LRESULT OnMerge(HWND doc, WPARAM wParam)
{
    EndPendingTool();
    if (!HasFloat(doc))
        return 0;
    const DWORD records = MergeFloatSelection(doc);
    SetDocFlags(doc, GetDocFlags(doc) | DOCF_MODIFIED);
    return LRESULT(UndoSave(doc, UNDO_FLOATMERGE, Label(wParam), records));
}

// The selection changed while a piece floats: the piece is replaced, stamped, removed or rebuilt, and the piece
// as it was is kept for undo.
LRESULT OnUpdate(HWND doc, WPARAM wParam, LPARAM lParam)
{
    if (!HasFloat(doc))
        return 0;
    HGLOBAL previous{};
    switch (wParam) {
    case FLOATUPDATE_STAMP:
        if (lParam) {
            previous = FloatImageAtSelection(doc, static_cast<MHANDLE>(lParam));
        } else {
            const DWORD records = MergeFloatSelection(doc);
            previous = HGLOBAL(LOWORD(records));
            // Only the piece is kept for undo; the pixels that the stamp covered stay stamped.
            if (HIWORD(records))
                FreeFloatRecord(HGLOBAL(HIWORD(records)));
            SetDocFlags(doc, GetDocFlags(doc) | DOCF_MODIFIED);
        }
        break;
    case FLOATUPDATE_DETACH:
        previous = lParam ? FloatImageAtSelection(doc, static_cast<MHANDLE>(lParam)) : DetachFloatSelection(doc);
        break;
    case FLOATUPDATE_COMBINE: previous = CombineFloatSelection(doc, static_cast<DWORD>(lParam)); break;
    default: return 0;
    }
    if (previous)
        UndoSave(doc, UNDO_FLOAT | UNDOF_NOSELNOTIFY, UL_FLOATUPDATE, RecordData(previous));
    return 0;
}

} // namespace

LRESULT OnFloatMessage(HWND doc, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case DCM_GETFLOAT:
        if (!lParam)
            return GetWindowWord(doc, DOCWW_FLOAT);
        return GetFloatRecord(doc, reinterpret_cast<FLOATSEL*>(lParam)) ? 1 : 0;
    case DCM_SETFLOAT: return lParam ? SetFloatRecord(doc, reinterpret_cast<const FLOATSEL*>(lParam)) : 0;
    case DCM_FLOATLIFT: return OnLift(doc, wParam, lParam);
    case DCM_FLOATDELETE: return OnDelete(doc, wParam);
    case DCM_FLOATMERGE: return OnMerge(doc, wParam);
    case DCM_FLOATSYNC:
        if (HasFloat(doc))
            SyncFloatToSelection(doc, FALSE);
        return 0;
    case DCM_FLOATUPDATE:
    case DCM_FLOATUPDATE2: return OnUpdate(doc, wParam, lParam);
    case DCM_SAVEFLOATRECT:
        return LRESULT(
            UndoSave(doc, static_cast<WORD>(UNDO_FLOATRECT | (wParam & UNDOF_NOSELNOTIFY)), Label(wParam), lParam));
    default: return 0;
    }
}
