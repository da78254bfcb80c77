// Layers, their operations and the cutting into regions; see layers.h.
#include "layers.h"

#include "mask_library.h"

#include <algorithm>

namespace dsp {

// Turns images into layers and cuts the area of layer 0 into disjoint regions, each naming the
// operation and the layers that paint it. BuildLayer derives a layer's operation from its flags,
// opacity and mask; CompositionDepth and AssignColourIndices then settle one depth and the fill
// colours. SplitRegions works from the top layer down and uses Combine to decide whether two
// layers can be painted in one pass or need a temporary image. Temporaries take the table slots
// from count up to used.
Rect Intersect(const Rect& a, const Rect& b)
{
    Rect r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
    // Edges that have crossed collapse to the default rectangle, so all empty results compare
    // equal.
    return r.empty() ? Rect{} : r;
}

// Resets used to count, so all layers must be added before SplitRegions places temporaries behind
// them.
bool Composition::Add(const Layer& layer)
{
    if (count >= kMaxLayers)
        return false;
    layers[static_cast<std::size_t>(count++)] = layer;
    used = count;
    return true;
}

void Composition::FreeTemporary(int index)
{
    Layer& t = layers[static_cast<std::size_t>(index)];
    if (t.image) {
        QIV_MMS_FREEIMG(t.image);
        // Clearing the handle makes a second call harmless, so FreeTemporaries may follow single
        // frees.
        t.image = 0;
    }
}

void Composition::FreeTemporaries()
{
    for (int i = count; i < used; ++i)
        FreeTemporary(i);
}

// The four answers form a table index, and the entries are the numeric kOp values, so both must
// change together. An image that is not opaque, with a hard mask that is not a rectangle, gives 8
// + 4 + 1 = 13, hence 4, kOpMaskBlend. With a soft mask the rectangle answer makes no difference.
int OperationOf(bool colour, bool opaque, bool hardMask, bool rectangularMask)
{
    static constexpr int kTable[16] = {0, 7, 8, 8, 8, 7, 8, 8, 1, 3, 5, 5, 2, 4, 6, 6};
    return kTable[8 * !colour + 4 * !opaque + 2 * !hardMask + !rectangularMask];
}

int Combine(int lowerOp, int upperOp)
{
    // Over a lower layer that is neither a fill nor a copy, an upper fill or copy still covers it; any other
    // upper operation is laid over a temporary composite of the lower.
    constexpr int t = kOverTemporary;
    static constexpr int kOver[kOpColorSoft + 1] = {kOpFill,          kOpCopy,          t + kOpBlend,
                                                    t + kOpMaskCopy,  t + kOpMaskBlend, t + kOpSoftCopy,
                                                    t + kOpSoftBlend, t + kOpColorMask, t + kOpColorSoft};
    lowerOp = std::clamp<int>(lowerOp, kOpFill, kOpColorSoft);
    upperOp = std::clamp<int>(upperOp, kOpFill, kOpColorSoft);
    return lowerOp <= kOpCopy ? upperOp : kOver[upperOp];
}

namespace {

// Rounds down for negative values too, where plain division would round towards zero: -5 on a grid
// of 4 gives -8, not -4.
int FloorToGrid(int v, int z)
{
    return (v >= 0 ? v / z : -((-v + z - 1) / z)) * z;
}

} // namespace

Rect WidenToGrid(const Rect& r, int z)
{
    if (z <= 1)
        return r;
    Rect w;
    w.left = FloorToGrid(r.left, z);
    w.top = FloorToGrid(r.top, z);
    // The size is rounded up from the width, not from the right edge: 5 to 12 at factor 4 becomes
    // 4 to 12.
    w.right = w.left + (r.width() + z - 1) / z * z;
    w.bottom = w.top + (r.height() + z - 1) / z * z;
    return w;
}

bool BuildLayer(MHANDLE image, const RowZoom& zoom, int xOffset, int yOffset, Layer& layer)
{
    layer = {};
    if (!image)
        return false;
    IMGHEADEREXT h{};
    if (IsFailure(QIV_MMS_GETIMGHEADEREXT(image, &h)) || (h.wLayerFlags & IMGL_HIDDEN))
        return false;
    bool rectangular = true, hard = true;
    if (h.mhMask) {
        IMGHEADEREXT m{};
        if (IsFailure(QIV_MMS_GETIMGHEADEREXT(h.mhMask, &m)) || m.wWidth != h.wWidth || m.wHeight != h.wHeight)
            return false;
        const MaskAnswers a = AskAboutMask(h.mhMask, m.wLayerFlags);
        rectangular = a.rectangle;
        hard = a.hard;
    }
    // Read as signed, so a stored 0xFFFF counts as -1 and clamps to opacity 100 instead of 0.
    const int opacity = std::clamp(100 - static_cast<short>(h.wTransparency), 0, 100);
    WORD flags = h.wLayerFlags;
    // The opaque flag overrides the opacity, so a flagged layer is kept even at opacity 0. Without
    // it, full opacity sets the flag and so selects an operation that does not blend.
    if (!(flags & IMGL_OPAQUE)) {
        if (opacity == 0)
            return false;
        if (opacity == 100)
            flags |= IMGL_OPAQUE;
    }
    layer.image = image;
    layer.op = OperationOf(flags & IMGL_COLOR, flags & IMGL_OPAQUE, hard, rectangular);
    layer.opacity = opacity;
    const int x0 = h.ptOrigin.x + xOffset, y0 = h.ptOrigin.y + yOffset;
    layer.rect = {x0, y0, x0 + h.wWidth, y0 + h.wHeight};
    if (!zoom.enlarge && zoom.factor > 1)
        layer.rect = WidenToGrid(layer.rect, zoom.factor);
    // A hard rectangular mask is dropped because its operation reads no mask.
    layer.mask = hard && rectangular ? 0 : h.mhMask;
    layer.colour = {GetRValue(h.dwLayerColor), GetGValue(h.dwLayerColor), GetBValue(h.dwLayerColor), 0};
    layer.storeBits = h.wStoreBits;
    layer.width = h.wWidth;
    layer.height = h.wHeight;
    layer.flags = h.wFlags;
    layer.nominalBits = h.wBitsPixel;
    return true;
}

// A destination depth of 0 means the deepest layer decides. Masked colour layers have no say, and
// with no other layer the result is 24. Mixed depths give 0, which callers treat as failure.
int CompositionDepth(const Composition& c, int destinationBits)
{
    int depth = destinationBits;
    if (!depth)
        for (int i = 1; i < c.count; ++i) {
            const Layer& l = c.layers[static_cast<std::size_t>(i)];
            if (l.op != kOpColorMask && l.op != kOpColorSoft)
                depth = std::max(depth, l.storeBits);
        }
    if (!depth)
        return 24;
    for (int i = 1; i < c.count; ++i) {
        const Layer& l = c.layers[static_cast<std::size_t>(i)];
        if (l.op != kOpColorMask && l.op != kOpColorSoft && l.storeBits != depth)
            return 0;
    }
    return depth == 1 || depth == 8 || depth == 24 ? depth : 0;
}

void AssignColourIndices(Composition& c, HPALETTE palette, const Gammas& gm)
{
    bool gray = false;
    for (int i = 1; i < c.count; ++i)
        if (c.layers[static_cast<std::size_t>(i)].storeBits == 8)
            gray = c.count > 1 && c.layers[1].flags == IMGF_GRAY;
    for (int i = 0; i < c.count; ++i) {
        Layer& l = c.layers[static_cast<std::size_t>(i)];
        if (i != 0 && l.op != kOpFill && l.op != kOpColorMask && l.op != kOpColorSoft)
            continue;
        // Without a palette the index is simply red, so this makes index and components agree on
        // one gray level.
        if (gray)
            l.colour.g = l.colour.b = l.colour.r;
        l.colour.index = palette ? static_cast<BYTE>(GetNearestPaletteIndex(
                                       palette, RGB(gm.r[l.colour.r], gm.g[l.colour.g], gm.b[l.colour.b])))
                                 : l.colour.r;
    }
}

namespace {

// When reducing, sizes round up so a partial step still gets a pixel: offset 8 and width 10 at
// factor 4 give 2 to 5.
Rect OutputRect(const Rect& image, const Rect& area, const RowZoom& zoom, int cx, int cy)
{
    const int z = std::max(zoom.factor, 1);
    Rect o{image.left - area.left, image.top - area.top, 0, 0};
    int w = image.width(), h = image.height();
    if (z > 1 && zoom.enlarge) {
        o.left *= z;
        o.top *= z;
        w *= z;
        h *= z;
    } else if (z > 1) {
        o.left /= z;
        o.top /= z;
        w = (w + z - 1) / z;
        h = (h + z - 1) / z;
    }
    o.right = std::min(o.left + w, cx);
    o.bottom = std::min(o.top + h, cy);
    o.left = std::max(o.left, 0);
    o.top = std::max(o.top, 0);
    return o;
}

} // namespace

// An op of -1 marks a region still open: it has no layer yet, or its layer needs something beneath
// it. Returns false when the region or layer table is full.
bool SplitRegions(Composition& c, int cx, int cy, const RowZoom& zoom)
{
    auto& regions = c.regions;
    int n = 0;
    regions[static_cast<std::size_t>(n++)] = {-1, c.layers[0].rect, {}, 0, 0, 0};
    int next = c.count;
    for (int k = c.count - 1; k >= 1; --k) {
        const Layer& layer = c.layers[static_cast<std::size_t>(k)];
        // Regions appended during this pass are not visited by the same layer: the cut-off parts
        // lie outside it, and a temporary's region already holds it.
        const int existing = n;
        for (int r = existing - 1; r >= 0; --r) {
            Region& region = regions[static_cast<std::size_t>(r)];
            if (region.op != -1)
                continue;
            const Rect s = Intersect(region.image, layer.rect);
            if (s.empty())
                continue;
            const Rect& o = region.image;
            const Rect parts[4] = {{o.left, o.top, o.right, s.top},
                                   {o.left, s.bottom, o.right, o.bottom},
                                   {o.left, s.top, s.left, s.bottom},
                                   {s.right, s.top, o.right, s.bottom}};
            for (const Rect& part : parts) {
                if (part.empty())
                    continue;
                if (n >= kMaxRegions)
                    return false;
                // The parts inherit the upper layer and the target, so they go on looking for
                // their own lower layer.
                regions[static_cast<std::size_t>(n++)] = {-1, part, {}, 0, region.layer, region.target};
            }
            Region& current = regions[static_cast<std::size_t>(r)];
            current.image = s;
            if (current.layer == 0) {
                current.layer = k;
                // A fill or copy hides everything below it, so the region is closed here.
                if (layer.op == kOpFill || layer.op == kOpCopy)
                    current.op = layer.op;
                continue;
            }
            const int combined = Combine(layer.op, c.layers[static_cast<std::size_t>(current.layer)].op);
            if (combined < kOverTemporary) {
                current.lower = k;
                current.op = combined;
                continue;
            }
            if (next >= kMaxLayers || n >= kMaxRegions)
                return false;
            Layer& temporary = c.layers[static_cast<std::size_t>(next)];
            temporary = {};
            temporary.op = kOpCopy;
            temporary.rect = s;
            temporary.width = s.width();
            temporary.height = s.height();
            c.used = next + 1;
            // The lower layer is painted into the temporary by a new open region, which may itself
            // be split further down. Regions that write a temporary thus stand after the one
            // reading it, and must be composed before it.
            regions[static_cast<std::size_t>(n++)] = {-1, s, {}, 0, k, next};
            Region& again = regions[static_cast<std::size_t>(r)];
            again.lower = next;
            again.op = combined - kOverTemporary;
            ++next;
        }
    }
    for (int r = 0; r < n; ++r) {
        Region& region = regions[static_cast<std::size_t>(r)];
        region.out = OutputRect(region.image, c.layers[0].rect, zoom, cx, cy);
        // No further layer was found beneath these, so they are laid over the background of layer
        // 0.
        if (region.op == -1) {
            region.op = c.layers[static_cast<std::size_t>(region.layer)].op;
            region.lower = 0;
            if (region.op == kOpFill)
                region.layer = 0;
        }
    }
    c.regionCount = n;
    return true;
}

} // namespace dsp
