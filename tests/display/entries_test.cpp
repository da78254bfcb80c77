// The drivers' DIB and palette entries and the failures of the drawing entries, as callers meet them.
#include "driver_fixture.h"
#include "model.h"
#include "picture.h"

#include <cstring>

using namespace drvtest;
using namespace model;

namespace {

// Compares what the drivers' conversion, palette and drawing entries produce with values the model
// functions predict, pixel by pixel where possible. MakeDib builds random packed DIBs, and Convert
// passes them through dibToDevice and copies the result into an Output, so that no global block
// outlives the call. The later tests call the entries directly and unlock and free what comes back
// themselves. Such a result is a DWORD holding two global handles, the header in the low word and
// the bits in the high word, or 0 on failure. Generators have fixed seeds, so a failing case can
// be repeated.
constexpr std::size_t kHeader = sizeof(BITMAPINFOHEADER), kEntry = sizeof(RGBQUAD);

// A packed DIB: header, colour table, bits.
struct PackedDib {
    std::vector<BYTE> block;
    BITMAPINFOHEADER* header() { return reinterpret_cast<BITMAPINFOHEADER*>(block.data()); }
    // Depends on colours being set: the bits start at byte 40 for a 24-bit DIB, 48 for a 1-bit one
    // and 1064 for an 8-bit one. The pointer holds until block is resized.
    char* bits() { return reinterpret_cast<char*>(block.data() + kHeader + kEntry * colours); }
    int colours = 0;
};

PackedDib MakeDib(int width, int height, int bits, std::mt19937& rng)
{
    PackedDib d;
    d.colours = bits <= 8 ? 1 << bits : 0;
    // Lines are padded to four bytes. A width of 13 takes 40 bytes at 24 bits, 16 at 8 bits and 4
    // at 1 bit, the strides the conversion test works with.
    const int stride = (width * bits + 31) / 32 * 4;
    d.block.resize(40 + 4 * d.colours + static_cast<std::size_t>(stride) * height);
    *d.header() = {40, width, height, 1, static_cast<WORD>(bits), BI_RGB, 0, 0, 0, 0, 0};
    std::uniform_int_distribution<int> byte(0, 255);
    // Starts behind the header, so the colour table, the pixels and the padding are random while
    // the header stays valid.
    for (std::size_t i = 40; i < d.block.size(); ++i)
        d.block[i] = static_cast<BYTE>(byte(rng));
    return d;
}

// The output of DIBTODEVICE, freed; empty when the entry returned 0.
struct Output {
    int width = 0, height = 0, stride = 0;
    std::vector<BYTE> bytes;
    // Reads one byte for a pixel, so it suits 8-bit output; for 24-bit output the tests index
    // bytes with three to a pixel. Lines count upwards from the bottom, as they lie in memory.
    BYTE at(int x, int lineFromBottom) const { return bytes[static_cast<std::size_t>(lineFromBottom) * stride + x]; }
};
// Runs one conversion and takes over its two blocks. The pixels are copied while the blocks are
// locked, and both are then unlocked and freed, so callers have nothing to release. A refused
// request gives an Output with width 0 and no bytes, which is what the failure checks look for.
Output Convert(const Driver& d, PackedDib& dib, int xSrc, int ySrc, int cx, int cy, int zoom, WORD type,
               char* matrix = nullptr)
{
    Output o;
    const DWORD r = d.dibToDevice(dib.header(), dib.bits(), xSrc, ySrc, cx, cy, zoom, type, matrix);
    if (!r)
        return o;
    const HGLOBAL header{LOWORD(r)}, bits{HIWORD(r)};
    // The low byte of GlobalFlags is the lock count; it has to be read before the locks taken
    // below raise it.
    EXPECT_EQ(GlobalFlags(header) & 0xFF, 0u) << "returned unlocked";
    const auto* bi = static_cast<const BITMAPINFOHEADER*>(GlobalLock(header));
    o.width = bi->biWidth;
    o.height = bi->biHeight;
    // Serves the 8-bit and 24-bit results: a width of 3 gives a stride of 4 at 8 bits and 12 at 24
    // bits.
    o.stride = (o.width * bi->biBitCount / 8 + 3) / 4 * 4;
    const auto* p = static_cast<const BYTE*>(GlobalLock(bits));
    o.bytes.assign(p, p + static_cast<std::size_t>(o.stride) * o.height);
    GlobalUnlock(bits);
    GlobalUnlock(header);
    GlobalFree(bits);
    GlobalFree(header);
    return o;
}

} // namespace

TEST(DriverDibs, ConvertedByTheirScreensRules)
{
    std::mt19937 rng(21);
    PackedDib rgb = MakeDib(13, 9, 24, rng), indexed = MakeDib(13, 9, 8, rng), bits = MakeDib(13, 9, 1, rng);
    const int stride24 = (13 * 3 + 3) / 4 * 4, stride8 = 16, stride1 = 4;
    for (const DriverFile& f : AllDrivers()) {
        SCOPED_TRACE(f.file);
        Driver d(f);
        ASSERT_TRUE(d);
        const bool truecolour = f.screenClass == DSP_CLASS_TRUECOLOR;
        for (WORD type : {0, 1, 2, 4}) {
            // Scan line 2, column 3, 1:1: every output pixel from its source pixel.
            const Output o24 = Convert(d, rgb, 3, 2, 8, 5, 1, type);
            const Output o8 = Convert(d, indexed, 3, 2, 8, 5, 1, type);
            const Output o1 = Convert(d, bits, 3, 2, 8, 5, 1, type);
            ASSERT_EQ(o24.width, 8);
            ASSERT_EQ(o24.height, 5);
            for (int j = 0; j < 5; ++j)
                for (int i = 0; i < 8; ++i) {
                    const BYTE* p =
                        reinterpret_cast<BYTE*>(rgb.bits()) + std::size_t(2 + j) * stride24 + std::size_t(3 + i) * 3;
                    const int cell = Ordered(2 + j, 3 + i); // phases from the source's line and column
                    const BYTE v = reinterpret_cast<BYTE*>(indexed.bits())[(2 + j) * stride8 + 3 + i];
                    const BYTE* e = indexed.block.data() + kHeader + kEntry * v;
                    // The leftmost pixel is the highest bit of its byte: column 3 is bit 4 of byte
                    // 0, and column 8 is bit 7 of byte 1.
                    const int bit =
                        (reinterpret_cast<BYTE*>(bits.bits())[(2 + j) * stride1 + (3 + i) / 8] >> (7 - (3 + i) % 8)) &
                        1;
                    // The true-colour screen gets 24-bit output whatever the type. Colours, taken
                    // from the table for the indexed sources, pass through gamma without
                    // dithering, and the bytes stay in the order blue, green, red.
                    if (truecolour) {
                        ASSERT_EQ(o24.bytes[j * o24.stride + i * 3], ModelGamma(200, p[0]));
                        ASSERT_EQ(o24.bytes[j * o24.stride + i * 3 + 2], ModelGamma(200, p[2]));
                        ASSERT_EQ(o8.bytes[j * o8.stride + i * 3 + 1], ModelGamma(200, e[1]));
                        const BYTE* e1 = bits.block.data() + kHeader + kEntry * bit;
                        ASSERT_EQ(o1.bytes[j * o1.stride + i * 3 + 2], ModelGamma(200, e1[2]));
                        continue;
                    }
                    const dsp::Quantiser kind = f.screenClass == DSP_CLASS_MONO ? dsp::Quantiser::Mono
                                                : f.screenClass == DSP_CLASS_16 ? dsp::Quantiser::Sixteen
                                                                                : dsp::Quantiser::Cube;
                    // The weights 6, 3 and 1 add up to 10, so with the default threshold of 50 the
                    // sum is compared with 1280, a mean of 128. A gray that is 128 after gamma
                    // gives 1280 and stays black; 129 gives 1290 and turns white.
                    const int bw =
                        6 * ModelGamma(200, p[2]) + 3 * ModelGamma(200, p[1]) + ModelGamma(200, p[0]) > 50 * 256 / 10;
                    ASSERT_EQ(o24.at(i, j), type == 1 ? bw : ModelQuantise(kind, p[2], p[1], p[0], cell))
                        << "24 " << type << " " << i << "," << j;
                    // The 256-colour screen keeps an 8-bit image's indices for each type tried
                    // here, since the image brings its own palette. The mono and 16-colour screens
                    // keep them for types 1 and 4 and otherwise dither the table's colours.
                    const bool copies = f.screenClass == DSP_CLASS_256 || type == 1 || type == 4;
                    ASSERT_EQ(o8.at(i, j), copies ? v : ModelQuantise(kind, e[2], e[1], e[0], cell))
                        << "8 " << type << " " << i << "," << j;
                    // A 1-bit source keeps its bit as the palette index on these screens, for all
                    // four types.
                    ASSERT_EQ(o1.at(i, j), bit);
                }
        }
        // Requests past the edge are cut to the DIB; at or past its width, nothing.
        const Output cut = Convert(d, rgb, 10, 7, 50, 50, 1, 0);
        EXPECT_EQ(cut.width, 3);
        EXPECT_EQ(cut.height, 2);
        const Output grown = Convert(d, rgb, 11, 0, 10, 4, 3, 0);
        EXPECT_EQ(grown.width, 6); // two source columns at 3:1
        // Nine lines at 3:1 would give 27, so the height keeps the 4 asked for; it is not rounded
        // up to whole source lines.
        EXPECT_EQ(grown.height, 4);
        // A negative zoom reduces: the 9 columns from column 4 on become 3 at 1:3.
        EXPECT_EQ(Convert(d, rgb, 4, 0, 10, 10, -3, 0).width, 3);
        EXPECT_TRUE(Convert(d, rgb, 13, 0, 5, 5, 1, 0).bytes.empty());
        EXPECT_TRUE(Convert(d, rgb, 0, 9, 5, 5, 1, 0).bytes.empty());
        PackedDib four = MakeDib(8, 4, 4, rng);
        EXPECT_TRUE(Convert(d, four, 0, 0, 8, 4, 1, 0).bytes.empty()) << "4-bit DIBs are not converted";
        EXPECT_EQ(d.dibToDevice(nullptr, rgb.bits(), 0, 0, 5, 5, 1, 0, nullptr), 0u);
        for (DWORD size : {12u, 0x10000u}) { // no colour table can be found behind such a header
            // Overwrites the header of the DIB all drivers share, so the right size has to be put
            // back before the next check and the next driver. bits() does not read biSize and
            // still points at the pixels.
            rgb.header()->biSize = size;
            EXPECT_TRUE(Convert(d, rgb, 0, 0, 5, 5, 1, 0).bytes.empty()) << size;
        }
        rgb.header()->biSize = 40;
        // The 13 columns at 30000:1 make 390,000 output pixels a line, so cutting the request to
        // the DIB does not bring it into range.
        EXPECT_TRUE(Convert(d, rgb, 0, 0, 500000, 5, 30000, 0).bytes.empty()) << "larger than a picture can be";
    }
}

// Follows a caller's dither matrix through four states: used for the call that brings it, not used
// by the next call because the index is still 0, used again once index 4 selects it, and used for
// an index beyond 4 as well. An all-black picture makes the matrix in use visible in a single
// pixel.
TEST(DriverDibs, ACallersMatrixIsKeptForLaterWithoutChangingTheIndex)
{
    Driver d(AllDrivers()[2]);
    ASSERT_TRUE(d);
    std::mt19937 rng(2);
    PackedDib rgb = MakeDib(16, 8, 24, rng);
    char zeros[64] = {}; // a matrix of 0 lights black at every cell
    std::memset(rgb.bits(), 0, std::size_t{48} * 8);
    // Index 43 is 36 + 6 + 1, the second cube level in red, green and blue, so black is raised by
    // one level in each channel. With the driver's own matrix black stays index 0.
    EXPECT_EQ(Convert(d, rgb, 0, 0, 16, 8, 1, 0, zeros).at(5, 3), 36 + 6 + 1);
    EXPECT_EQ(d.getStatus(DSP_STATUS_DITHER), 0);
    EXPECT_EQ(Convert(d, rgb, 0, 0, 16, 8, 1, 0).at(5, 3), 0);
    d.setStatus(DSP_STATUS_DITHER, 4);
    EXPECT_EQ(Convert(d, rgb, 0, 0, 16, 8, 1, 0).at(5, 3), 36 + 6 + 1);
    d.setStatus(DSP_STATUS_DITHER, 99); // an index out of range is clamped where it is used
    EXPECT_EQ(Convert(d, rgb, 0, 0, 16, 8, 1, 0).at(5, 3), 36 + 6 + 1);
}

TEST(DriverDibs, DrawnAtTheirConvertedSize)
{
    Driver d(AllDrivers()[3]);
    ASSERT_TRUE(d);
    std::mt19937 rng(5);
    PackedDib rgb = MakeDib(10, 6, 24, rng);
    const HDC screen = GetDC(HWND{});
    const HDC memory = CreateCompatibleDC(screen);
    const HBITMAP bitmap = CreateCompatibleBitmap(screen, 40, 40);
    const HGDIOBJ old = SelectObject(memory, bitmap);
    // White marks what the drawing leaves alone; the checks right of and below the picture rely on
    // it.
    PatBlt(memory, 0, 0, 40, 40, WHITENESS);
    // Asked for 30 x 30 from (4, 0): only 6 x 6 is there, and only that much is drawn.
    EXPECT_EQ(d.dibToDisplay(memory, rgb.header(), rgb.bits(), 4, 0, 2, 3, 30, 30, 1, 0, nullptr), 1);
    const BYTE* top =
        reinterpret_cast<BYTE*>(rgb.bits()) + std::size_t{5} * 32 + std::size_t{4} * 3; // the top line, column 4
    EXPECT_EQ(GetPixel(memory, 2, 3), RGB(ModelGamma(200, top[2]), ModelGamma(200, top[1]), ModelGamma(200, top[0])));
    EXPECT_EQ(GetPixel(memory, 8, 3), RGB(255, 255, 255));
    EXPECT_EQ(GetPixel(memory, 2, 9), RGB(255, 255, 255));
    EXPECT_EQ(d.dibToDisplay(memory, rgb.header(), rgb.bits(), 10, 0, 2, 3, 30, 30, 1, 0, nullptr), 0);
    // The old bitmap goes back into the DC first, because a bitmap cannot be deleted while it is
    // selected.
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(HWND{}, screen);
}

namespace {

// The palette returned belongs to the caller, so its entries are copied out and it is deleted
// here; the tests ask for dozens of them.
std::vector<PALETTEENTRY> HandlePalette(const Driver& d, MHANDLE image, int type)
{
    const HPALETTE p = d.getHandlePalette(image, type);
    EXPECT_TRUE(p);
    auto e = EntriesOf(p);
    DeleteObject(p);
    return e;
}

// Leaves peFlags out of the comparison.
bool Same(const PALETTEENTRY& e, int r, int g, int b)
{
    return e.peRed == r && e.peGreen == g && e.peBlue == b;
}

} // namespace

// Asks each driver for the palette of a 1-bit, a 24-bit, a 4-bit colour, a 4-bit gray and an 8-bit
// image. The expected size tells which kind was chosen: 8 on the mono screen, 16 or 216 for the
// standard colours, and other sizes for palettes made from the image.
TEST(DriverPalettes, ImagePalettesOnEachDriver)
{
    std::mt19937 rng(9);
    const Picture one = RandomPicture(rng, 1, 8, 8), rgb = RandomPicture(rng, 24, 8, 8),
                  colour4 = RandomPicture(rng, 4, 8, 8), gray4 = RandomPicture(rng, 4, 8, 8, IMGF_GRAY),
                  indexed = RandomPicture(rng, 8, 8, 8);
    IMGHEADEREXT h{};
    // Reads the whole header before changing one field, so that writing it back leaves the others
    // as they were. The 100 set here is the palette size expected near the end of the test.
    QIV_MMS_GETIMGHEADEREXT(indexed.handle(), &h);
    h.wColorsUsed = 100;
    QIV_MMS_SETIMGHEADEREXT(indexed.handle(), &h);
    auto gamma = [](int v) { return ModelGamma(200, v); };
    for (const DriverFile& f : AllDrivers()) {
        SCOPED_TRACE(f.file);
        Driver d(f);
        ASSERT_TRUE(d);
        // The types 7 and -1 are tried along with the small ones and have to give the same
        // palettes as type 0.
        for (int type : {0, 1, 2, 3, 4, 7, -1}) {
            const auto p1 = HandlePalette(d, one.handle(), type), p24 = HandlePalette(d, rgb.handle(), type);
            const auto c4 = HandlePalette(d, colour4.handle(), type), g4 = HandlePalette(d, gray4.handle(), type);
            if (f.screenClass == DSP_CLASS_MONO) {
                // The mono screen's palette depends neither on the image nor on the type.
                for (const auto* p : {&p1, &p24, &c4, &g4}) {
                    ASSERT_EQ(p->size(), 8u);
                    EXPECT_TRUE(Same((*p)[1], 255, 255, 255) && Same((*p)[2], 0, 0, 0) && Same((*p)[4], 255, 255, 255));
                }
                continue;
            }
            // A 1-bit image: its two colours through gamma, then grays.
            ASSERT_EQ(p1.size(), f.screenClass == DSP_CLASS_16 ? 256u : 4u);
            // On the 16-colour screen the palette is filled up to 256 with grays, entry i holding
            // i - 1; on the others it ends after four entries, with 128 and 192 as its grays.
            EXPECT_TRUE(Same(p1[1], gamma(one.table[1].r), gamma(one.table[1].g), gamma(one.table[1].b)));
            EXPECT_TRUE(f.screenClass == DSP_CLASS_16 ? Same(p1[2], 1, 1, 1) && Same(p1[255], 254, 254, 254)
                                                      : Same(p1[2], 128, 128, 128) && Same(p1[3], 192, 192, 192));
            // A true-colour image: the standard palette, without gamma.
            const bool bw = type == 1 && f.screenClass != DSP_CLASS_16;
            if (!bw) {
                // The 216 entries are the 6 x 6 x 6 cube. Entry 43 has to be exactly 70, 70, 70,
                // while gamma 2.00 would have raised it to about 133.
                ASSERT_EQ(p24.size(), f.screenClass == DSP_CLASS_16 ? 16u : 216u) << type;
                EXPECT_TRUE(f.screenClass == DSP_CLASS_16 ? Same(p24[15], 192, 192, 192) : Same(p24[43], 70, 70, 70));
            }
            if (f.screenClass == DSP_CLASS_16) {
                // 16 colours of their own for a colour image whatever the type; a gray one is dithered into the
                // standard colours, so it takes them.
                ASSERT_EQ(c4.size(), 16u);
                EXPECT_TRUE(
                    Same(c4[5], gamma(colour4.table[5].r), gamma(colour4.table[5].g), gamma(colour4.table[5].b)));
                EXPECT_EQ(g4.size(), type == 1 || type == 4 ? 256u : 16u); // its own ramp only when asked
                if (type != 1 && type != 4) {
                    // The standard 16 colours are not sorted by brightness: entry 7 is white,
                    // while the darker grays 128 and 192 stand at 14 and 15.
                    EXPECT_TRUE(Same(g4[14], 128, 128, 128) && Same(g4[7], 255, 255, 255));
                }
            }
        }
        if (f.screenClass == DSP_CLASS_MONO)
            continue;
        // Types but the image's own and black and white give the 16-colour screen its standard colours.
        EXPECT_EQ(HandlePalette(d, indexed.handle(), 0).size(), f.screenClass == DSP_CLASS_16 ? 16u : 100u);
        EXPECT_EQ(HandlePalette(d, indexed.handle(), 4).size(), 100u);
        // A handle that is no image still yields a palette, the standard one, instead of a null
        // handle.
        EXPECT_EQ(HandlePalette(d, 0x12345, 0).size(), f.screenClass == DSP_CLASS_16 ? 16u : 216u) << "not an image";
    }
}

TEST(DriverPalettes, FourBitGrayImagesShowTheirTonesOnEveryScreen)
{
    // A 16-level gray ramp drawn on each screen, each level a block of 8 x 8 pixels (a whole dither cell) with the
    // palette of the image: the light shown rises with the level, and the ends are black and white.
    std::mt19937 rng(1);
    Picture ramp = RandomPicture(rng, 4, 128, 8, IMGF_GRAY);
    {
        // The inner block ends the write access before a driver reads the picture.
        mms::LockedLines lines(ramp.handle(), 0, 8, mms::Access::Write);
        // One byte is written for a pixel. Column 40 is in block 5 and gets 5 * 17 = 85, which is
        // 0x55; block 15 gets 255.
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 128; ++x)
                lines[y][x] = static_cast<BYTE>(x / 8 * 17); // a level in both nibbles
    }
    for (const DriverFile& f : AllDrivers()) {
        SCOPED_TRACE(f.file);
        Driver d(f);
        ASSERT_TRUE(d);
        const HDC screen = GetDC(HWND{});
        const HDC memory = CreateCompatibleDC(screen);
        const HBITMAP bitmap = CreateCompatibleBitmap(screen, 128, 8);
        const HGDIOBJ old = SelectObject(memory, bitmap);
        const HPALETTE pal = d.getHandlePalette(ramp.handle(), DSP_PAL_DEFAULT);
        // The palette has to be selected and realized before the drawing, because the pixels are
        // written as indices into it.
        SelectPalette(memory, pal, FALSE);
        RealizePalette(memory);
        ASSERT_EQ(d.fhandleToDisplay(memory, ramp.handle(), 0, 0, 0, 0, 128, 8, 1, 0, nullptr, HGLOBAL{}), 1);
        std::vector<int> level(16);
        for (int x = 0; x < 128; ++x)
            for (int y = 0; y < 8; ++y) {
                const COLORREF c = GetPixel(memory, x, y);
                // Adds up the three channels over a block of 64 pixels, so a wholly white block
                // comes to 64 * 765 and a black one to 0. Dithering spreads a tone over such a
                // block, and a single pixel would say little.
                level[static_cast<std::size_t>(x / 8)] += GetRValue(c) + GetGValue(c) + GetBValue(c);
                EXPECT_TRUE(GetRValue(c) == GetGValue(c) && GetGValue(c) == GetBValue(c)) << "gray at " << x;
            }
        EXPECT_EQ(level[0], 0);
        EXPECT_EQ(level[15], 64 * 765);
        // Neighbouring levels may come out equal, as a screen with few tones can merge them; the
        // comparison of levels 8 and 4 then makes sure that the middle of the ramp does rise.
        for (int x = 1; x < 16; ++x)
            EXPECT_GE(level[x], level[x - 1]) << x;
        EXPECT_GT(level[8], level[4]);
        // The stock palette replaces the image's palette in the DC before that is deleted.
        SelectPalette(memory, static_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE)), FALSE);
        DeleteObject(pal);
        SelectObject(memory, old);
        DeleteObject(bitmap);
        DeleteDC(memory);
        ReleaseDC(HWND{}, screen);
    }
}

// Collects requests that cannot be met, each of which has to return 0, and beside them two that
// are adjusted instead: an enlarged width rounded up to whole source pixels, and overlays that do
// not fit the image.
TEST(DriverFailures, RefusedRequestsDrawNothingAndKeepNothing)
{
    Driver d(AllDrivers()[2]);
    ASSERT_TRUE(d);
    std::mt19937 rng(7);
    const Picture img = RandomPicture(rng, 24, 20, 10), small = RandomPicture(rng, 8, 5, 5);
    const Picture dest8 = RandomPicture(rng, 8, 20, 10);
    EXPECT_EQ(d.handleToDevice(0x7777, 0, 0, 5, 5, 1, 0, nullptr, HGLOBAL{}), 0u) << "not an image";
    EXPECT_EQ(d.handleToDevice(img.handle(), 0, 0, 0, 5, 1, 0, nullptr, HGLOBAL{}), 0u) << "nothing asked";
    EXPECT_EQ(d.handleToDevice(img.handle(), 20, 0, 5, 5, 1, 0, nullptr, HGLOBAL{}), 0u) << "outside";
    EXPECT_EQ(d.handleToDevice(img.handle(), -1, 0, 5, 5, 1, 0, nullptr, HGLOBAL{}), 0u) << "outside";
    // Enlarging by 3 a request 10 wide covers four source pixels, 12 units.
    const DWORD r = d.handleToDevice(img.handle(), 0, 0, 10, 3, 3, 0, nullptr, HGLOBAL{});
    ASSERT_NE(r, 0u);
    const auto* bi = static_cast<const BITMAPINFOHEADER*>(GlobalLock(HGLOBAL{LOWORD(r)}));
    EXPECT_EQ(bi->biWidth, 12);
    // Unlocks twice, once for the lock taken above and once for a lock the entry may still hold on
    // the blocks it returns.
    for (int i = 0; i < 2; ++i)
        GlobalUnlock(HGLOBAL{LOWORD(r)}), GlobalUnlock(HGLOBAL{HIWORD(r)});
    GlobalFree(HGLOBAL{LOWORD(r)});
    GlobalFree(HGLOBAL{HIWORD(r)});

    // An overlay of another depth is left out; one whose record is larger than its image covers only the image.
    const Picture narrow = RandomPicture(rng, 24, 3, 2);
    const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, sizeof(DSPOVERLAY)), wide = GlobalAlloc(GMEM_MOVEABLE, 14);
    *static_cast<DSPOVERLAY*>(GlobalLock(block)) = {small.handle(), 1, 1, 5, 5, 100};
    *static_cast<DSPOVERLAY*>(GlobalLock(wide)) = {narrow.handle(), 2, 0, 15, 9, 100};
    GlobalUnlock(block);
    GlobalUnlock(wide);
    // The same picture is drawn without an overlay, with the 8-bit one and with the narrow 24-bit
    // one; the first result is the reference for the other two.
    const DWORD plain = d.handleToDevice(img.handle(), 0, 0, 20, 10, 1, 0, nullptr, HGLOBAL{});
    const DWORD over = d.handleToDevice(img.handle(), 0, 0, 20, 10, 1, 0, nullptr, block);
    const DWORD past = d.handleToDevice(img.handle(), 0, 0, 20, 10, 1, 0, nullptr, wide);
    ASSERT_TRUE(plain && over && past);
    const auto* p0 = static_cast<const BYTE*>(GlobalLock(HGLOBAL{HIWORD(plain)}));
    const auto* p2 = static_cast<const BYTE*>(GlobalLock(HGLOBAL{HIWORD(past)}));
    EXPECT_EQ(std::memcmp(p0, GlobalLock(HGLOBAL{HIWORD(over)}), std::size_t{20} * 10), 0);
    constexpr std::size_t kTopRow = std::size_t{9} * 20; // the image's top row, the last of ten 20-byte rows
    // The overlay is 3 pixels wide and starts at column 2, so column 5 is the first behind it,
    // though its record claims a width of 15.
    EXPECT_EQ(std::memcmp(p0 + kTopRow + 5, p2 + kTopRow + 5, 15), 0) << "the top row right of the overlay";
    // Rows lie bottom up, so the first eight in memory are the picture's lower ones. The overlay's
    // two rows are the last two.
    EXPECT_EQ(std::memcmp(p0, p2, std::size_t{20} * 8), 0) << "the rows below it";
    EXPECT_NE(std::memcmp(p0 + kTopRow + 2, p2 + kTopRow + 2, 3), 0) << "the overlay itself";
    GlobalFree(wide);
    for (DWORD dib : {plain, over, past})
        for (HGLOBAL h : {HGLOBAL{LOWORD(dib)}, HGLOBAL{HIWORD(dib)}}) {
            // GlobalUnlock returns nonzero while locks remain, so the loop brings the count down
            // to zero whether or not this test locked the block.
            while (GlobalUnlock(h)) {
            }
            GlobalFree(h);
        }
    GlobalFree(block);

    // A list of images ends with a 0 handle.
    MHANDLE list[] = {img.handle(), 0};
    EXPECT_EQ(d.multiToMhandle(0, 0, 5, 5, 0, 0, list), 0) << "no destination";
    EXPECT_EQ(d.multiToMhandle(0, 0, 5, 5, 0, 0x80001234, list), 0) << "a failure result";
    // The first four numbers are edges, not an origin and a size: 25 lies beyond the 20 columns of
    // the destination, and 3, 3, 3, 5 encloses no column.
    EXPECT_EQ(d.multiToMhandle(0, 0, 25, 5, 0, img.handle(), list), 0) << "past the destination";
    EXPECT_EQ(d.multiToMhandle(3, 3, 3, 5, 0, img.handle(), list), 0) << "empty";
    EXPECT_EQ(d.multiToMhandle(0, 0, 5, 5, 0, dest8.handle(), list), 0) << "another depth";
    MHANDLE mixed[] = {img.handle(), small.handle(), 0};
    const HDC screen = GetDC(HWND{});
    // One 24-bit and one 8-bit image in the same list are refused.
    EXPECT_EQ(d.multiToDisplay(screen, 0, 0, 20, 10, 1, 0, nullptr, 0, 0, HPALETTE{}, 0, mixed), 0);
    EXPECT_EQ(d.mhandleToDisplay(screen, 5, 5, 5, 9, 1, 0, nullptr, 0, 0, 0, img.handle(), 0), 0) << "empty view";
    ReleaseDC(HWND{}, screen);
}

// Moves a forced allocation failure through two entries and compares the number of global blocks
// after each pass. It does not matter which step fails or whether a call succeeds, as long as no
// block stays behind.
TEST(DriverFailures, MemoryRunningOutAtAnyStepLeaksNothing)
{
    Driver d(AllDrivers()[2]);
    ASSERT_TRUE(d);
    std::mt19937 rng(8);
    // Two translucent layers over an image need a temporary where they overlap.
    Picture base = RandomPicture(rng, 24, 30, 20), a = RandomPicture(rng, 24, 12, 12),
            b = RandomPicture(rng, 24, 12, 12);
    // The layers are 12 wide and start at columns 4 and 10, so they share columns 10 to 15.
    for (auto [p, x] : {std::pair{&a, 4}, std::pair{&b, 10}}) {
        IMGHEADEREXT h{};
        QIV_MMS_GETIMGHEADEREXT(p->handle(), &h);
        h.ptOrigin = {static_cast<std::int16_t>(x), 3};
        h.wTransparency = 50;
        QIV_MMS_SETIMGHEADEREXT(p->handle(), &h);
    }
    Picture dest = RandomPicture(rng, 24, 30, 20);
    MHANDLE list[] = {base.handle(), a.handle(), b.handle(), 0};
    // Has to succeed with memory available; otherwise the refusals counted below would prove
    // nothing.
    ASSERT_EQ(d.multiToMhandle(0, 0, 30, 20, 0, dest.handle(), list), 1);
    win::testing::SetMessageBoxAnswerer([](const win::testing::MessageBoxRecord&) { return IDOK; });
    // Counted after the pictures exist and one composition has run, so that blocks these keep are
    // not taken for a leak.
    const auto before = win::testing::CountKernelObjects();
    int refused = 0;
    for (unsigned n = 1; n <= 12; ++n) {
        win::testing::FailAllocation(n);
        refused += d.multiToMhandle(0, 0, 30, 20, 0, dest.handle(), list) == 0;
        // Set anew so that the second entry meets its own n-th allocation, however far the first
        // call got.
        win::testing::FailAllocation(n);
        const DWORD out = d.handleToDevice(base.handle(), 0, 0, 30, 20, 1, 0, nullptr, HGLOBAL{});
        refused += out == 0;
        // Switched off before the blocks are released and counted.
        win::testing::FailAllocation(0);
        if (out) {
            GlobalUnlock(HGLOBAL{LOWORD(out)});
            GlobalUnlock(HGLOBAL{HIWORD(out)});
            GlobalFree(HGLOBAL{LOWORD(out)});
            GlobalFree(HGLOBAL{HIWORD(out)});
        }
        EXPECT_EQ(win::testing::CountKernelObjects().globalBlocks, before.globalBlocks) << n;
    }
    // Shows that the forced failures really reached the drivers; without a single refusal the
    // equal counts would mean little.
    EXPECT_GT(refused, 0);
    win::testing::ResetTestHooks();
}

// Short of memory, a drawing of an image in a temporary file locks no more lines at a time than memory can hold,
// so that it is drawn whole without telling the user anything; with room for not one line it fails, told once.
TEST(DriverFailures, ShortMemoryDrawsInSmallerBatchesAndTellsOnlyWhenNoLineFits)
{
    Driver d(AllDrivers()[2]);
    ASSERT_TRUE(d);
    std::mt19937 rng(9);
    // Lines of 6000 bytes, pieces of ten lines: 60,000 bytes that a lock reads into a buffer of their own. Room
    // for the pixels and less than the manager's reserve beside them puts the image into a temporary file.
    constexpr unsigned long long kPiece = 60000, kPixels = 6 * kPiece;
    win::testing::LeaveMemoryRoom(kPixels + 0x50000);
    const Picture img = RandomPicture(rng, 24, 2000, 60);
    // The picture has to be created under the limit, which decides where its pixels go; a budget
    // of 0 then lifts the limit.
    win::testing::SetMemoryBudget(0);
    IMGHEADEREXT h{};
    QIV_MMS_GETIMGHEADEREXT(img.handle(), &h);
    // Makes sure the setup worked: with the image in memory, or with other piece sizes, the
    // amounts of room below would test something else.
    ASSERT_EQ(HIWORD(h.mhBits), MMS_KIND_FILE);
    ASSERT_EQ(h.wBlockLines, 10);
    // Drops messages from the setup, so that those counted later come from the drawing.
    win::testing::TakeMessageBoxes();
    struct Case {
        int zoom;
        // A batch of 36 lines needs four pieces, 240,000 bytes. Room for two pieces and 1000 bytes
        // forces smaller batches, and half a piece, 30,000 bytes, is too little even for one line,
        // since a lock reads its piece whole.
        unsigned long long room; // beyond the output DIB
        bool drawn;
    };
    // 36 lines, the largest batch, lie in four pieces, also at 1:16, which reads 36 lines to show three.
    for (const Case c :
         {Case{1, 2 * kPiece + 1000, true}, Case{-16, 2 * kPiece + 1000, true}, Case{1, kPiece / 2, false}}) {
        SCOPED_TRACE(c.zoom);
        const auto Draw = [&] { return d.handleToDevice(img.handle(), 0, 0, 2000, 60, c.zoom, 0, nullptr, HGLOBAL{}); };
        const auto Take = [](DWORD dib) {
            const HGLOBAL header{LOWORD(dib)}, bits{HIWORD(dib)};
            const auto* bi = static_cast<const BITMAPINFOHEADER*>(GlobalLock(header));
            const auto* p = static_cast<const BYTE*>(GlobalLock(bits));
            std::vector<BYTE> bytes(p, p + bi->biSizeImage);
            for (HGLOBAL block : {header, bits}) {
                // Releases whatever locks remain, the entry's as well as the one taken here,
                // before the block is freed.
                while (GlobalUnlock(block)) {
                }
                GlobalFree(block);
            }
            return bytes;
        };
        const DWORD whole = Draw();
        ASSERT_NE(whole, 0u);
        const std::vector<BYTE> expected = Take(whole);
        // The output DIB: its rows, and at most 2 KB for its header and the slack behind the rows.
        win::testing::LeaveMemoryRoom(expected.size() + 2048 + c.room);
        const DWORD shortOfMemory = Draw();
        // The limit is lifted before the result is examined, so that the checks themselves do not
        // run short.
        win::testing::SetMemoryBudget(0);
        const auto boxes = win::testing::TakeMessageBoxes();
        if (c.drawn) {
            ASSERT_NE(shortOfMemory, 0u);
            EXPECT_EQ(Take(shortOfMemory), expected);
            // The message after the macro is evaluated just when the check fails, so front() is
            // not called on an empty list.
            EXPECT_TRUE(boxes.empty()) << boxes.front().text;
        } else {
            EXPECT_EQ(shortOfMemory, 0u);
            ASSERT_EQ(boxes.size(), 1u);
            EXPECT_EQ(boxes[0].text, "Out of memory !");
        }
    }
}

// With neither a list nor an image, mhandleToDisplay fills the view with the background colour. On
// a palette screen that colour passes through gamma and becomes the nearest palette entry.
TEST(DriverFailures, NoImagesFillTheViewWithTheBackgroundsPaletteIndex)
{
    Driver d(AllDrivers()[2]);
    ASSERT_TRUE(d);
    const HDC screen = GetDC(HWND{});
    const HDC memory = CreateCompatibleDC(screen);
    const HBITMAP bitmap = CreateCompatibleBitmap(screen, 30, 20);
    const HGDIOBJ old = SelectObject(memory, bitmap);
    // A header alone is enough to ask for the standard palette: 24 bits and no colour table lead
    // to the cube.
    BITMAPINFOHEADER rgb{40, 1, 1, 1, 24, BI_RGB, 4, 0, 0, 0, 0};
    const HPALETTE cube = d.getDibPalette(&rgb, DSP_PAL_DEFAULT);
    SelectPalette(memory, cube, FALSE);
    RealizePalette(memory);
    PatBlt(memory, 0, 0, 30, 20, WHITENESS);
    EXPECT_EQ(d.mhandleToDisplay(memory, 2, 3, 12, 9, 1, 0, nullptr, 0, 0, RGB(255, 0, 0), 0, 0), 1);
    EXPECT_EQ(GetPixel(memory, 2, 3), RGB(255, 0, 0));
    EXPECT_EQ(GetPixel(memory, 11, 8), RGB(255, 0, 0));
    // The view runs from (2, 3) up to but not including (12, 9), so (11, 8) is its last pixel and
    // column 12 keeps the white.
    EXPECT_EQ(GetPixel(memory, 12, 8), RGB(255, 255, 255));
    // A dark gray, 69 after gamma, takes the nearest colour of the palette, the cube level 70 (reduced too).
    EXPECT_EQ(d.mhandleToDisplay(memory, 0, 0, 5, 5, -3, 0, nullptr, 0, 0, RGB(19, 19, 19), 0, 0), 1);
    // The last pixel of the 5 x 5 view is filled too, so the reduction of 1:3 does not shrink the
    // filled area.
    EXPECT_EQ(GetPixel(memory, 4, 4), RGB(70, 70, 70));
    SelectPalette(memory, static_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE)), FALSE);
    DeleteObject(cube);
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(HWND{}, screen);
}
