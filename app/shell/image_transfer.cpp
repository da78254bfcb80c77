// Moving pixels between images in strips through one fixed buffer: copying a rectangle into a new image,
// exchanging a rectangle with a saved copy (undo), placing one image into another and clearing a rectangle;
// and converting an image that is about to be pasted into a document's pixel format.
#include "composition.h"
#include "document.h"
#include "program.h"

#include "qivcvt.h"
#include "qivmms.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <vector>

namespace {

// Usual size in bytes of the transfer buffer. Each transfer below moves whole rows, so an image
// row of 3000 bytes goes 10 rows at a time, and memory use stays at one or two strips however tall
// the image is.
constexpr int kStrip = 32000;

// Reads an image's header on construction. When the read fails, ok is false, so callers test ok
// before they use any size or depth from h.
struct Header {
    IMGHEADEREXT h{};
    bool ok = false;
    explicit Header(MHANDLE image) { ok = !IsFailure(QIV_MMS_GETIMGHEADEREXT(image, &h)); }
};

RECT Bounds(const IMGHEADEREXT& h)
{
    return RECT{0, 0, h.wWidth, h.wHeight};
}

// A null rect means the whole image. The result never reaches outside the image, and a rect that
// misses it altogether comes back as all zeros, which Empty then catches.
RECT Clip(const RECT* rect, const IMGHEADEREXT& h)
{
    RECT out = Bounds(h);
    if (rect)
        IntersectRect(&out, &out, rect);
    return out;
}

// At least one row a strip, however wide the image.
int RowsPerStrip(long long rowBytes)
{
    // The inner max keeps a row size of 0 from dividing by zero, and the outer one turns the 0
    // that a 40000-byte row would give into 1. Without it the strip loops would never advance.
    return static_cast<int>(std::max<long long>(1, kStrip / std::max<long long>(1, rowBytes)));
}

// Bytes of one stored row of width pixels at the given stored depth, padded to 4 bytes.
long long StoredRowBytes(int width, int storeBits)
{
    // Rounds up to whole 32-bit units: 101 pixels at 24 bits are 2424 bits, hence 76 units or 304
    // bytes. The product is formed in long long so that a wide image cannot overflow an int.
    return ((static_cast<long long>(width) * storeBits + 31) / 32) * 4;
}

// Inverted rectangles count as empty too, so the strip loops start only with a positive width and
// height.
bool Empty(const RECT& r)
{
    return r.right <= r.left || r.bottom <= r.top;
}

// The bytes start as zero, which ClearImageRect relies on. With halves 2 the block holds two
// strips of equal size, one for each direction of an exchange.
std::vector<BYTE> StripBuffer(long long rowBytes, std::size_t halves = 1)
{
    // A strip of one row of a very wide image may exceed the usual buffer; it still holds that row.
    const long long size = std::max<long long>(kStrip, rowBytes);
    return std::vector<BYTE>(static_cast<std::size_t>(size) * halves);
}

// LOGPALETTE of an image of 8 or fewer bits, as a block of 4 + 256 entries; empty above 8 bits.
std::vector<BYTE> MakeLogPalette(MHANDLE image)
{
    const Header hd(image);
    if (!hd.ok || hd.h.wBitsPixel > 8)
        return {};
    std::vector<BYTE> block(offsetof(LOGPALETTE, palPalEntry) + 256 * sizeof(PALETTEENTRY), 0);
    auto* pal = reinterpret_cast<LOGPALETTE*>(block.data());
    pal->palVersion = 0x300;
    // A colour count of 0 stands for the full range of the depth, for example 16 colours at 4
    // bits.
    const int count = hd.h.wColorsUsed ? hd.h.wColorsUsed : 1 << hd.h.wBitsPixel;
    pal->palNumEntries = static_cast<WORD>(std::min(count, 256));
    std::array<RGBQUAD, 256> colours{};
    if (IsFailure(QIV_MMS_GETCOLTAB(image, 0, 256, colours.data())))
        return {};
    // RGBQUAD stores blue first and PALETTEENTRY red first, so the colours are moved field by
    // field and not as a block.
    for (int i = 0; i < 256; ++i)
        pal->palPalEntry[i] = PALETTEENTRY{colours[i].rgbRed, colours[i].rgbGreen, colours[i].rgbBlue, 0};
    return block;
}

// Entry i: the index of the document colour nearest to colour i of the pasted image. Empty when either image
// has no palette.
std::vector<BYTE> BuildRemapTable(MHANDLE docImage, MHANDLE image)
{
    std::vector<BYTE> docPal = MakeLogPalette(docImage);
    std::vector<BYTE> imgPal = MakeLogPalette(image);
    if (docPal.empty() || imgPal.empty())
        return {};
    // The palette serves only as a lookup for GetNearestPaletteIndex. It is never selected into a
    // DC, so it can be deleted as soon as the table is filled.
    const HPALETTE palette = CreatePalette(reinterpret_cast<LOGPALETTE*>(docPal.data()));
    if (!palette)
        return {};
    // The table has 256 entries whatever the colour count, so any byte value can index it. Entries
    // past the pasted image's last colour stay 0.
    std::vector<BYTE> table(256, 0);
    const auto* src = reinterpret_cast<LOGPALETTE*>(imgPal.data());
    for (int i = 0; i < src->palNumEntries; ++i) {
        const PALETTEENTRY& e = src->palPalEntry[i];
        table[i] = static_cast<BYTE>(GetNearestPaletteIndex(palette, RGB(e.peRed, e.peGreen, e.peBlue)));
    }
    DeleteObject(palette);
    return table;
}

} // namespace

// Returns a new image that the caller owns, or 0 when the header cannot be read, the clipped
// rectangle is empty or a step fails. A half-filled copy is freed, never returned. Rows are
// budgeted by the full row of the source, which is at least as long as a row of the rectangle.
MHANDLE CopyImageRect(MHANDLE image, const RECT* rect)
{
    const Header hd(image);
    if (!hd.ok)
        return 0;
    const RECT r = Clip(rect, hd.h);
    if (Empty(r))
        return 0;
    const MHANDLE copy = AllocImageLike(image, r.right - r.left, r.bottom - r.top);
    if (IsFailure(copy) || copy == MMS_NOIMAGE)
        return 0;
    std::vector<BYTE> buffer = StripBuffer(hd.h.wOneLineByte);
    const int rows = RowsPerStrip(hd.h.wOneLineByte);
    for (int top = r.top; top < r.bottom; top += rows) {
        const int bottom = std::min<int>(r.bottom, top + rows);
        const RECT from{r.left, top, r.right, bottom};
        // The copy has its origin at the corner of the clipped rectangle: with r.top 50 and 10
        // rows a strip, source rows 60 to 69 go to rows 10 to 19.
        const RECT to{0, top - r.top, r.right - r.left, bottom - r.top};
        if (IsFailure(QIV_MMS_READRECT(image, &from, buffer.data(), MMS_FMT_STORED)) ||
            IsFailure(QIV_MMS_WRITERECT(copy, &to, buffer.data(), MMS_FMT_STORED, 0, 0))) {
            QIV_MMS_FREEIMG(copy);
            return 0;
        }
    }
    return copy;
}

// Exchanges pixels and colour tables, so a second call with the same arguments puts both images
// back; one saved image thus serves undo and redo. It expects saved to hold the same clipped
// rectangle from its own origin and in the same stored format, as CopyImageRect makes it. Returns
// saved, or 0 when the header of image cannot be read.
MHANDLE SwapImageRect(MHANDLE image, MHANDLE saved, const RECT* rect)
{
    const Header hd(image);
    if (!hd.ok)
        return 0;
    const RECT r = Clip(rect, hd.h);
    std::vector<BYTE> buffer = StripBuffer(hd.h.wOneLineByte, 2);
    const std::size_t half = buffer.size() / 2;
    // Both tables are read before either is written; otherwise one image's colours would be lost.
    // This happens even when the rectangle is empty.
    std::array<RGBQUAD, 256> a{}, b{};
    QIV_MMS_GETCOLTAB(image, 0, 256, a.data());
    QIV_MMS_GETCOLTAB(saved, 0, 256, b.data());
    QIV_MMS_SETCOLTAB(image, 0, 256, b.data());
    QIV_MMS_SETCOLTAB(saved, 0, 256, a.data());
    if (Empty(r))
        return saved;
    const int rows = RowsPerStrip(hd.h.wOneLineByte);
    for (int top = r.top; top < r.bottom; top += rows) {
        const int bottom = std::min<int>(r.bottom, top + rows);
        const RECT there{r.left, top, r.right, bottom};
        const RECT here{0, top - r.top, r.right - r.left, bottom - r.top};
        BYTE* mine = buffer.data() + half;
        BYTE* theirs = buffer.data();
        // Both strips must be in memory before the first write, since each write overwrites pixels
        // that the other image still has to receive.
        QIV_MMS_READRECT(image, &there, mine, MMS_FMT_STORED);
        QIV_MMS_READRECT(saved, &here, theirs, MMS_FMT_STORED);
        QIV_MMS_WRITERECT(image, &there, theirs, MMS_FMT_STORED, 0, 0);
        QIV_MMS_WRITERECT(saved, &here, mine, MMS_FMT_STORED, 0, 0);
    }
    return saved;
}

// Places src so that its pixel (sx, sy) lands on the corner of rect, and gives dst the colour
// table of src. Pixels travel in stored form without conversion, so both images need the same
// stored depth. Returns 0 only when a header cannot be read; having nothing to place counts as
// done.
int PutImageRect(MHANDLE dst, const RECT* rect, MHANDLE src, int sx, int sy)
{
    const Header dh(dst), sh(src);
    if (!dh.ok || !sh.ok)
        return 0;
    // The offset from source to destination comes from the unclipped rect, so cutting at the edge
    // does not shift the picture. With rect->left -5 and sx 0, ox is -5; the visible part starts
    // at destination column 0 and is read from source column 5.
    const int ox = (rect ? rect->left : 0) - sx;
    const int oy = (rect ? rect->top : 0) - sy;
    RECT q = Clip(rect, dh.h);
    RECT moved = Bounds(sh.h);
    OffsetRect(&moved, ox, oy);
    IntersectRect(&q, &q, &moved);
    std::array<RGBQUAD, 256> colours{};
    QIV_MMS_GETCOLTAB(src, 0, 256, colours.data());
    QIV_MMS_SETCOLTAB(dst, 0, 256, colours.data());
    if (Empty(q))
        return 1;
    const long long rowBytes = StoredRowBytes(q.right - q.left, dh.h.wStoreBits);
    std::vector<BYTE> buffer = StripBuffer(rowBytes);
    const int rows = RowsPerStrip(rowBytes);
    for (int top = q.top; top < q.bottom; top += rows) {
        const int bottom = std::min<int>(q.bottom, top + rows);
        const RECT to{q.left, top, q.right, bottom};
        RECT from = to;
        OffsetRect(&from, -ox, -oy);
        QIV_MMS_READRECT(src, &from, buffer.data(), MMS_FMT_STORED);
        QIV_MMS_WRITERECT(dst, &to, buffer.data(), MMS_FMT_STORED, 0, 0);
    }
    return 1;
}

// Writes zero bytes in stored form, so in an image with a palette the area takes colour index 0,
// whatever colour that is.
void ClearImageRect(MHANDLE image, const RECT* rect)
{
    const Header hd(image);
    if (!hd.ok)
        return;
    const RECT r = Clip(rect, hd.h);
    const std::vector<BYTE> zeros = StripBuffer(hd.h.wOneLineByte);
    const int rows = RowsPerStrip(hd.h.wOneLineByte);
    for (int top = r.top; top < r.bottom; top += rows) {
        const RECT strip{r.left, top, r.right, std::min<int>(r.bottom, top + rows)};
        QIV_MMS_WRITERECT(image, &strip, zeros.data(), MMS_FMT_STORED, 0, 0);
    }
}

// True when both images are above 8 bits or both have 1 bit. Two 8-bit images are refused despite
// equal depth, because their indexes refer to separate colour tables.
bool IsPasteCompatible(MHANDLE docImage, MHANDLE image)
{
    const Header a(docImage), b(image);
    if (!a.ok || !b.ok)
        return false;
    const int da = a.h.wBitsPixel, db = b.h.wBitsPixel;
    if (da > 8 && db > 8)
        return true;
    return da == db && (da == 1 || da > 8);
}

// Makes a new image with the size of image and the format of docImage, its pixels translated to
// the document's nearest colours. Both must have 8 bits or fewer, else the table is empty and
// MMS_NOIMAGE is returned. The source is left unchanged.
MHANDLE RemapToDocPalette(MHANDLE docImage, MHANDLE image)
{
    IMGINFOEXT info{};
    const Header src(image);
    if (!src.ok || IsFailure(QIV_MMS_GETIMGINFOEXT(docImage, &info)))
        return MMS_NOIMAGE;
    const std::vector<BYTE> table = BuildRemapTable(docImage, image);
    if (table.empty())
        return MMS_NOIMAGE;
    // The description is the document's; only the size is replaced, and the document's pixel
    // handle is cleared so that the new image does not refer to it.
    info.header.wWidth = src.h.wWidth;
    info.header.wHeight = src.h.wHeight;
    info.header.mhBits = 0;
    QIV_MMS_SETDEFAULTEXT(&info.header);
    const MHANDLE out = QIV_MMS_ALLOCIMGEXT(&info);
    if (IsFailure(out) || out == MMS_NOIMAGE)
        return MMS_NOIMAGE;
    // One byte a pixel holding the index; the strip is sized for the wider of the two stored forms.
    const int width = src.h.wWidth;
    const int bits = std::max<int>(8, info.header.wStoreBits);
    int rows = RowsPerStrip(((static_cast<long long>(bits) * width + 31) / 32) * 4);
    if (rows > 1)
        --rows;
    std::vector<BYTE> buffer = StripBuffer(((static_cast<long long>(bits) * width + 31) / 32) * 4);
    for (int top = 0; top < src.h.wHeight; top += rows) {
        const RECT strip{0, top, width, std::min<int>(src.h.wHeight, top + rows)};
        if (IsFailure(QIV_MMS_READRECT(image, &strip, buffer.data(), MMS_FMT_NOMINAL))) {
            QIV_MMS_FREEIMG(out);
            return MMS_NOIMAGE;
        }
        // The whole buffer is translated, including row padding and, in a short last strip,
        // leftovers of the strip before. The write below takes only the rows of this strip.
        for (BYTE& b : buffer)
            b = table[b];
        if (IsFailure(QIV_MMS_WRITERECT(out, &strip, buffer.data(), MMS_FMT_NOMINAL, 0, 0))) {
            QIV_MMS_FREEIMG(out);
            return MMS_NOIMAGE;
        }
    }
    return out;
}

// Returns a new image that the caller frees separately from image, or MMS_NOIMAGE on failure. The
// depths decide the path: both above 8 bits, a plain copy; a document with a palette, a
// translation to its colours; otherwise an expansion to 24 bits.
MHANDLE ConvertToDocFormat(MHANDLE docImage, MHANDLE image)
{
    const Header d(docImage), s(image);
    if (!d.ok || !s.ok)
        return MMS_NOIMAGE;
    const int db = d.h.wBitsPixel, sb = s.h.wBitsPixel;
    if (db > 8 && sb > 8) {
        const MHANDLE copy = CopyImageRect(image, nullptr);
        // CopyImageRect reports failure as 0, while this function promises MMS_NOIMAGE.
        return copy ? copy : MMS_NOIMAGE;
    }
    if (db <= 8 && sb > 8) {
        // Takes two steps: the reduction gives t a palette of its own, then its indexes are
        // translated to the document's. The intermediate image is freed whether or not the second
        // step succeeds.
        const MHANDLE t = QIV_CVT_RGB24TOINDEX8DIFF(image, 1, hwndStatus);
        if (IsFailure(t) || t == MMS_NOIMAGE)
            return MMS_NOIMAGE;
        const MHANDLE out = RemapToDocPalette(docImage, t);
        QIV_MMS_FREEIMG(t);
        return out;
    }
    if (db <= 8)
        return RemapToDocPalette(docImage, image);
    const MHANDLE out = sb == 1 ? QIV_CVT_BWTORGB24(image, 3, hwndStatus) : QIV_CVT_GRAYINDEXTORGB24(image, hwndStatus);
    return IsFailure(out) ? MMS_NOIMAGE : out;
}
