// The Photo CD disc functions on folders put in the CD-ROM drive: finding the disc, its images' names, information
// and thumbnails, the prompt for a disc, and noticing that the disc was exchanged. A program of its own, since the
// library lists the drives once per process.
#include <gtest/gtest.h>

#include <win/testing.h>
#include <windows.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "judge.h"
#include "pcdlib.h"
#include "qivpcd.h"

namespace formats {
namespace {

using namespace formats::testing;
namespace fs = std::filesystem;

// A disc: the overview and information files and `images` image packs made by an outside program; `id` names it.
void MakeDisc(const TempDir& dir, const std::string& name, const std::string& id, int images)
{
    const fs::path root = dir / name;
    fs::create_directories(root / "PHOTO_CD" / "IMAGES");
    WriteFile((root / "PHOTO_CD" / "OVERVIEW.PCD").string(), std::vector<BYTE>(2048, 0));
    std::vector<BYTE> info(64, 0);
    std::memcpy(info.data(), "PHOTO_CD", 8);
    std::memcpy(info.data() + 10, id.data(), std::min<std::size_t>(id.size(), 20));
    WriteFile((root / "PHOTO_CD" / "INFO.PCD").string(), info);
    ASSERT_EQ(RunTool("convert -size 768x512 gradient:yellow-navy " + (dir / "p.ppm")), 0);
    for (int i = 1; i <= images; ++i) {
        const std::string pack = "IMG000" + std::to_string(i) + ".PCD";
        ASSERT_EQ(RunTool("convert " + (dir / "p.ppm") + " PCD:" + (root / "PHOTO_CD" / "IMAGES" / pack).string()), 0);
    }
}

class PhotoCdDisc : public ::testing::Test {
protected:
    void SetUp() override { win::testing::TakeMessageBoxes(); }
    void TearDown() override
    {
        win::testing::InsertCdRom("");
        win::testing::ResetTestHooks();
    }
    // Answers every prompt with `button` and returns the texts shown.
    void Answer(int button)
    {
        win::testing::SetMessageBoxAnswerer([button](const win::testing::MessageBoxRecord&) { return button; });
    }
    std::vector<std::string> Prompts()
    {
        std::vector<std::string> texts;
        for (const auto& box : win::testing::TakeMessageBoxes())
            texts.push_back(box.text);
        return texts;
    }
    TempDir dir;
};

const std::string kInsert =
    "No Photo CD exists. Please put Photo CD disc in your CD ROM. Press OK to try again or Cancel to exit.";

TEST_F(PhotoCdDisc, TheDiscInTheCdRomDriveIsFoundReadAndWatched)
{
    // An empty drive: Cancel at the prompt leaves the record as it was.
    PCDDISC disc;
    std::memset(&disc, 0xA5, sizeof disc);
    const PCDDISC before = disc;
    Answer(IDCANCEL);
    EXPECT_EQ(QIV_PCD_INIT(&disc), PCDERR_CANCELLED);
    EXPECT_EQ(Prompts(), std::vector<std::string>{kInsert});
    EXPECT_EQ(std::memcmp(&disc, &before, sizeof disc), 0);

    MakeDisc(dir, "first", "FIRST DISC 0001", 2);
    MakeDisc(dir, "second", "SECOND DISC 0002", 1);
    ASSERT_TRUE(win::testing::InsertCdRom(dir / "first"));
    ASSERT_EQ(QIV_PCD_INIT(&disc), 0);
    EXPECT_TRUE(Prompts().empty());
    EXPECT_EQ(disc.nDrives, 1);
    EXPECT_EQ(disc.anDrive[0], 3) << "drive D:";
    EXPECT_EQ(disc.nCurDrive, 0);
    EXPECT_EQ(disc.nImages, 2);
    EXPECT_EQ(std::memcmp(disc.abDiscInfo + 10, "FIRST DISC 0001", 15), 0);
    EXPECT_EQ(QIV_PCD_CHANGEDRIVE(&disc), 0);
    EXPECT_EQ(QIV_PCD_LOADCD(&disc), 0);

    char path[128] = {};
    ASSERT_EQ(QIV_PCD_GETFILENAME(&disc, 2, path), 0);
    EXPECT_STREQ(path, "D:\\PHOTO_CD\\IMAGES\\IMG0002.PCD");
    EXPECT_NE(QIV_PCD_GETFILENAME(&disc, 3, path), 0) << "no third image";
    PCDIMAGEINFO info{};
    ASSERT_EQ(QIV_PCD_READIMAGEINFO(&disc, 1, &info), 0);
    EXPECT_EQ(info.baseWidth, 768);
    EXPECT_EQ(info.baseHeight, 512);

    WORD overview = 0;
    ASSERT_EQ(QIV_PCD_BEGINREADDIB(&disc, &overview, 0), 0);
    PCDTHUMBNAIL thumbnail{};
    ASSERT_EQ(QIV_PCD_READTHUMBNAILDIB(overview, 2, &thumbnail), 0);
    EXPECT_EQ(thumbnail.image, 2);
    ASSERT_NE(thumbnail.dib, 0);
    const auto* header = static_cast<const BITMAPINFOHEADER*>(GlobalLock(HGLOBAL(thumbnail.dib)));
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->biWidth, 192);
    EXPECT_EQ(header->biHeight, 128);
    GlobalUnlock(HGLOBAL(thumbnail.dib));
    EXPECT_EQ(PhotoCdFreeDIB(thumbnail.dib), 0);
    EXPECT_EQ(QIV_PCD_ENDREADDIB(overview), 0);

    EXPECT_EQ(QIV_PCD_CHECKCDCHANGE(&disc), 0) << "the same disc";
    ASSERT_TRUE(win::testing::InsertCdRom(dir / "second"));
    EXPECT_EQ(QIV_PCD_CHECKCDCHANGE(&disc), PCDERR_DISCCHANGED);
    EXPECT_EQ(disc.nImages, 1);
    EXPECT_EQ(QIV_PCD_CHECKCDCHANGE(&disc), 0);

    // The disc taken out: the prompt comes after every failed read until Cancel.
    ASSERT_TRUE(win::testing::InsertCdRom(""));
    int prompts = 0;
    win::testing::SetMessageBoxAnswerer([&](const win::testing::MessageBoxRecord&) {
        if (++prompts == 2)
            win::testing::InsertCdRom(dir / "first");
        return prompts < 3 ? IDOK : IDCANCEL;
    });
    EXPECT_EQ(QIV_PCD_CHECKCDCHANGE(&disc), PCDERR_DISCCHANGED) << "read again after the second OK";
    EXPECT_EQ(prompts, 2);
    EXPECT_EQ(disc.nImages, 2);
    ASSERT_TRUE(win::testing::InsertCdRom(""));
    Answer(IDCANCEL);
    EXPECT_EQ(QIV_PCD_CHECKCDCHANGE(&disc), PCDERR_CANCELLED);
    EXPECT_EQ(QIV_PCD_CHANGEDRIVE(&disc), PCDERR_NOPHOTOCD);
    EXPECT_EQ(win::testing::CountKernelObjects().openFiles, 0u);
}

} // namespace
} // namespace formats
