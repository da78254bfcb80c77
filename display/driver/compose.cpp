// The compositor; see compose.h. Regions are composed from the last to the first, so that the temporaries are
// filled before the regions that read them; each temporary goes once its reader is done.
#include "compose.h"

#include "dispatch.h"
#include "driver.h"

#include <array>

namespace dsp {
namespace {

// A 1-bit picture has no blends: a translucent layer is shown as its copy, a soft mask as a hard one.
constexpr int kOneBitOp[9] = {kOpFill,     kOpCopy,     kOpCopy,      kOpMaskCopy, kOpMaskCopy,
                              kOpMaskCopy, kOpMaskCopy, kOpColorMask, kOpColorMask};

// The first image layer of the composition's depth, whose information the temporaries copy and whose colours
// the 8-bit (and, on a true-colour screen, 1-bit) rows look up.
int ReferenceLayer(const Composition& c, int depth)
{
    for (int i = 1; i < c.count; ++i) {
        const Layer& l = c.layers[static_cast<std::size_t>(i)];
        if (l.storeBits == depth && l.op != kOpColorMask && l.op != kOpColorSoft)
            return i;
    }
    return 0;
}

bool AllocateTemporary(Composition& c, int index, MHANDLE reference)
{
    Layer& t = c.layers[static_cast<std::size_t>(index)];
    IMGINFOEXT info{};
    if (!reference || IsFailure(QIV_MMS_GETIMGINFOEXT(reference, &info)))
        return false;
    QIV_MMS_SETDEFAULTEXT(&info.header);
    info.header.wWidth = static_cast<WORD>(t.rect.width());
    info.header.wHeight = static_cast<WORD>(t.rect.height());
    const MHANDLE image = QIV_MMS_ALLOCIMGEXT(&info);
    if (image == 0 || image == MMS_NOIMAGE || IsFailure(image))
        return false;
    t.image = image;
    t.storeBits = info.header.wStoreBits;
    t.flags = info.header.wFlags;
    t.nominalBits = info.header.wBitsPixel;
    return true;
}

Source SourceOf(const Layer& l, const Rect& region)
{
    return {l.image, region.left - l.rect.left, region.top - l.rect.top, l.width, l.height};
}

// The rows of a region: which images it reads and where.
RegionRows RowsOf(const Composition& c, const Region& r, int op, int depth)
{
    const Layer& layer = c.layers[static_cast<std::size_t>(r.layer)];
    const Layer& lower = c.layers[static_cast<std::size_t>(r.lower)];
    RegionRows job;
    job.depth = depth;
    job.op = op;
    job.back = lower.colour;
    job.layer = layer.colour;
    job.weights = WeightsFor(op, layer.opacity);
    const bool colourLayer = op == kOpColorMask || op == kOpColorSoft;
    const Source lowerSource = lower.op == kOpFill || !lower.image
                                   ? Source{0, r.image.left - lower.rect.left, r.image.top - lower.rect.top, 0, 0}
                                   : SourceOf(lower, r.image);
    if (op == kOpCopy) {
        job.first = SourceOf(layer, r.image);
    } else {
        job.first = lowerSource;
        job.second = colourLayer ? Source{} : SourceOf(layer, r.image);
    }
    if (layer.mask && op != kOpCopy && op != kOpBlend)
        job.mask = {layer.mask, r.image.left - layer.rect.left, r.image.top - layer.rect.top, layer.width,
                    layer.height};
    return job;
}

// The layers a region reads and writes: the temporary below it, which an earlier region made, and the temporary
// it writes, made now like the reference image. False when either is missing.
bool ReadyLayers(Composition& c, const Region& region, MHANDLE reference)
{
    if (region.lower >= c.count && !c.layers[static_cast<std::size_t>(region.lower)].image)
        return false;
    return !region.target || c.layers[static_cast<std::size_t>(region.target)].image ||
           AllocateTemporary(c, region.target, reference);
}

// Writes a region into an image: the layer's colour for a fill, else the rows of the operation.
bool RegionToImage(const Composition& c, const Region& region, int op, int depth, const Source& dest)
{
    if (op == kOpFill)
        return FillImage(dest, region.image.width(), region.image.height(), depth,
                         c.layers[static_cast<std::size_t>(region.layer)].colour);
    RegionRows job = RowsOf(c, region, op, depth);
    job.width = region.image.width();
    job.rows = region.image.height();
    return DispatchToImage(job, dest);
}

} // namespace

bool ComposeToOutput(Composition& c, int depth, const OutputTarget& out)
{
    const MHANDLE reference = c.layers[static_cast<std::size_t>(ReferenceLayer(c, depth))].image;
    std::array<RGBQUAD, 256> table{};
    if (reference && depth <= 8 && IsFailure(QIV_MMS_GETCOLTAB(reference, 0, 256, table.data())))
        table = {};
    if (!SplitRegions(c, out.cx, out.cy, out.zoom))
        return false;
    const int bytes = OutputBytes();
    const int stride = (out.cx * bytes + 3) / 4 * 4;
    bool whole = true;
    for (int r = c.regionCount - 1; r >= 0; --r) {
        const Region& region = c.regions[static_cast<std::size_t>(r)];
        const bool lowerIsTemporary = region.lower >= c.count;
        if (!ReadyLayers(c, region, reference))
            return false;
        const int op = depth == 1 ? kOneBitOp[region.op] : region.op;
        if (region.target) {
            const Layer& t = c.layers[static_cast<std::size_t>(region.target)];
            whole &= RegionToImage(c, region, op, depth, SourceOf(t, region.image));
        } else if (!region.out.empty()) {
            OutputRows rows;
            rows.start = out.bits + static_cast<std::size_t>(bytes) * region.out.left +
                         static_cast<std::size_t>(out.cy - region.out.bottom) * stride;
            rows.stride = stride;
            rows.matrix = out.matrix;
            rows.fast = out.fast;
            rows.colourTable = reinterpret_cast<const BYTE*>(table.data());
            if (op == kOpFill) {
                FillOutput(rows, region.out.width(), region.out.height(),
                           c.layers[static_cast<std::size_t>(region.layer)].colour);
            } else {
                RegionRows job = RowsOf(c, region, op, depth);
                job.width = region.out.width();
                job.rows = region.out.height();
                job.zoom = out.zoom;
                const Layer& family =
                    job.first.image ? c.layers[static_cast<std::size_t>(op == kOpCopy ? region.layer : region.lower)]
                                    : c.layers[static_cast<std::size_t>(region.layer)];
                rows.familyFlags = family.flags;
                rows.familyNominalBits = family.nominalBits;
                whole &= DispatchToOutput(job, rows);
            }
        }
        if (lowerIsTemporary)
            c.FreeTemporary(region.lower);
    }
    return whole;
}

bool ComposeToImage(Composition& c, int depth, MHANDLE image, const Rect& destination)
{
    // Temporaries take the information of the first image layer of the depth, or of the destination.
    const int layer = ReferenceLayer(c, depth);
    const MHANDLE reference = layer ? c.layers[static_cast<std::size_t>(layer)].image : image;
    const Rect& area = c.layers[0].rect;
    if (!SplitRegions(c, area.width(), area.height(), RowZoom{}))
        return false;
    Layer dest;
    dest.image = image;
    dest.rect = destination;
    dest.width = destination.width();
    dest.height = destination.height();
    bool whole = true;
    for (int r = c.regionCount - 1; r >= 0; --r) {
        const Region& region = c.regions[static_cast<std::size_t>(r)];
        const bool lowerIsTemporary = region.lower >= c.count;
        if (!ReadyLayers(c, region, reference))
            return false;
        const Layer& into = region.target ? c.layers[static_cast<std::size_t>(region.target)] : dest;
        whole &= RegionToImage(c, region, region.op, depth, SourceOf(into, region.image));
        if (lowerIsTemporary)
            c.FreeTemporary(region.lower);
    }
    return whole;
}

} // namespace dsp
