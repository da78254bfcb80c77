// The row dispatchers; see dispatch.h. Every count of output pixels and rows is first cut so that no sample
// falls outside a source image, whatever rectangle the region was given.
#include "dispatch.h"

#include "driver.h"
#include "lines.h"

#include <algorithm>
#include <cstring>

namespace dsp {
namespace {

// The slots of a line batch: a destination image, the first and second source, and the mask, 8 bits deep.
enum Slot : int { kDestinationSlot = 0, kFirstSlot = 1, kSecondSlot = 2, kMaskSlot = 3 };
// The mask has a byte a pixel even beside a 1-bit picture, so its column offset must not be
// computed with the job's depth: x = 20 is byte 20 of the mask but byte 2 of the 1-bit row.
constexpr int kMaskDepth = 8;

// Byte offset of pixel x in a row. A depth other than 24 or 8 is taken as 1 bit, where the
// division drops the position inside the byte: x = 13 gives byte 1, and the reader has to add the
// remaining x & 7 = 5 itself.
int BytesAt(int depth, int x)
{
    return depth == 24 ? 3 * x : depth == 8 ? x : x / 8;
}

// Cuts width and rows so that every sample of the source lies inside it.
void KeepInside(const Source& s, const RowZoom& zoom, int& width, int& rows)
{
    // A slot without an image, such as an absent mask or a plain colour below, sets no limit.
    if (!s.image)
        return;
    const int z = std::max(zoom.factor, 1);
    const long long cols = s.width - s.x, lines = s.height - s.y;
    long long maxWidth = cols, maxRows = lines;
    if (z > 1 && zoom.enlarge) {
        maxWidth = cols * z;
        maxRows = lines * z;
    } else if (z > 1) {
        // Rounded up, since a partial last step still has a sample: 10 columns reduced by 4 give 3
        // pixels, from columns 0, 4 and 8. Enlarged by 4 they give 40.
        maxWidth = (cols + z - 1) / z;
        maxRows = (lines + z - 1) / z;
    }
    // The size can shrink but not grow, and an offset past the source's end gives 0. Width and
    // rows must not come in negative, because std::clamp requires its low bound not to exceed its
    // high one.
    width = static_cast<int>(std::clamp<long long>(maxWidth, 0, width));
    rows = static_cast<int>(std::clamp<long long>(maxRows, 0, rows));
}

// The dither phase of a region: its offset in its first image, in output pixels.
int PhaseOf(int offset, const RowZoom& zoom)
{
    // Scaling the offset keeps the dither pattern tied to the image instead of the region. Offset
    // 5 becomes 15 when enlarged by 3, and 1 when reduced by 3.
    const int z = std::max(zoom.factor, 1);
    if (z == 1)
        return offset;
    return zoom.enlarge ? offset * z : offset / z;
}

// Which family the 8-bit rows of the 16-colour and black-and-white screens use.
ByteMap FamilyOf(const RegionRows& job, const OutputRows& out)
{
    if (ThisScreen() == kClass256 || ThisScreen() == kClassTrueColour)
        return ByteMap::Index; // the index bytes are the palette's
    // The flags are compared as a whole, so an image with another flag set beside IMGF_GRAY does
    // not count as gray here.
    const bool gray = out.familyFlags == IMGF_GRAY;
    const bool indexOps = job.op == kOpCopy || job.op == kOpMaskCopy || job.op == kOpColorMask;
    const bool mono = ThisScreen() == kClassMono;
    // The three index operations keep the colour family; for the others the bytes are mapped
    // through the gray family, even when the image is not flagged gray.
    if (gray || !indexOps)
        return mono ? ByteMap::GrayMono : ByteMap::Gray16;
    // On the 16-colour screen, images of nominally 2 to 4 bits pass their index bytes on without
    // dithering.
    if (!mono && out.familyNominalBits >= 2 && out.familyNominalBits <= 4)
        return ByteMap::Index;
    return mono ? ByteMap::ColourMono : ByteMap::Colour16;
}

// Feeds the sources of one job to the row functions. The constructor fixes each slot's image and
// byte column, Lock chooses the lines, and Input and Bits then describe line i of the latest
// batch. The job is held by reference and must outlive the walker.
struct Walker {
    const RegionRows& job;
    LineBatch batch;
    std::array<LineSource, LineBatch::kImages> sources{};

    explicit Walker(const RegionRows& j) : job(j)
    {
        const Source* s[3] = {&job.first, &job.second, &job.mask};
        for (int i = 0; i < 3; ++i) {
            const int slot = kFirstSlot + i;
            // The destination slot is left empty here; DispatchToImage fills it in, while output
            // into a DIB has no destination image to lock.
            sources[static_cast<std::size_t>(slot)] = {
                s[i]->image, s[i]->y, BytesAt(slot == kMaskSlot ? kMaskDepth : job.depth, s[i]->x), false};
        }
    }

    // Locks `want` lines from `row` lines past each source's offset; the count, 0 on failure.
    int Lock(int row, int want)
    {
        // Works on a copy, so sources keeps its starting rows and row stays an absolute distance
        // from them. It counts source lines, not output rows.
        auto at = sources;
        const Source* s[3] = {&job.first, &job.second, &job.mask};
        for (int i = 0; i < 3; ++i)
            at[static_cast<std::size_t>(i) + kFirstSlot].row = s[i]->y + row;
        return batch.Lock(at, want);
    }

    // The row input of locked line i.
    RowInput Input(int i) const
    {
        RowInput in;
        in.op = job.op;
        in.back = job.back;
        in.layer = job.layer;
        in.weights = job.weights;
        in.mask = batch.Line(kMaskSlot, i);
        // A copy has one image, its layer, which RowsOf places in the first slot, so it must be
        // handed on as the upper row. In the other operations the first slot is the image below
        // and the second is the layer.
        if (job.op == kOpCopy) {
            in.upper = batch.Line(kFirstSlot, i);
        } else {
            in.lower = batch.Line(kFirstSlot, i);
            in.upper = batch.Line(kSecondSlot, i);
        }
        return in;
    }

    // Restores the bit position that BytesAt dropped, so that a row starting at x = 13 begins at
    // bit 5 of its first byte. A slot with no line gives an empty BitRow.
    BitRow Bits(int s, int i) const
    {
        const Source& src = s == kFirstSlot ? job.first : job.second;
        BYTE* line = batch.Line(s, i);
        return line ? BitRow{line, src.x & 7} : BitRow{};
    }
};

} // namespace

namespace {

// Zeroes what a region leaves unwritten when its sources end before it does: the rows' right parts and the rows
// below, so that no pixel of the output is left as it was allocated.
void ClearBeyond(const RegionRows& job, const OutputRows& out, int width, int rows)
{
    const std::size_t bytes = static_cast<std::size_t>(OutputBytes());
    for (int j = 0; j < job.rows; ++j) {
        // The output is bottom-up, so row j from the top lies job.rows - 1 - j strides above the
        // start. If a 100 x 50 region is cut to 80 x 40, rows 0 to 39 lose pixels 80 to 99 and
        // rows 40 to 49 are cleared whole.
        BYTE* row = out.start + static_cast<std::size_t>(job.rows - 1 - j) * out.stride;
        const int from = j < rows ? std::max(width, 0) : 0;
        if (from < job.width)
            std::memset(row + from * bytes, 0, static_cast<std::size_t>(job.width - from) * bytes);
    }
}

} // namespace

// Converts a region into the output DIB, top row first. It returns true when the sources leave
// nothing to draw, and false when a batch cannot be locked, in which case the rows already
// converted remain.
bool DispatchToOutput(const RegionRows& job, const OutputRows& out)
{
    int width = job.width, rows = job.rows;
    for (const Source* s : {&job.first, &job.second, &job.mask})
        KeepInside(*s, job.zoom, width, rows);
    // Clearing comes before the early return, so a region whose sources are entirely out of reach
    // is still zeroed.
    if (width < job.width || rows < job.rows)
        ClearBeyond(job, out, width, rows);
    if (width <= 0 || rows <= 0)
        return true;

    const DriverState& d = Driver();
    const Gammas& gm = d.status.gammas();
    const ScreenClass screen = ThisScreen();
    const int z = std::max(job.zoom.factor, 1);
    const bool enlarge = job.zoom.enlarge && z > 1, reduce = !job.zoom.enlarge && z > 1;
    const int phaseX = PhaseOf(job.first.x, job.zoom), phaseY = PhaseOf(job.first.y, job.zoom);
    const int bytes = OutputBytes();
    // The fast cube and its cells go together: the cells are passed just for a 256-colour screen
    // with out.fast set. A true-colour screen also ends up with a cube kind here, but its row
    // functions do not take this context.
    const QuantiseContext q{&gm, out.matrix, &d.levels,
                            screen == kClassMono ? Quantiser::Mono
                            : screen == kClass16 ? Quantiser::Sixteen
                            : out.fast           ? Quantiser::CubeFast
                                                 : Quantiser::Cube,
                            screen == kClass256 && out.fast ? &CurrentCubeCells() : nullptr};
    const ByteContext bc{FamilyOf(job, out), &gm, out.matrix, out.colourTable};
    // Rows that do not depend on the row's dither phase are computed once for an enlarged source row.
    const bool rowsRepeat =
        screen == kClassTrueColour || job.depth == 1 || (job.depth == 8 && bc.map == ByteMap::Index);

    Walker w(job);
    auto emit = [&](int i, int outRow, BYTE* o) {
        const RowInput in = w.Input(i);
        // The output row is part of the phase, so repeats of one enlarged source line still get
        // different dither rows.
        const Phase phase{phaseX, phaseY + outRow};
        if (job.depth == 24) {
            if (screen == kClassTrueColour)
                Row24True(in, job.zoom, gm, o, width);
            else
                Row24(in, job.zoom, phase, q, o, width);
        } else if (job.depth == 8) {
            if (screen == kClassTrueColour)
                Row8True(in, job.zoom, gm, out.colourTable, o, width);
            else
                Row8(in, job.zoom, phase, bc, o, width);
        } else {
            // As in Input, a copy finds its layer in the first slot and has nothing below it.
            const BitRow upper = job.op == kOpCopy ? w.Bits(kFirstSlot, i) : w.Bits(kSecondSlot, i);
            const BitRow lower = job.op == kOpCopy ? BitRow{} : w.Bits(kFirstSlot, i);
            if (screen == kClassTrueColour)
                Row1True(upper, lower, in.mask, in, job.zoom, gm, out.colourTable, o, width);
            else
                Row1(upper, lower, in.mask, in, job.zoom, o, width);
        }
    };

    // Starts one stride past the region's top row, because the loops step down before writing. It
    // uses job.rows, not the cut count, so a shortened picture stays at the top and the cleared
    // rows lie below it.
    BYTE* row = out.start + static_cast<std::size_t>(job.rows) * out.stride;
    const std::size_t rowBytes = static_cast<std::size_t>(width) * bytes;
    int outRow = 0, sourceRow = 0;
    while (outRow < rows) {
        int want = 0;
        if (reduce)
            want = std::min(kMaxBatchLines, (rows - outRow - 1) * z + 1);
        else if (enlarge)
            want = std::min(kMaxBatchLines, (rows - outRow + z - 1) / z);
        else
            want = std::min(kMaxBatchLines, rows - outRow);
        // Fewer lines than asked for are accepted, and the next round goes on from what was done.
        const int got = w.Lock(sourceRow, want);
        if (got == 0)
            return false;
        if (reduce) {
            for (int i = 0; i < got && outRow < rows; i += z, ++outRow) {
                row -= out.stride;
                emit(i, outRow, row);
            }
            sourceRow += ((got - 1) / z + 1) * z;
            continue;
        }
        for (int i = 0; i < got && outRow < rows; ++i, ++sourceRow) {
            // The last source line may be shown in part: 10 rows enlarged by 4 take 4, 4 and 2.
            const int repeat = enlarge ? std::min(z, rows - outRow) : 1;
            BYTE* first = row - out.stride;
            for (int k = 0; k < repeat; ++k, ++outRow) {
                row -= out.stride;
                // The row made at k = 0 can be copied when it does not depend on the dither row;
                // otherwise each repeat is converted again.
                if (k > 0 && rowsRepeat)
                    std::memcpy(row, first, rowBytes);
                else
                    emit(i, outRow, row);
            }
        }
    }
    return true;
}

// Composes a region into an image at 1:1, without gamma or dithering context. The destination
// limits the size like the sources do. An empty result counts as success, and a failed lock
// returns false with the earlier lines already written.
bool DispatchToImage(const RegionRows& job, const Source& destination)
{
    int width = job.width, rows = job.rows;
    const RowZoom one{};
    for (const Source* s : {&destination, &job.first, &job.second, &job.mask})
        KeepInside(*s, one, width, rows);
    if (width <= 0 || rows <= 0)
        return true;
    Walker w(job);
    w.sources[kDestinationSlot] = {destination.image, destination.y, BytesAt(job.depth, destination.x), true};
    for (int done = 0; done < rows;) {
        auto at = w.sources;
        // Walker::Lock moves the three source slots alone, so the destination's row is advanced
        // here and the four slots are locked together.
        at[kDestinationSlot].row = destination.y + done;
        const Source* s[3] = {&job.first, &job.second, &job.mask};
        for (int i = 0; i < 3; ++i)
            at[static_cast<std::size_t>(i) + kFirstSlot].row = s[i]->y + done;
        const int got = w.batch.Lock(at, std::min(kMaxBatchLines, rows - done));
        if (got == 0)
            return false;
        for (int i = 0; i < got && done < rows; ++i, ++done) {
            RowInput in = w.Input(i);
            BYTE* dest = w.batch.Line(kDestinationSlot, i);
            if (job.depth == 24) {
                Dest24(in, dest, width);
            } else if (job.depth == 8) {
                Dest8(in, dest, width);
            } else {
                // A copy reads its layer where the lower image would be.
                const BitRow first = w.Bits(kFirstSlot, i), second = w.Bits(kSecondSlot, i);
                if (job.op == kOpCopy)
                    Dest1(first, {}, in.mask, in, dest, destination.x & 7, width);
                else
                    Dest1(second, first, in.mask, in, dest, destination.x & 7, width);
            }
        }
    }
    return true;
}

// Fills the whole region with one colour. The rows are identical, so they can be written from the
// lowest up.
void FillOutput(const OutputRows& out, int width, int rows, const Colour& colour)
{
    const Gammas& gm = Driver().status.gammas();
    for (int j = 0; j < rows; ++j) {
        BYTE* row = out.start + static_cast<std::size_t>(j) * out.stride;
        if (ThisScreen() == kClassTrueColour) {
            for (int i = 0; i < width; ++i) {
                row[i * 3 + 0] = gm.b[colour.b];
                row[i * 3 + 1] = gm.g[colour.g];
                row[i * 3 + 2] = gm.r[colour.r];
            }
        } else {
            std::memset(row, colour.index, static_cast<std::size_t>(width));
        }
    }
}

bool FillImage(const Source& destination, int width, int rows, int depth, const Colour& colour)
{
    KeepInside(destination, RowZoom{}, width, rows);
    LineBatch batch;
    std::array<LineSource, LineBatch::kImages> at{};
    for (int done = 0; done < rows;) {
        at[kDestinationSlot] = {destination.image, destination.y + done, BytesAt(depth, destination.x), true};
        const int got = batch.Lock(at, std::min(kMaxBatchLines, rows - done));
        if (got == 0)
            return false;
        for (int i = 0; i < got && done < rows; ++i, ++done) {
            BYTE* p = batch.Line(kDestinationSlot, i);
            for (int x = 0; x < width; ++x) {
                if (depth == 24) {
                    // Rows of a 24-bit image are written red first here, the reverse of the
                    // blue-first output DIB in FillOutput.
                    p[x * 3 + 0] = colour.r;
                    p[x * 3 + 1] = colour.g;
                    p[x * 3 + 2] = colour.b;
                } else if (depth == 8) {
                    p[x] = colour.index;
                } else {
                    // Counts from the byte the line pointer starts at: with destination.x = 13, x
                    // = 3 is bit 8, the top bit of the second byte.
                    const int bit = (destination.x & 7) + x;
                    const BYTE mask = static_cast<BYTE>(0x80 >> (bit & 7));
                    // Changes a single bit, so neighbouring pixels that share the byte but lie
                    // outside the region survive. Any non-zero index sets it.
                    p[bit >> 3] = static_cast<BYTE>(colour.index ? p[bit >> 3] | mask : p[bit >> 3] & ~mask);
                }
            }
        }
    }
    return true;
}

} // namespace dsp
