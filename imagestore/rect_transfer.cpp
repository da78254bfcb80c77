// Rectangle transfer: moves a rectangle of an image's pixels to or from a caller's buffer, one row at a time
// through the block store, converting between the stored form and the buffer format.
#include "image_records.h"
#include "pixel_rows.h"

#include <vector>

using namespace mms;

namespace {

enum class Direction { Read, Write };

// Reading and writing take no offset of their own, so the seek must come first for each span.
DWORD MoveSpan(MHANDLE bits, DWORD offset, BYTE* data, WORD bytes, Direction direction)
{
    const DWORD seek = QIV_MMS_GMSEEK(bits, static_cast<LONG>(offset), MMS_SEEK_SET);
    if (IsFailure(seek))
        return seek;
    const DWORD moved =
        direction == Direction::Read ? QIV_MMS_GMREAD(bits, bytes, data) : QIV_MMS_GMWRITE(bits, bytes, data);
    if (IsFailure(moved))
        return moved;
    // The span lies inside the block; a short transfer means the image's blocks do not match its header.
    return moved == bytes ? 0 : FailureResult(MMS_ERR_MHANDLE);
}

// Returns a byte count, 0 when the clipped rectangle is empty, or a failure result. A failure
// part-way leaves the rows already moved in place, in the buffer or in the image.
DWORD TransferRect(MHANDLE image, const RECT* rc, BYTE* buffer, WORD format, WORD pitch, Direction direction)
{
    IMGHEADER h{};
    if (const DWORD r = ReadHeader(image, h); IsFailure(r))
        return r;
    RowShape shape;
    if (!MakeRowShape(h.wBitsPixel, (h.wFlags & IMGF_GRAY) != 0, format, shape) || !rc || !buffer)
        return FailureResult(MMS_ERR_PARAMETER);

    // Coordinates are unsigned 16-bit, so a negative left or top lies beyond the edge.
    const int left = static_cast<WORD>(rc->left), top = static_cast<WORD>(rc->top);
    const int right = std::min<int>(static_cast<WORD>(rc->right), h.wWidth);
    const int bottom = std::min<int>(static_cast<WORD>(rc->bottom), h.wHeight);
    if (h.wWidth == 0 || h.wHeight == 0 || left >= h.wWidth || top >= h.wHeight || right <= left || bottom <= top)
        return 0;
    const int width = right - left, rows = bottom - top;

    const std::size_t rowBytes = BufferRowBytes(shape, width);
    // Rows are spaced to a multiple of 4 bytes when no pitch is given, so a 5-byte row takes 8.
    const std::size_t rounded = (rowBytes + 3) & ~std::size_t{3};
    // A pitch shorter than a row would make one row overwrite the next.
    if (pitch != 0 && pitch < rowBytes)
        return FailureResult(MMS_ERR_PARAMETER);
    const std::size_t step = pitch ? pitch : rounded;
    // Clearing must not run into the next row: with 5-byte rows and a pitch of 6, only 6 bytes are
    // cleared, not 8. It still covers the whole row, as neither value is below rowBytes.
    const std::size_t cleared = std::min(rounded, step);

    const bool plain = IsPlainCopy(shape);
    const ScaleTables scale = MakeScaleTables(ChannelBits(shape.nominal));
    const std::size_t spanBytes = StoredSpanBytes(shape.storeBits, left, width);
    // Together with StoredSpanOffset this locates the first pixel: left 10 starts at byte 1 of the
    // line, bit 2.
    const int bitOffset = shape.storeBits == 1 ? left % 8 : 0;
    std::vector<BYTE> span(plain ? 0 : spanBytes);

    for (int y = 0; y < rows; ++y) {
        BYTE* row = buffer + std::size_t(y) * step;
        const DWORD offset =
            DWORD(top + y) * h.wOneLineByte + static_cast<DWORD>(StoredSpanOffset(shape.storeBits, left));
        const WORD bytes = static_cast<WORD>(spanBytes);
        // The buffer row serves as the span itself, with no scratch copy. Padding after the row is
        // left as the caller had it.
        if (plain) {
            if (const DWORD r = MoveSpan(h.mhBits, offset, row, bytes, direction); IsFailure(r))
                return r;
            continue;
        }
        // A write reads the span too, because a 1-bit rectangle may begin or end inside a byte
        // whose other pixels must survive.
        if (const DWORD r = MoveSpan(h.mhBits, offset, span.data(), bytes, Direction::Read); IsFailure(r))
            return r;
        if (direction == Direction::Read) {
            ReadRow(shape, scale, span.data(), bitOffset, width, row, cleared);
        } else {
            WriteRow(shape, scale, span.data(), bitOffset, width, row);
            if (const DWORD r = MoveSpan(h.mhBits, offset, span.data(), bytes, Direction::Write); IsFailure(r))
                return r;
        }
    }
    // A read counts rows at the spacing used, a write at the 4-byte rounding whatever the pitch.
    // Ten 5-byte rows with pitch 16 give 160 for a read and 80 for a write.
    return static_cast<DWORD>(rows * (direction == Direction::Read ? step : rounded));
}

} // namespace

extern "C" DWORD QIV_MMS_READRECT(MHANDLE image, const RECT* rc, void* buffer, WORD format)
{
    return Guarded(
        [&]() -> DWORD { return TransferRect(image, rc, static_cast<BYTE*>(buffer), format, 0, Direction::Read); });
}

// A pitch of 0 selects the rounded spacing, making the call equal to QIV_MMS_READRECT.
extern "C" DWORD QIV_MMS_READRECT1(MHANDLE image, const RECT* rc, void* buffer, WORD format, WORD pitch)
{
    return Guarded(
        [&]() -> DWORD { return TransferRect(image, rc, static_cast<BYTE*>(buffer), format, pitch, Direction::Read); });
}

// The two unnamed arguments have no effect on the transfer. The cast drops const only because both
// directions share one buffer parameter; here the buffer is the source.
extern "C" DWORD QIV_MMS_WRITERECT(MHANDLE image, const RECT* rc, const void* buffer, WORD format, WORD, WORD)
{
    return Guarded([&]() -> DWORD {
        return TransferRect(image, rc, static_cast<BYTE*>(const_cast<void*>(buffer)), format, 0, Direction::Write);
    });
}

// The pitch is the distance between source rows, and one shorter than a row is refused before any
// pixel changes.
extern "C" DWORD QIV_MMS_WRITERECT1(MHANDLE image, const RECT* rc, const void* buffer, WORD format, WORD, WORD,
                                    WORD pitch)
{
    return Guarded([&]() -> DWORD {
        return TransferRect(image, rc, static_cast<BYTE*>(const_cast<void*>(buffer)), format, pitch, Direction::Write);
    });
}
