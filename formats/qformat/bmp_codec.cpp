// Windows bitmap files with a 40-byte header, uncompressed, at 1, 4, 8 and 24 bits.
#include <vector>

#include "../common/pixels.h"
#include "codecs.h"

namespace formats {
namespace {

constexpr WORD kWrongBmp = FMTERR_NOTBMP;

// Rounds to the nearest whole number and caps at 65535: 11811 pixels per metre give 299.9994,
// whose fraction is at least 0.5, so 300.
WORD PelsPerMeterToDpi(DWORD ppm)
{
    const float dpi = static_cast<float>(ppm) * 0.0254f;
    const float whole = static_cast<float>(static_cast<DWORD>(dpi));
    const DWORD rounded = static_cast<DWORD>(dpi) + (dpi - whole >= 0.5f ? 1 : 0);
    return static_cast<WORD>(std::min<DWORD>(rounded, 0xFFFF));
}

// Depths 2 to 4 share the 4-bit form, and a depth with no case of its own is written as 24 bits.
int WrittenDepth(WORD bits)
{
    return bits == 1 ? 1 : bits <= 4 ? 4 : bits == 8 ? 8 : 24;
}

} // namespace

LoadOutcome BmpLoad(Reader& in, ImageSink& sink, Progress& progress)
{
    if (in.U8() != 'B' || in.U8() != 'M')
        return {FmtFailure(kWrongBmp)};
    in.Skip(8);
    const DWORD offBits = in.U32();
    const DWORD headerSize = in.U32();
    const LONG width = static_cast<LONG>(in.U32());
    const LONG height = static_cast<LONG>(in.U32());
    in.U16(); // planes
    const WORD bitCount = in.U16();
    const DWORD compression = in.U32();
    in.U32(); // image size
    const DWORD xppm = in.U32();
    const DWORD yppm = in.U32();
    const DWORD clrUsed = in.U32();
    const DWORD clrImportant = in.U32();
    // One test after the whole header stands in for a test after each field, so nothing read above
    // may be used before this point.
    if (!in || headerSize != sizeof(BITMAPINFOHEADER))
        return {FmtFailure(kWrongBmp)};
    // Negative heights (rows top-down) and depths other than these are not read.
    if ((bitCount != 1 && bitCount != 4 && bitCount != 8 && bitCount != 24) || width <= 0 || height <= 0 ||
        !IsStorable(static_cast<DWORD>(width), static_cast<DWORD>(height), bitCount))
        return {FmtFailure(kWrongBmp)};
    // A compressed file is still a bitmap, so it gets the read error and not the wrong-format one.
    if (compression != 0)
        return {FmtFailure(FMTERR_READ)};

    ImageShape shape;
    shape.bitsPixel = bitCount;
    shape.width = static_cast<DWORD>(width);
    shape.height = static_cast<DWORD>(height);
    shape.xDpi = PelsPerMeterToDpi(xppm);
    shape.yDpi = PelsPerMeterToDpi(yppm);
    const DWORD tableMax = bitCount <= 8 ? 1u << bitCount : 0;
    // A count of 0 stands for the full table: 2, 16 or 256 entries. A larger count than that is
    // refused, so a 4-bit file claiming 20 colours fails before the table is filled. At 24 bits
    // the count is ignored.
    DWORD colors = clrUsed != 0 ? clrUsed : tableMax;
    if (bitCount <= 8 && colors > tableMax)
        return {FmtFailure(kWrongBmp)};
    shape.colorsUsed = bitCount <= 8 ? static_cast<WORD>(colors) : 0;
    shape.colorsImportant = static_cast<WORD>(std::min<DWORD>(clrImportant, shape.colorsUsed));
    shape.fileType = FMT_BMP;
    if (bitCount <= 8) {
        for (DWORD i = 0; i < colors; ++i) {
            // The file stores blue, green, red and a spare byte. The declarators are evaluated
            // left to right, so their order here must stay that of the file.
            const BYTE b = in.U8(), g = in.U8(), r = in.U8();
            in.U8();
            shape.colors[i] = Rgb(r, g, b);
        }
    }
    // Skips any gap between the colour table and the pixels. With an offset of 0 the pixels are
    // taken to follow the table directly.
    if (offBits != 0)
        in.Seek(offBits);
    if (!in)
        return {FmtFailure(FMTERR_READ)};

    if (const Result r = sink.Create(shape); r != kOk)
        return {r};

    // File rows are padded to 4 bytes: 5 pixels at 24 bits are 120 bits and take 16 bytes. The
    // stored pitch is computed separately, so the two row lengths must not be mixed.
    const std::size_t fileRow = (static_cast<std::size_t>(bitCount) * shape.width + 31) / 32 * 4;
    const std::size_t pitch = StoredPitch(bitCount, shape.width);
    // Rows of 3000 bytes go 10 to a batch; a row longer than 32000 bytes still gets a batch of
    // one.
    const std::size_t rowsPerBatch = std::max<std::size_t>(1, 32000 / fileRow);
    std::vector<BYTE> fileRows(rowsPerBatch * fileRow);
    std::vector<BYTE> stored(rowsPerBatch * pitch);
    progress.Range(static_cast<DWORD>((shape.height + rowsPerBatch - 1) / rowsPerBatch));
    DWORD done = 0;
    DWORD batch = 0;
    while (done < shape.height) {
        const DWORD m = static_cast<DWORD>(std::min<std::size_t>(rowsPerBatch, shape.height - done));
        // A short read fails the load, even when earlier batches are already in the sink.
        if (!in.Read({fileRows.data(), m * fileRow}))
            return {FmtFailure(FMTERR_READ)};
        // The file's first row is the batch's last.
        for (DWORD i = 0; i < m; ++i) {
            const BYTE* src = fileRows.data() + i * fileRow;
            BYTE* dst = stored.data() + (m - 1 - i) * pitch;
            // Clears the whole stored row first, so bytes beyond the pixels are zero and nothing
            // stays from the previous batch.
            std::fill(dst, dst + pitch, BYTE{0});
            switch (bitCount) {
            case 1:
                std::copy_n(src, PackedRowBytes(shape.width, 1), dst);
                ClearTail({dst, pitch}, shape.width);
                break;
            // At 4 bits the stored form has one byte per pixel, so the two pixels of a file byte
            // are spread out; BmpSave packs them again.
            case 4: UnpackPixels(src, dst, shape.width, 4); break;
            case 8: std::copy_n(src, shape.width, dst); break;
            default: SwapRedBlue(src, dst, shape.width);
            }
        }
        if (!progress.Step(++batch))
            return {FMT_ESCAPE_RESULT};
        // Batches fill the image from the bottom up. With 25 rows in batches of 10, they are
        // written at rows 15, 5 and 0, the last with only 5 rows.
        if (const Result r = sink.WriteRows(shape.height - done - m, m, stored.data(), pitch); r != kOk)
            return {r};
        done += m;
    }
    return {};
}

bool BmpCanWrite(const ImageShape& shape)
{
    return IsImageDepth(shape.bitsPixel);
}

Result BmpSave(ImageSource& image, Writer& out, Progress& progress)
{
    const ImageShape& shape = image.Shape();
    const int depth = WrittenDepth(shape.bitsPixel);
    // The table is written at full length whatever number of colours the image uses, so a 4-bit
    // file has 16 entries and its pixels start at 14 + 40 + 64 = 118.
    const DWORD colors = depth <= 8 ? 1u << depth : 0;
    const std::size_t rowBytes = (static_cast<std::size_t>(depth) * shape.width + 31) / 32 * 4;
    const DWORD offBits = sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER) + sizeof(RGBQUAD) * colors;
    out.U8('B');
    out.U8('M');
    out.U32(0); // bfSize, patched at the end
    out.U32(0);
    out.U32(offBits);
    out.U32(sizeof(BITMAPINFOHEADER));
    out.U32(shape.width);
    out.U32(shape.height);
    out.U16(1);
    out.U16(static_cast<WORD>(depth));
    out.U32(0);
    out.U32(static_cast<DWORD>(rowBytes * shape.height));
    out.U32(PelsPerMeterOf(shape.xDpi));
    out.U32(PelsPerMeterOf(shape.yDpi));
    out.U32(colors);
    out.U32(colors);
    const ColorTable table = NominalColors(shape);
    for (DWORD i = 0; i < colors; ++i) {
        out.U8(table[i].blue);
        out.U8(table[i].green);
        out.U8(table[i].red);
        out.U8(0);
    }

    const std::size_t pitch = StoredPitch(shape.bitsPixel, shape.width);
    std::vector<BYTE> line(pitch);
    std::vector<BYTE> fileRow(rowBytes);
    // Steps run from 0 to height - 1, hence this range. The test keeps an unsigned height of 0
    // from wrapping round.
    progress.Range(shape.height > 0 ? shape.height - 1 : 0);
    Result result = kOk;
    // Writes the bottom row first, as positive heights require. A failed writer ends the loop
    // without setting the result; the flush below turns that into the write error.
    for (DWORD n = 0; n < shape.height && out; ++n) {
        const DWORD y = shape.height - 1 - n;
        if (result = image.ReadRows(y, 1, line.data(), pitch); result != kOk)
            break;
        std::fill(fileRow.begin(), fileRow.end(), BYTE{0});
        switch (depth) {
        case 1:
            std::copy_n(line.data(), PackedRowBytes(shape.width, 1), fileRow.data());
            ClearTail(fileRow, shape.width);
            break;
        case 4:
            // Maps the indices to the table from NominalColors that was written above. This is
            // done in place, while each pixel still has its own byte, so it must come before the
            // packing.
            for (DWORD x = 0; x < shape.width; ++x)
                line[x] = NominalIndex(shape, line[x]);
            PackPixels(line.data(), fileRow.data(), shape.width, 4);
            break;
        case 8: std::copy_n(line.data(), shape.width, fileRow.data()); break;
        default: SwapRedBlue(line.data(), fileRow.data(), shape.width);
        }
        out.Bytes(fileRow);
        if (!progress.Step(n)) {
            result = FMT_ESCAPE_RESULT;
            break;
        }
    }
    const std::uint64_t length = out.Tell();
    // Offset 2 is the size field written as 0 above; the length is known only now.
    out.PatchU32(2, static_cast<DWORD>(length));
    // Flushes only after success, so an Escape or a read failure keeps its own result.
    if (result == kOk && !out.Flush())
        result = FmtFailure(FMTERR_WRITE);
    return result;
}

} // namespace formats
