// The conversion exports over real images: one table over every export (kinds of the results, the source left
// as it was, a wrong source refused, nothing left behind, also from images kept in temporary files), the rules
// that fix single bytes, diffusion across batches against a direct model, and a photograph in every form
// written out to look at.
#include "qivcvt.h"
#include "qivmms_guards.h"

#include <win/testing.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

// A plain copy of an image outside the image store: the tests build sources from it and compare
// results with it. At every depth other than 24 and 1 a pixel takes one byte, 4-bit images
// included.
struct Pixels {
    int width = 0, height = 0, bits = 24;
    std::vector<BYTE> bytes; // stored rows, unpadded
    std::vector<RGBQUAD> colors;
    // A row of 83 pixels takes 249 bytes at 24 bits, 83 at 8 or 4 bits and 11 at one bit, where
    // the last byte holds only three pixels.
    std::size_t RowBytes() const { return bits == 24 ? width * 3u : bits == 1 ? (width + 7) / 8u : width * 1u; }
};

// Copies a Pixels into a new image that the caller has to free. Colour entries the source does not
// give stay black, since the header starts zeroed, and the flags matter because gray conversions
// look for IMGF_GRAY.
MHANDLE MakeImage(const Pixels& p, WORD flags = 0)
{
    IMGINFOEXT info{};
    info.header.wBitsPixel = static_cast<WORD>(p.bits);
    info.header.wWidth = static_cast<WORD>(p.width);
    info.header.wHeight = static_cast<WORD>(p.height);
    info.header.wFlags = flags;
    info.header.wXResolution = 150;
    info.header.wYResolution = 150;
    for (std::size_t i = 0; i < p.colors.size() && i < 256; ++i)
        info.colors[i] = p.colors[i];
    const MHANDLE image = QIV_MMS_ALLOCIMGEXT(&info);
    EXPECT_TRUE(mms::IsHandle(image));
    // The lines are held only until the function returns, so the image is no longer locked when a
    // conversion gets it.
    mms::LockedLines lines(image, 0, p.height, mms::Access::Write);
    EXPECT_TRUE(lines);
    for (int y = 0; y < lines.size(); ++y)
        std::copy_n(p.bytes.begin() + std::ptrdiff_t(y) * std::ptrdiff_t(p.RowBytes()), p.RowBytes(), lines[y].begin());
    return image;
}

// Takes the whole image back out, row after row without padding. The depth is the stored one,
// wStoreBits, so that RowBytes matches what the rows really hold; the depth for display,
// wBitsPixel, is checked through Header instead.
Pixels Read(MHANDLE image)
{
    IMGINFOEXT info{};
    EXPECT_FALSE(IsFailure(QIV_MMS_GETIMGINFOEXT(image, &info)));
    Pixels p;
    p.width = info.header.wWidth;
    p.height = info.header.wHeight;
    p.bits = info.header.wStoreBits;
    // All 256 entries are copied however many the image uses, so comparing two copies also notices
    // a change in an unused entry.
    p.colors.assign(info.colors, info.colors + 256);
    mms::LockedLines lines(image, 0, p.height, mms::Access::Read);
    for (int y = 0; y < lines.size(); ++y)
        p.bytes.insert(p.bytes.end(), lines[y].begin(), lines[y].end());
    return p;
}

IMGHEADEREXT Header(MHANDLE image)
{
    IMGHEADEREXT h{};
    QIV_MMS_GETIMGHEADEREXT(image, &h);
    return h;
}

// A photograph of our own making: sky, sun, hills with grass and a lake, with a little grain.
Pixels Photograph(int w, int h)
{
    Pixels p;
    p.width = w;
    p.height = h;
    // A fixed seed makes the picture the same in every run, which comparisons between separate
    // conversions rely on.
    unsigned seed = 12345;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            seed = seed * 1103515245u + 12345u;
            // The remainder runs from 0 to 12, so the grain lies between -6 and 6.
            const int grain = static_cast<int>((seed >> 16) % 13) - 6;
            double r, g, b;
            const double hill = h * (0.55 + 0.08 * std::sin(x * 0.05) + 0.04 * std::sin(x * 0.13 + 1));
            const double sun = std::hypot(x - w * 0.7, y - h * 0.25);
            // The order of the tests matters. The lake lies below the hill line too and must come
            // before the grass, and the sun comes after the hills so that they can cover it.
            if (y > h * 0.8 && x < w * 0.5) {
                r = 30, g = 70 + 40 * std::sin(x * 0.3 + y * 0.5), b = 150; // lake
            } else if (y > hill) {
                r = 60 + 30 * std::sin(x * 0.7) * std::cos(y * 0.4), g = 120 + 60 * (y - hill) / h, b = 40; // grass
            } else if (sun < h * 0.1) {
                r = 255, g = 230, b = 120;
            } else {
                const double t = static_cast<double>(y) / h;
                r = 90 + 120 * t, g = 140 + 80 * t, b = 230 - 20 * t; // sky
            }
            // Channels are stored as red, green, blue. Grain can push a value past either end, as
            // with the sun's red of 255, so it is clamped before it becomes a byte.
            for (double v : {r, g, b})
                p.bytes.push_back(static_cast<BYTE>(std::clamp(static_cast<int>(v) + grain, 0, 255)));
        }
    return p;
}

// Only makes a gray source and is no model of QIV_CVT_RGB24TOGRAY: pure green gives 255 * 6 / 10 =
// 153 here, while the byte rules below expect 150 from the export.
Pixels GrayOf(const Pixels& rgb)
{
    Pixels g{rgb.width, rgb.height, 8, {}, {}};
    for (std::size_t i = 0; i < rgb.bytes.size(); i += 3)
        g.bytes.push_back(static_cast<BYTE>((rgb.bytes[i] * 3 + rgb.bytes[i + 1] * 6 + rgb.bytes[i + 2]) / 10));
    for (int i = 0; i < 256; ++i)
        g.colors.push_back({static_cast<BYTE>(i), static_cast<BYTE>(i), static_cast<BYTE>(i), 0});
    return g;
}

// The index comes from the top two bits of red and of green: red 200 and green 130 give 3 * 4 + 2
// = 14. It never exceeds 15, so the same rule serves a table of 16 and one of 200, of which just
// the first 16 entries are used.
Pixels Indexed(const Pixels& rgb, int colors)
{
    Pixels p{rgb.width, rgb.height, 8, {}, {}};
    // The three multipliers scatter the table, so neighbouring indices have quite different
    // colours and no entry order can be taken for a gray ramp.
    for (int i = 0; i < colors; ++i)
        p.colors.push_back(
            {static_cast<BYTE>(i * 37 % 256), static_cast<BYTE>(i * 91 % 256), static_cast<BYTE>(i * 53 % 256), 0});
    for (std::size_t i = 0; i < rgb.bytes.size(); i += 3)
        p.bytes.push_back(static_cast<BYTE>((rgb.bytes[i] / 64 * 4 + rgb.bytes[i + 1] / 64) % colors));
    return p;
}

Pixels BlackWhite(const Pixels& rgb)
{
    Pixels p{rgb.width, rgb.height, 1, {}, {{0, 0, 0, 0}, {255, 255, 255, 0}}};
    // The bits are only ever set below, so the rows have to start at zero. RowBytes already works
    // because the depth of 1 was given above.
    p.bytes.assign(p.RowBytes() * p.height, 0);
    // Green alone decides between black and white. The leftmost pixel is the highest bit: pixel 10
    // of a row is bit 0x20 of byte 1.
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x)
            if (rgb.bytes[(y * p.width + x) * 3 + 1] > 128)
                p.bytes[y * p.RowBytes() + x / 8] |= static_cast<BYTE>(0x80 >> (x % 8));
    return p;
}

// Writes a result as PPM (colours through its table) for a person to look at.
void WritePicture(const std::string& name, const Pixels& p)
{
    const std::filesystem::path dir = std::filesystem::path(PICTORIX_SOURCE_DIR) / "build" / "convert-pictures";
    std::filesystem::create_directories(dir);
    FILE* f = std::fopen((dir / (name + ".ppm")).c_str(), "wb");
    // A picture that cannot be written is passed over, since nothing in the tests depends on it.
    if (!f)
        return;
    std::fprintf(f, "P6 %d %d 255\n", p.width, p.height);
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) {
            BYTE rgb[3];
            if (p.bits == 24) {
                std::copy_n(&p.bytes[(std::size_t(y) * p.width + x) * 3], 3, rgb);
            } else {
                // One-bit pixels are taken from the high end of the byte, the reverse of the
                // packing in BlackWhite; other depths hold the index in a byte of its own.
                const int index = p.bits == 1 ? (p.bytes[y * p.RowBytes() + x / 8] >> (7 - x % 8)) & 1
                                              : p.bytes[y * p.RowBytes() + x];
                rgb[0] = p.colors[index].rgbRed;
                rgb[1] = p.colors[index].rgbGreen;
                rgb[2] = p.colors[index].rgbBlue;
            }
            std::fwrite(rgb, 1, 3, f);
        }
    std::fclose(f);
}

// The kinds of source image that MakeSource can build.
enum Source { Rgb, Gray, Index8, Index4, Bw };

// One export with the source it needs and the header its result must have. run takes the source
// handle and gives a new image or CVT_FAILED; colors is 0 where the result is true colour and has
// no table.
struct Case {
    const char* name;
    Source source;
    std::function<MHANDLE(MHANDLE)> run;
    int bits, colors;
    WORD flags;
};

// The one table behind the tests that go through every export. It is built on the first call and
// shared afterwards, so an export added here is at once checked for its result, for refusing a
// wrong source and for failing writes.
const std::vector<Case>& Cases()
{
    static const std::vector<Case> cases = {
        {"RGB24TOINDEX8", Rgb, [](MHANDLE s) { return QIV_CVT_RGB24TOINDEX8(s, 1, {}); }, 8, 256, 0},
        {"RGB24TOINDEX8DIFF", Rgb, [](MHANDLE s) { return QIV_CVT_RGB24TOINDEX8DIFF(s, 2, {}); }, 8, 256, 0},
        {"RGB24TOINDEX8PAT", Rgb, [](MHANDLE s) { return QIV_CVT_RGB24TOINDEX8PAT(s, 3, 1, {}); }, 8, 256, 0},
        {"RGB24TOINDEX4", Rgb, [](MHANDLE s) { return QIV_CVT_RGB24TOINDEX4(s, FALSE, {}); }, 4, 16, 0},
        {"RGB24TOINDEX4DIFF", Rgb, [](MHANDLE s) { return QIV_CVT_RGB24TOINDEX4(s, TRUE, {}); }, 4, 16, 0},
        {"RGB24TOINDEX4PAT", Rgb, [](MHANDLE s) { return QIV_CVT_RGB24TOINDEX4PAT(s, 2, {}); }, 4, 16, 0},
        {"RGB24TOADAPTINDEX16", Rgb, [](MHANDLE s) { return QIV_CVT_RGB24TOADAPTINDEX(s, 16, {}); }, 4, 16, 0},
        {"RGB24TOADAPTINDEX256", Rgb, [](MHANDLE s) { return QIV_CVT_RGB24TOADAPTINDEX(s, 256, {}); }, 8, 256, 0},
        {"RGB24TOADAPTINDEXDIFF", Rgb, [](MHANDLE s) { return QIV_CVT_RGB24TOADAPTINDEXDIFF(s, 256, {}); }, 8, 256, 0},
        {"RGB24TOADAPTINDEXPAT16", Rgb, [](MHANDLE s) { return QIV_CVT_RGB24TOADAPTINDEXPAT(s, 16, 0, {}); }, 4, 16, 0},
        {"RGB24TOADAPTINDEXPAT256", Rgb, [](MHANDLE s) { return QIV_CVT_RGB24TOADAPTINDEXPAT(s, 256, 3, {}); }, 8, 256,
         0},
        {"RGB24TOGRAY", Rgb, [](MHANDLE s) { return QIV_CVT_RGB24TOGRAY(s, {}); }, 8, 256, IMGF_GRAY},
        {"INDEXTOGRAY", Index8, [](MHANDLE s) { return QIV_CVT_INDEXTOGRAY(s, {}); }, 8, 256, IMGF_GRAY},
        {"GRAYINDEXTORGB24", Gray, [](MHANDLE s) { return QIV_CVT_GRAYINDEXTORGB24(s, {}); }, 24, 0, 0},
        {"GRAYTOINDEX4", Gray, [](MHANDLE s) { return QIV_CVT_GRAYTOINDEX4(s, FALSE, {}); }, 4, 16, 0},
        {"GRAYTOINDEX4DIFF", Gray, [](MHANDLE s) { return QIV_CVT_GRAYTOINDEX4(s, TRUE, {}); }, 4, 16, 0},
        {"GRAYTOINDEX4PAT", Gray, [](MHANDLE s) { return QIV_CVT_GRAYTOINDEX4PAT(s, 0, {}); }, 4, 16, 0},
        {"GRAYINDEX4TOINDEX8", Index4, [](MHANDLE s) { return QIV_CVT_GRAYINDEX4TOINDEX8(s, FALSE, {}); }, 8, 256, 0},
        {"GRAY8TOINDEX8", Gray, [](MHANDLE s) { return QIV_CVT_GRAYINDEX4TOINDEX8(s, TRUE, {}); }, 8, 256, 0},
        {"INDEX8TOINDEX4", Index8, [](MHANDLE s) { return QIV_CVT_INDEX8TOINDEX4(s, TRUE, {}); }, 4, 16, 0},
        {"INDEX8TOINDEX4PAT", Index8, [](MHANDLE s) { return QIV_CVT_INDEX8TOINDEX4PAT(s, 0, {}); }, 4, 16, 0},
        {"INDEX8TOADAPTINDEX4PAT", Index8, [](MHANDLE s) { return QIV_CVT_INDEX8TOADAPTINDEX4PAT(s, 1, {}); }, 4, 16,
         0},
        {"INDEX8TOADAPTINDEX4", Index8, [](MHANDLE s) { return QIV_CVT_INDEX8TOADAPTINDEX4(s, {}); }, 4, 16, 0},
        {"INDEX8TOADAPTINDEX4DIFF", Index8, [](MHANDLE s) { return QIV_CVT_INDEX8TOADAPTINDEX4DIFF(s, {}); }, 4, 16, 0},
        {"RGB24TOBWPAT", Rgb, [](MHANDLE s) { return QIV_CVT_RGB24TOBWPAT(s, {}); }, 1, 2, 0},
        {"INDEXTOBWPAT", Index8, [](MHANDLE s) { return QIV_CVT_INDEXTOBWPAT(s, {}); }, 1, 2, 0},
        {"BWTOGRAY", Bw, [](MHANDLE s) { return QIV_CVT_BWTOGRAY(s, 2, {}); }, 8, 256, IMGF_GRAY},
        {"BWTORGB24", Bw, [](MHANDLE s) { return QIV_CVT_BWTORGB24(s, 3, {}); }, 24, 0, 0},
        {"GRAYTOBWPAT", Gray, [](MHANDLE s) { return QIV_CVT_GRAYTOBWPAT(s, 2, {}); }, 1, 2, 0},
        {"GRAYTOSCALEBWPAT", Gray, [](MHANDLE s) { return QIV_CVT_GRAYTOSCALEBWPAT(s, 0, 50, 31, 0, 0, 150, {}); }, 1,
         2, 0},
        {"GRAYTOSCALEBWLINEART", Gray,
         [](MHANDLE s) { return QIV_CVT_GRAYTOSCALEBWLINEART(s, 100, 0, 0, 300, 300, 100, {}); }, 1, 2, 0},
        {"GRAYTOSCALEBWDIFF", Gray, [](MHANDLE s) { return QIV_CVT_GRAYTOSCALEBWDIFF(s, 200, 90, 0, 0, 80, {}); }, 1, 2,
         0},
        {"RGB24TOSCALEBWPAT", Rgb, [](MHANDLE s) { return QIV_CVT_RGB24TOSCALEBWPAT(s, 3, 64, 48, 72, 72, {}); }, 1, 2,
         0},
        {"RGB24TOBWLINEART", Rgb, [](MHANDLE s) { return QIV_CVT_RGB24TOBWLINEART(s, 127, {}); }, 1, 2, 0},
        {"RGB24TOBWPATTERN", Rgb, [](MHANDLE s) { return QIV_CVT_RGB24TOBWPATTERN(s, 1, {}); }, 1, 2, 0},
        {"RGB24TOBWERRORDIFF", Rgb, [](MHANDLE s) { return QIV_CVT_RGB24TOBWERRORDIFF(s, {}); }, 1, 2, 0},
        {"INDEXTOBWLINEART", Index8, [](MHANDLE s) { return QIV_CVT_INDEXTOBWLINEART(s, 90, {}); }, 1, 2, 0},
        {"INDEXTOBWPATTERN", Index8, [](MHANDLE s) { return QIV_CVT_INDEXTOBWPATTERN(s, 3, {}); }, 1, 2, 0},
        {"INDEXTOBWERRORDIFF", Index8, [](MHANDLE s) { return QIV_CVT_INDEXTOBWERRORDIFF(s, {}); }, 1, 2, 0},
    };
    return cases;
}

// Builds a new image of the wanted kind from the photograph; the caller frees it. The 4-bit source
// is an 8-bit one limited to 16 colours, whose depth alone is changed, because its pixels still
// take one byte each.
MHANDLE MakeSource(Source kind, const Pixels& photo)
{
    switch (kind) {
    case Rgb: return MakeImage(photo);
    case Gray: return MakeImage(GrayOf(photo), IMGF_GRAY);
    case Index8: return MakeImage(Indexed(photo, 200));
    case Index4: {
        Pixels p = Indexed(photo, 16);
        p.bits = 4;
        return MakeImage(p);
    }
    case Bw: return MakeImage(BlackWhite(photo));
    }
    return 0;
}

// Holds nearly all global memory, so that new blocks go to temporary files.
class MemoryBallast {
public:
    MemoryBallast()
    {
        // A small heap keeps the ballast small: a block of the whole default heap is slow to make under the
        // address sanitizer.
        win::testing::SetMemoryBudget(64ull << 20);
        // Leaves 0x10000 bytes, 64 KB, unclaimed for small blocks. If no more than that is free to
        // begin with, no block is taken at all.
        const DWORD free = GetFreeSpace(0);
        if (free > 0x10000)
            block_ = GlobalAlloc(GMEM_MOVEABLE, free - 0x10000);
    }
    ~MemoryBallast()
    {
        if (block_)
            GlobalFree(block_);
    }
    // Copies are ruled out because each would free the same block.
    MemoryBallast(const MemoryBallast&) = delete;
    MemoryBallast& operator=(const MemoryBallast&) = delete;

private:
    HGLOBAL block_{};
};

} // namespace

TEST(Conversions, EveryExportMakesItsKindAndLeavesTheSourceAsItWas)
{
    const Pixels photo = Photograph(83, 70); // three batches, the last one short
    for (const bool onDisk : {false, true}) {
        for (const Case& c : Cases()) {
            SCOPED_TRACE(std::string(c.name) + (onDisk ? " from a temporary file" : ""));
            // Counted before the source is made, so once result and source are freed the number
            // must match again. A block that the conversion forgot would show up here under the
            // name of its export.
            const unsigned globals = win::testing::CountKernelObjects().globalBlocks;
            const MHANDLE source = MakeSource(c.source, photo);
            const Pixels before = Read(source);
            MHANDLE result = 0;
            {
                // The ballast exists only while the conversion runs. The source was made before it
                // and stays in memory; the result is made under pressure and lands in a file, and
                // the memory is free again when the result is read.
                std::optional<MemoryBallast> ballast;
                if (onDisk)
                    ballast.emplace();
                result = c.run(source);
            }
            ASSERT_TRUE(mms::IsHandle(result));
            EXPECT_EQ(MmsKind(result), onDisk ? MMS_KIND_FILE : MMS_KIND_MEMORY);
            const IMGHEADEREXT h = Header(result);
            EXPECT_EQ(h.wBitsPixel, c.bits);
            EXPECT_EQ(h.wColorsUsed, c.colors == 0 ? 0 : c.colors);
            EXPECT_EQ(h.wFlags, c.flags);
            // A full second copy of the source, rows and colour table, catches a conversion that
            // works in its source's own lines.
            const Pixels after = Read(source);
            EXPECT_EQ(after.bytes, before.bytes);
            EXPECT_EQ(after.colors, before.colors);
            if (!onDisk)
                WritePicture(c.name, Read(result));
            QIV_MMS_FREEIMG(result);
            QIV_MMS_FREEIMG(source);
            EXPECT_EQ(win::testing::CountKernelObjects().globalBlocks, globals);
        }
    }
}

TEST(Conversions, AWrongSourceOrArgumentIsRefused)
{
    const Pixels photo = Photograph(20, 10);
    const unsigned globals = win::testing::CountKernelObjects().globalBlocks;
    const MHANDLE gray = MakeSource(Gray, photo);
    const MHANDLE rgb = MakeSource(Rgb, photo);
    for (const Case& c : Cases()) {
        // Exports for true colour get the gray image and all the others get the true-colour one,
        // so every case meets a source of the wrong kind.
        const MHANDLE wrong = c.source == Rgb ? gray : rgb;
        EXPECT_EQ(c.run(wrong), CVT_FAILED) << c.name;
    }
    // Arguments just past their limits, with a source of the right kind so that only the argument
    // can be the reason. Methods 0 and 4 lie outside the 1 to 3 that the table uses, and 15 and
    // 257 outside 16 to 256 colours. The pattern variant takes 16 and 256 but not 100.
    EXPECT_EQ(QIV_CVT_RGB24TOINDEX8(rgb, 0, {}), CVT_FAILED);
    EXPECT_EQ(QIV_CVT_RGB24TOINDEX8DIFF(rgb, 4, {}), CVT_FAILED);
    EXPECT_EQ(QIV_CVT_RGB24TOADAPTINDEX(rgb, 15, {}), CVT_FAILED);
    EXPECT_EQ(QIV_CVT_RGB24TOADAPTINDEX(rgb, 257, {}), CVT_FAILED);
    EXPECT_EQ(QIV_CVT_RGB24TOADAPTINDEXPAT(rgb, 100, 0, {}), CVT_FAILED);
    EXPECT_EQ(QIV_CVT_GRAYTOSCALEBWDIFF(gray, 0, 0, 0, 0, 0, {}), CVT_FAILED);
    EXPECT_EQ(QIV_CVT_GRAYTOSCALEBWDIFF(gray, 0, 0, 0, 0, 800, {}), CVT_FAILED);
    EXPECT_EQ(QIV_CVT_GRAYTOSCALEBWPAT(gray, 0, -5, 10, 0, 0, 100, {}), CVT_FAILED);
    EXPECT_EQ(QIV_CVT_BWTOGRAY(MakeSource(Bw, photo), 0, {}), CVT_FAILED);
    // The highest scale that is accepted: 799 works where 800 was refused above.
    const MHANDLE ok = QIV_CVT_GRAYTOSCALEBWDIFF(gray, 0, 0, 0, 0, 799, {});
    EXPECT_TRUE(mms::IsHandle(ok));
    QIV_MMS_FREEIMG(ok);
    QIV_MMS_FREEIMG(gray);
    QIV_MMS_FREEIMG(rgb);
    EXPECT_GE(win::testing::CountKernelObjects().globalBlocks, globals);
}

TEST(Conversions, SingleByteRules)
{
    // Gray of pure grays and of weighted colours.
    Pixels p{4, 1, 24, {4, 4, 4, 0, 255, 0, 0, 0, 255, 128, 128, 0}, {}};
    const MHANDLE rgb = MakeImage(p);
    const MHANDLE gray = QIV_CVT_RGB24TOGRAY(rgb, {});
    EXPECT_EQ(Read(gray).bytes, (std::vector<BYTE>{4, 150, 28, 114}));
    // Threshold 127: 127 black, 128 white.
    Pixels levels{3, 1, 8, {127, 128, 0}, {}};
    const MHANDLE g = MakeImage(levels, IMGF_GRAY);
    const MHANDLE bw = QIV_CVT_GRAYTOSCALEBWLINEART(g, 127, 0, 0, 0, 0, 100, {});
    // Only the top three bits are pixels, so the mask leaves out the padding of the byte. 0x40 is
    // the middle pixel alone: 127 black, 128 white, 0 black.
    EXPECT_EQ(Read(bw).bytes[0] & 0xE0, 0x40);
    // Cells: 17 x 9 with cells of 4 gives 4 x 2; all white cells of 2 give 255.
    Pixels white{17, 9, 1, std::vector<BYTE>(std::size_t{3} * 9, 0xFF), {{0, 0, 0, 0}, {255, 255, 255, 0}}};
    // Seventeen pixels need three bytes a row, hence 3 * 9 bytes. The column and the row left over
    // after whole cells of 4 are dropped: 17 / 4 = 4 and 9 / 4 = 2.
    const MHANDLE w = MakeImage(white);
    const MHANDLE cells = QIV_CVT_BWTOGRAY(w, 4, {});
    EXPECT_EQ(Header(cells).wWidth, 4);
    EXPECT_EQ(Header(cells).wHeight, 2);
    EXPECT_EQ(Read(cells).bytes, std::vector<BYTE>(8, 255));
    // An indexed image to true colour writes R, G, B of its table.
    Pixels indexed{2, 1, 8, {3, 3}, std::vector<RGBQUAD>(4, RGBQUAD{0, 0, 0, 0})};
    // RGBQUAD starts with blue, so this entry is blue 10, green 20, red 30. The pixels must come
    // out as 30, 20, 10, which a conversion that copied the table bytes in their stored order
    // would get wrong.
    indexed.colors[3] = {10, 20, 30, 0};
    const MHANDLE ix = MakeImage(indexed);
    const MHANDLE tc = QIV_CVT_GRAYINDEXTORGB24(ix, {});
    EXPECT_EQ(Read(tc).bytes, (std::vector<BYTE>{30, 20, 10, 30, 20, 10}));
    for (MHANDLE h : {rgb, gray, g, bw, w, cells, ix, tc})
        QIV_MMS_FREEIMG(h);
}

TEST(Conversions, FewColoursSurviveTheAdaptivePalette)
{
    Pixels p{40, 40, 24, {}, {}};
    const BYTE colours[12][3] = {{0, 0, 0},   {255, 255, 255}, {200, 10, 10}, {10, 200, 10},
                                 {9, 9, 250}, {128, 64, 32},   {33, 99, 166}, {250, 250, 0},
                                 {1, 2, 3},   {77, 77, 77},    {140, 0, 140}, {0, 140, 140}};
    // Blocks of 5 by 7 pixels run through the twelve colours. x / 5 + y / 7 reaches from 0 to 12,
    // so every colour occurs.
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x)
            for (int c = 0; c < 3; ++c)
                p.bytes.push_back(colours[(x / 5 + y / 7) % 12][c]);
    const MHANDLE source = MakeImage(p);
    // The plus turns each lambda into a plain function pointer, which gives both the one type that
    // the list needs. With every colour present in the table diffusion has no error to spread, so
    // both conversions must return the exact colours.
    for (auto convert : {+[](MHANDLE s) { return QIV_CVT_RGB24TOADAPTINDEX(s, 16, {}); },
                         +[](MHANDLE s) { return QIV_CVT_RGB24TOADAPTINDEXDIFF(s, 256, {}); }}) {
        const MHANDLE result = convert(source);
        const Pixels out = Read(result);
        for (std::size_t i = 0; i < out.bytes.size(); ++i) {
            const RGBQUAD c = out.colors[out.bytes[i]];
            // Assertions rather than expectations, so that a wrong palette stops at the first
            // pixel and does not report all 1600.
            ASSERT_EQ(c.rgbRed, p.bytes[3 * i]);
            ASSERT_EQ(c.rgbGreen, p.bytes[3 * i + 1]);
            ASSERT_EQ(c.rgbBlue, p.bytes[3 * i + 2]);
        }
        QIV_MMS_FREEIMG(result);
    }
    QIV_MMS_FREEIMG(source);
}

TEST(Conversions, TheOctreeKeepsTwoEntriesSpareBelowTheColoursAskedFor)
{
    // 300 colours, spread over the whole cube.
    Pixels p{30, 10, 24, {}, {}};
    // The three factors repeat after 256 pixels, and the term i / 256 * 7 keeps the last 44 apart
    // from the first: pixel 0 is (0, 0, 0) and pixel 256 is (0, 0, 7).
    for (int i = 0; i < 300; ++i)
        for (const int c : {i * 37 % 256, i * 91 % 256, (i * 53 + i / 256 * 7) % 256})
            p.bytes.push_back(static_cast<BYTE>(c));
    const MHANDLE source = MakeImage(p);
    for (const WORD colours : {WORD{256}, WORD{100}}) {
        SCOPED_TRACE(colours);
        const MHANDLE result = QIV_CVT_RGB24TOADAPTINDEX(source, colours, {});
        ASSERT_TRUE(mms::IsHandle(result));
        EXPECT_EQ(Header(result).wBitsPixel, 8);
        const Pixels out = Read(result);
        const std::set<BYTE> used(out.bytes.begin(), out.bytes.end());
        // At most 254 different indices for 256 colours and 98 for 100.
        EXPECT_LE(used.size(), colours - 2u);
        // The set is ordered, so its last element is the highest index in use. Every entry behind
        // it, up to the number asked for, must be white.
        for (std::size_t k = *used.rbegin() + 1u; k < colours; ++k)
            EXPECT_EQ(out.colors[k], (RGBQUAD{255, 255, 255, 0})) << "entry " << k << " after the last leaf";
        QIV_MMS_FREEIMG(result);
    }
    QIV_MMS_FREEIMG(source);
}

// Serpentine diffusion of one gray channel onto 16 levels, written directly from the rule.
std::vector<BYTE> ModelGray16Diffusion(const std::vector<BYTE>& gray, int w, int h)
{
    // One spare row below and one spare column on each side take the error that falls outside the
    // image, so the loop needs no edge tests. Pixel x therefore uses column x + 1.
    std::vector<std::vector<int>> err(h + 1, std::vector<int>(w + 2, 0));
    std::vector<BYTE> out(gray.size());
    for (int y = 0; y < h; ++y) {
        // Even rows run left to right and odd rows back. The weights below use dir, so the pattern
        // is mirrored along with the direction.
        const int dir = (y % 2) ? -1 : 1;
        for (int n = 0, x = dir > 0 ? 0 : w - 1; n < w; ++n, x += dir) {
            // Errors are summed in sixteenths and divided once, when the pixel is reached;
            // dividing each share on its own would round differently.
            const int t = gray[y * w + x] + (err[y][x + 1] >> 4);
            // The 16 levels lie 17 apart, and adding 8 picks the nearest: 100 gives 108 / 17 = 6,
            // the level 102. The error of -2 then passes on as -14, -10, -6 and -2 sixteenths.
            const int index = (std::clamp(t, 0, 255) + 8) / 17;
            // The error is taken from the unclamped value. 260 gets level 15, which is 255, and
            // still hands on 5.
            const int e = t - 17 * index;
            err[y][x + 1 + dir] += 7 * e;
            err[y + 1][x + 1] += 5 * e;
            err[y + 1][x + 1 - dir] += 3 * e;
            err[y + 1][x + 1 + dir] += e;
            out[y * w + x] = static_cast<BYTE>(index);
        }
    }
    return out;
}

TEST(Conversions, DiffusionCarriesAcrossBatches)
{
    // With 75 rows the conversion needs more than one batch. If the error row or the running
    // direction were lost where one batch ends, the rows below would differ from the model, which
    // knows no batches.
    const Pixels photo = Photograph(23, 75);
    const Pixels gray = GrayOf(photo);
    const MHANDLE source = MakeImage(gray, IMGF_GRAY);
    const MHANDLE result = QIV_CVT_GRAYTOINDEX4(source, TRUE, {});
    EXPECT_EQ(Read(result).bytes, ModelGray16Diffusion(gray.bytes, 23, 75));
    QIV_MMS_FREEIMG(result);
    QIV_MMS_FREEIMG(source);
}

namespace {

// One progress message as it arrived. The text is copied at once, because lParam only points to a
// string of the sender, which need not live longer than the call.
struct MeterMessage {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    std::string text;
};
// Filled by MeterProc and read through Positions. No fixture empties it, so each test clears it
// before the conversion it wants to watch.
std::vector<MeterMessage> g_meter;

LRESULT MeterProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == STB_SETTEXT || message == STB_PROGRESS || message == STB_ESCHINT) {
        g_meter.push_back({message, wParam, lParam,
                           message == STB_SETTEXT ? std::string(reinterpret_cast<const char*>(lParam)) : ""});
        // 1 tells the conversion to go on. This window never asks for a stop, so a conversion that
        // ends early has another reason.
        return 1;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

// The class and the window are made on the first call and reused by all progress tests. The window
// stays hidden; it only has to receive messages.
HWND MeterWindow()
{
    static HWND meter = [] {
        WNDCLASS wc{};
        wc.lpfnWndProc = MeterProc;
        wc.lpszClassName = "testMeter";
        RegisterClass(&wc);
        return CreateWindow("testMeter", "", WS_OVERLAPPEDWINDOW, 0, 0, 50, 20, HWND{}, HMENU{}, HINSTANCE{}, nullptr);
    }();
    return meter;
}

std::vector<int> Positions()
{
    std::vector<int> positions;
    for (const MeterMessage& m : g_meter)
        if (m.message == STB_PROGRESS && m.wParam == METER_POS)
            positions.push_back(LOWORD(static_cast<DWORD>(m.lParam)));
    // The position is the low word of lParam, while METER_RANGE has its limit in the high word.
    return positions;
}

// The positions first .. first + count - 1, then the end mark when there is one.
std::vector<int> Lines(int first, int count, std::optional<int> end = {})
{
    std::vector<int> positions;
    positions.reserve(static_cast<std::size_t>(count) + 1);
    for (int i = 0; i < count; ++i)
        positions.push_back(first + i);
    if (end)
        positions.push_back(*end);
    return positions;
}

} // namespace

// Checks the whole conversation for an image of 40 lines: the text, the Escape hint and the range
// in that order, then the positions 0 to 39. The closing 41 is one more than the range and marks
// the end.
TEST(Progress, TextHintRangeAndEveryLine)
{
    const MHANDLE source = MakeImage(Photograph(10, 40));
    g_meter.clear();
    const MHANDLE result = QIV_CVT_RGB24TOGRAY(source, MeterWindow());
    ASSERT_TRUE(mms::IsHandle(result));
    ASSERT_GE(g_meter.size(), 3u);
    EXPECT_EQ(g_meter[0].message, STB_SETTEXT);
    EXPECT_EQ(g_meter[0].text, "Converting to Grayscale ...");
    EXPECT_EQ(g_meter[1].message, STB_ESCHINT);
    EXPECT_EQ(g_meter[2].wParam, METER_RANGE);
    EXPECT_EQ(HIWORD(static_cast<DWORD>(g_meter[2].lParam)), 40);
    EXPECT_EQ(Positions(), Lines(0, 40, 41));
    // Without a meter window nothing is sent at all.
    g_meter.clear();
    const MHANDLE quiet = QIV_CVT_RGB24TOGRAY(source, HWND{});
    EXPECT_TRUE(g_meter.empty());
    for (MHANDLE h : {source, result, quiet})
        QIV_MMS_FREEIMG(h);
}

TEST(Progress, EachFamilyCountsItsOwnLines)
{
    constexpr int kHeight = 40;
    const Pixels photo = Photograph(24, kHeight);
    const MHANDLE rgb = MakeImage(photo);
    const MHANDLE gray = MakeImage(GrayOf(photo), IMGF_GRAY);
    Pixels bw{24, kHeight, 1, std::vector<BYTE>(std::size_t{3} * kHeight, 0x5A), {{0, 0, 0, 0}, {255, 255, 255, 0}}};
    const MHANDLE mono = MakeImage(bw);
    const auto concat = [](std::vector<int> a, const std::vector<int>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    // The lines that count differ from export to export: source lines, output lines, or two passes
    // over the source. The expected range is that of the first METER_RANGE message only, which
    // matters for the last case because it consists of two complete runs.
    const struct {
        const char* name;
        std::function<MHANDLE(HWND)> run;
        int range;                  // of the first run
        std::vector<int> positions; // empty: strictly rising, then range + 1
    } cases[] = {
        {"octree: the palette pass, then the mapping pass",
         [&](HWND m) { return QIV_CVT_RGB24TOADAPTINDEX(rgb, 16, m); }, 2 * kHeight,
         concat(Lines(0, kHeight), Lines(kHeight, kHeight, 2 * kHeight + 1))},
        {"adaptive cube", [&](HWND m) { return QIV_CVT_RGB24TOADAPTINDEXPAT(rgb, 16, 0, m); }, kHeight, {}},
        {"resizing: each output line before it is made",
         [&](HWND m) { return QIV_CVT_GRAYTOSCALEBWDIFF(gray, 30, 25, 0, 0, 100, m); }, 25, Lines(0, 25, 26)},
        {"cells: each output line", [&](HWND m) { return QIV_CVT_BWTOGRAY(mono, 4, m); }, kHeight / 4,
         Lines(0, kHeight / 4, kHeight / 4 + 1)},
        {"gray, then error diffusion", [&](HWND m) { return QIV_CVT_RGB24TOBWERRORDIFF(rgb, m); }, kHeight,
         concat(Lines(0, kHeight, kHeight + 1), Lines(0, kHeight, kHeight + 1))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        g_meter.clear();
        const MHANDLE result = c.run(MeterWindow());
        ASSERT_TRUE(mms::IsHandle(result));
        QIV_MMS_FREEIMG(result);
        // Looks for the first range message instead of a fixed place in the list, so the number of
        // messages before it does not matter.
        const auto range = std::find_if(g_meter.begin(), g_meter.end(), [](const MeterMessage& m) {
            return m.message == STB_PROGRESS && m.wParam == METER_RANGE;
        });
        ASSERT_NE(range, g_meter.end());
        EXPECT_EQ(HIWORD(static_cast<DWORD>(range->lParam)), c.range);
        const std::vector<int> positions = Positions();
        // A case without a list is held to the looser rule only: positions strictly rising and
        // ending at range + 1.
        if (!c.positions.empty()) {
            EXPECT_EQ(positions, c.positions);
            continue;
        }
        ASSERT_FALSE(positions.empty());
        EXPECT_EQ(positions.back(), c.range + 1);
        EXPECT_TRUE(std::is_sorted(positions.begin(), positions.end()) &&
                    std::adjacent_find(positions.begin(), positions.end()) == positions.end())
            << "a position only when it exceeds the highest sent so far";
    }
    // The two runs of the error diffusion from true colour tell their own texts.
    std::vector<std::string> texts;
    // g_meter was cleared at the start of each case, so it now holds the messages of the last one
    // alone. The diffusion has to stay last in the table for this check.
    for (const MeterMessage& m : g_meter)
        if (m.message == STB_SETTEXT)
            texts.push_back(m.text);
    EXPECT_EQ(texts, (std::vector<std::string>{"Converting to Grayscale ...", "Converting to Black/White ..."}));
    for (MHANDLE h : {rgb, gray, mono})
        QIV_MMS_FREEIMG(h);
}

TEST(Progress, EscapeEndsAfterTheBatchAndLeavesNothing)
{
    const MHANDLE source = MakeImage(Photograph(30, 100));
    const unsigned globals = win::testing::CountKernelObjects().globalBlocks;
    for (auto convert : {+[](MHANDLE s, HWND m) { return QIV_CVT_RGB24TOINDEX8DIFF(s, 1, m); },
                         +[](MHANDLE s, HWND m) { return QIV_CVT_RGB24TOADAPTINDEXDIFF(s, 256, m); },
                         +[](MHANDLE s, HWND m) { return QIV_CVT_RGB24TOADAPTINDEXPAT(s, 16, 0, m); },
                         +[](MHANDLE s, HWND m) { return QIV_CVT_RGB24TOBWERRORDIFF(s, m); }}) {
        g_meter.clear();
        // The key is posted before the conversion starts and waits in the queue, so the conversion
        // must look for it by itself. Every round posts a new one because the round before used
        // its key up.
        PostMessage(MeterWindow(), WM_KEYDOWN, VK_ESCAPE, 0);
        EXPECT_EQ(convert(source, MeterWindow()), CVT_FAILED);
        const std::vector<int> positions = Positions();
        ASSERT_FALSE(positions.empty());
        // The image has 100 lines, so a conversion that overlooked the key until its end would
        // send far more positions than this.
        EXPECT_LE(positions.size(), 34u) << "stops after the first batch";
        EXPECT_EQ(win::testing::CountKernelObjects().globalBlocks, globals);
    }
    QIV_MMS_FREEIMG(source);
}

TEST(Failures, ANewImageThatCannotBeMadeLeavesNothing)
{
    const MHANDLE source = MakeImage(Photograph(64, 64));
    const unsigned globals = win::testing::CountKernelObjects().globalBlocks;
    {
        // The source exists already and stays in memory. Only the new image meets the shortage and
        // goes to a file, whose first write then fails.
        MemoryBallast ballast;
        win::testing::FailWrite(1); // the temporary file of the new image cannot be written
        EXPECT_EQ(QIV_CVT_RGB24TOINDEX8(source, 1, HWND{}), CVT_FAILED);
        win::testing::ResetTestHooks();
    }
    // Discards any message the failure put up, so that it does not count in a later test.
    win::testing::TakeMessageBoxes();
    EXPECT_EQ(win::testing::CountKernelObjects().globalBlocks, globals);
    QIV_MMS_FREEIMG(source);
}

TEST(Failures, AFailedWriteGivesMinusOneOrTheWholeImage)
{
    // The new image lives in a temporary file and one of the file writes fails. The result is -1 with nothing
    // left behind, or the whole converted image: never a partly written one.
    const MHANDLE source = MakeImage(Photograph(40, 200));
    // Made without shortage or failing writes, as the measure for every run that claims to have
    // succeeded.
    const MHANDLE reference = QIV_CVT_RGB24TOGRAY(source, HWND{});
    const Pixels expected = Read(reference);
    const unsigned globals = win::testing::CountKernelObjects().globalBlocks;
    int failed = 0;
    // Each round fails a later write. Early ones hit the making of the image, later ones its
    // lines, and a number beyond the last write fails nothing, so the conversion has to succeed.
    for (unsigned n = 1; n <= 40; ++n) {
        MHANDLE result = 0;
        {
            // The inner block ends the shortage before the result is compared; the hooks are reset
            // first, so reading the image back cannot fail on purpose.
            MemoryBallast ballast;
            win::testing::FailWrite(n);
            result = QIV_CVT_RGB24TOGRAY(source, HWND{});
            win::testing::ResetTestHooks();
        }
        win::testing::TakeMessageBoxes();
        if (result == CVT_FAILED) {
            ++failed;
        } else {
            ASSERT_TRUE(mms::IsHandle(result)) << "write " << n;
            EXPECT_EQ(Read(result).bytes, expected.bytes) << "write " << n;
            QIV_MMS_FREEIMG(result);
        }
        EXPECT_EQ(win::testing::CountKernelObjects().globalBlocks, globals) << "write " << n;
    }
    EXPECT_GT(failed, 0);
    QIV_MMS_FREEIMG(reference);
    QIV_MMS_FREEIMG(source);
}

TEST(Failures, EveryExportGivesMinusOneOrTheWholeImageWhenItsLinesCannotBeLocked)
{
    // The new image lives in a temporary file, so its lines are locked through file writes; the Nth write fails.
    const Pixels photo = Photograph(83, 70);
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.name);
        const MHANDLE source = MakeSource(c.source, photo);
        const Pixels before = Read(source);
        MHANDLE reference = 0;
        {
            // The reference goes through a temporary file as well, so the runs below differ from
            // it only by the failing write.
            MemoryBallast ballast;
            reference = c.run(source);
        }
        ASSERT_TRUE(mms::IsHandle(reference));
        const Pixels expected = Read(reference);
        QIV_MMS_FREEIMG(reference);
        const unsigned globals = win::testing::CountKernelObjects().globalBlocks;
        int failed = 0;
        for (unsigned n = 1; n <= 12; ++n) {
            MHANDLE result = 0;
            {
                MemoryBallast ballast;
                win::testing::FailWrite(n);
                result = c.run(source);
                win::testing::ResetTestHooks();
            }
            win::testing::TakeMessageBoxes();
            if (result == CVT_FAILED) {
                ++failed;
            } else {
                ASSERT_TRUE(mms::IsHandle(result)) << "write " << n;
                EXPECT_EQ(Read(result).bytes, expected.bytes) << "write " << n;
                QIV_MMS_FREEIMG(result);
            }
            EXPECT_EQ(win::testing::CountKernelObjects().globalBlocks, globals) << "write " << n;
        }
        // One failure could be the creation of the image. More than one shows that a write during
        // the conversion itself failed and was reported too.
        EXPECT_GT(failed, 1) << "a failure after the new image was made";
        // After twelve runs, failed and successful ones, the source must still hold its original
        // rows.
        EXPECT_EQ(Read(source).bytes, before.bytes);
        QIV_MMS_FREEIMG(source);
    }
}
