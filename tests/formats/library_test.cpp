// QFORMAT through its entry points, on files: loading as the editor does, gray marking, saving that replaces a file
// only by a complete one, file information with the preview, and partial access to uncompressed TIFF.
#include <gtest/gtest.h>

#include <win/dos.h>
#include <win/testing.h>
#include <windows.h>

#include <cstring>
#include <filesystem>
#include <set>

#include "../../formats/common/mms_image.h"
#include "dos_path.h"
#include "judge.h"
#include "message_boxes.h"
#include "mms_rasters.h"
#include "qformat.h"
#include "qivmms_guards.h"

namespace formats {
namespace {

using namespace formats::testing;

using pictorix_test::DosPath;

// Copies the header out of the image manager into a zeroed struct and returns it by value, so a
// test can check one field, such as `Header(image).wFlags`, within a single expression.
IMGHEADEREXT Header(MHANDLE image)
{
    IMGHEADEREXT h{};
    QIV_MMS_GETIMGHEADEREXT(image, &h);
    return h;
}

// Fixture for the tests of the entry points. The tests count message boxes in steps: `Messages()`
// hands over the boxes shown since its previous call, so a count of 1 after a step belongs to that
// step and not to an earlier one. Leaving out a call makes the next count too high.
class Library : public pictorix_test::MessageBoxTest {
protected:
    // The result is either an image handle or a failure code in the same DWORD, so callers test it
    // with `IsFailure` before using it as a handle. The temporary path string lives until the call
    // has returned.
    DWORD Load(const std::string& host) { return QIV_FMT_LOADFILE(DosPath(host).data(), HWND{}); }
    // Gives 1 for a saved file and 0 for a failed or refused one. In `type`, 0x0004 and 0x0404 are
    // both TIFF, the first uncompressed and the second LZW.
    WORD Save(MHANDLE image, WORD type, const std::string& host)
    {
        return QIV_FMT_SAVEFILE(HWND{}, image, type, DosPath(host).data());
    }
    TempDir dir;
};

TEST_F(Library, DetectsByContentInTheSuitesOrder)
{
    // Each pair holds the whole content of a file and the number expected for it, where 0 means
    // not recognised. The entries differ by as little as one byte: 0x0A, 5, 1 is accepted while
    // 0x0A, 5, 0 is not, and TIFF is known by its `II` byte order but not by `MM`.
    const std::vector<std::pair<std::vector<BYTE>, WORD>> cases = {
        {{0x0A, 5, 1}, 4}, {{'B', 'M'}, 1}, {{'G', 'I', 'F', '8'}, 3}, {{'I', 'I', '*', 0}, 5}, {{'M', 'M', 0, '*'}, 0},
        {{0x0A, 5, 0}, 0}, {{1, 2, 3}, 0},
    };
    for (const auto& [bytes, expected] : cases) {
        WriteFile(dir / "f", bytes);
        EXPECT_EQ(QIV_FMT_ISFILESUPPORTED(DosPath(dir / "f").data()), expected);
    }
    // Anything that ends with the TARGA footer is TARGA; a type-2 header needs its data.
    std::vector<BYTE> footer(40, 0x55);
    std::memcpy(footer.data() + 40 - 18, "TRUEVISION-XFILE.", 18);
    std::memcpy(footer.data() + 40 - 18 + 8, "TARGA", 5);
    // Cuts the buffer to 37 bytes. The word TARGA was put at offsets 30 to 34, so it now begins
    // seven bytes before the end of the file, and the filler of 0x55 at the start gives no other
    // format's mark.
    footer.resize(40 - 18 + 8 + 7);
    WriteFile(dir / "f", footer);
    EXPECT_EQ(QIV_FMT_ISFILESUPPORTED(DosPath(dir / "f").data()), 6);
    // An 18-byte header of type 2 for 10 x 10 pixels of 24 bits. The pixels need 10 * 10 * 3 = 300
    // bytes, so a complete file has 318. One byte less, 317, must not be recognised.
    std::vector<BYTE> tga = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 10, 0, 10, 0, 24, 0};
    tga.resize(317);
    WriteFile(dir / "f", tga);
    EXPECT_EQ(QIV_FMT_ISFILESUPPORTED(DosPath(dir / "f").data()), 0);
    tga.resize(318);
    WriteFile(dir / "f", tga);
    EXPECT_EQ(QIV_FMT_ISFILESUPPORTED(DosPath(dir / "f").data()), 6);
    EXPECT_EQ(QIV_FMT_ISFILESUPPORTED(DosPath(dir / "missing").data()), 0);
    EXPECT_TRUE(Messages().empty());
}

TEST_F(Library, UnknownAndMotorolaFilesAreRefusedWithTheirMessage)
{
    // A big-endian TIFF header with its directory at offset 8. It is well formed, so the refusal
    // comes from the byte order and not from a damaged file.
    WriteFile(dir / "mm.tif", {'M', 'M', 0, '*', 0, 0, 0, 8});
    const DWORD r = Load(dir / "mm.tif");
    EXPECT_EQ(r, FmtFailure(FMTERR_UNKNOWN));
    const auto texts = Messages();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_NE(texts[0].find("is not a valid file."), std::string::npos);
    EXPECT_EQ(Load(dir / "none.bmp"), FmtFailure(FMTERR_OPEN));
    // The boxes of the first load were already taken into `texts`, so this one belongs to the file
    // that could not be opened.
    EXPECT_EQ(Messages().size(), 1u);
}

TEST_F(Library, LoadsWhatTheJudgesWriteAndMarksGrayWithoutChangingTheLook)
{
    // A 4-bit file whose table is the ramp of 16 gray levels: marked gray, its pixels keep their tones.
    Raster gray16 = Noise(4, 19, 7, 3);
    // Steps of 17 spread 16 levels evenly over the full range: entry 1 is 17, entry 2 is 34 and
    // entry 15 is 255.
    for (int i = 0; i < 16; ++i)
        gray16.MutableSpec().colors[i] = Rgb(BYTE(17 * i), BYTE(17 * i), BYTE(17 * i));
    {
        const mms::OwnedImage indexed = ToImage(gray16);
        ASSERT_EQ(Save(indexed.get(), 0x0000, dir / "g.bmp"), 1);
    }
    const DWORD image = Load(dir / "g.bmp");
    ASSERT_FALSE(IsFailure(image));
    EXPECT_TRUE(Header(image).wFlags & IMGF_GRAY);
    EXPECT_EQ(Colors(FromImage(image)), Colors(gray16));
    // `Load` returns a bare handle that the test must free itself, unlike the `OwnedImage` objects
    // used for saving.
    QIV_MMS_FREEIMG(image);

    // A table with one level out of order is not marked.
    gray16.MutableSpec().colors[3] = Rgb(200, 200, 200);
    {
        const mms::OwnedImage indexed = ToImage(gray16);
        ASSERT_EQ(Save(indexed.get(), 0x0000, dir / "u.bmp"), 1);
    }
    const DWORD unsorted = Load(dir / "u.bmp");
    ASSERT_FALSE(IsFailure(unsorted));
    EXPECT_FALSE(Header(unsorted).wFlags & IMGF_GRAY);
    QIV_MMS_FREEIMG(unsorted);

    // A 1-bit file is never marked.
    Raster bw = Noise(1, 9, 9, 4);
    WritePpm(dir / "b.ppm", Colors(bw));
    // The 1-bit file comes from an outside program, so the load is not merely checked against this
    // library's own writer.
    ASSERT_EQ(RunTool("ppmtobmp -bpp 1 " + (dir / "b.ppm") + " > " + (dir / "b.bmp")), 0);
    const DWORD b = Load(dir / "b.bmp");
    ASSERT_FALSE(IsFailure(b));
    EXPECT_FALSE(Header(b).wFlags & IMGF_GRAY);
    QIV_MMS_FREEIMG(b);
    EXPECT_TRUE(Messages().empty());
}

TEST_F(Library, SavesReplaceTheTargetOnlyByACompleteFile)
{
    // The picture must be big enough for its LZW file to take at least three writes. With fewer,
    // the failure set for the third write would never happen and the save would succeed.
    const mms::OwnedImage image = ToImage(Noise(8, 120, 90, 5));
    const std::string target = dir / "keep.tif";
    WriteFile(target, {'o', 'l', 'd'});
    const std::vector<BYTE> old = ReadFile(target);

    // A write that fails part way, the third write of the file.
    win::testing::FailWrite(3);
    EXPECT_EQ(Save(image.get(), 0x0404, target), 0);
    EXPECT_EQ(Messages().size(), 1u);
    win::testing::ResetTestHooks();
    EXPECT_EQ(ReadFile(target), old);
    EXPECT_FALSE(std::filesystem::exists(dir / "format.tmp"));

    // Too little free space, and free space beyond 4 GB.
    win::testing::SetFreeDiskSpace(26, 1000);
    // The uncompressed pixels alone take 120 * 90 = 10800 bytes, far more than the 1000 that are
    // reported free.
    EXPECT_EQ(Save(image.get(), 0x0004, target), 0);
    EXPECT_EQ(ReadFile(target), old);
    EXPECT_EQ(Messages().size(), 1u);
    // This is 5368709220 bytes, more than a DWORD can hold, and the save must still find room
    // enough.
    win::testing::SetFreeDiskSpace(26, (5ull << 30) + 100);
    EXPECT_EQ(Save(image.get(), 0x0004, target), 1);
    EXPECT_NE(ReadFile(target), old);
    EXPECT_TRUE(Messages().empty());
    win::testing::ResetTestHooks();

    // A read-only target stays as it is.
    WriteFile(target, old);
    std::filesystem::permissions(target, std::filesystem::perms::owner_read);
    EXPECT_EQ(Save(image.get(), 0x0004, target), 0);
    // The permissions are given back before the next step. Otherwise the refusal of the 24-bit
    // image below could come from the read-only target instead of the depth.
    std::filesystem::permissions(target, std::filesystem::perms::owner_all);
    EXPECT_EQ(ReadFile(target), old);
    EXPECT_EQ(Messages().size(), 1u);

    // A depth the writer cannot hold is refused before anything is made.
    const mms::OwnedImage rgb = ToImage(Noise(24, 5, 5, 6));
    EXPECT_EQ(Save(rgb.get(), 0x0402, target), 0);
    EXPECT_EQ(ReadFile(target), old);
    EXPECT_EQ(Messages().size(), 1u);
    EXPECT_FALSE(std::filesystem::exists(dir / "format.tmp"));
}

// A failure at each write of a save, in every format, leaves the old file.
TEST_F(Library, AFailureAtAnyWriteLeavesTheOldFile)
{
    const mms::OwnedImage image = ToImage(Noise(8, 300, 200, 12));
    const std::string target = dir / "keep";
    for (const WORD type : {WORD(0x0000), WORD(0x0402), WORD(0x0303), WORD(0x0404), WORD(0x0105)}) {
        // Moves the failure one write further in each pass until a save gets through. If a format
        // needs 7 writes, passes 1 to 7 must leave the old file and pass 8 succeeds and ends the
        // loop. No write count is fixed here, so the test follows changes in the writers.
        for (unsigned n = 1;; ++n) {
            SCOPED_TRACE(std::to_string(type) + " write " + std::to_string(n));
            // The target is written afresh in each pass, so a pass that damaged it cannot spoil
            // the check of the next one.
            WriteFile(target, {'o', 'l', 'd'});
            win::testing::FailWrite(n);
            const WORD saved = Save(image.get(), type, target);
            const auto boxes = Messages();
            win::testing::ResetTestHooks();
            if (saved == 1) {
                EXPECT_NE(ReadFile(target), (std::vector<BYTE>{'o', 'l', 'd'}));
                break; // the save needed fewer writes than n
            }
            EXPECT_EQ(ReadFile(target), (std::vector<BYTE>{'o', 'l', 'd'}));
            EXPECT_EQ(boxes.size(), 1u);
            EXPECT_FALSE(std::filesystem::exists(dir / "format.tmp"));
            // Stops the otherwise endless loop if a save still fails when its failing write lies
            // at 199 or beyond.
            ASSERT_LT(n, 200u);
        }
    }
}

// A file of the temporary file's name is the user's: a save beside it neither empties nor removes it.
TEST_F(Library, FilesOfTheTemporaryNameBesideTheTargetAreKept)
{
    const std::vector<BYTE> mine = {'m', 'i', 'n', 'e'};
    // With `format.tmp` and `format1.tmp` both taken, the save has to go on to a further name. The
    // check for `format2.tmp` below sees to it that this one does not stay behind.
    WriteFile(dir / "format.tmp", mine);
    WriteFile(dir / "format1.tmp", mine);
    const Raster picture = Noise(8, 33, 21, 7);
    const mms::OwnedImage image = ToImage(picture);
    const std::string target = dir / "new.bmp";
    ASSERT_EQ(Save(image.get(), 0x0000, target), 1);
    EXPECT_EQ(ReadFile(dir / "format.tmp"), mine);
    EXPECT_EQ(ReadFile(dir / "format1.tmp"), mine);
    EXPECT_FALSE(std::filesystem::exists(dir / "format2.tmp"));
    const DWORD back = Load(target);
    ASSERT_FALSE(IsFailure(back));
    EXPECT_EQ(Colors(FromImage(back)), Colors(picture));
    QIV_MMS_FREEIMG(back);

    // A save that fails part way removes what it made and nothing else, and the target stays.
    const std::vector<BYTE> saved = ReadFile(target);
    win::testing::FailWrite(2);
    // The new picture differs in size from the saved one, so a target that was replaced by mistake
    // would show in the byte comparison. The temporary image lives until `Save` has returned.
    EXPECT_EQ(Save(ToImage(Noise(8, 40, 30, 8)).get(), 0x0000, target), 0);
    EXPECT_EQ(Messages().size(), 1u);
    win::testing::ResetTestHooks();
    EXPECT_EQ(ReadFile(target), saved);
    EXPECT_EQ(ReadFile(dir / "format.tmp"), mine);
    EXPECT_EQ(ReadFile(dir / "format1.tmp"), mine);
    EXPECT_FALSE(std::filesystem::exists(dir / "format2.tmp"));
}

// Here the name used for temporary files is the target itself. The finished file has to end up
// under that name and hold the picture, rather than be removed as a leftover.
TEST_F(Library, ATargetNamedLikeTheTemporaryFileIsSafe)
{
    const Raster picture = Noise(8, 33, 21, 7);
    const mms::OwnedImage image = ToImage(picture);
    ASSERT_EQ(Save(image.get(), 0x0303, dir / "format.tmp"), 1);
    const DWORD back = Load(dir / "format.tmp");
    ASSERT_FALSE(IsFailure(back));
    EXPECT_EQ(Colors(FromImage(back)), Colors(picture));
    QIV_MMS_FREEIMG(back);
}

TEST_F(Library, EveryFormatRoundTripsThroughTheEntryPoints)
{
    // Pairs of a file type and a depth that its writer can hold, so each picture must come back
    // without any loss of colour.
    const std::vector<std::pair<WORD, WORD>> cases = {{0x0000, 24}, {0x0402, 8}, {0x0303, 4}, {0x0004, 12},
                                                      {0x0404, 24}, {0x0304, 1}, {0x0105, 8}, {0x0005, 24}};
    for (const auto& [type, bits] : cases) {
        SCOPED_TRACE(type);
        Raster picture = Noise(bits, 61, 50, type + bits);
        // Dividing by 17 and multiplying again leaves bytes whose two hex digits are equal: 200
        // becomes 11 * 17 = 187, which is 0xBB. Four bits are then enough to restore the byte
        // exactly, and the comparison needs no tolerance.
        if (bits == 12) // channels a 12-bit file holds: 4 bits each
            for (DWORD y = 0; y < 50; ++y)
                for (BYTE& b : picture.Row(y))
                    b = static_cast<BYTE>(b / 17 * 17);
        const mms::OwnedImage image = ToImage(picture);
        // The name has no extension, so the load below must find the format from the content. Each
        // case overwrites the file of the one before.
        ASSERT_EQ(Save(image.get(), type, dir / "r"), 1);
        const DWORD back = Load(dir / "r");
        ASSERT_FALSE(IsFailure(back));
        EXPECT_EQ(Colors(FromImage(back)), Colors(picture));
        const WORD expectedType = type == 0x0304 ? 0x0304 : type;
        EXPECT_EQ(Header(back).wFileType, expectedType);
        QIV_MMS_FREEIMG(back);
    }
    EXPECT_TRUE(Messages().empty());
}

TEST_F(Library, FileInformationFindsThePreviewOfOurFilesOnly)
{
    const Raster picture = Noise(8, 100, 60, 8);
    const mms::OwnedImage image = ToImage(picture);
    for (const WORD type : {WORD(0x0303), WORD(0x0402), WORD(0x0404), WORD(0x0000)}) {
        SCOPED_TRACE(type);
        ASSERT_EQ(Save(image.get(), type, dir / "i"), 1);
        // `info` keeps a bare pointer into this string, so the string has to be a named variable
        // that outlives the call.
        std::string path = DosPath(dir / "i");
        FMTFILEINFO info{};
        info.lpszPath = path.data();
        ASSERT_EQ(QIV_FMT_READFILEINFO(&info), 1);
        EXPECT_EQ(info.wFileType, type);
        EXPECT_EQ(info.dwWidth, 100u);
        EXPECT_EQ(info.dwHeight, 60u);
        EXPECT_EQ(info.wImageKind, IMGKIND_INDEX256);
        EXPECT_EQ(info.dwFileSize, ReadFile(dir / "i").size());
        if (type == 0x0000) {
            EXPECT_FALSE(info.hPreviewHeader);
            EXPECT_STREQ(info.szSoftware, "");
            continue;
        }
        ASSERT_TRUE(info.hPreviewHeader && info.hPreviewBits);
        EXPECT_STREQ(info.szSoftware, "Qivaro");
        // The preview shows the top-left 48 x 48 pixels unscaled, bottom row first.
        const BYTE* bits = static_cast<const BYTE*>(GlobalLock(info.hPreviewBits));
        // The preview has one byte per pixel in rows of 48, and picture row y is stored at row 47
        // - y. Pixel (5, 0) is therefore at 47 * 48 + 5 = 2261, and pixel (47, 47) at 47.
        EXPECT_EQ(bits[47 * 48 + 5], picture.Pixel(5, 0));
        EXPECT_EQ(bits[0 * 48 + 47], picture.Pixel(47, 47));
        GlobalUnlock(info.hPreviewBits);
        // Both memory blocks belong to the caller and are freed separately. The BMP case has left
        // the loop body earlier, as it has no preview to free.
        GlobalFree(info.hPreviewHeader);
        GlobalFree(info.hPreviewBits);
    }
    WriteFile(dir / "three", {1, 2, 3});
    std::string path = DosPath(dir / "three");
    FMTFILEINFO info{};
    info.lpszPath = path.data();
    EXPECT_EQ(QIV_FMT_READFILEINFO(&info), 0);
    EXPECT_TRUE(Messages().empty());
}

TEST_F(Library, PartialAccessToUncompressedTiff)
{
    const Raster picture = Noise(1, 1000, 500, 9);
    const mms::OwnedImage image = ToImage(picture);
    ASSERT_EQ(Save(image.get(), 0x0004, dir / "p.tif"), 1);
    std::string path = DosPath(dir / "p.tif");
    EXPECT_EQ(QIV_FMT_ISSUPPORTPARTIAL(path.data()), 5);

    // The right edge lies beyond the picture, which is 1000 pixels wide. The rectangle is cut to
    // columns 990 to 999, hence the width of 10 expected below, and no failure is reported.
    RECT rect{990, 0, 2000, 10};
    const DWORD part = QIV_FMT_LOADPARTIAL(path.data(), HWND{}, &rect);
    ASSERT_FALSE(IsFailure(part));
    const Raster got = FromImage(part);
    ASSERT_EQ(got.Shape().width, 10u);
    ASSERT_EQ(got.Shape().height, 10u);
    for (DWORD y = 0; y < 10; ++y)
        for (DWORD x = 0; x < 10; ++x)
            ASSERT_EQ(got.Pixel(x, y), picture.Pixel(990 + x, y));
    QIV_MMS_FREEIMG(part);

    const HGLOBAL thumb = QIV_FMT_GETTHUMBNAILBMP(path.data());
    ASSERT_TRUE(thumb);
    const auto* header = static_cast<const BITMAPINFOHEADER*>(GlobalLock(thumb));
    // The thumbnail keeps the proportions: with 1000 pixels brought down to 72, the 500 rows
    // become 500 * 72 / 1000 = 36.
    EXPECT_EQ(header->biWidth, 72);
    EXPECT_EQ(header->biHeight, 36);
    GlobalUnlock(thumb);
    GlobalFree(thumb);

    // Writing a 1-bit image into (3, 0, 11, 1) changes bits 3 to 10 of the first row and no others.
    Raster ones = Noise(1, 8, 1, 1);
    // Each new pixel is the opposite of the one in the file, so a bit that was not written shows
    // up. A patch of fixed values could agree with the old pixels by chance.
    for (DWORD x = 0; x < 8; ++x)
        ones.SetPixel(x, 0, picture.Pixel(3 + x, 0) ^ 1);
    const mms::OwnedImage patch = ToImage(ones);
    // The eight pixels begin in the middle of a byte and cover bits 3 to 7 of the first byte and 0
    // to 2 of the second. The writer must therefore merge them with the neighbouring bits in both
    // bytes.
    RECT into{3, 0, 11, 1};
    ASSERT_EQ(QIV_FMT_SAVEPARTIAL(HWND{}, patch.get(), 0, path.data(), &into), 1);
    const DWORD whole = Load(dir / "p.tif");
    ASSERT_FALSE(IsFailure(whole));
    const Raster after = FromImage(whole);
    for (DWORD x = 0; x < 1000; ++x)
        ASSERT_EQ(after.Pixel(x, 0), picture.Pixel(x, 0) ^ (x >= 3 && x < 11 ? 1u : 0u)) << x;
    EXPECT_EQ(after.Pixel(5, 1), picture.Pixel(5, 1));
    QIV_MMS_FREEIMG(whole);
    // The old preview is no longer offered.
    FMTFILEINFO info{};
    info.lpszPath = path.data();
    ASSERT_EQ(QIV_FMT_READFILEINFO(&info), 1);
    EXPECT_FALSE(info.hPreviewHeader);

    // Writing into a rectangle below the top shows progress from its top row to its bottom.
    static std::vector<std::pair<WPARAM, LPARAM>> meter;
    WNDCLASS wc{};
    // A lambda can serve as a window procedure only if it captures nothing, which is why the
    // messages are collected in a static vector. Progress messages are answered with 1, and the
    // rest go to the default procedure.
    wc.lpfnWndProc = [](HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) -> LRESULT {
        if (message == STB_PROGRESS)
            meter.emplace_back(wParam, lParam);
        return message == STB_PROGRESS ? 1 : DefWindowProc(hwnd, message, wParam, lParam);
    };
    wc.lpszClassName = "partialMeter";
    RegisterClass(&wc);
    const HWND window =
        CreateWindow("partialMeter", "", WS_OVERLAPPEDWINDOW, 0, 0, 50, 20, HWND{}, HMENU{}, HINSTANCE{}, nullptr);
    RECT lower{3, 7, 11, 8};
    ASSERT_EQ(QIV_FMT_SAVEPARTIAL(window, patch.get(), 0, path.data(), &lower), 1);
    DestroyWindow(window);
    // At least two messages must have come before `front()` and `meter[1]` are read. The rectangle
    // holds the single row 7, so the range runs from 7 to 8 and the first position reported is 8,
    // counted in rows of the file and not of the patch.
    ASSERT_GE(meter.size(), 2u);
    EXPECT_EQ(meter.front(), std::make_pair(METER_RANGE, MAKELPARAM(7, 8)));
    EXPECT_EQ(meter[1], std::make_pair(METER_POS, MAKELPARAM(8, 0)));

    // A depth that does not fit the file is refused, and the file stays as it was.
    const std::vector<BYTE> before = ReadFile(dir / "p.tif");
    // The patch has the 8 x 1 size of the rectangle, so its depth is the only thing that does not
    // fit.
    const mms::OwnedImage colour = ToImage(Noise(24, 8, 1, 2));
    EXPECT_EQ(QIV_FMT_SAVEPARTIAL(HWND{}, colour.get(), 0, path.data(), &into), 0);
    EXPECT_EQ(ReadFile(dir / "p.tif"), before);
    EXPECT_EQ(Messages().size(), 1u);

    // LZW files are not partly accessible.
    ASSERT_EQ(Save(image.get(), 0x0404, dir / "l.tif"), 1);
    std::string lzw = DosPath(dir / "l.tif");
    EXPECT_EQ(QIV_FMT_ISSUPPORTPARTIAL(lzw.data()), 0);
    EXPECT_FALSE(QIV_FMT_GETTHUMBNAILBMP(lzw.data()));
    EXPECT_EQ(QIV_FMT_LOADPARTIAL(lzw.data(), HWND{}, &rect), 0xFFFFFFFFu);
}

TEST_F(Library, APartialWriteKeepsAFileOfItsWorkingCopysName)
{
    const Raster picture = Noise(24, 30, 20, 4);
    ASSERT_EQ(Save(ToImage(picture).get(), 0x0004, dir / "p.tif"), 1);
    std::string path = DosPath(dir / "p.tif");
    // The test's clock stands still, so the system gives the working copy the name it gives here.
    auto systemName = [] {
        char temp[145] = {};
        EXPECT_NE(GetTempFileName(0, "fmt", 0, temp), 0);
        // With a unique number of 0, `GetTempFileName` also creates the file. It is deleted so
        // that the name is free again; otherwise the next request would be given a different one.
        DosDelete(temp);
        const std::string name = temp;
        // Keeps the part after the last backslash: `C:\TEMP\A.TMP` would give `A.TMP`. Without a
        // backslash the search result plus one wraps to 0, and the whole string is kept.
        return name.substr(name.find_last_of('\\') + 1);
    };
    const std::string name = systemName();
    const std::vector<BYTE> mine = {'m', 'i', 'n', 'e'};
    WriteFile(dir / name, mine);
    const std::filesystem::path folder = std::filesystem::path(dir / name).parent_path();
    // Lists the folder anew at each call. Comparing the complete set of names also finds a
    // leftover file whose name the test does not know.
    auto entries = [&] {
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            names.insert(entry.path().filename().string());
        return names;
    };

    const Raster patch = Noise(24, 5, 4, 12);
    RECT into{10, 6, 15, 10};
    ASSERT_EQ(QIV_FMT_SAVEPARTIAL(HWND{}, ToImage(patch).get(), 0, path.data(), &into), 1);
    // Asks for the name once more after the write. Had it changed meanwhile, the working copy
    // might never have met the user's file, and the checks below would prove nothing.
    ASSERT_EQ(systemName(), name);
    EXPECT_EQ(ReadFile(dir / name), mine);
    EXPECT_EQ(entries(), (std::set<std::string>{"p.tif", name}));
    const DWORD whole = Load(dir / "p.tif");
    ASSERT_FALSE(IsFailure(whole));
    const Raster after = FromImage(whole);
    for (DWORD y = 0; y < 20; ++y)
        for (DWORD x = 0; x < 30; ++x) {
            const bool inside = x >= 10 && x < 15 && y >= 6 && y < 10;
            // The patch counts from its own corner, so pixel (12, 7) of the file must equal pixel
            // (2, 1) of the patch. Pixels outside the 5 x 4 rectangle must be unchanged.
            ASSERT_EQ(after.Pixel(x, y), inside ? patch.Pixel(x - 10, y - 6) : picture.Pixel(x, y)) << x << "," << y;
        }
    QIV_MMS_FREEIMG(whole);

    // A refused write removes only what it made.
    const std::vector<BYTE> before = ReadFile(dir / "p.tif");
    // A 1-bit patch of the right size for a 24-bit file is refused. The file, the user's file and
    // the folder's list of names must all be as before.
    EXPECT_EQ(QIV_FMT_SAVEPARTIAL(HWND{}, ToImage(Noise(1, 5, 4, 1)).get(), 0, path.data(), &into), 0);
    EXPECT_EQ(Messages().size(), 1u);
    EXPECT_EQ(ReadFile(dir / "p.tif"), before);
    EXPECT_EQ(ReadFile(dir / name), mine);
    EXPECT_EQ(entries(), (std::set<std::string>{"p.tif", name}));
}

} // namespace
} // namespace formats
