// Moving pixels between images in strips, and converting a pasted image to a document's format, against
// hand-computed pixels.
#include "document.h"

#include "qivmms.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

// Checks the strip transfers and the paste conversion directly on image handles, with no editor
// window. A test builds its images through Image, fills them from a plain vector of pixels, calls
// one function and compares the pixels read back with a vector worked out by hand. Image hides the
// row padding on both ways, so the expected vectors have none. As a global this handle starts as
// null.
HWND hwndStatus; // no progress window in these tests

namespace {

// Owns one image handle and frees it at the end of the scope, and moves pixels in and out as
// unpadded rows.
struct Image {
    MHANDLE h = 0;
    Image(int width, int height, int bits, WORD flags = 0, const std::vector<RGBQUAD>& colours = {})
    {
        IMGINFOEXT info{};
        info.header.wWidth = static_cast<WORD>(width);
        info.header.wHeight = static_cast<WORD>(height);
        info.header.wBitsPixel = static_cast<WORD>(bits);
        info.header.wFlags = flags;
        // The table holds the given colours from index 0 on; the caller must not pass more than
        // info.colors can take.
        for (std::size_t i = 0; i < colours.size(); ++i)
            info.colors[i] = colours[i];
        // Called once the size, depth, flags and colours are set, and before the allocation that
        // uses the record.
        QIV_MMS_SETDEFAULTEXT(&info.header);
        h = QIV_MMS_ALLOCIMGEXT(&info);
    }
    // Takes over a handle that a tested function returned, so its result is freed even when an
    // assertion ends the test early.
    explicit Image(MHANDLE handle) : h(handle) {}
    ~Image()
    {
        // A tested function may have returned zero, a failure code or MMS_NOIMAGE. None of these
        // is an image, so none may be freed.
        if (h && !IsFailure(h) && h != MMS_NOIMAGE)
            QIV_MMS_FREEIMG(h);
    }
    // A copy would free the same handle a second time.
    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;
    IMGHEADEREXT header() const
    {
        IMGHEADEREXT hd{};
        QIV_MMS_GETIMGHEADEREXT(h, &hd);
        return hd;
    }
    // Counts bytes in the test's vectors, not in the image: a 1-bit or 4-bit pixel still takes a
    // whole byte, and a 16-bit one takes three. It has to agree with format, which uses the same
    // limit.
    int bpp() const { return header().wBitsPixel > 8 ? 3 : 1; }
    WORD format() const { return header().wBitsPixel > 8 ? MMS_FMT_BYTE : MMS_FMT_NOMINAL; }
    // Row-major pixels: a byte an index, or R, G, B.
    std::vector<BYTE> pixels() const
    {
        const IMGHEADEREXT hd = header();
        // The transfer buffer pads its rows to four bytes: 5 pixels of 24 bits make a row of 15
        // and a pitch of 16.
        const std::size_t row = static_cast<std::size_t>(hd.wWidth) * bpp(), pitch = (row + 3) / 4 * 4;
        std::vector<BYTE> buffer(pitch * hd.wHeight), out;
        const RECT all{0, 0, hd.wWidth, hd.wHeight};
        QIV_MMS_READRECT(h, &all, buffer.data(), format());
        // Copies only the row's own bytes and so drops the padding.
        for (std::size_t y = 0; y < hd.wHeight; ++y)
            out.insert(out.end(), buffer.data() + y * pitch, buffer.data() + y * pitch + row);
        return out;
    }
    // Expects width * height * bpp bytes without padding, the layout that pixels returns; a
    // shorter vector would be read past its end.
    void set(const std::vector<BYTE>& values)
    {
        const IMGHEADEREXT hd = header();
        const std::size_t row = static_cast<std::size_t>(hd.wWidth) * bpp(), pitch = (row + 3) / 4 * 4;
        std::vector<BYTE> buffer(pitch * hd.wHeight);
        for (std::size_t y = 0; y < hd.wHeight; ++y)
            std::copy(values.data() + y * row, values.data() + (y + 1) * row, buffer.data() + y * pitch);
        const RECT all{0, 0, hd.wWidth, hd.wHeight};
        QIV_MMS_WRITERECT(h, &all, buffer.data(), format(), 0, 0);
    }
    std::array<RGBQUAD, 256> colours() const
    {
        // Zeroed first, so an entry that the call does not fill reads as black.
        std::array<RGBQUAD, 256> t{};
        QIV_MMS_GETCOLTAB(h, 0, 256, t.data());
        return t;
    }
};

// Repeatable test values below modulo, so that they fit the depth: modulo 2 suits one-bit images,
// 256 a full byte. The i / 5 term shifts the sequence at every fifth value; with 256 it starts 0,
// 7, 14, 21, 28, 36.
std::vector<BYTE> Ramp(int count, int modulo)
{
    std::vector<BYTE> v(count);
    for (int i = 0; i < count; ++i)
        v[i] = static_cast<BYTE>((i * 7 + i / 5) % modulo);
    return v;
}

// The part of a row-major model of width w and bpp bytes a pixel inside r.
std::vector<BYTE> Part(const std::vector<BYTE>& model, int w, int bpp, RECT r)
{
    // The rectangle is not clipped here. It must already lie inside the model, with right and
    // bottom exclusive.
    std::vector<BYTE> out;
    for (int y = r.top; y < r.bottom; ++y) {
        const BYTE* row = model.data() + static_cast<std::size_t>(y) * w * bpp;
        out.insert(out.end(), row + static_cast<std::size_t>(r.left) * bpp,
                   row + static_cast<std::size_t>(r.right) * bpp);
    }
    return out;
}

TEST(ImageTransfer, CopyingARectanglePartlyOutsideCopiesTheInsideOnly)
{
    Image img(20, 10, 8);
    const std::vector<BYTE> model = Ramp(200, 256);
    img.set(model);
    // Clipped to the 20 by 10 image this is 14 to 20 across and 0 to 4 down, so the copy has 6 by
    // 4 pixels.
    const RECT r{14, -3, 30, 4};
    Image copy(CopyImageRect(img.h, &r));
    ASSERT_TRUE(copy.h);
    EXPECT_EQ(copy.header().wWidth, 6);
    EXPECT_EQ(copy.header().wHeight, 4);
    EXPECT_EQ(copy.pixels(), Part(model, 20, 1, RECT{14, 0, 20, 4}));
}

TEST(ImageTransfer, SwappingExchangesPixelsAndColourTablesBothWays)
{
    const std::vector<RGBQUAD> before{{0, 0, 0, 0}, {255, 255, 255, 0}};
    // One-bit rows of 33 pixels, with a rectangle from 3 to 29: neither edge falls on a byte
    // boundary, so neighbouring bits in the same byte must survive the swap.
    Image img(33, 5, 1, 0, before);
    const std::vector<BYTE> model = Ramp(165, 2);
    img.set(model);
    const RECT r{3, 1, 29, 4};
    // Keeps the old pixels and the old colours before both are changed in the image.
    Image saved(CopyImageRect(img.h, &r));
    std::vector<BYTE> changed(165, 1);
    img.set(changed);
    const std::vector<RGBQUAD> after{{10, 20, 30, 0}, {40, 50, 60, 0}};
    QIV_MMS_SETCOLTAB(img.h, 0, 2, after.data());

    // On success the function returns the handle of the saved image, which now holds what it took
    // from the other.
    ASSERT_EQ(SwapImageRect(img.h, saved.h, &r), saved.h);
    std::vector<BYTE> want = changed;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x)
            want[y * 33 + x] = model[y * 33 + x];
    EXPECT_EQ(img.pixels(), want);
    // The saved part is 26 by 3 pixels and now holds the ones that filled the image.
    EXPECT_EQ(saved.pixels(), std::vector<BYTE>(std::size_t{26} * 3, 1));
    // The colour tables change places too, although only a part of the pixels does.
    EXPECT_TRUE(img.colours()[0] == before[0] && img.colours()[1] == before[1]);
    EXPECT_TRUE(saved.colours()[0] == after[0]);
}

TEST(ImageTransfer, PuttingALargerSourceWritesTheOverlapAndTakesItsColours)
{
    Image dst(8, 6, 8);
    dst.set(std::vector<BYTE>(48, 9));
    const std::vector<RGBQUAD> colours{{1, 2, 3, 0}, {4, 5, 6, 0}};
    Image src(12, 12, 8, 0, colours);
    const std::vector<BYTE> model = Ramp(144, 256);
    src.set(model);
    const RECT at{5, 2, 8, 6};
    // The source has 11 by 11 pixels from (1, 1) on, but the target rectangle takes only 3 by 4 of
    // them.
    ASSERT_EQ(PutImageRect(dst.h, &at, src.h, 1, 1), 1);
    std::vector<BYTE> want(48, 9);
    for (int y = 2; y < 6; ++y)
        for (int x = 5; x < 8; ++x)
            want[y * 8 + x] = model[(y - 1) * 12 + (x - 4)];
    EXPECT_EQ(dst.pixels(), want);
    // The indices arrive unchanged, and the target takes over the source's table that gives them
    // their meaning.
    EXPECT_TRUE(dst.colours()[1] == colours[1]);
}

TEST(ImageTransfer, ClearingZeroesTheClippedRectangle)
{
    Image img(5, 4, 24);
    img.set(std::vector<BYTE>(60, 200));
    // Only 3 to 5 across and 2 to 4 down lie in the image, so four pixels of three bytes become
    // zero.
    const RECT r{3, 2, 9, 9};
    ClearImageRect(img.h, &r);
    std::vector<BYTE> want(60, 200);
    for (int y = 2; y < 4; ++y)
        for (int x = 3; x < 5; ++x)
            for (int c = 0; c < 3; ++c)
                want[(y * 5 + x) * 3 + c] = 0;
    EXPECT_EQ(img.pixels(), want);
}

TEST(ImageTransfer, AStripOfAVeryWideImageStillHoldsARow)
{
    // One row takes 36000 bytes. All three rows must come through whole, however few fit into a
    // strip.
    Image img(12000, 3, 24);
    const std::vector<BYTE> model = Ramp(36000 * 3, 256);
    img.set(model);
    // A null rectangle copies the whole image.
    Image copy(CopyImageRect(img.h, nullptr));
    ASSERT_TRUE(copy.h);
    EXPECT_EQ(copy.pixels(), model);
}

TEST(PasteConversion, CompatibleDepthsNeedNoConversion)
{
    struct Case {
        int doc, pasted;
        bool compatible;
    };
    // Equal depth is not enough: 4 and 8 bits need a conversion even for their own depth, while
    // two images of 1 bit do not. Deeper than 8 bits, 16 and 24 go together.
    for (const Case c : {Case{8, 8, false}, Case{4, 4, false}, Case{1, 1, true}, Case{24, 24, true}, Case{24, 16, true},
                         Case{1, 8, false}, Case{24, 8, false}}) {
        Image a(4, 4, c.doc), b(4, 4, c.pasted);
        EXPECT_EQ(IsPasteCompatible(a.h, b.h), c.compatible) << c.doc << " and " << c.pasted;
    }
}

TEST(PasteConversion, BlackAndWhiteForTrueColourBecomesAThirdAsLargeInGrey)
{
    Image doc(4, 4, 24);
    const std::vector<RGBQUAD> bw{{0, 0, 0, 0}, {255, 255, 255, 0}};
    Image pasted(300, 200, 1, 0, bw);
    std::vector<BYTE> pixels(std::size_t{300} * 200, 0);
    for (int y = 0; y < 200; ++y)
        for (int x = 150; x < 300; ++x)
            pixels[y * 300 + x] = 1; // the right half white
    pasted.set(pixels);
    Image out(ConvertToDocFormat(doc.h, pasted.h));
    ASSERT_NE(out.h, MMS_NOIMAGE);
    // Both sides are divided by three and rounded down: 300 gives 100, and 200 gives 66.
    EXPECT_EQ(out.header().wWidth, 100);
    EXPECT_EQ(out.header().wHeight, 66);
    EXPECT_EQ(out.header().wBitsPixel, 24);
    const std::vector<BYTE> got = out.pixels();
    EXPECT_EQ(got[0], got[1]) << "grey";
    // Reads the red byte of a pixel, which stands for its brightness in a grey image.
    const auto at = [&](std::size_t x, std::size_t y) { return got[(y * 100 + x) * 3]; };
    // The source turns white at 150, which is 50 in the result, so the two points lie well inside
    // the halves. Only their order is checked, not the exact greys.
    EXPECT_LT(at(10, 10), at(90, 10)) << "dark left, light right";
}

TEST(PasteConversion, IndexedColoursMapToTheNearestDocumentColours)
{
    std::vector<RGBQUAD> docColours(16);
    for (int i = 0; i < 16; ++i)
        docColours[i] = RGBQUAD{static_cast<BYTE>(i * 17), static_cast<BYTE>(i * 17), static_cast<BYTE>(i * 17), 0};
    Image doc(4, 4, 4, 0, docColours);
    const std::vector<RGBQUAD> bw{{3, 3, 3, 0}, {250, 250, 250, 0}};
    Image pasted(9, 2, 1, 0, bw);
    pasted.set({0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 1, 1, 1, 0, 0, 0, 0, 0});
    Image out(ConvertToDocFormat(doc.h, pasted.h));
    ASSERT_NE(out.h, MMS_NOIMAGE);
    // The width stays 9: a black and white image for an indexed document is not reduced as it is
    // for true colour.
    EXPECT_EQ(out.header().wWidth, 9);
    EXPECT_EQ(out.header().wBitsPixel, 4);
    EXPECT_EQ(out.pixels(), (std::vector<BYTE>{0, 15, 0, 15, 0, 15, 0, 15, 0, 15, 15, 15, 15, 0, 0, 0, 0, 0}));
    EXPECT_TRUE(out.colours()[15] == docColours[15]) << "the document's colours";
}

TEST(PasteConversion, TrueColourForSixteenColoursIsDiffusedThenMapped)
{
    std::vector<RGBQUAD> docColours(16);
    // RGBQUAD lists blue, green, red, so bit 0 of the index switches blue, bit 1 green and bit 2
    // red. Pure red is entry 4. Entries 8 to 15 repeat the first eight, so 12 is red as well, and
    // the test expects the lower one.
    for (int i = 0; i < 16; ++i)
        docColours[i] = RGBQUAD{static_cast<BYTE>(i & 1 ? 255 : 0), static_cast<BYTE>(i & 2 ? 255 : 0),
                                static_cast<BYTE>(i & 4 ? 255 : 0), 0};
    Image doc(4, 4, 4, 0, docColours);
    Image pasted(16, 8, 24);
    std::vector<BYTE> rgb;
    for (int i = 0; i < 16 * 8; ++i) {
        rgb.push_back(255); // pure red everywhere
        rgb.push_back(0);
        rgb.push_back(0);
    }
    pasted.set(rgb);
    Image out(ConvertToDocFormat(doc.h, pasted.h));
    ASSERT_NE(out.h, MMS_NOIMAGE);
    EXPECT_EQ(out.header().wBitsPixel, 4);
    // Red is in both palettes, so diffusion leaves no error to spread: every pixel is the document's red.
    EXPECT_EQ(out.pixels(), std::vector<BYTE>(std::size_t{16} * 8, 4));
}

} // namespace
