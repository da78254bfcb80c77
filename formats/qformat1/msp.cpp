// MSP paint files: 1-bit rows, run-length coded behind a map of row lengths ("LinS"), or raw ("DanM").
#include <vector>

#include "../common/pixels.h"
#include "../common/row_batch.h"
#include "codecs1.h"
#include "qivmisc.h"

namespace formats {
namespace {

// The header: a key, then little-endian words; the coded form's row map of words follows it.
constexpr std::uint64_t kHeaderBytes = 32;
// What the writer puts in the aspect fields of the bitmap and the printer.
constexpr WORD kBitmapAspect = 36, kPrinterAspect = 300;

} // namespace

// Expects the reader at offset 0: four key bytes, then width and height. The remaining header
// words are skipped by the seek. Size and row map are checked before the image is created, so a
// bad header allocates nothing in the sink.
Outcome1 LoadMsp(Reader& in, ImageSink& sink, Progress& progress)
{
    std::array<BYTE, 4> key{};
    in.Read(key);
    const WORD width = in.U16();
    const WORD height = in.U16();
    in.Seek(kHeaderBytes);
    if (!in)
        return {Fail1(ERR_NOTVALID), text1::kReadInfoError};
    // The first key byte alone picks the coded form; everything else is read as raw rows.
    const bool coded = key[0] == 'L';
    ImageShape shape;
    shape.bitsPixel = 1;
    shape.width = width;
    shape.height = height;
    shape.fileType = FMT_MSP;
    shape.colorsUsed = shape.colorsImportant = 2;
    shape.colors[1] = Rgb(255, 255, 255);
    if (!IsStorable(shape.width, shape.height, 1))
        return {Fail1(ERR_NOTVALID), text1::kReadInfoError};
    // The row map must lie inside the file.
    if (coded && kHeaderBytes + 2 * std::uint64_t{height} > in.Size())
        return {Fail1(ERR_READ), text1::kReadInfoError};
    if (const Result r = sink.Create(shape); r != kOk)
        return {r, IsFailure(r) ? text1::kAllocError : WORD{0}};

    const std::size_t rowBytes = PackedRowBytes(width, 1);
    // Empty for raw files, whose pixels begin right at offset 32. For a coded file 100 rows high,
    // the map takes 200 bytes and row data begins at 232.
    std::vector<WORD> map(coded ? height : 0);
    for (WORD& m : map)
        m = in.U16();
    RowBatch batch(sink, shape);
    progress.Range(height);
    for (DWORD y = 0; y < height; ++y) {
        BYTE* out = batch.Next();
        if (!coded) {
            if (!in.Read({out, rowBytes}))
                return {Fail1(ERR_READ), text1::kReadInfoError};
        } else {
            // The map holds lengths, not offsets, so a row's start is simply where the previous
            // one ended.
            const std::uint64_t end = in.Tell() + map[y];
            std::size_t n = 0;
            while (in.Tell() < end) {
                const BYTE t = in.U8();
                // A nonzero byte is a count of literals: 03 01 02 03 yields 01 02 03. Zero opens a
                // run of count and value: 00 05 FF yields five FF.
                if (t != 0) {
                    for (int k = 0; k < t; ++k) {
                        const BYTE b = in.U8();
                        // Literals beyond the row's width are still read, to keep the reader in
                        // step with the tokens, but they are dropped so that nothing is stored
                        // past the row.
                        if (n < rowBytes)
                            out[n++] = b;
                    }
                } else {
                    const BYTE count = in.U8();
                    const BYTE value = in.U8();
                    for (int k = 0; k < count && n < rowBytes; ++k)
                        out[n++] = value;
                }
                if (!in)
                    return {Fail1(ERR_READ), text1::kReadInfoError};
            }
            // Puts the reader back on the map's boundary if the last token ran past it.
            in.Seek(end);
        }
        if (const Result r = batch.Commit(); r != kOk)
            return {r};
        if (!progress.Step(y + 1))
            return {Fail1(ERR_USERABORT)};
    }
    return {};
}

bool MspCanWrite(const ImageShape& shape)
{
    return shape.bitsPixel == 1;
}

// The row map precedes the data in the file, but the lengths are known only after coding. All rows
// are therefore coded into memory first, and the map and data are written after the loop.
Outcome1 SaveMsp(ImageSource& image, Writer& out, Progress& progress)
{
    const ImageShape& shape = image.Shape();
    if (!MspCanWrite(shape))
        return {0, text1::kCannotReadImage};
    out.Text("LinS");
    for (const WORD w : {static_cast<WORD>(shape.width), static_cast<WORD>(shape.height), kBitmapAspect, kBitmapAspect,
                         kPrinterAspect, kPrinterAspect, shape.xDpi, shape.yDpi, WORD{0}, WORD{0}, WORD{0}})
        out.U16(w);
    // 4 key bytes, 11 words and these 6 bytes make up the 32-byte header.
    out.Zeros(6);
    // A bit of 1 is white: rows of an image whose colour 0 is the light one are inverted.
    const bool invert = LightColorZero(shape);
    const std::size_t rowBytes = PackedRowBytes(shape.width, 1);
    const std::size_t pitch = StoredPitch(1, shape.width);
    std::vector<BYTE> line(pitch), row(rowBytes), coded;
    std::vector<WORD> map;
    std::vector<BYTE> data;
    progress.Range(shape.height);
    for (DWORD y = 0; y < shape.height; ++y) {
        if (image.ReadRows(y, 1, line.data(), pitch) != kOk)
            return {0, text1::kCannotReadImage};
        for (std::size_t i = 0; i < rowBytes; ++i)
            row[i] = invert ? static_cast<BYTE>(~line[i]) : line[i];
        // Comes after the inversion, which also flips the unused bits behind the last pixel.
        ClearTail(row, shape.width);
        const std::size_t before = data.size();
        std::size_t i = 0;
        while (i < rowBytes) {
            // Two equal neighbours are enough to start a run. The limit of 255 below is what the
            // count byte can hold.
            if (i + 1 < rowBytes && row[i] == row[i + 1]) {
                std::size_t run = 1;
                while (i + run < rowBytes && row[i + run] == row[i] && run < 255)
                    ++run;
                data.insert(data.end(), {BYTE{0}, static_cast<BYTE>(run), row[i]});
                i += run;
            } else {
                std::size_t n = 1;
                // The literal stretch ends just before the next equal pair. The row 01 02 03 03 03
                // becomes 02 01 02 and then 00 03 03. The bounds test inside lets the row's last
                // byte join the stretch.
                while (i + n < rowBytes && n < 255 && !(i + n + 1 < rowBytes && row[i + n] == row[i + n + 1]))
                    ++n;
                data.push_back(static_cast<BYTE>(n));
                data.insert(data.end(), row.begin() + static_cast<std::ptrdiff_t>(i),
                            row.begin() + static_cast<std::ptrdiff_t>(i + n));
                i += n;
            }
        }
        // The coded size of this row alone, which the loader adds to its position to find the
        // row's end.
        map.push_back(static_cast<WORD>(data.size() - before));
        // A cancel here returns text 0, so no message follows; at this point the map and the row
        // data have not been handed to the writer.
        if (!progress.Step(y + 1))
            return {0, 0};
    }
    for (WORD m : map)
        out.U16(m);
    out.Bytes(data);
    // Flush runs before `out` is tested, so a failure that shows up in the flush gets its message
    // too.
    return {out.Flush() ? 1u : 0u, out ? WORD{0} : text1::kWriteFailed};
}

} // namespace formats
