// The codec through its exports, on files of the desktop: parameter checks, silent encoding and decoding to
// every target, the file check and information, and a target that survives a failed write.
#include <gtest/gtest.h>

#include <win/dos.h>
#include <win/testing.h>
#include <windows.h>

#include "dos_path.h"
#include "message_boxes.h"
#include "pictures.h"
#include "qivjpeg.h"
#include "qivmms_guards.h"
#include "requests.h"

#include <cstring>
#include <filesystem>

namespace jpeg::testing {
namespace {

using pictorix_test::DosPath;

// Lines go in tightly packed: the last argument is width times channels with no padding, so a
// 50-pixel colour row is 150 bytes. The product must fit a WORD. The 150 resolution set here is
// what later tests expect back as the image resolution and as the density in the file.
mms::OwnedImage ImageOf(const Picture& p)
{
    IMGINFOEXT info{};
    info.header.wWidth = static_cast<WORD>(p.width);
    info.header.wHeight = static_cast<WORD>(p.height);
    info.header.wBitsPixel = static_cast<WORD>(p.channels * 8);
    info.header.wFlags = p.channels == 1 ? IMGF_GRAY : 0;
    info.header.wXResolution = info.header.wYResolution = 150;
    QIV_MMS_SETDEFAULTEXT(&info.header);
    mms::OwnedImage image = mms::OwnedImage::Create(info);
    const RECT rc{0, 0, p.width, p.height};
    // EXPECT rather than ASSERT, because a fatal gtest assertion can only stand in a function that
    // returns void.
    EXPECT_FALSE(IsFailure(QIV_MMS_WRITERECT1(image.get(), &rc, p.pixels.data(), MMS_FMT_STORED, 0, 0,
                                              static_cast<WORD>(p.width * p.channels))));
    return image;
}

// Reverses ImageOf with the same packed lines, so the two pixel vectors can be compared directly.
// A depth of 8 bits becomes one channel and every other depth is read as three.
Picture PictureOf(MHANDLE image)
{
    IMGHEADEREXT h{};
    QIV_MMS_GETIMGHEADEREXT(image, &h);
    Picture p{h.wWidth, h.wHeight, h.wBitsPixel == 8 ? 1 : 3, {}};
    p.pixels.resize(static_cast<size_t>(p.width) * p.height * p.channels);
    const RECT rc{0, 0, p.width, p.height};
    QIV_MMS_READRECT1(image, &rc, p.pixels.data(), MMS_FMT_STORED, static_cast<WORD>(p.width * p.channels));
    return p;
}

const HWND kOwner(1); // silent requests only name their owner

class Entries : public pictorix_test::MessageBoxTest {
protected:
    // out is taken by reference because the request is given a raw pointer to its characters. The
    // caller's string must stay alive and unmoved for as long as the request is used.
    JPEGENCPARAM Silent(MHANDLE image, BYTE method, std::string& out)
    {
        return ImageRequest(JPEGMODE_SILENT, method, image, kOwner, out.data());
    }
    // result works both ways. For JPEGTGT_FILE the caller puts the address of the target name in
    // it; for the image and DIB targets it comes back holding a handle. It is overwritten after
    // each call, so it must be set again before the next one. The WORD is returned whole, and
    // callers compare its low byte.
    WORD DecodeTo(const std::string& file, BYTE target, std::uintptr_t& result, WORD type = 0)
    {
        std::string name = file;
        JPEGDECPARAM d{};
        d.bMode = JPEGMODE_SILENT;
        d.bTarget = target;
        d.dwResult = result;
        d.wFileType = type;
        d.hwndOwner = kOwner;
        d.lpszFile = name.data();
        const WORD r = QIV_JPEG_DECODING(&d);
        result = d.dwResult;
        return r;
    }
};

// Each case starts from a fresh, valid request and spoils it. Cases that spoil several fields pin
// the order: the first breaks mode, source and owner and must report the mode, and the fourth
// breaks source and owner and must report the source. Method 2 with option 2 must report the
// option, although method 2 by itself already fails for want of a band table.
TEST_F(Entries, ParameterChecksComeInTheirOrder)
{
    struct Case {
        // A plain function pointer is enough, since none of the lambdas captures anything.
        void (*change)(JPEGENCPARAM&);
        BYTE expected;
    };
    const Case cases[] = {
        {[](JPEGENCPARAM& p) { p.bMode = 2, p.dwSource = 0, p.hwndOwner = HWND{}; }, JPEGERR_MODE},
        {[](JPEGENCPARAM& p) { p.bMethod = 4; }, JPEGERR_METHOD},
        {[](JPEGENCPARAM& p) { p.bSource = 4; }, JPEGERR_SOURCE},
        {[](JPEGENCPARAM& p) { p.dwSource = 0, p.hwndOwner = HWND{}; }, JPEGERR_NOSOURCE},
        {[](JPEGENCPARAM& p) { p.hwndOwner = HWND{}; }, JPEGERR_NOOWNER},
        {[](JPEGENCPARAM& p) { p.bQTable = 3; }, JPEGERR_QTABLE},
        {[](JPEGENCPARAM& p) { p.bLevel = 101; }, JPEGERR_QTABLE},
        {[](JPEGENCPARAM& p) { p.bQTable = JPEGQT_USER; }, JPEGERR_NOUSERTABLE},
        {[](JPEGENCPARAM& p) { p.bSampling = 0x14; }, JPEGERR_SAMPLING},
        {[](JPEGENCPARAM& p) { p.bMethod = 2, p.bOption = 2; }, JPEGERR_OPTION},
        {[](JPEGENCPARAM& p) { p.bMethod = 2; }, JPEGERR_NOBANDTABLE},
        {[](JPEGENCPARAM& p) { p.bReserved = 1; }, JPEGERR_RESERVED},
        {[](JPEGENCPARAM& p) { p.lpszOutput = nullptr; }, JPEGERR_NOFILENAME},
    };
    mms::OwnedImage image = ImageOf(PhotoLike(16, 16));
    for (size_t i = 0; i < std::size(cases); ++i) {
        std::string out = DosPath(ScratchDir() / "checks.jpg");
        JPEGENCPARAM p = Silent(image.get(), 1, out);
        cases[i].change(p);
        EXPECT_EQ(LOBYTE(QIV_JPEG_ENCODING(&p)), cases[i].expected) << "case " << i;
    }
    // A lossless request does not look at tables or sampling.
    std::string out = DosPath(ScratchDir() / "checks.jpg");
    JPEGENCPARAM p = Silent(image.get(), 3, out);
    // Method 1 refuses table 3 and sampling 0x14 in the cases above, so success with 7 and 0x44
    // shows that method 3 skips both checks.
    p.bQTable = 7;
    p.bSampling = 0x44;
    EXPECT_EQ(LOBYTE(QIV_JPEG_ENCODING(&p)), JPEG_OK);
}

TEST_F(Entries, SequentialFilesGoToEveryTarget)
{
    // Neither side is a multiple of 8: 50 is 6 blocks and 2 pixels, 37 is 4 blocks and 5 rows. The
    // partly filled blocks at the right and bottom edges are therefore exercised too.
    const Picture picture = PhotoLike(50, 37);
    mms::OwnedImage image = ImageOf(picture);
    const auto file = ScratchDir() / "sequential.jpg";
    std::string out = DosPath(file);
    JPEGENCPARAM p = Silent(image.get(), 1, out);
    ASSERT_EQ(LOBYTE(QIV_JPEG_ENCODING(&p)), JPEG_OK);
    EXPECT_TRUE(Messages().empty());
    EXPECT_FALSE(std::filesystem::exists(ScratchDir() / "jpegv2x.tmp"));
    std::string errors;
    // An independent decoder reads the file, so an error shared by our encoder and decoder cannot
    // hide. Its error output must be empty as well as its exit code zero.
    ASSERT_EQ(jpeg::testing::Run("djpeg -outfile /dev/null " + file.string(), &errors), 0);
    EXPECT_EQ(errors, "");

    std::uintptr_t result = 0;
    ASSERT_EQ(LOBYTE(DecodeTo(out, JPEGTGT_IMAGE, result)), JPEG_OK);
    mms::OwnedImage back(static_cast<MHANDLE>(result));
    ASSERT_TRUE(back);
    IMGHEADEREXT h{};
    QIV_MMS_GETIMGHEADEREXT(back.get(), &h);
    EXPECT_EQ(h.wXResolution, 150);
    EXPECT_EQ(h.wFileType, 6);
    // Sequential DCT coding is lossy, so the pixels are held to a mean difference below 8 and not
    // to equality.
    EXPECT_LT(MeanDifference(PictureOf(back.get()), picture), 8.0);

    result = 0;
    ASSERT_EQ(LOBYTE(DecodeTo(out, JPEGTGT_DIB, result)), JPEG_OK);
    // The global handle comes back as a number in the low word of result. The block now belongs to
    // the test, which unlocks and frees it by hand.
    const HGLOBAL dib(static_cast<WORD>(result));
    const auto* bi = static_cast<const BITMAPINFOHEADER*>(GlobalLock(dib));
    ASSERT_NE(bi, nullptr);
    EXPECT_EQ(bi->biWidth, 50);
    // A positive height marks a bottom-up DIB; a top-down one would give -37.
    EXPECT_EQ(bi->biHeight, 37);
    EXPECT_EQ(bi->biBitCount, 24);
    GlobalUnlock(dib);
    GlobalFree(dib);

    const auto bmp = ScratchDir() / "decoded.bmp";
    std::string bmpName = DosPath(bmp);
    // Here result carries an address into the codec, so bmpName has to outlive the call.
    result = reinterpret_cast<std::uintptr_t>(bmpName.data());
    EXPECT_EQ(LOBYTE(DecodeTo(out, JPEGTGT_FILE, result, 0)), JPEG_OK);
    EXPECT_TRUE(std::filesystem::exists(bmp));
    const auto gif = ScratchDir() / "decoded.gif";
    std::string gifName = DosPath(gif);
    result = reinterpret_cast<std::uintptr_t>(gifName.data());
    // File type 2 is refused where type 0 was accepted, and the refusal must not leave even an
    // empty target behind.
    EXPECT_EQ(LOBYTE(DecodeTo(out, JPEGTGT_FILE, result, 2)), JPEGERR_TARGETTYPE);
    EXPECT_FALSE(std::filesystem::exists(gif));
}

TEST_F(Entries, GrayImagesAreOneComponentAndLosslessComesBackExactly)
{
    for (int channels : {1, 3}) {
        const Picture picture = PhotoLike(21, 13, channels);
        mms::OwnedImage image = ImageOf(picture);
        std::string out = DosPath(ScratchDir() / "lossless.jpg");
        JPEGENCPARAM p = Silent(image.get(), 3, out);
        ASSERT_EQ(LOBYTE(QIV_JPEG_ENCODING(&p)), JPEG_OK);
        // The encoder writes the sampling it used back into the request: 0 for a single component,
        // 0x11 for three.
        EXPECT_EQ(p.bSampling, channels == 1 ? 0 : 0x11);
        std::uintptr_t result = 0;
        ASSERT_EQ(LOBYTE(DecodeTo(out, JPEGTGT_IMAGE, result)), JPEG_OK);
        mms::OwnedImage back(static_cast<MHANDLE>(result));
        // Method 3 is lossless, so the comparison is exact, byte for byte.
        EXPECT_EQ(PictureOf(back.get()).pixels, picture.pixels) << channels;
    }
}

// The old content must survive because the encoder may replace the target only once its output is
// complete. Three known bytes stand in the target beforehand, so truncation or a partial overwrite
// would show at once.
TEST_F(Entries, AFailedWriteLeavesTheOldFile)
{
    mms::OwnedImage image = ImageOf(PhotoLike(300, 200));
    const auto file = ScratchDir() / "kept.jpg";
    WriteBytes(file, {'o', 'l', 'd'});
    std::string out = DosPath(file);
    JPEGENCPARAM p = Silent(image.get(), 1, out);
    // The failure is armed after WriteBytes has prepared the old file, just before the encode it
    // is meant for.
    win::testing::FailWrite(2);
    EXPECT_EQ(LOBYTE(QIV_JPEG_ENCODING(&p)), JPEGERR_ENCODE);
    EXPECT_EQ(ReadBytes(file), (std::vector<BYTE>{'o', 'l', 'd'}));
    EXPECT_FALSE(std::filesystem::exists(ScratchDir() / "jpegv2x.tmp"));
    const auto messages = Messages();
    // Silent mode does not suppress this message: a failed write still shows exactly one, whereas
    // a successful encode shows none.
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("Write file"), std::string::npos) << messages[0];
}

// The temporary name is already taken by a file that is not the encoder's. The encoder has to work
// under another name, leave the existing file's bytes alone, and clean up its own file whether it
// succeeds or fails.
TEST_F(Entries, FilesOfTheTemporaryNameBesideTheTargetAreKept)
{
    const std::vector<BYTE> mine = {'m', 'i', 'n', 'e'};
    WriteBytes(ScratchDir() / "jpegv2x.tmp", mine);
    mms::OwnedImage image = ImageOf(PhotoLike(60, 40));
    const auto file = ScratchDir() / "beside.jpg";
    std::string out = DosPath(file);
    JPEGENCPARAM p = Silent(image.get(), 1, out);
    ASSERT_EQ(LOBYTE(QIV_JPEG_ENCODING(&p)), JPEG_OK);
    EXPECT_EQ(ReadBytes(ScratchDir() / "jpegv2x.tmp"), mine);
    EXPECT_FALSE(std::filesystem::exists(ScratchDir() / "jpegv2x1.tmp"));
    const std::vector<BYTE> written = ReadBytes(file);
    ASSERT_GE(written.size(), 2u);
    // FF D8 is the start-of-image marker that opens every JPEG file.
    EXPECT_EQ(written[0], 0xFF);
    EXPECT_EQ(written[1], 0xD8);
    // A failed encode removes what it made and nothing else.
    win::testing::FailWrite(2);
    // The same request is run again over the file just written, so the target to be preserved is
    // now a complete JPEG.
    EXPECT_EQ(LOBYTE(QIV_JPEG_ENCODING(&p)), JPEGERR_ENCODE);
    EXPECT_EQ(ReadBytes(file), written);
    EXPECT_EQ(ReadBytes(ScratchDir() / "jpegv2x.tmp"), mine);
    EXPECT_FALSE(std::filesystem::exists(ScratchDir() / "jpegv2x1.tmp"));
}

TEST_F(Entries, FileCheckAndInformation)
{
    const Picture picture = PhotoLike(40, 30);
    const auto in = ScratchDir() / "check.pnm";
    WritePnm(in, picture);
    const auto plain = ScratchDir() / "plain.jpg", arith = ScratchDir() / "arith.jpg";
    ASSERT_EQ(jpeg::testing::Run("cjpeg -restart 2 -outfile " + plain.string() + " " + in.string()), 0);
    ASSERT_EQ(jpeg::testing::Run("cjpeg -arithmetic -outfile " + arith.string() + " " + in.string()), 0);
    std::vector<BYTE> exif = ReadBytes(plain);
    // Builds an APP1 segment like a camera's. The length 0xEA62 is 60,002 and counts its own two
    // bytes but not the marker, so the whole segment takes 60,004 bytes, of which 60,000 are zero
    // payload.
    std::vector<BYTE> app1 = {0xFF, 0xE1, 0xEA, 0x62};
    app1.resize(0xEA62 + 2, 0);
    // Offset 2 is just behind the start-of-image marker. Everything else, the frame header
    // included, moves back by 60,004 bytes, and a reader must use the segment length to get there.
    exif.insert(exif.begin() + 2, app1.begin(), app1.end());
    const auto camera = ScratchDir() / "camera.jpg", tiny = ScratchDir() / "tiny.jpg";
    WriteBytes(camera, exif);
    WriteBytes(tiny, {0xFF});
    // The answer 0 covers both a file of another format and one too short to read. Only the second
    // also brings up a message, which is why one message is expected for two refusals.
    for (const auto& [path, expected] :
         {std::pair{plain, 1}, std::pair{arith, 1}, std::pair{camera, 1}, std::pair{in, 0}, std::pair{tiny, 0}})
        EXPECT_EQ(QIV_JPEG_ISFILESUPPORTED(DosPath(path).data()), expected) << path;
    const auto messages = Messages();
    ASSERT_EQ(messages.size(), 1u); // the one-byte file cannot be read
    EXPECT_NE(messages[0].find("Read file"), std::string::npos);

    std::string name = DosPath(camera);
    JPEGFILEINFO info{};
    JPEGINFOPARAM q{JPEGMODE_SILENT, kOwner, &info, name.data()};
    ASSERT_EQ(LOBYTE(QIV_JPEG_INFO(&q)), JPEG_OK);
    // The unary plus hands EXPECT_EQ a promoted copy, so no reference is bound to the field itself
    // and a BYTE prints as a number.
    EXPECT_EQ(+info.bColor, 1);
    EXPECT_EQ(+info.bMethod, 1);
    EXPECT_EQ(+info.wSampling, 0x11); // cjpeg's 2 x 2 luminance
    EXPECT_EQ(+info.wWidth, 40);
    EXPECT_EQ(+info.wHeight, 30);
    EXPECT_EQ(+info.dwRawBytes, 40u * 30 * 3);
    // The size is that of the whole file, with the inserted APP1 segment counted.
    EXPECT_EQ(+info.dwFileBytes, exif.size());
    EXPECT_EQ(+info.wRestartInterval, 0); // cjpeg's DRI follows the frame header, which ends the reading
    EXPECT_EQ(+info.bPrecision, 8);
    EXPECT_EQ(+info.wXDensity, 0); // cjpeg's JFIF header gives an aspect ratio, not a density

    // Our own files name their restart interval and density before the frame header.
    mms::OwnedImage image = ImageOf(picture);
    std::string out = DosPath(ScratchDir() / "ours.jpg");
    JPEGENCPARAM p = Silent(image.get(), 1, out);
    ASSERT_EQ(LOBYTE(QIV_JPEG_ENCODING(&p)), JPEG_OK);
    // Only the file name changes; q still points at the same info, which the second call fills
    // again.
    q.lpszFile = out.data();
    ASSERT_EQ(LOBYTE(QIV_JPEG_INFO(&q)), JPEG_OK);
    EXPECT_EQ(+info.wRestartInterval, 3); // ceil(40 / 16) MCUs in a row
    EXPECT_EQ(+info.wXDensity, 150);
    EXPECT_EQ(+info.wSampling, 0x11);
}

// A packed DIB of the given depth, rows bottom-up.
HGLOBAL Dib(int width, int height, int bits)
{
    // DIB rows are padded to four bytes. At 30 pixels, 8 bits give (240 + 31) / 32 * 4 = 32 bytes,
    // 24 bits give 92 and 4 bits give 16.
    const DWORD rowBytes = (static_cast<DWORD>(width) * bits + 31) / 32 * 4;
    const DWORD colors = bits <= 8 ? 1u << bits : 0;
    // GHND zeroes the block, so header fields not set below stay 0, which means no compression and
    // a full colour table.
    const HGLOBAL h =
        GlobalAlloc(GHND, sizeof(BITMAPINFOHEADER) + colors * sizeof(RGBQUAD) + std::size_t{rowBytes} * height);
    auto* bi = static_cast<BITMAPINFOHEADER*>(GlobalLock(h));
    bi->biSize = sizeof(BITMAPINFOHEADER);
    bi->biWidth = width;
    bi->biHeight = height;
    bi->biPlanes = 1;
    bi->biBitCount = static_cast<WORD>(bits);
    // In a packed DIB the colour table follows the header directly and the pixels follow the
    // table. Equal red, green and blue in each entry make the 8-bit DIB a gray one; at 24 bits the
    // table is empty.
    auto* table = reinterpret_cast<RGBQUAD*>(bi + 1);
    for (DWORD i = 0; i < colors; ++i)
        table[i] = {static_cast<BYTE>(i), static_cast<BYTE>(i), static_cast<BYTE>(i), 0};
    BYTE* pixels = reinterpret_cast<BYTE*>(table + colors);
    // The pattern wraps at 256 and runs through the padding bytes too.
    for (DWORD i = 0; i < rowBytes * height; ++i)
        pixels[i] = static_cast<BYTE>(i * 7);
    GlobalUnlock(h);
    return h;
}

// An 8-bit gray DIB must become a one-component file and a 24-bit one a three-component file,
// while 4 bits are refused. djpeg's output confirms the component count independently of our
// decoder.
TEST_F(Entries, DibSourcesOfEightAndTwentyFourBits)
{
    for (const auto& [bits, expected] :
         {std::pair{8, JPEG_OK}, std::pair{24, JPEG_OK}, std::pair{4, JPEGERR_DIBDEPTH}}) {
        const HGLOBAL dib = Dib(30, 20, bits);
        std::string out = DosPath(ScratchDir() / "dib.jpg");
        JPEGENCPARAM p{};
        p.bMode = JPEGMODE_SILENT;
        p.bMethod = JPEGMETHOD_SEQUENTIAL;
        p.bSource = JPEGSRC_DIB;
        p.dwSource = dib.value();
        p.hwndOwner = kOwner;
        p.bLevel = 50;
        p.bSampling = 0x11;
        p.lpszOutput = out.data();
        EXPECT_EQ(LOBYTE(QIV_JPEG_ENCODING(&p)), expected) << bits;
        if (expected != JPEG_OK) {
            GlobalFree(dib); // a refused DIB stays the caller's
            continue;
        }
        // The request asked for 0x11, so a 0 here shows that the encoder corrected the field for a
        // gray source.
        EXPECT_EQ(p.bSampling, bits == 8 ? 0 : 0x11);
        std::string errors;
        EXPECT_EQ(jpeg::testing::Run("djpeg -outfile " + (ScratchDir() / "dib.pnm").string() + " " +
                                         (ScratchDir() / "dib.jpg").string(),
                                     &errors),
                  0);
        EXPECT_EQ(ReadPnm(ScratchDir() / "dib.pnm").channels, bits == 8 ? 1 : 3) << bits;
    }
}

// The owner of a strip exchange: gives the rows of `source` strip by strip, and keeps the rows it is given.
struct StripOwner {
    static inline Picture source;
    static inline JPEGSTRIPINFO* info = nullptr;
    static inline std::vector<BYTE> received;
    static inline int messages = 0;
    static inline int refuseAt = 0; // answer 0 to this message (1 = the first), 0: never

    static LRESULT Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
    {
        // Window creation already sends messages here while info may still be null, so everything
        // but the two strip messages leaves before touching it, and uncounted.
        if (message != WM_JPEGGETSTRIP && message != WM_JPEGPUTSTRIP)
            return DefWindowProc(hwnd, message, wParam, lParam);
        ++messages;
        if (messages == refuseAt)
            return 0;
        auto* strip = reinterpret_cast<BYTE*>(lParam);
        const int rowBytes = source.width * source.channels;
        if (message == WM_JPEGGETSTRIP) {
            // The count is already raised, so message 1 starts at row 0 and, with 16 rows a strip,
            // message 4 at row 48.
            const int first = (messages - 1) * info->wStripRows;
            // wStripBytes bounds the loop, not wStripRows, because the last strip can be short:
            // 128 bytes at 64 a line are 2 rows. Only 63 bytes of each line are pixels here; the
            // padding byte is left alone.
            for (std::size_t r = 0; r * info->wLineBytes < info->wStripBytes; ++r)
                std::memcpy(strip + r * info->wLineBytes, &source.pixels[static_cast<size_t>(first + r) * rowBytes],
                            rowBytes);
        } else {
            // Padding is dropped, so received ends up packed like source.pixels. The row length
            // comes from source, which must therefore have the width and channels of the decoded
            // image.
            for (std::size_t r = 0; r * info->wLineBytes < info->wStripBytes; ++r)
                received.insert(received.end(), strip + r * info->wLineBytes, strip + r * info->wLineBytes + rowBytes);
        }
        return JPEG_OK;
    }
};

TEST_F(Entries, StripsStreamThroughTheOwnerWindow)
{
    WNDCLASS wc{};
    wc.lpfnWndProc = StripOwner::Proc;
    wc.lpszClassName = "JpegStripOwner";
    RegisterClass(&wc);
    const HWND owner =
        CreateWindow("JpegStripOwner", "", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, HWND{}, HMENU{}, HINSTANCE{}, nullptr);
    ASSERT_TRUE(owner);

    // Encoding from 50 rows in strips of 16: four messages, the last with 2 rows.
    StripOwner::source = PhotoLike(21, 50, 3);
    // Lines of 21 * 3 = 63 bytes are padded to 64, and the buffer holds 16 of them. The final 0 is
    // wStripBytes, which the encoder fills in.
    JPEGSTRIPINFO in{21, 50, 96, 96, 1, 64, 16, 16 * 64, 0};
    StripOwner::info = &in;
    StripOwner::messages = 0;
    std::string out = DosPath(ScratchDir() / "strips.jpg");
    JPEGENCPARAM p{};
    p.bMode = JPEGMODE_SILENT;
    p.bMethod = JPEGMETHOD_LOSSLESS;
    p.bSource = JPEGSRC_STRIPS;
    p.dwSource = reinterpret_cast<std::uintptr_t>(&in);
    p.hwndOwner = owner;
    p.lpszOutput = out.data();
    ASSERT_EQ(LOBYTE(QIV_JPEG_ENCODING(&p)), JPEG_OK);
    EXPECT_EQ(StripOwner::messages, 4);
    EXPECT_EQ(+in.wStripBytes, 2 * 64);

    // Decoding to strips: a 24-bit image 21 wide has lines of 64 bytes, 1,023 rows a strip.
    JPEGSTRIPINFO back{};
    StripOwner::info = &back;
    StripOwner::messages = 0;
    // Strips are appended, so rows left from an earlier run would spoil the comparison.
    StripOwner::received.clear();
    std::uintptr_t result = reinterpret_cast<std::uintptr_t>(&back);
    JPEGDECPARAM d{JPEGMODE_SILENT, JPEGTGT_STRIPS, result, 0, owner, HWND{}, out.data()};
    ASSERT_EQ(LOBYTE(QIV_JPEG_DECODING(&d)), JPEG_OK);
    EXPECT_EQ(+back.wWidth, 21);
    EXPECT_EQ(+back.wHeight, 50);
    EXPECT_EQ(+back.wXDpi, 96);
    EXPECT_EQ(+back.bColor, 1);
    EXPECT_EQ(+back.wLineBytes, 64);
    // 1,023 lines of 64 bytes are 65,472, the most that fits a 16-bit byte count; one more line
    // would make 65,536. All 50 rows fit in one strip, hence the single message.
    EXPECT_EQ(+back.wStripRows, 1023);
    EXPECT_EQ(+back.wBufferBytes, 1023 * 64);
    EXPECT_EQ(StripOwner::messages, 1);
    EXPECT_EQ(StripOwner::received, StripOwner::source.pixels); // lossless

    // An owner that refuses the second strip stops the encode, and no file is written.
    StripOwner::info = &in;
    StripOwner::messages = 0;
    StripOwner::refuseAt = 2;
    std::string refused = DosPath(ScratchDir() / "refused.jpg");
    p.lpszOutput = refused.data();
    EXPECT_EQ(LOBYTE(QIV_JPEG_ENCODING(&p)), JPEGERR_STRIPSOURCE);
    EXPECT_FALSE(std::filesystem::exists(ScratchDir() / "refused.jpg"));
    // The static outlives this test, and a value left at 2 would make a later exchange fail.
    StripOwner::refuseAt = 0;
    DestroyWindow(owner);
}

} // namespace
} // namespace jpeg::testing
