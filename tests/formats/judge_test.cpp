// Files made by netpbm and ImageMagick load to exactly their pixels, and the files we write are read back exactly by
// them: odd widths, one pixel, a very wide picture and noise large enough to reset LZW tables, in every variant.
#include <gtest/gtest.h>

#include "../../formats/common/pixels.h"
#include "../../formats/qformat/codecs.h"
#include "codec_io.h"
#include "judge.h"

namespace formats {
namespace {

using namespace formats::testing;

struct Size {
    DWORD width, height;
};
constexpr Size kSizes[] = {{37, 23}, {1, 1}, {300, 300}};

std::string Fill(std::string command, const std::string& in, const std::string& out)
{
    for (auto [key, value] : {std::pair{std::string("{in}"), in}, std::pair{std::string("{out}"), out}})
        for (std::size_t at; (at = command.find(key)) != std::string::npos;)
            command.replace(at, key.size(), value);
    return command;
}

ReadFn Reader(int format)
{
    switch (format) {
    case FMT_BMP: return BmpLoad;
    case FMT_PCX: return PcxLoad;
    case FMT_GIF: return GifLoad;
    case FMT_TIFF: return TiffLoad;
    default: return TgaLoad;
    }
}

struct ReadCase {
    const char* name;
    WORD bits;
    bool gray;
    int format;
    const char* make; // makes {out} from the PPM {in}
    WORD fileType;
    bool upsideDown = false; // the judge stores rows in the order opposite to what its header says
};

Picture Flipped(Picture p)
{
    for (std::size_t y = 0; y < p.height / 2; ++y)
        std::swap_ranges(p.pixels.data() + y * p.width, p.pixels.data() + (y + 1) * p.width,
                         p.pixels.data() + (p.height - 1 - y) * p.width);
    return p;
}

// ---- Files of the judges load to their pixels --------------------------------------------------------------------

class JudgedFiles : public ::testing::TestWithParam<ReadCase> {};

TEST_P(JudgedFiles, LoadToExactlyTheirPixels)
{
    const ReadCase& c = GetParam();
    for (const Size size : kSizes) {
        SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
        TempDir dir;
        const Raster source = Noise(c.bits, size.width, size.height, size.width * 31 + c.bits, c.gray);
        WritePpm(dir / "in.ppm", Colors(source));
        ASSERT_EQ(RunTool(Fill(c.make, dir / "in.ppm", dir / "out")), 0) << Fill(c.make, dir / "in.ppm", dir / "out");
        const std::vector<BYTE> bytes = ReadFile(dir / "out");
        MemorySource memory(bytes);
        formats::Reader in(memory);
        NoProgress progress;
        Raster image;
        const LoadOutcome outcome = Reader(c.format)(in, image, progress);
        ASSERT_EQ(outcome.result, kOk);
        EXPECT_FALSE(outcome.truncated);
        EXPECT_EQ(Colors(image), c.upsideDown ? Flipped(Colors(source)) : Colors(source));
        EXPECT_EQ(image.Shape().fileType, c.fileType);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Formats, JudgedFiles,
    ::testing::Values(
        ReadCase{"bmp1", 1, false, FMT_BMP, "ppmtobmp -bpp 1 {in} > {out}", 0x0000},
        ReadCase{"bmp4", 4, false, FMT_BMP, "ppmtobmp -bpp 4 {in} > {out}", 0x0000},
        ReadCase{"bmp8", 8, false, FMT_BMP, "ppmtobmp -bpp 8 {in} > {out}", 0x0000},
        ReadCase{"bmp24", 24, false, FMT_BMP, "ppmtobmp -bpp 24 {in} > {out}", 0x0000},
        ReadCase{"bmp24im", 24, false, FMT_BMP, "convert {in} BMP3:{out}", 0x0000},
        ReadCase{"pcx1", 1, false, FMT_PCX, "ppmtopcx {in} > {out}", 0x0303},
        ReadCase{"pcx4", 4, false, FMT_PCX, "ppmtopcx -planes 4 {in} > {out}", 0x0303},
        ReadCase{"pcx8", 8, false, FMT_PCX, "ppmtopcx -8bit {in} > {out}", 0x0303},
        ReadCase{"pcx24", 24, false, FMT_PCX, "ppmtopcx -24bit {in} > {out}", 0x0303},
        ReadCase{"pcx24im", 24, false, FMT_PCX, "convert {in} PCX:{out}", 0x0303},
        ReadCase{"gif1", 1, false, FMT_GIF, "ppmtogif {in} > {out}", 0x0402},
        ReadCase{"gif4", 4, false, FMT_GIF, "ppmtogif {in} > {out}", 0x0402},
        ReadCase{"gif8", 8, false, FMT_GIF, "ppmtogif {in} > {out}", 0x0402},
        ReadCase{"gif8interlaced", 8, false, FMT_GIF, "ppmtogif -interlace {in} > {out}", 0x0402},
        ReadCase{"gif8im", 8, false, FMT_GIF, "convert {in} GIF:{out}", 0x0402},
        ReadCase{"gif8iminterlaced", 8, false, FMT_GIF, "convert {in} -interlace GIF GIF:{out}", 0x0402},
        ReadCase{"tga8map", 8, false, FMT_TGA, "pamtotga -cmap {in} > {out}", 0x0105},
        ReadCase{"tga8mapraw", 8, false, FMT_TGA, "pamtotga -cmap -norle {in} > {out}", 0x0005},
        ReadCase{"tga8gray", 8, true, FMT_TGA, "ppmtopgm {in} | pamtotga > {out}", 0x0105},
        ReadCase{"tga8bilevel", 1, false, FMT_TGA, "pamtotga -mono -norle {in} > {out}", 0x0005},
        ReadCase{"tga24", 24, false, FMT_TGA, "pamtotga -rgb {in} > {out}", 0x0105},
        ReadCase{"tga24raw", 24, false, FMT_TGA, "pamtotga -rgb -norle {in} > {out}", 0x0005},
        // ImageMagick 6 writes top row first under a header that says bottom row first; the published format decides.
        ReadCase{"tga24im", 24, false, FMT_TGA, "convert {in} -compress RLE TGA:{out}", 0x0105, true},
        ReadCase{"tif1", 1, false, FMT_TIFF, "ppmtopgm {in} | pgmtopbm -threshold | pnmtotiff -none > {out}", 0x0004},
        ReadCase{"tif1white", 1, false, FMT_TIFF,
                 "ppmtopgm {in} | pgmtopbm -threshold | pnmtotiff -none -miniswhite > {out}", 0x0004},
        ReadCase{"tif1packbits", 1, false, FMT_TIFF,
                 "ppmtopgm {in} | pgmtopbm -threshold | pnmtotiff -packbits > {out}", 0x0304},
        ReadCase{"tif1lzw", 1, false, FMT_TIFF, "ppmtopgm {in} | pgmtopbm -threshold | pnmtotiff -lzw > {out}", 0x0404},
        ReadCase{"tif8gray", 8, true, FMT_TIFF, "ppmtopgm {in} | pnmtotiff -none > {out}", 0x0004},
        ReadCase{"tif8graylzw", 8, true, FMT_TIFF, "ppmtopgm {in} | pnmtotiff -lzw > {out}", 0x0404},
        ReadCase{"tif8graypredictor", 8, true, FMT_TIFF, "ppmtopgm {in} | pnmtotiff -lzw -predictor=2 > {out}", 0x0404},
        ReadCase{"tif8graywhite", 8, true, FMT_TIFF, "ppmtopgm {in} | pnmtotiff -none -miniswhite > {out}", 0x0004},
        ReadCase{"tif8graywhitelzwpredictor", 8, true, FMT_TIFF,
                 "ppmtopgm {in} | pnmtotiff -lzw -predictor=2 -miniswhite > {out}", 0x0404},
        ReadCase{"tif8palette", 8, false, FMT_TIFF, "pnmtotiff -lzw -indexbits=8 {in} > {out}", 0x0404},
        ReadCase{"tif4palette", 4, false, FMT_TIFF, "pnmtotiff -none -indexbits=4 {in} > {out}", 0x0004},
        ReadCase{"tif24", 24, false, FMT_TIFF, "pnmtotiff -none -truecolor {in} > {out}", 0x0004},
        ReadCase{"tif24lzw", 24, false, FMT_TIFF, "pnmtotiff -lzw -truecolor {in} > {out}", 0x0404},
        ReadCase{"tif24lzwpredictor", 24, false, FMT_TIFF, "pnmtotiff -lzw -predictor=2 -truecolor {in} > {out}",
                 0x0404},
        ReadCase{"tif24im", 24, false, FMT_TIFF, "convert {in} -compress LZW TIFF:{out}", 0x0404},
        ReadCase{"tif24tiffcp", 24, false, FMT_TIFF,
                 "pnmtotiff -none -truecolor {in} > {out}.t && tiffcp -c lzw -r 7 {out}.t {out}", 0x0404}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace formats

namespace formats {
namespace {

using namespace formats::testing;

// ---- Files we write are read back exactly by the judges ----------------------------------------------------------

struct Depth {
    WORD bits;
    bool gray;
};

struct WriteCase {
    const char* name;
    int format;
    WORD fileType;
    std::vector<Depth> depths;
    std::vector<std::string> judges; // make the PNM {out} from our file {in}
};

// Colours that survive a depth of fewer than 8 bits a channel: 12- and 18-bit images hold channels on the 8-bit
// scale, and files hold them in 4 or 6 bits.
Raster Representable(Raster image)
{
    const WORD bits = image.Shape().bitsPixel;
    if (bits != 12 && bits != 15 && bits != 18)
        return image;
    const int n = bits / 3;
    for (DWORD y = 0; y < image.Shape().height; ++y)
        for (BYTE& b : image.Row(y))
            b = ToByteScale(FromByteScale(b, n), n);
    return image;
}

// Where ImageMagick 6 as installed is no judge: its policy refuses pictures wider than 16K pixels, it reads 1-bit
// PCX as a negative (against the header's palette, which netpbm and the published format follow), and it reads no
// 1-bit TARGA.
bool ImageMagickCannotJudge(int format, WORD bits, DWORD width)
{
    return width > 16000 || (bits == 1 && (format == FMT_PCX || format == FMT_TGA)) ||
           (bits == 18 && format == FMT_TIFF);
}

// netpbm reads no 1-bit TARGA either, and neither judge unpacks TIFF's 6-bit samples (beyond the baseline, which
// has 8); those files are checked byte by byte elsewhere.
bool NetpbmCannotJudge(int format, WORD bits)
{
    return (bits == 1 && format == FMT_TGA) || (bits == 18 && format == FMT_TIFF);
}

// The preview of an 8-bit PCX lies between the rows and the palette, where other programs look for the palette;
// files already written rely on that place. The judges are shown the file without it.
std::vector<BYTE> WithoutPreview(std::vector<BYTE> file, int format, WORD bits)
{
    if (format != FMT_PCX || bits != 8 || file.size() < 769 + 16)
        return file;
    const std::size_t record = file.size() - 769 - 16;
    if (!std::equal(file.data() + record, file.data() + record + 4, "Vupo"))
        return file;
    const std::size_t header = file[record + 4] | file[record + 5] << 8 | file[record + 6] << 16;
    file.erase(file.begin() + static_cast<std::ptrdiff_t>(header),
               file.begin() + static_cast<std::ptrdiff_t>(record + 16));
    return file;
}

// 12- and 18-bit files hold 4 or 6 bits a channel; judges scale them to 8 bits by rounding or truncating, so both
// sides are compared at the file's depth.
Picture AtChannelBits(Picture p, WORD bits)
{
    if (bits != 12 && bits != 18)
        return p;
    const int n = bits / 3;
    const int top = (1 << n) - 1;
    for (Rgb8& c : p.pixels)
        for (BYTE* v : {&c.r, &c.g, &c.b})
            *v = static_cast<BYTE>((*v * top + 127) / 255);
    return p;
}

class OurFiles : public ::testing::TestWithParam<WriteCase> {};

TEST_P(OurFiles, AreReadBackExactlyByTheJudges)
{
    const WriteCase& c = GetParam();
    for (const Depth depth : c.depths) {
        std::vector<Size> sizes(std::begin(kSizes), std::end(kSizes));
        // Very wide: PCX holds at most 32766 bytes a row.
        sizes.push_back({depth.bits > 8 ? 20000u : c.format == FMT_PCX ? 32766u : 40000u, 2});
        for (const Size size : sizes) {
            SCOPED_TRACE(std::to_string(depth.bits) + (depth.gray ? " gray " : " ") + std::to_string(size.width) + "x" +
                         std::to_string(size.height));
            TempDir dir;
            Raster image =
                Representable(Noise(depth.bits, size.width, size.height, size.height * 7 + depth.bits, depth.gray));
            WriteFile(dir / "ours", WithoutPreview(WriteBytes(image, c.format, c.fileType), c.format, depth.bits));
            for (const std::string& judge : c.judges) {
                SCOPED_TRACE(judge);
                if (judge.starts_with("convert") && ImageMagickCannotJudge(c.format, depth.bits, size.width))
                    continue;
                if (!judge.starts_with("convert") && NetpbmCannotJudge(c.format, depth.bits))
                    continue;
                ASSERT_EQ(RunTool(Fill(judge, dir / "ours", dir / "back.pnm")), 0);
                Picture expected = Colors(image);
                if (judge.find("convert") != std::string::npos && c.format == FMT_TGA)
                    expected = Flipped(expected); // ImageMagick 6 reads TARGA rows in the wrong order
                EXPECT_EQ(AtChannelBits(ReadPnm(dir / "back.pnm"), depth.bits), AtChannelBits(expected, depth.bits));
            }
        }
    }
}

const std::vector<Depth> kAllDepths = {{1, false}, {2, false},  {4, false},  {4, true},  {8, false},
                                       {8, true},  {12, false}, {18, false}, {24, false}};
const std::vector<Depth> kIndexed = {{1, false}, {2, false}, {4, false}, {4, true}, {8, false}, {8, true}};
const std::vector<Depth> kTarga = {{1, false}, {2, false}, {4, false}, {4, true}, {8, false}, {8, true}, {24, false}};

INSTANTIATE_TEST_SUITE_P(
    Formats, OurFiles,
    ::testing::Values(
        WriteCase{"bmp", FMT_BMP, 0x0000, kAllDepths, {"convert {in} -depth 8 ppm:{out}", "bmptoppm {in} > {out}"}},
        WriteCase{"pcx", FMT_PCX, 0x0303, kAllDepths, {"convert {in} -depth 8 ppm:{out}", "pcxtoppm {in} > {out}"}},
        WriteCase{"gif", FMT_GIF, 0x0402, kIndexed, {"convert {in} -depth 8 ppm:{out}", "giftopnm {in} > {out}"}},
        WriteCase{"tga", FMT_TGA, 0x0005, kTarga, {"convert TGA:{in} -depth 8 ppm:{out}", "tgatoppm {in} > {out}"}},
        WriteCase{"tgarle", FMT_TGA, 0x0105, kTarga, {"convert TGA:{in} -depth 8 ppm:{out}", "tgatoppm {in} > {out}"}},
        WriteCase{"tif", FMT_TIFF, 0x0004, kAllDepths, {"convert {in} -depth 8 ppm:{out}", "tifftopnm {in} > {out}"}},
        WriteCase{
            "tiflzw", FMT_TIFF, 0x0404, kAllDepths, {"convert {in} -depth 8 ppm:{out}", "tifftopnm {in} > {out}"}},
        WriteCase{"tifpackbits",
                  FMT_TIFF,
                  0x0304,
                  {{1, false}},
                  {"convert {in} -depth 8 ppm:{out}", "tifftopnm {in} > {out}"}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace formats
