// Image records: storage geometry, the completed fields, the header and table accessors, extra bytes, resizing
// and freeing.
#include "mms_fixture.h"

#include <algorithm>
#include <cstring>

namespace {

using namespace mmstest;

// Adds one demand to the leak check: a test that provokes a message box must take it itself, or it
// fails at its end.
class ImageRecords : public LeakCheckedTest {
protected:
    void TearDown() override
    {
        // Looked at before the base class resets the hooks and takes its snapshot, so the tests of
        // silent refusals need no assertion of their own.
        EXPECT_TRUE(win::testing::TakeMessageBoxes().empty());
        LeakCheckedTest::TearDown();
    }
};

TEST_F(ImageRecords, TheDepthFixesTheStoredLineAndThePieces)
{
    struct Case {
        WORD bits, width, height, store, line, blockLines;
    };
    // A line is the width times the stored bits, rounded up to 4 bytes: 33 pixels of 1 bit need 5
    // bytes and get 8, 5 pixels of 24 bits need 15 and get 16. Depths 2 and 4 are stored as 8
    // bits, 12 as 24. A piece holds the whole lines that fit below 64 KB, at most the height: 21 x
    // 3000 = 63000 fits and 22 x 3000 does not.
    const Case cases[] = {
        {1, 33, 10, 1, 8, 10},        {8, 5, 4, 8, 8, 4},           {2, 5, 4, 8, 8, 4},    {24, 5, 3, 24, 16, 3},
        {24, 1000, 40, 24, 3000, 21}, {24, 21844, 2, 24, 65532, 1}, {12, 3, 1, 24, 12, 1}, {4, 100, 1000, 8, 100, 655},
    };
    for (const Case& c : cases) {
        IMGINFOEXT info{};
        info.header.wBitsPixel = c.bits;
        info.header.wWidth = c.width;
        info.header.wHeight = c.height;
        mms::OwnedImage image = mms::OwnedImage::Create(info);
        ASSERT_TRUE(image) << c.bits << " bits, " << c.width << " wide";
        EXPECT_EQ(info.header.wStoreBits, c.store);
        EXPECT_EQ(info.header.wOneLineByte, c.line);
        EXPECT_EQ(info.header.wBlockLines, c.blockLines);
        // The size needs 32 bits: 100 x 1000 bytes is already more than a WORD holds.
        EXPECT_EQ(DWORD{info.header.dwImageSize}, DWORD{c.line} * c.height);
        const IMGHEADEREXT stored = HeaderOf(image.get());
        EXPECT_EQ(DWORD{stored.mhBits}, DWORD{info.header.mhBits}) << "the caller's record is completed too";
        EXPECT_EQ(std::memcmp(&stored, &info.header, sizeof stored), 0);
        GMLOCKINFO lock{};
        ASSERT_EQ(QIV_MMS_GMLOCK(stored.mhBits, 0, &lock), 0u);
        // The block is 4 bytes longer than the image, yet the first piece ends with a whole line:
        // 80 bytes for 10 lines of 8, not 84.
        EXPECT_EQ(lock.wAvail, std::min<DWORD>(DWORD{c.line} * c.blockLines, stored.dwImageSize + 4));
        EXPECT_TRUE(std::all_of(lock.lpData, lock.lpData + lock.wAvail, [](BYTE b) { return b == 0; }))
            << "new pixels are zero";
        QIV_MMS_GMUNLOCK(static_cast<WORD>(lock.wLockId), MMS_UNCHANGED);
    }
}

TEST_F(ImageRecords, UnstorableImagesAreRefusedWithoutAMessage)
{
    // An empty side gives MMS_NOIMAGE, so a caller can tell it from the parameter error of an
    // unknown depth or an oversized image.
    EXPECT_EQ(MakeImage(8, 10, 0).failure(), MMS_NOIMAGE);
    EXPECT_EQ(MakeImage(8, 0, 10).failure(), MMS_NOIMAGE);
    EXPECT_EQ(MakeImage(3, 10, 10).failure(), FailureResult(MMS_ERR_PARAMETER));
    EXPECT_EQ(MakeImage(32, 10, 10).failure(), FailureResult(MMS_ERR_PARAMETER));
    // 21845 x 3 = 65535 bytes, rounded up to 65536. The 21844 pixels among the cases above give
    // 65532, the widest 24-bit line that fits.
    EXPECT_EQ(MakeImage(24, 21845, 1).failure(), FailureResult(MMS_ERR_PARAMETER)) << "the line would wrap 16 bits";
    // Line numbers are passed as signed 16-bit values, which end at 32767.
    EXPECT_EQ(MakeImage(8, 10, 40000).failure(), FailureResult(MMS_ERR_PARAMETER)) << "line locks cannot reach it";
}

TEST_F(ImageRecords, WritesCompleteTheColoursUsedAndTheGrayRamp)
{
    mms::OwnedImage image = MakeImage(4, 8, 8);
    IMGINFOEXT info{};
    // 1092 bytes are the 68 of the extended header and 256 colours of 4 bytes, however few colours
    // the depth uses.
    ASSERT_EQ(QIV_MMS_GETIMGINFOEXT(image.get(), &info), 1092u);
    // Counted from the 4 bits of a pixel, not from the 8 bits it is stored in, which would give
    // 256.
    EXPECT_EQ(info.header.wColorsUsed, 16);
    // A count of 0 asks the write to fill it in, and the gray flag makes it replace the table, the
    // odd entry 5 included.
    info.header.wColorsUsed = 0;
    info.header.wFlags = IMGF_GRAY;
    info.colors[5] = {1, 2, 3, 0};
    // A made-up handle: if the write stored it, the image would lose its pixels and their block
    // would leak.
    info.header.mhBits = 0x12345678;
    ASSERT_EQ(QIV_MMS_SETIMGINFOEXT(image.get(), &info), 1092u);
    EXPECT_EQ(info.header.wColorsUsed, 16);
    EXPECT_EQ(info.colors[5], (RGBQUAD{5, 5, 5, 0})) << "the caller's table became the ramp";
    IMGINFOEXT back{};
    QIV_MMS_GETIMGINFOEXT(image.get(), &back);
    // Entry 200 lies far past the 16 colours in use, so the ramp must cover the whole table.
    EXPECT_EQ(back.colors[200], (RGBQUAD{200, 200, 200, 0}));
    EXPECT_NE(DWORD{back.header.mhBits}, 0x12345678u) << "a header write keeps the image's own pixel block";

    mms::OwnedImage rgb = MakeImage(24, 2, 2);
    IMGHEADER header{};
    QIV_MMS_GETIMGHEADER(rgb.get(), &header);
    header.wColorsUsed = 0;
    EXPECT_EQ(QIV_MMS_SETIMGHEADER(rgb.get(), &header), 32u);
    EXPECT_EQ(header.wColorsUsed, 0) << "24 bits keep 0";
}

TEST_F(ImageRecords, ColourTablesOriginsAndTheDibHeader)
{
    mms::OwnedImage image = MakeImage(8, 640, 3);
    RGBQUAD table[10];
    for (int i = 0; i < 10; ++i)
        table[i] = {BYTE(i), BYTE(2 * i), BYTE(3 * i), 0};
    // 250 + 10 passes the end at 256, so 6 entries of 4 bytes are written.
    EXPECT_EQ(QIV_MMS_SETCOLTAB(image.get(), 250, 10, table), 24u) << "cut to the six entries left";
    RGBQUAD back[10] = {};
    EXPECT_EQ(QIV_MMS_GETCOLTAB(image.get(), 250, 10, back), 24u);
    EXPECT_EQ(back[5], table[5]);
    // A start at 256 leaves no entry to cut to, and that is an error, not a count of 0.
    EXPECT_EQ(QIV_MMS_GETCOLTAB(image.get(), 256, 1, back), FailureResult(MMS_ERR_PARAMETER));

    const POINT origin{-3, 7};
    EXPECT_EQ(QIV_MMS_SETIMGOFFSET(image.get(), &origin), 1u);
    RECT rc{};
    EXPECT_EQ(QIV_MMS_GETIMGRECT(image.get(), &rc), 0u);
    // The size is added to the origin: -3 + 640 = 637 and 7 + 3 = 10.
    EXPECT_EQ(rc, (RECT{-3, 7, 637, 10}));

    BITMAPINFOHEADER bi{};
    EXPECT_EQ(QIV_MMS_GETBMPHEADER(image.get(), &bi), 40u);
    EXPECT_EQ(bi.biXPelsPerMeter, 3937) << "unknown resolutions count as 100 dpi";
    IMGHEADER h{};
    QIV_MMS_GETIMGHEADER(image.get(), &h);
    h.wXResolution = 300;
    h.wYResolution = 72;
    QIV_MMS_SETIMGHEADER(image.get(), &h);
    QIV_MMS_GETBMPHEADER(image.get(), &bi);
    // 300 / 0.0254 = 11811.02, and 72 / 0.0254 = 2834.6 becomes 2835, so the value is rounded, not
    // cut.
    EXPECT_EQ(bi.biXPelsPerMeter, 11811);
    EXPECT_EQ(bi.biYPelsPerMeter, 2835);
    EXPECT_EQ(bi.biBitCount, 8);
    EXPECT_EQ(bi.biSizeImage, 640u * 3);
}

TEST_F(ImageRecords, ExtraBytesStayInsideTheirArea)
{
    mms::OwnedImage image = MakeImage(8, 4, 4, 0, 6);
    EXPECT_EQ(QIV_MMS_GETMHEXTRANUM(image.get()), 6u);
    EXPECT_EQ(QIV_MMS_SETMHBYTE(image.get(), 3, 0xA5), 1u);
    BYTE b = 0;
    EXPECT_EQ(QIV_MMS_GETMHBYTE(image.get(), 3, &b), 1u);
    EXPECT_EQ(b, 0xA5);
    // Covers bytes 2 to 5, low byte first: 04 03 02 01. It overwrites the A5 at 3, and the word
    // read at 4 below is therefore 0x0102.
    EXPECT_EQ(QIV_MMS_SETMHLONG(image.get(), 2, 0x01020304), 1u);
    // Bytes 3 to 6 would be written, one more than the area has.
    EXPECT_EQ(QIV_MMS_SETMHLONG(image.get(), 3, 1), FailureResult(MMS_ERR_PARAMETER));
    WORD w = 0;
    EXPECT_EQ(QIV_MMS_GETMHWORD(image.get(), 4, &w), 1u);
    EXPECT_EQ(w, 0x0102);
    EXPECT_EQ(QIV_MMS_GETMHWORD(image.get(), 5, &w), 0u) << "a word at the last byte is outside";

    // The guard lets go first, because the returned handle is the one to free from here on.
    const MHANDLE grown = QIV_MMS_EXTENDIMGINFO(image.release(), 1000);
    ASSERT_FALSE(IsFailure(grown));
    image.reset(grown);
    EXPECT_EQ(QIV_MMS_GETMHEXTRANUM(grown), 1000u);
    EXPECT_EQ(QIV_MMS_GETMHBYTE(grown, 3, &b), 1u);
    EXPECT_EQ(b, 0) << "earlier extra bytes are zeroed";
    BYTE bytes[4] = {9, 8, 7, 6};
    EXPECT_EQ(QIV_MMS_SETMHBYTES(grown, 996, 4, bytes), 1u);
    EXPECT_EQ(QIV_MMS_SETMHBYTES(grown, 997, 4, bytes), FailureResult(MMS_ERR_PARAMETER));
    // With the 1092 bytes of header and table this makes 65536, one more than 16 bits can count.
    EXPECT_EQ(QIV_MMS_EXTENDIMGINFO(grown, 64444), FailureResult(MMS_ERR_PARAMETER));
}

TEST_F(ImageRecords, ResizingKeepsLinesAndAddsZeroOnes)
{
    // One turn resizes in memory, the other with the ballast held, and both must give the same
    // lines.
    for (const bool onDisk : {false, true}) {
        MemoryBallast ballast(onDisk);
        mms::OwnedImage image = MakeImage(8, 10, 5);
        ASSERT_TRUE(image);
        QIV_MMS_FILLIMG(image.get(), nullptr, 0x77);
        // The number is a change of height, not a new height: 5 + 3 = 8, later 8 - 6 = 2, and 2 -
        // 3 is refused.
        ASSERT_EQ(QIV_MMS_REALLOCIMG(image.get(), 3), image.get());
        EXPECT_EQ(HeaderOf(image.get()).wHeight, 8);
        BYTE rows[8][12];
        const RECT all{0, 0, 10, 8};
        // The stored format copies the padding too, so 10 pixels take 12 bytes a row.
        ASSERT_EQ(QIV_MMS_READRECT(image.get(), &all, rows, MMS_FMT_STORED), 8u * 12);
        EXPECT_EQ(rows[4][9], 0x77);
        EXPECT_EQ(rows[5][0], 0) << "new lines are zero";
        EXPECT_EQ(rows[7][9], 0);
        EXPECT_EQ(QIV_MMS_REALLOCIMG(image.get(), -6), image.get());
        EXPECT_EQ(DWORD{HeaderOf(image.get()).dwImageSize}, 2u * 12);
        EXPECT_EQ(QIV_MMS_REALLOCIMG(image.get(), -3), FailureResult(MMS_ERR_PARAMETER));
    }
}

// An image whose header lies in a temporary file and whose lines lie in memory: with memory just short of
// the room that the larger header needs beside the manager's reserve, only the small pixel block fits.
// The memory left free for that is found once.
mms::OwnedImage ImageWithHeaderOnDisk()
{
    static DWORD found = 0;
    const auto make = [](DWORD leave) {
        // The ballast goes when the lambda returns, so the caller has free memory again and must
        // make allocations fail by other means.
        MemoryBallast ballast(true, leave);
        mms::OwnedImage image = MakeImage(8, 10, 5);
        const bool split =
            image && HIWORD(image.get()) == MMS_KIND_FILE && HIWORD(HeaderOf(image.get()).mhBits) == MMS_KIND_MEMORY;
        return split ? std::move(image) : mms::OwnedImage{};
    };
    // A small heap keeps the ballast small.
    win::testing::SetMemoryBudget(8u << 20);
    if (found)
        return make(found);
    // The manager keeps 384 KB free beside each memory block; the header's block is some 1 KB larger.
    constexpr DWORD kReserve = 0x60000, kSearched = 0x1000, kStep = 0x40;
    // Runs from 0x5F000 to 0x61000, at most 128 tries. Steps of 64 bytes cannot jump over a window
    // about 1 KB wide.
    for (DWORD leave = kReserve - kSearched; leave < kReserve + kSearched; leave += kStep) {
        if (mms::OwnedImage image = make(leave)) {
            found = leave;
            return image;
        }
    }
    // An empty image fails the caller's assertion, so the test never runs on another layout.
    return {};
}

TEST_F(ImageRecords, AResizeThatMovesTheLinesKeepsTheImageWholeWhicheverWriteFails)
{
    // Memory cannot grow, so the lines move to a new file block; then the nth file write fails.
    for (unsigned n = 1; n <= 10; ++n) {
        mms::OwnedImage image = ImageWithHeaderOnDisk();
        ASSERT_TRUE(image);
        QIV_MMS_FILLIMG(image.get(), nullptr, 0x77);
        win::testing::FailAllocation(1);
        win::testing::FailWrite(n);
        const MHANDLE result = QIV_MMS_REALLOCIMG(image.get(), 3);
        // The hooks go before the image is read back; a write failure not yet used up could
        // otherwise hit the checks.
        win::testing::ResetTestHooks();
        win::testing::TakeMessageBoxes();
        const IMGHEADEREXT h = HeaderOf(image.get());
        // Success and failure are both accepted, but each has its own height: the same handle back
        // means 8 lines, anything else the old 5.
        const WORD height = result == image.get() ? 8 : 5;
        EXPECT_EQ(h.wHeight, height) << "write " << n;
        // The block's length tells the two apart: 8 x 12 + 4 = 100 bytes after the resize, 64
        // before it.
        EXPECT_EQ(QIV_MMS_GMSEEK(h.mhBits, 0, MMS_SEEK_END), DWORD{height} * 12 + 4)
            << "the header names the live block of its size, write " << n;
        BYTE rows[5][12]{};
        // The first five lines exist at both heights, so they must be readable and unchanged
        // either way.
        const RECT kept{0, 0, 10, 5};
        EXPECT_EQ(QIV_MMS_READRECT(image.get(), &kept, rows, MMS_FMT_STORED), 5u * 12) << "write " << n;
        EXPECT_EQ(rows[4][9], 0x77) << "write " << n;
    }
}

TEST_F(ImageRecords, TheTrackerHoldsImagesBlocksAndGlobalMemoryAndFreesThemTogether)
{
    const HGLOBAL tracker(static_cast<WORD>(QIV_MMS_ALLOCSERVER(HGLOBAL{}, TRACK_CREATE, reinterpret_cast<LPVOID>(4))));
    ASSERT_TRUE(tracker);
    IMGINFO info{};
    info.header.wBitsPixel = 8;
    info.header.wWidth = 20;
    info.header.wHeight = 10;
    const DWORD image = QIV_MMS_ALLOCSERVER(tracker, TRACK_ALLOC | MMS_TRACK_IMAGE, &info);
    ASSERT_NE(image, 0u);
    EXPECT_EQ(HeaderOf(image).wWidth, 20);
    MMSTRACKALLOC block{5000, 1000, 0, MMS_ZEROINIT};
    const DWORD made = QIV_MMS_ALLOCSERVER(tracker, TRACK_ALLOC | MMS_TRACK_BLOCK, &block);
    EXPECT_EQ(MmsKind(made), MMS_KIND_MEMORY);
    TRACKALLOC global{64, 0, 0, GMEM_MOVEABLE};
    EXPECT_NE(QIV_MMS_ALLOCSERVER(tracker, TRACK_ALLOC, &global), 0u);
    MMSTRACKREALLOC taller{5, image, 0};
    EXPECT_EQ(QIV_MMS_ALLOCSERVER(tracker, TRACK_REALLOC, &taller), image);
    EXPECT_EQ(HeaderOf(image).wHeight, 15) << "an image entry grows by lines";
    // Depth and size are all zero, so no image can be made.
    IMGINFO bad{};
    EXPECT_EQ(QIV_MMS_ALLOCSERVER(tracker, TRACK_ALLOC | MMS_TRACK_IMAGE, &bad), 0u) << "a failure is not stored";
    // Nothing was freed one by one; the snapshot at the end shows that this call left none of it
    // behind.
    EXPECT_EQ(QIV_MMS_ALLOCSERVER(tracker, TRACK_FREEALL, nullptr), 1u);
}

TEST_F(ImageRecords, FreeingAnImageReleasesItsLockedLines)
{
    mms::OwnedImage image = MakeImage(8, 10, 100);
    std::vector<BYTE> info(LockLinesInfoSize(50));
    auto* out = reinterpret_cast<LOCKLINESINFO*>(info.data());
    ASSERT_EQ(QIV_MMS_LOCKLINES(image.get(), 0, 50, out), 0u);
    // The set's id stays readable afterwards, because it lies in the test's own buffer.
    EXPECT_EQ(QIV_MMS_FREEIMG(image.release()), 0u);
    EXPECT_EQ(QIV_MMS_UNLOCKLINES(static_cast<WORD>(out->wSetId), MMS_UNCHANGED), FailureResult(MMS_ERR_LOCKHANDLE))
        << "the set went with the image";
}

} // namespace
