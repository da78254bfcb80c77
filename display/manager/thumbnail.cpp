// Small 24-bit thumbnails of images, sampled by nearest neighbour with the end points aligned.
#include "manager.h"

#include "qivmms_guards.h"

#include <algorithm>
#include <cstring>

namespace dspms {

namespace {

constexpr int kThumbnailBatch = 32;

struct Size {
    DWORD width;
    DWORD height;
};

// The larger side becomes at most maxSide; the other follows, rounded up. Never larger than the image.
Size ThumbnailSize(DWORD w, DWORD h, int maxSide)
{
    const DWORD limit = maxSide > 0 ? static_cast<DWORD>(maxSide) : 0;
    if (w >= h) {
        const DWORD width = std::min(w, limit);
        return {width, w ? (width * h + w - 1) / w : 0};
    }
    const DWORD height = std::min(h, limit);
    return {(height * w + h - 1) / h, height};
}

// Source index of thumbnail index i of n, for a source of `size`.
DWORD Sample(DWORD size, DWORD i, DWORD n)
{
    return n > 1 ? (size - 1) * i / (n - 1) : 0;
}

// Writes red, green, blue of source pixel x of a stored row.
void Pixel(const IMGINFOEXT& info, const BYTE* row, DWORD x, BYTE* out)
{
    switch (info.header.wStoreBits) {
    case 24: std::memcpy(out, row + 3 * std::size_t{x}, 3); return;
    case 8: {
        const RGBQUAD& c = info.colors[row[x]];
        out[0] = c.rgbRed, out[1] = c.rgbGreen, out[2] = c.rgbBlue;
        return;
    }
    default: {
        const RGBQUAD& c = info.colors[(row[x / 8] >> (7 - x % 8)) & 1];
        out[0] = c.rgbRed, out[1] = c.rgbGreen, out[2] = c.rgbBlue;
        return;
    }
    }
}

// Fills the thumbnail from the image; false when a lock failed.
bool Fill(MHANDLE image, const IMGINFOEXT& source, MHANDLE thumb, Size size)
{
    std::vector<DWORD> columns(size.width);
    for (DWORD k = 0; k < size.width; ++k)
        columns[k] = Sample(source.header.wWidth, k, size.width);
    for (DWORD j0 = 0; j0 < size.height; j0 += kThumbnailBatch) {
        const int count = static_cast<int>(std::min<DWORD>(kThumbnailBatch, size.height - j0));
        mms::LockedLines out(thumb, static_cast<int>(j0), count, mms::Access::Write);
        if (!out || out.size() != count)
            return false;
        for (int i = 0; i < count; ++i) {
            const DWORD y = Sample(source.header.wHeight, j0 + i, size.height);
            const mms::LockedLines in(image, static_cast<int>(y), 1, mms::Access::Read);
            if (!in || in.size() != 1)
                return false;
            BYTE* target = out[i].data();
            for (std::size_t k = 0; k < size.width; ++k)
                Pixel(source, in[0].data(), columns[k], target + 3 * k);
        }
    }
    return true;
}

// Copies the thumbnail's rows into a bottom-up DIB of blue, green, red.
bool CopyOut(MHANDLE thumb, Size size, DWORD rowBytes, char* bits)
{
    for (DWORD j = 0; j < size.height; ++j) {
        const mms::LockedLines in(thumb, static_cast<int>(j), 1, mms::Access::Read);
        if (!in || in.size() != 1)
            return false;
        const BYTE* row = in[0].data();
        BYTE* target = reinterpret_cast<BYTE*>(bits) + static_cast<std::size_t>(size.height - 1 - j) * rowBytes;
        for (std::size_t k = 0; k < size.width; ++k) {
            target[3 * k] = row[3 * k + 2];
            target[3 * k + 1] = row[3 * k + 1];
            target[3 * k + 2] = row[3 * k];
        }
    }
    return true;
}

} // namespace

} // namespace dspms

using namespace dspms;

extern "C" int EXTRACTTHUMBNAIL(MHANDLE hImage, BITMAPINFOHEADER* lpbi, char* lpBits, int nMaxSide)
{
    if (!lpbi || !lpBits)
        return 0;
    IMGINFOEXT source{};
    if (IsFailure(QIV_MMS_GETIMGINFOEXT(hImage, &source)))
        return 0;
    const Size size = ThumbnailSize(source.header.wWidth, source.header.wHeight, nMaxSide);
    IMGINFOEXT info = source;
    info.header.wWidth = static_cast<WORD>(size.width);
    info.header.wHeight = static_cast<WORD>(size.height);
    info.header.wBitsPixel = 24;
    info.header.wStoreBits = 24;
    QIV_MMS_SETDEFAULTEXT(&info.header);
    mms::OwnedImage thumb = mms::OwnedImage::Create(info);
    if (!thumb || !Fill(hImage, source, thumb.get(), size))
        return 0;
    if (IsFailure(QIV_MMS_GETBMPHEADER(thumb.get(), lpbi)))
        return 0;
    lpbi->biClrUsed = 0;
    lpbi->biClrImportant = 0;
    const DWORD rowBytes = lpbi->biHeight > 0 ? lpbi->biSizeImage / static_cast<DWORD>(lpbi->biHeight) : 0;
    return CopyOut(thumb.get(), size, rowBytes, lpBits) ? 1 : 0;
}
