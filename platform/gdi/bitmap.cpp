// Device-dependent bitmaps and the DIB calls: CreateDIBitmap, GetDIBits, SetDIBits, SetDIBitsToDevice and
// StretchDIBits.
#include "blit.h"
#include "dib.h"
#include "export_guard.h"
#include "metafile.h"
#include "palette.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

using namespace gdi;

namespace {

// Creates bitmaps and converts pixels between three layouts: pixmap rows, with a byte a pixel up
// to 8 bits and three bytes at 24; packed device rows, which may be split into planes; and DIB
// lines, which count from the bottom. GetBitmapBits and SetBitmapBits pack and unpack device rows.
// CreateDIBitmap fills its new bitmap through SetDIBits, which writes through DibIntoPixmap.
// SetDIBitsToDevice draws DIB lines through a context's clip region; StretchDIBits uses it for
// plain copies and otherwise goes through StretchPixels.
bool ValidDepth(int depth)
{
    // The depth counts the bits of all planes together, so four 1-bit planes pass as 4, while
    // three planes, or 16 and 32 bits a pixel, are refused.
    return depth == 1 || depth == 4 || depth == 8 || depth == 24;
}

HBITMAP NewBitmap(int width, int height, int depth, int planes = 1)
{
    // With both sides held to 32767, a bitmap of a byte a pixel takes at most 1,073,676,289 bytes,
    // so the byte limit that follows can only refuse 24-bit bitmaps: 32767 by 21846 takes
    // 2,147,483,646 bytes and passes, one row more does not.
    if (width <= 0 || height <= 0 || width > 32767 || height > 32767 || !ValidDepth(depth))
        return HBITMAP{};
    // Refuse sizes whose bytes do not fit the address space comfortably.
    if (static_cast<std::int64_t>(width) * height * (depth == 24 ? 3 : 1) > (std::int64_t{1} << 31))
        return HBITMAP{};
    BitmapObject b;
    b.pixels = Pixmap(width, height, depth);
    b.planes = planes;
    return Add<HBITMAP>(std::move(b));
}

// Packs row y of a pixmap into the device layout (top-down rows of an even byte count, MSB first).
void PackRow(const Pixmap& p, int y, BYTE* out)
{
    const int stride = DeviceStride(p.width, p.depth);
    // The 1-bit and 4-bit cases only OR bits in, so the row must start at zero; this clears the
    // pad bytes too.
    std::memset(out, 0, static_cast<size_t>(stride));
    const BYTE* row = p.row(y);
    switch (p.depth) {
    // Pixel 9 lands in byte 1 under the mask 0x80 >> 1, which is 0x40. Any nonzero pixel counts as
    // a set bit.
    case 1:
        for (int x = 0; x < p.width; ++x)
            if (row[x])
                out[x >> 3] |= static_cast<BYTE>(0x80 >> (x & 7));
        break;
    case 4:
        for (int x = 0; x < p.width; ++x)
            out[x >> 1] |= static_cast<BYTE>((row[x] & 15) << ((x & 1) ? 0 : 4));
        break;
    default: std::memcpy(out, row, static_cast<size_t>(p.stride)); break;
    }
}

void UnpackRow(Pixmap& p, int y, const BYTE* in)
{
    BYTE* row = p.row(y);
    switch (p.depth) {
    case 1:
        for (int x = 0; x < p.width; ++x)
            row[x] = (in[x >> 3] >> (7 - (x & 7))) & 1;
        break;
    case 4:
        for (int x = 0; x < p.width; ++x)
            row[x] = (in[x >> 1] >> ((x & 1) ? 0 : 4)) & 15;
        break;
    default: std::memcpy(row, in, static_cast<size_t>(p.stride)); break;
    }
}

// Bytes of one row in the device layout: a plane's row of an even byte count, once for each plane.
int BitmapStride(const BitmapObject& b)
{
    // Ten pixels in four 1-bit planes take 2 bytes a plane, so 8 bytes; as one 4-bit plane they
    // take 5, rounded up to 6.
    return DeviceStride(b.pixels.width, b.pixels.depth / b.planes) * b.planes;
}

// Rows of planar bitmaps: plane k gives bit k of each pixel's index.
void PackPlanarRow(const Pixmap& p, int y, int planes, BYTE* out)
{
    const int planeStride = DeviceStride(p.width, 1);
    std::memset(out, 0, static_cast<size_t>(planeStride) * static_cast<size_t>(planes));
    const BYTE* row = p.row(y);
    // The planes lie one after the other within the row, planeStride bytes each. A pixel of index
    // 5, binary 101, sets its bit in planes 0 and 2.
    for (int k = 0; k < planes; ++k) {
        BYTE* plane = out + static_cast<size_t>(k) * static_cast<size_t>(planeStride);
        for (int x = 0; x < p.width; ++x)
            if ((row[x] >> k) & 1)
                plane[x >> 3] |= static_cast<BYTE>(0x80 >> (x & 7));
    }
}

// Rebuilds the indexes by adding 1 << k for each bit set in plane k. The row is cleared first
// because the planes are ORed in one by one; otherwise the old indexes would mix with the new.
void UnpackPlanarRow(Pixmap& p, int y, int planes, const BYTE* in)
{
    const int planeStride = DeviceStride(p.width, 1);
    BYTE* row = p.row(y);
    std::memset(row, 0, static_cast<size_t>(p.width));
    for (int k = 0; k < planes; ++k) {
        const BYTE* plane = in + static_cast<size_t>(k) * static_cast<size_t>(planeStride);
        for (int x = 0; x < p.width; ++x)
            row[x] |= static_cast<BYTE>(((plane[x >> 3] >> (7 - (x & 7))) & 1) << k);
    }
}

void PackBitmapRow(const BitmapObject& b, int y, BYTE* out)
{
    if (b.planes > 1)
        PackPlanarRow(b.pixels, y, b.planes, out);
    else
        PackRow(b.pixels, y, out);
}

void UnpackBitmapRow(BitmapObject& b, int y, const BYTE* in)
{
    if (b.planes > 1)
        UnpackPlanarRow(b.pixels, y, b.planes, in);
    else
        UnpackRow(b.pixels, y, in);
}

// Indexes of a byte a pixel mapped through a 256-entry table. A large picture goes two indexes a look-up, through
// a table of pairs kept for the last table used; a small one a look-up a pixel, as building the pairs costs about
// as much as mapping as many pixels as the pair table has entries.
class IndexMap {
public:
    // Keeps a reference to the caller's table, which must outlive the object and not change while
    // Row is in use. The pixel count only decides whether the pair table is used; the mapped bytes
    // are the same either way.
    IndexMap(const std::array<BYTE, 256>& table, std::int64_t pixels) : table_(table)
    {
        if (pixels < kPairEntries)
            return;
        // The pair table is shared by all IndexMap objects, and pairs_ points into it. Finish with
        // one object before building another large one from a different table, since that
        // overwrites the entries in place.
        static std::array<BYTE, 256> pairedTable{};
        static std::vector<std::uint16_t> pairs;
        // The empty test covers the first use: pairedTable then holds zeros, which a table of
        // zeros would match although no pairs exist yet.
        if (pairs.empty() || pairedTable != table) {
            pairs.resize(kPairEntries);
            // Entry i holds two mapped pixels: with table[1] = 7 and table[2] = 9, entry 0x0201
            // becomes 0x0907.
            for (std::size_t i = 0; i < pairs.size(); ++i)
                pairs[i] = static_cast<std::uint16_t>(table[i & 0xFF] | table[i >> 8] << 8);
            pairedTable = table;
        }
        pairs_ = pairs.data();
    }

    // Maps n indexes in steps of 16, 8, 4 and 1, with k carried from loop to loop so that nothing
    // past n is read or written. With pairs, n = 31 goes as 16, 8, 4 and three single pixels;
    // without them the work starts at the four-pixel loop.
    void Row(const BYTE* in, BYTE* out, int n) const
    {
        int k = 0;
        if (pairs_) {
            // Each pair's index is read as a half-word: the loads cost less than the shifts that would take four
            // indexes out of one word. Sixteen pixels a step, both words mapped before either is written.
            const std::uint16_t* pairs = pairs_;
            const auto pair = [pairs, in](int at) {
                // memcpy reads the half-word from any address; SetDIBitsToDevice can start a run
                // at an odd column.
                std::uint16_t v;
                std::memcpy(&v, in + at, 2);
                return std::uint64_t{pairs[v]};
            };
            // The first pair goes into the low bits, so memcpy writes it first on a little-endian
            // machine. The four-pixel loop counts on the same byte order.
            const auto eight = [&pair](int at) {
                return pair(at) | pair(at + 2) << 16 | pair(at + 4) << 32 | pair(at + 6) << 48;
            };
            for (; k + 16 <= n; k += 16) {
                const std::uint64_t first = eight(k), second = eight(k + 8);
                std::memcpy(out + k, &first, 8);
                std::memcpy(out + k + 8, &second, 8);
            }
            for (; k + 8 <= n; k += 8) {
                const std::uint64_t mapped = eight(k);
                std::memcpy(out + k, &mapped, 8);
            }
        }
        // Four pixels a step: four look-ups in a table that stays in the first-level cache, one write.
        for (; k + 4 <= n; k += 4) {
            const std::uint32_t mapped = std::uint32_t{table_[in[k]]} | std::uint32_t{table_[in[k + 1]]} << 8 |
                                         std::uint32_t{table_[in[k + 2]]} << 16 |
                                         std::uint32_t{table_[in[k + 3]]} << 24;
            std::memcpy(out + k, &mapped, 4);
        }
        for (; k < n; ++k)
            out[k] = table_[in[k]];
    }

private:
    static constexpr std::int64_t kPairEntries = 65536;
    const std::array<BYTE, 256>& table_;
    const std::uint16_t* pairs_ = nullptr;
};

// Writes DIB lines [start, start + lines) into a pixmap whose top row is DIB line height - 1.
int DibIntoPixmap(DeviceContext& dc, Pixmap& target, const DibView& dib, UINT start, UINT lines)
{
    // Up to 8 bits a pixel, the DIB's colours are converted once and pixels become look-ups. At
    // greater depths the table stays empty and match converts pixel by pixel.
    const std::vector<Pixel> table = dib.bits <= 8 ? DibColorsToTarget(dc, dib, target.depth) : std::vector<Pixel>{};
    ColorMatcher match(dc, target.depth, true);
    std::array<BYTE, 256> lut8{};
    for (size_t i = 0; i < table.size() && i < 256; ++i)
        lut8[i] = static_cast<BYTE>(table[i]);
    const int width = std::min(dib.width, target.width);
    const IndexMap indexes(lut8, std::int64_t{width} * lines);
    int done = 0;
    for (UINT i = 0; i < lines; ++i) {
        const int line = static_cast<int>(start + i);
        if (line >= dib.height)
            break;
        const int y = dib.height - 1 - line;
        // Counted before the row is tested against the target, so the result is the number of DIB
        // lines taken, including those that fall below the end of a shorter pixmap.
        ++done;
        if (y < 0 || y >= target.height)
            continue;
        const BYTE* row = dib.bandLine(line, start, lines);
        if (dib.bits == 24 && target.depth == 24) {
            std::memcpy(target.row(y), row, 3 * static_cast<size_t>(width));
            continue;
        }
        if (dib.bits == 8 && target.bytesPerPixel() == 1) {
            indexes.Row(row, target.row(y), width);
            continue;
        }
        for (int x = 0; x < width; ++x) {
            const Pixel v = DibPixel(dib, row, x);
            target.set(x, y, dib.bits <= 8 ? table[v] : match(v));
        }
    }
    return done;
}

} // namespace

// Builds a bitmap and fills it when bits is given. bits must then hold BitmapStride times height
// bytes in the device layout, as that is the size passed on to SetBitmapBits.
HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits)
{
    return edge::Guarded(
        [&]() -> HBITMAP {
            if (planes == 0 || planes > 8 || bitsPerPixel > 32)
                return HBITMAP{};
            // Several planes are kept as one index a pixel; they are 1-bit planes, as colour devices with planes have.
            if (planes > 1 && bitsPerPixel != 1)
                return HBITMAP{};
            const int depth = static_cast<int>(planes * bitsPerPixel);
            // A zero side gives a 1 by 1 monochrome bitmap instead of a failure. The test must
            // come before the call below, as NewBitmap refuses a zero size.
            if (width == 0 || height == 0)
                return NewBitmap(1, 1, 1);
            const HBITMAP h = NewBitmap(width, height, depth, static_cast<int>(planes));
            if (h && bits)
                SetBitmapBits(h, static_cast<DWORD>(BitmapStride(*LookupBitmap(h))) * static_cast<DWORD>(height), bits);
            return h;
        },
        [] { return HBITMAP{}; });
}

// Takes the depth from the context's target, so a later blit between the two can find equal depths
// and skip ConvertForTarget.
HBITMAP CreateCompatibleBitmap(HDC hdc, int width, int height)
{
    return edge::Guarded(
        [&]() -> HBITMAP {
            DeviceContext* dc = LookupDC(hdc);
            if (!dc)
                return HBITMAP{};
            if (width == 0 || height == 0)
                return NewBitmap(1, 1, 1);
            return NewBitmap(width, height, TargetDepth(*dc));
        },
        [] { return HBITMAP{}; });
}

LONG GetBitmapBits(HBITMAP bitmap, LONG size, void* bits)
{
    return edge::Guarded(
        [&]() -> LONG {
            BitmapObject* b = LookupBitmap(bitmap);
            if (!b || !bits || size <= 0)
                return 0;
            const Pixmap& p = b->pixels;
            const int stride = BitmapStride(*b);
            std::vector<BYTE> row(static_cast<size_t>(stride));
            LONG done = 0;
            BYTE* out = static_cast<BYTE*>(bits);
            for (int y = 0; y < p.height && done < size; ++y) {
                // Packing goes through a scratch row, so a buffer that ends inside a row gets just
                // its part: with a stride of 6 and a size of 20, three rows and 2 bytes are
                // copied.
                PackBitmapRow(*b, y, row.data());
                const LONG n = std::min<LONG>(stride, size - done);
                std::memcpy(out + done, row.data(), static_cast<size_t>(n));
                done += n;
            }
            return done;
        },
        [] { return LONG{0}; });
}

LONG SetBitmapBits(HBITMAP bitmap, DWORD size, const void* bits)
{
    return edge::Guarded(
        [&]() -> LONG {
            BitmapObject* b = LookupBitmap(bitmap);
            if (!b || !bits)
                return 0;
            Pixmap& p = b->pixels;
            const int stride = BitmapStride(*b);
            const BYTE* in = static_cast<const BYTE*>(bits);
            LONG done = 0;
            std::vector<BYTE> row(static_cast<size_t>(stride));
            for (int y = 0; y < p.height && static_cast<DWORD>(done) < size; ++y) {
                const DWORD n = std::min<DWORD>(static_cast<DWORD>(stride), size - static_cast<DWORD>(done));
                // Clearing the scratch row makes a short last row end in zeros instead of bytes
                // left from the row above. With a stride of 6 and a size of 8, row 1 gets 2 given
                // bytes and 4 zeros; later rows keep their pixels.
                std::fill(row.begin(), row.end(), 0);
                std::memcpy(row.data(), in + done, n);
                UnpackBitmapRow(*b, y, row.data());
                done += static_cast<LONG>(n);
            }
            if (DeviceContext* dc = LookupDC(b->selectedIn); dc)
                Touched(*dc, p.rect());
            return done;
        },
        [] { return LONG{0}; });
}

// The size comes from header and the format of bits from info, while the depth is that of the
// context, not of the DIB.
HBITMAP CreateDIBitmap(HDC hdc, const BITMAPINFOHEADER* header, DWORD init, const void* bits, const BITMAPINFO* info,
                       UINT colorUse)
{
    return edge::Guarded(
        [&]() -> HBITMAP {
            DeviceContext* dc = LookupDC(hdc);
            if (!dc || !header)
                return HBITMAP{};
            int width, height;
            // The header's own size field tells the two forms apart; the core header has unsigned
            // 16-bit sides, so only the longer form can carry a negative height.
            if (header->biSize == sizeof(BITMAPCOREHEADER)) {
                const auto* c = reinterpret_cast<const BITMAPCOREHEADER*>(header);
                width = c->bcWidth;
                height = c->bcHeight;
            } else if (header->biSize >= sizeof(BITMAPINFOHEADER)) {
                width = header->biWidth;
                height = header->biHeight < 0 ? -header->biHeight : header->biHeight;
            } else {
                return HBITMAP{};
            }
            const HBITMAP h = NewBitmap(width, height, TargetDepth(*dc));
            if (!h || !(init & CBM_INIT))
                return h;
            // SetDIBits returns 0 when it took no lines. The new bitmap is then deleted here,
            // since the caller gets no handle with which to delete it.
            if (!bits || !info || !SetDIBits(hdc, h, 0, static_cast<UINT>(height), bits, info, colorUse)) {
                DeleteObject(h);
                return HBITMAP{};
            }
            return h;
        },
        [] { return HBITMAP{}; });
}

int SetDIBits(HDC hdc, HBITMAP bitmap, UINT startScan, UINT lines, const void* bits, const BITMAPINFO* info,
              UINT colorUse)
{
    return edge::Guarded(
        [&]() -> int {
            DeviceContext* dc = LookupDC(hdc);
            BitmapObject* b = LookupBitmap(bitmap);
            DibView dib;
            if (!dc || !b || !bits || !ParseDib(info, bits, colorUse, dib))
                return 0;
            // Once ParseDib has filled decoded, the band is the whole image, whatever startScan
            // and lines the caller passed.
            if (!dib.decoded.empty()) {
                startScan = 0;
                lines = static_cast<UINT>(dib.height);
            }
            const int done = DibIntoPixmap(*dc, b->pixels, dib, startScan, lines);
            if (DeviceContext* owner = LookupDC(b->selectedIn); owner)
                Touched(*owner, b->pixels.rect());
            return done;
        },
        [] { return 0; });
}

// With bits null, fills in the header and colour table and returns the bitmap's height; with bits,
// also converts the lines asked for and returns their count. info is both input and output: its
// bit count selects the format, 0 meaning the bitmap's own depth, and the header is then rewritten
// to match.
int GetDIBits(HDC hdc, HBITMAP bitmap, UINT startScan, UINT lines, void* bits, BITMAPINFO* info, UINT colorUse)
{
    return edge::Guarded(
        [&]() -> int {
            DeviceContext* dc = LookupDC(hdc);
            BitmapObject* b = LookupBitmap(bitmap);
            if (!dc || !b || !info || (colorUse != DIB_RGB_COLORS && colorUse != DIB_PAL_COLORS))
                return 0;
            BITMAPINFOHEADER& h = info->bmiHeader;
            if (h.biSize < sizeof(BITMAPINFOHEADER))
                return 0;
            const Pixmap& p = b->pixels;
            int depth = h.biBitCount * std::max<int>(1, h.biPlanes);
            if (depth == 0)
                depth = p.depth;
            if (!ValidDepth(depth) || (h.biCompression != BI_RGB && bits))
                return 0;
            const int stride = DibStride(p.width, depth);
            h.biWidth = p.width;
            h.biHeight = p.height;
            h.biPlanes = 1;
            h.biBitCount = static_cast<WORD>(depth);
            h.biCompression = BI_RGB;
            h.biSizeImage = static_cast<DWORD>(stride) * static_cast<DWORD>(p.height);
            h.biClrUsed = 0;
            h.biClrImportant = 0;

            // The colour table: the device's colours of that depth (the system palette at 8 bits).
            std::vector<PALETTEENTRY> table;
            // The caller must leave room after the header for a table of 1 << depth entries: at 8
            // bits, 1024 bytes of colours or 512 bytes of palette indexes. A 24-bit result has no
            // table.
            if (depth <= 8) {
                std::span<const PALETTEENTRY> t = TableOfDepth(depth);
                table.assign(t.begin(), t.end());
                table.resize(size_t{1} << depth, PALETTEENTRY{0, 0, 0, 0});
                BYTE* out = reinterpret_cast<BYTE*>(info) + h.biSize;
                PaletteObject* pal = LookupPalette(dc->state.palette);
                for (size_t i = 0; i < table.size(); ++i) {
                    // Indexes past the end of the selected palette, or all of them when there is
                    // no palette, are written as 0.
                    if (colorUse == DIB_PAL_COLORS) {
                        const WORD index = static_cast<WORD>(pal && i < pal->entries.size() ? i : 0);
                        std::memcpy(out + 2 * i, &index, 2);
                    } else {
                        const RGBQUAD q{table[i].peBlue, table[i].peGreen, table[i].peRed, 0};
                        std::memcpy(out + 4 * i, &q, 4);
                    }
                }
            }
            if (!bits)
                return p.height;

            // Pixel values of the output for the bitmap's values.
            std::vector<Pixel> lut;
            PaletteObject* pal = LookupPalette(dc->state.palette);
            // With DIB_PAL_COLORS the output value is a position in the selected palette, held to
            // the last index the depth can store: in a 4-bit result, palette entry 200 becomes 15.
            // Without a usable palette the device table is searched instead.
            auto outIndexFor = [&](COLORREF rgb) -> Pixel {
                if (colorUse == DIB_PAL_COLORS && pal && !pal->entries.empty())
                    return static_cast<Pixel>(std::min<size_t>(NearestIndex(pal->entries, rgb), table.size() - 1));
                return static_cast<Pixel>(NearestIndex(table, rgb));
            };
            // An indexed bitmap has few possible values, so each is converted once. A 24-bit
            // result takes the colour itself, an equal depth with RGB colours keeps the index, and
            // the rest need a nearest-colour search.
            if (p.depth <= 8) {
                std::span<const PALETTEENTRY> src = TableOfDepth(p.depth);
                for (size_t i = 0; i < src.size(); ++i) {
                    const COLORREF c = RgbOf(src[i]);
                    if (depth == 24)
                        lut.push_back(c);
                    else if (depth == p.depth && colorUse == DIB_RGB_COLORS)
                        lut.push_back(static_cast<Pixel>(i));
                    else
                        lut.push_back(outIndexFor(c));
                }
            }
            // Keeps search results for 24-bit pixels in 4096 slots. The starting key 0xFFFFFFFF
            // has bits above a pixel's 24 and so matches none; a starting key of 0 would answer
            // for black before any search was made.
            std::vector<std::pair<COLORREF, Pixel>> memo(4096, {0xFFFFFFFFu, 0});
            BYTE* out = static_cast<BYTE*>(bits);
            int done = 0;
            for (UINT i = 0; i < lines; ++i) {
                const int line = static_cast<int>(startScan + i);
                if (line >= p.height)
                    break;
                const int y = p.height - 1 - line;
                BYTE* row = out + static_cast<size_t>(i) * static_cast<size_t>(stride);
                std::memset(row, 0, static_cast<size_t>(stride));
                if (depth == 24 && p.depth == 24) {
                    std::memcpy(row, p.row(y), 3 * static_cast<size_t>(p.width));
                    ++done;
                    continue;
                }
                for (int x = 0; x < p.width; ++x) {
                    const Pixel v = p.get(x, y);
                    Pixel o;
                    if (p.depth <= 8) {
                        o = lut[v];
                    } else if (depth == 24) {
                        o = v;
                    } else {
                        // Bits 20 to 31 of the product pick the slot: 0 goes to slot 0 and 1 to
                        // slot 2531. Colours that share a slot replace each other, which costs a
                        // new search but not a wrong result, as the whole colour is compared.
                        const size_t slot = ((v * 2654435761u) >> 20) & 4095;
                        if (memo[slot].first != v)
                            memo[slot] = {v, outIndexFor(v)};
                        o = memo[slot].second;
                    }
                    switch (depth) {
                    case 1:
                        if (o)
                            row[x >> 3] |= static_cast<BYTE>(0x80 >> (x & 7));
                        break;
                    case 4: row[x >> 1] |= static_cast<BYTE>((o & 15) << ((x & 1) ? 0 : 4)); break;
                    case 8: row[x] = static_cast<BYTE>(o); break;
                    default:
                        // A COLORREF keeps red in its low byte while a DIB stores blue first, so
                        // the high byte goes out first: 0x00112233 is written as 11, 22, 33 in
                        // hex.
                        row[3 * static_cast<std::size_t>(x)] = static_cast<BYTE>(o >> 16);
                        row[3 * static_cast<std::size_t>(x) + 1] = static_cast<BYTE>(o >> 8);
                        row[3 * static_cast<std::size_t>(x) + 2] = static_cast<BYTE>(o);
                        break;
                    }
                }
                ++done;
            }
            return done;
        },
        [] { return 0; });
}

// Only the corner x, y passes through ToTarget; width and height are taken as target pixels, so
// the picture is never scaled here.
int SetDIBitsToDevice(HDC hdc, int x, int y, int width, int height, int xSource, int ySource, UINT startScan,
                      UINT lines, const void* bits, const BITMAPINFO* info, UINT colorUse)
{
    return edge::Guarded(
        [&]() -> int {
            if (Recording(hdc))
                return RecordSetDIBitsToDevice(hdc, x, y, width, height, xSource, ySource, startScan, lines, bits, info,
                                               colorUse);
            DeviceContext* dc = LookupDC(hdc);
            DibView dib;
            if (!dc || !bits || width <= 0 || height <= 0 || !ParseDib(info, bits, colorUse, dib))
                return 0;
            Pixmap* target = Target(*dc);
            if (!target)
                return dc->kind == DeviceKind::Information ? 0 : static_cast<int>(lines);
            if (!dib.decoded.empty()) {
                startScan = 0;
                lines = static_cast<UINT>(dib.height);
            }
            // Bits hold lines [startScan, startScan + lines); of those, the source rectangle's rows (counted from the
            // bottom, ySource to ySource + height) are drawn, its bottom row at y + height - 1.
            const POINT origin = ToTarget(*dc, x, y);
            const int depth = target->depth;
            const std::vector<Pixel> table = dib.bits <= 8 ? DibColorsToTarget(*dc, dib, depth) : std::vector<Pixel>{};
            ColorMatcher match(*dc, depth, true);
            const Region& clip = ClipOf(*dc);
            const int bpp = target->bytesPerPixel();
            std::array<BYTE, 256> lut8{};
            for (size_t i = 0; i < table.size() && i < 256; ++i)
                lut8[i] = static_cast<BYTE>(table[i]);
            // Indexes that map to themselves (an identity palette) are copied as they are.
            bool identity = dib.bits == 8 && bpp == 1 && table.size() == 256;
            for (size_t i = 0; identity && i < 256; ++i)
                identity = table[i] == i;
            // A count of 0 where Row will not be called avoids building a pair table for nothing.
            const IndexMap indexes(lut8, dib.bits == 8 && bpp == 1 && !identity ? std::int64_t{width} * height : 0);
            RECT touched{};
            bool any = false;
            for (UINT i = 0; i < lines; ++i) {
                const int line = static_cast<int>(startScan + i);
                if (line < ySource || line >= ySource + height || line >= dib.height)
                    continue;
                const int ty = origin.y + (ySource + height - 1 - line);
                std::span<const Span> spans = clip.row(ty);
                if (spans.empty())
                    continue;
                const BYTE* row = dib.bandLine(line, startScan, lines);
                BYTE* out = target->row(ty);
                const int left = origin.x, right = origin.x + std::min(width, dib.width - xSource);
                for (const Span& s : spans) {
                    // The third bound serves a negative xSource: with -3 the first three columns
                    // have no source and are skipped, which keeps sx0 from going below 0. The
                    // clip's spans must lie within the target, as the writes below test no target
                    // bounds.
                    const int x0 = std::max({s.left, left, origin.x - xSource}), x1 = std::min(s.right, right);
                    if (x0 >= x1)
                        continue;
                    // The first piece replaces the empty rectangle; a union with it would stretch
                    // the reported area to 0, 0.
                    if (!any)
                        touched = {x0, ty, x1, ty + 1};
                    touched = {std::min(touched.left, x0), std::min(touched.top, ty), std::max(touched.right, x1),
                               std::max(touched.bottom, ty + 1)};
                    any = true;
                    const int sx0 = xSource + (x0 - origin.x);
                    if (dib.bits == 24 && depth == 24) {
                        std::memcpy(out + 3 * static_cast<size_t>(x0), row + 3 * static_cast<size_t>(sx0),
                                    3 * static_cast<size_t>(x1 - x0));
                        continue;
                    }
                    if (identity) {
                        std::memcpy(out + x0, row + sx0, static_cast<size_t>(x1 - x0));
                        continue;
                    }
                    if (dib.bits == 8 && bpp == 1) {
                        indexes.Row(row + sx0, out + x0, x1 - x0);
                        continue;
                    }
                    for (int xx = x0; xx < x1; ++xx) {
                        const Pixel v = DibPixel(dib, row, sx0 + (xx - x0));
                        target->set(xx, ty, dib.bits <= 8 ? table[v] : match(v));
                    }
                }
            }
            if (any)
                Touched(*dc, touched);
            // Gives the number of lines passed in, not drawn, so a picture clipped away altogether
            // still counts as success.
            return static_cast<int>(lines);
        },
        [] { return 0; });
}

int StretchDIBits(HDC hdc, int x, int y, int width, int height, int xSource, int ySource, int widthSource,
                  int heightSource, const void* bits, const BITMAPINFO* info, UINT colorUse, DWORD rop)
{
    return edge::Guarded(
        [&]() -> int {
            if (Recording(hdc))
                return RecordStretchDIBits(hdc, x, y, width, height, xSource, ySource, widthSource, heightSource, bits,
                                           info, colorUse, rop);
            DeviceContext* dc = LookupDC(hdc);
            DibView dib;
            if (!dc || !bits || !ParseDib(info, bits, colorUse, dib))
                return 0;
            Pixmap* target = Target(*dc);
            if (!target)
                return dc->kind == DeviceKind::Information ? 0 : dib.height;
            if (widthSource == 0 || heightSource == 0 || width == 0 || height == 0)
                return 0;
            // A plain copy at the same size is a transfer of rows.
            if (rop == SRCCOPY && width == widthSource && height == heightSource && width > 0 && height > 0 &&
                IsIdentityMapping(*dc) && dib.decoded.empty()) {
                SetDIBitsToDevice(hdc, x, y, width, height, xSource, ySource, 0, static_cast<UINT>(dib.height), bits,
                                  info, colorUse);
                return height;
            }
            // The source rectangle counts rows from the bottom; as a pixmap its top row is line ySource + h - 1.
            int xs = xSource, ws = widthSource, ys = ySource, hs = heightSource;
            bool fx = ws < 0, fy = hs < 0;
            // A negative width runs leftward from xSource: 10 with width -5 covers columns 6 to
            // 10, so xs becomes 6 and ws 5. fx remembers the direction for StretchPixels.
            if (fx) {
                xs += ws + 1;
                ws = -ws;
            }
            if (fy) {
                ys += hs + 1;
                hs = -hs;
            }
            const int top = dib.height - (ys + hs);
            const Pixmap src = DibToPixmap(*dc, dib, xs, top, ws, hs, target->depth);
            int tx, ty, tw, th;
            {
                const POINT a = ToTarget(*dc, x, y), b = ToTarget(*dc, x + width, y + height);
                tx = a.x;
                ty = a.y;
                tw = b.x - a.x;
                th = b.y - a.y;
                // When the mapping reverses the axis, the start moves back by one pixel. Corners
                // at 100 and 90 give a size of -10, which from 100 would cover pixels 91 to 100;
                // from 99 it covers 90 to 99.
                if ((tw < 0) != (width < 0) && tw != 0)
                    tx = a.x - 1;
                if ((th < 0) != (height < 0) && th != 0)
                    ty = a.y - 1;
            }
            // src holds just the source rectangle, so it starts at 0. For a reversed width, a
            // start of ws - 1 with size -ws covers the same columns but makes StretchPixels mirror
            // them.
            StretchPixels(*dc, tx, ty, tw, th, &src, fx ? ws - 1 : 0, fy ? hs - 1 : 0, fx ? -ws : ws, fy ? -hs : hs,
                          rop);
            return hs;
        },
        [] { return 0; });
}
