// Building and combining selections.
#include "combine.h"

#include "outline_runs.h"
#include "selection_object.h"

#include <algorithm>
#include <cstring>

namespace sel {
namespace {

// A rectangle in absolute coordinates with right and bottom exclusive, so boxes that only share an
// edge overlap in nothing.
struct Box {
    int left, top, right, bottom;
    bool empty() const { return left >= right || top >= bottom; }
};

// Calls f(i, j, overlap) for every overlapping pair of two row-ordered lists with disjoint rows.
template <class F>
void PairWalk(const std::vector<Tile>& a, const std::vector<Tile>& b, F&& f)
{
    std::size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        const Tile& A = a[i];
        const Tile& B = b[j];
        const Box o{std::max(A.x, B.x), std::max(A.y, B.y), std::min(A.right(), B.right()),
                    std::min(A.bottom(), B.bottom())};
        if (!o.empty())
            f(i, j, o);
        // The tile that ends first cannot meet anything further down the other list, so it is the
        // one to leave. With rows 0-10 and 10-20 in a and 5-15 in b, the calls are for rows 5-10
        // and then 10-15. On equal bottoms b moves on, and a follows at the next unequal pair.
        if (A.bottom() < B.bottom())
            ++i;
        else
            ++j;
    }
}

// Edges must fit a signed 16-bit number, and so must the width and height. The second test is
// needed because a shape from -32768 to 32767 has valid edges but is 65535 wide.
bool FitsTiles(const RECT& r)
{
    return r.left >= -32768 && r.top >= -32768 && r.right <= 32767 && r.bottom <= 32767 && r.right - r.left <= 32767 &&
           r.bottom - r.top <= 32767;
}

// The shape as tiles with outlines, or nullopt (the shape freed in both cases).
std::optional<std::vector<Tile>> Tiles(Shape& shape)
{
    if (!FitsTiles(shape.bounds()))
        return std::nullopt; // the shape's data goes with the shape
    return shape.ToTiles();
}

// Replaces tiles [first, first + nRemove) by `result` (private masks, outlines built). The replaced tiles go
// into a new undo record when `save`, else they are freed. On failure nothing has changed and `result` is
// freed.
bool Install(LockedSelection& s, int first, int nRemove, std::vector<Tile>& result, bool save)
{
    s.DropCaches();
    // The tile count after the change: 5 tiles with 2 removed and 3 put in need room for 6. The
    // room is reserved before any mask is touched, so a failure here has nothing to restore.
    const int need = s.count() - nRemove + static_cast<int>(result.size());
    if (!s.Reserve(need)) {
        FreeTileData(result);
        return false;
    }
    const DWORD record = save ? NewUndo() : 0;
    std::vector<Tile> old = s.tiles(first, nRemove);
    if (!EvictMasks(old)) {
        FreeUndo(record);
        FreeTileData(result);
        return false;
    }
    // Committing gives masks new handles, so after a failure the old tiles are not only committed
    // again but also written back into their slots.
    if (!CommitMasks(result)) {
        CommitMasks(old);
        for (int i = 0; i < nRemove; ++i)
            s.setTile(first + i, old[i]);
        FreeUndo(record);
        FreeTileData(result);
        return false;
    }
    if (save) {
        UndoRecord* undo = FindUndo(record);
        // The flag is recorded before the callers set it for the new tiles, so SwapUndo can bring
        // the former value back.
        undo->head.wSavedSingleRect = s.header().bSingleRect;
        undo->head.nFirst = static_cast<WORD>(first);
        undo->head.nSaved = static_cast<WORD>(nRemove);
        undo->head.nReplaced = static_cast<WORD>(result.size());
        undo->head.bMoved = 0;
        undo->saved = std::move(old);
        // A selection has one undo record at a time; the former one goes with the tiles it saved.
        FreeUndo(s.header().mhUndo);
        s.header().mhUndo = record;
    } else {
        // Without save, the existing undo record stays attached. A caller that changes the number
        // of tiles must then correct its nReplaced, as CombineNew does.
        FreeTileData(old);
    }
    s.Replace(first, nRemove, result);
    s.header().bReserved = 0;
    return true;
}

// Copies of tiles with their own private masks and no outlines.
std::vector<Tile> DuplicateTiles(const std::vector<Tile>& tiles)
{
    std::vector<Tile> copies;
    try {
        for (const Tile& t : tiles) {
            Tile c = t;
            // The outline still belongs to the original tile; a copy that kept it would share it,
            // and freeing the copies would free it too.
            c.outline = 0;
            c.mask = NewMask(t.bytes(), 0);
            // The copy joins the list before its source mask is read, so that the failure paths
            // free its new mask as well.
            copies.push_back(c);
            const MaskBytes from(t, false);
            if (!from) {
                FreeTileData(copies);
                // An empty list is the failure answer, so callers test for it; an empty input
                // gives the same answer.
                return {};
            }
            std::memcpy(FindMask(c.mask)->data(), from.data(), t.bytes());
        }
    } catch (...) {
        FreeTileData(copies);
        throw;
    }
    return copies;
}

// The union of old tiles and new tiles as strips of their bounding box, by absolute column.
std::optional<std::vector<Tile>> MergeTiles(const std::vector<Tile>& old, const std::vector<Tile>& added)
{
    // The list of old tiles must not be empty, as the box starts from its first tile. CombineAdd
    // calls this only with a run that has tiles.
    Box box{old[0].x, old[0].y, old[0].right(), old[0].bottom()};
    for (const std::vector<Tile>* list : {&old, &added})
        for (const Tile& t : *list) {
            box.left = std::min(box.left, t.x);
            box.top = std::min(box.top, t.y);
            box.right = std::max(box.right, t.right());
            box.bottom = std::max(box.bottom, t.bottom());
        }
    if (box.right - box.left > 32767 || box.bottom - box.top > 32767)
        return std::nullopt;
    std::vector<Tile> strips = RectToStrips(box.left, box.top, box.right, box.bottom, 0);
    const int rows = RowsPerStrip(box.right - box.left, box.bottom - box.top);
    // Finds the output row for an absolute y. With a box top of 10 and 50 rows per strip, y 75
    // gives (75 - 10) / 50 = 1, the second strip, which starts at 60, and so its row 15.
    auto rowOf = [&](int y) {
        const Tile& strip = strips[static_cast<std::size_t>((y - box.top) / rows)];
        return FindMask(strip.mask)->data() + std::size_t(y - strip.y) * strip.cx;
    };
    for (const std::vector<Tile>* list : {&old, &added}) {
        const bool copy = list == &old;
        for (const Tile& t : *list) {
            const MaskBytes mask(t, false);
            if (!mask) {
                FreeTileData(strips);
                return std::nullopt;
            }
            for (int r = 0; r < t.cy; ++r) {
                BYTE* out = rowOf(t.y + r) + (t.x - box.left);
                const BYTE* in = mask.row(r);
                // Old tiles come first and can be copied, as their rows do not overlap each other.
                // The added ones must be OR-ed in afterwards, or they would wipe out old pixels
                // within their rectangles.
                if (copy)
                    std::memcpy(out, in, std::size_t(t.cx));
                else
                    for (int x = 0; x < t.cx; ++x)
                        out[x] |= in[x];
            }
        }
    }
    return strips;
}

// a &= ~b over every overlap; the masks of a are changed in place.
bool SubtractTiles(std::vector<Tile>& a, const std::vector<Tile>& b)
{
    bool ok = true;
    PairWalk(a, b, [&](std::size_t i, std::size_t j, const Box& o) {
        const MaskBytes ma(a[i], true);
        const MaskBytes mb(b[j], false);
        if (!ma || !mb) {
            // The walk goes on after a failure, so some tiles of a may already be changed when
            // false comes back. The callers therefore pass duplicates and free them on failure.
            ok = false;
            return;
        }
        for (int y = o.top; y < o.bottom; ++y) {
            // Absolute coordinates become mask offsets by taking off each tile's own origin: for a
            // tile at x 20 and an overlap starting at 35, the column is 15.
            BYTE* pa = ma.row(y - a[i].y) + (o.left - a[i].x);
            const BYTE* pb = mb.row(y - b[j].y) + (o.left - b[j].x);
            for (int x = 0; x < o.right - o.left; ++x)
                pa[x] = static_cast<BYTE>(pa[x] & ~pb[x]);
        }
    });
    return ok;
}

// New tiles of exactly each overlap, masks a AND b, linked where they continue each other.
std::optional<std::vector<Tile>> IntersectTiles(const std::vector<Tile>& a, const std::vector<Tile>& b)
{
    std::vector<Tile> result;
    bool ok = true;
    try {
        PairWalk(a, b, [&](std::size_t i, std::size_t j, const Box& o) {
            // The walk cannot be stopped from inside the callback, so after a failure the
            // remaining pairs are passed over without making tiles.
            if (!ok)
                return;
            Tile t;
            t.x = o.left;
            t.y = o.top;
            t.cx = o.right - o.left;
            t.cy = o.bottom - o.top;
            t.mask = NewMask(t.bytes(), 0);
            // Listed before the sources are read, so that its mask is freed with the others if
            // reading fails.
            result.push_back(t);
            const MaskBytes ma(a[i], false);
            const MaskBytes mb(b[j], false);
            if (!ma || !mb) {
                ok = false;
                return;
            }
            BYTE* out = FindMask(t.mask)->data();
            for (int y = o.top; y < o.bottom; ++y) {
                const BYTE* pa = ma.row(y - a[i].y) + (o.left - a[i].x);
                const BYTE* pb = mb.row(y - b[j].y) + (o.left - b[j].x);
                for (int x = 0; x < t.cx; ++x)
                    *out++ = static_cast<BYTE>(pa[x] & pb[x]);
            }
        });
    } catch (...) {
        FreeTileData(result);
        throw;
    }
    if (!ok) {
        FreeTileData(result);
        return std::nullopt;
    }
    // Only neighbours in the list are compared. Rows 5-10 followed by rows 10-15 are linked in
    // both directions; rows 5-10 followed by rows 12-15 are not.
    for (std::size_t k = 0; k + 1 < result.size(); ++k) {
        if (result[k].bottom() == result[k + 1].y) {
            result[k].flags |= SELTF_CONTBELOW;
            result[k + 1].flags |= SELTF_CONTABOVE;
        }
    }
    return result;
}

// On failure the tiles' data is already freed, so a caller only has to return.
bool WithOutlines(std::vector<Tile>& tiles)
{
    if (BuildTileOutlines(tiles))
        return true;
    FreeTileData(tiles);
    return false;
}

// The undo record, made empty (nothing saved, every tile replaced) when there is none. `made` tells.
UndoRecord* EnsureUndo(LockedSelection& s, bool& made)
{
    made = false;
    if (UndoRecord* undo = s.undo())
        return undo;
    const DWORD record = NewUndo();
    UndoRecord* undo = FindUndo(record);
    // Swapping such a record takes out all present tiles and brings none back, which makes an
    // empty selection.
    undo->head.nReplaced = static_cast<WORD>(s.count());
    s.header().mhUndo = record;
    made = true;
    return undo;
}

// The shape's tiles, and the run of the selection's tiles whose rows they reach: `run` is empty when they reach
// none, and `first` is where the run stands or where the shape's tiles belong.
struct Touched {
    std::vector<Tile> added;
    std::vector<Tile> run;
    int first = 0;
};

// The selection's caches are dropped and the shape freed in both cases; nullopt when it gives no tiles.
std::optional<Touched> TouchedBy(LockedSelection& s, Shape& shape)
{
    s.DropCaches();
    // The bounds are read first because Tiles frees the shape.
    const RECT bounds = shape.bounds();
    std::optional<std::vector<Tile>> tiles = Tiles(shape);
    if (!tiles)
        return std::nullopt;
    const std::vector<Tile> current = s.tiles();
    Touched touched;
    touched.added = std::move(*tiles);
    int last = 0;
    // Both first and last belong to the run, hence the + 1: 2 and 4 copy tiles 2, 3 and 4. The
    // copied entries still refer to the selection's own masks, so the run must be neither changed
    // nor freed.
    if (FindTouchingRun(current, bounds.top, bounds.bottom - bounds.top + 1, touched.first, last) > 0)
        touched.run.assign(current.begin() + touched.first, current.begin() + last + 1);
    return touched;
}

// Builds the outlines of a combined result and puts it in place of tiles [first, first + replaced), which go to
// undo; the selection is no longer one rectangle. On failure the result is freed.
MHANDLE InstallCombined(LockedSelection& s, int first, std::size_t replaced, std::vector<Tile>& result)
{
    if (!WithOutlines(result) || !Install(s, first, static_cast<int>(replaced), result, true))
        return 0;
    // Cleared only after Install, which stores the old flag in the undo record.
    s.header().bSingleRect = 0;
    return s.handle();
}

// What CancelMoveTiles needs to take back a drag: the way back, and the head of the undo record
// from before the first move.
struct DragState {
    int sumX = 0, sumY = 0; // negated sum of the drag's moves
    MHANDLE selection = 0;
    bool hadUndo = false;
    SELUNDO head{};
};
// There is one such state for the whole program, so only one drag can be followed at a time.
DragState g_drag;

} // namespace

MHANDLE CombineNew(MHANDLE h, Shape& shape)
{
    LockedSelection s(h);
    if (!s)
        return 0;
    s.DropCaches();
    std::optional<std::vector<Tile>> tiles = Tiles(shape);
    if (!tiles || !WithOutlines(*tiles))
        return 0;
    const bool replace = (shape.kind() & SEL_SHAPE_REPLACE) != 0;
    const int count = static_cast<int>(tiles->size());
    if (!Install(s, 0, s.count(), *tiles, !replace))
        return 0;
    if (replace) {
        // The tiles just replaced were freed, not saved, so the record still leads back to the
        // state before them. Its count now has to cover the new tiles, and a move mark would make
        // SwapUndo shift tiles instead of exchanging them.
        if (UndoRecord* undo = s.undo()) {
            undo->head.nReplaced = static_cast<WORD>(count);
            undo->head.bMoved = 0;
        }
    }
    s.header().bSingleRect = shape.kind() == SEL_SHAPE_RECT ? 1 : 0;
    return s.handle();
}

MHANDLE CombineAdd(MHANDLE h, Shape& shape)
{
    LockedSelection s(h);
    if (!s)
        return 0;
    std::optional<Touched> touched = TouchedBy(s, shape);
    if (!touched)
        return 0;
    std::vector<Tile> result;
    // With no tile on the shape's rows, its own tiles are inserted at first and nothing is
    // replaced.
    if (touched->run.empty()) {
        result = std::move(touched->added);
    } else {
        std::optional<std::vector<Tile>> merged = MergeTiles(touched->run, touched->added);
        // The merged strips have masks of their own, so the shape's tiles can go whether or not
        // the merge worked.
        FreeTileData(touched->added);
        if (!merged)
            return 0;
        result = std::move(*merged);
    }
    return InstallCombined(s, touched->first, touched->run.size(), result);
}

MHANDLE CombineSub(MHANDLE h, Shape& shape)
{
    LockedSelection s(h);
    if (!s)
        return 0;
    std::optional<Touched> touched = TouchedBy(s, shape);
    if (!touched)
        return 0;
    // Nothing can be taken away when no tile shares the shape's rows; 0 here means that the
    // selection's tiles and its undo record are unchanged.
    if (touched->run.empty()) {
        FreeTileData(touched->added);
        return 0;
    }
    // The subtraction works on copies because the originals go unchanged into the undo record.
    std::vector<Tile> copies = DuplicateTiles(touched->run);
    const bool ok = !copies.empty() && SubtractTiles(copies, touched->added);
    FreeTileData(touched->added);
    if (!ok) {
        FreeTileData(copies);
        return 0;
    }
    return InstallCombined(s, touched->first, touched->run.size(), copies);
}

MHANDLE CombineAnd(MHANDLE h, Shape& shape)
{
    LockedSelection s(h);
    if (!s)
        return 0;
    s.DropCaches();
    std::optional<std::vector<Tile>> tiles = Tiles(shape);
    if (!tiles)
        return 0;
    std::optional<std::vector<Tile>> result = IntersectTiles(s.tiles(), *tiles);
    FreeTileData(*tiles);
    if (!result)
        return 0;
    // All tiles are replaced, not just a touched run, since tiles outside the shape must vanish as
    // well.
    return InstallCombined(s, 0, s.count(), *result);
}

// Exchanges the selection with its undo record and leaves a record of the reverse, so a second
// call is a redo. A record marked as moved only shifts the tiles; otherwise saved tiles change
// places with present ones.
MHANDLE SwapUndo(MHANDLE h)
{
    LockedSelection s(h);
    if (!s)
        return 0;
    bool made = false;
    UndoRecord* undo = EnsureUndo(s, made);
    if (undo->head.bMoved) {
        const int dx = undo->head.dx, dy = undo->head.dy;
        for (int i = 0; i < s.count(); ++i) {
            Tile t = s.tile(i);
            t.x += dx;
            t.y += dy;
            s.setTile(i, t);
        }
        // The offset is turned round for the next call: a record with dx -5 moves the tiles 5 left
        // and then holds 5.
        undo->head.dx = static_cast<std::int16_t>(-dx);
        undo->head.dy = static_cast<std::int16_t>(-dy);
        return s.handle();
    }
    const int first = undo->head.nFirst;
    const int replaced = undo->head.nReplaced;
    const DWORD oldRecord = s.header().mhUndo;
    auto fail = [&] {
        // A record made only for this call is removed again, so that a failed swap does not leave
        // HasUndo answering true.
        if (made) {
            FreeUndo(oldRecord);
            s.header().mhUndo = 0;
        }
        return MHANDLE{0};
    };
    // The record must describe tiles that exist; otherwise the exchange would reach past the end
    // of the list.
    if (first + replaced > s.count())
        return fail();
    s.DropCaches();
    const int need = s.count() - replaced + static_cast<int>(undo->saved.size());
    if (!s.Reserve(need))
        return fail();
    undo = FindUndo(oldRecord);
    std::vector<Tile> current = s.tiles(first, replaced);
    if (!EvictMasks(current))
        return fail();
    std::vector<Tile> back = undo->saved;
    if (!CommitMasks(back)) {
        undo->saved = back; // the saved masks are the engine's again, under new handles
        CommitMasks(current);
        for (int i = 0; i < replaced; ++i)
            s.setTile(first + i, current[i]);
        return fail();
    }
    const DWORD record = NewUndo();
    UndoRecord* next = FindUndo(record);
    // The new record mirrors the old one. If 3 tiles at index 2 give way to 1 saved tile, it gets
    // nFirst 2, nSaved 3 and nReplaced 1.
    next->head.wSavedSingleRect = s.header().bSingleRect;
    next->head.nFirst = static_cast<WORD>(first);
    next->head.nSaved = static_cast<WORD>(replaced);
    next->head.nReplaced = static_cast<WORD>(back.size());
    next->saved = std::move(current);
    s.Replace(first, replaced, back);
    s.header().bSingleRect = undo->head.wSavedSingleRect;
    undo->saved.clear(); // its tiles are back in the selection
    FreeUndo(oldRecord);
    s.header().mhUndo = record;
    return s.handle();
}

void DiscardUndo(MHANDLE h)
{
    LockedSelection s(h);
    if (!s)
        return;
    FreeUndo(s.header().mhUndo);
    s.header().mhUndo = 0;
}

bool HasUndo(MHANDLE h)
{
    LockedSelection s(h);
    s.unchanged();
    return s && s.header().mhUndo != 0;
}

MHANDLE SelectNoneTiles(MHANDLE h)
{
    {
        LockedSelection s(h);
        if (!s)
            return 0;
        s.DropCaches();
        FreeUndo(s.header().mhUndo);
        s.header().mhUndo = 0;
    }
    // With the old record gone, SwapUndo makes an empty one and swaps it in, so all tiles move
    // into undo and can be brought back. The block above ends first so that its lock is released
    // before SwapUndo takes its own.
    return SwapUndo(h);
}

// Takes the undo record's saved tiles away from the present ones. It therefore expects the area to
// invert within to be selected already, with the former selection in the undo record; without
// saved tiles only the single rectangle flag changes.
MHANDLE InvertTiles(MHANDLE h)
{
    LockedSelection s(h);
    if (!s)
        return 0;
    UndoRecord* undo = s.undo();
    if (s.count() > 0 && undo && !undo->head.bMoved && !undo->saved.empty()) {
        // Worked on copies, so that a failure leaves the tiles as they were.
        s.DropCaches();
        std::vector<Tile> copies = DuplicateTiles(s.tiles());
        if (copies.empty() || !SubtractTiles(copies, undo->saved) || !WithOutlines(copies)) {
            FreeTileData(copies);
            return 0;
        }
        // Nothing is saved, so undo still leads to the selection before the inversion. There is
        // one copy per tile, so the record's nReplaced stays right.
        if (!Install(s, 0, s.count(), copies, false))
            return 0;
    }
    s.header().bSingleRect = 0;
    return s.handle();
}

void BeginDrag(MHANDLE h)
{
    g_drag = DragState{};
    g_drag.selection = h;
    LockedSelection s(h);
    s.unchanged();
    if (s && s.undo()) {
        g_drag.hadUndo = true;
        // Only the head is kept, as MoveTiles changes nothing else in an existing record.
        g_drag.head = s.undo()->head;
    }
}

void MoveTiles(MHANDLE h, int dx, int dy)
{
    LockedSelection s(h);
    if (!s)
        return;
    for (int i = 0; i < s.count(); ++i) {
        Tile t = s.tile(i);
        t.x += dx;
        t.y += dy;
        s.setTile(i, t);
    }
    bool made = false;
    UndoRecord* undo = EnsureUndo(s, made);
    // From here SwapUndo shifts tiles instead of exchanging them. Tiles already saved stay in the
    // record, so CancelMoveTiles can make it whole again by restoring the head.
    undo->head.bMoved = 1;
    undo->head.dx = static_cast<std::int16_t>(-dx);
    undo->head.dy = static_cast<std::int16_t>(-dy);
    // The sums add up over the drag: moves of 5 and 3 to the right leave sumX at -8, which
    // CancelMoveTiles adds to each tile.
    g_drag.sumX -= dx;
    g_drag.sumY -= dy;
}

void CancelMoveTiles(MHANDLE h)
{
    LockedSelection s(h);
    if (!s)
        return;
    for (int i = 0; i < s.count(); ++i) {
        Tile t = s.tile(i);
        t.x += g_drag.sumX;
        t.y += g_drag.sumY;
        s.setTile(i, t);
    }
    // The undo record is put back as it was before the drag.
    if (g_drag.selection == h) {
        // There was no record before the drag, so the one that MoveTiles made is dropped.
        if (!g_drag.hadUndo) {
            FreeUndo(s.header().mhUndo);
            s.header().mhUndo = 0;
        } else if (UndoRecord* undo = s.undo()) {
            undo->head = g_drag.head;
        }
    } else if (UndoRecord* undo = s.undo()) {
        // No drag was begun for this handle, so there is no head to restore and only the move mark
        // is cleared.
        undo->head.bMoved = 0;
    }
    // Clearing the sums keeps a second cancel from shifting the tiles again.
    g_drag = DragState{};
}

} // namespace sel
