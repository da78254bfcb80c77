// Making pens and brushes.
#include "dc.h"
#include "export_guard.h"

#include "kernel_link.h"

#include <cstring>

using namespace gdi;

namespace {

// Hatches as 8 x 8 bits: 1 where the line is.
std::array<BYTE, 64> HatchBits(int hatch)
{
    // The lines lie on the last row and column or on the diagonals, so that tiles repeated every 8
    // pixels join into unbroken lines. An unknown hatch leaves the tile empty.
    std::array<BYTE, 64> b{};
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            bool on = false;
            switch (hatch) {
            case HS_HORIZONTAL: on = y == 7; break;
            case HS_VERTICAL: on = x == 7; break;
            case HS_FDIAGONAL: on = x == y; break;
            case HS_BDIAGONAL: on = x + y == 7; break;
            case HS_CROSS: on = y == 7 || x == 7; break;
            case HS_DIAGCROSS: on = x == y || x + y == 7; break;
            default: break;
            }
            b[static_cast<size_t>(y) * 8 + x] = on ? 1 : 0;
        }
    return b;
}

// The top-left 8 x 8 of a bitmap as a pattern (repeated when the bitmap is smaller).
bool PatternFromPixmap(const Pixmap& p, BrushObject& b)
{
    // An empty bitmap has no pixel to repeat, and the remainders below would divide by zero.
    if (p.empty())
        return false;
    b.style = BS_PATTERN;
    b.monoPattern = p.depth == 1;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            const Pixel v = p.get(x % p.width, y % p.height);
            const size_t i = static_cast<size_t>(y) * 8 + x;
            // The depth decides how a pixel is kept: 1-bit pixels go to bits without a colour of
            // their own, 24-bit pixels are colours already, 8-bit pixels stay numbers marked in
            // the high byte, so 0x2A becomes 0x1000002A, and the rest are looked up among the 16
            // standard colours.
            if (p.depth == 1)
                b.bits[i] = static_cast<BYTE>(v);
            else if (p.depth == 24)
                b.colors[i] = v;
            else if (p.depth == 8)
                b.colors[i] = 0x10000000u | v;
            else
                b.colors[i] = RgbOf(StandardColors16()[v & 15]);
        }
    return true;
}

} // namespace

namespace gdi {

// Decodes the top-left 8 x 8 pixels of a block holding header, colour table and rows in that
// order. The colours are copied into the brush, so the block is not needed afterwards. A null
// handle means the DIB was refused.
HBRUSH BrushFromPackedDib(const BYTE* packed, size_t size, UINT colorUse)
{
    if (!packed || size < sizeof(BITMAPINFOHEADER))
        return HBRUSH{};
    const auto* info = reinterpret_cast<const BITMAPINFO*>(packed);
    const BITMAPINFOHEADER& h = info->bmiHeader;
    if (h.biSize < sizeof(BITMAPINFOHEADER) || h.biCompression != BI_RGB || h.biWidth <= 0 || h.biHeight == 0)
        return HBRUSH{};
    const int bits = h.biBitCount;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 24)
        return HBRUSH{};
    // With biClrUsed 0 the table is full: 8 bits give 256 entries, which take 1024 bytes as RGB
    // quads or 512 as palette indexes.
    const size_t colors = bits <= 8 ? (h.biClrUsed ? h.biClrUsed : size_t{1} << bits) : 0;
    const size_t entry = colorUse == DIB_PAL_COLORS ? 2 : 4;
    const BYTE* table = packed + h.biSize;
    const BYTE* pixels = table + colors * entry;
    const int width = h.biWidth, height = h.biHeight < 0 ? -h.biHeight : h.biHeight;
    const int stride = DibStride(width, bits);
    // The block must hold the header, the table and all rows, though at most 8 x 8 pixels are
    // used. This has to come before the first read through table or pixels.
    if (colors > 256 || h.biSize + colors * entry + static_cast<size_t>(stride) * static_cast<size_t>(height) > size)
        return HBRUSH{};
    BrushObject b;
    b.style = BS_DIBPATTERN;
    b.color = colorUse;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            const int sx = x % width, sy = y % height;
            const int line = h.biHeight < 0 ? sy : height - 1 - sy;
            const BYTE* row = pixels + static_cast<size_t>(line) * static_cast<size_t>(stride);
            unsigned v;
            switch (bits) {
            // The leftmost pixel is the highest bit: sx = 10 reads bit 5 of byte 1.
            case 1: v = (row[sx >> 3] >> (7 - (sx & 7))) & 1; break;
            case 4: v = (row[sx >> 1] >> ((sx & 1) ? 0 : 4)) & 15; break;
            case 8: v = row[sx]; break;
            default:
                v = static_cast<unsigned>(
                    RGB(row[3 * std::size_t(sx) + 2], row[3 * std::size_t(sx) + 1], row[3 * std::size_t(sx)]));
                break;
            }
            COLORREF c;
            if (bits == 24) {
                c = v;
            } else {
                // A pixel beyond a shortened table takes entry 0, which exists because colors is
                // at least 1 at these depths.
                if (v >= colors)
                    v = 0;
                if (colorUse == DIB_PAL_COLORS) {
                    WORD index;
                    // Copied bytewise, since nothing guarantees that the table starts at an even
                    // address.
                    std::memcpy(&index, table + 2 * std::size_t{v}, 2);
                    // Stays an index, so the colour depends on the palette selected in the context
                    // that resolves it.
                    c = PALETTEINDEX(index);
                } else {
                    const BYTE* q = table + 4 * std::size_t{v};
                    c = RGB(q[2], q[1], q[0]);
                }
            }
            b.colors[static_cast<size_t>(y) * 8 + x] = c;
        }
    return Add<HBRUSH>(b);
}

} // namespace gdi

HPEN CreatePen(int style, int width, COLORREF color)
{
    return edge::Guarded(
        [&]() -> HPEN {
            if (style < PS_SOLID || style > PS_INSIDEFRAME)
                style = PS_SOLID;
            return Add<HPEN>(PenObject{style, std::max(width, 0), color});
        },
        [] { return HPEN{}; });
}

HBRUSH CreateSolidBrush(COLORREF color)
{
    return edge::Guarded(
        [&]() -> HBRUSH {
            BrushObject b;
            b.style = BS_SOLID;
            b.color = color;
            return Add<HBRUSH>(b);
        },
        [] { return HBRUSH{}; });
}

HBRUSH CreateHatchBrush(int hatch, COLORREF color)
{
    return edge::Guarded(
        [&]() -> HBRUSH {
            if (hatch < HS_HORIZONTAL || hatch > HS_DIAGCROSS)
                return HBRUSH{};
            BrushObject b;
            b.style = BS_HATCHED;
            b.color = color;
            b.hatch = hatch;
            // The tile is worked out once here, so it must match the hatch number stored beside
            // it.
            b.bits = HatchBits(hatch);
            return Add<HBRUSH>(b);
        },
        [] { return HBRUSH{}; });
}

HBRUSH CreatePatternBrush(HBITMAP pattern)
{
    return edge::Guarded(
        [&]() -> HBRUSH {
            BitmapObject* bm = LookupBitmap(pattern);
            if (!bm)
                return HBRUSH{};
            BrushObject b;
            if (!PatternFromPixmap(bm->pixels, b))
                return HBRUSH{};
            // The pixels were copied above; the field only remembers which bitmap they came from.
            b.hatch = pattern.value();
            return Add<HBRUSH>(b);
        },
        [] { return HBRUSH{}; });
}

HBRUSH CreateDIBPatternBrush(HGLOBAL packedDib, UINT colorUse)
{
    return edge::Guarded(
        [&]() -> HBRUSH {
            const BYTE* packed = static_cast<const BYTE*>(LockGlobal(packedDib));
            if (!packed)
                return HBRUSH{};
            const HBRUSH h = BrushFromPackedDib(packed, SizeOfGlobal(packedDib), colorUse);
            UnlockGlobal(packedDib);
            // The brush is already stored under its handle, so the memory handle is added through
            // a lookup.
            if (BrushObject* b = LookupBrush(h))
                b->hatch = packedDib.value();
            return h;
        },
        [] { return HBRUSH{}; });
}

HBRUSH CreateBrushIndirect(const LOGBRUSH* brush)
{
    if (!brush)
        return HBRUSH{};
    switch (brush->lbStyle) {
    case BS_SOLID: return CreateSolidBrush(brush->lbColor);
    // Hands out the shared stock brush instead of making a new one.
    case BS_NULL: return HBRUSH(GetStockObject(NULL_BRUSH).value());
    case BS_HATCHED: return CreateHatchBrush(brush->lbHatch, brush->lbColor);
    case BS_PATTERN: return CreatePatternBrush(HBITMAP(static_cast<WORD>(brush->lbHatch)));
    // For this style lbColor carries the colour use, not a colour, and lbHatch the memory handle.
    case BS_DIBPATTERN: return CreateDIBPatternBrush(HGLOBAL(static_cast<WORD>(brush->lbHatch)), brush->lbColor);
    default: return HBRUSH{};
    }
}
