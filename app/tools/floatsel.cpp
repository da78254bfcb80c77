// The floating piece: lifting, placing, moving with the selection, stamping, restoring, and rebuilding it when
// the selection under it is combined with a new shape.
#include "floatsel.h"

#include "composition.h"
#include "tools.h"

#include "docwindow.h"
#include "qivmms_guards.h"
#include "qivsel.h"

#include <algorithm>
#include <vector>

namespace {

// Rows a batch of the stamp; three line sets (document, piece, save image) at most are in use.
constexpr int kStampRows = 36;

MHANDLE DocImage(HWND doc)
{
    return static_cast<MHANDLE>(GetWindowLong(doc, DOCWL_IMAGE));
}

MHANDLE DocSelection(HWND doc)
{
    return static_cast<MHANDLE>(GetWindowLong(doc, DOCWL_SELECTION));
}

HGLOBAL FloatHandle(HWND doc)
{
    return HGLOBAL(GetWindowWord(doc, DOCWW_FLOAT));
}

void SetFloatHandle(HWND doc, HGLOBAL record)
{
    SetWindowWord(doc, DOCWW_FLOAT, record.value());
}

bool ReadRecord(HGLOBAL h, FLOATSEL& out)
{
    if (!h || h == FLOAT_NONE)
        return false;
    const auto* p = static_cast<const FLOATSEL*>(GlobalLock(h));
    if (!p)
        return false;
    out = *p;
    GlobalUnlock(h);
    return true;
}

bool WriteRecord(HGLOBAL h, const FLOATSEL& in)
{
    auto* p = static_cast<FLOATSEL*>(GlobalLock(h));
    if (!p)
        return false;
    *p = in;
    GlobalUnlock(h);
    return true;
}

HGLOBAL NewRecord(const FLOATSEL& in)
{
    const HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(FLOATSEL));
    if (h && !WriteRecord(h, in)) {
        GlobalFree(h);
        return HGLOBAL{};
    }
    return h;
}

IMGHEADEREXT Header(MHANDLE image)
{
    IMGHEADEREXT h{};
    QIV_MMS_GETIMGHEADEREXT(image, &h);
    return h;
}

// The part of the piece inside the document, in document coordinates.
RECT VisiblePart(const FLOATSEL& r)
{
    RECT v{std::max<int>(r.x, 0), std::max<int>(r.y, 0), std::min<int>(r.x + r.cx, r.wDocWidth),
           std::min<int>(r.y + r.cy, r.wDocHeight)};
    if (v.right <= v.left || v.bottom <= v.top)
        return RECT{0, 0, 0, 0};
    return v;
}

void Repaint(HWND doc, const RECT& rect)
{
    if (rect.right > rect.left && rect.bottom > rect.top) {
        RECT r = rect;
        SendMessage(doc, DCM_INVALIDATE, 0, reinterpret_cast<LPARAM>(&r));
    }
}

void RepaintVisible(HWND doc, const FLOATSEL& r)
{
    Repaint(doc, VisiblePart(r));
}

struct Placement {
    int x = 0, y = 0, cx = 0, cy = 0;
    WORD shape = FLOAT_RECT;
};

// False for a selection without tiles: such a selection is empty.
bool Place(MHANDLE hSel, Placement& p)
{
    if (hSel == 0)
        return false;
    p.shape = GetSelectionPlacement(hSel, &p.x, &p.y, &p.cx, &p.cy);
    return p.cx > 0 && p.cy > 0;
}

// Sets the piece's pixels outside the selection's shape to the document pixels beneath them.
DWORD RefillOutsideShape(HWND doc, const FLOATSEL& r)
{
    if (r.wShape == FLOAT_RECT)
        return 0;
    return CopySelectedPixels(r.hImage, nullptr, DocImage(doc), r.x, r.y, DocSelection(doc), r.x, r.y, TRUE);
}

// A new image of the document's format and the size cx x cy, background outside what is copied into it.
MHANDLE NewPieceImage(HWND doc, int cx, int cy)
{
    const MHANDLE image = DocImage(doc);
    mms::OwnedImage piece(AllocImageLike(image, cx, cy));
    if (!piece)
        return piece.failure() ? piece.failure() : MMS_NOIMAGE;
    if (IsFailure(FillImageRect(piece.get(), nullptr, BackColorValue(Header(image).wStoreBits))))
        return MMS_NOIMAGE;
    return piece.release();
}

// Cuts the selection's rectangle out of the document into a new piece record.
bool CutFloatImage(HWND doc, FLOATSEL& out)
{
    Placement p;
    if (!Place(DocSelection(doc), p))
        return false;
    const MHANDLE docImage = DocImage(doc);
    const IMGHEADEREXT h = Header(docImage);
    mms::OwnedImage piece(NewPieceImage(doc, p.cx, p.cy));
    if (!piece)
        return false;
    const RECT from{p.x, p.y, p.x + p.cx, p.y + p.cy};
    // The columns and rows beyond the document keep the background colour.
    if (IsFailure(CopyImagePart(piece.get(), std::max(0, -p.x), std::max(0, -p.y), docImage, &from)))
        return false;
    out = FLOATSEL{piece.release(),    std::int16_t(p.x),
                   std::int16_t(p.y),  std::int16_t(p.cx),
                   std::int16_t(p.cy), 100,
                   h.wWidth,           h.wHeight,
                   h.wBitsPixel,       p.shape};
    return true;
}

// Puts image into the record at the selection, refills its unselected pixels from the document and repaints.
// A piece whose selection was removed keeps its own place: an adjustment or a filter changes its pixels only.
bool PlaceFloatImage(HWND doc, FLOATSEL& r, MHANDLE image)
{
    Placement p;
    const bool selected = Place(DocSelection(doc), p);
    if (!selected) {
        if (r.cx <= 0 || r.cy <= 0)
            return false;
        p = Placement{r.x, r.y, r.cx, r.cy, r.wShape};
    }
    const IMGHEADEREXT h = Header(image);
    r.hImage = image;
    r.x = std::int16_t(p.x);
    r.y = std::int16_t(p.y);
    r.cx = std::int16_t(h.wWidth);
    r.cy = std::int16_t(h.wHeight);
    r.wShape = p.shape;
    if (selected && IsFailure(RefillOutsideShape(doc, r)))
        return false;
    RepaintVisible(doc, r);
    return true;
}

// Writes the piece into the document over its visible part; save receives the document pixels first. Each
// byte blends by the opacity; 1-bit documents copy the bits.
// On a failure the rows already stamped are written back from save, so the document is as it was.
DWORD StampFloatImage(HWND doc, const FLOATSEL& r, MHANDLE save)
{
    const MHANDLE docImage = DocImage(doc);
    const IMGHEADEREXT h = Header(docImage);
    const RECT v = VisiblePart(r);
    if (v.right <= v.left)
        return 0;
    const int width = v.right - v.left;
    const std::size_t pitch = (static_cast<std::size_t>(width) * h.wStoreBits + 31) / 32 * 4;
    std::vector<BYTE> docRows(pitch * kStampRows), pieceRows(pitch * kStampRows);
    const int opacity = r.wOpacity & 0xFF;
    const bool blend = h.wStoreBits != 1 && opacity < 100;
    for (int top = v.top; top < v.bottom; top += kStampRows) {
        const RECT part{v.left, top, v.right, std::min<int>(top + kStampRows, v.bottom)};
        const RECT inPiece{part.left - r.x, part.top - r.y, part.right - r.x, part.bottom - r.y};
        if (const DWORD d = QIV_MMS_READRECT(docImage, &part, docRows.data(), MMS_FMT_STORED); IsFailure(d))
            return d;
        if (const DWORD w = QIV_MMS_WRITERECT(save, &inPiece, docRows.data(), MMS_FMT_STORED, 0, 0); IsFailure(w))
            return w;
        if (const DWORD p = QIV_MMS_READRECT(r.hImage, &inPiece, pieceRows.data(), MMS_FMT_STORED); IsFailure(p))
            return p;
        if (blend) {
            const std::size_t n = pitch * static_cast<std::size_t>(part.bottom - part.top);
            for (std::size_t i = 0; i < n; ++i)
                pieceRows[i] = static_cast<BYTE>((pieceRows[i] * opacity + docRows[i] * (100 - opacity)) / 100);
        }
        if (const DWORD w = QIV_MMS_WRITERECT(docImage, &part, pieceRows.data(), MMS_FMT_STORED, 0, 0); IsFailure(w)) {
            QIV_MMS_WRITERECT(docImage, &part, docRows.data(), MMS_FMT_STORED, 0, 0);
            const RECT done{v.left - r.x, v.top - r.y, v.right - r.x, part.top - r.y};
            CopyImagePart(docImage, v.left, v.top, save, &done);
            return w;
        }
    }
    return 0;
}

} // namespace

WORD GetSelectionPlacement(MHANDLE hSel, int* x, int* y, int* cx, int* cy)
{
    *x = *y = *cx = *cy = 0;
    GMLOCKINFO lock{};
    if (IsFailure(QIV_MMS_GMLOCK(hSel, 0, &lock)) || !lock.lpData)
        return FLOAT_TILES;
    const auto* head = reinterpret_cast<const SELHEADER*>(lock.lpData);
    const SELTILE* tiles = SelTiles(head);
    const int n = head->nTiles;
    WORD shape = FLOAT_TILES;
    if (n > 0) {
        const SELTILE& first = tiles[0];
        const SELTILE& last = tiles[n - 1];
        *y = first.y;
        *cy = last.y + last.cy - first.y;
        if (head->bSingleRect > 0) {
            // A large rectangle is stored as a column of strips.
            *x = first.x;
            *cx = first.cx;
            shape = FLOAT_RECT;
        } else {
            int left = first.x, right = first.x + first.cx;
            bool column = true;
            for (int i = 1; i < n; ++i) {
                left = std::min<int>(left, tiles[i].x);
                right = std::max<int>(right, tiles[i].x + tiles[i].cx);
                column = column && tiles[i].x == first.x && tiles[i].cx == first.cx &&
                         tiles[i].y == tiles[i - 1].y + tiles[i - 1].cy;
            }
            *x = left;
            *cx = right - left;
            shape = column ? FLOAT_COLUMN : FLOAT_TILES;
        }
    }
    QIV_MMS_GMUNLOCK(static_cast<WORD>(lock.wLockId), MMS_UNCHANGED);
    return shape;
}

HGLOBAL LiftFloatSelection(HWND hwndDoc, HGLOBAL hRec)
{
    const HGLOBAL previous = FloatHandle(hwndDoc);
    FLOATSEL old{};
    if (ReadRecord(previous, old))
        RepaintVisible(hwndDoc, old);
    if (hRec && hRec != FLOAT_NONE) {
        SetFloatHandle(hwndDoc, hRec);
        FLOATSEL now{};
        if (ReadRecord(hRec, now))
            RepaintVisible(hwndDoc, now);
        return previous ? previous : FLOAT_NONE;
    }
    if (hRec == FLOAT_NONE) {
        // Undo of the first lift: no piece is to float.
        SetFloatHandle(hwndDoc, HGLOBAL{});
        return previous ? previous : FLOAT_NONE;
    }
    FLOATSEL piece{};
    if (!CutFloatImage(hwndDoc, piece))
        return HGLOBAL{};
    const HGLOBAL record = NewRecord(piece);
    if (!record) {
        QIV_MMS_FREEIMG(piece.hImage);
        return HGLOBAL{};
    }
    SetFloatHandle(hwndDoc, record);
    RepaintVisible(hwndDoc, piece);
    return previous ? previous : FLOAT_NONE;
}

HGLOBAL FloatImageAtSelection(HWND hwndDoc, MHANDLE hImage)
{
    const HGLOBAL previous = FloatHandle(hwndDoc);
    FLOATSEL r{};
    if (ReadRecord(previous, r)) {
        if (r.wOpacity != 0)
            RepaintVisible(hwndDoc, r);
    } else {
        const IMGHEADEREXT h = Header(DocImage(hwndDoc));
        r = FLOATSEL{};
        r.wOpacity = 100;
        r.wDocWidth = h.wWidth;
        r.wDocHeight = h.wHeight;
        r.wBitsPixel = h.wBitsPixel;
    }
    if (!PlaceFloatImage(hwndDoc, r, hImage))
        return HGLOBAL{};
    const HGLOBAL record = NewRecord(r);
    if (!record)
        return HGLOBAL{};
    SetFloatHandle(hwndDoc, record);
    return previous ? previous : FLOAT_NONE;
}

DWORD MergeFloatSelection(HWND hwndDoc)
{
    const HGLOBAL current = FloatHandle(hwndDoc);
    FLOATSEL r{};
    if (!ReadRecord(current, r))
        return 0;
    HGLOBAL saveRecord{};
    if (r.wOpacity != 0) {
        mms::OwnedImage save(AllocImageLike(r.hImage, r.cx, r.cy));
        FLOATSEL s = r;
        s.hImage = save.get();
        const HGLOBAL made = save ? NewRecord(s) : HGLOBAL{};
        if (!made)
            return 0; // nothing stamped, the piece stays
        if (IsFailure(StampFloatImage(hwndDoc, r, save.get()))) {
            GlobalFree(made);
            return 0;
        }
        save.release();
        saveRecord = made;
        RepaintVisible(hwndDoc, r);
    }
    SetFloatHandle(hwndDoc, HGLOBAL{});
    return MAKELONG(current.value(), saveRecord.value());
}

HGLOBAL DetachFloatSelection(HWND hwndDoc)
{
    const HGLOBAL current = FloatHandle(hwndDoc);
    FLOATSEL r{};
    if (!ReadRecord(current, r))
        return HGLOBAL{};
    if (r.wOpacity != 0)
        RepaintVisible(hwndDoc, r);
    SetFloatHandle(hwndDoc, HGLOBAL{});
    return current;
}

int FreeFloatRecord(HGLOBAL hRec)
{
    FLOATSEL r{};
    if (!ReadRecord(hRec, r))
        return -1;
    if (mms::IsHandle(r.hImage))
        QIV_MMS_FREEIMG(r.hImage);
    GlobalFree(hRec);
    return 0;
}

void RestoreFloatSelection(HWND hwndDoc, DWORD saved)
{
    const HGLOBAL previous{LOWORD(saved)};
    const HGLOBAL save{HIWORD(saved)};
    FLOATSEL s{};
    if (!previous || !save || !ReadRecord(save, s))
        return;
    const RECT v = VisiblePart(s);
    const RECT inPiece{v.left - s.x, v.top - s.y, v.right - s.x, v.bottom - s.y};
    if (v.right > v.left)
        CopyImagePart(DocImage(hwndDoc), v.left, v.top, s.hImage, &inPiece);
    FreeFloatRecord(save);
    SetFloatHandle(hwndDoc, previous);
    Repaint(hwndDoc, v);
}

int SyncFloatToSelection(HWND hwndDoc, BOOL bForce)
{
    const HGLOBAL current = FloatHandle(hwndDoc);
    FLOATSEL r{};
    Placement p;
    if (!ReadRecord(current, r) || !Place(DocSelection(hwndDoc), p))
        return -1;
    if (p.x == r.x && p.y == r.y && !bForce) {
        // The piece stays, but what lies beneath it may have changed (an undo): its pixels outside the shape
        // follow, so that a later stamp brings nothing back.
        RefillOutsideShape(hwndDoc, r);
        return 0;
    }
    RepaintVisible(hwndDoc, r);
    r.x = std::int16_t(p.x);
    r.y = std::int16_t(p.y);
    RefillOutsideShape(hwndDoc, r);
    WriteRecord(current, r);
    RepaintVisible(hwndDoc, r);
    return 0;
}

HGLOBAL CombineFloatSelection(HWND hwndDoc, DWORD how)
{
    const WORD combine = HIWORD(how);
    const HGLOBAL current = FloatHandle(hwndDoc);
    FLOATSEL old{};
    if (!ReadRecord(current, old))
        return HGLOBAL{};
    if (combine == IDM_COMBINE_NEW) {
        const HGLOBAL detached = DetachFloatSelection(hwndDoc);
        if (!LiftFloatSelection(hwndDoc, HGLOBAL{})) {
            SetFloatHandle(hwndDoc, detached); // the lift failed: the piece stays as it was
            RepaintVisible(hwndDoc, old);
            return HGLOBAL{};
        }
        return detached;
    }
    Placement p;
    if (!Place(DocSelection(hwndDoc), p)) {
        // The selection emptied: the piece goes, and its record goes to undo once, through the caller.
        PostMessage(hwndDoc, DCM_SELEMPTY, 0, 0);
        return DetachFloatSelection(hwndDoc);
    }
    mms::OwnedImage image(NewPieceImage(hwndDoc, p.cx, p.cy));
    if (!image)
        return HGLOBAL{};
    FLOATSEL r = old;
    const MHANDLE docImage = DocImage(hwndDoc);
    bool done = false;
    if (combine == IDM_COMBINE_ADD) {
        // The new rectangle shows the document, with the old piece at its place.
        const RECT from{p.x, p.y, p.x + p.cx, p.y + p.cy};
        done = !IsFailure(CopyImagePart(image.get(), std::max(0, -p.x), std::max(0, -p.y), docImage, &from)) &&
               !IsFailure(CopyImagePart(image.get(), old.x - p.x, old.y - p.y, old.hImage, nullptr));
        if (done) {
            r.hImage = image.get();
            r.x = std::int16_t(p.x);
            r.y = std::int16_t(p.y);
            r.cx = std::int16_t(p.cx);
            r.cy = std::int16_t(p.cy);
            r.wShape = p.shape;
            RepaintVisible(hwndDoc, r);
        }
    } else {
        // Sub and And: the old piece's pixels at the new bounds; what the piece vacates is repainted too.
        RepaintVisible(hwndDoc, old);
        done = !IsFailure(CopyImagePart(image.get(), old.x - p.x, old.y - p.y, old.hImage, nullptr)) &&
               PlaceFloatImage(hwndDoc, r, image.get());
    }
    const HGLOBAL record = done ? NewRecord(r) : HGLOBAL{};
    if (!record)
        return HGLOBAL{}; // the piece stays as it was
    image.release();
    SetFloatHandle(hwndDoc, record);
    return current;
}

int SetFloatOpacity(HWND hwndDoc, WORD wPercent)
{
    const HGLOBAL current = FloatHandle(hwndDoc);
    FLOATSEL r{};
    if (!ReadRecord(current, r))
        return -1;
    const int previous = r.wOpacity;
    const WORD w = std::min<WORD>(wPercent, 100);
    if (w != r.wOpacity) {
        r.wOpacity = w;
        WriteRecord(current, r);
        RepaintVisible(hwndDoc, r);
    }
    return previous;
}

int GetFloatOpacity(HWND hwndDoc)
{
    FLOATSEL r{};
    return ReadRecord(FloatHandle(hwndDoc), r) ? r.wOpacity : 100;
}

BOOL GetFloatRecord(HWND hwndDoc, FLOATSEL* out)
{
    return ReadRecord(FloatHandle(hwndDoc), *out) ? TRUE : FALSE;
}

BOOL SetFloatRecord(HWND hwndDoc, const FLOATSEL* in)
{
    const HGLOBAL current = FloatHandle(hwndDoc);
    if (!current)
        return FALSE;
    return WriteRecord(current, *in) ? TRUE : FALSE;
}

BOOL SelectionHasTiles(HWND hwndDoc)
{
    RECT r{};
    const MHANDLE hSel = DocSelection(hwndDoc);
    return hSel != 0 && QIV_SEL_GETSELECTIONRECTALL(hSel, &r) ? TRUE : FALSE;
}
