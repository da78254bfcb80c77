// A native transfer's packed DIB made into an image: depth and colours from the DIB, resolution from the image
// information, rows turned top-down. The DIB is checked against its own block before a row is read.
#include "glue.h"

#include "qformat.h"
#include "qivmms_guards.h"

#include <algorithm>
#include <cstring>

namespace glue {

namespace {

// Locks the DIB's global block for as long as DibToImage runs and unlocks it on every way out;
// freeing the block stays with the caller. The header is copied out and checked, and the table and
// pixel sizes are compared with the block before an image is allocated. Rows are then copied in
// small groups, and the finished image is handed to the caller.
class DibLock {
public:
    explicit DibLock(HGLOBAL dib) : dib_(dib), bytes_(dib ? static_cast<const BYTE*>(GlobalLock(dib)) : nullptr) {}
    ~DibLock()
    {
        if (bytes_)
            GlobalUnlock(dib_);
    }
    const BYTE* get() const { return bytes_; }

private:
    HGLOBAL dib_;
    const BYTE* bytes_;
};

} // namespace

MHANDLE DibToImage(HGLOBAL dib, const TW_IMAGEINFO& info)
{
    DibLock lock(dib);
    const BYTE* bytes = lock.get();
    if (!bytes) {
        Message(IDS_TWN_DIBLOCK);
        return 0;
    }
    const DWORD blockSize = GlobalSize(dib);
    BITMAPINFOHEADER bi{};
    if (blockSize < sizeof bi)
        return 0;
    std::memcpy(&bi, bytes, sizeof bi);
    const int bits = bi.biBitCount;
    if (bi.biSize < sizeof bi || bi.biPlanes != 1 || (bits != 1 && bits != 4 && bits != 8 && bits != 24) ||
        bi.biCompression != 0 || bi.biWidth <= 0 || bi.biHeight == 0)
        return 0;
    const long width = bi.biWidth, height = bi.biHeight < 0 ? -long(bi.biHeight) : long(bi.biHeight);
    // 21845 pixels of three bytes make 65535 bytes, the most a 16-bit row length can hold.
    if (width > (bits == 24 ? 21845 : 32767) || height > 32767) {
        Message(IDS_TWN_TOOLARGE, width, height);
        return 0;
    }
    // A count of 0 stands for a full table, so 4 bits give 16 entries. A larger count than the
    // depth allows is cut to fit rec.colors.
    const DWORD colours = bits == 24 ? 0 : bi.biClrUsed ? std::min<DWORD>(bi.biClrUsed, 1u << bits) : 1u << bits;
    // DIB rows are padded to four bytes: 10 pixels at 24 bits are 240 bits, (240 + 31) / 32 = 8
    // units, so 32 bytes.
    const uint64_t pitch = (uint64_t(width) * bits + 31) / 32 * 4;
    const uint64_t offset = uint64_t(bi.biSize) + uint64_t(colours) * sizeof(RGBQUAD);
    if (offset + pitch * height > blockSize)
        return 0;

    IMGINFOEXT rec{};
    QIV_MMS_SETDEFAULTEXT(&rec.header);
    rec.header.wXResolution = WORD(info.XResolution.Whole);
    rec.header.wYResolution = WORD(info.YResolution.Whole);
    rec.header.wBitsPixel = WORD(bits);
    rec.header.wWidth = WORD(width);
    rec.header.wHeight = WORD(height);
    if (bits == 24) {
        QIV_FMT_GETDEFAULTPALETTE(6, rec.colors);
    } else {
        rec.header.wColorsUsed = rec.header.wColorsImportant = WORD(colours);
        std::memcpy(rec.colors, bytes + bi.biSize, colours * sizeof(RGBQUAD));
    }
    mms::OwnedImage image(QIV_MMS_ALLOCIMGEXT(&rec));
    if (!image) {
        Message(IDS_TWN_DIBALLOC);
        return 0;
    }
    const BYTE* pixels = bytes + offset;
    const bool bottomUp = bi.biHeight > 0;
    // Forty rows are locked as 16, 16 and 8.
    for (long top = 0; top < height; top += 16) {
        const int batch = int(std::min<long>(16, height - top));
        mms::LockedLines lines(image.get(), int(top), batch, mms::Access::Write);
        if (!lines || lines.size() != batch)
            return 0;
        for (int i = 0; i < batch; ++i) {
            const long y = top + i;
            // A positive height means the last row is stored first: with 100 rows, row 0 is read
            // from stored row 99.
            const BYTE* src = pixels + pitch * uint64_t(bottomUp ? height - 1 - y : y);
            BYTE* dst = lines[i].data();
            switch (bits) {
            case 1: std::memcpy(dst, src, size_t((width + 7) / 8)); break;
            case 8: std::memcpy(dst, src, size_t(width)); break;
            // Two pixels share a source byte, the left one in the high half, and each gets a byte
            // of its own: 0x3A becomes 3 and 10.
            case 4:
                for (long x = 0; x < width; ++x)
                    dst[x] = BYTE(x & 1 ? src[x / 2] & 0x0F : src[x / 2] >> 4);
                break;
            default:
                // The DIB stores blue first and the image red first, so the outer bytes swap.
                for (long x = 0; x < width; ++x) {
                    dst[3 * x] = src[3 * x + 2];
                    dst[3 * x + 1] = src[3 * x + 1];
                    dst[3 * x + 2] = src[3 * x];
                }
                break;
            }
        }
    }
    return image.release();
}

} // namespace glue
