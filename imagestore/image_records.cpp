// Image records: an image is an info block (header, colour table, extra bytes) and a pixel block of lines.
// The constructor derives the storage geometry from the nominal depth; the whole-record accessors complete
// the colours-used default and the gray ramp on every write.
#include "image_records.h"
#include "pixel_rows.h"

#include <cstring>
#include <vector>

namespace mms {

bool StorageOf(WORD bitsPixel, WORD width, WORD& storeBits, WORD& lineBytes)
{
    storeBits = static_cast<WORD>(StoreBitsOf(bitsPixel));
    if (storeBits == 0)
        return false;
    const std::uint64_t bytes = (std::uint64_t{storeBits} * width + 31) / 32 * 4;
    // A line must fit the 16-bit field and one piece of the pixel block.
    if (bytes > 0xFFFC)
        return false;
    lineBytes = static_cast<WORD>(bytes);
    return true;
}

WORD BlockLinesOf(WORD lineBytes, WORD height)
{
    WORD lines = lineBytes < 0xFFFC ? static_cast<WORD>(0xFFFC / lineBytes) : 1;
    if (lines > height)
        lines = height;
    return lines ? lines : 1;
}

// The colour count that a zero count stands for. Taken and returned by value: the header records are packed.
WORD ColorsOrDefault(WORD bitsPixel, WORD colorsUsed)
{
    if (colorsUsed != 0)
        return colorsUsed;
    switch (bitsPixel) {
    case 1: return 2;
    case 2: return 4;
    case 4: return 16;
    case 8: return 256;
    default: return 0;
    }
}

void ApplyGrayRamp(WORD flags, RGBQUAD* colors)
{
    if (!(flags & IMGF_GRAY))
        return;
    for (int i = 0; i < 256; ++i)
        colors[i] = {static_cast<BYTE>(i), static_cast<BYTE>(i), static_cast<BYTE>(i), 0};
}

DWORD ReadInfo(MHANDLE image, DWORD offset, void* out, WORD bytes)
{
    const DWORD seek = QIV_MMS_GMSEEK(image, static_cast<LONG>(offset), MMS_SEEK_SET);
    if (IsFailure(seek))
        return seek;
    const DWORD got = QIV_MMS_GMREAD(image, bytes, out);
    if (IsFailure(got))
        return got;
    // An info block shorter than asked for is not an image's.
    return got == bytes ? got : FailureResult(MMS_ERR_MHANDLE);
}

DWORD WriteInfo(MHANDLE image, DWORD offset, const void* data, WORD bytes)
{
    const DWORD seek = QIV_MMS_GMSEEK(image, static_cast<LONG>(offset), MMS_SEEK_SET);
    if (IsFailure(seek))
        return seek;
    const DWORD put = QIV_MMS_GMWRITE(image, bytes, data);
    if (IsFailure(put))
        return put;
    return put == bytes ? put : FailureResult(MMS_ERR_MHANDLE);
}

DWORD ReadHeader(MHANDLE image, IMGHEADER& header)
{
    return ReadInfo(image, 0, &header, sizeof header);
}

} // namespace mms

using namespace mms;

namespace {

// Writes a header of bytes bytes, keeping the image's own pixel block whatever the caller's record says.
DWORD WriteHeaderKeepingBits(MHANDLE image, const void* header, WORD bytes)
{
    IMGHEADER current{};
    if (const DWORD r = ReadHeader(image, current); IsFailure(r))
        return r;
    std::vector<BYTE> record(static_cast<const BYTE*>(header), static_cast<const BYTE*>(header) + bytes);
    std::memcpy(record.data() + offsetof(IMGHEADER, mhBits), &current.mhBits, sizeof current.mhBits);
    return WriteInfo(image, 0, record.data(), bytes);
}

// Writes a header of headerBytes and the colour table, after completing the caller's record.
DWORD WriteRecord(MHANDLE image, void* header, WORD headerBytes, RGBQUAD* colors, DWORD result)
{
    auto* h = static_cast<IMGHEADER*>(header);
    h->wColorsUsed = ColorsOrDefault(h->wBitsPixel, h->wColorsUsed);
    if (colors)
        ApplyGrayRamp(h->wFlags, colors);
    if (const DWORD r = WriteHeaderKeepingBits(image, header, headerBytes); IsFailure(r))
        return r;
    if (colors) {
        if (const DWORD r = WriteInfo(image, offsetof(IMGINFOEXT, colors), colors, 256 * sizeof(RGBQUAD)); IsFailure(r))
            return r;
    }
    return result;
}

} // namespace

extern "C" IMGHEADEREXT* QIV_MMS_SETDEFAULTEXT(IMGHEADEREXT* header)
{
    if (header)
        std::memset(reinterpret_cast<BYTE*>(header) + 32, 0, sizeof(IMGHEADEREXT) - 32);
    return header;
}

extern "C" MHANDLE QIV_MMS_ALLOCIMGEXT(IMGINFOEXT* info)
{
    return Guarded([&]() -> MHANDLE {
        if (!info)
            return FailureResult(MMS_ERR_PARAMETER);
        IMGHEADEREXT& h = info->header;
        WORD storeBits = 0, lineBytes = 0;
        if (!StorageOf(h.wBitsPixel, h.wWidth, storeBits, lineBytes))
            return FailureResult(MMS_ERR_PARAMETER);
        const DWORD imageSize = DWORD{h.wHeight} * lineBytes;
        if (imageSize == 0)
            return MMS_NOIMAGE;
        // Line locks address lines with signed 16-bit numbers; the info block is one piece.
        if (h.wHeight > 0x7FFF || h.wExtraBytes > MMS_MAX_EXTRABYTES)
            return FailureResult(MMS_ERR_PARAMETER);

        h.wOneLineByte = lineBytes;
        h.dwImageSize = imageSize;
        h.wStoreBits = storeBits;
        h.mhBits = 0;
        const WORD infoBytes = static_cast<WORD>(MMS_INFOSIZE + h.wExtraBytes);
        const MHANDLE image = QIV_MMS_GMALLOC(infoBytes, infoBytes, MMS_ZEROINIT);
        if (IsFailure(image))
            return image;
        h.wBlockLines = BlockLinesOf(lineBytes, h.wHeight);
        // New pixels are zero, so that an image never shows what a freed one held.
        const MHANDLE bits = QIV_MMS_GMALLOC(imageSize + 4, static_cast<WORD>(lineBytes * h.wBlockLines), MMS_ZEROINIT);
        if (IsFailure(bits)) {
            QIV_MMS_GMFREE(image);
            return bits;
        }
        h.mhBits = bits;
        h.wColorsUsed = ColorsOrDefault(h.wBitsPixel, h.wColorsUsed);
        ApplyGrayRamp(h.wFlags, info->colors);
        if (const DWORD r = WriteInfo(image, 0, info, MMS_INFOSIZE); IsFailure(r)) {
            QIV_MMS_GMFREE(bits);
            QIV_MMS_GMFREE(image);
            return r;
        }
        return image;
    });
}

extern "C" MHANDLE QIV_MMS_ALLOCIMG(IMGINFO* info)
{
    if (!info)
        return FailureResult(MMS_ERR_PARAMETER);
    const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(IMGINFOEXT));
    if (!block)
        return MMS_NOIMAGE;
    auto* ext = static_cast<IMGINFOEXT*>(GlobalLock(block));
    if (!ext) {
        GlobalFree(block);
        return MMS_NOIMAGE;
    }
    std::memcpy(&ext->header, &info->header, sizeof(IMGHEADER));
    std::memcpy(ext->colors, info->colors, sizeof ext->colors);
    const MHANDLE image = QIV_MMS_ALLOCIMGEXT(ext);
    GlobalUnlock(block);
    GlobalFree(block);
    return image;
}

extern "C" DWORD QIV_MMS_FREEIMG(MHANDLE image)
{
    return Guarded([&]() -> DWORD {
        IMGHEADER h{};
        if (const DWORD r = ReadHeader(image, h); IsFailure(r))
            return r;
        // Lines still locked are released with the image, so that no set keeps pointers into freed memory.
        if (FindSlot(h.mhBits)) {
            DropLineSetsOf(h.mhBits);
            ReleaseBlockLocks(h.mhBits);
            QIV_MMS_GMFREE(h.mhBits);
        }
        ReleaseBlockLocks(image);
        QIV_MMS_GMFREE(image);
        return 0;
    });
}

extern "C" MHANDLE QIV_MMS_REALLOCIMG(MHANDLE image, std::int16_t deltaLines)
{
    return Guarded([&]() -> MHANDLE {
        IMGHEADER h{};
        if (const DWORD r = ReadHeader(image, h); IsFailure(r))
            return r;
        const int height = int{h.wHeight} + deltaLines;
        if (height < 0 || height > 0x7FFF)
            return FailureResult(MMS_ERR_PARAMETER);
        const DWORD size = static_cast<DWORD>(height) * h.wOneLineByte;
        const MHANDLE bits = QIV_MMS_GMREALLOC(h.mhBits, size + 4, MMS_REALLOC_KEEPPIECES);
        if (bits == 0 || IsFailure(bits))
            return bits == 0 ? FailureResult(MMS_ERR_MHANDLE) : bits;
        h.wHeight = static_cast<WORD>(height);
        h.dwImageSize = size;
        h.mhBits = bits;
        // The pixel block has its new size already, and when it moved the old handle is gone: a header left
        // as it was would name a freed block and lose the image, so a failed write is made once more.
        if (const DWORD r = WriteInfo(image, 0, &h, sizeof h);
            IsFailure(r) && IsFailure(WriteInfo(image, 0, &h, sizeof h)))
            return r;
        return image;
    });
}

extern "C" DWORD QIV_MMS_SETIMGINFOEXT(MHANDLE image, IMGINFOEXT* info)
{
    return Guarded([&]() -> DWORD {
        if (!info)
            return FailureResult(MMS_ERR_PARAMETER);
        return WriteRecord(image, &info->header, sizeof(IMGHEADEREXT), info->colors, MMS_INFOSIZE);
    });
}

extern "C" DWORD QIV_MMS_GETIMGINFOEXT(MHANDLE image, IMGINFOEXT* info)
{
    return Guarded([&]() -> DWORD {
        if (!info)
            return FailureResult(MMS_ERR_PARAMETER);
        return ReadInfo(image, 0, info, sizeof *info);
    });
}

extern "C" DWORD QIV_MMS_SETIMGHEADEREXT(MHANDLE image, IMGHEADEREXT* header)
{
    return Guarded([&]() -> DWORD {
        if (!header)
            return FailureResult(MMS_ERR_PARAMETER);
        return WriteRecord(image, header, sizeof *header, nullptr, sizeof *header);
    });
}

extern "C" DWORD QIV_MMS_GETIMGHEADEREXT(MHANDLE image, IMGHEADEREXT* header)
{
    return Guarded([&]() -> DWORD {
        if (!header)
            return FailureResult(MMS_ERR_PARAMETER);
        return ReadInfo(image, 0, header, sizeof *header);
    });
}

extern "C" DWORD QIV_MMS_SETIMGINFO(MHANDLE image, IMGINFO* info)
{
    return Guarded([&]() -> DWORD {
        if (!info)
            return FailureResult(MMS_ERR_PARAMETER);
        return WriteRecord(image, &info->header, sizeof(IMGHEADER), info->colors, sizeof(IMGINFO));
    });
}

extern "C" DWORD QIV_MMS_GETIMGINFO(MHANDLE image, IMGINFO* info)
{
    return Guarded([&]() -> DWORD {
        if (!info)
            return FailureResult(MMS_ERR_PARAMETER);
        if (const DWORD r = ReadInfo(image, 0, &info->header, sizeof info->header); IsFailure(r))
            return r;
        if (const DWORD r = ReadInfo(image, offsetof(IMGINFOEXT, colors), info->colors, sizeof info->colors);
            IsFailure(r))
            return r;
        return sizeof(IMGINFO);
    });
}

extern "C" DWORD QIV_MMS_SETIMGHEADER(MHANDLE image, IMGHEADER* header)
{
    return Guarded([&]() -> DWORD {
        if (!header)
            return FailureResult(MMS_ERR_PARAMETER);
        return WriteRecord(image, header, sizeof *header, nullptr, sizeof *header);
    });
}

extern "C" DWORD QIV_MMS_GETIMGHEADER(MHANDLE image, IMGHEADER* header)
{
    return Guarded([&]() -> DWORD {
        if (!header)
            return FailureResult(MMS_ERR_PARAMETER);
        return ReadHeader(image, *header);
    });
}

extern "C" DWORD QIV_MMS_SETCOLTAB(MHANDLE image, WORD first, WORD count, const RGBQUAD* table)
{
    return Guarded([&]() -> DWORD {
        if (first >= 256 || (!table && count))
            return FailureResult(MMS_ERR_PARAMETER);
        count = static_cast<WORD>(std::min(256 - first, int{count}));
        return WriteInfo(image, static_cast<DWORD>(offsetof(IMGINFOEXT, colors) + sizeof(RGBQUAD) * first), table,
                         static_cast<WORD>(sizeof(RGBQUAD) * count));
    });
}

extern "C" DWORD QIV_MMS_GETCOLTAB(MHANDLE image, WORD first, WORD count, RGBQUAD* table)
{
    return Guarded([&]() -> DWORD {
        if (first >= 256 || (!table && count))
            return FailureResult(MMS_ERR_PARAMETER);
        count = static_cast<WORD>(std::min(256 - first, int{count}));
        return ReadInfo(image, static_cast<DWORD>(offsetof(IMGINFOEXT, colors) + sizeof(RGBQUAD) * first), table,
                        static_cast<WORD>(sizeof(RGBQUAD) * count));
    });
}
