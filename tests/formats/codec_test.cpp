// The codecs of QFORMAT on byte buffers: hand-computed bytes for the coders, and files made and judged by netpbm and
// ImageMagick for every variant we read and write.
#include <gtest/gtest.h>

#include <map>
#include <tuple>

#include "../../formats/qformat/codecs.h"
#include "../../formats/qformat/default_palettes.h"
#include "../../formats/qformat/file_info.h"
#include "../../formats/qformat/lzw.h"
#include "../../formats/qformat/preview.h"
#include "codec_io.h"
#include "judge.h"

namespace formats {
namespace {

using testing::Colors;
using testing::Noise;
using testing::Picture;
using testing::ReadFile;
using testing::ReadPnm;
using testing::RunTool;
using testing::TempDir;
using testing::WriteFile;
using testing::WritePpm;

using testing::LoadBytes;
using testing::WriteBytes;

// ---- Coders, against hand-computed bytes ---------------------------------------------------------------------

// Reads codes of `width` bits, most significant bit first.
std::vector<int> MsbCodes(const std::vector<BYTE>& bytes, const std::vector<int>& widths)
{
    std::vector<int> codes;
    std::size_t bit = 0;
    for (int w : widths) {
        int c = 0;
        for (int i = 0; i < w; ++i, ++bit)
            c = c << 1 | ((bytes[bit / 8] >> (7 - bit % 8)) & 1);
        codes.push_back(c);
    }
    return codes;
}

TEST(Lzw, TiffStripOfAllByteValuesWidensOneCodeEarly)
{
    std::vector<BYTE> input(256), out;
    for (int i = 0; i < 256; ++i)
        input[i] = static_cast<BYTE>(i);
    LzwEncoder encoder(LzwFlavour::Tiff, 8, out);
    encoder.Add(input);
    encoder.Finish();
    std::vector<int> widths(255, 9); // Clear and 0 .. 253
    widths.insert(widths.end(), {10, 10, 10});
    const std::vector<int> codes = MsbCodes(out, widths);
    EXPECT_EQ(codes[0], 256);
    for (int i = 0; i < 254; ++i)
        ASSERT_EQ(codes[1 + i], i);
    EXPECT_EQ(codes[255], 254);
    EXPECT_EQ(codes[256], 255);
    EXPECT_EQ(codes[257], 257);
    EXPECT_EQ(out.size(), (255 * 9 + 30 + 7) / 8u);
}

TEST(Lzw, NoiseThatResetsTheTableDecodesBackInBothFlavours)
{
    std::mt19937 random(7);
    for (const auto flavour : {LzwFlavour::Gif, LzwFlavour::Tiff}) {
        for (const int bits : {2, 4, 8}) {
            std::vector<BYTE> input(60000), coded, decoded(input.size());
            for (BYTE& b : input)
                b = static_cast<BYTE>(random() % (1u << bits));
            LzwEncoder encoder(flavour, flavour == LzwFlavour::Tiff ? 8 : bits, coded);
            encoder.Add(input);
            encoder.Finish();
            LzwDecoder decoder(flavour, flavour == LzwFlavour::Tiff ? 8 : bits);
            std::span<const BYTE> in(coded);
            std::size_t produced = 0;
            EXPECT_EQ(decoder.Decode(in, decoded, produced), LzwDecoder::Status::OutputFull);
            ASSERT_EQ(produced, input.size());
            EXPECT_EQ(decoded, input);
            BYTE spare = 0;
            EXPECT_EQ(decoder.Decode(in, {&spare, 1}, produced), LzwDecoder::Status::End);
            EXPECT_EQ(produced, 0u);
        }
    }
}

// A plain LZW coder with an ordered map for its string table: the codes, each with its width, that a stream of
// the flavour holds for the input, from the first clear code to the end code.
std::vector<std::pair<int, int>> ModelCodes(LzwFlavour flavour, int minCodeSize, const std::vector<BYTE>& input)
{
    const int clear = 1 << minCodeSize, first = clear + 2;
    const int early = flavour == LzwFlavour::Gif ? 1 : 0;
    std::map<std::pair<int, int>, int> strings;
    int next = first, width = minCodeSize + 1, current = -1;
    std::vector<std::pair<int, int>> codes = {{clear, width}};
    const auto count = [&] {
        if (++next == (1 << width) + early && width < 12)
            ++width;
    };
    for (const BYTE symbol : input) {
        if (current < 0) {
            current = symbol;
        } else if (const auto found = strings.find({current, symbol}); found != strings.end()) {
            current = found->second;
        } else {
            strings[{current, symbol}] = next;
            codes.emplace_back(current, width);
            current = symbol;
            count();
            if (next == 4095) {
                codes.emplace_back(clear, width);
                strings.clear();
                next = first;
                width = minCodeSize + 1;
            }
        }
    }
    if (current >= 0) {
        codes.emplace_back(current, width);
        count();
    }
    codes.emplace_back(clear + 1, width);
    return codes;
}

// The codes packed as the flavour packs them, the last byte padded with zero bits.
std::vector<BYTE> PackCodes(LzwFlavour flavour, const std::vector<std::pair<int, int>>& codes)
{
    std::vector<BYTE> bytes;
    std::size_t bit = 0;
    for (const auto& [code, width] : codes)
        for (int i = 0; i < width; ++i, ++bit) {
            if (bit % 8 == 0)
                bytes.push_back(0);
            const bool on = flavour == LzwFlavour::Gif ? (code >> i) & 1 : (code >> (width - 1 - i)) & 1;
            if (on)
                bytes.back() |= static_cast<BYTE>(flavour == LzwFlavour::Gif ? 1 << (bit % 8) : 0x80 >> (bit % 8));
        }
    return bytes;
}

TEST(Lzw, EncoderWritesTheBytesOfAPlainCoderAcrossResetsAndPieces)
{
    std::mt19937 random(3);
    for (const auto flavour : {LzwFlavour::Gif, LzwFlavour::Tiff}) {
        for (const int bits : {2, 8}) {
            SCOPED_TRACE(::testing::Message() << (flavour == LzwFlavour::Gif ? "GIF " : "TIFF ") << bits << " bits");
            // Noise that fills the table several times, then long runs whose strings grow past it.
            std::vector<BYTE> input(50000);
            for (std::size_t i = 0; i < input.size(); ++i)
                input[i] = static_cast<BYTE>(i < 30000 ? random() % (1u << bits) : (i / 700) % (1u << bits));
            const int minCodeSize = flavour == LzwFlavour::Tiff ? 8 : bits;
            std::vector<BYTE> coded;
            LzwEncoder encoder(flavour, minCodeSize, coded);
            for (std::size_t at = 0; at < input.size(); at += 777)
                encoder.Add(std::span(input).subspan(at, std::min<std::size_t>(777, input.size() - at)));
            encoder.Finish();
            EXPECT_EQ(coded, PackCodes(flavour, ModelCodes(flavour, minCodeSize, input)));
        }
    }
}

TEST(Lzw, CodeBeyondTheTableIsAnError)
{
    // GIF, code size 2: clear (4), 1, then 7 while the next free code is 6.
    const std::vector<BYTE> bytes = {0xCC, 0x01};
    LzwDecoder decoder(LzwFlavour::Gif, 2);
    std::span<const BYTE> in(bytes);
    std::vector<BYTE> out(16);
    std::size_t produced = 0;
    EXPECT_EQ(decoder.Decode(in, out, produced), LzwDecoder::Status::Error);
}

TEST(DefaultPalettes, TablesOfTheKinds)
{
    ColorTable t{};
    EXPECT_EQ(DefaultPalette(4, t), 256);
    EXPECT_EQ(t[1], Rgb(113, 0, 0));
    EXPECT_EQ(t[35], Rgb(0, 0, 145));
    EXPECT_EQ(t[174], Rgb(255, 230, 230));
    EXPECT_EQ(t[175], t[0]);
    EXPECT_EQ(t[210], Rgb(0, 0, 28));
    EXPECT_EQ(t[255], Rgb(255, 255, 255));
    EXPECT_EQ(DefaultPalette(6, t), 256);
    EXPECT_EQ(DefaultPalette(3, t), 16);
    EXPECT_EQ(t[1], Rgb(17, 17, 17));
    EXPECT_EQ(DefaultPalette(1, t), 4);
    EXPECT_EQ(t[1], Rgb(0, 190, 190));
    EXPECT_EQ(DefaultPalette(5, t), 256);
    EXPECT_EQ(t[77], Rgb(77, 77, 77));
}

TEST(Pcx, RunsAreCodedAsWritten)
{
    // A 70-pixel 8-bit row of 0x05 and a row 0xD0 0xD0 0xC0 0x07 ...
    ImageShape shape;
    shape.bitsPixel = 8;
    shape.width = 70;
    shape.height = 2;
    Raster image(shape);
    std::fill(image.Row(0).begin(), image.Row(0).end(), BYTE{5});
    const BYTE second[] = {0xD0, 0xD0, 0xC0, 0x07};
    std::copy(std::begin(second), std::end(second), image.Row(1).begin());
    const std::vector<BYTE> file = WriteBytes(image, FMT_PCX);
    const std::vector<BYTE> row0(file.begin() + 128, file.begin() + 132);
    EXPECT_EQ(row0, (std::vector<BYTE>{0xFF, 0x05, 0xC7, 0x05}));
    const std::vector<BYTE> row1(file.begin() + 132, file.begin() + 139);
    EXPECT_EQ(row1, (std::vector<BYTE>{0xC2, 0xD0, 0xC1, 0xC0, 0x07, 0xFF, 0x00}));
    // 0xC0 in the data is a byte, not a run.
    Raster back;
    ASSERT_EQ(LoadBytes(PcxLoad, file, back).result, kOk);
    EXPECT_EQ(Colors(back), Colors(image));
}

TEST(Tiff, PackBitsRowsAreCodedAsWritten)
{
    ImageShape shape;
    shape.bitsPixel = 1;
    shape.width = 8 * 300;
    shape.height = 1;
    shape.colors[1] = Rgb(255, 255, 255);
    Raster image(shape);
    std::fill(image.Row(0).begin(), image.Row(0).end(), BYTE{0x5A});
    std::vector<BYTE> file = WriteBytes(image, FMT_TIFF, 0x0304);
    // One strip; its offset is the value of StripOffsets (entry 6), its length that of StripByteCounts (entry 9).
    const DWORD offset = file[90] | file[91] << 8 | file[92] << 16 | file[93] << 24;
    const std::vector<BYTE> strip(file.begin() + offset, file.begin() + offset + 6);
    EXPECT_EQ(strip, (std::vector<BYTE>{0x81, 0x5A, 0x81, 0x5A, 0xD5, 0x5A}));
    EXPECT_EQ(file[126] | file[127] << 8, 6);
}

} // namespace
} // namespace formats

namespace formats {
namespace {

// A hand-built Intel TIFF: a directory of the given entries right after the header, then `data` at offset 256.
struct TiffEntry {
    WORD tag, type;
    DWORD count, value;
};
std::vector<BYTE> HandTiff(const std::vector<TiffEntry>& entries, const std::vector<BYTE>& data)
{
    std::vector<BYTE> f = {'I', 'I', 42, 0, 8, 0, 0, 0};
    const auto put = [&f](DWORD v, int n) {
        for (int i = 0; i < n; ++i)
            f.push_back(static_cast<BYTE>(v >> (8 * i)));
    };
    put(static_cast<DWORD>(entries.size()), 2);
    for (const TiffEntry& e : entries) {
        put(e.tag, 2);
        put(e.type, 2);
        put(e.count, 4);
        put(e.value, 4);
    }
    put(0, 4);
    f.resize(256, 0);
    f.insert(f.end(), data.begin(), data.end());
    return f;
}

// Directories written by hand for what the judges do not make: defaults, resolution units, colour maps, refused
// compressions and a file cut inside its strip.
TEST(Tiff, HandWrittenDirectories)
{
    constexpr WORD S = 3, L = 4, R = 5;
    // 4 x 2, one 8-bit gray sample, one strip at 256 and no RowsPerStrip; a rational 118/1 at 240.
    const auto gray = [](WORD compression, WORD bits, WORD unit) {
        return std::vector<TiffEntry>{{256, S, 1, 4},           {257, S, 1, 2},   {258, S, 1, bits},
                                      {259, S, 1, compression}, {262, S, 1, 1},   {273, L, 1, 256},
                                      {282, R, 1, 240},         {283, R, 1, 240}, {296, S, 1, unit}};
    };
    std::vector<BYTE> pixels = {10, 20, 30, 40, 50, 60, 70, 80};
    auto withRational = [](std::vector<BYTE> f) {
        f[240] = 118;
        f[244] = 1;
        return f;
    };
    struct Case {
        const char* name;
        std::vector<BYTE> file;
        Result result;
        bool truncated;
        WORD xDpi;
    };
    std::vector<BYTE> cut = withRational(HandTiff(gray(1, 8, 2), pixels));
    cut.resize(cut.size() - 3);
    std::vector<TiffEntry> noWidth = gray(1, 8, 2);
    noWidth.erase(noWidth.begin());
    std::vector<TiffEntry> planes = gray(1, 8, 2);
    planes.push_back({284, S, 1, 2});
    std::vector<TiffEntry> ccittPlanes = gray(4, 1, 2);
    ccittPlanes.push_back({284, S, 1, 2});
    const std::vector<Case> cases = {
        {"inch", withRational(HandTiff(gray(1, 8, 2), pixels)), kOk, false, 118},
        {"centimetre", withRational(HandTiff(gray(1, 8, 3), pixels)), kOk, false, 299},
        {"no unit", withRational(HandTiff(gray(1, 8, 1), pixels)), kOk, false, 0},
        {"cut", cut, kOk, true, 118},
        {"ccitt", HandTiff(gray(4, 1, 2), pixels), FmtFailure(FMTERR_NOTTIF), false, 0},
        {"packbits gray", HandTiff(gray(32773, 8, 2), pixels), FmtFailure(FMTERR_NOTTIF), false, 0},
        {"no width", HandTiff(noWidth, pixels), FmtFailure(FMTERR_NOTTIF), false, 0},
        {"planes", HandTiff(planes, pixels), FmtFailure(FMTERR_READ), false, 0},
        {"ccitt planes", HandTiff(ccittPlanes, pixels), FmtFailure(FMTERR_READ), false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Raster image;
        const LoadOutcome got = LoadBytes(TiffLoad, c.file, image);
        ASSERT_EQ(got.result, c.result);
        if (c.result != kOk)
            continue;
        EXPECT_EQ(got.truncated, c.truncated);
        EXPECT_EQ(image.Shape().xDpi, c.xDpi);
        EXPECT_TRUE(image.Shape().Gray());
        for (DWORD i = 0; i < 8; ++i)
            EXPECT_EQ(image.Pixel(i % 4, i / 4), c.truncated && i >= 4 ? 0 : pixels[i]);
    }

    // PackBits runs cut by the strip's byte count end the strip: the bytes behind the count, here a whole second
    // row, are not taken.
    for (const std::vector<BYTE>& strip :
         {std::vector<BYTE>{0x01, 0xAA, 0xBB, 0x01, 0xCC, 0xDD}, std::vector<BYTE>{0xFF, 0xAA, 0x01, 0xCC, 0xDD}}) {
        SCOPED_TRACE(strip[0]);
        const std::vector<TiffEntry> counted = {
            {256, S, 1, 16}, {257, S, 1, 2},   {258, S, 1, 1}, {259, S, 1, 32773},
            {262, S, 1, 1},  {273, L, 1, 256}, {278, S, 1, 2}, {279, L, 1, strip[0] == 0x01 ? 2u : 1u}};
        Raster image;
        const LoadOutcome got = LoadBytes(TiffLoad, HandTiff(counted, strip), image);
        ASSERT_EQ(got.result, kOk);
        EXPECT_TRUE(got.truncated);
        for (DWORD y = 0; y < 2; ++y)
            EXPECT_EQ(image.Row(y)[0] | image.Row(y)[1], 0) << y;
    }

    // A 1-bit palette image in PackBits: the map's high bytes are the colours; a repeat and a literal run.
    std::vector<TiffEntry> map = {{256, S, 1, 8}, {257, S, 1, 2},   {258, S, 1, 1}, {259, S, 1, 32773},
                                  {262, S, 1, 3}, {273, L, 1, 256}, {278, S, 1, 2}, {320, S, 6, 240}};
    std::vector<BYTE> file = HandTiff(map, {0xFF, 0xF0, 0x00, 0x0F});
    const std::vector<BYTE> colorMap = {0x00, 0xFF, 0xFF, 0x00, 0, 0, 0, 0, 0, 0, 0, 0};
    std::copy(colorMap.begin(), colorMap.end(), file.begin() + 240);
    Raster image;
    ASSERT_EQ(LoadBytes(TiffLoad, file, image).result, kOk);
    EXPECT_EQ(image.Shape().fileType, 0x0304);
    EXPECT_EQ(image.Shape().colors[0].red, 255);
    EXPECT_EQ(image.Shape().colors[1].red, 0);
    EXPECT_EQ(image.Row(0)[0], 0xF0);
    EXPECT_EQ(image.Row(1)[0], 0x0F);
}

// File information on files made by hand for the cases that the writers do not make.
TEST(FileInfo, KindsSoftwareAndRefusals)
{
    constexpr WORD S = 3, A = 2;
    const auto withTable = [](std::vector<BYTE> f, const std::vector<BYTE>& entries) {
        f.insert(f.end(), entries.begin(), entries.end());
        return f;
    };
    // An OS/2 bitmap: 14-byte file header, 12-byte core header of 3 x 2 pixels at 4 bits, then 16 RGB triples.
    const std::vector<BYTE> os2 = {'B', 'M', 0, 0, 0, 0, 0, 0, 0, 0, 74, 0, 0, 0, 12, 0, 0, 0, 3, 0, 2, 0, 1, 0, 4, 0};
    std::vector<BYTE> grayRamp, notRamp;
    for (int i = 0; i < 16; ++i) {
        grayRamp.insert(grayRamp.end(), 3, static_cast<BYTE>(17 * i));
        notRamp.insert(notRamp.end(), 3, static_cast<BYTE>(i == 2 ? 5 : 10 * i));
    }
    // A GIF whose global table has 8 entries (size bits 2).
    const std::vector<BYTE> gif8 = {'G', 'I', 'F', '8', '9', 'a', 4, 0, 4, 0, 0x82, 0, 0};
    const std::string software(200, 'w');
    std::vector<BYTE> named = HandTiff({{256, S, 1, 4},
                                        {257, S, 1, 2},
                                        {258, S, 1, 8},
                                        {259, S, 1, 1},
                                        {262, S, 1, 1},
                                        {273, 4, 1, 256},
                                        {305, A, 200, 300}},
                                       std::vector<BYTE>(8, 1));
    named.resize(300);
    named.insert(named.end(), software.begin(), software.end());
    named.push_back(0);
    // Two 2-bit samples make a 4-bit gray pixel.
    const std::vector<BYTE> twoByTwo = HandTiff({{256, S, 1, 4},
                                                 {257, S, 1, 2},
                                                 {258, S, 2, 0x00020002},
                                                 {259, S, 1, 1},
                                                 {262, S, 1, 1},
                                                 {273, 4, 1, 256},
                                                 {277, S, 1, 2}},
                                                std::vector<BYTE>(8, 1));
    const std::vector<BYTE> packBitsGray = HandTiff(
        {{256, S, 1, 4}, {257, S, 1, 2}, {258, S, 1, 8}, {259, S, 1, 32773}, {262, S, 1, 1}, {273, 4, 1, 256}}, {});

    struct Case {
        const char* name;
        std::vector<BYTE> file;
        bool read;
        int kind;
        std::size_t softwareLength;
    };
    const std::vector<Case> cases = {
        {"OS/2 bitmap with a gray table", withTable(os2, grayRamp), true, 3, 0},
        {"OS/2 bitmap with a table that steps back", withTable(os2, notRamp), true, 2, 0},
        {"GIF with 8 colours", withTable(gif8, std::vector<BYTE>(24)), false, 0, 0},
        {"TIFF software of 200 characters", named, true, 5, 127},
        {"TIFF of two 2-bit samples", twoByTwo, true, 3, 0},
        {"8-bit TIFF in PackBits", packBitsGray, false, 0, 0},
        {"three bytes", {1, 2, 3}, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MemorySource source(c.file);
        Reader in(source);
        FileInfo info;
        ASSERT_EQ(ReadFileInfo(in, "Suite", info), c.read);
        if (!c.read)
            continue;
        EXPECT_EQ(info.kind, c.kind);
        EXPECT_EQ(info.software.size(), c.softwareLength);
        EXPECT_FALSE(info.preview);
    }

    // Gray tables: every entry gray, and the level never falls.
    ColorTable t{};
    t[1] = Rgb(10, 10, 10);
    t[2] = Rgb(5, 5, 5);
    EXPECT_FALSE(IsGrayTable(t, 1) && IsGrayTable(t, 4)) << "(0,0,0), (10,10,10), (5,5,5)";
    t[1] = Rgb(10, 10, 20);
    EXPECT_FALSE(IsGrayTable(t, 1)) << "(0,0,0), (10,10,20)";
    t[1] = Rgb(10, 10, 10);
    EXPECT_TRUE(IsGrayTable(t, 1));
}

// The preview samples every s-th pixel of the top-left square, s = min(width, height) / 48.
TEST(FileInfo, PreviewSamplesTheTopLeftSquare)
{
    EXPECT_FALSE(BuildPreview(*std::make_unique<Raster>(Noise(8, 47, 200, 1))));
    for (const DWORD side : {DWORD{100}, DWORD{96}}) {
        Raster image = Noise(8, side, side == 100 ? 60 : 96, 2);
        const auto preview = BuildPreview(image);
        ASSERT_TRUE(preview);
        ASSERT_EQ(preview->header.size(), 1064u);
        ASSERT_EQ(preview->bits.size(), 2304u);
        const DWORD step = side == 100 ? 1 : 2;
        for (DWORD i : {DWORD{0}, DWORD{17}, DWORD{47}})
            for (DWORD j : {DWORD{0}, DWORD{30}, DWORD{47}})
                EXPECT_EQ(preview->bits[(47 - i) * 48 + j], image.Pixel(j * step, i * step)) << side << " " << i;
    }
}

// A run-length packet may cross the end of a row: one packet of 8 pixels fills a 4 x 2 picture.
TEST(Targa, PacketsCrossRows)
{
    std::vector<BYTE> file = {0, 0, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 4, 0, 2, 0, 24, 0x20};
    file.insert(file.end(), {0x87, 3, 2, 1});
    Raster image;
    ASSERT_EQ(LoadBytes(TgaLoad, file, image).result, kOk);
    for (DWORD y = 0; y < 2; ++y)
        for (DWORD x = 0; x < 4; ++x)
            EXPECT_EQ(image.Pixel(x, y), 0x010203u);
}

// Hand-made GIF files: extensions before the image are skipped, 4 colours make a 4-bit image, and the table sizes
// and code sizes outside what is read are refused.
TEST(Gif, HandMadeFilesAndRefusals)
{
    // 2 x 1 pixels 1, 2 with code size m: clear, 1, 2, end at 3 bits (m = 2).
    const auto file = [](BYTE sizeCode, BYTE minCodeSize) {
        std::vector<BYTE> f = {'G', 'I', 'F', '8', '9', 'a', 2, 0, 1, 0, static_cast<BYTE>(0x80 | sizeCode), 0, 0};
        for (int i = 0; i < (2 << sizeCode); ++i)
            f.insert(f.end(), {static_cast<BYTE>(i), static_cast<BYTE>(10 * i), 7});
        f.insert(f.end(), {0x21, 0xF9, 4, 0, 0, 0, 0, 0});    // graphic control
        f.insert(f.end(), {0x21, 0xFE, 3, 'a', 'b', 'c', 0}); // comment
        f.insert(f.end(), {',', 0, 0, 0, 0, 2, 0, 1, 0, 0, minCodeSize, 2, 0x8C, 0x0A, 0, ';'});
        return f;
    };
    Raster image;
    ASSERT_EQ(LoadBytes(GifLoad, file(1, 2), image).result, kOk);
    EXPECT_EQ(image.Shape().bitsPixel, 4);
    EXPECT_EQ(image.Shape().colorsUsed, 4);
    EXPECT_EQ(image.Shape().fileType, 0x0402);
    EXPECT_EQ(image.Pixel(0, 0), 1u);
    EXPECT_EQ(image.Pixel(1, 0), 2u);
    EXPECT_EQ(image.Shape().colors[2].green, 20);
    for (const auto& [sizeCode, minCodeSize] : {std::pair<BYTE, BYTE>{2, 2}, {4, 2}, {1, 12}, {1, 1}}) {
        Raster none;
        EXPECT_EQ(LoadBytes(GifLoad, file(sizeCode, minCodeSize), none).result, FmtFailure(FMTERR_NOTGIF))
            << int(sizeCode) << " " << int(minCodeSize);
    }

    // Written: GIF87a, the table and code size of the depth, the terminator and ';' behind the data.
    for (const auto& [bits, packed, entries, minCodeSize] :
         {std::tuple<WORD, BYTE, int, BYTE>{1, 0x80, 2, 2}, {2, 0x83, 16, 4}, {8, 0x87, 256, 8}}) {
        SCOPED_TRACE(bits);
        const std::vector<BYTE> written = WriteBytes(testing::Noise(bits, 5, 3, 4), FMT_GIF);
        EXPECT_EQ(std::string(written.begin(), written.begin() + 6), "GIF87a");
        EXPECT_EQ(written[10], packed);
        const std::size_t data = 13 + 3 * entries + 10;
        ASSERT_GT(written.size(), data + 2);
        EXPECT_EQ(written[data - 1], static_cast<BYTE>(packed & 7)); // the image's packed byte
        EXPECT_EQ(written[data], minCodeSize);
        const std::size_t end = data + 1 + 1 + written[data + 1];
        EXPECT_EQ(written[end], 0);
        EXPECT_EQ(written[end + 1], ';');
        Raster back;
        ASSERT_EQ(LoadBytes(GifLoad, written, back).result, kOk);
    }
    Raster rgb = testing::Noise(24, 2, 2, 1);
    MemorySink sink;
    Writer out(sink);
    NoProgress progress;
    EXPECT_EQ(GifSave(rgb, out, progress, SaveContext{}), FmtFailure(FMTERR_WRITE));
}

// Run-length rows of a gray image, packet by packet; a row never ends in a literal packet of one pixel.
TEST(Targa, RunLengthRowsAreCodedAsWritten)
{
    const BYTE a = 10, b = 20, c = 30, d = 40;
    std::vector<BYTE> run300 = {0xFF, a, 0xFF, a, 0xAB, a};
    const std::vector<std::pair<std::vector<BYTE>, std::vector<BYTE>>> cases = {
        {{a, a, a, b, c, d, d, d, d, d}, {0x82, a, 0x01, b, c, 0x84, d}},
        {std::vector<BYTE>(300, a), run300},
        {{a, a, b}, {0x81, a, 0x80, b}},
        {{a}, {0x80, a}},
        {{a, b}, {0x01, a, b}},
        {{a, b, b, c}, {0x00, a, 0x81, b, 0x80, c}},
    };
    for (const auto& [row, packets] : cases) {
        SCOPED_TRACE(row.size());
        ImageShape shape;
        shape.bitsPixel = 8;
        shape.width = static_cast<DWORD>(row.size());
        shape.height = 1;
        shape.flags = kGrayFlag;
        Raster image(shape);
        std::copy(row.begin(), row.end(), image.Row(0).begin());
        const std::vector<BYTE> file = WriteBytes(image, FMT_TGA, FmtFileType(FMT_TGA, FMTC_TGARLE));
        ASSERT_GE(file.size(), 18u);
        EXPECT_EQ(file[2], 11); // gray, run-length
        EXPECT_EQ(std::vector<BYTE>(file.begin() + 18, file.end()), packets);
    }
}

// A two-colour image whose colour 0 is white keeps its look in formats whose bits have fixed colours.
TEST(Writers, WhiteColourZeroDoesNotComeBackAsANegative)
{
    Raster image = testing::Noise(1, 37, 9, 4);
    image.MutableSpec().colors[0] = Rgb(255, 255, 255);
    image.MutableSpec().colors[1] = Rgb(0, 0, 0);
    const std::vector<std::pair<int, WORD>> cases = {
        {FMT_TIFF, 0x0004}, {FMT_TIFF, 0x0304}, {FMT_PCX, 0x0303}, {FMT_TGA, 0x0005}, {FMT_TGA, 0x0105}};
    for (const auto& [format, type] : cases) {
        SCOPED_TRACE(type);
        Raster back;
        const auto read = format == FMT_TIFF ? TiffLoad : format == FMT_PCX ? PcxLoad : TgaLoad;
        ASSERT_EQ(LoadBytes(read, WriteBytes(image, format, type), back).result, kOk);
        EXPECT_EQ(testing::Colors(back), testing::Colors(image));
    }
}

} // namespace
} // namespace formats
