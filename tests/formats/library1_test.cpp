// QFORMAT1 and QIVPCD through their entry points: detection, loading with the library's own messages, saving that
// replaces a file only by a complete one, file information, and Photo CD packs at every resolution.
#include <gtest/gtest.h>

#include <win/testing.h>
#include <windows.h>

#include <filesystem>

#include "../../formats/common/mms_image.h"
#include "dos_path.h"
#include "judge.h"
#include "message_boxes.h"
#include "mms_rasters.h"
#include "qformat1.h"
#include "qivmms_guards.h"
#include "qivpcd.h"

namespace formats {
namespace {

using namespace formats::testing;

using pictorix_test::DosPath;

// Fixture for tests that call the libraries' exported functions. The expectations below hold only
// if Messages() hands over the boxes shown since its previous call, so a test must read it after
// each step whose messages it wants to count separately.
class Library1 : public pictorix_test::MessageBoxTest {
protected:
    // Each test gets its own directory, so the fixed names used below cannot collide between
    // tests.
    TempDir dir;
};

TEST_F(Library1, EveryFormatRoundTripsThroughTheEntryPoints)
{
    const std::vector<std::pair<WORD, WORD>> cases = {{FMT_MSP, 1},  {FMT_RAS, 8}, {FMT_RAS, 24}, {FMT_IMG, 1},
                                                      {FMT_CLP, 24}, {FMT_CLP, 4}, {FMT_ICO, 4}};
    for (const auto& [type, bits] : cases) {
        SCOPED_TRACE(std::to_string(type) + " " + std::to_string(bits));
        // A width of 45 is no multiple of 8: a 1-bit row ends inside its sixth byte (45 = 5 * 8 +
        // 5) and a 4-bit row inside its 23rd, so handling of partial bytes is covered. Icons use
        // 32 x 32, the size they are written at.
        const DWORD side = type == FMT_ICO ? 32 : 45;
        Raster picture = Noise(bits, side, 30 + (type == FMT_ICO ? 2 : 0), type * 3 + bits);
        const mms::OwnedImage image = ToImage(picture);
        std::string path = DosPath(dir / "f");
        // Option 2 goes with the 24-bit cases and 1 with the rest. The path is a non-const string
        // because the entry points take a writable char pointer.
        ASSERT_EQ(QIV_FMT1_SAVEFILE(HWND{}, image.get(), bits > 8 ? 2 : 1, path.data(), type), 1);
        // Detection answers with the format's code plus one, not with the code itself.
        EXPECT_EQ(QIV_FMT1_ISFILESUPPORTED(path.data()), type + 1);
        const DWORD back = QIV_FMT1_LOADFILE(path.data(), HWND{});
        ASSERT_FALSE(IsFailure(back));
        if (type == FMT_ICO) {
            // Written at the system's icon size, 32 x 32: the picture is sampled to it.
            EXPECT_EQ(FromImage(back).Shape().width, 32u);
        } else {
            EXPECT_EQ(Colors(FromImage(back)), Colors(picture));
        }
        IMGHEADEREXT header{};
        QIV_MMS_GETIMGHEADEREXT(back, &header);
        EXPECT_EQ(header.wFileType, type);
        // The loaded image belongs to the caller, so it is freed by hand, after its pixels and
        // header have been read; the source image is released by its OwnedImage.
        QIV_MMS_FREEIMG(back);
        FMTFILEINFO info{};
        info.lpszPath = path.data();
        ASSERT_EQ(QIV_FMT1_READFILEINFO(&info), 1);
        EXPECT_EQ(info.dwWidth, type == FMT_ICO ? 32u : side);
        EXPECT_FALSE(info.hPreviewHeader);
    }
    EXPECT_TRUE(Messages().empty());
}

TEST_F(Library1, RefusalsLeaveTheOldFileAndSayWhy)
{
    const std::string target = dir / "old.img";
    WriteFile(target, {'o', 'l', 'd'});
    std::string path = DosPath(target);
    const mms::OwnedImage rgb = ToImage(Noise(24, 8, 8, 1));
    EXPECT_EQ(QIV_FMT1_SAVEFILE(HWND{}, rgb.get(), 2, path.data(), FMT_IMG), 0);
    EXPECT_EQ(ReadFile(target), (std::vector<BYTE>{'o', 'l', 'd'}));
    // Reading the messages here also clears them, so that the next refusal is counted from zero.
    EXPECT_EQ(Messages().size(), 1u);
    const mms::OwnedImage eight = ToImage(Noise(8, 8, 8, 1));
    EXPECT_EQ(QIV_FMT1_SAVEFILE(HWND{}, eight.get(), 1, path.data(), FMT_ICO), 0);
    const auto texts = Messages();
    // This must stop the test on a mismatch, since texts[0] is read next.
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0], "Invalid colors !");
    // A write that fails part way.
    const mms::OwnedImage bw = ToImage(Noise(1, 64, 64, 2));
    // The failure is armed only after the old file and the image exist, and is reset before the
    // target is read back.
    win::testing::FailWrite(1);
    EXPECT_EQ(QIV_FMT1_SAVEFILE(HWND{}, bw.get(), 1, path.data(), FMT_IMG), 0);
    EXPECT_EQ(Messages().size(), 1u);
    win::testing::ResetTestHooks();
    EXPECT_EQ(ReadFile(target), (std::vector<BYTE>{'o', 'l', 'd'}));
    // A failed save must leave no temporary file beside the target.
    EXPECT_FALSE(std::filesystem::exists(dir / "format.tmp"));
    // Cursors are not written; nothing is made and no message shown.
    EXPECT_EQ(QIV_FMT1_SAVEFILE(HWND{}, bw.get(), 1, path.data(), FMT_CUR), 2);
    EXPECT_TRUE(Messages().empty());
    // A file of none of the formats: not valid, and nothing shown.
    WriteFile(dir / "x", {1, 2, 3, 4, 5, 6, 7, 8, 9});
    std::string other = DosPath(dir / "x");
    EXPECT_EQ(QIV_FMT1_LOADFILE(other.data(), HWND{}), 0x80002005u);
    EXPECT_TRUE(Messages().empty());
}

TEST_F(Library1, PhotoCdPacksLoadAtEveryResolution)
{
    ASSERT_EQ(RunTool("convert -size 512x768 gradient:red-blue " + (dir / "p.ppm")), 0);
    ASSERT_EQ(RunTool("convert " + (dir / "p.ppm") + " PCD:" + (dir / "p.pcd")), 0);
    std::string path = DosPath(dir / "p.pcd");
    EXPECT_EQ(ISPCDFILEFORMAT(path.data()), 1);
    // Resolution 3 is the picture's own size, and each step halves or doubles both sides: 1 gives
    // 512 / 4 = 128 wide, 5 gives 512 * 4 = 2048.
    const std::vector<std::pair<WORD, std::pair<WORD, WORD>>> cases = {
        {1, {128, 192}}, {2, {256, 384}}, {3, {512, 768}}, {4, {1024, 1536}}, {5, {2048, 3072}}};
    for (const auto& [resolution, size] : cases) {
        SCOPED_TRACE(resolution);
        const DWORD image = GETPCDFILEDIBMHANDLE(path.data(), HWND(0xFFFF), PCDFMT_RGB24, resolution);
        ASSERT_FALSE(IsFailure(image));
        IMGHEADEREXT header{};
        QIV_MMS_GETIMGHEADEREXT(image, &header);
        EXPECT_EQ(header.wWidth, size.first);
        EXPECT_EQ(header.wHeight, size.second);
        QIV_MMS_FREEIMG(image);
    }
    const DWORD gray = GETPCDFILEDIBMHANDLE(path.data(), HWND(0xFFFF), PCDFMT_GRAY, 3);
    ASSERT_FALSE(IsFailure(gray));
    IMGHEADEREXT header{};
    QIV_MMS_GETIMGHEADEREXT(gray, &header);
    EXPECT_EQ(header.wFlags, IMGF_GRAY);
    QIV_MMS_FREEIMG(gray);
    // Resolution 3 has just loaded, so this failure comes from the format argument 1. The next
    // call asks for resolution 6, one past the highest in the table.
    EXPECT_EQ(GETPCDFILEDIBMHANDLE(path.data(), HWND(0xFFFF), 1, 3), 0xFFFFFFFFu);
    EXPECT_EQ(GETPCDFILEDIBMHANDLE(path.data(), HWND(0xFFFF), 2, 6), 0xFFFFFFFFu);
    WriteFile(dir / "x", {1, 2, 3});
    std::string other = DosPath(dir / "x");
    EXPECT_EQ(ISPCDFILEFORMAT(other.data()), 0);
}

} // namespace
} // namespace formats
