// The Photo CD access library on image packs that ImageMagick writes: pictures at the three uncompressed
// resolutions in their orientation, the two enlarged ones, progress and abort.
#include <gtest/gtest.h>

#include <windows.h>

#include <vector>

#include "dos_path.h"
#include "judge.h"
#include "pcdlib.h"

namespace formats {
namespace {

using namespace formats::testing;

using pictorix_test::DosPath;

// The colours of a 24-bit packed DIB, top row first.
Picture DibColors(WORD handle)
{
    const auto* dib = static_cast<const BYTE*>(GlobalLock(HGLOBAL(handle)));
    const auto* h = reinterpret_cast<const BITMAPINFOHEADER*>(dib);
    Picture p{static_cast<DWORD>(h->biWidth), static_cast<DWORD>(h->biHeight), {}};
    // Rows are padded to a multiple of four bytes. A width of 5 needs 15 bytes of pixels, and (120
    // + 31) / 32 * 4 gives 16.
    const std::size_t row = (24 * std::size_t{p.width} + 31) / 32 * 4;
    for (std::size_t y = 0; y < p.height; ++y)
        for (std::size_t x = 0; x < p.width; ++x) {
            // The DIB stores its bottom row first, so row 0 of the picture is read from stored row
            // `height - 1`. The pixels follow the header directly, as there is no colour table,
            // and hold blue first.
            const BYTE* c = dib + sizeof(BITMAPINFOHEADER) + (p.height - 1 - y) * row + 3 * x;
            p.pixels.push_back({c[2], c[1], c[0]});
        }
    GlobalUnlock(HGLOBAL(handle));
    return p;
}

// Gives the largest gap in any one channel, not a sum. `b` is indexed by the size of `a`, so
// callers must first check that both pictures have the same dimensions.
int LargestDifference(const Picture& a, const Picture& b)
{
    int most = 0;
    for (std::size_t i = 0; i < a.pixels.size(); ++i)
        most = std::max({most, std::abs(a.pixels[i].r - b.pixels[i].r), std::abs(a.pixels[i].g - b.pixels[i].g),
                         std::abs(a.pixels[i].b - b.pixels[i].b)});
    return most;
}

// 0xFFFF marks that no call has come yet. The test sets it again before its read, or
// `g_progressFirst` would keep the value of an earlier run.
WORD g_progressFirst = 0xFFFF, g_progressLast = 0, g_progressTotal = 0;
// Here a result of 1 lets the read go on, whereas the same value from `AbortAtOnce` ends it.
WORD RecordProgress(WORD done, WORD total, DWORD)
{
    if (g_progressFirst == 0xFFFF)
        g_progressFirst = done;
    g_progressLast = done;
    g_progressTotal = total;
    return 1;
}
WORD AbortAtOnce(DWORD)
{
    return 1;
}

class PhotoCd : public ::testing::TestWithParam<const char*> {};

TEST_P(PhotoCd, ReadsTheBasePictureInItsOrientation)
{
    TempDir dir;
    // The rectangle lies off centre near the top left corner, so a picture that is turned or
    // mirrored no longer matches.
    ASSERT_EQ(RunTool(std::string("convert -size ") + GetParam() +
                      " gradient:red-blue -fill lime -draw 'rectangle 10,20 90,60' " + (dir / "a.ppm")),
              0);
    ASSERT_EQ(RunTool("convert " + (dir / "a.ppm") + " PCD:" + (dir / "a.pcd")), 0);
    // The pack is decoded by the outside program too, and that result is the judge. Comparing with
    // `a.ppm` would also count the loss of writing the pack.
    ASSERT_EQ(RunTool("convert " + (dir / "a.pcd") + " -depth 8 ppm:" + (dir / "b.ppm")), 0);
    const Picture judged = ReadPnm(dir / "b.ppm");

    WORD image = 0;
    ASSERT_EQ(PhotoCdOpenImage(DosPath(dir / "a.pcd").c_str(), &image), 0);
    ASSERT_EQ(PhotoCdSetFormat(image, 2), 0);
    ASSERT_EQ(PhotoCdSetResolution(image, 3), 0);
    g_progressFirst = 0xFFFF;
    ASSERT_EQ(PhotoCdSetProgressProc(image, RecordProgress, 0, 0), 0);
    WORD dib = 0;
    ASSERT_EQ(PhotoCdReadDIB(image, nullptr, &dib), 0);
    const Picture ours = DibColors(dib);
    PhotoCdFreeDIB(dib);
    ASSERT_EQ(ours.width, judged.width);
    ASSERT_EQ(ours.height, judged.height);
    // The pictures agree to the rounding of the conversion.
    EXPECT_LE(LargestDifference(ours, judged), 1);
    EXPECT_EQ(g_progressFirst, 0);
    EXPECT_EQ(g_progressLast, g_progressTotal);

    // The two higher resolutions enlarge the base picture.
    PCDSIZE size{};
    ASSERT_EQ(PhotoCdSetResolution(image, 5), 0);
    ASSERT_EQ(PhotoCdGetSize(image, &size), 0);
    EXPECT_EQ(size.width, 4 * ours.width);
    // Eight full rows in coordinates of the enlarged picture. At four times the size, row 256
    // corresponds to row 256 / 4 = 64 of the base picture.
    const RECT16 band{0, 256, static_cast<std::int16_t>(size.width), 264};
    ASSERT_EQ(PhotoCdReadDIB(image, &band, &dib), 0);
    const Picture part = DibColors(dib);
    PhotoCdFreeDIB(dib);
    EXPECT_EQ(part.height, 8u);
    EXPECT_EQ(part.pixels[4 * 5 + 0], ours.pixels[64 * ours.width + 1]);

    // Set after the other reads, since the procedure stays with the image and would end them as
    // well.
    ASSERT_EQ(PhotoCdSetAbortProc(image, AbortAtOnce, 0, 0), 0);
    EXPECT_EQ(PhotoCdReadDIB(image, nullptr, &dib), PCD_ERR_ABORTED);
    EXPECT_EQ(PhotoCdCloseImage(image), 0);
}

INSTANTIATE_TEST_SUITE_P(Orientations, PhotoCd, ::testing::Values("768x512", "512x768"));

TEST(PhotoCdFiles, OtherFilesAreNoImagePacks)
{
    TempDir dir;
    WriteFile(dir / "x", std::vector<BYTE>(0x40000, 7));
    WORD image = 0;
    EXPECT_EQ(PhotoCdOpenImage(DosPath(dir / "x").c_str(), &image), PCD_ERR_NOTPCD);
    EXPECT_EQ(PhotoCdOpenImage(DosPath(dir / "missing").c_str(), &image), PCD_ERR_OPEN);
}

} // namespace
} // namespace formats
