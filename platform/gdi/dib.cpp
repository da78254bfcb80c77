// Device-independent bitmaps: headers, colour tables, run-length images and colour conversion.
#include "dib.h"

#include "palette.h"

#include <algorithm>
#include <cstring>

namespace gdi {

namespace {

// Expands a BI_RLE8 or BI_RLE4 image into bottom-up rows of its depth. Runs beyond the image are cut off.
bool DecodeRle(const BYTE* src, size_t size, int width, int height, int bits, int stride, std::vector<BYTE>& out)
{
    // The zero fill matters: pixels that a delta skips, or that a short line or truncated image
    // never reaches, come out as index 0.
    out.assign(static_cast<size_t>(stride) * static_cast<size_t>(height), 0);
    int x = 0, y = 0;
    // The column advances even past the right edge, so the excess of a long run is dropped and
    // does not wrap into the next row. At 4 bits an even x is the high half of the byte: x = 3
    // writes the low half of row[1] and keeps the high half.
    auto put = [&](int value) {
        if (x < width && y < height) {
            BYTE* row = out.data() + static_cast<size_t>(y) * static_cast<size_t>(stride);
            if (bits == 8)
                row[x] = static_cast<BYTE>(value);
            else if (x & 1)
                row[x >> 1] = static_cast<BYTE>((row[x >> 1] & 0xF0) | (value & 15));
            else
                row[x >> 1] = static_cast<BYTE>((row[x >> 1] & 0x0F) | ((value & 15) << 4));
        }
        ++x;
    };
    const size_t limit = size;
    size_t i = 0;
    while (i + 2 <= limit) {
        const BYTE count = src[i], value = src[i + 1];
        i += 2;
        if (count > 0) {
            // At 4 bits the value byte holds two indexes that alternate: count 5 with value 0x3A
            // gives 3, 10, 3, 10, 3.
            for (int k = 0; k < count; ++k)
                put(bits == 8 ? value : ((k & 1) ? value & 15 : value >> 4));
            continue;
        }
        if (value == 0) {
            x = 0;
            ++y;
        } else if (value == 1) {
            return true;
        } else if (value == 2) {
            // Both offset bytes must be present before they are read. Rows count from the bottom
            // here, so a delta moves right and up the picture.
            if (i + 2 > limit)
                return false;
            x += src[i];
            y += src[i + 1];
            i += 2;
        } else {
            // The whole literal run must fit before any of it is read. Five 4-bit pixels need (5 +
            // 1) / 2 = 3 bytes.
            if (i + (bits == 8 ? value : (value + 1) / 2) > limit)
                return false;
            for (int k = 0; k < value; ++k)
                put(bits == 8 ? src[i + k] : ((k & 1) ? src[i + k / 2] & 15 : src[i + k / 2] >> 4));
            // Literal runs are padded to an even length: five 4-bit pixels use 3 bytes, but i
            // moves on by 4.
            const size_t used = bits == 8 ? value : (value + 1) / 2;
            i += (used + 1) & ~size_t{1};
        }
        // The row number never goes down, so once it passes the top nothing more could be stored.
        if (y >= height)
            return true;
    }
    return true;
}

} // namespace

// Adds the colour table to the header's stated size. An 8-bit DIB with a 40-byte header and
// biClrUsed 0 takes 40 + 256 * 4 = 1064 bytes, or 40 + 256 * 2 = 552 with DIB_PAL_COLORS. At 24
// bits no table is counted, whatever biClrUsed says.
size_t DibHeaderSize(const BITMAPINFOHEADER& h, UINT colorUse)
{
    // The core header lays its fields out differently, so its bit count has to be read through its
    // own type.
    const bool core = h.biSize == sizeof(BITMAPCOREHEADER);
    const int bits = core ? reinterpret_cast<const BITMAPCOREHEADER&>(h).bcBitCount : h.biBitCount;
    size_t colors = 0;
    if (bits <= 8)
        colors = (!core && h.biClrUsed) ? h.biClrUsed : (size_t{1} << bits);
    const size_t entry = colorUse == DIB_PAL_COLORS ? sizeof(WORD) : core ? sizeof(RGBTRIPLE) : sizeof(RGBQUAD);
    return (core ? sizeof(BITMAPCOREHEADER) : h.biSize) + colors * entry;
}

// Expects a freshly made view, because topDown and core are not reset on every path. The table and
// uncompressed pixels stay in the caller's memory, which must outlive the view; only run-length
// images are held in the view itself.
bool ParseDib(const BITMAPINFO* info, const void* bits, UINT colorUse, DibView& dib)
{
    if (!info || (colorUse != DIB_RGB_COLORS && colorUse != DIB_PAL_COLORS))
        return false;
    const BITMAPINFOHEADER& h = info->bmiHeader;
    dib.colorUse = colorUse;
    DWORD compression = BI_RGB;
    if (h.biSize == sizeof(BITMAPCOREHEADER)) {
        const auto& c = reinterpret_cast<const BITMAPCOREHEADER&>(h);
        dib.core = true;
        dib.width = c.bcWidth;
        dib.height = c.bcHeight;
        dib.bits = c.bcBitCount * c.bcPlanes;
    } else if (h.biSize >= sizeof(BITMAPINFOHEADER)) {
        dib.width = h.biWidth;
        // The sign of the height only tells the row order. It moves into topDown so that
        // everything later can work with a positive row count.
        dib.height = h.biHeight < 0 ? -h.biHeight : h.biHeight;
        dib.topDown = h.biHeight < 0;
        dib.bits = h.biBitCount * std::max<int>(1, h.biPlanes);
        compression = h.biCompression;
    } else {
        return false;
    }
    if (dib.width <= 0 || dib.height <= 0 || dib.width > 32767 || dib.height > 32767)
        return false;
    if (dib.bits != 1 && dib.bits != 4 && dib.bits != 8 && dib.bits != 24)
        return false;
    dib.stride = DibStride(dib.width, dib.bits);
    dib.colors = 0;
    // A biClrUsed larger than the depth can address is ignored: at 8 bits, 20 gives 20 entries but
    // 300 gives 256.
    if (dib.bits <= 8)
        dib.colors = (!dib.core && h.biClrUsed && h.biClrUsed <= (1u << dib.bits)) ? static_cast<int>(h.biClrUsed)
                                                                                   : 1 << dib.bits;
    // The stated header size is used, not that of the structure, so that longer headers are
    // stepped over whole.
    dib.table = reinterpret_cast<const BYTE*>(info) + (dib.core ? sizeof(BITMAPCOREHEADER) : h.biSize);
    // Without bits only the header is wanted, as in DibBitsSize; the compression is not checked
    // and pixels stays null.
    if (!bits)
        return true;
    if (compression == BI_RLE8 || compression == BI_RLE4) {
        if ((compression == BI_RLE8) != (dib.bits == 8) || (compression == BI_RLE4 && dib.bits != 4) || dib.topDown)
            return false;
        // A run-length image is read no further than its stated size, or than its worst case when none is stated.
        const size_t worst = (static_cast<size_t>(dib.width) * 2 + 4) * static_cast<size_t>(dib.height) + 2;
        // For 10 x 2 pixels the worst case is (10 * 2 + 4) * 2 + 2 = 50 bytes.
        const size_t size = h.biSizeImage ? h.biSizeImage : worst;
        DecodeRle(static_cast<const BYTE*>(bits), size, dib.width, dib.height, dib.bits, dib.stride, dib.decoded);
        // This points into the view's own buffer, so a copied view would still refer to the buffer
        // of the original.
        dib.pixels = dib.decoded.data();
        return true;
    }
    if (compression != BI_RGB)
        return false;
    dib.pixels = static_cast<const BYTE*>(bits);
    return true;
}

// Lets ParseDib check the header without bits. Run-length images give their stated size whatever
// the line count, and that may be 0; otherwise the line count is held between 0 and the height.
size_t DibBitsSize(const BITMAPINFO* info, UINT colorUse, int lines)
{
    DibView dib;
    if (!ParseDib(info, nullptr, colorUse, dib))
        return 0;
    const DWORD compression = dib.core ? BI_RGB : info->bmiHeader.biCompression;
    if (compression == BI_RLE8 || compression == BI_RLE4)
        return info->bmiHeader.biSizeImage;
    return static_cast<size_t>(dib.stride) * static_cast<size_t>(std::clamp(lines, 0, dib.height));
}

// An index outside the table takes entry 0. Table entries store blue first, so red is the third
// byte.
COLORREF DibView::rgb(int index) const
{
    if (index < 0 || index >= colors)
        index = 0;
    if (core) {
        const BYTE* e = table + 3 * static_cast<size_t>(index);
        return RGB(e[2], e[1], e[0]);
    }
    const BYTE* e = table + 4 * static_cast<size_t>(index);
    return RGB(e[2], e[1], e[0]);
}

WORD DibView::palIndex(int index) const
{
    if (index < 0 || index >= colors)
        index = 0;
    // Copied bytewise because the table may start at an address that is not aligned for a WORD.
    WORD w;
    std::memcpy(&w, table + 2 * static_cast<size_t>(index), sizeof w);
    return w;
}

namespace {

// The last conversion of a colour table, kept because images are often drawn a line at a time.
struct TableCache {
    // The raw bytes are kept and compared by content, since a caller may put other colours into
    // the same buffer.
    std::vector<BYTE> table;
    WORD palette = 0;
    std::uint64_t version = 0;
    unsigned epoch = 0;
    int depth = 0;
    int bits = 0;
    UINT colorUse = 0;
    std::vector<Pixel> result;
};

} // namespace

// Keeps one conversion in a single slot shared by all contexts. It is reused only while the table
// bytes, depth, colour use and state of the palette all agree.
std::vector<Pixel> DibColorsToTarget(DeviceContext& dc, const DibView& dib, int depth)
{
    static TableCache cache;
    PaletteObject* selected = LookupPalette(dc.state.palette);
    if (!selected)
        selected = LookupPalette(DefaultPalette());
    // Mapping the palette first makes its version and epoch current.
    EnsureMapped(*selected);
    const size_t entry = dib.colorUse == DIB_PAL_COLORS ? 2 : dib.core ? 3 : 4;
    const BYTE* tableEnd = dib.table + static_cast<size_t>(dib.colors) * entry;
    const WORD paletteHandle = dc.state.palette ? dc.state.palette.value() : DefaultPalette().value();
    // The size comparison must come before std::equal, which reads as many bytes from the DIB's
    // table as the cache holds.
    if (cache.palette == paletteHandle && cache.version == selected->version && cache.epoch == selected->epoch &&
        cache.depth == depth && cache.bits == dib.bits && cache.colorUse == dib.colorUse &&
        cache.table.size() == static_cast<size_t>(tableEnd - dib.table) &&
        std::equal(cache.table.begin(), cache.table.end(), dib.table))
        return cache.result;
    std::vector<Pixel> result = DibColorsToTargetUncached(dc, dib, depth);
    cache = {std::vector<BYTE>(dib.table, tableEnd),
             paletteHandle,
             selected->version,
             selected->epoch,
             depth,
             dib.bits,
             dib.colorUse,
             result};
    return result;
}

std::vector<Pixel> DibColorsToTargetUncached(DeviceContext& dc, const DibView& dib, int depth)
{
    // There is one result for every value a pixel can have, not just for the stated colours, so
    // callers can index without a check. A 4-bit DIB with 10 colours gets 16 results, and 10 to 15
    // repeat entry 0.
    std::vector<Pixel> out(static_cast<size_t>(1) << std::min(dib.bits, 8), 0);
    PaletteObject* pal = LookupPalette(dc.state.palette);
    if (!pal)
        pal = LookupPalette(DefaultPalette());
    for (int i = 0; i < static_cast<int>(out.size()); ++i) {
        const int entry = i < dib.colors ? i : 0;
        if (dib.colorUse == DIB_PAL_COLORS) {
            const WORD index = dib.palIndex(entry);
            if (depth == 8) {
                out[static_cast<size_t>(i)] = PaletteIndexToSystem(dc, index);
            } else {
                // Other depths have no system index, so the palette entry is turned into its
                // colour first; an empty palette gives black.
                const COLORREF c = index < pal->entries.size() ? RgbOf(pal->entries[index])
                                   : pal->entries.empty()      ? 0
                                                               : RgbOf(pal->entries[0]);
                out[static_cast<size_t>(i)] = ResolveColorForDepth(dc, c, depth);
            }
        } else {
            const COLORREF c = dib.rgb(entry);
            // At depth 8 the match is made in the selected palette, because ResolveColorForDepth
            // would take plain RGB to the static colours only.
            out[static_cast<size_t>(i)] = depth == 8 ? MatchInPalette(dc, c) : ResolveColorForDepth(dc, c, depth);
        }
    }
    return out;
}

Pixel ColorMatcher::operator()(COLORREF rgb)
{
    if (depth_ == 24)
        return rgb;
    if (depth_ == 1)
        return MonoOf(rgb);
    // The top 12 bits of the product pick one of 4096 slots: colour 1 lands in slot 2531. Colours
    // that share a slot simply replace each other. Unused slots hold 0xFFFFFFFF, which no 24-bit
    // colour equals. The palette is not part of the key, so a matcher must not outlive a palette
    // change.
    const size_t slot = ((rgb * 2654435761u) >> 20) & 4095;
    if (recent_[slot].first == rgb)
        return recent_[slot].second;
    const Pixel p = depth_ == 8 && usePalette_ ? MatchInPalette(dc_, rgb) : ResolveColorForDepth(dc_, rgb, depth_);
    recent_[slot] = {rgb, p};
    return p;
}

Pixmap DibToPixmap(DeviceContext& dc, const DibView& dib, int xs, int ys, int width, int height, int depth)
{
    Pixmap out(width, height, depth);
    const std::vector<Pixel> table = dib.bits <= 8 ? DibColorsToTarget(dc, dib, depth) : std::vector<Pixel>{};
    ColorMatcher match(dc, depth, true);
    for (int y = 0; y < height; ++y) {
        const int line = dib.height - 1 - (ys + y);
        if (line < 0 || line >= dib.height)
            continue;
        const BYTE* row = dib.line(line);
        if (dib.bits == 24 && depth == 24) {
            // Whole rows can be copied when neither side needs conversion. The copy is cut to the
            // DIB's columns: with xs = -3 and width 10, it starts at output column 3.
            const int x0 = std::max(xs, 0), x1 = std::min(xs + width, dib.width);
            if (x0 < x1)
                std::memcpy(out.row(y) + 3 * static_cast<size_t>(x0 - xs), row + 3 * static_cast<size_t>(x0),
                            3 * static_cast<size_t>(x1 - x0));
            continue;
        }
        for (int x = 0; x < width; ++x) {
            const int sx = xs + x;
            if (sx < 0 || sx >= dib.width)
                continue;
            const Pixel v = DibPixel(dib, row, sx);
            out.set(x, y, dib.bits <= 8 ? table[v] : match(v));
        }
    }
    return out;
}

} // namespace gdi
