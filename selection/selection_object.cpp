// The selection block and the primitive edits of its tile array.
#include "selection_object.h"

#include "qivmms.h"

#include <algorithm>
#include <cstring>

namespace sel {

// Keeps a selection as one memory block, a header followed by tile records, and supplies the steps
// from which edits are built. LockedSelection holds the block locked while it lives and refuses
// one whose header counts do not fit its size. FindTouchingRun picks the run to replace, Reserve
// makes room and Replace then swaps the records; as Reserve may move the block, the caller has to
// keep handle() afterwards. Records hold handles, so mask and outline memory is freed apart from
// the block.
int MaxTiles()
{
    // SEL_SLOTSTEP is held back because Reserve allocates that many slots beyond the need, so the
    // largest need it accepts still fits in 0xFFFF bytes.
    return static_cast<int>((0xFFFF - sizeof(SELHEADER)) / sizeof(SELTILE)) - SEL_SLOTSTEP;
}

MHANDLE CreateSelection()
{
    const DWORD bytes = SelBlockBytes(SEL_INITIALSLOTS);
    const MHANDLE h = QIV_MMS_GMALLOC(bytes, static_cast<WORD>(bytes), MMS_ZEROINIT);
    if (h == 0 || IsFailure(h))
        return 0;
    LockedSelection s(h);
    if (!s) {
        QIV_MMS_GMFREE(h);
        return 0;
    }
    std::memset(&s.header(), 0, bytes);
    s.header().nSlots = SEL_INITIALSLOTS;
    return h;
}

void DestroySelection(MHANDLE h)
{
    {
        LockedSelection s(h);
        if (!s)
            return;
        s.DropCaches();
        FreeUndo(s.header().mhUndo);
        s.header().mhUndo = 0;
        std::vector<Tile> all = s.tiles();
        FreeTileData(all);
        s.header().nTiles = 0;
    }
    QIV_MMS_GMFREE(h);
}

LockedSelection::LockedSelection(MHANDLE h) : handle_(h)
{
    Lock();
}

LockedSelection::~LockedSelection()
{
    Unlock();
}

bool LockedSelection::Lock()
{
    GMLOCKINFO info{};
    if (handle_ == 0 || IsOwnHandle(handle_)) {
        failure_ = FailureResult(MMS_ERR_MHANDLE);
        return false;
    }
    const DWORD result = QIV_MMS_GMLOCK(handle_, 0, &info);
    if (IsFailure(result) || info.wLockId < 0) {
        failure_ = IsFailure(result) ? result : FailureResult(MMS_ERR_MHANDLE);
        return false;
    }
    lock_ = info.wLockId;
    header_ = reinterpret_cast<SELHEADER*>(info.lpData);
    // A block too small for its own count is not a selection.
    if (info.wAvail < sizeof(SELHEADER) || header_->nTiles < 0 || header_->nSlots < header_->nTiles ||
        info.wAvail < SelBlockBytes(header_->nSlots)) {
        Unlock();
        failure_ = FailureResult(MMS_ERR_PARAMETER);
        return false;
    }
    return true;
}

void LockedSelection::Unlock()
{
    if (lock_ >= 0)
        QIV_MMS_GMUNLOCK(static_cast<WORD>(lock_), changed_ ? MMS_CHANGED : MMS_UNCHANGED);
    lock_ = -1;
    header_ = nullptr;
}

std::vector<Tile> LockedSelection::tiles(int first, int n) const
{
    std::vector<Tile> out;
    out.reserve(static_cast<std::size_t>(std::max(n, 0)));
    for (int i = first; i < first + n; ++i)
        out.push_back(tile(i));
    return out;
}

// Unlocks for the reallocation and locks again even when that failed, so the caller still has a
// header. References into the block taken before growth are invalid after it. With 5 slots, a need
// of 6 gives 6 + 5 = 11.
bool LockedSelection::Reserve(int need)
{
    if (need <= header_->nSlots)
        return true;
    if (need > MaxTiles())
        return false;
    const int slots = need + SEL_SLOTSTEP;
    const DWORD bytes = SelBlockBytes(slots);
    Unlock();
    const MHANDLE grown = QIV_MMS_GMREALLOC(handle_, bytes, MMS_REALLOC_ONEBLOCK);
    if (grown != 0 && !IsFailure(grown))
        handle_ = grown;
    if (!Lock())
        return false;
    if (grown == 0 || IsFailure(grown))
        return false;
    header_->nSlots = static_cast<std::int16_t>(slots);
    return true;
}

// Checks no capacity and frees nothing: Reserve comes first, and the removed tiles' data is the
// caller's concern. With 6 tiles, first 2, nRemove 1 and 3 inserted, the 3 records from index 3
// move to index 5 and nTiles becomes 8.
void LockedSelection::Replace(int first, int nRemove, const std::vector<Tile>& insert)
{
    SELTILE* records = SelTiles(header_);
    const int n = header_->nTiles;
    const int behind = n - (first + nRemove);
    std::memmove(records + first + insert.size(), records + first + nRemove, std::size_t(behind) * sizeof(SELTILE));
    for (std::size_t i = 0; i < insert.size(); ++i)
        records[first + i] = ToRecord(insert[i]);
    header_->nTiles = static_cast<std::int16_t>(n - nRemove + static_cast<int>(insert.size()));
}

// A non-null lpMask stands for a held lock, so clearing it here makes a second call do nothing.
void LockedSelection::DropMaskCache()
{
    if (header_->lpMask)
        QIV_MMS_GMUNLOCK(header_->wMaskLock, MMS_UNCHANGED);
    header_->lpMask = nullptr;
    header_->nMaskTile = 0;
}

void LockedSelection::DropOutlineCache()
{
    header_->lpOutline = nullptr;
    header_->nOutlineTile = 0;
}

void LockedSelection::DropCaches()
{
    DropMaskCache();
    DropOutlineCache();
}

// Expects tiles in ascending y. With tiles at rows 0-10, 10-20 and 40-50, top 26 and cy 5 skip the
// first two (bottoms below 22) and stop at 40 > 35: the result is 0, first 2, last 1.
int FindTouchingRun(const std::vector<Tile>& tiles, int top, int cy, int& first, int& last)
{
    const int n = static_cast<int>(tiles.size());
    int i = 0;
    while (i < n && tiles[i].y + tiles[i].cy < top - 4)
        ++i;
    first = i;
    int end = i;
    while (end < n && tiles[end].y <= top + cy + 4)
        ++end;
    if (end == first) {
        last = first - 1;
        return 0;
    }
    last = end - 1;
    while (first > 0 && (tiles[first].flags & SELTF_CONTABOVE))
        --first;
    while (last + 1 < n && (tiles[last].flags & SELTF_CONTBELOW))
        ++last;
    return last - first + 1;
}

} // namespace sel
