// The outline runs of tiles.
#include "outline_runs.h"

#include <algorithm>

namespace sel {

// Interior pixels are selected ones with selected pixels directly above and below. For five
// selected pixels between fully selected rows the result is (0,1) and (4,5): both ends, with the
// middle left out.
void RowRuns(const BYTE* cur, const BYTE* above, const BYTE* below, int cx, std::vector<std::int16_t>& runs)
{
    auto interior = [&](int x) { return cur[x] && above[x] && below[x]; };
    int x = 0;
    for (;;) {
        while (x < cx && cur[x] == 0)
            ++x;
        if (x >= cx)
            return;
        const int start = x;
        // The first pixel of a stretch is taken without the interior test, since its left side is
        // an edge.
        int end = x + 1;
        while (end < cx && cur[end] && !interior(end))
            ++end;
        runs.push_back(static_cast<std::int16_t>(start));
        runs.push_back(static_cast<std::int16_t>(end));
        if (end < cx && cur[end]) {
            // Skip the interior; the rightmost selected pixel of the stretch starts the next run.
            x = end;
            // Stopping at cx - 1 keeps the tile's last column as a stretch end and the reads
            // within the row.
            while (x < cx - 1 && interior(x))
                ++x;
            // The scan ran onto an unselected pixel, so it steps back to the last selected one,
            // which must start a run of its own.
            if (cur[x] == 0 && x != end)
                --x;
        } else {
            x = end;
        }
    }
}

namespace {

// Row r of tile t read at the columns of tile `at` (zeros where t has no column).
void AlignedRow(const Tile& t, const BYTE* row, const Tile& at, std::vector<BYTE>& out)
{
    // Columns the neighbour lacks stay zero and so count as unselected. A neighbour at x 10 read
    // for a tile at x 8, both 4 wide, fills out[2] and out[3] from its first two bytes.
    out.assign(static_cast<std::size_t>(at.cx), 0);
    const int from = std::max(t.x, at.x);
    const int to = std::min(t.right(), at.right());
    for (int x = from; x < to; ++x)
        out[x - at.x] = row[x - t.x];
}

} // namespace

namespace {

void DropOutline(Tile& t)
{
    // The copy passed on carries no mask handle, so the outline is freed while t keeps its mask.
    Tile dropped = t;
    dropped.mask = 0;
    FreeTileData(dropped);
    t.outline = 0;
}

bool BuildOne(std::vector<Tile>& tiles, std::size_t i)
{
    Tile& t = tiles[i];
    DropOutline(t);
    const MaskBytes mask(t, false);
    if (!mask)
        return false;
    // The neighbouring rows across the group's boundaries.
    std::vector<BYTE> first(static_cast<std::size_t>(t.cx), 0), last(static_cast<std::size_t>(t.cx), 0);
    // Without the continuation flag the row outside the tile stays zero, which makes all selected
    // pixels of the first row boundary pixels. The neighbour is taken by index, hence the need for
    // a group-ordered list.
    if ((t.flags & SELTF_CONTABOVE) && i > 0) {
        const MaskBytes prev(tiles[i - 1], false);
        if (!prev)
            return false;
        AlignedRow(tiles[i - 1], prev.row(tiles[i - 1].cy - 1), t, first);
    }
    if ((t.flags & SELTF_CONTBELOW) && i + 1 < tiles.size()) {
        const MaskBytes next(tiles[i + 1], false);
        if (!next)
            return false;
        AlignedRow(tiles[i + 1], next.row(0), t, last);
    }
    Outline outline;
    outline.rowStart.reserve(static_cast<std::size_t>(t.cy) + 1);
    outline.rowStart.push_back(0);
    for (int r = 0; r < t.cy; ++r) {
        const BYTE* up = r == 0 ? first.data() : mask.row(r - 1);
        const BYTE* down = r == t.cy - 1 ? last.data() : mask.row(r + 1);
        RowRuns(mask.row(r), up, down, t.cx, outline.runs);
        // rowStart counts pairs, not values, and ends up with cy + 1 entries: rows with 2 and 1
        // runs give 0, 2, 3, so row r spans rowStart[r] to rowStart[r + 1].
        outline.rowStart.push_back(static_cast<std::uint32_t>(outline.runs.size() / 2));
    }
    outline.runs.shrink_to_fit();
    t.outline = NewOutline(std::move(outline));
    return true;
}

} // namespace

bool BuildTileOutlines(std::vector<Tile>& tiles)
{
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        if (!BuildOne(tiles, i)) {
            // All or nothing: outlines already built for earlier tiles are freed too, so no list
            // is left half done.
            for (Tile& t : tiles)
                DropOutline(t);
            return false;
        }
    }
    return true;
}

std::vector<Span> MergeRuns(const std::vector<Span>& a, const std::vector<Span>& b)
{
    std::vector<Span> out;
    out.reserve(a.size() + b.size());
    std::size_t i = 0, j = 0;
    while (i < a.size() || j < b.size()) {
        Span run;
        if (j >= b.size() || (i < a.size() && a[i].start <= b[j].start))
            run = a[i++];
        else
            run = b[j++];
        // Both lists are tried again after each extension, as a longer run may now reach further
        // ones. Ends are exclusive, so <= also joins runs that just touch: {0,3} and {3,5} become
        // {0,5}.
        for (;;) {
            if (i < a.size() && a[i].start <= run.end)
                run.end = std::max(run.end, a[i++].end);
            else if (j < b.size() && b[j].start <= run.end)
                run.end = std::max(run.end, b[j++].end);
            else
                break;
        }
        out.push_back(run);
    }
    return out;
}

} // namespace sel
