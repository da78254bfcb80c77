// Whole-image services on rectangle transfer: copying a rectangle into a new image, filling a rectangle with
// one colour, and comparing the colour kinds of two images.
#include "image_records.h"
#include "qivmms_guards.h"

#include <algorithm>
#include <cstring>
#include <vector>

using namespace mms;

namespace {

// The image's rectangle intersected with rc (the whole image for NULL); false when empty.
bool ClipToImage(const IMGHEADER& h, const RECT* rc, RECT& out)
{
    out = {0, 0, h.wWidth, h.wHeight};
    if (rc) {
        out.left = std::max(out.left, rc->left);
        out.top = std::max(out.top, rc->top);
        out.right = std::min(out.right, rc->right);
        out.bottom = std::min(out.bottom, rc->bottom);
    }
    return out.left < out.right && out.top < out.bottom;
}

} // namespace

extern "C" MHANDLE QIV_MMS_DUPIMG(MHANDLE image, const RECT* rc)
{
    return Guarded([&]() -> MHANDLE {
        IMGINFOEXT info{};
        if (IsFailure(QIV_MMS_GETIMGINFOEXT(image, &info)))
            return MMS_NOIMAGE;
        IMGHEADER h{};
        std::memcpy(&h, &info.header, sizeof h);
        RECT source{};
        if (!ClipToImage(h, rc, source))
            return MMS_NOIMAGE;
        const int width = source.right - source.left, height = source.bottom - source.top;

        info.header.wWidth = static_cast<WORD>(width);
        info.header.wHeight = static_cast<WORD>(height);
        OwnedImage copy = OwnedImage::Create(info);
        if (!copy)
            return MMS_NOIMAGE;

        // Stored rows of the rectangle, at most 32 KB of them a batch.
        const std::size_t rowBytes = info.header.wOneLineByte;
        const int batch = std::clamp(static_cast<int>(0x8000 / rowBytes), 1, height);
        std::vector<BYTE> buffer(std::size_t(batch) * rowBytes);
        for (int y = 0; y < height; y += batch) {
            const int n = std::min(batch, height - y);
            const RECT from{source.left, source.top + y, source.right, source.top + y + n};
            const RECT to{0, y, width, y + n};
            const DWORD read = QIV_MMS_READRECT(image, &from, buffer.data(), MMS_FMT_STORED);
            if (IsFailure(read))
                return read;
            const DWORD written = QIV_MMS_WRITERECT(copy.get(), &to, buffer.data(), MMS_FMT_STORED, 0, 0);
            if (IsFailure(written))
                return written;
        }
        return copy.release();
    });
}

extern "C" WORD QIV_MMS_FILLIMG(MHANDLE image, const RECT* rc, DWORD colour)
{
    return Guarded(
        [&]() -> WORD {
            IMGHEADER h{};
            if (IsFailure(ReadHeader(image, h)))
                return 0;
            RECT area{};
            if (!ClipToImage(h, rc, area))
                return 1;
            const int width = area.right - area.left, height = area.bottom - area.top;
            const std::size_t rowBytes = (std::size_t(width) * h.wStoreBits + 31) / 32 * 4;
            const int batch = std::clamp(static_cast<int>(32000 / rowBytes), 1, height);
            std::vector<BYTE> buffer(std::size_t(batch) * rowBytes);
            switch (h.wStoreBits) {
            case 1: std::fill(buffer.begin(), buffer.end(), colour ? 0xFF : 0x00); break;
            case 8: std::fill(buffer.begin(), buffer.end(), static_cast<BYTE>(colour)); break;
            default:
                for (std::size_t i = 0; i + 2 < buffer.size(); i += 3) {
                    buffer[i] = GetRValue(colour);
                    buffer[i + 1] = GetGValue(colour);
                    buffer[i + 2] = GetBValue(colour);
                }
                // Every row starts with a whole pixel.
                for (int r = 1; r < batch; ++r)
                    std::copy_n(buffer.begin(), rowBytes, buffer.begin() + std::ptrdiff_t(r * rowBytes));
                break;
            }
            for (int y = 0; y < height; y += batch) {
                const int n = std::min(batch, height - y);
                const RECT part{area.left, area.top + y, area.right, area.top + y + n};
                if (IsFailure(QIV_MMS_WRITERECT(image, &part, buffer.data(), MMS_FMT_STORED, 0, 0)))
                    return 0;
            }
            return 1;
        },
        WORD{0});
}

extern "C" DWORD QIV_MMS_ISSAMECOL(MHANDLE image1, MHANDLE image2)
{
    return Guarded([&]() -> DWORD {
        IMGHEADEREXT a{}, b{};
        if (const DWORD r = QIV_MMS_GETIMGHEADEREXT(image1, &a); IsFailure(r))
            return r;
        if (const DWORD r = QIV_MMS_GETIMGHEADEREXT(image2, &b); IsFailure(r))
            return r;
        const bool grayA = (a.wFlags & IMGF_GRAY) != 0, grayB = (b.wFlags & IMGF_GRAY) != 0;
        if (grayA != grayB) {
            MmsFail(ERR_NOTSAMECOLORS);
            return 0;
        }
        return grayA ? (a.wStoreBits | 0x80u) : a.wStoreBits;
    });
}
