// Mask rows of a selection, rows written through a mask, and the selection's 1-bit mask image.
#include "selection_masks.h"

#include "qivmms_guards.h"
#include "qivsel.h"

#include <climits>
#include <cstring>
#include <iterator>
#include <vector>

// A zero handle returns at once with readable_ true and covered_ empty, so Get answers None for
// each row. A failed lock clears readable_ instead, and Get then answers Unreadable for each row.
SelectionRows::SelectionRows(MHANDLE hSel) : sel_(hSel)
{
    if (hSel == 0)
        return;
    GMLOCKINFO lock{};
    if (IsFailure(QIV_MMS_GMLOCK(hSel, 0, &lock)) || lock.wLockId < 0 || !lock.lpData) {
        readable_ = false;
        return;
    }
    const auto* head = reinterpret_cast<const SELHEADER*>(lock.lpData);
    const SELTILE* tiles = SelTiles(head);
    // A negative tile count is raised to 0 first; cast straight to size_t it would ask for an
    // enormous reservation.
    covered_.reserve(static_cast<std::size_t>(std::max<int>(head->nTiles, 0)));
    for (int i = 0; i < head->nTiles; ++i) {
        // The records are packed: their fields are read by value, never bound to a reference.
        const int top = tiles[i].y, height = tiles[i].cy;
        // Half-open range: a tile at y 64 with cy 32 is stored as {64, 96}, and row 96 is no
        // longer part of it.
        covered_.emplace_back(top, top + height);
    }
    // covered_ holds plain numbers and no pointers into the block, so the lock can end here.
    QIV_MMS_GMUNLOCK(static_cast<WORD>(lock.wLockId), MMS_UNCHANGED);
    // The binary search in Get depends on this order.
    std::sort(covered_.begin(), covered_.end());
}

SelectionRows::Row SelectionRows::Get(int y, SELROW& row) const
{
    if (!readable_)
        return Row::Unreadable;
    if (sel_ == 0 || covered_.empty())
        return Row::None;
    if (QIV_SEL_GETYSELECTION(sel_, y, &row) && row.lpMask)
        return Row::Found;
    // No two tiles share a row: only the last tile starting at or above y can cover it.
    const auto after = std::upper_bound(covered_.begin(), covered_.end(), std::pair<int, int>{y, INT_MAX});
    // With tiles {0, 32} and {64, 96}, row 40 finds {0, 32} before it, and 40 is not below 32, so
    // the answer is None. Row 70 finds {64, 96} and is Unreadable. INT_MAX in the search key makes
    // a tile that starts exactly at y count as starting at or above it.
    const bool covered = after != covered_.begin() && y < std::prev(after)->second;
    return covered ? Row::Unreadable : Row::None;
}

bool BuildSelectionRows(MHANDLE hSel, const RECT* rc, BYTE* buf, BOOL bOutside)
{
    const SelectionRows rows(hSel);
    const int width = rc->right - rc->left;
    const std::size_t pitch = MaskPitch(width);
    const BYTE none = bOutside ? 255 : 0;
    for (int y = rc->top; y < rc->bottom; ++y) {
        BYTE* out = buf + static_cast<std::size_t>(y - rc->top) * pitch;
        // The whole row gets the unselected value first, padding included, so rows without a tile
        // and pixels beside the tile need no further work.
        std::memset(out, none, pitch);
        SELROW row{};
        const SelectionRows::Row got = rows.Get(y, row);
        if (got == SelectionRows::Row::Unreadable)
            return false;
        if (got == SelectionRows::Row::None)
            continue;
        // The tile's span is cut to rc. When the two do not overlap, from is not below to and the
        // loop does not run.
        const int from = std::max<int>(row.x, rc->left);
        const int to = std::min<int>(row.x + row.cx, rc->right);
        for (int x = from; x < to; ++x) {
            const BYTE m = row.lpMask[x - row.x];
            // Partial values are complemented too: 255 becomes 0 and 64 becomes 191.
            out[x - rc->left] = bOutside ? static_cast<BYTE>(~m) : m;
        }
    }
    return true;
}

DWORD ReadMaskImageRows(MHANDLE hMask, const RECT* rc, BYTE* buf)
{
    const DWORD read =
        QIV_MMS_READRECT1(hMask, rc, buf, MMS_FMT_NOMINAL, static_cast<WORD>(MaskPitch(rc->right - rc->left)));
    // A success result is folded to 0, so callers can simply test for nonzero.
    return IsFailure(read) ? read : 0;
}

void AndMaskRows(const RECT* rc, const BYTE* a, const BYTE* b, BYTE* out)
{
    // The rows are handled as one flat array, padding included, so all buffers must hold full rows
    // of MaskPitch bytes.
    const std::size_t n = MaskPitch(rc->right - rc->left) * static_cast<std::size_t>(rc->bottom - rc->top);
    for (std::size_t i = 0; i < n; ++i)
        out[i] = (a[i] && b[i]) ? 255 : 0;
}

DWORD WriteMaskedRows(MHANDLE hDst, const RECT* rc, const BYTE* src, const BYTE* mask, BYTE* work, WORD wStoreBits)
{
    const int width = rc->right - rc->left;
    const int rows = rc->bottom - rc->top;
    if (width <= 0 || rows <= 0)
        return 0;
    // The two pitches differ even for one width: 5 pixels at 24 bits take 16 bytes a row, their
    // mask 8.
    const std::size_t pitch = NominalPitch(width, wStoreBits);
    const std::size_t maskPitch = MaskPitch(width);
    // The write below covers the whole rectangle, so work must first hold the present pixels;
    // those with a zero mask are written back as they were.
    const DWORD read = QIV_MMS_READRECT(hDst, rc, work, MMS_FMT_NOMINAL);
    if (IsFailure(read))
        return read;
    const int channels = wStoreBits == 24 ? 3 : 1;
    for (int y = 0; y < rows; ++y) {
        const BYTE* m = mask + static_cast<std::size_t>(y) * maskPitch;
        const BYTE* s = src + static_cast<std::size_t>(y) * pitch;
        BYTE* w = work + static_cast<std::size_t>(y) * pitch;
        if (channels == 1) {
            for (int x = 0; x < width; ++x)
                if (m[x])
                    w[x] = s[x];
        } else {
            for (int x = 0; x < width; ++x)
                if (m[x])
                    std::memcpy(w + 3 * static_cast<std::size_t>(x), s + 3 * static_cast<std::size_t>(x), 3);
        }
    }
    const DWORD written = QIV_MMS_WRITERECT(hDst, rc, work, MMS_FMT_NOMINAL, 0, 0);
    return IsFailure(written) ? written : 0;
}

MHANDLE MakeSelectionMask(MHANDLE hSel, BOOL bAll)
{
    if (hSel == 0)
        return MMS_NOIMAGE;
    RECT bounds{};
    const int found = bAll ? QIV_SEL_GETSELECTIONRECTALL(hSel, &bounds) : QIV_SEL_GETSELECTIONRECT(hSel, &bounds);
    const int width = bounds.right - bounds.left;
    const int height = bounds.bottom - bounds.top;
    // The header stores width and height as WORDs; a larger extent would be truncated by the casts
    // below.
    if (!found || width <= 0 || height <= 0 || width > 0xFFFF || height > 0xFFFF)
        return MMS_NOIMAGE;

    IMGINFOEXT info{};
    info.header.wBitsPixel = 1;
    info.header.wWidth = static_cast<WORD>(width);
    info.header.wHeight = static_cast<WORD>(height);
    QIV_MMS_SETDEFAULTEXT(&info.header);
    info.colors[1] = RGBQUAD{255, 255, 255, 0};
    mms::OwnedImage mask(QIV_MMS_ALLOCIMGEXT(&info));
    if (!mask)
        return mask.failure() ? mask.failure() : MMS_NOIMAGE;

    const std::size_t pitch = MaskPitch(width);
    // At width 1000 the pitch is 1000 and a batch has 32 rows, so a height of 100 is done as 32,
    // 32, 32 and 4.
    const int batch = BatchRows(pitch);
    std::vector<BYTE> rows(pitch * static_cast<std::size_t>(batch));
    for (int top = 0; top < height; top += batch) {
        const int n = std::min(batch, height - top);
        // The selection is read at its own coordinates, while the mask image is written from 0, 0:
        // the bounds' top left corner becomes the image's origin.
        const RECT sel{bounds.left, bounds.top + top, bounds.right, bounds.top + top + n};
        if (!BuildSelectionRows(hSel, &sel, rows.data(), FALSE))
            return SELROWS_UNREADABLE;
        // A selected byte (255) sets the mask pixel.
        const RECT part{0, top, width, top + n};
        const DWORD written =
            QIV_MMS_WRITERECT1(mask.get(), &part, rows.data(), MMS_FMT_NOMINAL, 0, 0, static_cast<WORD>(pitch));
        if (IsFailure(written))
            return written;
    }
    return mask.release();
}
