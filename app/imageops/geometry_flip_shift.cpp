// Mirror images and masks, and move an image inside its own frame: filled, rolled round, or continued with
// the neighbouring pixels.
#include "geometry_workers.h"

#include <algorithm>
#include <cstring>

namespace imageops {
namespace {

// Number of lines a LineWindow covers at once where rows are visited in sequence. The shift
// workers use a window of 1 for the source, whose first row depends on dy.
constexpr int kBatch = kWindowLines;

// Bytes that hold pixels in one row, without any line padding. For a width of 10 that is 30 at 24
// bits, 10 at 8 bits and 2 for the remaining kind, where eight pixels share a byte and the count
// is rounded up.
std::size_t StoredBytes(WORD kind, int width)
{
    return kind == PIXKIND_24  ? 3 * static_cast<std::size_t>(width)
           : kind == PIXKIND_8 ? static_cast<std::size_t>(width)
                               : (static_cast<std::size_t>(width) + 7) / 8;
}

// Positive remainder.
int Wrap(int value, int size)
{
    // In C++ the remainder takes the sign of the dividend: -3 % 10 is -3, which becomes 7 here.
    // size must not be 0, and ShiftRoll returns early for that case.
    const int r = value % size;
    return r < 0 ? r + size : r;
}

} // namespace

// Goes pixel by pixel, because pixels that share a byte cannot be mirrored by moving bytes. With W
// = 10, column 0 lands in column 9. FALSE means a failed lock or a stop, and dst is then only
// partly written.
BOOL FlipImageHorizontal(MHANDLE src, WORD W, WORD H, MHANDLE dst, WORD kind, const Progress& p)
{
    LineWindow in(src, mms::Access::Read, kBatch);
    LineWindow out(dst, mms::Access::Write, kBatch);
    for (int y = 0; y < H; ++y) {
        // A lock that failed has said so; the next one is not tried.
        const BYTE* from = in.Row(y).data();
        BYTE* to = from ? out.Row(y).data() : nullptr;
        if (!to)
            return FALSE;
        for (int x = 0; x < W; ++x)
            CopyPixel(kind, from, x, to, W - 1 - x);
        if (p.Stop(y + 1, H))
            return FALSE;
    }
    return TRUE;
}

BOOL FlipImageVertical(MHANDLE src, WORD W, WORD H, MHANDLE dst, WORD kind, const Progress& p)
{
    LineWindow in(src, mms::Access::Read, kBatch);
    LineWindow out(dst, mms::Access::Write, kBatch);
    const std::size_t bytes = StoredBytes(kind, W);
    for (int y = 0; y < H; ++y) {
        const std::span<BYTE> from = in.Row(y);
        // The source runs down while the target runs up from the last row. The order of pixels
        // inside a row does not change, so whole rows are copied.
        const std::span<BYTE> to = from.empty() ? std::span<BYTE>{} : out.Row(H - 1 - y);
        if (to.empty())
            return FALSE;
        // The length is limited by both spans, so a row shorter than the computed bytes is not
        // overrun.
        std::memcpy(to.data(), from.data(), std::min({bytes, from.size(), to.size()}));
        if (p.Stop(y + 1, H))
            return FALSE;
    }
    return TRUE;
}

BOOL FlipMaskHorizontal(MHANDLE hSel, const RECT& rc, MHANDLE mask, const Progress& p)
{
    // The selection is first drawn into an 8-bit mask covering rc, then mirrored like any image.
    // mask must have the size of rc.
    const mms::OwnedImage flat = SelectionMaskImage(hSel, rc);
    return flat && FlipImageHorizontal(flat.get(), static_cast<WORD>(rc.right - rc.left),
                                       static_cast<WORD>(rc.bottom - rc.top), mask, PIXKIND_8, p);
}

BOOL FlipMaskVertical(MHANDLE hSel, const RECT& rc, MHANDLE mask, const Progress& p)
{
    const mms::OwnedImage flat = SelectionMaskImage(hSel, rc);
    return flat && FlipImageVertical(flat.get(), static_cast<WORD>(rc.right - rc.left),
                                     static_cast<WORD>(rc.bottom - rc.top), mask, PIXKIND_8, p);
}

// Each target pixel looks up its source at (k - dx, i + dy), so a positive dx moves the picture
// right and a positive dy moves it up. With H = 10 and dy = 2, row 0 takes row 2 and rows 8 and 9
// are filled.
BOOL ShiftFill(MHANDLE src, MHANDLE dst, MHANDLE mask, WORD W, WORD H, short dx, short dy, WORD kind,
               const FillColor& fill, const Progress& p)
{
    LineWindow in(src, mms::Access::Read, 1);
    // A window needs some image to stand on; without a mask it is given src and its rows are never
    // read.
    LineWindow bytes(mask ? mask : src, mms::Access::Read, 1);
    LineWindow out(dst, mms::Access::Write, kBatch);
    for (int i = 0; i < H; ++i) {
        BYTE* to = out.Row(i).data();
        if (!to)
            return FALSE;
        const int sy = i + dy;
        if (sy < 0 || sy >= H) {
            for (int k = 0; k < W; ++k)
                FillPixel(kind, to, k, fill);
        } else {
            const BYTE* from = in.Row(sy).data();
            const BYTE* m = mask && from ? bytes.Row(sy).data() : nullptr;
            if (!from || (mask && !m))
                return FALSE;
            for (int k = 0; k < W; ++k) {
                const int sx = k - dx;
                // The mask is read at the source position, since it tells which pixels may be
                // carried along. An unselected source pixel leaves the fill colour at its target.
                if (sx >= 0 && sx < W && (!m || m[sx] != 0))
                    CopyPixel(kind, from, sx, to, k);
                else
                    FillPixel(kind, to, k, fill);
            }
        }
        if (p.Stop(i + 1, H))
            return FALSE;
    }
    return TRUE;
}

BOOL ShiftRoll(MHANDLE src, MHANDLE dst, WORD W, WORD H, short dx, short dy, WORD kind, const Progress& p)
{
    if (W == 0 || H == 0)
        return TRUE;
    LineWindow in(src, mms::Access::Read, 1);
    LineWindow out(dst, mms::Access::Write, kBatch);
    for (int i = 0; i < H; ++i) {
        BYTE* to = out.Row(i).data();
        // Both directions wrap, so what leaves on one side enters on the other, even for amounts
        // larger than the image.
        const BYTE* from = to ? in.Row(Wrap(i + dy, H)).data() : nullptr;
        if (!from)
            return FALSE;
        for (int k = 0; k < W; ++k)
            CopyPixel(kind, from, Wrap(k - dx, W), to, k);
        if (p.Stop(i + 1, H))
            return FALSE;
    }
    return TRUE;
}

namespace {

// Row moved horizontally by dx; columns that fall outside repeat the row's own edge pixel.
void MoveRow(WORD kind, const BYTE* from, BYTE* to, int W, int dx)
{
    // A move to the right uncovers columns on the left, so the left edge is repeated; otherwise
    // the right one is. With W = 10, dx = 3 fills columns 0 to 2 from column 0, and dx = -3 fills
    // columns 7 to 9 from column 9.
    const int edge = dx <= 0 ? W - 1 : 0;
    for (int k = 0; k < W; ++k) {
        const int sx = k - dx;
        CopyPixel(kind, from, sx >= 0 && sx < W ? sx : edge, to, k);
    }
}

} // namespace

BOOL ShiftNeighbour(MHANDLE src, MHANDLE dst, WORD W, WORD H, short dx, short dy, WORD kind, const Progress& p)
{
    if (W == 0 || H == 0)
        return TRUE;
    LineWindow in(src, mms::Access::Read, 1);
    LineWindow out(dst, mms::Access::Write, kBatch);
    const std::size_t bytes = StoredBytes(kind, W);
    // The extra byte keeps the buffer from being empty.
    std::vector<BYTE> edgeRow(bytes + 1, 0);
    // All uncovered rows look the same, so one is built ahead, already moved by dx: from the last
    // row when the picture moves up, from the first when it moves down. With dy = 0 no row is
    // uncovered and the buffer goes unused.
    if (dy != 0) {
        const BYTE* from = in.Row(dy > 0 ? H - 1 : 0).data();
        if (!from)
            return FALSE;
        MoveRow(kind, from, edgeRow.data(), W, dx);
    }
    for (int i = 0; i < H; ++i) {
        const std::span<BYTE> to = out.Row(i);
        if (to.empty())
            return FALSE;
        const int sy = i + dy;
        if (sy < 0 || sy >= H) {
            std::memcpy(to.data(), edgeRow.data(), std::min(bytes, to.size()));
        } else {
            const BYTE* from = in.Row(sy).data();
            if (!from)
                return FALSE;
            MoveRow(kind, from, to.data(), W, dx);
        }
        if (p.Stop(i + 1, H))
            return FALSE;
    }
    return TRUE;
}

} // namespace imageops
