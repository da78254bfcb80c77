// Turns of whole images, pieces and masks: exact quarter and half turns, and any angle by the inverse mapping
// with sine and cosine scaled to integers by 1000, nearest pixel.
#include "geometry_workers.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace imageops {
namespace {

// Rows of the destination written together, and the height of the windows in which the source is read.
constexpr int kBatch = 64;

// A quarter turn writes a strip of destination rows while it passes down the whole source, reading a run of as
// many pixels from each source row: wide strips make few passes, and so few look-ups of the source's pages on a
// tall image. The strip's locked bytes stay bounded for a small heap.
constexpr int kMaxTurnStrip = 256;
constexpr long long kTurnStripBytes = 2LL << 20;

// H is the width of a destination row, because a quarter turn swaps the sides. The byte budget is
// divided by the row's size and the result held between kBatch and kMaxTurnStrip: a 24-bit turn
// with H = 10000 has rows of 30000 bytes, and 2097152 / 30000 gives 69 rows. The lower limit wins
// over the budget, so for very long rows a strip can lock more than kTurnStripBytes.
int TurnStrip(WORD kind, WORD H)
{
    const long long rowBytes = kind == PIXKIND_24 ? 3LL * H : kind == PIXKIND_8 ? H : (H + 7) / 8;
    // The inner max keeps the division defined when H is 0.
    return static_cast<int>(std::clamp<long long>(kTurnStripBytes / std::max(rowBytes, 1LL), kBatch, kMaxTurnStrip));
}

// Truncates toward zero, as the integer mapping does everywhere.
long long Div1000(long long value)
{
    // Values from -999 to 999 all become 0, and -1500 becomes -1 rather than -2; a shift or a
    // floor would move the pixels left of and above the centre.
    return value / kUnit;
}

// Column sx of count source rows into one destination row, at pixels x0, x0 + step, ...: a tile of a quarter
// turn, with the kind fixed so that the copy is a plain move.
template <WORD Kind>
void TurnColumn(const BYTE* const* rows, int count, int sx, BYTE* row, int x0, int step)
{
    // Source row k supplies pixel x0 + k * step: with x0 = 9 and step = -1, three rows fill pixels
    // 9, 8 and 7.
    for (int k = 0; k < count; ++k)
        CopyPixel(Kind, rows[k], sx, row, x0 + k * step);
}

} // namespace

double AngleRadians(WORD degrees)
{
    // The program's own constant, 3.14159 / 180; the sizes and mappings of stored files follow from it.
    return degrees * 0.017453277777777776;
}

// Sine comes first, cosine second, both cut toward zero. Since the constant lies slightly below pi
// / 180, 30 degrees gives 499 and 866, and 90 degrees gives 999 and 0.
AngleK AngleToK(WORD degrees)
{
    const double r = AngleRadians(degrees);
    return {static_cast<long>(std::sin(r) * kUnit), static_cast<long>(std::cos(r) * kUnit)};
}

// The size uses the full sine and cosine, not the scaled integers of AngleToK, and truncates each
// product before adding. For 100 x 50 at 30 degrees the width is 86 + 24 = 110 and the height 49 +
// 43 = 92.
SIZE AnyAngleImageSize(WORD W, WORD H, WORD degrees)
{
    const double r = AngleRadians(degrees);
    const double s = std::sin(r);
    const double c = std::cos(r);
    long w = std::labs(static_cast<long>(W * c)) + std::labs(static_cast<long>(H * s));
    long h = std::labs(static_cast<long>(W * s)) + std::labs(static_cast<long>(H * c));
    // Setting the lowest bit makes both sides odd, here 111 and 93, so that a middle pixel exists
    // with equally many on either side; it also keeps each side at least 1.
    return SIZE{static_cast<int>(w | 1), static_cast<int>(h | 1)};
}

// dst must be H pixels wide and W high. Each strip of destination rows is filled in tiles, one for
// every window of source rows, so the source is read from top to bottom once per strip. A FALSE
// return, whether from a failed lock or from Escape, leaves the strips written so far in dst.
BOOL RotateQuarterImage(MHANDLE src, WORD W, WORD H, MHANDLE dst, WORD kind, BOOL clockwise, const Progress& p)
{
    LineWindow in(src, mms::Access::Read, kBatch);
    if (!in)
        return FALSE;
    // Destination row y' is source column y' (clockwise) or W - 1 - y' (anticlockwise).
    const int strip = TurnStrip(kind, H);
    for (int y0 = 0; y0 < W; y0 += strip) {
        const int n = std::min<int>(strip, W - y0);
        mms::LockedLines out(dst, y0, n, mms::Access::Write);
        // A lock that yields fewer rows than asked counts as a failure, because the tiles below
        // index all n of them.
        if (!out || out.size() < n)
            return FALSE;
        for (int s0 = 0; s0 < H; s0 += kBatch) {
            // The whole group is locked before its row pointers are collected. Otherwise a later
            // in.Row could move the window and leave the earlier pointers dangling.
            if (!in.Cover(s0, kBatch))
                return FALSE;
            const int s1 = std::min<int>(H, s0 + kBatch);
            const BYTE* rows[kBatch];
            for (int sy = s0; sy < s1; ++sy)
                rows[sy - s0] = in.Row(sy).data();
            // Source row s0 lands on destination pixel H - 1 - s0 (clockwise) or s0, the rows after it step
            // away from there.
            const int x0 = clockwise ? H - 1 - s0 : s0, step = clockwise ? -1 : 1;
            for (int i = 0; i < n; ++i) {
                // With W = 4, clockwise destination row 0 reads source column 0, anticlockwise it
                // reads column 3.
                const int sx = clockwise ? y0 + i : W - 1 - (y0 + i);
                BYTE* row = out[i].data();
                if (kind == PIXKIND_24)
                    TurnColumn<PIXKIND_24>(rows, s1 - s0, sx, row, x0, step);
                else if (kind == PIXKIND_8)
                    TurnColumn<PIXKIND_8>(rows, s1 - s0, sx, row, x0, step);
                else
                    TurnColumn<PIXKIND_1>(rows, s1 - s0, sx, row, x0, step);
            }
            // Escape is polled after every tile, so at most kBatch source rows are handled between
            // two polls.
            if (p.Stop(static_cast<long long>(y0) * H + s1, static_cast<long long>(W) * H))
                return FALSE;
        }
    }
    return TRUE;
}

// Source row y goes, mirrored, to destination row H - 1 - y, so dst has the same W and H as src.
// The images must be different ones, since rows are overwritten before their opposite number would
// be read.
BOOL RotateHalfImage(MHANDLE src, WORD W, WORD H, MHANDLE dst, WORD kind, const Progress& p)
{
    LineWindow in(src, mms::Access::Read, kBatch);
    LineWindow out(dst, mms::Access::Write, kBatch);
    for (int y = 0; y < H; ++y) {
        const std::span<BYTE> from = in.Row(y);
        // The destination row is requested only when the source row was locked, so the one test
        // below covers both failures, including a header that could not be read.
        const std::span<BYTE> to = from.empty() ? std::span<BYTE>{} : out.Row(H - 1 - y);
        if (to.empty())
            return FALSE;
        if (kind == PIXKIND_24) {
            // The three bytes of a pixel move as a unit; reversing the row bytewise would swap red
            // and blue.
            for (int x = 0; x < W; ++x)
                std::copy_n(&from[3 * static_cast<std::size_t>(x)], 3, &to[3 * static_cast<std::size_t>(W - 1 - x)]);
        } else if (kind == PIXKIND_8) {
            // The range ends after W bytes, not at the end of the row, so that bytes stored beyond
            // the last pixel are not mirrored into the picture.
            std::reverse_copy(from.begin(), from.begin() + W, to.begin());
        } else {
            // Bits are moved singly because the mirrored pixels line up with byte borders only
            // when W is a multiple of 8.
            for (int x = 0; x < W; ++x)
                SetBit(to.data(), W - 1 - x, GetBit(from.data(), x));
        }
        // Polling happens after rows 63, 127 and so on, and after the last row, which brings the
        // progress to its end.
        if ((y % kBatch == kBatch - 1 || y == H - 1) && p.Stop(y + 1, H))
            return FALSE;
    }
    return TRUE;
}

// Every destination pixel is turned back about the centre to find its source pixel, which leaves
// no holes; those that fall outside the source get the background. Source and destination centres
// are W / 2, H / 2 and W2 / 2, H2 / 2.
BOOL RotateImageAnyAngle(MHANDLE src, WORD W, WORD H, MHANDLE dst, WORD W2, WORD H2, WORD kind, WORD degrees,
                         const FillColor& background, const Progress& p)
{
    const AngleK k = AngleToK(degrees);
    LineWindow in(src, mms::Access::Read, kBatch);
    if (!in)
        return FALSE;
    // The four limits are the source's edges measured from its centre, with right and bottom
    // exclusive: W = 5 gives -2 up to but not including 3.
    const long long left = -(W / 2);
    const long long top = -(H / 2);
    const long long right = W - W / 2;
    const long long bottom = H - H / 2;
    const auto sourceRow = [&](long long dx, long long dy) { return Div1000(dy * k.cosK - dx * k.sinK); };
    for (int y0 = 0; y0 < H2; y0 += kBatch) {
        const int n = std::min<int>(kBatch, H2 - y0);
        mms::LockedLines out(dst, y0, n, mms::Access::Write);
        if (!out || out.size() < n)
            return FALSE;
        // The mapping is linear, so the source rows of the batch lie between those of its corners.
        const long long dxa = -(W2 >> 1);
        const long long dxb = W2 - 1 - (W2 >> 1);
        const long long dya = y0 - (H2 >> 1);
        const long long dyb = y0 + n - 1 - (H2 >> 1);
        // All four corners are needed, since which of them is highest or lowest depends on the
        // signs of sine and cosine.
        const long long r[4] = {sourceRow(dxa, dya), sourceRow(dxb, dya), sourceRow(dxa, dyb), sourceRow(dxb, dyb)};
        // One spare row is added at each end, then the range is clipped to the image.
        const long long lo = std::max<long long>(*std::min_element(r, r + 4) + H / 2 - 1, 0);
        const long long hi = std::min<long long>(*std::max_element(r, r + 4) + H / 2 + 1, H - 1);
        // When lo exceeds hi the batch misses the source altogether and nothing has to be locked.
        // The range may be much taller than kBatch at steep angles; locking it whole keeps in.Row
        // from relocking as a destination row crosses many source rows.
        if (lo <= hi && !in.Cover(static_cast<int>(lo), static_cast<int>(hi - lo + 1)))
            return FALSE;
        for (int i = 0; i < n; ++i) {
            BYTE* row = out[i].data();
            const long long dy = y0 + i - (H2 >> 1);
            // The numerators start at the left end of the row and then advance by one addition per
            // pixel. They are kept undivided so that the truncation does not add up along the row.
            long long sxNum = dy * k.sinK + dxa * k.cosK;
            long long syNum = dy * k.cosK - dxa * k.sinK;
            for (int x = 0; x < W2; ++x, sxNum += k.cosK, syNum -= k.sinK) {
                // At 30 degrees the pixel two to the right of the centre has numerators 1732 and
                // -998, which give source column 1 and row 0.
                const long long sx = Div1000(sxNum);
                const long long sy = Div1000(syNum);
                if (sx >= left && sx < right && sy >= top && sy < bottom)
                    CopyPixel(kind, in.Row(static_cast<int>(sy + H / 2)).data(), static_cast<int>(sx + W / 2), row, x);
                else
                    FillPixel(kind, row, x, background);
            }
        }
        if (p.Stop(y0 + n, H2))
            return FALSE;
    }
    return TRUE;
}

// Only the size of rc counts here: both masks are addressed from their own top-left corner. A mask
// has a byte per pixel, hence the fixed kind.
BOOL RotateQuarterMaskImage(MHANDLE maskSrc, const RECT& rc, MHANDLE maskDst, BOOL clockwise, const Progress& p)
{
    return RotateQuarterImage(maskSrc, static_cast<WORD>(rc.right - rc.left), static_cast<WORD>(rc.bottom - rc.top),
                              maskDst, PIXKIND_8, clockwise, p);
}

BOOL RotateHalfMaskImage(MHANDLE maskSrc, const RECT& rc, MHANDLE maskDst, const Progress& p)
{
    return RotateHalfImage(maskSrc, static_cast<WORD>(rc.right - rc.left), static_cast<WORD>(rc.bottom - rc.top),
                           maskDst, PIXKIND_8, p);
}

// mask must be as wide as rc is high and the other way round. The selection is first laid out as a
// temporary mask image, which is released on return.
BOOL RotateQuarterMask(MHANDLE hSel, MHANDLE mask, const RECT& rc, BOOL clockwise, const Progress& p)
{
    const mms::OwnedImage flat = SelectionMaskImage(hSel, rc);
    return flat && RotateQuarterMaskImage(flat.get(), rc, mask, clockwise, p);
}

BOOL RotateHalfMask(MHANDLE hSel, MHANDLE mask, const RECT& rc, const Progress& p)
{
    const mms::OwnedImage flat = SelectionMaskImage(hSel, rc);
    return flat && RotateHalfMaskImage(flat.get(), rc, mask, p);
}

// Turns the masked pixels of a piece about the centre of rc into a new image, and records where
// they land as spans in the coordinates of rc. The caller receives both the image and the span
// list; a failure, Escape or a mask that yields no pixel gives an empty result with nothing to
// free.
TurnedPiece RotatePieceAnyAngleMask(MHANDLE piece, const RECT& rc, MHANDLE mask, WORD degrees, WORD kind,
                                    const Progress& p)
{
    const AngleK k = AngleToK(degrees);
    const long long W = rc.right - rc.left;
    const long long H = rc.bottom - rc.top;
    // Here the sums are rounded to the nearest pixel, unlike AnyAngleImageSize: 100 x 50 at 30
    // degrees gives (86600 + 24950 + 500) / 1000 = 112 wide.
    const long long W2 = (std::llabs(W * k.cosK) + std::llabs(H * k.sinK) + kUnit / 2) / kUnit;
    const long long H2 = (std::llabs(W * k.sinK) + std::llabs(H * k.cosK) + kUnit / 2) / kUnit;
    if (W <= 0 || H <= 0 || W2 <= 0 || H2 <= 0 || W2 > 0x7FFF || H2 > 0x7FFF)
        return {};
    // The turned box keeps the centre of rc: left = 10, W = 100 and W2 = 112 give 10 + 50 - 56 =
    // 4.
    const long long x0 = rc.left + W / 2 - W2 / 2;
    const long long y0 = rc.top + H / 2 - H2 / 2;

    IMGINFOEXT info{};
    // The new image starts from the piece's own description, because CopyPixel moves stored values
    // without translating them to another depth or palette.
    if (IsFailure(QIV_MMS_GETIMGINFOEXT(piece, &info)))
        return {};
    info.header.wWidth = static_cast<WORD>(W2);
    info.header.wHeight = static_cast<WORD>(H2);
    QIV_MMS_SETDEFAULTEXT(&info.header);
    mms::OwnedImage turned = mms::OwnedImage::Create(info);
    if (!turned)
        return {};
    LineWindow image(piece, mms::Access::Read, kBatch);
    LineWindow bytes(mask, mms::Access::Read, kBatch);
    LineWindow out(turned.get(), mms::Access::Write, kBatch);
    SpanListBuilder spans;
    for (long long y = 0; y < H2; ++y) {
        BYTE* row = out.Row(static_cast<int>(y)).data();
        if (!row)
            return {};
        const long long dy = y - H2 / 2;
        // Reset for every row, and cleared again after each pixel not taken, so that a gap starts
        // a new span.
        bool extend = false;
        for (long long x = 0; x < W2; ++x) {
            const long long dx = x - W2 / 2;
            const long long sx = Div1000(dx * k.cosK + dy * k.sinK) + W / 2;
            const long long sy = Div1000(dy * k.cosK - dx * k.sinK) + H / 2;
            bool taken = false;
            if (sx >= 0 && sx < W && sy >= 0 && sy < H) {
                // Both windows can move from one pixel to the next, so the rows are fetched anew
                // each time and used at once.
                const std::span<BYTE> m = bytes.Row(static_cast<int>(sy));
                const std::span<BYTE> s = m.empty() ? std::span<BYTE>{} : image.Row(static_cast<int>(sy));
                if (s.empty())
                    return {};
                if (m[static_cast<std::size_t>(sx)] != 0) {
                    CopyPixel(kind, s.data(), static_cast<int>(sx), row, static_cast<int>(x));
                    taken = spans.Add(static_cast<int>(x0 + x), static_cast<int>(y0 + y), extend);
                    if (!taken)
                        return {};
                }
            }
            extend = taken;
        }
        if (p.Stop(y + 1, H2))
            return {};
    }
    const RECT bounds = spans.bounds();
    HGLOBAL list = spans.Finish();
    if (!list)
        return {};
    TurnedPiece result{.image = MMS_NOIMAGE, .spans = list, .bounds = bounds};
    // The last written rows are unlocked before the image is copied or handed over.
    out.Release();
    // The spans' bounds are moved back into the turned image's own coordinates, so the image
    // returned covers exactly result.bounds.
    const RECT crop{bounds.left - static_cast<int>(x0), bounds.top - static_cast<int>(y0),
                    bounds.right - static_cast<int>(x0), bounds.bottom - static_cast<int>(y0)};
    // An image that already fits its bounds is passed on without a copy; otherwise the cropped
    // duplicate is returned and the larger one released.
    if (crop.left == 0 && crop.top == 0 && crop.right == W2 && crop.bottom == H2) {
        result.image = turned.release();
    } else {
        const MHANDLE cropped = QIV_MMS_DUPIMG(turned.get(), &crop);
        if (!mms::IsHandle(cropped)) {
            // The list has no other owner yet, so it must be freed here along with its blocks.
            FreeSpanList(list);
            return {};
        }
        result.image = cropped;
    }
    return result;
}

TurnedPiece RotatePieceAnyAngle(MHANDLE piece, const RECT& rc, MHANDLE hSel, WORD degrees, WORD kind, const Progress& p)
{
    const mms::OwnedImage mask = SelectionMaskImage(hSel, rc);
    if (!mask)
        return {};
    return RotatePieceAnyAngleMask(piece, rc, mask.get(), degrees, kind, p);
}

} // namespace imageops
