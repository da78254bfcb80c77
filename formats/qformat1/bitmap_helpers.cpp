// Bitmaps and icons as packed DIBs through the screen, the palette of the system colours, and the clipboard file's
// device-dependent bitmap.
#include <cstring>
#include <vector>

#include "../common/kernel_file.h"
#include "dibutil.h"
#include "library1.h"

namespace formats {

// Converts GDI bitmaps and icons to packed DIBs in movable global memory and loads the
// device-dependent bitmap of a clipboard file. The conversions meet in BitmapToDib, which lets GDI
// fill in the colour table and pixels under a chosen palette. ClipboardBitmapRead rebuilds a
// bitmap and palette from the file, converts them the same way and passes the DIB to DibToImage.
// The exported functions choose the palette or draw the icon first. A returned handle belongs to
// the caller, and bitmaps and palettes passed in stay the caller's; the objects made along the way
// are deleted here.
HGLOBAL BitmapToDib(HBITMAP bitmap, HPALETTE palette)
{
    BITMAP bm{};
    if (!bitmap || GetObject(bitmap, sizeof bm, &bm) == 0)
        return HGLOBAL{};
    int bits = bm.bmPlanes * bm.bmBitsPixel;
    // Planes and bits per pixel are multiplied, then rounded up to a DIB depth: 4 planes of 1 bit
    // give 4, while 16 and 32 bits both become 24.
    bits = bits <= 1 ? 1 : bits <= 4 ? 4 : bits <= 8 ? 8 : 24;
    const DWORD colors = bits <= 8 ? 1u << bits : 0;
    // DIB rows are padded to four bytes: 5 pixels of 24 bits give (120 + 31) / 32 * 4 = 16.
    const DWORD rowBytes = (static_cast<DWORD>(bm.bmWidth) * bits + 31) / 32 * 4;
    const DWORD tableBytes = sizeof(RGBQUAD) * colors;
    const DWORD size = DWORD{sizeof(BITMAPINFOHEADER)} + tableBytes + rowBytes * static_cast<DWORD>(bm.bmHeight);
    const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size);
    if (!block)
        return HGLOBAL{};
    auto* info = static_cast<BITMAPINFO*>(GlobalLock(block));
    BITMAPINFOHEADER& h = info->bmiHeader;
    h = dibutil::InfoHeader(bm.bmWidth, bm.bmHeight, static_cast<WORD>(bits));
    h.biSizeImage = rowBytes * static_cast<DWORD>(bm.bmHeight);
    const HDC dc = GetDC(HWND{});
    HPALETTE old{};
    const HPALETTE use = palette ? palette : HPALETTE(GetStockObject(DEFAULT_PALETTE).value());
    // GetDIBits translates colours through the palette selected in the DC, so it has to be
    // selected and realized first.
    old = SelectPalette(dc, use, FALSE);
    RealizePalette(dc);
    BYTE* pixels = reinterpret_cast<BYTE*>(info) + sizeof(BITMAPINFOHEADER) + tableBytes;
    const int lines = GetDIBits(dc, bitmap, 0, static_cast<UINT>(bm.bmHeight), pixels, info, DIB_RGB_COLORS);
    // The palette must leave the DC before the caller may delete it.
    SelectPalette(dc, old, FALSE);
    ReleaseDC(HWND{}, dc);
    GlobalUnlock(block);
    if (lines == 0) {
        GlobalFree(block);
        return HGLOBAL{};
    }
    return block;
}

// Leaves handled false when there is no usable bitmap entry or the screen does not fit it, so an
// empty outcome means success just when handled is true.
Outcome1 ClipboardBitmapRead(Reader& in, ImageSink& sink, bool& handled)
{
    handled = false;
    // Skips the file id and goes straight to the entry count.
    in.Seek(2);
    const WORD count = in.U16();
    DWORD bitmapAt = 0, bitmapLength = 0, paletteAt = 0, paletteLength = 0;
    for (WORD i = 0; i < count && in; ++i) {
        in.Seek(clipfile::EntryAt(i));
        const WORD format = in.U16();
        const DWORD length = in.U32();
        const DWORD offset = in.U32();
        if (!in)
            break;
        // The first entry of nonzero length wins, for the bitmap and the palette alike.
        if (format == CF_BITMAP && bitmapLength == 0) {
            bitmapAt = offset;
            bitmapLength = length;
        } else if (format == CF_PALETTE && paletteLength == 0) {
            paletteAt = offset;
            paletteLength = length;
        }
    }
    // The pixels start 14 bytes into the entry. The sum is made in 64 bits so that a large offset
    // cannot wrap around.
    if (bitmapLength < 14 || std::uint64_t{bitmapAt} + bitmapLength > in.Size())
        return {};
    in.Seek(bitmapAt);
    in.U16();
    const int width = in.U16(), height = in.U16();
    in.U16();
    const int planes = in.U8(), bits = in.U8();
    if (bits != 1 && bits != 4 && bits != 8 && bits != 24)
        return {0xFFFFFFFF, text1::kLoadFailed};
    const HDC dc = GetDC(HWND{});
    // The plane counts must match, but the screen may be deeper: an 8-bit bitmap passes on a
    // 32-bit screen with one plane.
    const int screenPlanes = GetDeviceCaps(dc, PLANES), screenBits = GetDeviceCaps(dc, BITSPIXEL);
    ReleaseDC(HWND{}, dc);
    if (screenPlanes != planes || screenBits < bits)
        return {}; // the screen cannot hold this bitmap
    handled = true;
    std::vector<BYTE> data(bitmapLength - 14);
    in.Seek(bitmapAt + 14);
    if (!in.Read(data) || width <= 0 || height <= 0)
        return {0xFFFFFFFF, text1::kLoadFailed};
    const HBITMAP bitmap = CreateBitmap(width, height, static_cast<UINT>(planes), static_cast<UINT>(bits), data.data());
    if (!bitmap)
        return {0xFFFFFFFF, text1::kLoadFailed};
    HPALETTE palette{};
    // A palette that is too short or reaches past the file's end is ignored, and BitmapToDib then
    // uses the stock palette.
    if (paletteLength >= 4 && std::uint64_t{paletteAt} + paletteLength <= in.Size()) {
        std::vector<BYTE> logical(paletteLength);
        in.Seek(paletteAt);
        in.Read(logical);
        const WORD entries = static_cast<WORD>(logical[2] | logical[3] << 8);
        // The entry count comes from the file, so it is checked before CreatePalette reads that
        // many: 256 entries need 4 + 1024 bytes.
        if (!in || 4 + std::size_t{entries} * 4 > logical.size()) {
            DeleteObject(bitmap);
            return {0xFFFFFFFF, text1::kLoadFailed};
        }
        palette = CreatePalette(reinterpret_cast<const LOGPALETTE*>(logical.data()));
    }
    const HGLOBAL dib = BitmapToDib(bitmap, palette);
    DeleteObject(bitmap);
    if (palette)
        DeleteObject(palette);
    if (!dib)
        return {0xFFFFFFFF, text1::kLoadFailed};
    const DWORD size = static_cast<DWORD>(GlobalSize(dib));
    const BYTE* bytes = static_cast<const BYTE*>(GlobalLock(dib));
    MemorySource memory({bytes, size});
    Reader dibIn(memory);
    Result failure = kOk;
    // The block stays locked until this returns, because dibIn reads from its memory.
    const bool ok = DibToImage(dibIn, size, sink, FMT_CLP, failure);
    GlobalUnlock(dib);
    GlobalFree(dib);
    if (!ok)
        return failure != kOk ? Outcome1{failure} : Outcome1{0xFFFFFFFF, text1::kLoadFailed};
    return {};
}

} // namespace formats

using namespace formats;

extern "C" HGLOBAL QIV_FMT1_PICTURE2DIB(HBITMAP bitmap, HPALETTE palette);

// Builds a palette that refers to the slots of the system palette instead of naming colours. The
// caller deletes it; on failure a message is shown and the handle is null.
extern "C" HPALETTE QIV_FMT1_GETSYSTEMPALETTE()
{
    const std::string caption = Format1String(text1::kSystemPaletteCaption);
    const HDC dc = GetDC(HWND{});
    if (!dc) {
        MessageBox(HWND{}, Format1String(text1::kNoDc).c_str(), caption.c_str(), MB_OK | MB_ICONHAND);
        return HPALETTE{};
    }
    // SIZEPALETTE is 0 on screens without a palette. NUMCOLORS is -1 above 8 bits per pixel, which
    // the clamp turns into 1 entry.
    int n = GetDeviceCaps(dc, SIZEPALETTE);
    if (n == 0)
        n = GetDeviceCaps(dc, NUMCOLORS);
    ReleaseDC(HWND{}, dc);
    n = std::clamp(n, 1, 256);
    std::vector<BYTE> block(4 + 4 * static_cast<std::size_t>(n));
    // A LOGPALETTE by bytes: version 0x0300, then the entry count, both low byte first.
    block[0] = 0x00;
    block[1] = 0x03;
    block[2] = static_cast<BYTE>(n);
    block[3] = static_cast<BYTE>(n >> 8);
    for (int i = 0; i < n; ++i) {
        // With PC_EXPLICIT the low word of an entry is a hardware palette index, not red and
        // green.
        block[4 + 4 * i] = static_cast<BYTE>(i);
        block[5 + 4 * i] = static_cast<BYTE>(i >> 8);
        block[7 + 4 * i] = PC_EXPLICIT;
    }
    const HPALETTE palette = CreatePalette(reinterpret_cast<const LOGPALETTE*>(block.data()));
    if (!palette)
        MessageBox(HWND{}, Format1String(text1::kNoPalette).c_str(), caption.c_str(), MB_OK | MB_ICONHAND);
    return palette;
}

extern "C" HGLOBAL QIV_FMT1_PICTURE2DIB(HBITMAP bitmap, HPALETTE palette)
{
    if (!bitmap)
        return HGLOBAL{};
    if (!palette) {
        const HPALETTE system = QIV_FMT1_GETSYSTEMPALETTE();
        // If the system palette could not be made, the null handle leads to the stock palette.
        const HGLOBAL dib = BitmapToDib(bitmap, system);
        if (system)
            DeleteObject(system);
        return dib;
    }
    return BitmapToDib(bitmap, palette);
}

extern "C" HGLOBAL QIV_FMT1_PICTURETODIB(HBITMAP bitmap)
{
    return QIV_FMT1_PICTURE2DIB(bitmap, HPALETTE{});
}

extern "C" HGLOBAL QIV_FMT1_ICONTODIB(HICON icon)
{
    // ExtractIcon returns 1 for a file that holds no icons, so 1 is refused along with null.
    if (icon.value() <= 1)
        return HGLOBAL{};
    const int w = GetSystemMetrics(SM_CXICON), h = GetSystemMetrics(SM_CYICON);
    const HDC screen = GetDC(HWND{});
    const HDC memory = CreateCompatibleDC(screen);
    // Made from the screen DC, since a new memory DC holds a monochrome bitmap and would yield
    // another one.
    const HBITMAP bitmap = CreateCompatibleBitmap(screen, w, h);
    ReleaseDC(HWND{}, screen);
    if (!memory || !bitmap) {
        if (memory)
            DeleteDC(memory);
        if (bitmap)
            DeleteObject(bitmap);
        return HGLOBAL{};
    }
    const HGDIOBJ old = SelectObject(memory, bitmap);
    // The transparent parts of the icon will show this white.
    PatBlt(memory, 0, 0, w, h, WHITENESS);
    DrawIcon(memory, 0, 0, icon);
    // GetDIBits needs a bitmap that is not selected into a DC, so it is taken out before the
    // conversion.
    SelectObject(memory, old);
    DeleteDC(memory);
    const HGLOBAL dib = BitmapToDib(bitmap, HPALETTE{});
    DeleteObject(bitmap);
    return dib;
}
