// Conversions between packed DIBs and images, and strip streaming through WM_JPEGGETSTRIP and WM_JPEGPUTSTRIP.
#include "dib_exchange.h"

#include "library.h"
#include "messages.h"

#include <dibutil.h>
#include <qivmms_guards.h>

#include <cstring>
#include <vector>

namespace jpeg {

namespace {

// Rounds a row up to a 32-bit boundary, as DIB rows are stored. A 24-bit row of 5 pixels has 120
// bits: (120 + 31) / 32 is 4, times 4 gives 16 bytes, 15 of pixels and 1 of padding.
DWORD DibRowBytes(DWORD width, DWORD bits)
{
    return (width * bits + 31) / 32 * 4;
}

// Unlocks a global block when it goes.
class GlobalLockGuard {
public:
    // The lock can fail, and get() is then null; users test it before touching the block.
    explicit GlobalLockGuard(HGLOBAL h) : h_(h), p_(static_cast<BYTE*>(GlobalLock(h))) {}
    ~GlobalLockGuard()
    {
        // Unlocks just what was locked, so the block's lock count stays balanced after a failed
        // GlobalLock.
        if (p_)
            GlobalUnlock(h_);
    }
    BYTE* get() const { return p_; }

private:
    HGLOBAL h_;
    BYTE* p_;
};

} // namespace

// Checks the whole header against the block before any pixel is read, then copies row by row while
// the block stays locked. The caller tells success from failure by `code`.
MHANDLE DibToImage(HGLOBAL dib, BYTE& code)
{
    // Set to the general failure first and to JPEG_OK at the very end, so an early return carries
    // a failure code without setting one itself.
    code = JPEGERR_DIBTOIMAGE;
    GlobalLockGuard lock(dib);
    if (!lock.get()) {
        JpegMessage(msg::GlobalLock);
        code = JPEGERR_LOCKDIB;
        return FailureResult(ERR_NOMEMORY);
    }
    // GlobalSize may report more than was asked for at allocation, so a larger block passes and a
    // smaller one is refused.
    const DWORD blockSize = GlobalSize(dib);
    if (blockSize < sizeof(BITMAPINFOHEADER))
        return FailureResult(MMS_ERR_PARAMETER);
    BITMAPINFOHEADER bi;
    std::memcpy(&bi, lock.get(), sizeof bi);
    if (bi.biBitCount != 8 && bi.biBitCount != 24) {
        code = JPEGERR_DIBDEPTH;
        return FailureResult(MMS_ERR_PARAMETER);
    }
    // The header, its colour table and the rows must be what the block holds; images have 16-bit sizes.
    constexpr LONG kMaxSide = 0xFFFF;
    // A negative height would mean rows stored top first; refusing it lets the copy below assume
    // bottom-up rows. The side limit makes the casts to WORD lossless.
    if (bi.biSize != sizeof(BITMAPINFOHEADER) || bi.biWidth <= 0 || bi.biWidth > kMaxSide || bi.biHeight <= 0 ||
        bi.biHeight > kMaxSide || bi.biPlanes != 1 || bi.biCompression != BI_RGB)
        return FailureResult(MMS_ERR_PARAMETER);
    const DWORD width = static_cast<DWORD>(bi.biWidth), height = static_cast<DWORD>(bi.biHeight);
    const DWORD rowBytes = DibRowBytes(width, bi.biBitCount);
    const DWORD colors = bi.biBitCount == 8 ? dibutil::ColorCount(&bi) : 0;
    // Summed in 64 bits: a 24-bit DIB of 65535 by 65535 has rows of 196608 bytes and needs about
    // 12.9 billion bytes, which a DWORD would wrap to a small number.
    const unsigned long long need = sizeof bi + colors * 4ull + static_cast<unsigned long long>(rowBytes) * height;
    if (need > blockSize)
        return FailureResult(MMS_ERR_PARAMETER);

    IMGINFOEXT info{};
    IMGHEADEREXT& h = info.header;
    h.wBitsPixel = bi.biBitCount;
    h.wWidth = static_cast<WORD>(width);
    h.wHeight = static_cast<WORD>(height);
    h.wColorsUsed = h.wColorsImportant = static_cast<WORD>(colors);
    if (colors)
        std::memcpy(info.colors, lock.get() + sizeof bi, sizeof(RGBQUAD) * colors);
    QIV_MMS_SETDEFAULTEXT(&h);
    mms::OwnedImage image(QIV_MMS_ALLOCIMGEXT(&info));
    if (!image)
        return image.failure() ? image.failure() : FailureResult(MMS_ERR_PARAMETER);
    const BYTE* bits = lock.get() + sizeof bi + sizeof(RGBQUAD) * colors;
    for (DWORD y = 0; y < height; ++y) {
        mms::LockedLines line(image.get(), static_cast<int>(y), 1, mms::Access::Write);
        if (!line || line.size() != 1)
            return line.failure() ? line.failure() : FailureResult(MMS_ERR_PARAMETER);
        // The DIB's last stored row is the image's top one: with height 3, y = 0 reads stored row
        // 2.
        const BYTE* src = bits + static_cast<size_t>(height - 1 - y) * rowBytes;
        BYTE* dst = line[0].data();
        // DIB pixels are blue, green, red and image pixels red, green, blue, so the outer bytes
        // change places. An 8-bit row copies `width` bytes and leaves the padding behind.
        if (bi.biBitCount == 24)
            for (std::size_t x = 0; x < width; ++x)
                dst[3 * x] = src[3 * x + 2], dst[3 * x + 1] = src[3 * x + 1], dst[3 * x + 2] = src[3 * x];
        else
            std::memcpy(dst, src, width);
    }
    code = JPEG_OK;
    return image.release();
}

// Picks the DIB's depth from the image's, sizes one block for header, colour table and rows, and
// fills it in that order.
HGLOBAL ImageToDib(MHANDLE image)
{
    IMGINFOEXT info{};
    if (IsFailure(QIV_MMS_GETIMGINFOEXT(image, &info)))
        return HGLOBAL{};
    const IMGHEADEREXT& h = info.header;
    WORD bits = 24, colors = 0;
    // 2-bit images go out as 4-bit DIBs, and a depth without a case here as 24-bit, which has no
    // colour table.
    switch (h.wBitsPixel) {
    case 1: bits = 1, colors = 2; break;
    case 2:
    case 4: bits = 4, colors = 16; break;
    case 8: bits = 8, colors = 256; break;
    default: break;
    }
    const DWORD rowBytes = DibRowBytes(h.wWidth, bits);
    const auto size =
        static_cast<DWORD>(sizeof(BITMAPINFOHEADER) + sizeof(RGBQUAD) * colors + std::size_t{rowBytes} * h.wHeight);
    // Standard mode gives no block beyond 1 MB.
    constexpr DWORD kStandardModeLimit = 1024 * 1024;
    if ((GetWinFlags() & WF_STANDARD) && size > kStandardModeLimit) {
        JpegMessage(msg::DibTooLarge);
        return HGLOBAL{};
    }
    const HGLOBAL dib = GlobalAlloc(GMEM_MOVEABLE, size);
    if (!dib) {
        JpegMessage(msg::GlobalAlloc);
        return HGLOBAL{};
    }
    {
        // The inner scope unlocks the block before its handle goes to the caller.
        GlobalLockGuard lock(dib);
        if (!lock.get()) {
            JpegMessage(msg::GlobalLock);
            GlobalFree(dib);
            return HGLOBAL{};
        }
        BITMAPINFOHEADER bi = dibutil::InfoHeader(h.wWidth, h.wHeight, bits, colors);
        bi.biSizeImage = rowBytes * h.wHeight;
        std::memcpy(lock.get(), &bi, sizeof bi);
        auto* table = reinterpret_cast<RGBQUAD*>(lock.get() + sizeof bi);
        for (int i = 0; i < colors; ++i)
            table[i] = {info.colors[i].rgbBlue, info.colors[i].rgbGreen, info.colors[i].rgbRed, 0};
        BYTE* out = lock.get() + sizeof bi + sizeof(RGBQUAD) * colors;
        for (int y = 0; y < h.wHeight; ++y) {
            mms::LockedLines line(image, y, 1, mms::Access::Read);
            if (!line || line.size() != 1) {
                GlobalUnlock(dib);
                GlobalFree(dib);
                return HGLOBAL{};
            }
            const BYTE* src = line[0].data();
            BYTE* dst = out + static_cast<size_t>(h.wHeight - 1 - y) * rowBytes;
            // GlobalAlloc without GMEM_ZEROINIT leaves the contents undefined. The 4-bit branch
            // ORs into these bytes, and the padding should be zero too.
            std::memset(dst, 0, rowBytes);
            if (bits == 24)
                for (std::size_t x = 0; x < h.wWidth; ++x)
                    dst[3 * x] = src[3 * x + 2], dst[3 * x + 1] = src[3 * x + 1], dst[3 * x + 2] = src[3 * x];
            else if (bits == 4)
                for (int x = 0; x < h.wWidth; ++x)
                    dst[x / 2] |= static_cast<BYTE>((src[x] & 15) << (x % 2 ? 0 : 4));
            else
                std::memcpy(dst, src, line.rowBytes());
        }
    }
    return dib;
}

// Pulls the image from the owner: one buffer is refilled by each WM_JPEGGETSTRIP and written to
// the image. SendMessage returns after the window has handled the message, so the rows are there
// when it does.
MHANDLE StripsToImage(HWND owner, JPEGSTRIPINFO* s)
{
    // The description must hold whole rows of the image in a buffer of whole strips.
    if (!s)
        return 0;
    // A colour row of 101 pixels has 303 bytes, so wLineBytes must be at least 304, the next
    // multiple of 4.
    const DWORD rowBytes = static_cast<DWORD>(s->wWidth) * (s->bColor ? 3 : 1);
    if (s->wWidth == 0 || s->wHeight == 0 || s->bColor > 1 || s->wLineBytes < rowBytes || s->wLineBytes % 4 ||
        s->wStripRows == 0 || static_cast<DWORD>(s->wStripRows) * s->wLineBytes > s->wBufferBytes)
        return 0;
    IMGINFOEXT info{};
    IMGHEADEREXT& h = info.header;
    h.wXResolution = s->wXDpi;
    h.wYResolution = s->wYDpi;
    h.wWidth = s->wWidth;
    h.wHeight = s->wHeight;
    h.wBitsPixel = s->bColor ? 24 : 8;
    h.wFlags = s->bColor ? 0 : IMGF_GRAY;
    QIV_MMS_SETDEFAULTEXT(&h);
    mms::OwnedImage image(QIV_MMS_ALLOCIMGEXT(&info));
    if (!image)
        return 0;
    const HGLOBAL buffer = GlobalAlloc(GMEM_MOVEABLE, s->wBufferBytes);
    if (!buffer)
        return 0;
    bool ok = true;
    {
        GlobalLockGuard lock(buffer);
        ok = lock.get() != nullptr;
        for (int y = 0; ok && y < s->wHeight; y += s->wStripRows) {
            const int rows = std::min<int>(s->wStripRows, s->wHeight - y);
            // Set before the message so the owner can read how much is wanted. With 100 rows in
            // strips of 16, the last strip starts at row 96 and has 4 rows.
            s->wStripBytes = static_cast<WORD>(rows * s->wLineBytes);
            if (SendMessage(owner, WM_JPEGGETSTRIP, 0, reinterpret_cast<LPARAM>(lock.get())) != JPEG_OK) {
                ok = false;
                break;
            }
            const RECT rc{0, y, s->wWidth, y + rows};
            ok = !IsFailure(QIV_MMS_WRITERECT1(image.get(), &rc, lock.get(), MMS_FMT_STORED, 0, 0, s->wLineBytes));
        }
    }
    // Freed after the guard above has unlocked it.
    GlobalFree(buffer);
    return ok ? image.release() : 0;
}

// Pushes the image to the owner. Here the description is filled in from the image, before the
// first WM_JPEGPUTSTRIP, so the owner can rely on it from the first strip on.
bool ImageToStrips(HWND owner, MHANDLE image, JPEGSTRIPINFO* s)
{
    IMGHEADEREXT h{};
    // The line size is a divisor below, so zero is refused here.
    if (!s || IsFailure(QIV_MMS_GETIMGHEADEREXT(image, &h)) || h.wOneLineByte == 0)
        return false;
    s->wWidth = h.wWidth;
    s->wHeight = h.wHeight;
    s->wXDpi = h.wXResolution;
    s->wYDpi = h.wYResolution;
    s->bColor = h.wBitsPixel != 8;
    s->wLineBytes = h.wOneLineByte;
    // A strip that would fill 64 KB exactly is one row shorter, so that its size fits wBufferBytes.
    constexpr DWORD kSegment = 0x10000;
    // Lines of 4096 bytes give 16 rows, exactly 65536 bytes, and become 15 rows of 61440 in all;
    // lines of 3000 bytes give 21 rows and 63000 bytes.
    DWORD rows = kSegment / h.wOneLineByte;
    if (rows * h.wOneLineByte > 0xFFFF)
        --rows;
    if (rows == 0)
        return false;
    s->wStripRows = static_cast<WORD>(rows);
    s->wBufferBytes = static_cast<WORD>(rows * h.wOneLineByte);
    const HGLOBAL buffer = GlobalAlloc(GMEM_MOVEABLE, s->wBufferBytes);
    if (!buffer)
        return false;
    bool ok = true;
    {
        GlobalLockGuard lock(buffer);
        ok = lock.get() != nullptr;
        for (int y = 0; ok && y < h.wHeight; y += s->wStripRows) {
            const int n = std::min<int>(s->wStripRows, h.wHeight - y);
            const RECT rc{0, y, h.wWidth, y + n};
            if (IsFailure(QIV_MMS_READRECT1(image, &rc, lock.get(), MMS_FMT_STORED, s->wLineBytes))) {
                ok = false;
                break;
            }
            s->wStripBytes = static_cast<WORD>(n * s->wLineBytes);
            // A reply other than JPEG_OK stops the loop and makes the whole transfer fail.
            ok = SendMessage(owner, WM_JPEGPUTSTRIP, 0, reinterpret_cast<LPARAM>(lock.get())) == JPEG_OK;
        }
    }
    GlobalFree(buffer);
    return ok;
}

} // namespace jpeg
