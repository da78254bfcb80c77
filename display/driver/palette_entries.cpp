// The palette entries: a logical palette for an image or a packed DIB, built by the screen's rules from the
// picture's depth and colour table, the caller's type and the gamma tables. The caller owns the palette.
#include "driver.h"
#include "entries.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace dsp {
namespace {

HPALETTE Create(const std::vector<PaletteEntry>& entries)
{
    const std::size_t count = std::min<std::size_t>(entries.size(), 256);
    std::vector<BYTE> block(sizeof(LOGPALETTE) + 256 * sizeof(PALETTEENTRY));
    auto* log = reinterpret_cast<LOGPALETTE*>(block.data());
    log->palVersion = 0x300;
    log->palNumEntries = static_cast<WORD>(count);
    for (std::size_t i = 0; i < count; ++i)
        log->palPalEntry[i] = {entries[i].r, entries[i].g, entries[i].b, entries[i].flags};
    return CreatePalette(log);
}

} // namespace
} // namespace dsp

using namespace dsp;

extern "C" HPALETTE QIV_DSP_GETDIBPALETTE(BITMAPINFOHEADER* lpbi, int nType)
{
    PaletteSource src;
    if (UsableHeader(lpbi)) {
        src.bitCount = lpbi->biBitCount;
        src.coloursUsed = static_cast<int>(std::min<DWORD>(lpbi->biClrUsed, 256));
        src.colourTable = reinterpret_cast<const BYTE*>(lpbi) + lpbi->biSize;
        // The entries the caller placed behind the header: the count, or all of the depth; above 8 bits a
        // black-and-white palette reads eight.
        src.tableEntries =
            src.bitCount <= 8 ? (src.coloursUsed ? src.coloursUsed : 1 << src.bitCount) : std::max(src.coloursUsed, 8);
    }
    const DriverState& d = Driver();
    return Create(BuildPalette(ThisScreen(), src, nType, d.status.gammas(), d.status.threshold()));
}

extern "C" HPALETTE QIV_DSP_GETHANDLEPALETTE(MHANDLE hImage, int nType)
{
    // A handle that is not an image leaves the header zero, which gives the standard palette.
    BITMAPINFOHEADER bi{};
    if (IsFailure(QIV_MMS_GETBMPHEADER(hImage, &bi)))
        bi = {};
    IMGHEADEREXT header{};
    if (IsFailure(QIV_MMS_GETIMGHEADEREXT(hImage, &header)))
        header = {};
    std::vector<BYTE> table(256 * sizeof(RGBQUAD));
    if (bi.biBitCount && bi.biBitCount <= 8 &&
        IsFailure(QIV_MMS_GETCOLTAB(hImage, 0, 256, reinterpret_cast<RGBQUAD*>(table.data()))))
        std::fill(table.begin(), table.end(), BYTE{0});
    PaletteSource src;
    src.bitCount = bi.biBitCount;
    src.coloursUsed = static_cast<int>(std::min<DWORD>(bi.biClrUsed, 256));
    src.colourTable = table.data();
    src.tableEntries = 256;
    src.nominalBits = header.wBitsPixel;
    src.gray = header.wFlags == IMGF_GRAY;
    src.image = true;
    // A gray image of 2 or 4 bits holds each level in both nibbles of its byte, so its colours are the whole
    // ramp, not the first, nearly black entries that its colour count names.
    if (src.gray && src.bitCount == 8)
        src.coloursUsed = 256;
    const DriverState& d = Driver();
    return Create(BuildPalette(ThisScreen(), src, nType, d.status.gammas(), d.status.threshold()));
}
