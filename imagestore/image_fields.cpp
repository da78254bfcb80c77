// Single fields of an image's info block: its origin and rectangle, the DIB header of its stored form, and the
// caller's extra bytes behind the colour table.
#include "image_records.h"

#include <cmath>
#include <cstring>

using namespace mms;

namespace {

constexpr DWORD kExtraStart = MMS_INFOSIZE;

// Checks that [index, index + width) lies inside the image's extra bytes.
DWORD CheckExtraRange(MHANDLE image, WORD index, DWORD width)
{
    IMGHEADEREXT h{};
    if (const DWORD r = ReadInfo(image, 0, &h, sizeof h); IsFailure(r))
        return r;
    if (DWORD{index} + width > h.wExtraBytes)
        return FailureResult(MMS_ERR_PARAMETER);
    return 0;
}

DWORD SetExtra(MHANDLE image, WORD index, const void* data, WORD width)
{
    if (const DWORD r = CheckExtraRange(image, index, width); IsFailure(r))
        return r;
    if (const DWORD r = WriteInfo(image, kExtraStart + index, data, width); IsFailure(r))
        return r;
    return 1;
}

DWORD GetExtra(MHANDLE image, WORD index, void* out, WORD width)
{
    if (!out && width)
        return FailureResult(MMS_ERR_PARAMETER);
    if (const DWORD r = CheckExtraRange(image, index, width); IsFailure(r))
        return r;
    if (const DWORD r = ReadInfo(image, kExtraStart + index, out, width); IsFailure(r))
        return r;
    return 1;
}

LONG PelsPerMeter(WORD dpi)
{
    constexpr float kInchesPerMetre = 39.370079f;
    return static_cast<LONG>(std::lround(static_cast<float>(dpi) * kInchesPerMetre));
}

} // namespace

extern "C" DWORD QIV_MMS_GETIMGOFFSET(MHANDLE image, POINT* pt)
{
    return Guarded([&]() -> DWORD {
        IMGHEADEREXT h{};
        if (const DWORD r = ReadInfo(image, 0, &h, sizeof h); IsFailure(r))
            return r;
        if (pt)
            *pt = {h.ptOrigin.x, h.ptOrigin.y};
        return 1;
    });
}

extern "C" DWORD QIV_MMS_SETIMGOFFSET(MHANDLE image, const POINT* pt)
{
    return Guarded([&]() -> DWORD {
        if (!pt)
            return FailureResult(MMS_ERR_PARAMETER);
        const POINT16 origin{static_cast<std::int16_t>(pt->x), static_cast<std::int16_t>(pt->y)};
        if (const DWORD r = WriteInfo(image, offsetof(IMGHEADEREXT, ptOrigin), &origin, sizeof origin); IsFailure(r))
            return r;
        return 1;
    });
}

extern "C" DWORD QIV_MMS_GETIMGRECT(MHANDLE image, RECT* rc)
{
    return Guarded([&]() -> DWORD {
        IMGHEADEREXT h{};
        if (const DWORD r = ReadInfo(image, 0, &h, sizeof h); IsFailure(r))
            return r;
        if (rc)
            *rc = {h.ptOrigin.x, h.ptOrigin.y, h.ptOrigin.x + h.wWidth, h.ptOrigin.y + h.wHeight};
        return 0;
    });
}

extern "C" DWORD QIV_MMS_GETMHEXTRANUM(MHANDLE image)
{
    return Guarded([&]() -> DWORD {
        IMGHEADEREXT h{};
        if (const DWORD r = ReadInfo(image, 0, &h, sizeof h); IsFailure(r))
            return r;
        return h.wExtraBytes;
    });
}

extern "C" DWORD QIV_MMS_GETBMPHEADER(MHANDLE image, BITMAPINFOHEADER* bi)
{
    return Guarded([&]() -> DWORD {
        IMGHEADER h{};
        if (const DWORD r = ReadHeader(image, h); IsFailure(r))
            return r;
        if (!bi)
            return FailureResult(MMS_ERR_PARAMETER);
        const bool known = h.wXResolution != 0 && h.wYResolution != 0;
        *bi = {};
        bi->biSize = 40;
        bi->biWidth = h.wWidth;
        bi->biHeight = h.wHeight;
        bi->biPlanes = 1;
        bi->biBitCount = h.wStoreBits;
        bi->biCompression = BI_RGB;
        bi->biSizeImage = h.dwImageSize;
        bi->biXPelsPerMeter = known ? PelsPerMeter(h.wXResolution) : 3937;
        bi->biYPelsPerMeter = known ? PelsPerMeter(h.wYResolution) : 3937;
        bi->biClrUsed = h.wColorsUsed;
        bi->biClrImportant = h.wColorsImportant;
        return 40;
    });
}

extern "C" MHANDLE QIV_MMS_EXTENDIMGINFO(MHANDLE image, WORD n)
{
    return Guarded([&]() -> MHANDLE {
        if (n > MMS_MAX_EXTRABYTES)
            return FailureResult(MMS_ERR_PARAMETER);
        IMGHEADEREXT h{};
        if (const DWORD r = ReadInfo(image, 0, &h, sizeof h); IsFailure(r))
            return r;
        const MHANDLE grown = QIV_MMS_GMREALLOC(image, MMS_INFOSIZE + DWORD{n}, MMS_REALLOC_ONEBLOCK);
        if (grown == 0 || IsFailure(grown))
            return grown == 0 ? FailureResult(MMS_ERR_MHANDLE) : grown;
        h.wExtraBytes = n;
        if (const DWORD r = WriteInfo(grown, offsetof(IMGHEADEREXT, wExtraBytes), &h.wExtraBytes, 2); IsFailure(r))
            return r;
        if (n) {
            std::vector<BYTE> zeros(n, 0);
            if (const DWORD r = WriteInfo(grown, kExtraStart, zeros.data(), n); IsFailure(r))
                return r;
        }
        return grown;
    });
}

extern "C" DWORD QIV_MMS_SETMHBYTE(MHANDLE image, WORD index, BYTE value)
{
    return Guarded([&]() -> DWORD { return SetExtra(image, index, &value, 1); });
}

extern "C" DWORD QIV_MMS_GETMHBYTE(MHANDLE image, WORD index, BYTE* out)
{
    return Guarded([&]() -> DWORD { return GetExtra(image, index, out, 1); });
}

extern "C" DWORD QIV_MMS_SETMHBYTES(MHANDLE image, WORD index, WORD count, const void* src)
{
    return Guarded([&]() -> DWORD {
        if (!src && count)
            return FailureResult(MMS_ERR_PARAMETER);
        return SetExtra(image, index, src, count);
    });
}

extern "C" DWORD QIV_MMS_GETMHBYTES(MHANDLE image, WORD index, WORD count, void* dst)
{
    return Guarded([&]() -> DWORD { return GetExtra(image, index, dst, count); });
}

extern "C" DWORD QIV_MMS_SETMHWORD(MHANDLE image, WORD index, WORD value)
{
    return Guarded([&]() -> DWORD { return SetExtra(image, index, &value, 2); });
}

extern "C" DWORD QIV_MMS_GETMHWORD(MHANDLE image, WORD index, WORD* out)
{
    return Guarded(
        [&]() -> DWORD {
            const DWORD r = GetExtra(image, index, out, 2);
            return IsFailure(r) ? 0 : r;
        },
        DWORD{0});
}

extern "C" DWORD QIV_MMS_SETMHLONG(MHANDLE image, WORD index, DWORD value)
{
    return Guarded([&]() -> DWORD { return SetExtra(image, index, &value, 4); });
}

extern "C" DWORD QIV_MMS_GETMHLONG(MHANDLE image, WORD index, DWORD* out)
{
    return Guarded([&]() -> DWORD { return GetExtra(image, index, out, 4); });
}
