// Conversions between device-dependent bitmaps, packed DIBs and palettes, and the palette of the system's
// entries that a capture of a palette screen is read through.
#include "capture.h"
#include "qivcap.h"

#include <cstring>
#include <vector>

namespace cap {

int DibColours(const BITMAPINFOHEADER& bi)
{
    if (bi.biSize == sizeof(BITMAPINFOHEADER) && bi.biClrUsed)
        return int(bi.biClrUsed);
    const int bits = bi.biSize == sizeof(BITMAPCOREHEADER) ? reinterpret_cast<const BITMAPCOREHEADER&>(bi).bcBitCount
                                                           : bi.biBitCount;
    return bits == 1 ? 2 : bits == 4 ? 16 : bits == 8 ? 256 : 0;
}

namespace {

constexpr int kMaxColours = 256; // the largest colour table, that of an 8-bit DIB

// A packed DIB's header, colour table and bits while it is locked.
class LockedDib {
public:
    explicit LockedDib(HGLOBAL dib) : dib_(dib), bytes_(dib ? static_cast<BYTE*>(GlobalLock(dib)) : nullptr) {}
    ~LockedDib()
    {
        if (bytes_)
            GlobalUnlock(dib_);
    }
    explicit operator bool() const { return bytes_ != nullptr; }
    const BITMAPINFOHEADER& header() const { return *reinterpret_cast<const BITMAPINFOHEADER*>(bytes_); }
    bool core() const { return header().biSize == sizeof(BITMAPCOREHEADER); }
    int colours() const { return DibColours(header()); }
    const BYTE* table() const { return bytes_ + header().biSize; }
    std::size_t entryBytes() const { return core() ? sizeof(RGBTRIPLE) : sizeof(RGBQUAD); }
    const BYTE* bits() const { return table() + static_cast<std::size_t>(colours()) * entryBytes(); }
    const BITMAPINFO* info() const { return reinterpret_cast<const BITMAPINFO*>(bytes_); }

private:
    HGLOBAL dib_;
    BYTE* bytes_;
};

DWORD ImageBytes(int width, int height, int bits)
{
    return DWORD((DWORD(width) * bits + 31) / 32 * 4 * DWORD(height));
}

// A zero-filled moveable block of a 40-byte header (filled from `header`), its colour table and its pixels.
HGLOBAL DibBlock(const BITMAPINFOHEADER& header, int colours)
{
    const HGLOBAL block =
        GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof header + colours * sizeof(RGBQUAD) + header.biSizeImage);
    if (!block)
        return {};
    if (void* p = GlobalLock(block)) {
        std::memcpy(p, &header, sizeof header);
        GlobalUnlock(block);
        return block;
    }
    GlobalFree(block);
    return {};
}

} // namespace

} // namespace cap

using namespace cap;

extern "C" HPALETTE QIV_CAP_CREATEDIBPALETTE(HGLOBAL dib)
{
    LockedDib d(dib);
    if (!d)
        return {};
    const int n = d.colours();
    if (n <= 0 || n > kMaxColours)
        return {};
    std::vector<BYTE> block(sizeof(LOGPALETTE) + sizeof(PALETTEENTRY) * (n - 1));
    auto* pal = reinterpret_cast<LOGPALETTE*>(block.data());
    pal->palVersion = 0x300;
    pal->palNumEntries = WORD(n);
    for (int i = 0; i < n; ++i) {
        const BYTE* c = d.table() + static_cast<std::size_t>(i) * d.entryBytes(); // blue, green, red
        pal->palPalEntry[i] = {c[2], c[1], c[0], 0};
    }
    return CreatePalette(pal);
}

extern "C" HBITMAP QIV_CAP_DIBTOBITMAP(HGLOBAL dib, HPALETTE palette)
{
    LockedDib d(dib);
    if (!d)
        return {};
    const HDC screen = GetDC({});
    if (!screen)
        return {};
    HPALETTE old{};
    if (palette) {
        old = SelectPalette(screen, palette, FALSE);
        RealizePalette(screen);
    }
    BITMAPINFOHEADER header{};
    if (d.core()) {
        const auto& core = reinterpret_cast<const BITMAPCOREHEADER&>(d.header());
        header.biSize = sizeof header;
        header.biWidth = core.bcWidth;
        header.biHeight = core.bcHeight;
        header.biPlanes = 1;
        header.biBitCount = core.bcBitCount;
    } else {
        header = d.header();
    }
    // A core header's 3-byte colours are widened for the call.
    std::vector<BYTE> info(sizeof(BITMAPINFOHEADER) + kMaxColours * sizeof(RGBQUAD));
    std::memcpy(info.data(), &header, sizeof header);
    const int n = d.colours();
    for (int i = 0; i < n && i < kMaxColours; ++i)
        std::memcpy(&info[sizeof header + i * sizeof(RGBQUAD)], d.table() + i * d.entryBytes(), sizeof(RGBTRIPLE));
    const HBITMAP bitmap = CreateDIBitmap(screen, &header, CBM_INIT, d.bits(),
                                          reinterpret_cast<const BITMAPINFO*>(info.data()), DIB_RGB_COLORS);
    if (palette)
        SelectPalette(screen, old, FALSE);
    ReleaseDC({}, screen);
    return bitmap;
}

extern "C" HGLOBAL QIV_CAP_HIBITMAPTODIB(HBITMAP bitmap)
{
    BITMAP bm{};
    if (!bitmap || !GetObject(bitmap, sizeof bm, &bm))
        return {};
    const int depth = bm.bmPlanes * bm.bmBitsPixel > 8 ? 24 : bm.bmPlanes * bm.bmBitsPixel;
    BITMAPINFOHEADER header{};
    header.biSize = sizeof header;
    header.biWidth = bm.bmWidth;
    header.biHeight = bm.bmHeight;
    header.biPlanes = 1;
    header.biBitCount = WORD(depth);
    header.biSizeImage = ImageBytes(bm.bmWidth, bm.bmHeight, depth);
    const int colours = depth == 24 ? 0 : 1 << depth;
    const HGLOBAL block = DibBlock(header, colours);
    if (!block)
        return {};
    const HDC screen = GetDC({});
    auto* bytes = static_cast<BYTE*>(GlobalLock(block));
    const int lines =
        screen ? GetDIBits(screen, bitmap, 0, UINT(bm.bmHeight), bytes + sizeof header + colours * sizeof(RGBQUAD),
                           reinterpret_cast<BITMAPINFO*>(bytes), DIB_RGB_COLORS)
               : 0;
    std::memcpy(bytes, &header, sizeof header);
    GlobalUnlock(block);
    if (screen)
        ReleaseDC({}, screen);
    if (lines == 0) {
        GlobalFree(block);
        return {};
    }
    return block;
}

extern "C" HGLOBAL QIV_CAP_BITMAPTODIB(HBITMAP bitmap, HPALETTE palette)
{
    BITMAP bm{};
    if (!bitmap || !GetObject(bitmap, sizeof bm, &bm))
        return {};
    const int depth = bm.bmPlanes * bm.bmBitsPixel;
    if (depth > 8)
        return QIV_CAP_HIBITMAPTODIB(bitmap);
    if (!palette)
        palette = HPALETTE(GetStockObject(DEFAULT_PALETTE).value());
    BITMAPINFOHEADER header{};
    header.biSize = sizeof header;
    header.biWidth = bm.bmWidth;
    header.biHeight = bm.bmHeight;
    header.biPlanes = 1;
    header.biBitCount = WORD(depth);
    const int colours = 1 << depth;
    const HDC screen = GetDC({});
    if (!screen)
        return {};
    const HPALETTE old = SelectPalette(screen, palette, FALSE);
    RealizePalette(screen);
    HGLOBAL block = DibBlock(header, colours);
    bool ok = block;
    if (ok) {
        auto* bytes = static_cast<BYTE*>(GlobalLock(block));
        ok = GetDIBits(screen, bitmap, 0, UINT(bm.bmHeight), nullptr, reinterpret_cast<BITMAPINFO*>(bytes),
                       DIB_RGB_COLORS) != 0;
        auto* h = reinterpret_cast<BITMAPINFOHEADER*>(bytes);
        if (h->biSizeImage == 0)
            h->biSizeImage = ImageBytes(bm.bmWidth, bm.bmHeight, depth);
        header = *h;
        GlobalUnlock(block);
    }
    if (ok) {
        const HGLOBAL grown =
            GlobalReAlloc(block, sizeof header + colours * sizeof(RGBQUAD) + header.biSizeImage, GMEM_MOVEABLE);
        ok = grown;
        if (grown)
            block = grown;
    }
    if (ok) {
        auto* bytes = static_cast<BYTE*>(GlobalLock(block));
        ok = GetDIBits(screen, bitmap, 0, UINT(bm.bmHeight), bytes + sizeof header + colours * sizeof(RGBQUAD),
                       reinterpret_cast<BITMAPINFO*>(bytes), DIB_RGB_COLORS) != 0;
        GlobalUnlock(block);
    }
    SelectPalette(screen, old, TRUE);
    RealizePalette(screen);
    ReleaseDC({}, screen);
    if (!ok && block) {
        GlobalFree(block);
        return {};
    }
    return block;
}

extern "C" HPALETTE QIV_CAP_GETSYSTEMPALETTE()
{
    const HDC screen = GetDC({});
    if (!screen)
        return {};
    const int bits = GetDeviceCaps(screen, PLANES) * GetDeviceCaps(screen, BITSPIXEL);
    ReleaseDC({}, screen);
    if (bits > 8)
        return {};
    const int n = 1 << bits;
    std::vector<BYTE> block(sizeof(LOGPALETTE) + sizeof(PALETTEENTRY) * (n - 1));
    auto* pal = reinterpret_cast<LOGPALETTE*>(block.data());
    pal->palVersion = 0x300;
    pal->palNumEntries = WORD(n);
    for (int i = 0; i < n; ++i)
        pal->palPalEntry[i] = {BYTE(i & 0xFF), BYTE(i >> 8), 0, PC_EXPLICIT};
    return CreatePalette(pal);
}
