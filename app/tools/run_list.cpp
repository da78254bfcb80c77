// Building, reading, painting and freeing run lists.
#include "run_list.h"

#include "qivmms_guards.h"

#include <algorithm>
#include <climits>
#include <cstring>

// Runs are kept in the order they are added, neither sorted nor merged. Coordinates are stored in
// 16 bits and must fit them; empty and negative widths are dropped.
void RunListBuilder::add(int x, int y, int cx)
{
    if (cx > 0)
        runs_.push_back(SELSPAN{std::int16_t(x), std::int16_t(y), std::int16_t(cx)});
}

// Builds one block holding the header and a table of slots, plus a separate block for each group
// of runs. The caller owns the result and frees it with FreeRunList. Null means no runs or no
// memory; after a memory failure the builder still holds its runs, after success it is empty.
HGLOBAL RunListBuilder::finish()
{
    if (runs_.empty())
        return HGLOBAL{};
    // Rounds up: one run more than SEL_MAXSPANSPERBLOCK takes two blocks, the second holding a
    // single run.
    const std::size_t blocks = (runs_.size() + SEL_MAXSPANSPERBLOCK - 1) / SEL_MAXSPANSPERBLOCK;
    const HGLOBAL list =
        GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(SELSPANLIST) + blocks * sizeof(SELSPANBLOCK));
    if (!list)
        return HGLOBAL{};
    auto* head = static_cast<SELSPANLIST*>(GlobalLock(list));
    auto* slots = reinterpret_cast<SELSPANBLOCK*>(head + 1);
    int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
    for (const SELSPAN& s : runs_) {
        left = std::min<int>(left, s.x);
        top = std::min<int>(top, s.y);
        right = std::max<int>(right, s.x + s.cx);
        bottom = std::max<int>(bottom, s.y + 1);
    }
    head->rcBounds = RECT16{std::int16_t(left), std::int16_t(top), std::int16_t(right), std::int16_t(bottom)};
    for (std::size_t b = 0; b < blocks; ++b) {
        const std::size_t from = b * SEL_MAXSPANSPERBLOCK;
        const std::size_t n = std::min<std::size_t>(SEL_MAXSPANSPERBLOCK, runs_.size() - from);
        const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, n * sizeof(SELSPAN));
        void* p = block ? GlobalLock(block) : nullptr;
        if (!p) {
            if (block)
                GlobalFree(block);
            // Just the b blocks before this one are filled, and FreeRunList goes by this count.
            head->nBlocks = static_cast<WORD>(b);
            GlobalUnlock(list);
            FreeRunList(list);
            return HGLOBAL{};
        }
        std::memcpy(p, runs_.data() + from, n * sizeof(SELSPAN));
        GlobalUnlock(block);
        slots[b] = SELSPANBLOCK{block, static_cast<WORD>(n)};
        head->nBlocks = static_cast<WORD>(b + 1);
    }
    GlobalUnlock(list);
    runs_.clear();
    return list;
}

// The block handles are stored in the header's memory, so they are freed before it. Null is
// accepted.
void FreeRunList(HGLOBAL list)
{
    if (!list)
        return;
    if (const auto* head = static_cast<const SELSPANLIST*>(GlobalLock(list))) {
        const auto* slots = reinterpret_cast<const SELSPANBLOCK*>(head + 1);
        for (WORD b = 0; b < head->nBlocks; ++b)
            if (slots[b].hBlock)
                GlobalFree(slots[b].hBlock);
        GlobalUnlock(list);
    }
    GlobalFree(list);
}

// Keeps a block locked only while its runs are handed out. On false, f may already have seen the
// runs of earlier blocks. The list must not be freed from within f.
bool ForEachRun(HGLOBAL list, const std::function<void(int, int, int)>& f)
{
    const auto* head = list ? static_cast<const SELSPANLIST*>(GlobalLock(list)) : nullptr;
    if (!head)
        return false;
    const auto* slots = reinterpret_cast<const SELSPANBLOCK*>(head + 1);
    bool ok = true;
    for (WORD b = 0; b < head->nBlocks && ok; ++b) {
        const auto* spans = static_cast<const SELSPAN*>(GlobalLock(slots[b].hBlock));
        if (!spans) {
            ok = false;
            break;
        }
        for (WORD i = 0; i < slots[b].nSpans; ++i)
            f(spans[i].x, spans[i].y, spans[i].cx);
        GlobalUnlock(slots[b].hBlock);
    }
    GlobalUnlock(list);
    return ok;
}

// Reads the header and the slot table without locking the runs. On false both outputs are left
// unchanged.
bool RunListBounds(HGLOBAL list, RECT* bounds, long* runs)
{
    const auto* head = list ? static_cast<const SELSPANLIST*>(GlobalLock(list)) : nullptr;
    if (!head)
        return false;
    *bounds = RECT{head->rcBounds.left, head->rcBounds.top, head->rcBounds.right, head->rcBounds.bottom};
    long n = 0;
    const auto* slots = reinterpret_cast<const SELSPANBLOCK*>(head + 1);
    for (WORD b = 0; b < head->nBlocks; ++b)
        n += slots[b].nSpans;
    *runs = n;
    GlobalUnlock(list);
    return true;
}

// Subtracts dx and dy from the runs, so a run at x 12 with dx 10 starts at image x 2, and clips
// them to the image. Returns 0 or the first failure; lines painted before a failure stay painted.
DWORD PaintRuns(MHANDLE image, HGLOBAL list, int dx, int dy, DWORD colour, const std::function<void(long)>& blockDone)
{
    IMGHEADER h{};
    if (IsFailure(QIV_MMS_GETIMGHEADER(image, &h)))
        return FailureResult(MMS_ERR_MHANDLE);
    const BYTE rgb[3] = {GetRValue(colour), GetGValue(colour), GetBValue(colour)};
    DWORD failure = 0;
    // Consecutive runs of one line share its lock.
    mms::LockedLines line;
    int locked = -1;
    long done = 0;
    const bool read = ForEachRun(list, [&](int rx, int ry, int cx) {
        // A run that starts a block follows a block that is done.
        if (blockDone && done > 0 && done % SEL_MAXSPANSPERBLOCK == 0)
            blockDone(done);
        ++done;
        // ForEachRun cannot be stopped from here, so after a failure the remaining runs are passed
        // over.
        if (failure)
            return;
        const int y = ry - dy;
        int x = rx - dx;
        if (y < 0 || y >= h.wHeight)
            return;
        // The end is taken before x is clamped: x -3 with width 10 ends at 7 and paints pixels 0
        // to 6.
        int end = std::min<int>(x + cx, h.wWidth);
        x = std::max(x, 0);
        if (x >= end)
            return;
        if (y != locked) {
            // The previous line is released explicitly, because assigning over it would hide a
            // failed unlock.
            if (const DWORD u = line.unlock(); IsFailure(u)) {
                failure = u;
                return;
            }
            line = mms::LockedLines(image, h, y, 1, mms::Access::Write);
            if (!line || line.empty()) {
                failure = line.failure() ? line.failure() : FailureResult(MMS_ERR_LOCKED);
                return;
            }
            locked = y;
        }
        BYTE* row = line[0].data();
        if (h.wStoreBits == 24) {
            for (int i = x; i < end; ++i)
                std::memcpy(row + 3 * static_cast<std::size_t>(i), rgb, 3);
        } else if (h.wStoreBits == 8) {
            // At 8 bits the low byte of colour is the pixel value itself, not a mix of red, green
            // and blue.
            std::memset(row + x, static_cast<BYTE>(colour), static_cast<std::size_t>(end - x));
        } else {
            for (int i = x; i < end; ++i) {
                // The leftmost pixel is the highest bit: pixel 10 is in byte 1 under mask 0x20.
                // Any nonzero colour sets the bit.
                const BYTE bit = static_cast<BYTE>(0x80 >> (i & 7));
                row[i >> 3] = colour ? (row[i >> 3] | bit) : (row[i >> 3] & ~bit);
            }
        }
    });
    // The last line is still locked here. Its failure counts only if nothing failed earlier.
    if (const DWORD u = line.unlock(); IsFailure(u) && !failure)
        failure = u;
    if (!read && !failure)
        failure = FailureResult(MMS_ERR_LOCKED);
    return failure;
}
