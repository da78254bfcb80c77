// Image routines that fill, copy and paste through a selection or a mask image.
#include "composition.h"

#include "rects.h"
#include "selection_masks.h"

#include "qivmms_guards.h"
#include "qivsel.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// Fills, copies, merges and pastes image pixels in batches of rows, with a selection and an
// optional mask image deciding which pixels change. The selection routines let Place cut the work
// down to one destination rectangle plus offsets into source and selection; WriteThroughSelection
// then builds mask rows, asks a callback for pixel rows and writes the two together. FillImageRect
// and CopyImagePart need no mask and write whole rectangles. No state is kept between calls. A
// failure code stops a routine at once, while an area clipped to nothing counts as success.
RECT Offset(RECT r, int dx, int dy)
{
    return RECT{r.left + dx, r.top + dy, r.right + dx, r.bottom + dy};
}

bool ReadHeader(MHANDLE image, IMGHEADEREXT& header)
{
    return !IsFailure(QIV_MMS_GETIMGHEADEREXT(image, &header));
}

RECT Bounds(const IMGHEADEREXT& header)
{
    return RECT{0, 0, header.wWidth, header.wHeight};
}

// One pixel of a colour value in the nominal form of the stored depth.
void PutColour(BYTE* at, DWORD colour, int storeBits)
{
    // Red is the first byte: 0x00030201 is stored as 01, 02, 03.
    if (storeBits == 24) {
        at[0] = GetRValue(colour);
        at[1] = GetGValue(colour);
        at[2] = GetBValue(colour);
    } else if (storeBits == 1) {
        // One byte per pixel here, although the image stores one bit. Any nonzero colour sets it,
        // so 0x100 gives 1, whereas the 8-bit branch keeps the low byte and gives 0.
        at[0] = colour != 0 ? 1 : 0;
    } else {
        at[0] = static_cast<BYTE>(colour);
    }
}

// What writes through a selection needs: the destination part P and the offsets that map it to source and
// selection coordinates.
struct Placement {
    // In destination coordinates, and never empty once Place has returned true.
    RECT part{};
    int toSrcX = 0, toSrcY = 0; // source = destination + toSrc
    int toSelX = 0, toSelY = 0; // selection = destination + toSel
};

// Steps shared by every routine writing through a selection. False when nothing is to be written.
bool Place(const IMGHEADEREXT& dst, const RECT* rcClip, const RECT* srcBounds, int sx, int sy, MHANDLE hSel, int selx,
           int sely, BOOL bOutside, Placement& out)
{
    // The corner of the clip as passed, before it is cut to the image, is the point that (sx, sy)
    // and (selx, sely) belong to. With rcClip->left = 10 and sx = 3, toSrcX is -7 and column 10
    // reads source column 3. A corner left of the image therefore keeps the alignment: the columns
    // cut off are skipped in the source too.
    const int ox = rcClip ? rcClip->left : 0;
    const int oy = rcClip ? rcClip->top : 0;
    RECT p = Bounds(dst);
    if (rcClip)
        p = Intersect(p, *rcClip);
    if (IsEmpty(p))
        return false;
    if (srcBounds) {
        // The source bounds are moved by the inverse of toSrc, so every destination pixel left has
        // a source pixel.
        p = Intersect(p, Offset(*srcBounds, ox - sx, oy - sy));
        if (IsEmpty(p))
            return false;
    }
    // Writing outside the selection can touch pixels beyond its rectangle, so that rectangle
    // narrows nothing then, and hSel may be 0. Otherwise a missing selection means nothing to
    // write.
    if (!bOutside) {
        RECT q{};
        if (hSel == 0 || !QIV_SEL_GETSELECTIONRECTALL(hSel, &q))
            return false;
        // Drops the part of the selection left of or above (selx, sely), which would land before
        // the corner (ox, oy).
        q = Intersect(q, RECT{selx, sely, 32767, 32767});
        if (IsEmpty(q))
            return false;
        p = Intersect(p, Offset(q, ox - selx, oy - sely));
        if (IsEmpty(p))
            return false;
    }
    out.part = p;
    out.toSrcX = sx - ox;
    out.toSrcY = sy - oy;
    out.toSelX = selx - ox;
    out.toSelY = sely - oy;
    return true;
}

// The batch loop of the selection routines: for each batch of rows of the placement, source(rect, rows) fills
// the pixel rows (nominal form) and the mask rows are built from the selection; then the pixels are written.
template <class Source>
DWORD WriteThroughSelection(MHANDLE hDst, const IMGHEADEREXT& dst, const Placement& place, MHANDLE hSel, BOOL bOutside,
                            MHANDLE hMask, int maskX, int maskY, Source&& source)
{
    const int width = place.part.right - place.part.left;
    const std::size_t pitch = NominalPitch(width, dst.wStoreBits);
    const std::size_t maskPitch = MaskPitch(width);
    const int batch = BatchRows(pitch);
    // Sized once for a full batch and reused; the last batch may fill only the first n rows.
    std::vector<BYTE> src(pitch * batch), work(pitch * batch), mask(maskPitch * batch), other;
    if (hMask)
        other.resize(maskPitch * batch);
    for (int top = place.part.top; top < place.part.bottom; top += batch) {
        const int n = std::min(batch, static_cast<int>(place.part.bottom) - top);
        const RECT rows{place.part.left, top, place.part.right, top + n};
        const RECT selRows = Offset(rows, place.toSelX, place.toSelY);
        // A failure here or below ends the loop, but batches already written stay in the
        // destination.
        if (!BuildSelectionRows(hSel, &selRows, mask.data(), bOutside))
            return SELROWS_UNREADABLE;
        if (hMask) {
            const RECT maskRows = Offset(rows, maskX, maskY);
            if (const DWORD read = ReadMaskImageRows(hMask, &maskRows, other.data()); IsFailure(read))
                return read;
            // The result goes back into mask, so a pixel has to pass both the selection and the
            // mask image before WriteMaskedRows gets to see it.
            AndMaskRows(&rows, mask.data(), other.data(), mask.data());
        }
        if (const DWORD made = source(rows, src.data()); IsFailure(made))
            return made;
        if (const DWORD written = WriteMaskedRows(hDst, &rows, src.data(), mask.data(), work.data(), dst.wStoreBits);
            IsFailure(written))
            return written;
    }
    return 0;
}

DWORD ReadSourceRows(MHANDLE hSrc, const RECT& rect, BYTE* out)
{
    // Folds every successful result into 0, the value the batch loop's callback returns for
    // success.
    const DWORD read = QIV_MMS_READRECT(hSrc, &rect, out, MMS_FMT_NOMINAL);
    return IsFailure(read) ? read : 0;
}

// Writes colourAt(x, y) into each pixel (x, y) of the image that the selection passes.
template <class ColourAt>
DWORD FillThroughSelection(MHANDLE hImg, const RECT* rcClip, MHANDLE hSel, int selx, int sely, BOOL bOutside,
                           ColourAt&& colourAt)
{
    IMGHEADEREXT dst{};
    if (!ReadHeader(hImg, dst))
        return FailureResult(MMS_ERR_MHANDLE);
    Placement place;
    if (!Place(dst, rcClip, nullptr, 0, 0, hSel, selx, sely, bOutside, place))
        return 0;
    const std::size_t step = dst.wStoreBits == 24 ? 3 : 1;
    // The callback computes a colour for every pixel of the batch, also for those the mask then
    // holds back. Positions in the buffer count from the batch's corner, while colourAt receives
    // destination coordinates.
    return WriteThroughSelection(hImg, dst, place, hSel, bOutside, 0, 0, 0, [&](const RECT& rows, BYTE* out) {
        const std::size_t pitch = NominalPitch(rows.right - rows.left, dst.wStoreBits);
        for (int y = rows.top; y < rows.bottom; ++y)
            for (int x = rows.left; x < rows.right; ++x)
                PutColour(out + static_cast<std::size_t>(y - rows.top) * pitch +
                              static_cast<std::size_t>(x - rows.left) * step,
                          colourAt(x, y), dst.wStoreBits);
        return DWORD{0};
    });
}

} // namespace

DWORD FillImageRect(MHANDLE hImg, const RECT* rc, DWORD colour)
{
    IMGHEADEREXT header{};
    if (!ReadHeader(hImg, header))
        return FailureResult(MMS_ERR_MHANDLE);
    const RECT r = rc ? Intersect(*rc, Bounds(header)) : Bounds(header);
    if (IsEmpty(r))
        return 0;
    const int width = r.right - r.left;
    const std::size_t pitch = NominalPitch(width, header.wStoreBits);
    const int batch = BatchRows(pitch);
    std::vector<BYTE> rows(pitch * batch);
    const std::size_t step = header.wStoreBits == 24 ? 3 : 1;
    // All rows are alike, so one batch is prepared and written repeatedly; a shorter last batch
    // uses just its first rows.
    for (int y = 0; y < batch; ++y)
        for (int x = 0; x < width; ++x)
            PutColour(rows.data() + y * pitch + static_cast<std::size_t>(x) * step, colour, header.wStoreBits);
    for (int top = r.top; top < r.bottom; top += batch) {
        const RECT part{r.left, top, r.right, std::min<int>(top + batch, r.bottom)};
        const DWORD written = QIV_MMS_WRITERECT(hImg, &part, rows.data(), MMS_FMT_NOMINAL, 0, 0);
        if (IsFailure(written))
            return written;
    }
    return 0;
}

MHANDLE AllocImageLike(MHANDLE hImg, int cx, int cy)
{
    IMGINFOEXT info{};
    const DWORD read = QIV_MMS_GETIMGINFOEXT(hImg, &info);
    if (IsFailure(read))
        return read;
    // The header holds the size in WORD fields: 65536 would wrap to 0, so larger sizes are refused
    // before the casts.
    if (cx <= 0 || cy <= 0 || cx > 0xFFFF || cy > 0xFFFF)
        return MMS_NOIMAGE;
    info.header.wWidth = static_cast<WORD>(cx);
    info.header.wHeight = static_cast<WORD>(cy);
    QIV_MMS_SETDEFAULTEXT(&info.header);
    return QIV_MMS_ALLOCIMGEXT(&info);
}

DWORD CopyImagePart(MHANDLE hDst, int x, int y, MHANDLE hSrc, const RECT* srcRect)
{
    IMGHEADEREXT dst{}, src{};
    if (!ReadHeader(hDst, dst) || !ReadHeader(hSrc, src))
        return FailureResult(MMS_ERR_MHANDLE);
    // Clipping comes first, so (x, y) shows the first pixel of the clipped part: a srcRect
    // starting at column -5 puts source column 0 at x.
    const RECT from = srcRect ? Intersect(*srcRect, Bounds(src)) : Bounds(src);
    if (IsEmpty(from))
        return 0;
    // Destination point (x, y) shows the source's from.left, from.top.
    x -= from.left;
    // From here on x and y are the offset from source to destination. With from.left = 20 and x =
    // 5 it becomes -15, and column 5 reads source column 20.
    y -= from.top;
    const RECT part = Intersect(Bounds(dst), Offset(from, x, y));
    if (IsEmpty(part))
        return 0;
    const int width = part.right - part.left;
    // Stored rows are padded to 4 bytes: 5 pixels of 24 bits are 120 bits, which gives 16 bytes.
    // This one pitch, from the destination's depth, serves both the read and the write, so both
    // images must share a depth.
    const std::size_t pitch = (static_cast<std::size_t>(width) * dst.wStoreBits + 31) / 32 * 4;
    const int batch = BatchRows(pitch);
    std::vector<BYTE> rows(pitch * batch);
    for (int top = part.top; top < part.bottom; top += batch) {
        const RECT d{part.left, top, part.right, std::min<int>(top + batch, part.bottom)};
        const RECT s = Offset(d, -x, -y);
        if (const DWORD read = QIV_MMS_READRECT(hSrc, &s, rows.data(), MMS_FMT_STORED); IsFailure(read))
            return read;
        if (const DWORD written = QIV_MMS_WRITERECT(hDst, &d, rows.data(), MMS_FMT_STORED, 0, 0); IsFailure(written))
            return written;
    }
    return 0;
}

MHANDLE MergeImages(MHANDLE hFirst, MHANDLE hSecond, const POINT* ptOffset, DWORD fill)
{
    IMGHEADEREXT first{}, second{};
    if (!ReadHeader(hFirst, first) || !ReadHeader(hSecond, second))
        return FailureResult(MMS_ERR_MHANDLE);
    const RECT a{0, 0, first.wWidth, first.wHeight};
    const RECT b{ptOffset->x, ptOffset->y, ptOffset->x + second.wWidth, ptOffset->y + second.wHeight};
    // The smallest rectangle around both images, in the first one's coordinates. A 100 x 50 first
    // and a 40 x 60 second at (-10, 5) give (-10, 0, 100, 65): a 110 x 65 result with the first at
    // (10, 0) and the second at (0, 5).
    const RECT u{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                 std::max(a.bottom, b.bottom)};
    mms::OwnedImage merged(AllocImageLike(hSecond, u.right - u.left, u.bottom - u.top));
    if (!merged)
        return merged.failure() ? merged.failure() : MMS_NOIMAGE;
    if (const DWORD r = FillImageRect(merged.get(), nullptr, fill); IsFailure(r))
        return r;
    if (const DWORD r = CopyImagePart(merged.get(), -u.left, -u.top, hFirst); IsFailure(r))
        return r;
    // Copied last, so the second image covers the first where they overlap.
    if (const DWORD r = CopyImagePart(merged.get(), b.left - u.left, b.top - u.top, hSecond); IsFailure(r))
        return r;
    return merged.release();
}

MHANDLE CopySelectionToImage(MHANDLE hImg, MHANDLE hSel, int x, int y, DWORD fill)
{
    RECT r{};
    // Without a selected area the result is a duplicate of the whole image.
    if (hSel == 0 || !QIV_SEL_GETSELECTIONRECT(hSel, &r) || IsEmpty(r))
        return QIV_MMS_DUPIMG(hImg, nullptr);
    // From selection to image coordinates. The rectangle may reach past the image; the copy keeps
    // its full size, and pixels without a source keep the fill colour.
    r = Offset(r, -x, -y);
    mms::OwnedImage copy(AllocImageLike(hImg, r.right - r.left, r.bottom - r.top));
    if (!copy)
        return copy.failure() ? copy.failure() : MMS_NOIMAGE;
    if (const DWORD done = FillImageRect(copy.get(), nullptr, fill); IsFailure(done))
        return done;
    // Adding x and y again leads back to selection coordinates: with a selection starting at
    // column 110 and x = 100, column 0 of the copy reads image column 10 and selection column 110.
    if (const DWORD done =
            CopySelectedPixels(copy.get(), nullptr, hImg, r.left, r.top, hSel, r.left + x, r.top + y, FALSE);
        IsFailure(done))
        return done;
    return copy.release();
}

DWORD CopySelectedPixels(MHANDLE hDst, const RECT* rcClip, MHANDLE hSrc, int sx, int sy, MHANDLE hSel, int selx,
                         int sely, BOOL bOutside)
{
    return PasteThroughMaskAndSelection(hDst, rcClip, hSrc, sx, sy, 0, hSel, selx, sely, bOutside);
}

DWORD FillSelection(MHANDLE hImg, const RECT* rcClip, MHANDLE hSel, int selx, int sely, DWORD colour, BOOL bOutside)
{
    return FillThroughSelection(hImg, rcClip, hSel, selx, sely, bOutside, [colour](int, int) { return colour; });
}

DWORD FillSelectionPattern(MHANDLE hImg, const RECT* rcClip, MHANDLE hSel, int selx, int sely, const BYTE* pattern,
                           DWORD fore, DWORD back, BOOL bOutside)
{
    const int ax = rcClip ? rcClip->left : 0;
    const int ay = rcClip ? rcClip->top : 0;
    return FillThroughSelection(hImg, rcClip, hSel, selx, sely, bOutside, [&](int x, int y) {
        // A 32 x 32 pattern of one bit a pixel, 4 bytes a row, repeated from the clip's corner.
        constexpr int kSide = 32, kRowBytes = kSide / 8;
        // The second remainder keeps the result in 0..31 even for a negative difference: -1 gives
        // 31.
        const int px = ((x - ax) % kSide + kSide) % kSide;
        const int py = ((y - ay) % kSide + kSide) % kSide;
        // The leftmost pixel is the highest bit: px = 10 reads byte 1 of the row, bit 5.
        const bool on = (pattern[py * kRowBytes + px / 8] >> (7 - px % 8)) & 1;
        return on ? fore : back;
    });
}

BOOL PasteThroughMask(MHANDLE hDst, const RECT* rcDst, MHANDLE hSrc, int sx, int sy, MHANDLE hMask)
{
    RGBQUAD colours[256]{};
    // Replaces the destination's colour table for the whole image, not just the pasted part, and
    // it stays replaced if the paste then fails or writes nothing.
    if (IsFailure(QIV_MMS_GETCOLTAB(hSrc, 0, 256, colours)) || IsFailure(QIV_MMS_SETCOLTAB(hDst, 0, 256, colours)))
        return FALSE;
    // Every pixel of the rectangle passes the selection test; the mask image alone decides.
    const DWORD done = PasteThroughMaskAndSelection(hDst, rcDst, hSrc, sx, sy, hMask, 0, 0, 0, TRUE);
    return IsFailure(done) ? FALSE : TRUE;
}

DWORD PasteThroughMaskAndSelection(MHANDLE hDst, const RECT* rcDst, MHANDLE hSrc, int sx, int sy, MHANDLE hMask,
                                   MHANDLE hSel, int selx, int sely, BOOL bOutside)
{
    IMGHEADEREXT dst{}, src{};
    if (!ReadHeader(hDst, dst) || !ReadHeader(hSrc, src))
        return FailureResult(MMS_ERR_MHANDLE);
    const RECT srcBounds = Bounds(src);
    Placement place;
    if (!Place(dst, rcDst, &srcBounds, sx, sy, hSel, selx, sely, bOutside, place))
        return 0;
    // The mask image gets the source's offsets, so its pixel (x, y) governs source pixel (x, y).
    // The row buffers are sized by the destination's depth, which the source's nominal rows have
    // to match.
    return WriteThroughSelection(hDst, dst, place, hSel, bOutside, hMask, place.toSrcX, place.toSrcY,
                                 [&](const RECT& rows, BYTE* out) {
                                     return ReadSourceRows(hSrc, Offset(rows, place.toSrcX, place.toSrcY), out);
                                 });
}
