// File information and default palettes, as exported.
#include <cstring>
#include <new>

#include <windows.h>

#include "../common/kernel_file.h"
#include "default_palettes.h"
#include "file_info.h"
#include "library.h"

namespace formats {

// Hands a preview picture to the caller as two global blocks; both stay 0 when either cannot be had.
void GivePreview(const PreviewPicture& picture, FMTFILEINFO& info)
{
    // Both blocks are allocated before either is filled, so when one fails only the other has to
    // be freed.
    const HGLOBAL header = GlobalAlloc(GMEM_MOVEABLE, static_cast<DWORD>(picture.header.size()));
    const HGLOBAL bits = GlobalAlloc(GMEM_MOVEABLE, static_cast<DWORD>(picture.bits.size()));
    if (!header || !bits) {
        if (header)
            GlobalFree(header);
        if (bits)
            GlobalFree(bits);
        return;
    }
    std::memcpy(GlobalLock(header), picture.header.data(), picture.header.size());
    GlobalUnlock(header);
    std::memcpy(GlobalLock(bits), picture.bits.data(), picture.bits.size());
    GlobalUnlock(bits);
    info.hPreviewHeader = header;
    info.hPreviewBits = bits;
}

} // namespace formats

using namespace formats;

// Returns 1 when the fields are filled, and 0 for a null info, a file that does not open, a header
// that is not read or a lack of memory. The results gather in a local first, so after a 0 only the
// preview handles have changed.
extern "C" WORD QIV_FMT_READFILEINFO(FMTFILEINFO* info)
{
    if (!info)
        return 0;
    info->hPreviewHeader = HGLOBAL{};
    info->hPreviewBits = HGLOBAL{};
    try {
        KernelFile file = KernelFile::OpenRead(info->lpszPath);
        if (!file)
            return 0;
        KernelFileSource source(file.Get());
        Reader in(source, kHeaderBuffer);
        FileInfo found;
        if (!ReadFileInfo(in, SuiteSoftwareName(), found))
            return 0;
        WORD date = 0, time = 0;
        DosGetFileTime(file.Get(), &date, &time);
        info->wDate = date;
        // A size beyond 32 bits is clamped: 5,000,000,000 bytes become 4,294,967,295 rather than
        // wrapping to 705,032,704.
        info->dwFileSize = static_cast<DWORD>(std::min<std::uint64_t>(source.Size(), 0xFFFFFFFF));
        info->wFileType = found.fileType;
        // The copy stops one byte short of the field, and the zeros written beforehand end even a
        // name that was cut.
        std::memset(info->szSoftware, 0, sizeof info->szSoftware);
        std::strncpy(info->szSoftware, found.software.c_str(), sizeof info->szSoftware - 1);
        info->dwWidth = found.width;
        info->dwHeight = found.height;
        info->wImageKind = static_cast<std::int16_t>(found.kind);
        info->bPlanes = found.planes;
        info->wXResolution = found.xDpi;
        info->wYResolution = found.yDpi;
        // The preview is an extra: without memory for it the call still returns 1, with both
        // handles 0.
        if (found.preview)
            GivePreview(*found.preview, *info);
        return 1;
    } catch (const std::bad_alloc&) {
        return 0;
    }
}

// Returns the number of colours. A null out asks for that number alone; otherwise out must have
// room for that many entries.
extern "C" WORD QIV_FMT_GETDEFAULTPALETTE(WORD kind, RGBQUAD* out)
{
    ColorTable table{};
    const int n = DefaultPalette(static_cast<std::int16_t>(kind), table);
    if (out)
        for (int i = 0; i < n; ++i)
            out[i] = RGBQUAD{table[i].blue, table[i].green, table[i].red, 0};
    return static_cast<WORD>(n);
}
