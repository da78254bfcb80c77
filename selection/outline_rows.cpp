// The outline runs of image rows, as the drawing reads them: one row through the outline cache, or the union
// of several rows for reduced views.
#include "outline_rows.h"

namespace sel {

// The row's runs in absolute columns, through the outline cache.
std::vector<Span> TileRowRuns(LockedSelection& s, int y)
{
    std::vector<Span> out;
    SELHEADER& h = s.header();
    for (int i = 0; i < s.count(); ++i) {
        const Tile t = s.tile(i);
        if (y < t.y || y >= t.bottom())
            continue;
        const Outline* outline = nullptr;
        if (h.lpOutline && h.nOutlineTile == i)
            outline = reinterpret_cast<const Outline*>(h.lpOutline);
        else if ((outline = FindOutline(t.outline)) != nullptr) {
            h.nOutlineTile = static_cast<WORD>(i);
            h.lpOutline = reinterpret_cast<SELOUTLINE*>(const_cast<Outline*>(outline));
        }
        if (!outline || static_cast<int>(outline->rowStart.size()) < t.cy + 1)
            return out;
        const int r = y - t.y;
        const std::int16_t* run = outline->Row(r);
        for (std::size_t k = 0; k < static_cast<std::size_t>(outline->RunCount(r)); ++k)
            out.push_back({t.x + run[2 * k], t.x + run[2 * k + 1]});
        return out;
    }
    return out;
}

std::vector<Span> MergedRows(LockedSelection& s, int y, int k)
{
    std::vector<Span> merged;
    for (int r = y; r < y + k; ++r) {
        std::vector<Span> row = TileRowRuns(s, r);
        merged = merged.empty() ? std::move(row) : MergeRuns(merged, row);
    }
    return merged;
}

std::vector<Span> OutlineRow(MHANDLE hSel, int y)
{
    LockedSelection s(hSel);
    return s ? TileRowRuns(s, y) : std::vector<Span>{};
}

std::vector<Span> MergeOutlineRows(MHANDLE hSel, int y, int k)
{
    LockedSelection s(hSel);
    return s ? MergedRows(s, y, k) : std::vector<Span>{};
}

} // namespace sel
