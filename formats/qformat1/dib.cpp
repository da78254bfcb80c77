// Packed device-independent bitmaps: the form in which clipboard files hold pictures.
#include <vector>

#include "../common/dib_header.h"
#include "../common/pixels.h"
#include "../common/row_batch.h"
#include "codecs1.h"
#include "dibutil.h"
#include "qivmisc.h"

namespace formats {

// Converts between a packed DIB (header, colour table, bottom-up rows padded to 4 bytes) and the
// suite's top-down stored rows, in which 4-bit pixels take a byte each. DibToImage starts at the
// reader's current position, checks header, table and row space against length, and then creates
// the image and fills it row by row. ImageToDib goes the other way and builds the whole DIB in
// memory. When DibToImage returns false with failure still kOk, the DIB was unsupported, too short
// or unreadable; any other value came from the sink.
bool DibToImage(Reader& in, std::uint64_t length, ImageSink& sink, WORD fileType, Result& failure)
{
    failure = kOk;
    const std::uint64_t start = in.Tell();
    const DWORD size = in.U32();
    DWORD width, bits, colors, compression = 0;
    LONG height;
    if (size == sizeof(BITMAPINFOHEADER)) {
        width = in.U32();
        height = static_cast<LONG>(in.U32());
        in.U16();
        bits = in.U16();
        compression = in.U32();
        in.Skip(12);
        colors = in.U32();
        in.U32();
    } else if (size == sizeof(BITMAPCOREHEADER)) {
        width = in.U16();
        height = static_cast<std::int16_t>(in.U16());
        in.U16();
        bits = in.U16();
        colors = 0;
    } else {
        return false;
    }
    if (!in || compression != 0 || height <= 0 || (bits != 1 && bits != 4 && bits != 8 && bits != 24))
        return false;
    const DWORD tableMax = bits <= 8 ? 1u << bits : 0;
    // A count of 0 in the header stands for the full table, so a 4-bit DIB then has 16 entries.
    if (colors == 0 || bits > 8)
        colors = tableMax;
    if (colors > tableMax && bits <= 8)
        return false;
    ImageShape shape;
    shape.bitsPixel = static_cast<WORD>(bits);
    shape.width = width;
    shape.height = static_cast<DWORD>(height);
    shape.fileType = fileType;
    shape.colorsUsed = shape.colorsImportant = static_cast<WORD>(colors);
    if (!IsStorable(shape.width, shape.height, shape.bitsPixel))
        return false;
    in.Seek(start + size);
    for (DWORD i = 0; i < colors; ++i) {
        // Three declarators are read strictly in order, blue first; three U8 calls as arguments of
        // Rgb would have no fixed order.
        const BYTE b = in.U8(), g = in.U8(), r = in.U8();
        if (size == sizeof(BITMAPINFOHEADER))
            in.U8(); // RGBQUAD entries have a fourth byte
        shape.colors[i] = Rgb(r, g, b);
    }
    // Rows fill whole 32-bit units: 10 pixels of 4 bits are 40 bits, giving (40 + 31) / 32 * 4 = 8
    // bytes.
    const std::size_t fileRow = (std::size_t{bits} * width + 31) / 32 * 4;
    // Tested before Create, so a DIB whose rows would run past length leaves the sink without an
    // image.
    if (!in || in.Tell() - start + fileRow * shape.height > length)
        return false;
    if ((failure = sink.Create(shape)) != kOk)
        return false;
    const std::size_t pitch = StoredPitch(shape.bitsPixel, width);
    std::vector<BYTE> row(fileRow), stored(pitch);
    const std::uint64_t bitsAt = in.Tell();
    for (DWORD y = 0; y < shape.height; ++y) {
        // The file's last row is the top one: with 3 rows, y = 0 seeks 2 rows past bitsAt.
        in.Seek(bitsAt + (shape.height - 1 - y) * std::uint64_t{fileRow});
        in.Read(row);
        std::fill(stored.begin(), stored.end(), BYTE{0});
        switch (bits) {
        case 1:
            std::copy_n(row.data(), PackedRowBytes(width, 1), stored.data());
            ClearTail(stored, width);
            break;
        case 4: UnpackPixels(row.data(), stored.data(), width, 4); break;
        case 8: std::copy_n(row.data(), width, stored.data()); break;
        default: SwapRedBlue(row.data(), stored.data(), width);
        }
        if ((failure = sink.WriteRows(y, 1, stored.data(), pitch)) != kOk)
            return false;
    }
    // Reads inside the loop are not tested one by one; a failed one is reported here, after the
    // rows have gone to the sink.
    return static_cast<bool>(in);
}

std::vector<BYTE> ImageToDib(ImageSource& image, Result& failure)
{
    const ImageShape& shape = image.Shape();
    // A DIB has no 2-bit form here, so 2-bit images are widened to 4 bits and get 16 table
    // entries.
    const int depth = shape.bitsPixel == 1 ? 1 : shape.bitsPixel <= 4 ? 4 : shape.bitsPixel == 8 ? 8 : 24;
    const std::size_t entries = depth <= 8 ? std::size_t{1} << depth : 0;
    const std::size_t fileRow = (static_cast<std::size_t>(depth) * shape.width + 31) / 32 * 4;
    // The zero fill also supplies the row padding. A 10 x 3 image of 4 bits takes 40 + 64 + 8 * 3
    // = 128 bytes.
    std::vector<BYTE> dib(sizeof(BITMAPINFOHEADER) + sizeof(RGBQUAD) * entries + fileRow * shape.height, 0);
    BITMAPINFOHEADER header = dibutil::InfoHeader(static_cast<LONG>(shape.width), static_cast<LONG>(shape.height),
                                                  static_cast<WORD>(depth), static_cast<DWORD>(entries));
    header.biSizeImage = static_cast<DWORD>(fileRow * shape.height);
    BYTE* bits = dib.data() + PutDibHeader(dib.data(), header, NominalColors(shape), entries);
    const std::size_t pitch = StoredPitch(shape.bitsPixel, shape.width);
    std::vector<BYTE> line(pitch);
    for (DWORD y = 0; y < shape.height; ++y) {
        if ((failure = image.ReadRows(y, 1, line.data(), pitch)) != kOk)
            return {};
        BYTE* out = bits + (shape.height - 1 - y) * fileRow;
        switch (depth) {
        case 1:
            std::copy_n(line.data(), PackedRowBytes(shape.width, 1), out);
            ClearTail({out, fileRow}, shape.width);
            break;
        case 4:
            // Indices are translated in place first, because the table written above holds
            // NominalColors and not the image's own order.
            for (DWORD x = 0; x < shape.width; ++x)
                line[x] = NominalIndex(shape, line[x]);
            PackPixels(line.data(), out, shape.width, 4);
            break;
        case 8: std::copy_n(line.data(), shape.width, out); break;
        default: SwapRedBlue(line.data(), out, shape.width);
        }
    }
    failure = kOk;
    return dib;
}

} // namespace formats
