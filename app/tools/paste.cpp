// The paste modes: fetching and converting the pasted image, the six handlers, and pasting as a new document.
#include "paste.h"

#include "composition.h"
#include "floatsel.h"
#include "rects.h"
#include "selection_masks.h"
#include "tools.h"

#include "commands.h"
#include "dialog_links.h"
#include "docwindow.h"
#include "frame.h"
#include "program.h"
#include "qivcap.h"
#include "qivmms_guards.h"
#include "qivsel.h"

#include <algorithm>
#include <vector>

// The document half of the program: bound when it is linked in.
[[gnu::weak]] bool IsPasteCompatible(MHANDLE docImage, MHANDLE image);
// A weak function that nothing defines has a null address, so the callers below test the name
// itself before they call it; a new call needs the same test.
[[gnu::weak]] MHANDLE ConvertToDocFormat(MHANDLE docImage, MHANDLE image);
[[gnu::weak]] MHANDLE LoadImageFile(LPCSTR name);
[[gnu::weak]] HWND CreateDocumentWindow(LPCSTR name, MHANDLE image);

namespace {

// The state of the one paste in progress, shared by PasteCommand and the handlers. It owns image,
// mask and hUnder, which FreePasted releases; docImage and selection are borrowed from the
// document window and are not freed here.
struct Paste {
    HWND doc{};
    WORD mode = 0;
    MHANDLE image = 0;
    MHANDLE mask = 0;
    MHANDLE docImage = 0;
    MHANDLE selection = 0;
    RECT rcPaste{}; // where the image lies, document coordinates
    RECT rcSel{};
    // The clipped part of rcPaste that was last shown or written. Undo, restoring and redrawing
    // use it, so it has to stay unchanged until the old placement is taken back.
    RECT rcHit{};
    MHANDLE hUnder = 0;  // modes 1 and 4: the document pixels that the shown image covers
    bool placed = false; // modes 2, 3, 5, 6: a placement and its undo record are in the document
};
Paste paste;

RECT DocBounds()
{
    IMGHEADEREXT h{};
    QIV_MMS_GETIMGHEADEREXT(paste.docImage, &h);
    return RECT{0, 0, h.wWidth, h.wHeight};
}

// The pane the selection engine draws the outline on: the first visible one.
HWND Pane()
{
    for (int id : {PANE1_ID, PANE2_ID})
        if (const HWND p = GetDlgItem(paste.doc, id); p && IsWindowVisible(p))
            return p;
    return paste.doc;
}

// Zero and the failure value are both skipped, and the variable is cleared afterwards, so freeing
// twice does no harm.
void FreeImage(MHANDLE& image)
{
    if (mms::IsHandle(image))
        QIV_MMS_FREEIMG(image);
    image = 0;
}

void FreePasted()
{
    FreeImage(paste.image);
    FreeImage(paste.mask);
    FreeImage(paste.hUnder);
}

void Send(UINT msg, WPARAM wParam, const RECT& r)
{
    RECT copy = r;
    SendMessage(paste.doc, msg, wParam, reinterpret_cast<LPARAM>(&copy));
}

// The document refuses in two ways, with 0 or with a failure code; both count as not saved, and
// the caller must then leave the pixels alone.
bool SaveUndo(UINT msg, WORD label, const RECT& r)
{
    RECT copy = r;
    const LRESULT saved = SendMessage(paste.doc, msg, label, reinterpret_cast<LPARAM>(&copy));
    return saved != 0 && !IsFailure(static_cast<DWORD>(saved));
}

// Only the position changes: an 80 by 60 image moved to (150, -20) lies at (150, -20, 230, 40).
// Overhanging the document is allowed, because the users of rcPaste clip it into rcHit.
void MoveTo(const POINT& p)
{
    const int w = paste.rcPaste.right - paste.rcPaste.left, h = paste.rcPaste.bottom - paste.rcPaste.top;
    paste.rcPaste = RECT{p.x, p.y, p.x + w, p.y + h};
}

// The pasted image written into the document at rcPaste, through the mask when there is one.
void WriteImage()
{
    if (paste.mask)
        PasteThroughMask(paste.docImage, &paste.rcPaste, paste.image, 0, 0, paste.mask);
    else
        CopyImagePart(paste.docImage, paste.rcPaste.left, paste.rcPaste.top, paste.image);
}

// hUnder was copied from rcHit, so it goes back to that corner and not to the corner of rcPaste.
// It is freed at once, which makes a second call do nothing.
void RestoreUnder()
{
    if (paste.hUnder) {
        CopyImagePart(paste.docImage, paste.rcHit.left, paste.rcHit.top, paste.hUnder);
        Send(DCM_INVALIDATE, 0, paste.rcHit);
        FreeImage(paste.hUnder);
    }
}

// Shows the image at rcPaste, keeping the pixels it covers; false when they cannot be kept.
bool ShowAtPlace()
{
    // In a 200 by 100 document, an 80 by 60 image at (150, -20) gives rcHit (150, 0, 200, 40), and
    // 50 by 40 pixels are kept. An image wholly outside keeps nothing and still counts as shown,
    // so the user can drag it back in.
    paste.rcHit = Intersect(paste.rcPaste, DocBounds());
    if (!IsEmpty(paste.rcHit)) {
        paste.hUnder = QIV_MMS_DUPIMG(paste.docImage, &paste.rcHit);
        if (!mms::IsHandle(paste.hUnder)) {
            // RestoreUnder tests only for a nonzero handle, so a failure value must not stay here.
            paste.hUnder = 0;
            return false;
        }
        WriteImage();
        Send(DCM_REDRAW, 0, paste.rcHit);
    }
    return true;
}

void RestoreSelectionMode()
{
    QIV_SEL_QIVSELECTIONPROC(paste.doc, Pane(), SELM_SETMODE, 0, SelectionModeParam());
}

// Makes the pasted area the selection: the mask placed at the pasted rectangle, or the rectangle.
void SelectPastedArea(const RECT& rc)
{
    // With a mask, rc plays no part: the whole mask is placed at the corner of rcPaste, even where
    // it overhangs the document. The shape's coordinates are 16-bit.
    if (paste.mask) {
        const MHANDLE bytes = MaskToByteImage(paste.mask);
        if (mms::IsHandle(bytes)) {
            SELMASKSHAPE shape{std::int16_t(paste.rcPaste.left), std::int16_t(paste.rcPaste.top), bytes};
            QIV_SEL_QIVSELECTIONPROC(paste.doc, Pane(), SELM_ENDSHAPE, SEL_SHAPE_MASK,
                                     reinterpret_cast<LPARAM>(&shape));
        } else {
            QIV_SEL_QIVSELECTIONPROC(paste.doc, Pane(), SELM_ENDSHAPE, SEL_SHAPE_RECT, 0);
        }
        return;
    }
    RECT r = rc;
    QIV_SEL_QIVSELECTIONPROC(paste.doc, Pane(), SELM_ENDSHAPE, SEL_SHAPE_RECT, reinterpret_cast<LPARAM>(&r));
}

// Takes the size from the image and starts at the document's origin, or at the top left corner of
// the selection's rectangle. rcSel is filled only in the second case, and the handlers of modes 2
// and 5 clip against it.
void Begin(bool atSelection)
{
    IMGHEADEREXT h{};
    QIV_MMS_GETIMGHEADEREXT(paste.image, &h);
    paste.rcPaste = RECT{0, 0, h.wWidth, h.wHeight};
    if (atSelection) {
        QIV_SEL_GETSELECTIONRECT(paste.selection, &paste.rcSel);
        MoveTo(POINT{paste.rcSel.left, paste.rcSel.top});
    }
}

// Called last in PASTE_BEGIN, once the image is in place, so that a paste that could not start
// leaves no tracker running.
void StartTracker()
{
    Send(DCM_PASTEBEGIN, 0, paste.rcPaste);
}

// ---- Modes 1 and 4 ------------------------------------------------------------------------------------------

int PasteDropProc(WORD code, void* arg)
{
    switch (code) {
    case PASTE_BEGIN:
        Begin(false);
        // The selection mode is changed for the length of the paste. Each branch below that ends
        // the paste calls RestoreSelectionMode, and a new exit must do so too.
        QIV_SEL_QIVSELECTIONPROC(paste.doc, Pane(), SELM_SETMODE, 0,
                                 MAKELONG(SEL_MODE_NEW, toolState.wSelShape - IDM_SEL_FREEHAND));
        QIV_SEL_QIVSELECTIONPROC(paste.doc, Pane(), SELM_BEGINSHAPE, 0, 0);
        if (!ShowAtPlace()) {
            RestoreSelectionMode();
            FreePasted();
            return -1;
        }
        StartTracker();
        return 1;
    case PASTE_MOVE:
        // The old pixels go back before the new place is shown. Otherwise ShowAtPlace would copy
        // pixels that already hold the pasted image, and it would overwrite rcHit and the handle
        // needed for restoring.
        RestoreUnder();
        MoveTo(*static_cast<const POINT*>(arg));
        if (!ShowAtPlace()) {
            RestoreSelectionMode();
            QIV_SEL_QIVSELECTIONPROC(paste.doc, Pane(), SELM_ENDSHAPE, SEL_SHAPE_RECT, 0);
            FreePasted();
            return -1;
        }
        return 1;
    case PASTE_CANCEL:
        RestoreSelectionMode();
        QIV_SEL_QIVSELECTIONPROC(paste.doc, Pane(), SELM_ENDSHAPE, SEL_SHAPE_RECT, 0);
        RestoreUnder();
        FreePasted();
        return -1;
    case PASTE_DROP_END: {
        WaitCursor wait;
        // The shown image is removed first, so that the undo record saved below holds the
        // document's own pixels and not the preview.
        RestoreUnder();
        if (paste.mode == PASTE_FLOAT) {
            // The piece stands at the whole pasted rectangle, also where it overhangs the document.
            SelectPastedArea(paste.rcPaste);
            RestoreSelectionMode();
            // The image is handed to the document window, and taking it out of the state keeps
            // FreePasted from freeing it as well. A result of 0 means it was not taken over, so it
            // is freed here.
            const MHANDLE image = std::exchange(paste.image, 0);
            const LRESULT r =
                SendMessage(paste.doc, DCM_FLOATLIFT, UL_PASTE + PASTE_FLOAT - 1 + UNDOF_NOSELNOTIFY, LPARAM(image));
            if (!r)
                QIV_MMS_FREEIMG(image); // the piece was not made
            FreePasted();
            return -1;
        }
        // The shape is ended while the mode set at PASTE_BEGIN is still in force; the user's mode
        // returns only after that.
        SelectPastedArea(paste.rcHit);
        RestoreSelectionMode();
        // Pixels are written only when an undo record stands behind them. With nothing inside the
        // document, or a refused record, the image is left as RestoreUnder put it and the paste
        // ends.
        if (!IsEmpty(paste.rcHit) && SaveUndo(DCM_SAVEUNDO, UL_PASTE + UNDOF_NOSELNOTIFY, paste.rcHit)) {
            WriteImage();
            Send(DCM_INVALIDATE, 0, paste.rcHit);
        }
        FreePasted();
        return -1;
    }
    default: return 1;
    }
}

// ---- Modes 2, 3, 5 and 6 -------------------------------------------------------------------------------------

WORD Label()
{
    // Gives each mode its own undo label: mode 2 yields UL_PASTE + 1 and mode 6 yields UL_PASTE +
    // 5.
    return static_cast<WORD>(UL_PASTE + paste.mode - 1);
}

// Takes the last placement back and drops its record.
void TakeBack(bool drop)
{
    // Without a placement the newest undo record belongs to an earlier step of the user, which
    // must not be undone here. The plain undo (drop false) is for a move, where Place follows at
    // once and saves a new record.
    if (!paste.placed)
        return;
    SendMessage(paste.doc, drop ? DCM_CANCEL : DCM_UNDO, drop ? 0 : 1, 0);
    paste.placed = false;
    if (paste.mode == PASTE_BEHINDFLOAT)
        SyncFloatToSelection(paste.doc, TRUE); // nothing of the paste stays in the piece
}

// A placement that failed part-way (a read or write, or a selected row's mask that could not be read; the
// failure has been told where it happened) is taken back, and the paste ends.
bool Written(DWORD result)
{
    if (!IsFailure(result))
        return true;
    TakeBack(true);
    return false;
}

// Writes one placement (undo first); false when the document refused the undo or the placement failed.
bool Place()
{
    // An empty overlap returns true with placed still false: nothing is written or recorded, but
    // the paste goes on and a later move can bring the image back.
    const RECT doc = DocBounds();
    switch (paste.mode) {
    case PASTE_INSIDE:
    case PASTE_INTOFLOAT: {
        paste.rcHit = Intersect(paste.rcSel, paste.rcPaste);
        if (IsEmpty(paste.rcHit))
            return true;
        if (!SaveUndo(DCM_SAVEUNDO, Label(), paste.rcHit))
            return false;
        // Set before the pixels are written, so that Written can take back a placement that
        // stopped half-way; TakeBack would otherwise return early and leave the part already
        // written.
        paste.placed = true;
        FLOATSEL piece{};
        MHANDLE target = paste.docImage;
        RECT at = paste.rcPaste;
        // The piece's image has its own origin, so the target rectangle is shifted: with the piece
        // at (100, 50), a paste at (120, 60) is written at (20, 10). The selection offsets passed
        // below stay in document coordinates.
        if (paste.mode == PASTE_INTOFLOAT && GetFloatRecord(paste.doc, &piece)) {
            target = piece.hImage;
            OffsetRect(&at, -piece.x, -piece.y);
        }
        const DWORD written =
            paste.mask ? PasteThroughMaskAndSelection(target, &at, paste.image, 0, 0, paste.mask, paste.selection,
                                                      paste.rcPaste.left, paste.rcPaste.top, FALSE)
                       : CopySelectedPixels(target, &at, paste.image, 0, 0, paste.selection, paste.rcPaste.left,
                                            paste.rcPaste.top, FALSE);
        Send(DCM_REDRAW, 0, paste.rcHit);
        return Written(written);
    }
    case PASTE_OUTSIDE: {
        // The record covers the whole clipped image, including pixels inside the selection that
        // the write leaves alone. The final TRUE in the calls below chooses the outside of the
        // selection, where modes 2 and 5 pass FALSE.
        paste.rcHit = Intersect(paste.rcPaste, doc);
        if (IsEmpty(paste.rcHit))
            return true;
        if (!SaveUndo(DCM_SAVEUNDO, Label(), paste.rcHit))
            return false;
        paste.placed = true;
        const DWORD written =
            paste.mask ? PasteThroughMaskAndSelection(paste.docImage, &paste.rcPaste, paste.image, 0, 0, paste.mask,
                                                      paste.selection, paste.rcPaste.left, paste.rcPaste.top, TRUE)
                       : CopySelectedPixels(paste.docImage, &paste.rcPaste, paste.image, 0, 0, paste.selection,
                                            paste.rcPaste.left, paste.rcPaste.top, TRUE);
        Send(DCM_REDRAW, 0, paste.rcHit);
        return Written(written);
    }
    case PASTE_BEHINDFLOAT: {
        paste.rcHit = Intersect(paste.rcPaste, doc);
        if (IsEmpty(paste.rcHit))
            return true;
        if (!SaveUndo(DCM_SAVEFLOATRECT, Label(), paste.rcHit))
            return false;
        paste.placed = true;
        WriteImage();
        Send(DCM_INVALIDATE, 0, paste.rcHit);
        // The piece's pixels outside its shape show the new document pixels.
        SyncFloatToSelection(paste.doc, TRUE);
        return true;
    }
    default: return true;
    }
}

// Unlike modes 1 and 4, these modes keep a real placement with its undo record in the document
// during the drag. Dropping therefore only frees the images, and the last record remains as the
// paste's undo step.
int PasteSelectionProc(WORD code, void* arg)
{
    switch (code) {
    case PASTE_BEGIN:
        Begin(true);
        if (!Place()) {
            FreePasted();
            return -1;
        }
        StartTracker();
        return 1;
    case PASTE_MOVE: {
        MoveTo(*static_cast<const POINT*>(arg));
        // This must be the same overlap that Place computes for the mode. It is worked out
        // beforehand because an empty one drops the record for good, while otherwise the placement
        // is only undone and made anew.
        const RECT hit = paste.mode == PASTE_OUTSIDE || paste.mode == PASTE_BEHINDFLOAT
                             ? Intersect(paste.rcPaste, DocBounds())
                             : Intersect(paste.rcSel, paste.rcPaste);
        if (IsEmpty(hit)) {
            TakeBack(true);
            return 1;
        }
        // The old placement goes first, or the next undo record would contain its pixels.
        TakeBack(false);
        if (!Place()) {
            FreePasted();
            return -1;
        }
        return 1;
    }
    case PASTE_CANCEL:
        TakeBack(true);
        FreePasted();
        return 1;
    case PASTE_DROP_END: FreePasted(); return 1;
    default: return 1;
    }
}

} // namespace

// Takes over the image: the caller may use only the returned handle, since the one passed in is
// freed when a conversion was tried, even if that failed. Without the conversion functions the
// image passes through unchanged.
MHANDLE ToDocumentFormat(HWND doc, MHANDLE image)
{
    if (!mms::IsHandle(image))
        return MMS_NOIMAGE;
    const MHANDLE docImage = static_cast<MHANDLE>(GetWindowLong(doc, DOCWL_IMAGE));
    if (!IsPasteCompatible || !ConvertToDocFormat || IsPasteCompatible(docImage, image))
        return image;
    const MHANDLE converted = ConvertToDocFormat(docImage, image);
    QIV_MMS_FREEIMG(image);
    return mms::IsHandle(converted) ? converted : MMS_NOIMAGE;
}

// Only the image is converted. If that fails, *mask can still hold a handle, which the caller has
// to free, as PasteCommand does.
MHANDLE GetClipboardImage(HWND doc, MHANDLE* mask)
{
    return ToDocumentFormat(doc, ReadClipboardImage(TRUE, mask));
}

MHANDLE GetFileImage(HWND doc)
{
    char path[DLG_PATH_MAX] = {};
    OPENFILEPARAM p{0, path, 0, 0};
    if (!Bound(DLG_OPEN_FILE) || !DLG_OPEN_FILE(hwndFrame, &p) || !LoadImageFile)
        return MMS_NOIMAGE;
    return ToDocumentFormat(doc, LoadImageFile(path));
}

MHANDLE MaskToByteImage(MHANDLE hMask)
{
    IMGINFOEXT info{};
    if (IsFailure(QIV_MMS_GETIMGINFOEXT(hMask, &info)) || info.header.wStoreBits > 8)
        return MMS_NOIMAGE;
    const int w = info.header.wWidth, h = info.header.wHeight;
    IMGINFOEXT out{};
    out.header.wBitsPixel = 8;
    out.header.wWidth = info.header.wWidth;
    out.header.wHeight = info.header.wHeight;
    QIV_MMS_SETDEFAULTEXT(&out.header);
    mms::OwnedImage bytes(QIV_MMS_ALLOCIMGEXT(&out));
    if (!bytes)
        return MMS_NOIMAGE;
    const std::size_t pitch = MaskPitch(w);
    const int batch = BatchRows(pitch);
    std::vector<BYTE> rows(pitch * batch);
    // Copies in batches of rows so that the buffer stays small. With 1000 rows and a batch of 300,
    // the last pass covers rows 900 to 1000, cut by the min. Reading as bytes expands a 1-bit
    // mask; an early return frees the new image through its owner.
    for (int top = 0; top < h; top += batch) {
        const RECT r{0, top, w, std::min(h, top + batch)};
        if (IsFailure(QIV_MMS_READRECT(hMask, &r, rows.data(), MMS_FMT_BYTE)) ||
            IsFailure(QIV_MMS_WRITERECT(bytes.get(), &r, rows.data(), MMS_FMT_STORED, 0, 0)))
            return MMS_NOIMAGE;
    }
    return bytes.release();
}

MHANDLE ReadClipboardImage(BOOL bWithMask, MHANDLE* mask)
{
    if (mask)
        *mask = 0;
    // From here to CloseClipboard there is no return, so the clipboard cannot stay open and
    // blocked for other programs.
    if (!OpenClipboard(hwndFrame))
        return MMS_NOIMAGE;
    MHANDLE image = MMS_NOIMAGE;
    if (bWithMask && mask && cfQIVMask && IsClipboardFormatAvailable(cfQIVMask)) {
        const MHANDLE m = QIV_MMS_DIBTOMHANDLE(GetClipboardData(cfQIVMask));
        *mask = mms::IsHandle(m) ? m : 0;
    }
    if (IsClipboardFormatAvailable(CF_DIB)) {
        // Handles from GetClipboardData belong to the clipboard and are not freed; the DIB made
        // from a bitmap below is our own and is.
        image = QIV_MMS_DIBTOMHANDLE(GetClipboardData(CF_DIB));
    } else if (IsClipboardFormatAvailable(CF_BITMAP)) {
        const HBITMAP bitmap{GetClipboardData(CF_BITMAP).value()};
        HPALETTE palette{};
        if (IsClipboardFormatAvailable(CF_PALETTE))
            palette = HPALETTE{GetClipboardData(CF_PALETTE).value()};
        if (!palette)
            palette = HPALETTE{static_cast<HGDIOBJ>(GetStockObject(DEFAULT_PALETTE)).value()};
        const HGLOBAL dib = wScreenDepth <= 8 ? QIV_CAP_BITMAPTODIB(bitmap, palette) : QIV_CAP_HIBITMAPTODIB(bitmap);
        if (dib) {
            image = QIV_MMS_DIBTOMHANDLE(dib);
            GlobalFree(dib);
        }
    }
    CloseClipboard();
    if (!mms::IsHandle(image)) {
        // A mask is of no use without its image, so it is freed and the caller gets 0 in *mask.
        if (mask && *mask)
            FreeImage(*mask);
        return MMS_NOIMAGE;
    }
    return image;
}

void PasteCommand(HWND hwndDoc, WORD id, MHANDLE hScanned)
{
    // The images of an earlier paste must be freed before the state is reset, or their handles
    // would be lost.
    FreePasted();
    paste = Paste{};
    paste.doc = hwndDoc;
    paste.docImage = static_cast<MHANDLE>(GetWindowLong(hwndDoc, DOCWL_IMAGE));
    paste.selection = static_cast<MHANDLE>(GetWindowLong(hwndDoc, DOCWL_SELECTION));
    MHANDLE image = MMS_NOIMAGE;
    WORD mode = 0;
    // The command id carries both the source and the mode, so the first range that yields a
    // nonzero mode decides where the image comes from.
    if ((mode = PasteModeOf(id, IDM_PASTE_CLIPBOARD)) != 0)
        image = GetClipboardImage(hwndDoc, &paste.mask);
    else if ((mode = PasteModeOf(id, IDM_PASTE_FILE)) != 0)
        image = GetFileImage(hwndDoc);
    else if ((mode = PasteModeOf(id, IDM_PASTE_SCANNED)) != 0)
        image = ToDocumentFormat(hwndDoc, hScanned);
    if (!mms::IsHandle(image) || mode == 0) {
        FreeImage(paste.mask);
        toolState.wFloatMode = FM_NONE;
        return;
    }
    paste.image = image;
    paste.mode = mode;
    // The mode is announced before the handler starts and withdrawn if the handler reports that
    // the paste has already ended.
    toolState.wFloatMode = mode;
    if (PasteModeProc(hwndDoc, mode, PASTE_BEGIN, nullptr) == -1)
        toolState.wFloatMode = FM_NONE;
}

int PasteModeProc(HWND hwndDoc, WORD mode, WORD code, void* arg)
{
    if (mode < PASTE_DROP || mode > PASTE_BEHINDFLOAT)
        return 0;
    // Only the document that started the paste may drive it; another window is told that the paste
    // is over.
    if (hwndDoc != paste.doc)
        return -1;
    switch (mode) {
    case PASTE_DROP:
    case PASTE_FLOAT: return PasteDropProc(code, arg);
    case PASTE_INSIDE:
    case PASTE_OUTSIDE:
    case PASTE_INTOFLOAT:
    case PASTE_BEHINDFLOAT: return PasteSelectionProc(code, arg);
    default: return 0;
    }
}

void PasteAsNewDocument(HWND /*hwndDoc*/)
{
    const MHANDLE image = ReadClipboardImage(FALSE, nullptr);
    if (!mms::IsHandle(image))
        return;
    // The image goes to the new window when one is created; otherwise it is still ours and is
    // freed.
    if (!CreateDocumentWindow || !CreateDocumentWindow(nullptr, image))
        QIV_MMS_FREEIMG(image);
}
