// The three processes on memory files, judged by hand-computed bytes and by the outside cjpeg and djpeg.
#include "jpeg/frame_setup.h"
#include "jpeg/huffman.h"
#include "jpeg/markers.h"
#include "jpeg/messages.h"
#include "jpeg/processes.h"
#include "memory_services.h"
#include "pictures.h"
#include "segments.h"

#include <gtest/gtest.h>

namespace jpeg::testing {
namespace {

// Encode and Decode run the whole codec on a MemoryServices object, which keeps the files by name
// and records the messages and status texts that the tests check afterwards. Djpeg and Cjpeg carry
// the same data through scratch files to the outside programs, so that our encoder is judged by
// their decoder and our decoder by their encoder. Other tests work below this level on the Huffman
// coder, or change the coded bytes before decoding them. Pictures from lossy coding are mostly
// compared by mean difference, those from lossless coding exactly.
MemoryImage ImageOf(const Picture& p)
{
    MemoryImage image(p.width, p.height, p.channels * 8);
    image.pixels = p.pixels;
    return image;
}

Picture PictureOf(const ImageAccess& image)
{
    // The cast throws if the image is not a MemoryImage, so this works only for images made by the
    // memory services.
    const auto& m = dynamic_cast<const MemoryImage&>(image);
    return {m.Width(), m.Height(), m.BitsPerPixel() / 8, m.pixels};
}

// Encodes `p` into services.files["out.jpg"].
int Encode(MemoryServices& s, const Picture& p, BYTE method, int h = 2, int v = 2, int level = 0)
{
    Frame f;
    f.file = "out.jpg";
    EncodeChoices c;
    c.method = method;
    c.h = h;
    c.v = v;
    // Level 0 means the standard quantisation tables; another value takes its row from the level
    // table.
    if (level) {
        const auto row = LevelTableRow(level);
        std::copy(row.begin(), row.end(), c.quant.begin());
    } else {
        c.quant = StandardTables();
    }
    // The frame is completed from the choices and the picture's size first, since EncodeFrame
    // takes its settings from it. The code returned is 1 for success, 0 for a failure and 0xFF
    // after an escape.
    SetupEncodeFrame(f, c, {p.width, p.height, p.channels * 8, 72, 72});
    MemoryImage image = ImageOf(p);
    return EncodeFrame(s, f, image, kDefaultComText, nullptr).code;
}

int Decode(MemoryServices& s, const std::string& name, Picture& out)
{
    Frame f;
    f.file = name;
    std::unique_ptr<ImageAccess> image;
    // The picture is filled in only when the result is 1; otherwise out keeps what it held before.
    const int r = DecodeJpegFile(s, f, image);
    if (r == 1)
        out = PictureOf(*image);
    return r;
}

Picture Djpeg(const std::vector<BYTE>& file, std::string* errors)
{
    const auto in = ScratchDir() / "djpeg_in.jpg", out = ScratchDir() / "djpeg_out.pnm";
    WriteBytes(in, file);
    // The file names are the same for each call. Without the removal, an earlier picture could be
    // read as the result of this one.
    std::filesystem::remove(out);
    // The -nosmooth option makes djpeg use its plain chroma upsampling. A failed run gives an
    // empty picture, which callers notice by its size.
    if (Run("djpeg -nosmooth -pnm -outfile " + out.string() + " " + in.string(), errors) != 0)
        return {};
    return ReadPnm(out);
}

std::vector<BYTE> Cjpeg(const Picture& p, const std::string& options)
{
    const auto in = ScratchDir() / "cjpeg_in.pnm", out = ScratchDir() / "cjpeg_out.jpg";
    WritePnm(in, p);
    // The options go into the command line as they stand, so one string can hold several. A failed
    // run gives an empty vector.
    if (Run("cjpeg " + options + " -outfile " + out.string() + " " + in.string()) != 0)
        return {};
    return ReadBytes(out);
}

TEST(Huffman, ProgressiveBandWithAnEndOfBandRun)
{
    MemoryServices s;
    Bytes data;
    MemoryFile file(data);
    FileBuffer out(s, file, "band");
    out.StartWriting();
    EncoderTable ac;
    ASSERT_TRUE(BuildEncoderTable(kProgressiveLumaAc.bits, kProgressiveLumaAc.values, ac));
    HuffmanEncoder enc(out);
    // A band of AC coefficients needs no DC table, so none is passed.
    enc.SetTables(0, nullptr, &ac);
    const std::int16_t band[] = {5, 0, 0, 0, 7};
    ASSERT_TRUE(enc.Band(true, 0, band, 5, 1));
    // Flush completes the last byte and WriteOut moves the buffered bytes to the file; data is
    // complete only after both. The 19 bits of this band leave 5 bits of padding.
    ASSERT_TRUE(enc.Flush());
    ASSERT_TRUE(out.WriteOut());
    // 100 101 | 11001 11 | 100 111, padded with zeros.
    EXPECT_EQ(data, (Bytes{0x97, 0x3C, 0xE0}));

    // And back.
    file.Seek(0);
    // Decoding goes through a buffer of its own, loaded from the start of the file, so nothing is
    // carried over from the encoder.
    FileBuffer in(s, file, "band");
    ASSERT_TRUE(in.Load());
    DecoderTable dac;
    ASSERT_TRUE(BuildDecoderTable(kProgressiveLumaAc.bits, kProgressiveLumaAc.values, dac));
    HuffmanDecoder dec(in);
    dec.SetTables(0, nullptr, &dac);
    std::int16_t back[5];
    ASSERT_TRUE(dec.Band(true, 0, back, 5, 1));
    EXPECT_EQ(std::vector<std::int16_t>(back, back + 5), std::vector<std::int16_t>(band, band + 5));
}

TEST(Huffman, StuffsAndPadsWithZeros)
{
    MemoryServices s;
    Bytes data;
    MemoryFile file(data);
    FileBuffer out(s, file, "bits");
    out.StartWriting();
    BitWriter bits(out);
    // A data byte of 0xFF must be followed by a zero byte, or a decoder would take it for the
    // start of a marker. The three bits 101 then fill up to 1010 0000, which is 0xA0.
    ASSERT_TRUE(bits.Bits(0xFF, 8));
    ASSERT_TRUE(bits.Bits(0b101, 3));
    ASSERT_TRUE(bits.Flush());
    ASSERT_TRUE(out.WriteOut());
    EXPECT_EQ(data, (Bytes{0xFF, 0x00, 0xA0}));
}

TEST(Huffman, RefusesCountsThatAreNoCode)
{
    // Only the first count is set, the other 15 are zero. One bit can tell just two codes apart, 0
    // and 1, so a third cannot exist.
    std::array<BYTE, 16> bits{3}; // three codes of one bit
    const BYTE values[3] = {1, 2, 3};
    DecoderTable t;
    EXPECT_FALSE(BuildDecoderTable(bits, values, t));
}

TEST(Markers, OneComponentHeaderLayout)
{
    MemoryServices s;
    const Picture p = PhotoLike(16, 24, 1);
    ASSERT_EQ(Encode(s, p, 1), 1);
    const Bytes& f = s.files["out.jpg"];
    const size_t n = kDefaultComText.size();
    // The sum adds up SOI, APP0, COM, DQT, DRI, the frame header and the Huffman tables. DQT has 4
    // bytes of marker and length, 1 of table number and 64 values; the 212 bytes are one DHT
    // segment with a DC table (1 + 16 + 12) and an AC table (1 + 16 + 162).
    const size_t sos = 2 + 18 + (n + 7) + 69 + 6 + 13 + 212;
    ASSERT_GT(f.size(), sos + 2);
    EXPECT_EQ(f[sos], 0xFF);
    EXPECT_EQ(f[sos + 1], 0xDA);
    // DRI holds the MCUs of a row; RST0 and RST1 follow the first two MCU rows.
    const size_t dri = 2 + 18 + (n + 7) + 69;
    EXPECT_EQ(f[dri + 1], 0xDD);
    // This is the low byte of the restart interval: a gray picture 16 pixels wide has two 8-pixel
    // MCUs a row.
    EXPECT_EQ(f[dri + 5], 2);
    int restarts = 0;
    // The search starts at the scan, where a 0xFF in the coded data is followed by a zero, so such
    // a pair can only be a marker. The 24 pixel rows make three MCU rows, and the last has no
    // marker after it.
    for (size_t i = sos; i + 1 < f.size(); ++i)
        if (f[i] == 0xFF && f[i + 1] >= 0xD0 && f[i + 1] <= 0xD7) {
            EXPECT_EQ(f[i + 1], 0xD0 + restarts);
            ++restarts;
        }
    EXPECT_EQ(restarts, 2);
}

TEST(Markers, DensityComesFromJfifOrElseFromExif)
{
    struct Case {
        const char* what;
        std::vector<Bytes> segments;
        int x, y;
    };
    // Densities come out in dots per inch: 118 per centimetre times 2.54 is 299.7, rounded to 300,
    // and the Exif fraction 11811 / 100 gives 300 as well. A JFIF density with a unit wins over
    // Exif in either order, while a bare aspect ratio leaves the choice to Exif. Where neither
    // gives a usable value, the result is 0.
    const Case cases[] = {
        {"JFIF in dots per inch", {JfifSegment(1, 300, 150)}, 300, 150},
        {"JFIF in dots per centimetre", {JfifSegment(2, 118, 59)}, 300, 150},
        {"JFIF aspect ratio alone", {JfifSegment(0, 1, 1)}, 0, 0},
        {"Exif alone, Intel order", {ExifSegment(false, 300, 300, 1, 2)}, 300, 300},
        {"Exif alone, Motorola order, no unit", {ExifSegment(true, 72, 72, 1, 0)}, 72, 72},
        {"Exif in centimetres", {ExifSegment(true, 11811, 5906, 100, 3)}, 300, 150},
        {"Exif without unit", {ExifSegment(false, 300, 300, 1, 1)}, 0, 0},
        {"Exif with a zero denominator", {ExifSegment(false, 300, 300, 0, 2)}, 0, 0},
        {"Exif values outside the segment", {ExifSegment(false, 300, 300, 1, 2, 60000)}, 0, 0},
        {"Exif after a JFIF aspect ratio", {JfifSegment(0, 1, 1), ExifSegment(false, 180, 180, 1, 2)}, 180, 180},
        {"JFIF density after Exif", {ExifSegment(false, 72, 72, 1, 2), JfifSegment(1, 96, 96)}, 96, 96},
        {"Exif after a JFIF density", {JfifSegment(1, 96, 96), ExifSegment(false, 72, 72, 1, 2)}, 96, 96},
    };
    MemoryServices s;
    ASSERT_EQ(Encode(s, PhotoLike(16, 16), 1), 1);
    const Bytes ours = s.files["out.jpg"];
    ASSERT_EQ(ours[3], 0xE0); // our own APP0 follows SOI
    for (const Case& c : cases) {
        Bytes file(ours.begin(), ours.begin() + 2);
        for (const Bytes& segment : c.segments)
            file.insert(file.end(), segment.begin(), segment.end());
        // The test segments take the place of our own APP0, whose 18 bytes follow the 2 of SOI. If
        // it stayed in, its density would compete with the ones under test.
        file.insert(file.end(), ours.begin() + 2 + 18, ours.end());
        s.files["in.jpg"] = file;
        // The services are shared by the cases, so messages are cleared to make the last check
        // speak for this case alone.
        s.messages.clear();
        Frame f;
        f.file = "in.jpg";
        ASSERT_TRUE(ReadJpegInfo(s, f)) << c.what;
        EXPECT_EQ(f.xDensity, c.x) << c.what;
        EXPECT_EQ(f.yDensity, c.y) << c.what;
        // A decoded image carries the same resolution.
        std::unique_ptr<ImageAccess> image;
        // The frame already filled by ReadJpegInfo is used again, so decoding must also cope with
        // a frame that holds header values.
        ASSERT_EQ(DecodeJpegFile(s, f, image), 1) << c.what;
        EXPECT_EQ(dynamic_cast<MemoryImage&>(*image).xDensity, c.x) << c.what;
        EXPECT_TRUE(s.messages.empty()) << c.what;
    }
}

// GoogleTest finds PrintTo through the type of its argument and uses it to show the parameter in
// readable form when a test fails.
struct SequentialCase {
    int width, height, channels, h, v;
    friend void PrintTo(const SequentialCase& c, std::ostream* os)
    {
        *os << c.width << "x" << c.height << "x" << c.channels << " sampled " << c.h << "x" << c.v;
    }
};

class OurSequentialFiles : public ::testing::TestWithParam<SequentialCase> {};

TEST_P(OurSequentialFiles, DjpegReadsThemWithoutWarningAndAgreesWithUs)
{
    const SequentialCase c = GetParam();
    MemoryServices s;
    const Picture p = PhotoLike(c.width, c.height, c.channels);
    ASSERT_EQ(Encode(s, p, 1, c.h, c.v), 1);
    std::string errors;
    const Picture theirs = Djpeg(s.files["out.jpg"], &errors);
    // Any warning that djpeg prints fails the test, even if it still produces a picture.
    EXPECT_EQ(errors, "");
    // An assertion, because the comparisons below make sense only for a picture of the right size.
    ASSERT_EQ(theirs.width, c.width);
    // The looser limit allows for the loss of coding against the source. The one of 2 further down
    // compares two decoders on the same file, where mainly rounding and upsampling differ.
    EXPECT_LT(MeanDifference(theirs, p), 10.0);
    Picture ours;
    ASSERT_EQ(Decode(s, "out.jpg", ours), 1);
    EXPECT_LE(MeanDifference(ours, theirs), 2.0);
    EXPECT_TRUE(s.messages.empty());
}

// Apart from the 16x24 and 64x48 pictures, the sizes do not fill their last MCUs. A width of 101
// with 2x1 sampling is six MCUs of 16 pixels and 5 pixels more, so the encoder has to complete the
// edge.
INSTANTIATE_TEST_SUITE_P(Sizes, OurSequentialFiles,
                         ::testing::Values(SequentialCase{16, 24, 1, 1, 1}, SequentialCase{37, 19, 1, 1, 1},
                                           SequentialCase{64, 48, 3, 1, 1}, SequentialCase{20, 10, 3, 2, 2},
                                           SequentialCase{101, 67, 3, 2, 1}, SequentialCase{77, 45, 3, 2, 2},
                                           SequentialCase{50, 50, 3, 1, 2}));

struct CjpegCase {
    const char* options;
    int width, height, channels;
    friend void PrintTo(const CjpegCase& c, std::ostream* os)
    {
        *os << "cjpeg " << c.options << " of " << c.width << "x" << c.height << "x" << c.channels;
    }
};

class TheirFiles : public ::testing::TestWithParam<CjpegCase> {};

TEST_P(TheirFiles, DecodeCloseToDjpeg)
{
    const CjpegCase c = GetParam();
    const Picture p = PhotoLike(c.width, c.height, c.channels);
    MemoryServices s;
    s.files["in.jpg"] = Cjpeg(p, c.options);
    // An empty file means that cjpeg itself failed, which should not look like a fault of the
    // decoder.
    ASSERT_FALSE(s.files["in.jpg"].empty());
    Picture ours;
    ASSERT_EQ(Decode(s, "in.jpg", ours), 1);
    EXPECT_TRUE(s.messages.empty());
    const Picture theirs = Djpeg(s.files["in.jpg"], nullptr);
    // The comparison is with djpeg's picture and not with the source, since the loss lies in the
    // file. With -grayscale the source has three channels and the decoded pictures one.
    EXPECT_LE(MeanDifference(ours, theirs), 2.0);
}

// The value 1 after -restart counts MCU rows, while 3B counts MCUs. At 83 pixels and cjpeg's usual
// 2x2 sampling a row has six MCUs, so 3B also ends intervals in the middle of a row. With
// -optimize the file brings Huffman tables of its own.
INSTANTIATE_TEST_SUITE_P(Options, TheirFiles,
                         ::testing::Values(CjpegCase{"-grayscale", 61, 43, 3}, CjpegCase{"", 33, 17, 1},
                                           CjpegCase{"-sample 1x1", 64, 64, 3}, CjpegCase{"-sample 2x1", 71, 39, 3},
                                           CjpegCase{"-sample 2x2", 97, 55, 3},
                                           CjpegCase{"-sample 2x2 -optimize", 97, 55, 3},
                                           CjpegCase{"-restart 1 -quality 90", 120, 40, 3},
                                           CjpegCase{"-restart 3B", 83, 29, 3}, CjpegCase{"-sample 1x2", 40, 41, 3}));

TEST(TheirFiles, ALargeApplicationSegmentIsSteppedOver)
{
    const Picture p = PhotoLike(48, 32);
    Bytes file = Cjpeg(p, "");
    ASSERT_GT(file.size(), 4u);
    // An APP1 block of 60 KB after SOI, as cameras write.
    Bytes app1 = {0xFF, 0xE1, 0xEA, 0x62};
    // The length field counts itself but not the marker, so the whole segment is 0xEA62 + 2 =
    // 60004 bytes.
    app1.resize(0xEA62 + 2, 0x45);
    file.insert(file.begin() + 2, app1.begin(), app1.end());
    MemoryServices s;
    s.files["exif.jpg"] = file;
    Picture ours;
    ASSERT_EQ(Decode(s, "exif.jpg", ours), 1);
    EXPECT_LE(MeanDifference(ours, Djpeg(file, nullptr)), 2.0);
}

TEST(Lossless, ComesBackExactly)
{
    // The sizes include rows of 8 and 10 pixels, an odd size and both channel counts.
    for (const auto& [w, h, ch] : {std::tuple{10, 2, 1}, std::tuple{8, 3, 3}, std::tuple{53, 29, 3}}) {
        MemoryServices s;
        const Picture p = PhotoLike(w, h, ch);
        ASSERT_EQ(Encode(s, p, 3), 1);
        Picture back;
        ASSERT_EQ(Decode(s, "out.jpg", back), 1) << w;
        EXPECT_EQ(back.pixels, p.pixels) << w;
        EXPECT_TRUE(s.messages.empty());
    }
}

TEST(Lossless, GrayRestartMarkersFollowEveryRowButTheLast)
{
    MemoryServices s;
    ASSERT_EQ(Encode(s, PhotoLike(10, 16, 1), 3), 1);
    const Bytes& f = s.files["out.jpg"];
    std::vector<int> markers;
    for (size_t i = 0; i + 1 < f.size(); ++i)
        if (f[i] == 0xFF && f[i + 1] >= 0xD0 && f[i + 1] <= 0xD7)
            markers.push_back(f[i + 1] - 0xD0);
    // Sixteen rows give fifteen markers. Their numbers run from 0 to 7 and start again, so the
    // last seven are 0 to 6.
    EXPECT_EQ(markers, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 0, 1, 2, 3, 4, 5, 6}));
}

TEST(Progressive, AllBandsEqualSequential)
{
    for (int channels : {1, 3}) {
        const Picture p = PhotoLike(64, 48, channels);
        MemoryServices s;
        ASSERT_EQ(Encode(s, p, 1), 1);
        Picture sequential;
        ASSERT_EQ(Decode(s, "out.jpg", sequential), 1);
        ASSERT_EQ(Encode(s, p, 2), 1);
        Picture progressive;
        ASSERT_EQ(Decode(s, "out.jpg", progressive), 1);
        // Equality can be exact because with all bands sent both methods carry the same quantised
        // coefficients; only their order in the file differs.
        EXPECT_EQ(progressive.pixels, sequential.pixels) << channels;
        EXPECT_TRUE(s.messages.empty());
        // The band summary of the COM segment: 0 to 63 in 16 bands.
        const Bytes& f = s.files["out.jpg"];
        // The offset is 2 for SOI, 18 for APP0 and 4 for the marker and length of COM. The summary
        // comes before the comment text.
        EXPECT_EQ(f[24], 0);
        EXPECT_EQ(f[25], 63);
        EXPECT_EQ(f[26], 16);
    }
}

TEST(Progressive, StripsInSwapFilesGiveTheSameFile)
{
    const Picture p = PhotoLike(300, 200);
    MemoryServices inMemory, onDisk;
    onDisk.freeBytes = 150 * 1024; // too little for the strip store, enough to go on band by band
    ASSERT_EQ(Encode(inMemory, p, 2), 1);
    ASSERT_EQ(Encode(onDisk, p, 2), 1);
    EXPECT_EQ(onDisk.files["out.jpg"], inMemory.files["out.jpg"]);
    // This proves that the low memory limit really led to swap files. Without it the equal outputs
    // could both come from the path in memory.
    EXPECT_GT(onDisk.swapFiles, 0);
    Picture a, b;
    ASSERT_EQ(Decode(inMemory, "out.jpg", a), 1);
    ASSERT_EQ(Decode(onDisk, "out.jpg", b), 1);
    EXPECT_EQ(a.pixels, b.pixels);
    // Swap files are gone once the planes are freed.
    for (const auto& [name, bytes] : onDisk.files)
        EXPECT_EQ(name.rfind("swap.", 0), std::string::npos) << name;
}

// The passes between the image and the planes name themselves before the coder's own text.
TEST(Status, SplitAndJoinPassesAreNamed)
{
    struct Case {
        BYTE method;
        std::vector<WORD> encoding, decoding;
    };
    const Case cases[] = {
        {2, {msg::RgbToYuv, msg::ProgressiveCompressing}, {msg::ProgressiveDecoding, msg::YuvToRgb}},
        {3, {msg::SplitRgb, msg::LosslessCompressing}, {msg::LosslessDecompressing, msg::JoinRgb}},
    };
    for (const Case& c : cases) {
        MemoryServices s;
        ASSERT_EQ(Encode(s, PhotoLike(16, 16), c.method), 1);
        // The lambda searches the current list at each call, so it serves for encoding and, after
        // the list is cleared, for decoding.
        const auto firstOf = [&](WORD id) { return std::find(s.statuses.begin(), s.statuses.end(), id); };
        for (const auto* ids : {&c.encoding, &c.decoding}) {
            // The first round checks what Encode left in the list. Only the second clears it and
            // decodes, so the order of the two pointers in the loop matters.
            if (ids == &c.decoding) {
                s.statuses.clear();
                Picture back;
                ASSERT_EQ(Decode(s, "out.jpg", back), 1);
            }
            // Both texts must have been shown before their positions are compared; a missing one
            // would be the end iterator and could pass as the later of the two.
            ASSERT_NE(firstOf((*ids)[0]), s.statuses.end()) << (*ids)[0];
            ASSERT_NE(firstOf((*ids)[1]), s.statuses.end()) << (*ids)[1];
            EXPECT_LT(firstOf((*ids)[0]), firstOf((*ids)[1])) << int(c.method);
        }
    }
}

// FNV-1a of a run of bytes.
std::uint64_t Digest(const std::vector<BYTE>& bytes)
{
    std::uint64_t h = 14695981039346656037u;
    // The byte is mixed in before the multiplication, which is what sets FNV-1a apart from FNV-1.
    // The product wraps at 64 bits by the rules of unsigned arithmetic.
    for (const BYTE b : bytes)
        h = (h ^ b) * 1099511628211u;
    return h;
}

// The coded file and the decoded pixels of a picture made in integers keep the bytes that the plain transforms
// and the per-pixel colour conversion gave, in every sampling and with an edge of part MCUs.
TEST(Sequential, FilesAndPixelsKeepTheirBytes)
{
    Picture p{83, 45, 3, std::vector<BYTE>(std::size_t{83} * 45 * 3)};
    unsigned seed = 7;
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x)
            for (int c = 0; c < 3; ++c) {
                // The generator runs on from sample to sample, so the order of the three loops is
                // part of the picture. Changing it changes the digests below.
                seed = seed * 1103515245u + 12345u;
                const int smooth = (x * (3 + c) + y * (5 - c) + (x * y) / (7 + c)) % 256;
                const int edge = (x / 9 + y / 11) % 3 == 0 ? 120 : 0;
                // The noise lies between -10 and 10. At the top left pixel smooth is 0 and edge
                // 120, so after taking off 60 the sample is between 50 and 70.
                p.at(x, y, c) = static_cast<BYTE>(
                    std::clamp(smooth + edge + static_cast<int>((seed >> 16) % 21) - 10 - 60, 0, 255));
            }
    struct Case {
        int h, v;
        std::uint64_t file, pixels;
    };
    for (const Case c :
         {Case{1, 1, 0xa2cc994ffb78569eu, 0x3c1f7811406f8132u}, Case{2, 1, 0xa5fd2f36fb629454u, 0x277576f7e118f6b8u},
          Case{2, 2, 0x8dddbf262437bc09u, 0x2e17ae2b884c4b92u}, Case{1, 2, 0x468579ff782d0104u, 0x9089468d64b339f7u}}) {
        MemoryServices s;
        ASSERT_EQ(Encode(s, p, 1, c.h, c.v), 1);
        Picture ours;
        ASSERT_EQ(Decode(s, "out.jpg", ours), 1);
        // The two digests separate the sides: if the file's still matches and the one of the
        // pixels does not, the change is in decoding.
        EXPECT_EQ(Digest(s.files["out.jpg"]), c.file) << c.h << "x" << c.v;
        EXPECT_EQ(Digest(ours.pixels), c.pixels) << c.h << "x" << c.v;
    }
}

TEST(Decoding, AFileThatEndsEarlyGivesTheImageAndOneWarning)
{
    MemoryServices s;
    const Picture p = PhotoLike(64, 256);
    ASSERT_EQ(Encode(s, p, 1, 1, 1), 1);
    // Makes sure that the cut to 1200 bytes takes away at least 400 bytes.
    ASSERT_GT(s.files["out.jpg"].size(), 1600u);
    s.files["out.jpg"].resize(1200); // the header and the first rows' data
    Picture back;
    ASSERT_EQ(Decode(s, "out.jpg", back), 1);
    EXPECT_EQ(s.messages, std::vector<WORD>{msg::MarkWarning});
    // The top rows came through; the missing bottom is filled with gray.
    Picture top = p, topBack = back;
    // Eight lines are one MCU row at 1x1 sampling. Only this part is compared with the source,
    // within the loss of coding.
    top.pixels.resize(std::size_t{64} * 8 * 3);
    topBack.pixels.resize(std::size_t{64} * 8 * 3);
    EXPECT_LT(MeanDifference(top, topBack), 6.0);
    EXPECT_EQ(back.at(60, 255, 0), 128);
}

TEST(Decoding, ALosslessFileThatEndsEarlyGivesTheImageAndOneWarning)
{
    MemoryServices s;
    const Picture p = PhotoLike(40, 64, 1);
    ASSERT_EQ(Encode(s, p, 3), 1);
    Bytes& f = s.files["out.jpg"];
    f.resize(f.size() / 2);
    Picture back;
    ASSERT_EQ(Decode(s, "out.jpg", back), 1);
    EXPECT_EQ(s.messages, std::vector<WORD>{msg::MarkWarning});
    // The first eight lines must be exact, as the method is lossless. Lines that are missing stay
    // 0 here, not the gray of the sequential method.
    EXPECT_TRUE(std::equal(p.pixels.data(), p.pixels.data() + std::size_t{40} * 8, back.pixels.data()));
    EXPECT_EQ(back.at(39, 63, 0), 0);

    // A progressive file cut within its bands is shown with the bands it has.
    ASSERT_EQ(Encode(s, PhotoLike(64, 64), 2), 1);
    s.files["out.jpg"].resize(s.files["out.jpg"].size() * 2 / 3);
    // The warning of the first half is still in the list and would make the count below wrong.
    s.messages.clear();
    ASSERT_EQ(Decode(s, "out.jpg", back), 1) << (s.messages.empty() ? 0 : s.messages[0]);
    EXPECT_EQ(s.messages, std::vector<WORD>{msg::MarkWarning});
}

TEST(Decoding, RestartMarkersOutOfOrderDecodeQuietly)
{
    MemoryServices s;
    const Picture p = PhotoLike(32, 32, 1);
    ASSERT_EQ(Encode(s, p, 1), 1);
    Picture expected;
    ASSERT_EQ(Decode(s, "out.jpg", expected), 1);
    Bytes& f = s.files["out.jpg"];
    // Four MCU rows have markers 0, 1 and 2 between them, and all become 5. The decoder must go on
    // at each marker without relying on its number.
    for (size_t i = 0; i + 1 < f.size(); ++i)
        if (f[i] == 0xFF && f[i + 1] >= 0xD0 && f[i + 1] <= 0xD7)
            f[i + 1] = 0xD5;
    Picture back;
    ASSERT_EQ(Decode(s, "out.jpg", back), 1);
    EXPECT_TRUE(s.messages.empty());
    EXPECT_EQ(back.pixels, expected.pixels);
}

TEST(Decoding, RefusesWhatItCannotRead)
{
    const Picture p = PhotoLike(32, 32);
    struct Case {
        const char* options;
        WORD message;
    };
    // Progressive files from cjpeg are refused as well, although method 2 here is a progressive
    // one. Each refusal gives result 0 and exactly one message.
    for (const Case c : {Case{"-progressive", msg::NotJif}, Case{"-arithmetic", msg::Arithmetic}}) {
        MemoryServices s;
        s.files["in.jpg"] = Cjpeg(p, c.options);
        Picture back;
        EXPECT_EQ(Decode(s, "in.jpg", back), 0) << c.options;
        EXPECT_EQ(s.messages, std::vector<WORD>{c.message}) << c.options;
    }
}

TEST(Encoding, AFailedWriteLeavesNoFile)
{
    for (BYTE method : {1, 2, 3}) {
        MemoryServices s;
        // The limit is far below what a 300x300 picture needs in each method, so the write fails
        // when part of the file may already exist.
        s.failWritesAfter = 100;
        EXPECT_EQ(Encode(s, PhotoLike(300, 300), method), 0);
        EXPECT_EQ(s.files.count("out.jpg"), 0u);
        EXPECT_EQ(s.messages, std::vector<WORD>{msg::WriteError});
    }
}

TEST(Encoding, EscapeLeavesNoFile)
{
    for (BYTE method : {1, 2, 3}) {
        MemoryServices s;
        s.escapeAfter = 3;
        // An escape has its own result, 0xFF, to tell it from a failure, which gives 0.
        EXPECT_EQ(Encode(s, PhotoLike(64, 64), method), 0xFF);
        // The whole list must be empty, which covers swap files as well as the output.
        EXPECT_TRUE(s.files.empty());
    }
}

} // namespace
} // namespace jpeg::testing
