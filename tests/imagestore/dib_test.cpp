// DIB conversion both ways against hand-written DIBs; malformed DIBs are refused; duplication, fill, colour
// comparison and palettes; and a constructor that fails at any allocation leaves nothing behind.
#include "dibutil.h"
#include "mms_fixture.h"
#include "modal_driver.h"

#include <algorithm>
#include <cstring>

namespace {

using namespace mmstest;

// Builds packed DIBs byte by byte, turns them into images and back, and compares the bytes at
// known places. DIB rows run from the bottom up with blue first and are padded to four bytes,
// while images run from the top down with red first, so most expected values are the input turned
// around. An OwnedImage releases its image, but each global block, whether built here or returned
// by a call, has to be freed by the test. Copies, fills and palettes are checked on small images,
// and the last test makes allocations fail one by one.
class Dibs : public LeakCheckedTest {};

// A packed DIB in a global block: header, table and rows as given. The caller frees it.
HGLOBAL MakeDib(WORD bits, LONG width, LONG height, const std::vector<RGBQUAD>& table, const std::vector<BYTE>& rows,
                DWORD clrUsed = 0, DWORD compression = BI_RGB, DWORD trim = 0)
{
    BITMAPINFOHEADER bi = dibutil::InfoHeader(width, height, bits, clrUsed);
    bi.biCompression = compression;
    // Trim shortens the block but not the header, which goes on announcing the full rows.
    const DWORD size = 40 + 4 * static_cast<DWORD>(table.size()) + static_cast<DWORD>(rows.size()) - trim;
    const HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, size);
    auto* p = static_cast<BYTE*>(GlobalLock(h));
    std::memcpy(p, &bi, 40);
    // An empty vector may have a null data pointer, which memcpy must not be given even for 0
    // bytes.
    if (!table.empty())
        std::memcpy(p + 40, table.data(), 4 * table.size());
    std::memcpy(p + 40 + 4 * table.size(), rows.data(), rows.size() - trim);
    GlobalUnlock(h);
    return h;
}

// Copies the whole block by its GlobalSize, so the size of the result can be compared with the
// exact size of a DIB.
std::vector<BYTE> DibBytes(HGLOBAL dib)
{
    const auto* p = static_cast<const BYTE*>(GlobalLock(dib));
    std::vector<BYTE> bytes(p, p + GlobalSize(dib));
    GlobalUnlock(dib);
    return bytes;
}

// Reads the whole image in its stored layout, with the top line first and the padding of the rows
// included. A pixel's place is therefore line * padded row length + offset.
std::vector<BYTE> Pixels(MHANDLE image)
{
    const IMGHEADEREXT h = HeaderOf(image);
    std::vector<BYTE> out(h.dwImageSize);
    const RECT all{0, 0, h.wWidth, h.wHeight};
    QIV_MMS_READRECT(image, &all, out.data(), MMS_FMT_STORED);
    return out;
}

TEST_F(Dibs, TwentyFourBitPixelsTurnAroundAndComeBack)
{
    // Two pixels take 6 bytes and two of padding. In the image, blue, green, red 1, 2, 3 becomes
    // 3, 2, 1.
    const std::vector<BYTE> rows = {1, 2, 3, 4, 5, 6, 0, 0};
    const HGLOBAL dib = MakeDib(24, 2, 1, {}, rows);
    mms::OwnedImage image(QIV_MMS_DIBTOMHANDLE(dib));
    ASSERT_TRUE(image);
    const std::vector<BYTE> pixels = Pixels(image.get());
    EXPECT_EQ(std::vector<BYTE>(pixels.begin(), pixels.begin() + 6), (std::vector<BYTE>{3, 2, 1, 6, 5, 4}));
    const HGLOBAL back = QIV_MMS_MHANDLETODIB(image.get());
    ASSERT_TRUE(back);
    const std::vector<BYTE> bytes = DibBytes(back);
    // 40 bytes of header and one padded row of 8, with no colour table.
    ASSERT_EQ(bytes.size(), 48u);
    EXPECT_EQ(std::vector<BYTE>(bytes.begin() + 40, bytes.begin() + 46), (std::vector<BYTE>{1, 2, 3, 4, 5, 6}));
    GlobalFree(back);
    GlobalFree(dib);
}

TEST_F(Dibs, FourBitRowsUnpackAndRowsGoBottomUpInBatches)
{
    std::vector<BYTE> rows(std::size_t{120} * 4, 0);
    // Each row starts with its own number, so a line that lands in the wrong place can be
    // recognised by its first pixel.
    for (int r = 0; r < 120; ++r)
        rows[std::size_t(r) * 4] = static_cast<BYTE>(r);
    // Row 0 holds the pixels 1, 2, 3, two to a byte with the left one in the high half.
    rows[0] = 0x12;
    rows[1] = 0x30;
    const HGLOBAL dib = MakeDib(4, 3, 120, std::vector<RGBQUAD>(16, RGBQUAD{9, 8, 7, 0}), rows);
    mms::OwnedImage image(QIV_MMS_DIBTOMHANDLE(dib));
    ASSERT_TRUE(image);
    const IMGHEADEREXT h = HeaderOf(image.get());
    EXPECT_EQ(h.wBitsPixel, 4);
    EXPECT_EQ(h.wColorsUsed, 16);
    const std::vector<BYTE> pixels = Pixels(image.get());
    EXPECT_EQ(std::vector<BYTE>(pixels.begin() + std::ptrdiff_t{119} * 4, pixels.begin() + std::ptrdiff_t{119} * 4 + 3),
              (std::vector<BYTE>{1, 2, 3}))
        << "DIB row 0 is the last line";
    // 119 - 50 = 69 = 0x45, and its high half, 4, is the first pixel. The image keeps one byte a
    // pixel, so its rows are 3 bytes and one of padding.
    EXPECT_EQ(pixels[std::size_t{50} * 4], 69 >> 4) << "line 50 is DIB row 69";
    RGBQUAD c{};
    QIV_MMS_GETCOLTAB(image.get(), 15, 1, &c);
    EXPECT_EQ(c, (RGBQUAD{9, 8, 7, 0}));
    GlobalFree(dib);
}

TEST_F(Dibs, AGrayFourBitImageGivesItsLevelsAsTheTable)
{
    mms::OwnedImage image = MakeImage(4, 2, 1, IMGF_GRAY);
    const BYTE levels[4] = {3, 15, 0, 0};
    const RECT row{0, 0, 2, 1};
    QIV_MMS_WRITERECT(image.get(), &row, levels, MMS_FMT_NOMINAL, 0, 0);
    const HGLOBAL dib = QIV_MMS_MHANDLETODIB(image.get());
    const std::vector<BYTE> bytes = DibBytes(dib);
    // Header, 16 entries of four bytes, and one padded row.
    ASSERT_EQ(bytes.size(), 40u + 64 + 4);
    // 3 * 255 / 15 = 51, so level 15 comes out as full white.
    EXPECT_EQ(bytes[40 + 4 * 3], 51) << "entry 3 is level 3 of 16";
    EXPECT_EQ(bytes[40 + 4 * 15], 255);
    // The first byte after the table, 40 + 64, holds the levels 3 and 15 packed together.
    EXPECT_EQ(bytes[104], 0x3F);
    GlobalFree(dib);
    const HGLOBAL log = QIV_MMS_GETLOGPALETTE(image.get());
    const auto* palette = static_cast<const LOGPALETTE*>(GlobalLock(log));
    EXPECT_EQ(palette->palNumEntries, 16);
    // palPalEntry is declared with one element, so the later entries are reached through a pointer
    // to the first.
    EXPECT_EQ((&palette->palPalEntry[0])[15], (PALETTEENTRY{255, 255, 255, 0}));
    GlobalUnlock(log);
    GlobalFree(log);

    // DIBs of this kind have no 2-bit depth, so such an image goes out with 4 bits and a table of
    // 16 entries.
    mms::OwnedImage two = MakeImage(2, 1, 1);
    const HGLOBAL twoDib = QIV_MMS_MHANDLETODIB(two.get());
    BITMAPINFOHEADER bi{};
    // The temporary vector lives to the end of this statement, which is long enough for the copy.
    std::memcpy(&bi, DibBytes(twoDib).data(), 40);
    EXPECT_EQ(bi.biBitCount, 4);
    EXPECT_EQ(bi.biClrUsed, 16u);
    GlobalFree(twoDib);
}

TEST_F(Dibs, ACoreHeaderDibTakesItsSizesFromItsOwnFields)
{
    // A 12-byte header, 256 three-byte entries, one row of two 8-bit pixels.
    std::vector<BYTE> bytes(12 + 3 * 256 + 4, 0);
    const BITMAPCOREHEADER bc{12, 2, 1, 1, 8};
    std::memcpy(bytes.data(), &bc, 12);
    // Entry 7 starts at 12 + 21 = 33. Read with a 40-byte header and four-byte entries, the pixels
    // would be sought at 1064, beyond the 784 bytes of this block.
    bytes[12 + 3 * 7] = 10;     // blue of entry 7
    bytes[12 + 3 * 7 + 2] = 30; // red of entry 7
    bytes[12 + 768] = 7;
    bytes[12 + 769] = 255;
    const HGLOBAL dib = GlobalAlloc(GMEM_MOVEABLE, static_cast<DWORD>(bytes.size()));
    std::memcpy(GlobalLock(dib), bytes.data(), bytes.size());
    GlobalUnlock(dib);
    mms::OwnedImage image(QIV_MMS_DIBTOMHANDLE(dib));
    ASSERT_TRUE(image);
    EXPECT_EQ(HeaderOf(image.get()).wWidth, 2);
    EXPECT_EQ(Pixels(image.get())[1], 255);
    RGBQUAD c{};
    QIV_MMS_GETCOLTAB(image.get(), 7, 1, &c);
    EXPECT_EQ(c, (RGBQUAD{10, 0, 30, 0}));
    GlobalFree(dib);
}

TEST_F(Dibs, MalformedDibsAreRefused)
{
    EXPECT_EQ(QIV_MMS_DIBTOMHANDLE(HGLOBAL{}), FailureResult(MMS_ERR_PARAMETER));
    struct Case {
        const char* what;
        WORD bits;
        LONG width, height;
        DWORD clrUsed, compression, trim;
    };
    const Case cases[] = {
        {"bits beyond the block", 8, 4, 4, 0, BI_RGB, 1},
        {"a compressed DIB", 8, 4, 4, 0, 1, 0},
        {"more colours than the depth has", 4, 4, 4, 17, BI_RGB, 0},
        {"a depth images do not have", 16, 4, 4, 0, BI_RGB, 0},
        {"no width", 8, 0, 4, 0, BI_RGB, 0},
        {"a negative height", 8, 4, -4, 0, BI_RGB, 0},
    };
    for (const Case& c : cases) {
        // The table is as long as the header says, even with 17 colours, so that only the count
        // itself is at fault.
        const std::size_t entries = c.bits <= 8 ? (c.clrUsed ? c.clrUsed : 1u << c.bits) : 0;
        // A width of 0 is taken as 1 here, so that this case too has row bytes behind it.
        const std::size_t row = (std::size_t(c.bits) * std::max<LONG>(c.width, 1) + 31) / 32 * 4;
        // The rows get one byte more than needed and the trim takes it away again. Only the first
        // case loses another one, leaving 15 of its 16 bytes; the other blocks have their full
        // length and can be refused only for the reason named.
        const HGLOBAL dib =
            MakeDib(c.bits, c.width, c.height, std::vector<RGBQUAD>(entries),
                    std::vector<BYTE>(row * std::abs(c.height) + 1), c.clrUsed, c.compression, c.trim + 1);
        EXPECT_EQ(QIV_MMS_DIBTOMHANDLE(dib), FailureResult(MMS_ERR_PARAMETER)) << c.what;
        // A refused DIB still belongs to the caller, as does a converted one.
        GlobalFree(dib);
    }
    EXPECT_TRUE(win::testing::TakeMessageBoxes().empty());
}

TEST_F(Dibs, DuplicationFillAndColourKinds)
{
    mms::OwnedImage source = MakeImage(8, 100, 100);
    ASSERT_FALSE(IsFailure(mms::ForEachRow(source.get(), mms::Access::Write, {}, [](std::span<BYTE> row, int y) {
        // The value depends on both column and row, so a copy that starts at the wrong place shows
        // in its first pixel.
        for (std::size_t x = 0; x < row.size(); ++x)
            row[x] = static_cast<BYTE>(x + 3 * std::size_t(y));
    })));
    // Left, top, right, bottom, with the last two outside the part: 10 wide and 20 high.
    const RECT part{10, 10, 20, 30};
    mms::OwnedImage copy(QIV_MMS_DUPIMG(source.get(), &part));
    ASSERT_TRUE(copy);
    EXPECT_EQ(HeaderOf(copy.get()).wWidth, 10);
    EXPECT_EQ(HeaderOf(copy.get()).wHeight, 20);
    // Column 10 of row 10 holds 10 + 3 * 10 = 40.
    EXPECT_EQ(Pixels(copy.get())[0], 10 + 30);
    const RECT outside{200, 200, 300, 300};
    EXPECT_EQ(QIV_MMS_DUPIMG(source.get(), &outside), MMS_NOIMAGE);
    {
        // No memory, no disk space, and the question for another directory cancelled: the copy cannot be made,
        // and that is -1 as for an empty part.
        mms::OwnedImage big = MakeImage(24, 300, 300);
        // Starts after the source image was made, so only the copy finds no room.
        MemoryBallast ballast;
        win::testing::SetFreeDiskSpace(3, 0);
        const MHANDLE none = modal::Drive(
            "Set Drives and Directories", [](HWND dialog) { SendMessage(dialog, WM_COMMAND, IDCANCEL, 0); },
            [&] { return QIV_MMS_DUPIMG(big.get(), nullptr); });
        // Gives the disk its room back for the images made further down.
        win::testing::SetFreeDiskSpace(3, ~0ull);
        EXPECT_EQ(none, MMS_NOIMAGE);
        // Drops the messages of the failed copy; the check at the end of this test expects exactly
        // one box.
        win::testing::TakeMessageBoxes();
    }

    mms::OwnedImage mono = MakeImage(1, 16, 1);
    const RECT row{0, 0, 16, 1};
    // The leftmost pixel is the highest bit, so 0x10 sets pixel 3 alone. A copy from column 3 has
    // to shift every bit by three, which a copy of whole bytes would miss.
    const BYTE bits[4] = {0x10, 0x00, 0, 0};
    QIV_MMS_WRITERECT(mono.get(), &row, bits, MMS_FMT_STORED, 0, 0);
    const RECT fromThree{3, 0, 16, 1};
    mms::OwnedImage shifted(QIV_MMS_DUPIMG(mono.get(), &fromThree));
    EXPECT_EQ(Pixels(shifted.get())[0], 0x80) << "pixel 0 is the source's pixel 3";

    mms::OwnedImage rgb = MakeImage(24, 4, 2);
    // The lowest byte of the colour is red: red 0x00, green 0x80, blue 0xFF, in the order in which
    // the image stores them.
    EXPECT_EQ(QIV_MMS_FILLIMG(rgb.get(), nullptr, 0x00FF8000), 1);
    const std::vector<BYTE> filled = Pixels(rgb.get());
    EXPECT_EQ(std::vector<BYTE>(filled.begin(), filled.begin() + 3), (std::vector<BYTE>{0x00, 0x80, 0xFF}));
    // A row is 4 * 3 = 12 bytes, so this is the blue byte of the last pixel in the second row.
    EXPECT_EQ(filled[12 + 9 + 2], 0xFF) << "every pixel of every row";
    EXPECT_EQ(QIV_MMS_FILLIMG(mono.get(), nullptr, 5), 1);
    EXPECT_EQ(Pixels(mono.get())[1], 0xFF);
    // A part outside the image leaves nothing to fill and counts as success, whereas a copy of
    // such a part returns MMS_NOIMAGE.
    EXPECT_EQ(QIV_MMS_FILLIMG(mono.get(), &outside, 0), 1);

    mms::OwnedImage gray = MakeImage(8, 2, 2, IMGF_GRAY);
    mms::OwnedImage gray2 = MakeImage(4, 2, 2, IMGF_GRAY);
    // Two grayscale images count as alike even with 8 and 4 bits; gray against true colour returns
    // 0 and shows the one box checked below.
    EXPECT_EQ(QIV_MMS_ISSAMECOL(gray.get(), gray2.get()), 0x88u);
    EXPECT_EQ(QIV_MMS_ISSAMECOL(gray.get(), rgb.get()), 0u);
    const auto boxes = win::testing::TakeMessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Not the same image colors.");
    EXPECT_EQ(boxes[0].style, MB_ICONHAND | MB_OK) << "application-modal in the manager's own box";
}

TEST_F(Dibs, PalettesAndTheTableThatMatchesOneImagesColoursToAnothers)
{
    // Entries are blue, green, red.
    mms::OwnedImage target = MakeImage(4, 2, 2);
    // The unused entries are green, far from both source colours, so they cannot become the
    // nearest match.
    std::vector<RGBQUAD> colours(16, RGBQUAD{0, 255, 0, 0});
    colours[0] = {0, 0, 0, 0};
    colours[1] = {255, 255, 255, 0};
    colours[2] = {0, 0, 255, 0};
    colours[3] = {255, 0, 0, 0};
    QIV_MMS_SETCOLTAB(target.get(), 0, 16, colours.data());
    mms::OwnedImage source = MakeImage(1, 8, 1);
    const RGBQUAD mine[2] = {{245, 240, 250, 0}, {200, 0, 10, 0}}; // nearly white, nearly blue
    QIV_MMS_SETCOLTAB(source.get(), 0, 2, mine);

    // The target comes first. The table is indexed by the source's colour and gives the target's:
    // 0 becomes 1, white, and 1 becomes 3, blue.
    const HGLOBAL table = QIV_MMS_FINDMATCHTAB(target.get(), source.get());
    ASSERT_TRUE(table);
    // Always one byte for each of 256 values, although this source has only two colours.
    ASSERT_EQ(GlobalSize(table), 256u);
    const auto* match = static_cast<const BYTE*>(GlobalLock(table));
    EXPECT_EQ(match[0], 1);
    EXPECT_EQ(match[1], 3);
    EXPECT_EQ(std::count(match + 2, match + 256, 0), 254) << "entries beyond the source's colours stay 0";
    GlobalUnlock(table);
    GlobalFree(table);

    const HPALETTE palette = QIV_MMS_CREATEPALETTE(target.get());
    ASSERT_TRUE(palette);
    PALETTEENTRY entry{};
    EXPECT_EQ(GetPaletteEntries(palette, 2, 1, &entry), 1u);
    EXPECT_EQ(entry, (PALETTEENTRY{255, 0, 0, 0})) << "red, green, blue in the palette";
    DeleteObject(palette);

    // True colour has no palette to give.
    mms::OwnedImage rgb = MakeImage(24, 2, 2);
    EXPECT_FALSE(QIV_MMS_GETLOGPALETTE(rgb.get()));
    EXPECT_FALSE(QIV_MMS_CREATEPALETTE(rgb.get()));
    EXPECT_FALSE(QIV_MMS_FINDMATCHTAB(target.get(), rgb.get()));
    EXPECT_FALSE(QIV_MMS_FINDMATCHTAB(rgb.get(), source.get()));
}

TEST_F(Dibs, FailingEachAllocationInTurnLeavesNothing)
{
    mms::OwnedImage source = MakeImage(24, 300, 300);
    // The count runs across both calls, so a small n fails the copy and a larger one can reach the
    // DIB. Either may succeed or fail, so neither result is checked.
    for (unsigned n = 1; n < 40; ++n) {
        win::testing::FailAllocation(n);
        mms::OwnedImage copy(QIV_MMS_DUPIMG(source.get(), nullptr));
        const HGLOBAL dib = QIV_MMS_MHANDLETODIB(source.get());
        // Ends the failing before the conversion back, which is to run undisturbed.
        win::testing::ResetTestHooks();
        if (dib) {
            mms::OwnedImage back(QIV_MMS_DIBTOMHANDLE(dib));
            GlobalFree(dib);
        }
    }
    win::testing::TakeMessageBoxes();
}

} // namespace
