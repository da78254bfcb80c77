// The Edit commands that work on the active document's selection: Cut and Copy put the selected pixels on the
// clipboard as a device-independent bitmap with the selection's shape beside it, Cut and Clear fill the
// selection with the background colour, Fill fills it from a dialog, and Crop makes a new document of it.
// While a piece floats they act on the piece instead of the document image.
#include "commands.h"
#include "composition.h"
#include "document.h"
#include "floatsel.h"
#include "frame.h"
#include "program.h"
#include "selection_masks.h"
#include "status_bar.h"
#include "tools.h"

#include "qivdlg.h"
#include "qivmisc.h"
#include "qivsel.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#include <limits>
#include <vector>

namespace {

constexpr long long kMaxStrip = 32767;

// What an edit works on: the document image at (0, 0), or the floating piece at its place in the document.
struct EditSource {
    MHANDLE image = 0;
    int px = 0, py = 0;
    bool floating = false;
    IMGHEADEREXT h{};
};

EditSource SourceOf(HWND doc)
{
    EditSource s;
    s.image = GetDocImage(doc);
    FLOATSEL piece{};
    if (GetWindowWord(doc, DOCWW_FLOAT) && GetFloatRecord(doc, &piece)) {
        s.image = piece.hImage;
        s.px = piece.x;
        s.py = piece.y;
        s.floating = true;
    }
    QIV_MMS_GETIMGHEADEREXT(s.image, &s.h);
    return s;
}

MHANDLE SelectionOf(HWND doc)
{
    return static_cast<MHANDLE>(GetWindowLong(doc, DOCWL_SELECTION));
}

// The DIB's depth for an image depth: 2-bit images travel as 4-bit, deeper ones as 24-bit.
int DibBits(int bitsPixel)
{
    if (bitsPixel == 1)
        return 1;
    if (bitsPixel <= 4)
        return 4;
    if (bitsPixel <= 8)
        return 8;
    return 24;
}

// A DIB's rows end on a four-byte boundary.
long long DibRowBytes(int width, int bits)
{
    return (static_cast<long long>(width) * bits + 31) / 32 * 4;
}

// The colour table of the DIB: the image's own, or for grey images the ramp of their levels, so that every tone
// arrives as it is shown.
void FillColours(MHANDLE image, const IMGHEADEREXT& h, RGBQUAD* out, int count)
{
    std::array<RGBQUAD, 256> table{};
    QIV_MMS_GETCOLTAB(image, 0, 256, table.data());
    const int levels = 1 << std::min<int>(h.wBitsPixel, 8);
    for (int i = 0; i < count; ++i) {
        if ((h.wFlags & IMGF_GRAY) && h.wBitsPixel <= 8) {
            const BYTE v = static_cast<BYTE>(i < levels ? i * 255 / (levels - 1) : 255);
            out[i] = RGBQUAD{v, v, v, 0};
        } else {
            out[i] = i < 256 ? table[i] : RGBQUAD{};
        }
    }
}

// The bytes of one working pixel for the background colour: an index, or red, green, blue.
std::array<BYTE, 3> FillBytes(const IMGHEADEREXT& h)
{
    if (h.wBitsPixel <= 8)
        return {palState.bBackIndex, 0, 0};
    const COLORREF c = palState.crBack;
    return {GetRValue(c), GetGValue(c), GetBValue(c)};
}

WORD ReadFormat(const IMGHEADEREXT& h)
{
    return h.wBitsPixel <= 8 ? MMS_FMT_NOMINAL : MMS_FMT_BYTE;
}

// One working row (an index a byte, or red, green, blue) as a DIB row of the given depth. A row of no pixels
// writes nothing.
void PackRow(const BYTE* from, BYTE* to, int width, int bits)
{
    if (width <= 0)
        return;
    const auto n = static_cast<std::size_t>(width);
    switch (bits) {
    case 1:
        std::memset(to, 0, (n + 7) / 8);
        for (std::size_t x = 0; x < n; ++x)
            if (from[x])
                to[x / 8] |= static_cast<BYTE>(0x80 >> (x % 8));
        break;
    case 4:
        std::memset(to, 0, (n + 1) / 2);
        for (std::size_t x = 0; x < n; ++x)
            to[x / 2] |= static_cast<BYTE>((from[x] & 0x0F) << ((x % 2) ? 0 : 4));
        break;
    case 8: std::memcpy(to, from, n); break;
    default:
        for (std::size_t x = 0; x < n; ++x) {
            to[3 * x] = from[3 * x + 2];
            to[3 * x + 1] = from[3 * x + 1];
            to[3 * x + 2] = from[3 * x];
        }
        break;
    }
}

// Dots per inch as dots per metre, truncated: an inch is 254 tenths of a millimetre, a metre 10,000.
LONG PelsPerMetre(WORD dpi)
{
    return static_cast<LONG>(DWORD{dpi} * 10000 / 254);
}

// Marks row y's selected pixels of [left, left + width) in mask (nonzero selected). False when a tile covers the
// row and its mask could not be read.
bool MaskRow(const SelectionRows& selection, int y, int left, int width, BYTE* mask)
{
    std::memset(mask, 0, static_cast<std::size_t>(width));
    SELROW row{};
    const SelectionRows::Row got = selection.Get(y, row);
    if (got != SelectionRows::Row::Found)
        return got == SelectionRows::Row::None;
    for (int i = 0; i < row.cx; ++i) {
        const int x = row.x + i - left;
        if (x >= 0 && x < width && (row.lpMask[i] & 0x80))
            mask[x] = 1;
    }
    return true;
}

// A fill that failed part-way is taken back with its undo record: the document stays as it was, and the failure
// has been told where it happened.
void DropFailedChange(HWND doc, DWORD result)
{
    if (IsFailure(result))
        SendMessage(doc, DCM_CANCEL, 0, 0);
}

void Progress(WPARAM code, LPARAM value)
{
    if (hwndStatus)
        SendMessage(hwndStatus, STB_PROGRESS, code, value);
}

} // namespace

// A packed DIB of the selected pixels of rect (source coordinates), unselected ones in the fill colour; for a
// Cut the selected pixels of the source then take the fill colour. offset is the source's place in the
// document. 0 without memory and for an empty rectangle, MMS_NOIMAGE when aborted, a strip failed or the mask of
// a selected row could not be read (the block store then told the user).
HGLOBAL BuildSelectionDIB(HWND doc, HWND status, MHANDLE image, MHANDLE selection, const RECT& rect, POINT offset,
                          BOOL cut, const std::array<BYTE, 3>& fill, bool& aborted)
{
    aborted = false;
    IMGHEADEREXT h{};
    if (IsFailure(QIV_MMS_GETIMGHEADEREXT(image, &h)))
        return {};
    const int width = rect.right - rect.left, height = rect.bottom - rect.top;
    if (width <= 0 || height <= 0)
        return {};
    const int bits = DibBits(h.wBitsPixel);
    const int colours = bits == 24 ? 0 : 1 << bits;
    const long long rowBytes = DibRowBytes(width, bits);
    const long long tableBytes = colours * static_cast<long long>(sizeof(RGBQUAD));
    const long long size = static_cast<long long>(sizeof(BITMAPINFOHEADER)) + tableBytes + rowBytes * height;
    // A global block's size is 32 bits: a larger DIB is refused, never cut short.
    if (size > std::numeric_limits<DWORD>::max())
        return {};
    // Zeroed, so that row padding handed to other programs holds no stale memory.
    const HGLOBAL dib = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE | GMEM_ZEROINIT, static_cast<DWORD>(size));
    if (!dib)
        return {};
    const int bpp = h.wBitsPixel > 8 ? 3 : 1;
    const long long workRow = (static_cast<long long>(width) * bpp + 3) / 4 * 4;
    // At least one row a strip, however wide the image.
    const int rows = static_cast<int>(std::clamp<long long>(kMaxStrip / workRow, 1, height));
    std::vector<BYTE> strip, mask;
    try {
        strip.resize(static_cast<std::size_t>(workRow * rows));
        mask.resize(static_cast<std::size_t>(width) * rows);
    } catch (const std::bad_alloc&) {
        GlobalFree(dib);
        return {};
    }
    const SelectionRows selected(selection);
    if (!selected.readable()) {
        GlobalFree(dib);
        aborted = true;
        return {};
    }
    auto* bytes = static_cast<BYTE*>(GlobalLock(dib));
    auto* bi = reinterpret_cast<BITMAPINFOHEADER*>(bytes);
    *bi = BITMAPINFOHEADER{};
    bi->biSize = sizeof(BITMAPINFOHEADER);
    bi->biWidth = width;
    bi->biHeight = height;
    bi->biPlanes = 1;
    bi->biBitCount = static_cast<WORD>(bits);
    bi->biSizeImage = static_cast<DWORD>(rowBytes * height);
    bi->biXPelsPerMeter = PelsPerMetre(h.wXResolution);
    bi->biYPelsPerMeter = PelsPerMetre(h.wYResolution);
    FillColours(image, h, reinterpret_cast<RGBQUAD*>(bytes + sizeof(BITMAPINFOHEADER)), colours);
    BYTE* pixels = bytes + sizeof(BITMAPINFOHEADER) + tableBytes;
    if (status) {
        Progress(METER_RANGE, MAKELONG(0, height));
        SendMessage(status, STB_ESCHINT, 0, 0);
        SetFocus(status);
    }
    if (cut) {
        RECT inDoc = rect;
        OffsetRect(&inDoc, offset.x, offset.y);
        SendMessage(doc, DCM_SAVEUNDO, UL_CUT, reinterpret_cast<LPARAM>(&inDoc));
        SendMessage(doc, DCM_INVALIDATE, 0, reinterpret_cast<LPARAM>(&inDoc));
    }
    const WORD format = ReadFormat(h);
    int done = 0;
    bool ok = true;
    // Bottom-up, so that the DIB's rows come in their own order.
    for (int bottom = rect.bottom; bottom > rect.top && ok; bottom -= rows) {
        const int top = std::max<int>(rect.top, bottom - rows);
        const int n = bottom - top;
        const RECT r{rect.left, top, rect.right, bottom};
        if (IsFailure(QIV_MMS_READRECT(image, &r, strip.data(), format))) {
            ok = false;
            break;
        }
        // A row whose mask could not be read fails the strip: the block store has said why.
        for (int i = 0; i < n && ok; ++i)
            ok = MaskRow(selected, top + i + offset.y, rect.left + offset.x, width,
                         mask.data() + static_cast<std::ptrdiff_t>(i) * width);
        if (!ok)
            break;
        for (int i = n - 1; i >= 0; --i) {
            BYTE* row = strip.data() + i * workRow;
            const BYTE* m = mask.data() + static_cast<std::ptrdiff_t>(i) * width;
            for (std::ptrdiff_t x = 0; x < width; ++x)
                if (!m[x])
                    std::memcpy(row + x * bpp, fill.data(), static_cast<std::size_t>(bpp));
            PackRow(row, pixels + (done + (n - 1 - i)) * rowBytes, width, bits);
        }
        if (cut) {
            if (IsFailure(QIV_MMS_READRECT(image, &r, strip.data(), format))) {
                ok = false;
                break;
            }
            for (int i = 0; i < n; ++i) {
                BYTE* row = strip.data() + i * workRow;
                const BYTE* m = mask.data() + static_cast<std::ptrdiff_t>(i) * width;
                for (std::ptrdiff_t x = 0; x < width; ++x)
                    if (m[x])
                        std::memcpy(row + x * bpp, fill.data(), static_cast<std::size_t>(bpp));
            }
            if (IsFailure(QIV_MMS_WRITERECT(image, &r, strip.data(), format, 0, 0))) {
                ok = false;
                break;
            }
        }
        done += n;
        if (status) {
            Progress(METER_POS, done);
            if (EscapePressed()) {
                aborted = true;
                ok = false;
            }
        }
    }
    GlobalUnlock(dib);
    if (status)
        Progress(METER_POS, LPARAM(-1));
    if (ok && done == height)
        return dib;
    GlobalFree(dib);
    if (cut)
        SendMessage(doc, DCM_CANCEL, 0, 0);
    aborted = true;
    return {};
}

int CutCopy(HWND doc, BOOL cut)
{
    if (!doc)
        return 0;
    const MHANDLE selection = SelectionOf(doc);
    RECT rect{};
    if (!QIV_SEL_GETSELECTIONRECT(selection, &rect))
        return 0;
    EditSource s = SourceOf(doc);
    // A selection wholly beyond the image's edges comes back limited to an empty or reversed rectangle: it
    // holds none of the image's pixels, as if there were none.
    if (!s.floating && IsRectEmpty(&rect))
        return 0;
    POINT offset{0, 0};
    if (s.floating) {
        // The piece shows the document's colours.
        std::array<RGBQUAD, 256> table{};
        QIV_MMS_GETCOLTAB(GetDocImage(doc), 0, 256, table.data());
        QIV_MMS_SETCOLTAB(s.image, 0, 256, table.data());
        rect = RECT{0, 0, s.h.wWidth, s.h.wHeight};
        offset = POINT{s.px, s.py};
    }
    // The clipboard is taken first: a Cut that could not place its pixels there must not erase them.
    if (!OpenClipboard(hwndFrame))
        return 1;
    // The shape goes beside the pixels of a selection that is not one rectangle. It is made before a Cut changes
    // anything: without it a paste would bring the whole rectangle, so the command fails when it cannot be made
    // (the block store has said why).
    HGLOBAL shape{};
    if (QIV_SEL_ISSINGLERECTSEL(doc) == 0) {
        const MHANDLE mask = MakeSelectionMask(selection, s.floating);
        if (mask != MMS_NOIMAGE) {
            if (!IsFailure(mask)) {
                shape = QIV_MMS_MHANDLETODIB(mask);
                QIV_MMS_FREEIMG(mask);
            }
            if (!shape) {
                CloseClipboard();
                return 0;
            }
        }
    }
    bool aborted = false;
    const HGLOBAL dib =
        BuildSelectionDIB(doc, hwndStatus, s.image, selection, rect, offset, cut, FillBytes(s.h), aborted);
    if (!dib) {
        if (shape)
            GlobalFree(shape);
        CloseClipboard();
        if (!aborted)
            _QIV_MISC_MSGERROR(ERR_NOMEMORY);
        return 0;
    }
    EmptyClipboard();
    SetClipboardData(CF_DIB, dib);
    if (shape)
        SetClipboardData(cfQIVMask, shape);
    CloseClipboard();
    return 1;
}

void ClearCommand(HWND doc)
{
    if (!doc)
        return;
    const EditSource s = SourceOf(doc);
    const MHANDLE selection = SelectionOf(doc);
    RECT rect{};
    if (!QIV_SEL_GETSELECTIONRECT(selection, &rect))
        rect = RECT{0, 0, s.h.wWidth, s.h.wHeight};
    const WaitCursor wait;
    SendMessage(doc, DCM_SAVEUNDO, UL_CLEAR, reinterpret_cast<LPARAM>(&rect));
    const DWORD filled = FillSelection(s.image, nullptr, selection, s.px, s.py, BackColorValue(s.h.wStoreBits), FALSE);
    SendMessage(doc, DCM_INVALIDATE, 0, reinterpret_cast<LPARAM>(&rect));
    DropFailedChange(doc, filled);
}

void FillCommand(HWND doc)
{
    if (!doc)
        return;
    FILLPARAM fill{};
    const int kind = DLG_SELECTION_FILL(doc, &fill);
    if (kind == FILL_CANCEL)
        return;
    const EditSource s = SourceOf(doc);
    const MHANDLE selection = SelectionOf(doc);
    IMGHEADEREXT dh{};
    QIV_MMS_GETIMGHEADEREXT(GetDocImage(doc), &dh);
    RECT rect{};
    if (!QIV_SEL_GETSELECTIONRECT(selection, &rect))
        rect = RECT{0, 0, dh.wWidth, dh.wHeight};
    const WaitCursor wait;
    SendMessage(doc, DCM_SAVEUNDO, UL_FILL, reinterpret_cast<LPARAM>(&rect));
    const DWORD fore = fill.dwColor, back = fill.dwBackColor;
    DWORD filled = 0;
    if (!s.floating) {
        if (kind == FILL_COLOR)
            filled = FillSelection(s.image, &rect, selection, rect.left, rect.top, fore, FALSE);
        else if (kind == FILL_PATTERN_IMAGE)
            filled = FillSelectionPattern(s.image, nullptr, selection, 0, 0, fill.abPattern, fore, back, FALSE);
        else
            filled =
                FillSelectionPattern(s.image, &rect, selection, rect.left, rect.top, fill.abPattern, fore, back, FALSE);
    } else {
        if (kind == FILL_COLOR) {
            filled = FillSelection(s.image, nullptr, selection, s.px, s.py, fore, FALSE);
        } else if (kind == FILL_PATTERN_IMAGE) {
            // The pattern stays anchored at the document's origin.
            const RECT anchor{-s.px, -s.py, s.px + s.h.wWidth, s.py + s.h.wHeight};
            filled = FillSelectionPattern(s.image, &anchor, selection, 0, 0, fill.abPattern, fore, back, FALSE);
        } else {
            filled = FillSelectionPattern(s.image, nullptr, selection, s.px, s.py, fill.abPattern, fore, back, FALSE);
        }
    }
    SendMessage(doc, DCM_INVALIDATE, 0, reinterpret_cast<LPARAM>(&rect));
    DropFailedChange(doc, filled);
}

void CropCommand(HWND doc)
{
    if (!doc)
        return;
    const EditSource s = SourceOf(doc);
    MHANDLE made;
    {
        const WaitCursor wait;
        made = CopySelectionToImage(s.image, SelectionOf(doc), s.px, s.py, BackColorValue(s.h.wStoreBits));
    }
    if (IsFailure(made) || made == MMS_NOIMAGE || made == 0)
        return;
    if (!CreateDocumentWindow(nullptr, made))
        QIV_MMS_FREEIMG(made);
}
