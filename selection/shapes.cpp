// Shapes and how they become tiles.
#include "shapes.h"

#include "qivmms_guards.h"

#include <algorithm>
#include <cstring>

namespace sel {

// Turns a rectangle, mask image or span list into horizontal strips of mask bytes, 0xFF for
// selected and 0 for not. The Shape constructor takes over the data and reads the bounds; data it
// cannot read leaves the bounds zero, which counts as empty. ToTiles then cuts the bounds into
// strips through RectToStrips, fills them from the image rows or spans and releases the data, so a
// mask or span shape can be converted once.
int RowsPerStrip(int width, int height)
{
    // One column becomes a single strip of full height. Other widths must be positive, as they
    // divide below.
    if (width == 1)
        return height;
    // Wider than a strip's bytes: one row a strip still fits a block piece.
    return std::max(1, static_cast<int>(static_cast<unsigned>(SEL_MAXSTRIPBYTES) / static_cast<unsigned>(width)));
}

std::vector<Tile> RectToStrips(int left, int top, int right, int bottom, BYTE fill)
{
    const int width = right - left;
    const int height = bottom - top;
    const int rows = RowsPerStrip(width, height);
    // Rounds up so that a remainder gets its own strip: height 25 at 10 rows each gives (25 + 9) /
    // 10 = 3 strips of 10, 10 and 5 rows.
    const int strips = (height + rows - 1) / rows;
    std::vector<Tile> tiles;
    // With the room reserved, push_back cannot fail after NewMask, which would lose a mask that
    // the catch block does not know of.
    tiles.reserve(static_cast<std::size_t>(strips));
    try {
        for (int i = 0; i < strips; ++i) {
            Tile t;
            t.x = left;
            t.y = top + i * rows;
            t.cx = width;
            t.cy = std::min(rows, height - i * rows);
            // Links the strips into one group: the first has no link above, the last none below,
            // and a lone strip neither. FindTouchingRun widens its run along these flags.
            t.flags = static_cast<BYTE>((i > 0 ? SELTF_CONTABOVE : 0) | (i + 1 < strips ? SELTF_CONTBELOW : 0));
            t.mask = NewMask(t.bytes(), fill);
            tiles.push_back(t);
        }
    } catch (...) {
        FreeTileData(tiles);
        throw;
    }
    return tiles;
}

Shape::Shape(const void* shape, WORD kind) : kind_(kind)
{
    switch (kind & SEL_SHAPE_KINDMASK) {
    case SEL_SHAPE_RECT: {
        const RECT& r = *static_cast<const RECT*>(shape);
        bounds_ = r;
        break;
    }
    case SEL_SHAPE_MASK: {
        SELMASKSHAPE m;
        std::memcpy(&m, shape, sizeof m);
        // Stored before the checks, so an image that is then rejected for its format is still
        // freed by Release.
        image_ = m.mhImage;
        IMGHEADER h{};
        if (mms::IsHandle(image_) && !IsFailure(QIV_MMS_GETIMGHEADER(image_, &h)) && h.wStoreBits == 8)
            bounds_ = {m.x, m.y, m.x + h.wWidth, m.y + h.wHeight};
        break;
    }
    case SEL_SHAPE_SPANS: {
        SELSPANSHAPE s;
        std::memcpy(&s, shape, sizeof s);
        spans_ = s.hSpans;
        if (spans_ && GlobalSize(spans_) >= sizeof(SELSPANLIST)) {
            if (const auto* list = static_cast<const SELSPANLIST*>(GlobalLock(spans_))) {
                bounds_ = {list->rcBounds.left, list->rcBounds.top, list->rcBounds.right, list->rcBounds.bottom};
                GlobalUnlock(spans_);
            }
        }
        break;
    }
    default: break;
    }
}

// Runs from ToTiles and again from the destructor; the handles are zeroed so that the second run
// finds nothing.
void Shape::Release()
{
    if (mms::IsHandle(image_))
        QIV_MMS_FREEIMG(image_);
    image_ = 0;
    if (spans_) {
        const DWORD size = GlobalSize(spans_);
        if (size >= sizeof(SELSPANLIST)) {
            if (const auto* list = static_cast<const SELSPANLIST*>(GlobalLock(spans_))) {
                // The stored count is capped by what the allocation can hold: a count of 10 in a
                // list with room for 4 references gives 4.
                const std::size_t blocks =
                    std::min<std::size_t>(list->nBlocks, (size - sizeof(SELSPANLIST)) / sizeof(SELSPANBLOCK));
                const auto* refs = reinterpret_cast<const SELSPANBLOCK*>(list + 1);
                for (std::size_t i = 0; i < blocks; ++i)
                    if (refs[i].hBlock)
                        GlobalFree(refs[i].hBlock);
                GlobalUnlock(spans_);
            }
        }
        GlobalFree(spans_);
    }
    spans_ = HGLOBAL{};
}

namespace {

// Marks one span in the tiles, clipped to the tile it falls in.
void MarkSpan(std::vector<Tile>& tiles, std::vector<std::vector<BYTE>*>& masks, const SELSPAN& span)
{
    // Strips run downwards without gaps, so the first one whose last row reaches span.y is the one
    // that holds it, unless the span lies above the bounds. For a tile from x 10 to 20, a span at
    // x 5 with cx 8 is cut to 10-13 and sets 3 bytes.
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        const Tile& t = tiles[i];
        if (t.bottom() - 1 < span.y)
            continue;
        if (span.y < t.y)
            return;
        const int from = std::max<int>(span.x, t.x);
        const int to = std::min<int>(span.x + span.cx, t.right());
        if (from < to)
            std::memset(masks[i]->data() + std::size_t(span.y - t.y) * t.cx + (from - t.x), 0xFF,
                        std::size_t(to - from));
        return;
    }
}

} // namespace

std::optional<std::vector<Tile>> Shape::ToTiles()
{
    if (empty()) {
        Release();
        return std::nullopt;
    }
    const int kind = kind_ & SEL_SHAPE_KINDMASK;
    std::vector<Tile> tiles =
        RectToStrips(bounds_.left, bounds_.top, bounds_.right, bounds_.bottom, kind == SEL_SHAPE_RECT ? 0xFF : 0);
    // These pointers stay valid while masks are added, as an unordered_map does not move its
    // elements; erasing a mask ends its pointer.
    std::vector<std::vector<BYTE>*> masks;
    masks.reserve(tiles.size());
    for (const Tile& t : tiles)
        masks.push_back(FindMask(t.mask));
    bool ok = true;
    if (kind == SEL_SHAPE_MASK) {
        IMGHEADER h{};
        ok = !IsFailure(QIV_MMS_GETIMGHEADER(image_, &h));
        const int width = bounds_.right - bounds_.left;
        for (std::size_t i = 0; ok && i < tiles.size(); ++i) {
            const Tile& t = tiles[i];
            for (int r = 0; ok && r < t.cy; ++r) {
                // Image lines count from the top of the shape, so the strip's offset within the
                // bounds is added to the row.
                mms::LockedLines line(image_, h, t.y - bounds_.top + r, 1, mms::Access::Read);
                if (!line || line.empty()) {
                    ok = false;
                    break;
                }
                const std::span<const BYTE> in = line[0];
                BYTE* out = masks[i]->data() + std::size_t(r) * t.cx;
                // A line shorter than the width leaves the remaining bytes at the 0 they were
                // filled with.
                for (int x = 0; x < width && x < static_cast<int>(in.size()); ++x)
                    out[x] = in[x] ? 0xFF : 0x00;
            }
        }
    } else if (kind == SEL_SHAPE_SPANS) {
        const DWORD size = GlobalSize(spans_);
        const auto* list = static_cast<const SELSPANLIST*>(GlobalLock(spans_));
        ok = list != nullptr;
        if (ok) {
            const std::size_t blocks =
                std::min<std::size_t>(list->nBlocks, (size - sizeof(SELSPANLIST)) / sizeof(SELSPANBLOCK));
            const auto* refs = reinterpret_cast<const SELSPANBLOCK*>(list + 1);
            for (std::size_t b = 0; b < blocks; ++b) {
                // A missing or unlockable span block is skipped and its spans stay unselected;
                // failing to lock the list itself fails the conversion.
                if (!refs[b].hBlock)
                    continue;
                const DWORD blockSize = GlobalSize(refs[b].hBlock);
                const auto* spans = static_cast<const SELSPAN*>(GlobalLock(refs[b].hBlock));
                if (!spans)
                    continue;
                const std::size_t n = std::min<std::size_t>(refs[b].nSpans, blockSize / sizeof(SELSPAN));
                for (std::size_t k = 0; k < n; ++k)
                    MarkSpan(tiles, masks, spans[k]);
                GlobalUnlock(refs[b].hBlock);
            }
            GlobalUnlock(spans_);
        }
    }
    // Comes before the check of ok, so that the shape's data goes on success and on failure alike.
    Release();
    if (!ok) {
        FreeTileData(tiles);
        return std::nullopt;
    }
    return tiles;
}

} // namespace sel
