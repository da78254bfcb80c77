// Region objects and the clipping regions of contexts.
#include "blit.h"
#include "export_guard.h"
#include "metafile.h"

#include <algorithm>

using namespace gdi;

namespace {

// Implements the calls on region handles and on the clip of a context, both resting on the
// arithmetic of Region. A region call looks its object up, replaces or moves the region in it and
// reports the resulting complexity. A clip call either becomes a metafile record or edits
// dc.state.clip, announces the edit through ClipChanged and then measures what ClipOf returns.
// Rectangles given for a clip are logical and are converted before use. ScrollDC uses the same
// arithmetic to decide which pixels to copy and which to report as uncovered.
HRGN NewRegion(Region r)
{
    return Add<HRGN>(RegionObject{std::move(r)});
}

std::vector<POINT> Points(const POINT* points, int count)
{
    return std::vector<POINT>(points, points + count);
}

// A logical rectangle as the context's device coordinates.
RECT DeviceRect(const DeviceContext& dc, int l, int t, int r, int b)
{
    const POINT a = ToDevice(dc, l, t), c = ToDevice(dc, r, b);
    // The mapping may flip an axis, so the converted corners are sorted again; an inverted
    // rectangle would count as empty.
    return {std::min(a.x, c.x), std::min(a.y, c.y), std::max(a.x, c.x), std::max(a.y, c.y)};
}

// The application's clip, or the whole device plane when there is none (the target and the visible region
// bound it when drawing).
Region CurrentClip(DeviceContext& dc)
{
    if (dc.state.clip)
        return *dc.state.clip;
    // Gives the first intersect or exclude something to cut from, since an absent clip means no
    // restriction, unlike an empty one.
    return Region(RECT{-32768, -32768, 32767, 32767});
}

int ClipResult(DeviceContext& dc)
{
    const Region& clip = ClipOf(dc);
    return clip.complexity();
}

// A change of a context's clip: a metafile context records it as one record of the given parameters, any other
// context has its clip changed by change. Returns the kind of clip that results.
template <class Change>
int ChangeClip(HDC hdc, WORD function, std::initializer_list<WORD> params, Change&& change)
{
    return edge::Guarded(
        [&] {
            return RecordOrDo<int>(hdc, function, params, SIMPLEREGION, ERROR, [&](DeviceContext& dc) {
                change(dc);
                // Comes after the edit and before the measurement, so the kind returned is that of
                // the new clip.
                ClipChanged(dc);
                return ClipResult(dc);
            });
        },
        [] { return ERROR; });
}

} // namespace

HRGN CreateRectRgn(int left, int top, int right, int bottom)
{
    return edge::Guarded(
        [&]() -> HRGN {
            // Corners may come in any order. Equal sides still give a region object, an empty one.
            return NewRegion(Region(
                RECT{std::min(left, right), std::min(top, bottom), std::max(left, right), std::max(top, bottom)}));
        },
        [] { return HRGN{}; });
}

HRGN CreateRectRgnIndirect(const RECT* r)
{
    return r ? CreateRectRgn(r->left, r->top, r->right, r->bottom) : HRGN{};
}

HRGN CreatePolygonRgn(const POINT* points, int count, int fillMode)
{
    return edge::Guarded(
        [&]() -> HRGN {
            // Two points pass, but their edges coincide, so the region comes out empty. The check
            // also covers a negative count, which Points could not take.
            if (!points || count < 2)
                return HRGN{};
            const std::vector<POINT> pts = Points(points, count);
            return NewRegion(PolygonRegion(pts, std::span<const int>(&count, 1), fillMode));
        },
        [] { return HRGN{}; });
}

void SetRectRgn(HRGN region, int left, int top, int right, int bottom)
{
    edge::Guarded(
        [&] {
            // The object keeps its handle and only its contents change; an unknown handle is
            // ignored.
            if (RegionObject* r = LookupRegion(region))
                r->region = Region(
                    RECT{std::min(left, right), std::min(top, bottom), std::max(left, right), std::max(top, bottom)});
        },
        [] {});
}

int CombineRgn(HRGN destination, HRGN source1, HRGN source2, int mode)
{
    return edge::Guarded(
        [&]() -> int {
            RegionObject* d = LookupRegion(destination);
            RegionObject* a = LookupRegion(source1);
            if (!d || !a)
                return ERROR;
            // Handled before source2 is looked up, because a copy does not need a second source.
            if (mode == RGN_COPY) {
                d->region = a->region;
                return d->region.complexity();
            }
            RegionObject* b = LookupRegion(source2);
            if (!b)
                return ERROR;
            RegionOp op;
            switch (mode) {
            case RGN_AND: op = RegionOp::And; break;
            case RGN_OR: op = RegionOp::Or; break;
            case RGN_XOR: op = RegionOp::Xor; break;
            case RGN_DIFF: op = RegionOp::Diff; break;
            default: return ERROR;
            }
            // The destination may be one of the sources, as in adding b to a: Combine finishes a
            // separate region before it is assigned.
            d->region = Region::Combine(a->region, b->region, op);
            return d->region.complexity();
        },
        [] { return ERROR; });
}

int OffsetRgn(HRGN region, int dx, int dy)
{
    RegionObject* r = LookupRegion(region);
    if (!r)
        return ERROR;
    r->region.offset(dx, dy);
    return r->region.complexity();
}

int GetRgnBox(HRGN region, RECT* box)
{
    RegionObject* r = LookupRegion(region);
    if (!r || !box)
        return ERROR;
    *box = r->region.bounds();
    return r->region.complexity();
}

BOOL PtInRegion(HRGN region, int x, int y)
{
    RegionObject* r = LookupRegion(region);
    return r && r->region.contains(x, y);
}

int SelectClipRgn(HDC hdc, HRGN region)
{
    return edge::Guarded(
        [&]() -> int {
            // While recording, the handle itself is recorded as a selection. There is no clip to
            // measure, so SIMPLEREGION stands for success.
            if (Recording(hdc))
                return RecordSelect(hdc, HGDIOBJ(region.value())) ? SIMPLEREGION : ERROR;
            DeviceContext* dc = LookupDC(hdc);
            if (!dc)
                return ERROR;
            if (!region) {
                // A null handle removes the clip, which is not the same as selecting an empty
                // region: that one lets nothing through.
                dc->state.clip.reset();
            } else {
                RegionObject* r = LookupRegion(region);
                if (!r)
                    return ERROR;
                // The clip is a copy, so changing the region object later leaves the context alone
                // until it is selected again. An unknown handle has returned above with the old
                // clip intact.
                dc->state.clip = r->region;
            }
            ClipChanged(*dc);
            return ClipResult(*dc);
        },
        [] { return ERROR; });
}

int IntersectClipRect(HDC hdc, int left, int top, int right, int bottom)
{
    // Metafile records hold parameters in reverse order, last one first. They are the logical
    // values as given; conversion to device coordinates belongs to the lambda, which works on a
    // context.
    return ChangeClip(hdc, META_INTERSECTCLIPRECT, {Word(bottom), Word(right), Word(top), Word(left)},
                      [&](DeviceContext& dc) {
                          dc.state.clip = CurrentClip(dc).intersect(DeviceRect(dc, left, top, right, bottom));
                      });
}

int ExcludeClipRect(HDC hdc, int left, int top, int right, int bottom)
{
    return ChangeClip(hdc, META_EXCLUDECLIPRECT, {Word(bottom), Word(right), Word(top), Word(left)},
                      [&](DeviceContext& dc) {
                          // Without an earlier clip this leaves the whole plane with a hole in it,
                          // generally several bands and thus a COMPLEXREGION.
                          dc.state.clip = CurrentClip(dc).subtract(Region(DeviceRect(dc, left, top, right, bottom)));
                      });
}

int OffsetClipRgn(HDC hdc, int dx, int dy)
{
    return ChangeClip(hdc, META_OFFSETCLIPRGN, {Word(dy), Word(dx)}, [&](DeviceContext& dc) {
        // The sign is put back after scaling, so a negative dx moves left. Without a clip there is
        // nothing to move, and the call still reports the current kind.
        if (dc.state.clip)
            dc.state.clip->offset(ScaleWidth(dc, dx) * (dx < 0 ? -1 : 1), ScaleHeight(dc, dy) * (dy < 0 ? -1 : 1));
    });
}

int GetClipBox(HDC hdc, RECT* box)
{
    DeviceContext* dc = LookupDC(hdc);
    if (!dc || !box)
        return ERROR;
    const Region& clip = ClipOf(*dc);
    RECT r = clip.bounds();
    // These kinds have no surface of their own to clip, so they report an empty box whatever the
    // clip holds.
    if (dc->kind == DeviceKind::Information || dc->kind == DeviceKind::Metafile) {
        *box = {};
        return NULLREGION;
    }
    // Back to logical coordinates.
    POINT a = FromDevice(*dc, r.left - dc->origin.x, r.top - dc->origin.y);
    // ClipOf works in target coordinates; taking off the origin gives device coordinates, which
    // FromDevice then makes logical.
    POINT b = FromDevice(*dc, r.right - dc->origin.x, r.bottom - dc->origin.y);
    *box = {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
    return clip.complexity();
}

BOOL ScrollDC(HDC hdc, int dx, int dy, const RECT* scroll, const RECT* clip, HRGN updateRegion, RECT* update)
{
    return edge::Guarded(
        [&]() -> BOOL {
            DeviceContext* dc = LookupDC(hdc);
            if (!dc)
                return FALSE;
            Pixmap* target = Target(*dc);
            if (!target)
                return FALSE;
            const Region& visible = ClipOf(*dc);
            // Everything in target coordinates.
            RECT all = visible.bounds();
            RECT s = scroll ? RectToTarget(*dc, scroll->left, scroll->top, scroll->right, scroll->bottom) : all;
            // Without a clip rectangle the scroll rectangle is the limit, so pixels moved beyond
            // it are dropped.
            RECT c = clip ? RectToTarget(*dc, clip->left, clip->top, clip->right, clip->bottom) : s;
            const int tdx = ScaleWidth(*dc, dx) * (dx < 0 ? -1 : 1), tdy = ScaleHeight(*dc, dy) * (dy < 0 ? -1 : 1);
            const Region limit = visible.intersect(c);
            // Pixels move from the visible part of the scroll rectangle; what they land on inside the limit is copied,
            // and every pixel of the limit that received nothing visible is uncovered.
            Region source = visible.intersect(s);
            Region moved = source;
            moved.offset(tdx, tdy);
            const Region landed = moved.intersect(limit);
            // Only pixels of the scroll rectangle can be uncovered. A fully visible 100 by 50 area
            // scrolled by -10 rows lands on rows 0 to 40, which leaves 40 to 50 to report.
            const Region uncovered = limit.intersect(s).subtract(landed);
            if (!landed.empty()) {
                // The source rows are kept aside first, since source and destination overlap.
                const RECT to = landed.bounds();
                // Source row that the first row of the buffer holds. The buffer has one full
                // stride for each landed row, so a source pixel lies at (y - tdy - firstRow) *
                // stride plus its x offset.
                const int firstRow = to.top - tdy;
                const size_t stride = static_cast<size_t>(target->stride);
                std::vector<BYTE> rows(stride * static_cast<size_t>(to.bottom - to.top));
                for (int y = to.top; y < to.bottom; ++y)
                    std::copy_n(target->row(y - tdy), stride, rows.data() + static_cast<size_t>(y - to.top) * stride);
                const size_t bpp = static_cast<size_t>(target->bytesPerPixel());
                // Copies span by span instead of the whole box, because the landed region may have
                // holes whose pixels must stay as they are.
                for (const Band& band : landed.bands())
                    for (int y = band.top; y < band.bottom; ++y)
                        for (const Span& sp : band.spans)
                            std::copy_n(rows.data() + static_cast<size_t>(y - tdy - firstRow) * stride +
                                            static_cast<size_t>(sp.left - tdx) * bpp,
                                        static_cast<size_t>(sp.right - sp.left) * bpp,
                                        target->row(y) + static_cast<size_t>(sp.left) * bpp);
                Touched(*dc, landed.bounds());
            }
            // Reported in the context's device coordinates.
            Region report = uncovered;
            report.offset(-dc->origin.x, -dc->origin.y);
            // The region is replaced, not added to, and it is set even when nothing was uncovered,
            // so no earlier contents remain.
            if (RegionObject* r = LookupRegion(updateRegion))
                r->region = report;
            if (update) {
                const RECT b = report.bounds();
                // The update rectangle goes one step further than the region, into logical
                // coordinates. An empty report is given as a zero rectangle directly, since the
                // mapping could move a zero corner elsewhere.
                const POINT a = FromDevice(*dc, b.left, b.top), z = FromDevice(*dc, b.right, b.bottom);
                *update = report.empty()
                              ? RECT{}
                              : RECT{std::min(a.x, z.x), std::min(a.y, z.y), std::max(a.x, z.x), std::max(a.y, z.y)};
            }
            return TRUE;
        },
        [] { return FALSE; });
}
