// The selection queries: the mask of a row, whether a pixel is selected, the bounding rectangle, and whether
// the selection is one plain rectangle. Callers walk rows top-down; the mask cache keeps the current tile's
// mask locked between calls, so that a walk locks each tile once.
#include "queries.h"

#include "selection_object.h"

#include "qivmisc.h"
#include "qivmms.h"

#include <algorithm>
#include <cstring>

namespace sel {

const BYTE* CachedRow(LockedSelection& s, int y, Tile& tile)
{
    SELHEADER& h = s.header();
    const int n = s.count();
    // The index is checked against the tile count before the tile is read, in case the list has
    // become shorter.
    if (h.lpMask && h.nMaskTile < n) {
        const Tile t = s.tile(h.nMaskTile);
        if (t.y <= y && y < t.bottom()) {
            tile = t;
            s.unchanged();
            return h.lpMask + std::size_t(y - t.y) * std::size_t(t.cx);
        }
    }
    // The previous tile's lock is given up before another is taken, because the header has room
    // for one lock.
    s.DropMaskCache();
    // The first tile covering y supplies the whole row, so this relies on no two tiles sharing a
    // row.
    for (int i = 0; i < n; ++i) {
        const Tile t = s.tile(i);
        if (t.y <= y && y < t.bottom()) {
            GMLOCKINFO info{};
            if (IsOwnHandle(t.mask) || IsFailure(QIV_MMS_GMLOCK(t.mask, 0, &info)) || info.wLockId < 0)
                return nullptr;
            // A block smaller than the mask would let later rows read past its end, so it is
            // unlocked at once and the row counts as unavailable.
            if (info.wAvail < t.bytes()) {
                QIV_MMS_GMUNLOCK(static_cast<WORD>(info.wLockId), MMS_UNCHANGED);
                return nullptr;
            }
            // The lock outlives this call: the header keeps its id and pointer, and the returned
            // row stays readable until the mask cache is dropped.
            h.nMaskTile = static_cast<WORD>(i);
            h.wMaskLock = static_cast<WORD>(info.wLockId);
            h.lpMask = info.lpData;
            tile = t;
            return h.lpMask + std::size_t(y - t.y) * std::size_t(t.cx);
        }
    }
    return nullptr;
}

bool BoundingRect(LockedSelection& s, RECT& r)
{
    r = RECT{};
    if (s.count() == 0)
        return false;
    // The start values are the 16-bit extremes turned inside out, so the first tile replaces all
    // four sides.
    r = {32767, 32767, -32768, -32768};
    for (int i = 0; i < s.count(); ++i) {
        const Tile t = s.tile(i);
        r.left = std::min(r.left, t.x);
        r.top = std::min(r.top, t.y);
        r.right = std::max(r.right, t.right());
        r.bottom = std::max(r.bottom, t.bottom());
    }
    return true;
}

} // namespace sel

using namespace sel;

extern "C" {

int QIV_SEL_GETYSELECTION(MHANDLE hSel, int y, SELROW* row)
{
    LockedSelection s(hSel);
    if (!s || s.count() == 0) {
        s.unchanged();
        return 0;
    }
    Tile t;
    const BYTE* bytes = CachedRow(s, y, t);
    if (!bytes)
        return 0;
    row->x = static_cast<std::int16_t>(t.x);
    row->cx = static_cast<std::int16_t>(t.cx);
    // The caller gets a pointer into the locked mask, not a copy. Asking for a row of another tile
    // moves the cache and ends its use.
    row->lpMask = bytes;
    return 1;
}

int QIV_SEL_GETSELECTIONRECTALL(MHANDLE hSel, RECT* rect)
{
    LockedSelection s(hSel);
    s.unchanged();
    RECT r{};
    // Tiles may reach beyond the image and are reported as they are; QIV_SEL_GETSELECTIONRECT is
    // the variant limited to the image.
    const bool any = s && BoundingRect(s, r);
    *rect = any ? r : RECT{};
    return any ? 1 : 0;
}

int QIV_SEL_GETSELECTIONRECT(MHANDLE hSel, RECT* rect)
{
    LockedSelection s(hSel);
    s.unchanged();
    RECT r{};
    if (!s || !BoundingRect(s, r)) {
        *rect = RECT{};
        return 0;
    }
    // Limited to the image on every side, so a selection wholly outside gives an empty rectangle.
    const int width = s.header().wImageWidth;
    const int height = s.header().wImageHeight;
    r.left = std::clamp(r.left, 0, width);
    r.right = std::clamp(r.right, 0, width);
    r.top = std::clamp(r.top, 0, height);
    r.bottom = std::clamp(r.bottom, 0, height);
    *rect = r;
    // The result is 1 even when limiting left an empty rectangle, so it tells that tiles exist,
    // not that any lie in the image.
    return 1;
}

DWORD QIV_SEL_ISSINGLERECTSEL(HWND hwndDoc)
{
    const MHANDLE h = static_cast<MHANDLE>(GetWindowLong(hwndDoc, DOCWL_SELECTION));
    LockedSelection s(h);
    s.unchanged();
    if (!s)
        return s.failure();
    // The tiles are not examined; the answer is as current as the flag in the header.
    return s.header().bSingleRect ? 1 : 0;
}

int QIV_SEL_PTINSELECTION(MHANDLE hSel, int x, int y)
{
    LockedSelection s(hSel);
    if (!s || s.count() == 0) {
        s.unchanged();
        return 0;
    }
    Tile t;
    const BYTE* bytes = CachedRow(s, y, t);
    if (!bytes || x < t.x || x >= t.right())
        return 0;
    // A pixel counts as selected from 0x80 up: 0x7F gives 0. RowRuns, in contrast, takes any
    // nonzero byte as selected.
    return (bytes[x - t.x] & 0x80) ? 1 : 0;
}

int QIV_SEL_GETYSELECTIONALL(MHANDLE hSel, int y, BYTE* buffer)
{
    LockedSelection s(hSel);
    RECT r{};
    // Three results: -1 for no selection or a row outside its bounds, 0 for a row inside them
    // without a readable tile, 1 for a filled buffer. The buffer is written in the last case
    // alone.
    if (!s || !BoundingRect(s, r) || y < r.top || y >= r.bottom) {
        s.unchanged();
        return -1;
    }
    Tile t;
    const BYTE* bytes = CachedRow(s, y, t);
    if (!bytes)
        return 0;
    std::memset(buffer, 0, std::size_t(r.right - r.left));
    // Byte 0 stands for the selection's left edge, not image column 0, and the buffer must hold
    // the full bounding width. With bounds 10 to 50 and a tile at x 20 of width 5, 40 bytes are
    // cleared and 5 copied to offset 10.
    std::memcpy(buffer + (t.x - r.left), bytes, std::size_t(t.cx));
    return 1;
}

DWORD QIV_SEL_GETVERSION()
{
    const HINSTANCE self = LoadLibrary("QIVSEL");
    if (!self)
        return 0;
    const DWORD version = QIV_MISC_GETINSTANCEVERSION(self);
    // Balances the LoadLibrary above, which added a reference to the module.
    FreeLibrary(self);
    return version;
}

} // extern "C"
