// MacPaint files: 576 x 720 pixels of 1 bit in PackBits rows, with or without a MacBinary header; larger images
// are scaled down to fit the page when written.
#include <vector>

#include "../common/pixels.h"
#include "../common/row_batch.h"
#include "codecs1.h"
#include "qivmisc.h"

namespace formats {
namespace {

// Converts between 1-bit images and a fixed page of 576 x 720 pixels. Loading finds where the
// packed data starts, creates the image in the sink and unpacks one continuous byte stream into
// its rows. Saving first builds the whole page in memory, shrinking the image if it is too large,
// and then packs that page row by row behind the two headers. Both directions report progress
// every 18 rows and stop there if the user cancels.
constexpr DWORD kWidth = 576, kHeight = 720;
// 576 / 8 = 72 bytes, so a full page takes 72 x 720 = 51840 bytes.
constexpr std::size_t kRowBytes = kWidth / 8;

} // namespace

Outcome1 LoadMacPaint(Reader& in, ImageSink& sink, Progress& progress)
{
    // One read covers both header checks; a file shorter than this block is refused at once.
    std::array<BYTE, macpaint::kMacBinaryBytes> head{};
    in.Read(head);
    if (!in)
        return {Fail1(ERR_READ), text1::kBadMacHeader};
    // With a MacBinary block in front, the pixel data lies behind both headers; without it, behind
    // the paint header alone. The seeks are absolute, so the bytes read for the check do not
    // matter.
    if (macpaint::IsMacBinary(head.data()))
        in.Seek(macpaint::kMacBinaryBytes + macpaint::kHeaderBytes);
    else if (macpaint::IsPaintHeader(head.data()))
        in.Seek(macpaint::kHeaderBytes);
    else
        return {Fail1(ERR_READ), text1::kBadMacHeader};
    if (!in)
        return {Fail1(ERR_READ), text1::kLoadFailed};
    ImageShape shape;
    shape.bitsPixel = 1;
    shape.width = kWidth;
    shape.height = kHeight;
    shape.fileType = FMT_MAC;
    shape.colorsUsed = shape.colorsImportant = 2;
    shape.colors[0] = Rgb(255, 255, 255); // a 1 in the file is black
    if (const Result r = sink.Create(shape); r != kOk)
        return {r, IsFailure(r) ? text1::kOutOfMemory : WORD{0}};
    RowBatch batch(sink, shape);
    progress.Range(kHeight);
    // The rows are one stream: a token may continue into the next row.
    BYTE repeat = 0;
    // Bytes still owed by the current token. It lives outside the row loop: if 5 are pending and
    // the row has room for 2, the other 3 open the next row.
    unsigned pending = 0;
    bool literal = false;
    for (DWORD y = 0; y < kHeight; ++y) {
        // Steps at rows 0, 18, ... 702, which makes 40 calls for the page.
        if (y % 18 == 0 && !progress.Step(y))
            return {Fail1(ERR_USERABORT)};
        BYTE* row = batch.Next();
        for (DWORD i = 0; i < kRowBytes; ++i) {
            if (pending == 0) {
                const BYTE c = in.U8();
                literal = c < 0x80;
                // 0x02 announces 2 + 1 = 3 literal bytes; 0xFE announces 257 - 254 = 3 copies of
                // the byte that follows.
                pending = literal ? c + 1u : 257u - c;
                if (!literal)
                    repeat = in.U8();
            }
            row[i] = literal ? in.U8() : repeat;
            --pending;
            // Tested after every output byte, so a truncated file fails instead of filling the
            // page with leftovers.
            if (!in)
                return {Fail1(ERR_READ), text1::kLoadFailed};
        }
        if (const Result r = batch.Commit(); r != kOk)
            return {r};
    }
    return {};
}

bool MacPaintCanWrite(const ImageShape& shape)
{
    return shape.bitsPixel == 1;
}

Outcome1 SaveMacPaint(ImageSource& image, Writer& out, Progress& progress)
{
    const ImageShape& shape = image.Shape();
    if (!MacPaintCanWrite(shape))
        return {0, text1::kInvalidFormat};
    progress.Range(kHeight);
    // The page: black where nothing of the image lies. A larger image is scaled down keeping its proportions; a
    // target pixel is black when any image pixel it covers is black.
    const double a = double(shape.width) / kWidth, b = double(shape.height) / kHeight;
    // The larger ratio wins, and 1.0 keeps small images from being enlarged. An image of 1152 x
    // 720 has ratios 2 and 1, so it is halved to 576 x 360.
    const double scale = std::max({a, b, 1.0});
    const DWORD tw = static_cast<DWORD>(shape.width / scale), th = static_cast<DWORD>(shape.height / scale);
    const bool blackIsOne = LightColorZero(shape); // whether the bit 1 of the image is its black
    std::vector<BYTE> page(kRowBytes * kHeight, 0xFF);
    const std::size_t pitch = StoredPitch(1, shape.width);
    std::vector<BYTE> line(pitch);
    std::vector<BYTE> black(tw);
    DWORD sourceRow = 0;
    for (DWORD ty = 0; ty < th; ++ty) {
        // The band of image rows behind one page row, at least one row high. At scale 1.5, page
        // row 0 covers image row 0 and page row 1 covers rows 1 and 2.
        const DWORD y0 = static_cast<DWORD>(ty * scale), y1 = std::max(y0 + 1, static_cast<DWORD>((ty + 1) * scale));
        std::fill(black.begin(), black.end(), BYTE{0});
        for (sourceRow = y0; sourceRow < std::min(y1, shape.height); ++sourceRow) {
            if (image.ReadRows(sourceRow, 1, line.data(), pitch) != kOk)
                return {0, text1::kCannotReadImage};
            for (DWORD tx = 0; tx < tw; ++tx) {
                const DWORD x0 = static_cast<DWORD>(tx * scale);
                const DWORD x1 = std::max(x0 + 1, static_cast<DWORD>((tx + 1) * scale));
                // Stops at the first black pixel, so thin black lines survive the shrinking.
                // `black` is kept across the rows of the band and cleared for the next page row.
                for (DWORD x = x0; x < std::min(x1, shape.width) && !black[tx]; ++x)
                    black[tx] = (((line[x / 8] >> (7 - x % 8)) & 1) != 0) != blackIsOne ? 0 : 1;
            }
        }
        BYTE* row = page.data() + ty * kRowBytes;
        for (DWORD tx = 0; tx < tw; ++tx)
            if (!black[tx])
                row[tx / 8] &= static_cast<BYTE>(~(0x80 >> (tx % 8)));
    }
    // Zero except for the type and creator fields.
    std::array<BYTE, macpaint::kMacBinaryBytes> mac{};
    std::copy_n(macpaint::kTypeAndCreator, 8, mac.begin() + macpaint::kTypeField);
    out.Bytes(mac);
    out.Zeros(macpaint::kHeaderBytes);
    for (DWORD y = 0; y < kHeight; ++y) {
        if (y % 18 == 0 && !progress.Step(y))
            return {0, 0};
        const BYTE* row = page.data() + y * kRowBytes;
        // Starts empty for each row and is flushed at the row's end, so no token written here
        // crosses rows, although the loader accepts tokens that do.
        std::vector<BYTE> literal;
        DWORD i = 0;
        const auto flush = [&]() {
            for (std::size_t at = 0; at < literal.size(); at += 128) {
                const std::size_t n = std::min<std::size_t>(128, literal.size() - at);
                out.U8(static_cast<BYTE>(n - 1));
                out.Bytes({literal.data() + at, n});
            }
            literal.clear();
        };
        while (i < kRowBytes) {
            DWORD run = 1;
            while (i + run < kRowBytes && row[i + run] == row[i] && run < 128)
                ++run;
            // Runs of one or two bytes join the literals, as a separate token would gain nothing.
            // A blank row has run = 72 and is written as 257 - 72 = 185 and the byte, which the
            // loader turns back into 72.
            if (run >= 3) {
                flush();
                out.U8(static_cast<BYTE>(257 - run));
                out.U8(row[i]);
            } else {
                literal.insert(literal.end(), row + i, row + i + run);
            }
            i += run;
        }
        flush();
        if (!out)
            return {0, text1::kWriteFailed};
    }
    // Braced initialisers are evaluated left to right, so the flush happens before `out` is tested
    // for the message.
    return {out.Flush() ? 1u : 0u, out ? WORD{0} : text1::kWriteFailed};
}

} // namespace formats
