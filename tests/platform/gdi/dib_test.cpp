// Device-independent bitmaps: hand-made DIBs in and out at every depth, partial scan lines, palette-relative
// colour tables, stretching, and run-length images.
#include "canvas.h"

#include <gtest/gtest.h>

#include <cstring>

using gditest::Canvas;

namespace {

// A DIB with its header, colour table and bits in one block.
struct Dib {
    std::vector<BYTE> block;
    BITMAPINFO* info() { return reinterpret_cast<BITMAPINFO*>(block.data()); }
    BYTE* bits() { return block.data() + offset; }
    size_t offset = 0;
};

Dib MakeDib(int width, int height, int bits, std::vector<RGBQUAD> table, std::vector<BYTE> pixels,
            DWORD compression = BI_RGB)
{
    Dib d;
    BITMAPINFOHEADER h{};
    h.biSize = sizeof h;
    h.biWidth = width;
    h.biHeight = height;
    h.biPlanes = 1;
    h.biBitCount = static_cast<WORD>(bits);
    h.biCompression = compression;
    h.biSizeImage = compression == BI_RGB ? 0 : static_cast<DWORD>(pixels.size());
    h.biClrUsed = static_cast<DWORD>(table.size());
    d.offset = sizeof h + table.size() * sizeof(RGBQUAD);
    d.block.resize(d.offset + pixels.size());
    std::memcpy(d.block.data(), &h, sizeof h);
    if (!table.empty())
        std::memcpy(d.block.data() + sizeof h, table.data(), table.size() * sizeof(RGBQUAD));
    std::memcpy(d.block.data() + d.offset, pixels.data(), pixels.size());
    return d;
}

const RGBQUAD kRed{0, 0, 255, 0}, kGreen{0, 255, 0, 0}, kBlue{255, 0, 0, 0}, kWhite{255, 255, 255, 0};

} // namespace

// A 4-bit DIB of 3 x 2 (rows bottom-up, padded to four bytes) reaches a 24-bit bitmap with its colours.
TEST(Dib, SetDIBitsPlacesBottomUpRows)
{
    Canvas c(3, 2, 24);
    // Bottom row: red green blue; top row: white red white.
    Dib d = MakeDib(3, 2, 4, {kRed, kGreen, kBlue, kWhite}, {0x01, 0x20, 0, 0, 0x30, 0x30, 0, 0});
    ASSERT_EQ(SetDIBits(c.dc(), c.bitmap(), 0, 2, d.bits(), d.info(), DIB_RGB_COLORS), 2);
    EXPECT_EQ(c.pixels(), (std::vector<std::uint32_t>{RGB(255, 255, 255), RGB(255, 0, 0), RGB(255, 255, 255),
                                                      RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255)}));
}

// GetDIBits with no bits fills the header and the colour table; with bits, the rows in the asked depth.
TEST(Dib, GetDIBitsAtEveryDepth)
{
    Canvas c(5, 3, 24);
    c.fill(RGB(0, 0, 0));
    SetPixel(c.dc(), 0, 0, RGB(255, 255, 255));
    SetPixel(c.dc(), 4, 2, RGB(255, 0, 0));
    HDC screen = CreateDC("DISPLAY", nullptr, nullptr, nullptr);
    // The bitmap stays selected: reading it is allowed.
    for (int bits : {1, 4, 8, 24}) {
        SCOPED_TRACE(bits);
        std::vector<BYTE> block(sizeof(BITMAPINFOHEADER) + 256 * sizeof(RGBQUAD));
        auto* info = reinterpret_cast<BITMAPINFO*>(block.data());
        info->bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        info->bmiHeader.biBitCount = static_cast<WORD>(bits);
        info->bmiHeader.biPlanes = 1;
        ASSERT_EQ(GetDIBits(screen, c.bitmap(), 0, 3, nullptr, info, DIB_RGB_COLORS), 3);
        const int stride = ((5 * bits + 31) / 32) * 4;
        EXPECT_EQ(info->bmiHeader.biWidth, 5);
        EXPECT_EQ(info->bmiHeader.biHeight, 3);
        EXPECT_EQ(info->bmiHeader.biSizeImage, static_cast<DWORD>(stride * 3));
        std::vector<BYTE> pixels(static_cast<size_t>(stride * 3), 0xAA);
        ASSERT_EQ(GetDIBits(screen, c.bitmap(), 0, 3, pixels.data(), info, DIB_RGB_COLORS), 3);
        // Read pixel (x, row from the top) through the colour table.
        auto colour = [&](int x, int y) -> COLORREF {
            const BYTE* row = pixels.data() + static_cast<size_t>((2 - y) * stride);
            if (bits == 24) {
                const BYTE* rgb = row + 3 * std::ptrdiff_t{x};
                return RGB(rgb[2], rgb[1], rgb[0]);
            }
            int index = bits == 8   ? row[x]
                        : bits == 4 ? (row[x / 2] >> (x % 2 ? 0 : 4)) & 15
                                    : (row[x / 8] >> (7 - x % 8)) & 1;
            const RGBQUAD q = info->bmiColors[index];
            return RGB(q.rgbRed, q.rgbGreen, q.rgbBlue);
        };
        EXPECT_EQ(colour(0, 0), RGB(255, 255, 255));
        EXPECT_EQ(colour(1, 0), RGB(0, 0, 0));
        EXPECT_EQ(colour(4, 2), bits == 1 ? RGB(0, 0, 0) : RGB(255, 0, 0));
    }
    DeleteDC(screen);
}

// DIB_PAL_COLORS: the colour table holds indexes into the palette of the target context; an index beyond the
// palette takes its entry 0.
TEST(Dib, PaletteRelativeColoursWithStrayIndexes)
{
    Canvas c(3, 1, 24);
    std::vector<BYTE> lp(sizeof(LOGPALETTE) + 2 * sizeof(PALETTEENTRY));
    auto* pal = reinterpret_cast<LOGPALETTE*>(lp.data());
    pal->palVersion = 0x300;
    pal->palNumEntries = 3;
    pal->palPalEntry[0] = {10, 20, 30, 0};
    pal->palPalEntry[1] = {40, 50, 60, 0};
    pal->palPalEntry[2] = {70, 80, 90, 0};
    HPALETTE hpal = CreatePalette(pal);
    SelectPalette(c.dc(), hpal, FALSE);
    // An 8-bit DIB whose table holds the indexes 2, 1 and 77.
    std::vector<BYTE> block(sizeof(BITMAPINFOHEADER) + 3 * sizeof(WORD) + 4);
    BITMAPINFOHEADER h{sizeof h, 3, 1, 1, 8, BI_RGB, 0, 0, 0, 3, 0};
    std::memcpy(block.data(), &h, sizeof h);
    const WORD table[3] = {2, 1, 77};
    std::memcpy(block.data() + sizeof h, table, sizeof table);
    BYTE* bits = block.data() + sizeof h + sizeof table;
    bits[0] = 0;
    bits[1] = 1;
    bits[2] = 2;
    ASSERT_EQ(SetDIBitsToDevice(c.dc(), 0, 0, 3, 1, 0, 0, 0, 1, bits, reinterpret_cast<BITMAPINFO*>(block.data()),
                                DIB_PAL_COLORS),
              1);
    EXPECT_EQ(c.pixels(), (std::vector<std::uint32_t>{RGB(70, 80, 90), RGB(40, 50, 60), RGB(10, 20, 30)}));
    // Drawn again after the palette changed: the new colours, not remembered ones.
    const PALETTEENTRY changed{1, 2, 3, 0};
    SetPaletteEntries(hpal, 2, 1, &changed);
    SetDIBitsToDevice(c.dc(), 0, 0, 3, 1, 0, 0, 0, 1, bits, reinterpret_cast<BITMAPINFO*>(block.data()),
                      DIB_PAL_COLORS);
    EXPECT_EQ(c.at(0, 0), RGB(1, 2, 3));
    SelectPalette(c.dc(), (HPALETTE)GetStockObject(DEFAULT_PALETTE), FALSE);
    DeleteObject(hpal);
}

// SetDIBitsToDevice draws the source rectangle counted from the DIB's bottom-left corner, and bits that hold only
// some scan lines put them where they belong.
TEST(Dib, SetDIBitsToDeviceWithPartialLines)
{
    // 2 x 4, 8-bit, line i has colour index i.
    std::vector<BYTE> pixels;
    for (int line = 0; line < 4; ++line)
        pixels.insert(pixels.end(), {static_cast<BYTE>(line), static_cast<BYTE>(line), 0, 0});
    Dib d = MakeDib(2, 4, 8, {kRed, kGreen, kBlue, kWhite}, pixels);
    Canvas c(2, 4, 24);
    c.fill(0);
    // Lines 1 and 2 only, given as their own bits.
    ASSERT_EQ(SetDIBitsToDevice(c.dc(), 0, 0, 2, 4, 0, 0, 1, 2, d.bits() + 4, d.info(), DIB_RGB_COLORS), 2);
    EXPECT_EQ(c.at(0, 0), 0u);
    EXPECT_EQ(c.at(0, 1), RGB(0, 0, 255));
    EXPECT_EQ(c.at(1, 2), RGB(0, 255, 0));
    EXPECT_EQ(c.at(0, 3), 0u);
    // A source rectangle of one line from the bottom's second line, drawn at (1, 0).
    c.fill(0);
    SetDIBitsToDevice(c.dc(), 1, 0, 1, 1, 0, 1, 0, 4, d.bits(), d.info(), DIB_RGB_COLORS);
    EXPECT_EQ(c.at(1, 0), RGB(0, 255, 0));
    EXPECT_EQ(c.countNot(0), 1);
}

// A top-down DIB given in bands: the bits hold only lines [start, start + lines), stored top-down, and nothing
// beyond them is read.
TEST(Dib, TopDownBandsReadOnlyTheirLines)
{
    // Lines 3 and 4 of 8, the block ending with them: the first stored row is line 4 (green), the second line 3
    // (blue).
    Dib d = MakeDib(2, -8, 8, {kRed, kGreen, kBlue, kWhite}, {1, 1, 0, 0, 2, 2, 0, 0});
    auto expectBand = [](Canvas& c) {
        EXPECT_EQ(c.at(0, 3), RGB(0, 255, 0));
        EXPECT_EQ(c.at(1, 4), RGB(0, 0, 255));
        EXPECT_EQ(c.countNot(0), 4);
    };
    Canvas bitmap(2, 8, 24);
    bitmap.fill(0);
    ASSERT_EQ(SetDIBits(bitmap.dc(), bitmap.bitmap(), 3, 2, d.bits(), d.info(), DIB_RGB_COLORS), 2);
    expectBand(bitmap);
    Canvas device(2, 8, 24);
    device.fill(0);
    ASSERT_EQ(SetDIBitsToDevice(device.dc(), 0, 0, 2, 8, 0, 0, 3, 2, d.bits(), d.info(), DIB_RGB_COLORS), 2);
    expectBand(device);
}

// StretchDIBits doubles a 2 x 2 DIB, and with SRCAND combines it with what is there.
TEST(Dib, StretchDIBitsWithRasterOperations)
{
    Dib d = MakeDib(2, 2, 24, {}, {0, 0, 255, 0, 255, 0, 0, 0, 255, 0, 0, 255, 255, 255, 0, 0});
    // Bottom row: red, green; top row: blue, white.
    Canvas c(4, 4, 24);
    c.fill(0);
    ASSERT_EQ(StretchDIBits(c.dc(), 0, 0, 4, 4, 0, 0, 2, 2, d.bits(), d.info(), DIB_RGB_COLORS, SRCCOPY), 2);
    const COLORREF blue = RGB(0, 0, 255), white = RGB(255, 255, 255), red = RGB(255, 0, 0), green = RGB(0, 255, 0);
    const std::vector<std::uint32_t> want{blue, blue, white, white, blue, blue, white, white,
                                          red,  red,  green, green, red,  red,  green, green};
    EXPECT_EQ(c.pixels(), want);
    // At the same size: the source rectangle counts from the bottom-left corner, as SetDIBitsToDevice's does.
    c.fill(0);
    StretchDIBits(c.dc(), 1, 1, 1, 1, 1, 1, 1, 1, d.bits(), d.info(), DIB_RGB_COLORS, SRCCOPY);
    EXPECT_EQ(c.at(1, 1), white);
    EXPECT_EQ(c.countNot(0), 1);
    c.fill(RGB(255, 0, 255));
    StretchDIBits(c.dc(), 0, 0, 4, 4, 0, 0, 2, 2, d.bits(), d.info(), DIB_RGB_COLORS, SRCAND);
    EXPECT_EQ(c.at(0, 0), RGB(0, 0, 255));
    EXPECT_EQ(c.at(3, 0), RGB(255, 0, 255));
    EXPECT_EQ(c.at(3, 3), RGB(0, 0, 0));
}

// CreateDIBitmap makes a bitmap of the context's format; run-length images decode, and a truncated one stops at
// its stated size.
TEST(Dib, CreateDIBitmapAndRunLengthImages)
{
    // 4 x 2 RLE8: bottom line a run of 4 of index 1; top line absolute 0 1 2 3; end of bitmap.
    const std::vector<BYTE> rle{4, 1, 0, 0, 0, 4, 0, 1, 2, 3, 0, 0, 0, 1};
    Dib d = MakeDib(4, 2, 8, {kRed, kGreen, kBlue, kWhite}, rle, BI_RLE8);
    Canvas like(1, 1, 24);
    HBITMAP b = CreateDIBitmap(like.dc(), &d.info()->bmiHeader, CBM_INIT, d.bits(), d.info(), DIB_RGB_COLORS);
    ASSERT_TRUE(b);
    BITMAP bm{};
    ASSERT_EQ(GetObject(b, sizeof bm, &bm), static_cast<int>(sizeof bm));
    EXPECT_EQ(bm.bmWidth, 4);
    EXPECT_EQ(bm.bmBitsPixel, 24);
    std::vector<BYTE> bits(static_cast<size_t>(bm.bmWidthBytes * 2));
    GetBitmapBits(b, static_cast<LONG>(bits.size()), bits.data());
    EXPECT_EQ(RGB(bits[2], bits[1], bits[0]), RGB(255, 0, 0));
    constexpr std::size_t kFourth = std::size_t{3} * 3; // the fourth pixel of the first row
    EXPECT_EQ(RGB(bits[kFourth + 2], bits[kFourth + 1], bits[kFourth]), RGB(255, 255, 255));
    EXPECT_EQ(RGB(bits[static_cast<size_t>(bm.bmWidthBytes) + 2], bits[static_cast<size_t>(bm.bmWidthBytes) + 1],
                  bits[static_cast<size_t>(bm.bmWidthBytes)]),
              RGB(0, 255, 0));
    DeleteObject(b);

    Dib cut = MakeDib(4, 2, 8, {kRed, kGreen}, {4, 1, 0, 0, 0, 40}, BI_RLE8);
    HBITMAP c = CreateDIBitmap(like.dc(), &cut.info()->bmiHeader, CBM_INIT, cut.bits(), cut.info(), DIB_RGB_COLORS);
    EXPECT_TRUE(c);
    DeleteObject(c);

    // Headers the code cannot read are refused.
    Dib bad = MakeDib(4, 2, 16, {}, std::vector<BYTE>(16));
    EXPECT_FALSE(CreateDIBitmap(like.dc(), &bad.info()->bmiHeader, CBM_INIT, bad.bits(), bad.info(), DIB_RGB_COLORS));
}

// A large 8-bit image reaches an 8-bit target, drawn or made into a bitmap, with the same pixels as when drawn in
// small pieces.
TEST(Dib, LargeIndexedImagesMatchSmallPieces)
{
    const int w = 301, h = 260;
    std::vector<RGBQUAD> table(256);
    for (int i = 0; i < 256; ++i)
        table[static_cast<size_t>(i)] = {static_cast<BYTE>(i), static_cast<BYTE>(255 - i), static_cast<BYTE>(i * 7), 0};
    const int stride = (w + 3) / 4 * 4;
    std::vector<BYTE> pixels(static_cast<size_t>(stride * h));
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = static_cast<BYTE>(i * 13 + i / 7);
    Dib d = MakeDib(w, h, 8, table, pixels);
    Canvas whole(w, h, 8), pieces(w, h, 8);
    ASSERT_EQ(SetDIBitsToDevice(whole.dc(), 0, 0, w, h, 0, 0, 0, h, d.bits(), d.info(), DIB_RGB_COLORS), h);
    for (int y = 0; y < h; y += 50)
        for (int x = 0; x < w; x += 50)
            SetDIBitsToDevice(pieces.dc(), x, y, std::min(50, w - x), std::min(50, h - y), x,
                              h - y - std::min(50, h - y), 0, h, d.bits(), d.info(), DIB_RGB_COLORS);
    EXPECT_EQ(whole.pixels(), pieces.pixels());
    EXPECT_GT(whole.countNot(0), w * h / 4);

    Canvas made(w, h, 8);
    const HBITMAP b = CreateDIBitmap(made.dc(), &d.info()->bmiHeader, CBM_INIT, d.bits(), d.info(), DIB_RGB_COLORS);
    ASSERT_TRUE(b);
    const HDC memory = CreateCompatibleDC(made.dc());
    const HGDIOBJ old = SelectObject(memory, b);
    BitBlt(made.dc(), 0, 0, w, h, memory, 0, 0, SRCCOPY);
    SelectObject(memory, old);
    DeleteDC(memory);
    DeleteObject(b);
    EXPECT_EQ(made.pixels(), pieces.pixels());
}

// An indexed DIB made into a bitmap of a byte-a-pixel depth shows what drawing it directly shows, with its own
// colours and with palette indices.
TEST(Dib, IndexedDibIntoBitmapsOfEveryIndexedDepth)
{
    const int w = 37, h = 11, stride = (w + 3) / 4 * 4;
    std::vector<RGBQUAD> table(256);
    for (int i = 0; i < 256; ++i)
        table[static_cast<size_t>(i)] = {static_cast<BYTE>(i * 5), static_cast<BYTE>(i), static_cast<BYTE>(255 - i), 0};
    std::vector<BYTE> pixels(static_cast<size_t>(stride * h));
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = static_cast<BYTE>(i * 29 + i / 5);
    Dib d = MakeDib(w, h, 8, table, pixels);
    for (int depth : {1, 4, 8})
        for (UINT use : {DIB_RGB_COLORS, DIB_PAL_COLORS}) {
            Canvas direct(w, h, depth), made(w, h, depth);
            if (use == DIB_PAL_COLORS) // the table read as indices into the default palette
                for (int i = 0; i < 256; ++i)
                    reinterpret_cast<WORD*>(d.block.data() + sizeof(BITMAPINFOHEADER))[i] = static_cast<WORD>(i % 20);
            ASSERT_EQ(SetDIBitsToDevice(direct.dc(), 0, 0, w, h, 0, 0, 0, h, d.bits(), d.info(), use), h);
            const HBITMAP b = CreateDIBitmap(made.dc(), &d.info()->bmiHeader, CBM_INIT, d.bits(), d.info(), use);
            ASSERT_TRUE(b);
            const HDC memory = CreateCompatibleDC(made.dc());
            const HGDIOBJ old = SelectObject(memory, b);
            BitBlt(made.dc(), 0, 0, w, h, memory, 0, 0, SRCCOPY);
            SelectObject(memory, old);
            DeleteDC(memory);
            DeleteObject(b);
            EXPECT_EQ(made.pixels(), direct.pixels()) << depth << " " << use;
            EXPECT_GT(direct.countNot(direct.at(0, 0)), 0);
        }
}

// A bitmap of four 1-bit planes takes its bits row by row, each row plane by plane, and shows the same colours as
// the packed 4-bit bitmap of the same indexes; planes of more than one bit are refused.
TEST(Dib, PlanarBitmapBits)
{
    const int w = 10, h = 2;
    // Index of pixel (x, y): x + 3y, so every plane has set and clear bits.
    std::vector<BYTE> planar(static_cast<size_t>(2 * 4 * h)), packed(static_cast<size_t>(6 * h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int index = (x + 3 * y) & 15;
            for (int k = 0; k < 4; ++k)
                if ((index >> k) & 1)
                    planar[static_cast<size_t>(y) * 8 + static_cast<size_t>(k) * 2 + x / 8] |=
                        static_cast<BYTE>(0x80 >> (x % 8));
            packed[static_cast<size_t>(y) * 6 + x / 2] |= static_cast<BYTE>(index << (x % 2 ? 0 : 4));
        }
    const HBITMAP fourPlanes = CreateBitmap(w, h, 4, 1, planar.data());
    const HBITMAP onePlane = CreateBitmap(w, h, 1, 4, packed.data());
    ASSERT_TRUE(fourPlanes);
    ASSERT_TRUE(onePlane);

    BITMAP bm{};
    ASSERT_EQ(GetObject(fourPlanes, sizeof bm, &bm), static_cast<int>(sizeof bm));
    EXPECT_EQ(bm.bmPlanes, 4);
    EXPECT_EQ(bm.bmBitsPixel, 1);
    EXPECT_EQ(bm.bmWidthBytes, 2);
    std::vector<BYTE> back(planar.size() + 4, 0xAA);
    EXPECT_EQ(GetBitmapBits(fourPlanes, static_cast<LONG>(back.size()), back.data()), static_cast<LONG>(planar.size()));
    back.resize(planar.size());
    EXPECT_EQ(back, planar);

    Canvas fromPlanes(w, h, 24), fromPacked(w, h, 24);
    for (auto [canvas, bitmap] : {std::pair{&fromPlanes, fourPlanes}, std::pair{&fromPacked, onePlane}}) {
        const HDC memory = CreateCompatibleDC(canvas->dc());
        const HGDIOBJ old = SelectObject(memory, bitmap);
        BitBlt(canvas->dc(), 0, 0, w, h, memory, 0, 0, SRCCOPY);
        SelectObject(memory, old);
        DeleteDC(memory);
    }
    EXPECT_EQ(fromPlanes.pixels(), fromPacked.pixels());
    EXPECT_GT(fromPlanes.countNot(fromPlanes.at(0, 0)), 0);
    DeleteObject(fourPlanes);
    DeleteObject(onePlane);

    EXPECT_FALSE(CreateBitmap(w, h, 3, 8, nullptr));
    EXPECT_FALSE(CreateBitmap(w, h, 0, 1, nullptr));
}
