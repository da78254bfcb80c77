// The codecs of QFORMAT1 against the judges (netpbm, ImageMagick) and hand-written bytes.
#include <gtest/gtest.h>

#include "../../formats/common/pixels.h"
#include "../../formats/qformat1/codecs1.h"
#include "judge.h"

namespace formats {
namespace {

using namespace formats::testing;

using Read1 = Outcome1 (*)(Reader&, ImageSink&, Progress&);

Outcome1 ReadIcon(Reader& in, ImageSink& sink, Progress& progress)
{
    return LoadIconFile(in, sink, progress, ScreenTraits{}, false);
}

Outcome1 Load1(Read1 read, const std::vector<BYTE>& bytes, Raster& image)
{
    MemorySource source(bytes);
    Reader in(source);
    NoProgress progress;
    return read(in, image, progress);
}

std::vector<BYTE> Write1(Raster image, int format, WORD option = FMT1_OPTION_PALETTE)
{
    MemorySink sink;
    Writer out(sink);
    NoProgress progress;
    Outcome1 r;
    switch (format) {
    case FMT_RAS: r = SaveSunRaster(image, out, progress, option); break;
    case FMT_IMG: r = SaveGemImg(image, out, progress); break;
    case FMT_MSP: r = SaveMsp(image, out, progress); break;
    case FMT_MAC: r = SaveMacPaint(image, out, progress); break;
    case FMT_CLP: r = SaveClipboardFile(image, out, progress); break;
    default: r = SaveIconFile(image, out, progress, ScreenTraits{});
    }
    EXPECT_EQ(r.result, 1u);
    out.Flush();
    return sink.Bytes();
}

Read1 ReaderOf(int format)
{
    switch (format) {
    case FMT_RAS: return LoadSunRaster;
    case FMT_IMG: return LoadGemImg;
    case FMT_MSP: return LoadMsp;
    case FMT_MAC: return LoadMacPaint;
    case FMT_CLP: return LoadClipboardFile;
    default: return ReadIcon;
    }
}

struct Case {
    const char* name;
    WORD bits;
    bool gray;
    DWORD width, height;
    int format;
    const char* make;  // a judge's file {out} from the PPM {in}; empty: none
    const char* judge; // a PNM {out} from our file {in}
    WORD option = FMT1_OPTION_PALETTE;
    bool redBlueExchanged = false; // the judge's type-3 Sun file is red first; ours are kept blue first
};

Picture RedBlueExchanged(Picture p)
{
    for (Rgb8& c : p.pixels)
        std::swap(c.r, c.b);
    return p;
}

std::string Fill(std::string command, const std::string& in, const std::string& out)
{
    for (auto [key, value] : {std::pair{std::string("{in}"), in}, std::pair{std::string("{out}"), out}})
        for (std::size_t at; (at = command.find(key)) != std::string::npos;)
            command.replace(at, key.size(), value);
    return command;
}

class Judged1 : public ::testing::TestWithParam<Case> {};

TEST_P(Judged1, BothWays)
{
    const Case& c = GetParam();
    TempDir dir;
    const Raster source = Noise(c.bits, c.width, c.height, c.width + c.bits, c.gray);
    if (*c.make) {
        WritePpm(dir / "in.ppm", Colors(source));
        ASSERT_EQ(RunTool(Fill(c.make, dir / "in.ppm", dir / "theirs")), 0);
        Raster image;
        const Outcome1 r = Load1(ReaderOf(c.format), ReadFile(dir / "theirs"), image);
        ASSERT_EQ(r.result, 0u) << r.text;
        EXPECT_EQ(Colors(image), c.redBlueExchanged ? RedBlueExchanged(Colors(source)) : Colors(source));
        EXPECT_EQ(image.Shape().fileType, c.format);
    }
    if (*c.judge) {
        WriteFile(dir / "ours", Write1(source, c.format, c.option));
        ASSERT_EQ(RunTool(Fill(c.judge, dir / "ours", dir / "back.pnm")), 0);
        EXPECT_EQ(ReadPnm(dir / "back.pnm"), Colors(source));
        Raster back;
        ASSERT_EQ(Load1(ReaderOf(c.format), ReadFile(dir / "ours"), back).result, 0u);
        EXPECT_EQ(Colors(back), Colors(source));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Formats, Judged1,
    ::testing::Values(
        // pnmtorast loses pixels at odd 1-bit widths, so its 1-bit files are made at a width of 16. Byte-encoded
        // rows (type 2, option 1) are unpadded, as files already written hold them, while the judges pad them to an
        // even length: those cases have even widths. Type 3 (option 2 at 24 bits) is kept blue first, which the
        // judges read red first, so 24-bit files are judged in type 1.
        Case{"sun1", 1, false, 16, 9, FMT_RAS, "ppmtopgm {in} | pgmtopbm -threshold | pnmtorast -standard > {out}",
             "rasttopnm {in} > {out}", FMT1_OPTION_TRUECOLOR},
        Case{"sun1odd", 1, false, 37, 9, FMT_RAS, "", "rasttopnm {in} > {out}", FMT1_OPTION_TRUECOLOR},
        Case{"sun1rle", 1, false, 16, 9, FMT_RAS, "ppmtopgm {in} | pgmtopbm -threshold | pnmtorast -rle > {out}",
             "rasttopnm {in} > {out}"},
        Case{"sun8", 8, false, 37, 23, FMT_RAS, "pnmtorast -standard {in} > {out}", "rasttopnm {in} > {out}",
             FMT1_OPTION_TRUECOLOR},
        Case{"sun8rle", 8, false, 38, 23, FMT_RAS, "pnmtorast -rle {in} > {out}", "rasttopnm {in} > {out}"},
        Case{"sun8gray", 8, true, 37, 23, FMT_RAS, "ppmtopgm {in} | pnmtorast -standard > {out}",
             "rasttopnm {in} > {out}", FMT1_OPTION_TRUECOLOR},
        Case{"sun4", 4, false, 37, 23, FMT_RAS, "", "rasttopnm {in} > {out}", FMT1_OPTION_TRUECOLOR},
        Case{"sun24", 24, false, 37, 23, FMT_RAS, "pnmtorast -standard {in} > {out}", "rasttopnm {in} > {out}"},
        Case{"sun24im", 24, false, 37, 23, FMT_RAS, "convert {in} SUN:{out}", "convert SUN:{in} -depth 8 ppm:{out}",
             FMT1_OPTION_PALETTE, true},
        Case{"gem1", 1, false, 37, 23, FMT_IMG, "ppmtopgm {in} | pgmtopbm -threshold | pbmtogem > {out}",
             "gemtopnm {in} > {out}"},
        // pbmtomacp writes the bare file with a version-0 header, which is read behind a MacBinary header.
        Case{"mac", 1, false, 576, 720, FMT_MAC,
             "ppmtopgm {in} | pgmtopbm -threshold | pbmtomacp > {out}.raw && (head -c 65 /dev/zero; printf PNTGMPNT; "
             "head -c 55 /dev/zero; cat {out}.raw) > {out}",
             "macptopbm -extraskip 128 {in} > {out}"},
        Case{"ico1", 1, false, 32, 32, FMT_ICO, "ppmtowinicon {in} > {out}", "winicontopam {in} | pamtopnm > {out}"},
        Case{"ico4", 4, false, 32, 32, FMT_ICO, "", "winicontopam {in} | pamtopnm > {out}"},
        Case{"ico4im", 4, false, 32, 32, FMT_ICO, "", "convert ICO:{in} -depth 8 ppm:{out}"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Formats without a judge, and the coders, against hand-written bytes ---------------------------------------

TEST(Msp, RowsAreCodedAndReadBack)
{
    ImageShape shape;
    shape.bitsPixel = 1;
    shape.width = 40;
    shape.height = 2;
    shape.colors[1] = Rgb(255, 255, 255);
    shape.xDpi = shape.yDpi = 150;
    Raster image(shape);
    const BYTE row0[] = {1, 2, 3, 3, 3};
    std::copy(std::begin(row0), std::end(row0), image.Row(0).begin());
    std::fill(image.Row(1).begin(), image.Row(1).end(), BYTE{0xFF});
    const std::vector<BYTE> file = Write1(image, FMT_MSP);
    ASSERT_EQ(file.size(), 32u + 4 + 6 + 3);
    EXPECT_EQ(std::vector<BYTE>(file.begin(), file.begin() + 4), (std::vector<BYTE>{'L', 'i', 'n', 'S'}));
    EXPECT_EQ(file[16] | file[17] << 8, 150);
    EXPECT_EQ(file[32] | file[33] << 8, 6);
    EXPECT_EQ(std::vector<BYTE>(file.begin() + 36, file.end()), (std::vector<BYTE>{2, 1, 2, 0, 3, 3, 0, 5, 0xFF}));
    Raster back;
    ASSERT_EQ(Load1(LoadMsp, file, back).result, 0u);
    EXPECT_EQ(Colors(back), Colors(image));
}

TEST(Msp, FirstVersionRowsAreRaw)
{
    std::vector<BYTE> file = {'D', 'a', 'n', 'M', 16, 0, 2, 0};
    file.resize(32);
    file.insert(file.end(), {0xF0, 0x0F, 0x00, 0xFF});
    Raster image;
    ASSERT_EQ(Load1(LoadMsp, file, image).result, 0u);
    EXPECT_EQ(image.Pixel(0, 0), 1u); // a 1 is white
    EXPECT_EQ(image.Pixel(4, 0), 0u);
    EXPECT_EQ(image.Pixel(15, 1), 1u);
}

TEST(Clipboard, WrittenFileHoldsOneDibEntry)
{
    const Raster picture = Noise(8, 13, 5, 2);
    const std::vector<BYTE> file = Write1(picture, FMT_CLP);
    const DWORD length = file[6] | file[7] << 8 | file[8] << 16;
    EXPECT_EQ(file.size(), length + 93u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(file.data() + 14)), "&DIB Bitmap");
    Raster back;
    ASSERT_EQ(Load1(LoadClipboardFile, file, back).result, 0u);
    EXPECT_EQ(Colors(back), Colors(picture));
    std::vector<BYTE> wrong = file;
    wrong[0] = 0x51;
    Raster none;
    EXPECT_EQ(Load1(LoadClipboardFile, wrong, none).text, text1::kBadClipboardId);
}

TEST(Gem, ReplicationsAndRuns)
{
    // Header of 8 words, 1 plane, pattern length 2, 16 x 4; a replication of 3, then a pattern run of 3.
    std::vector<BYTE> file = {0, 1, 0, 8, 0, 1, 0, 2, 0, 85, 0, 85, 0, 16, 0, 4};
    file.insert(file.end(), {0, 0, 0xFF, 3, 0x80, 2, 0xF0, 0x0F, 0, 1, 0xAA, 0x55});
    Raster image;
    ASSERT_EQ(Load1(LoadGemImg, file, image).result, 0u);
    EXPECT_EQ(image.Shape().xDpi, 300);
    for (DWORD y = 0; y < 3; ++y)
        EXPECT_EQ(image.Row(y)[0], 0x0F); // a 1 in the file is black, colour 0
    EXPECT_EQ(image.Row(3)[0], 0x55);
    EXPECT_EQ(image.Row(3)[1], 0xAA);
    std::vector<BYTE> bad = {0, 1, 0, 8, 0, 1, 0, 1, 0, 85, 0, 85, 0, 16, 0, 1, 0, 0, 0x12};
    Raster none;
    const Outcome1 r = Load1(LoadGemImg, bad, none);
    EXPECT_EQ(r.result, 0xFFFFFFFFu);
    EXPECT_EQ(r.text, text1::kBadData);
}

// Scan lines of a white-on-black 1-bit image (no inversion), token by token: each pass tries a string of unlike
// bytes, a run of 0x00, a run of 0xFF, a one-byte pattern and the lone last byte, in that order.
TEST(Gem, LinesAreCodedInPasses)
{
    std::vector<BYTE> zeros130(130, 0x00);
    const std::vector<std::pair<std::vector<BYTE>, std::vector<BYTE>>> cases = {
        {std::vector<BYTE>(10, 0x00), {0x0A}},
        {{0x00, 0x00, 0xFF, 0x12, 0x34, 0x56}, {0x02, 0x81, 0x80, 0x02, 0x12, 0x34, 0x80, 0x01, 0x56}},
        {zeros130, {0x7F, 0x00, 0x02, 0x00, 0x80, 0x01, 0x00}},
        {{0x12, 0x12, 0x12, 0x34}, {0x00, 0x02, 0x12, 0x80, 0x01, 0x12, 0x80, 0x01, 0x34}},
    };
    for (const auto& [line, tokens] : cases) {
        SCOPED_TRACE(line.size());
        ImageShape shape;
        shape.bitsPixel = 1;
        shape.width = static_cast<DWORD>(8 * line.size());
        shape.height = 1;
        shape.colors[0] = Rgb(255, 255, 255);
        Raster image(shape);
        std::copy(line.begin(), line.end(), image.Row(0).begin());
        const std::vector<BYTE> file = Write1(image, FMT_IMG);
        ASSERT_GE(file.size(), 18u);
        EXPECT_EQ(std::vector<BYTE>(file.begin() + 18, file.end()), tokens);
        Raster back;
        ASSERT_EQ(Load1(LoadGemImg, file, back).result, 0u);
        EXPECT_EQ(Colors(back), Colors(image));
    }
}

// A vertical replication with a count of 0 still gives its line once.
TEST(Gem, ReplicationOfNoneGivesTheLineOnce)
{
    std::vector<BYTE> file = {0, 1, 0, 8, 0, 1, 0, 1, 0, 85, 0, 85, 0, 8, 0, 2};
    file.insert(file.end(), {0, 0, 0xFF, 0, 0x80, 1, 0xF0, 0x80, 1, 0x0F});
    Raster image;
    ASSERT_EQ(Load1(LoadGemImg, file, image).result, 0u);
    EXPECT_EQ(image.Row(0)[0], 0x0F);
    EXPECT_EQ(image.Row(1)[0], 0xF0);
}

TEST(Sun, BothByteOrdersAndTheKeptOrderOfType3)
{
    // A 2 x 1 24-bit file of type 1: blue first.
    std::vector<BYTE> big = {0x59, 0xA6, 0x6A, 0x95, 0, 0, 0, 2, 0, 0, 0, 1, 0, 0, 0, 24,
                             0,    0,    0,    6,    0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0};
    big.insert(big.end(), {1, 2, 3, 4, 5, 6});
    Raster image;
    ASSERT_EQ(Load1(LoadSunRaster, big, image).result, 0u);
    EXPECT_EQ(image.Pixel(0, 0), 0x030201u);
    std::vector<BYTE> little = big;
    for (std::size_t f = 0; f < 8; ++f)
        std::reverse(little.data() + 4 * f, little.data() + 4 * f + 4);
    Raster same;
    ASSERT_EQ(Load1(LoadSunRaster, little, same).result, 0u);
    EXPECT_EQ(Colors(same), Colors(image));
    // Type 3 keeps blue first too, as files written before hold it.
    big[23] = 3;
    Raster three;
    ASSERT_EQ(Load1(LoadSunRaster, big, three).result, 0u);
    EXPECT_EQ(three.Pixel(1, 0), 0x060504u);
    // Byte-encoded 24-bit data is refused.
    big[23] = 2;
    Raster none;
    EXPECT_EQ(Load1(LoadSunRaster, big, none).result, Fail1(8197));
}

TEST(Icon, TransparentPixelsTakeTheLastColourAndRowsArePadded)
{
    // A 4 x 2 1-bit icon: XOR rows and AND rows of 4 bytes each.
    std::vector<BYTE> file = {0, 0, 1, 0, 1, 0, 4, 2, 2, 0, 0, 0, 0, 0, 48, 0, 0, 0, 22, 0, 0, 0};
    const BYTE header[40] = {40, 0, 0, 0, 4, 0, 0, 0, 4, 0, 0, 0, 1, 0, 1, 0};
    file.insert(file.end(), std::begin(header), std::end(header));
    file.insert(file.end(), {0, 0, 0, 0, 255, 255, 255, 0}); // black, white
    file.insert(file.end(), {0xA0, 0, 0, 0, 0x50, 0, 0, 0}); // XOR, bottom row first
    file.insert(file.end(), {0xC0, 0, 0, 0, 0x00, 0, 0, 0}); // AND
    Raster image;
    MemorySource source(file);
    Reader in(source);
    NoProgress progress;
    ASSERT_EQ(LoadIconFile(in, image, progress, ScreenTraits{}, false).result, 0u);
    ASSERT_EQ(image.Shape().width, 4u);
    ASSERT_EQ(image.Shape().height, 2u);
    // Top row (the file's second): 0101. Bottom row: XOR 1010 with AND 1100: 0110.
    EXPECT_EQ(image.Pixel(0, 0), 0u);
    EXPECT_EQ(image.Pixel(1, 0), 1u);
    EXPECT_EQ(image.Pixel(0, 1), 0u); // XOR 1 AND 1: inverts the screen, colour 0
    EXPECT_EQ(image.Pixel(1, 1), 1u); // XOR 0 AND 1: transparent, the last colour
    EXPECT_EQ(image.Pixel(2, 1), 1u);
    EXPECT_EQ(image.Pixel(3, 1), 0u);
}

// An icon whose header announces 48,128 x 32,768 pixels in a file of 62 bytes, and one cut inside its mask, fail
// as read failures (error 2); the first is refused before about a gigabyte is set aside for its bitmaps.
TEST(Icon, AFileShorterThanItsBitmapsFails)
{
    std::vector<BYTE> file = {0, 0, 1, 0, 1, 0, 16, 16, 0, 0, 1, 0, 4, 0, 0, 5, 0, 0, 22, 0, 0, 0};
    const BYTE header[40] = {40, 0, 0, 0, 0, 0xBC, 0, 0, 0, 0, 1, 0, 1, 0, 4, 0};
    file.insert(file.end(), std::begin(header), std::end(header));
    Raster huge;
    EXPECT_EQ(Load1(ReadIcon, file, huge).result, Fail1(2));
    EXPECT_EQ(huge.Shape().width, 0u);

    std::vector<BYTE> small = {0, 0, 1, 0, 1, 0, 4, 2, 2, 0, 0, 0, 0, 0, 48, 0, 0, 0, 22, 0, 0, 0};
    const BYTE smallHeader[40] = {40, 0, 0, 0, 4, 0, 0, 0, 4, 0, 0, 0, 1, 0, 1, 0};
    small.insert(small.end(), std::begin(smallHeader), std::end(smallHeader));
    small.insert(small.end(), {0, 0, 0, 0, 255, 255, 255, 0, 0xA0, 0, 0, 0, 0x50, 0, 0, 0, 0xC0, 0, 0});
    Raster cut;
    EXPECT_EQ(Load1(ReadIcon, small, cut).result, Fail1(2));
}

// A two-colour image whose colour 0 is white keeps its look in the formats whose bits have fixed colours.
TEST(Writers1, WhiteColourZeroDoesNotComeBackAsANegative)
{
    Raster image = Noise(1, 37, 9, 4);
    image.MutableSpec().colors[0] = Rgb(255, 255, 255);
    image.MutableSpec().colors[1] = Rgb(0, 0, 0);
    for (const int format : {FMT_RAS, FMT_IMG, FMT_MSP}) {
        SCOPED_TRACE(format);
        Raster back;
        ASSERT_EQ(Load1(ReaderOf(format), Write1(image, format, FMT1_OPTION_TRUECOLOR), back).result, 0u);
        EXPECT_EQ(Colors(back), Colors(image));
    }
}

TEST(Detect1, ContentTestsInOrder)
{
    const std::vector<std::pair<std::vector<BYTE>, int>> cases = {
        {{'L', 'i', 'n', 'S'}, FMT_MSP},
        {{0x59, 0xA6, 0x6A, 0x95}, FMT_RAS},
        {{0x50, 0xC3}, FMT_CLP},
        {{0, 0, 0, 2}, FMT_MAC},
        {{0, 1, 0, 9, 0, 4, 0, 5}, FMT_IMG},
        {{0, 1, 0, 10, 0, 1, 0, 1}, -1},
        {{0, 1, 0, 8, 0, 2, 0, 1}, -1},
        {{0, 0, 1, 0}, FMT_ICO},
        {{0, 0, 2, 0}, FMT_CUR},
        {{0, 0, 3, 0}, -1},
    };
    for (const auto& [bytes, expected] : cases) {
        MemorySource source(bytes);
        Reader in(source);
        EXPECT_EQ(DetectFormat1(in), expected);
    }
    std::vector<BYTE> pntg(70, 0);
    pntg[2] = 1;
    std::copy_n("PNTG", 4, pntg.begin() + 65);
    MemorySource source(pntg);
    Reader in(source);
    EXPECT_EQ(DetectFormat1(in), FMT_MAC);
}

} // namespace
} // namespace formats
