// The editor's one undo record. It belongs to one document at a time and holds what is needed to swap the last
// change back; undo and redo are the same exchange, so each swap flips the record between the two.
#include "commands.h"
#include "composition.h"
#include "document.h"
#include "floatsel.h"
#include "frame.h"
#include "menu_state.h"
#include "program.h"
#include "tools.h"
#include "transforms.h"

#include "qivsel.h"

namespace {

// The palette window's request to redraw its colour grid.
constexpr UINT kPaletteRedrawColours = 1129;

UndoRecord record;

bool HasFloat(HWND doc)
{
    return doc && GetWindowWord(doc, DOCWW_FLOAT) != 0;
}

void MarkModified(HWND doc)
{
    SetDocFlags(doc, GetDocFlags(doc) | DOCF_MODIFIED);
}

void TellSelection(HWND owner)
{
    QIV_SEL_QIVSELECTIONPROC(owner, owner, SELM_DISCARDUNDO, 1, 0);
}

void FreeData(WORD kind, DWORD data)
{
    switch (kind) {
    case UNDO_FLOAT:
    case UNDO_FLOATLIFT:
        if (LOWORD(data) != 0xFFFF && LOWORD(data) != 0)
            FreeFloatRecord(HGLOBAL(LOWORD(data)));
        break;
    case UNDO_FLOATMERGE:
        if (HIWORD(data))
            FreeFloatRecord(HGLOBAL(HIWORD(data)));
        if (LOWORD(data) != 0xFFFF && LOWORD(data) != 0)
            FreeFloatRecord(HGLOBAL(LOWORD(data)));
        break;
    default: QIV_MMS_FREEIMG(data); break;
    }
}

void Clear()
{
    record.data = 0;
    record.owner = {};
}

// Drops the record before a new one for doc is made, marking doc modified and telling the selection engine
// as the kinds require.
void DropPrevious(HWND doc, WORD flags)
{
    const WORD kind = flags & 0xF;
    const bool quiet = (flags & UNDOF_NOSELNOTIFY) != 0;
    if (record.owner == doc && doc) {
        if (!HasFloat(doc)) {
            if (kind != UNDO_LABEL) {
                MarkModified(doc);
                if (!quiet)
                    TellSelection(doc);
            }
        } else if (kind != UNDO_LABEL && !quiet) {
            TellSelection(doc);
        }
    } else if (kind != UNDO_LABEL) {
        if (record.owner && IsWindow(record.owner))
            TellSelection(record.owner);
        if (!HasFloat(doc))
            MarkModified(doc);
    }
    if (record.owner && record.data)
        FreeData(record.kind, record.data);
    Clear();
}

void UpdateSaveItems(HWND doc)
{
    const HMENU menu = GetMenu(hwndFrame);
    if (!menu)
        return;
    const WORD flags = GetDocFlags(doc);
    const UINT state =
        (flags & DOCF_MODIFIED) && !(flags & DOCF_UNTITLED) && !(flags & DOCF_READONLY) ? MF_ENABLED : MF_GRAYED;
    EnableMenuItem(menu, IDM_RESTORE,
                   MF_BYCOMMAND | ((flags & DOCF_MODIFIED) && !(flags & DOCF_UNTITLED) ? MF_ENABLED : MF_GRAYED));
    EnableMenuItem(menu, IDM_SAVE, MF_BYCOMMAND | state);
}

void Relayout(HWND doc)
{
    RECT client;
    GetClientRect(doc, &client);
    SendMessage(doc, DCM_RELAYOUT, 0, MAKELONG(client.right, client.bottom));
}

// The image of the document or, while a piece floats, the piece's, with the piece's position.
MHANDLE EditedImage(HWND doc, int& px, int& py)
{
    px = py = 0;
    FLOATSEL piece{};
    if (HasFloat(doc) && GetFloatRecord(doc, &piece)) {
        px = piece.x;
        py = piece.y;
        return piece.hImage;
    }
    return GetDocImage(doc);
}

void ReplaceImage(HWND doc, MHANDLE image)
{
    DOCVIEWINFO view{};
    GetDocView(doc, view);
    RefreshDocView(image, view);
    SetDocView(doc, view);
    SetWindowLong(doc, DOCWL_IMAGE, LONG(image));
}

// The piece goes back into its hole opaque, whatever opacity it was given since the lift: blended with the fill it
// would not give back the pixels it was cut from. The piece kept for the redo keeps its opacity.
void StampLiftedPieceBack(HWND doc, WORD label)
{
    FLOATSEL piece{};
    const bool floating = GetFloatRecord(doc, &piece) != FALSE;
    const WORD opacity = piece.wOpacity;
    if (floating && opacity != 100) {
        piece.wOpacity = 100;
        SetFloatRecord(doc, &piece);
    }
    SendMessage(doc, DCM_FLOATMERGE, label, 0);
    if (!floating || opacity == 100)
        return;
    // A stamp that failed leaves the piece floating; one that worked left it in the merge record.
    const HGLOBAL kept{HasFloat(doc) ? GetWindowWord(doc, DOCWW_FLOAT) : LOWORD(record.data)};
    if (auto* p = kept ? static_cast<FLOATSEL*>(GlobalLock(kept)) : nullptr) {
        p->wOpacity = opacity;
        GlobalUnlock(kept);
    }
}

} // namespace

const UndoRecord& CurrentUndo()
{
    return record;
}

DWORD UndoSave(HWND doc, WORD flags, WORD label, LPARAM data)
{
    const WORD kind = flags & 0xF;
    const bool keep = (flags & UNDOF_KEEP) && kind == UNDO_IMAGE;
    // The record holds the image that a tracked transform reads: a change by anyone else ends the transform first.
    FinishTrackedTransform();
    const UndoRecord before = record;
    record.label = label;
    record.redo = 0;
    if (!keep)
        DropPrevious(doc, flags);
    record.owner = doc;
    record.kind = kind;
    record.data = 0;
    switch (kind) {
    case UNDO_IMAGE:
        if (HasFloat(doc)) {
            record.kind = UNDO_FLOAT;
            record.data = DWORD(WORD(FloatImageAtSelection(doc, static_cast<MHANDLE>(data))));
            // The document owns the image it was given, also when the piece could not take it.
            if (!record.data)
                QIV_MMS_FREEIMG(static_cast<MHANDLE>(data));
        } else {
            QIV_SEL_QIVSELECTIONPROC(doc, doc, SELM_SELECTNONE, 0, 0);
            record.data = GetDocImage(doc);
            ReplaceImage(doc, static_cast<MHANDLE>(data));
            Relayout(doc);
        }
        break;
    case UNDO_RECT: {
        const auto* rect = reinterpret_cast<const RECT*>(data);
        record.rect = rect ? *rect : RECT{};
        int px, py;
        const MHANDLE image = EditedImage(doc, px, py);
        RECT r = record.rect;
        OffsetRect(&r, -px, -py);
        record.data = CopyImageRect(image, &r);
        break;
    }
    case UNDO_FLOAT: record.data = LOWORD(static_cast<DWORD>(data)); break;
    case UNDO_COLORTABLE:
        record.rect = RECT{0, 0, 1, 1};
        record.data = CopyImageRect(GetDocImage(doc), &record.rect);
        break;
    case UNDO_FLOATRECT: {
        const auto* rect = reinterpret_cast<const RECT*>(data);
        record.rect = rect ? *rect : RECT{};
        record.data = CopyImageRect(GetDocImage(doc), &record.rect);
        break;
    }
    case UNDO_FLOATMERGE:
    case UNDO_FLOATLIFT: record.data = static_cast<DWORD>(data); break;
    default: // UNDO_LABEL keeps nothing
        break;
    }
    if (keep) {
        // The image is replaced; the record of the state before the first replacement survives.
        if (record.data)
            FreeData(record.kind, record.data);
        record.owner = doc;
        record.data = before.data;
        record.kind = before.kind;
        record.rect = before.rect;
    }
    UpdateSaveItems(doc);
    return record.data;
}

DWORD UndoSwap(HWND doc)
{
    FinishTrackedTransform();
    if (record.owner != doc || (!record.data && record.kind != UNDO_LABEL))
        return record.data;
    switch (record.kind) {
    case UNDO_IMAGE: {
        const MHANDLE current = GetDocImage(doc);
        ReplaceImage(doc, record.data);
        record.data = current;
        Relayout(doc);
        SendMessage(doc, DCM_INVALIDATE, 0, 0);
        break;
    }
    case UNDO_RECT: {
        SendMessage(doc, DCM_INVALIDATE, 0, reinterpret_cast<LPARAM>(&record.rect));
        int px, py;
        const MHANDLE image = EditedImage(doc, px, py);
        RECT r = record.rect;
        OffsetRect(&r, -px, -py);
        SwapImageRect(image, record.data, &r);
        break;
    }
    case UNDO_FLOAT: {
        const WORD saved = LOWORD(record.data);
        const HGLOBAL current = DetachFloatSelection(doc);
        record.data = current ? WORD(current) : 0xFFFF;
        if (saved != 0xFFFF)
            LiftFloatSelection(doc, HGLOBAL(saved));
        SendMessage(doc, DCM_INVALIDATE, 0, 0);
        break;
    }
    case UNDO_FLOATMERGE:
        RestoreFloatSelection(doc, record.data);
        record.data = 0;
        SendMessage(doc, DCM_INVALIDATE, 0, 0);
        break;
    case UNDO_FLOATLIFT: {
        // Stamping the piece back saves a merge record with the same label; the next swap lifts it again.
        const WORD label = record.label;
        const WORD redo = record.redo;
        StampLiftedPieceBack(doc, label);
        record.redo = redo;
        break;
    }
    case UNDO_COLORTABLE:
        SwapImageRect(GetDocImage(doc), record.data, &record.rect);
        SendMessage(doc, DCM_NEWPALETTE, 0, 0);
        if (hwndPalette) {
            SendMessage(hwndPalette, WM_MDIACTIVATE, 0, 0);
            SendMessage(hwndPalette, kPaletteRedrawColours, 0, 0);
        }
        break;
    case UNDO_FLOATRECT:
        SendMessage(doc, DCM_INVALIDATE, 0, reinterpret_cast<LPARAM>(&record.rect));
        SwapImageRect(GetDocImage(doc), record.data, &record.rect);
        break;
    default: break;
    }
    record.redo ^= 1;
    // The document now differs from what was saved, whichever way the swap went.
    if (record.kind != UNDO_LABEL && IsWindow(doc)) {
        MarkModified(doc);
        UpdateSaveItems(doc);
    }
    return record.data;
}

void UndoDiscard(HWND doc)
{
    if (!doc || record.owner != doc)
        return;
    if (IsWindow(doc))
        TellSelection(doc);
    if (record.data)
        FreeData(record.kind, record.data);
    Clear();
}
