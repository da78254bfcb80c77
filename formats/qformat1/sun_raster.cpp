// Sun raster files of depth 1, 8 (with a colour map of 16 or 256 entries, or gray) and 24, uncompressed or
// byte-encoded. 24-bit pixels of types 0 and 1 are blue first; type 3 is too, as files already written hold it.
#include <vector>

#include "../common/pixels.h"
#include "../common/row_batch.h"
#include "codecs1.h"
#include "qivmisc.h"

namespace formats {
namespace {

// Reads and writes Sun raster images, with RunDecoder and EncodeRow as the two halves of the byte
// encoding. Loading takes the header in whichever byte order the magic shows, checks it, builds
// the colours and then turns file rows into image rows. Saving picks type and depth from the image
// and the option, writes rows in one pass and patches the data length in at the end. Images of 4
// bits travel as 8-bit pixels with a map of 16 entries, and loading recognises them by that map.
struct SunHeader {
    // In file order: LoadSunRaster fills the struct with a braced list of reads, so reordering the
    // fields would mix up the values.
    DWORD width, height, depth, length, type, mapType, mapLength;
};

// Byte-encoded data: 0x80 0x00 is 0x80, 0x80 n v is n + 1 bytes v, any other byte itself.
class RunDecoder {
public:
    RunDecoder(Reader& in, std::uint64_t end) : in_(in), end_(end) {}
    // The next decoded byte; false at the end of the stream.
    bool Next(BYTE& b)
    {
        // Repeats still owed come first, even when the reader already stands at the end: the
        // stream may close with a run whose copies are not all delivered.
        if (repeat_ > 0) {
            --repeat_;
            b = value_;
            return true;
        }
        if (in_.Tell() >= end_ || !in_)
            return false;
        const BYTE c = in_.U8();
        if (c != 0x80) {
            b = c;
            return static_cast<bool>(in_);
        }
        const BYTE n = in_.U8();
        if (n == 0) {
            b = 0x80;
            return static_cast<bool>(in_);
        }
        value_ = in_.U8();
        // The first copy is returned now and n remain, so 80 04 07 gives five bytes of 07.
        repeat_ = n;
        b = value_;
        return static_cast<bool>(in_);
    }

private:
    // Not owned; the reader must outlive the decoder.
    Reader& in_;
    std::uint64_t end_;
    // Kept between calls, so a run may go on into the next row.
    unsigned repeat_ = 0;
    BYTE value_ = 0;
};

// Codes one row on its own, so runs written here end with the row.
void EncodeRow(const BYTE* row, std::size_t n, Writer& out)
{
    std::size_t i = 0;
    while (i < n) {
        std::size_t run = 1;
        // A run is stored as its length less one, so 256 is the longest that fits: 0x80 0xFF v.
        while (i + run < n && run < 256 && row[i + run] == row[i])
            ++run;
        if (run >= 3) {
            out.U8(0x80);
            out.U8(static_cast<BYTE>(run - 1));
            out.U8(row[i]);
        } else if (run == 2 && row[i] == 0x80) {
            // Escaped one by one, the pair would take four bytes, 80 00 80 00; as a run it takes
            // three.
            out.U8(0x80);
            out.U8(0x01);
            out.U8(0x80);
        } else {
            for (std::size_t k = 0; k < run; ++k) {
                out.U8(row[i]);
                // A plain 0x80 would be read as the start of a run, so it is followed by 0x00.
                if (row[i] == 0x80)
                    out.U8(0x00);
            }
        }
        i += run;
    }
}

} // namespace

Outcome1 LoadSunRaster(Reader& in, ImageSink& sink, Progress& progress)
{
    const DWORD magic = in.U32be();
    // A swapped magic means that the seven header fields are little-endian as well.
    const bool little = magic == kSunMagicSwapped;
    if (!in || (magic != kSunMagic && !little))
        return {Fail1(ERR_NOTVALID), text1::kBadSunId};
    const auto field = [&]() { return little ? in.U32() : in.U32be(); };
    // The braces guarantee left-to-right evaluation, so each call reads the next field of the
    // file.
    SunHeader h{field(), field(), field(), field(), field(), field(), field()};
    if (!in)
        return {Fail1(ERR_READ), text1::kReadInfoError};
    // Types 0 to 3, depths 1, 8 and 24, and no byte-encoded 24-bit data.
    if (h.type > 3 || (h.depth != 1 && h.depth != 8 && h.depth != 24) || (h.type == 2 && h.depth == 24) ||
        h.mapType > 1 || (h.mapType == 0 && h.mapLength != 0) || h.mapLength > 768 || h.mapLength % 3 != 0)
        return {Fail1(ERR_NOTVALID), text1::kBadSunId};

    ImageShape shape;
    shape.width = h.width;
    shape.height = h.height;
    shape.fileType = FMT_RAS;
    shape.bitsPixel = static_cast<WORD>(h.depth);
    // A map of 48 bytes has 16 entries, so the image becomes a 4-bit one, though the file spends a
    // byte on each pixel.
    if (h.depth == 8 && h.mapLength / 3 == 16)
        shape.bitsPixel = 4;
    if (h.depth == 1) {
        shape.colors[1] = Rgb(255, 255, 255);
        shape.colorsUsed = 2;
    } else if (h.depth == 8 && h.mapLength == 0) {
        // With no map, pixel values serve as gray levels.
        for (int i = 0; i < 256; ++i)
            shape.colors[i] = Rgb(BYTE(i), BYTE(i), BYTE(i));
        shape.colorsUsed = 256;
        shape.flags = kGrayFlag;
    } else if (h.depth == 8) {
        const DWORD n = h.mapLength / 3;
        std::vector<BYTE> map(h.mapLength);
        in.Read(map);
        // The map holds all reds, then all greens, then all blues. With n = 16, colour 2 takes
        // bytes 2, 18 and 34.
        for (DWORD i = 0; i < n; ++i)
            shape.colors[i] = Rgb(map[i], map[n + i], map[2 * n + i]);
        // Any map without exactly 16 entries gives an 8-bit image: 30 map bytes fill 10 colours,
        // yet 256 are declared.
        shape.colorsUsed = shape.bitsPixel == 4 ? 16 : 256;
    }
    shape.colorsImportant = shape.colorsUsed;
    if (!IsStorable(shape.width, shape.height, shape.bitsPixel))
        return {Fail1(ERR_NOTVALID), text1::kBadSunId};
    // The header is 8 fields of 4 bytes. Seeking also skips the map of a 1-bit file, whose colours
    // were fixed above without reading it.
    in.Seek(32 + std::uint64_t{h.mapLength});
    if (!in)
        return {Fail1(ERR_READ), text1::kReadInfoError};
    if (const Result r = sink.Create(shape); r != kOk)
        return {r, IsFailure(r) ? text1::kAllocError : WORD{0}};

    // Rows hold ceil(width / 8), width or 3 x width bytes; uncompressed rows are padded to an even length, and
    // byte-encoded rows are not (files already written rely on that).
    const std::size_t rowBytes = PackedRowBytes(shape.width, static_cast<int>(h.depth));
    // At depth 8 and width 5, an uncompressed row takes 6 bytes in the file and an encoded one 5.
    const std::size_t fileRow = h.type == 2 ? rowBytes : (rowBytes + 1) / 2 * 2;
    RowBatch batch(sink, shape);
    std::vector<BYTE> row(fileRow);
    // A length of 0 says nothing about the data, so the end of the file is taken as the limit.
    RunDecoder runs(in, h.length != 0 ? in.Tell() + h.length : in.Size());
    progress.Range(shape.height);
    for (DWORD y = 0; y < shape.height; ++y) {
        bool ok = true;
        if (h.type == 2) {
            for (std::size_t i = 0; i < fileRow && ok; ++i)
                ok = runs.Next(row[i]);
        } else {
            ok = in.Read(row);
        }
        if (!ok)
            return {Fail1(ERR_READ), text1::kReadInfoError};
        BYTE* out = batch.Next();
        if (h.depth == 1) {
            for (std::size_t i = 0; i < rowBytes; ++i)
                out[i] = static_cast<BYTE>(~row[i]); // a 1 in the file is black, colour 0
        } else if (h.depth == 8) {
            std::copy_n(row.data(), rowBytes, out);
            // Masks out high bits, so that a stray pixel value cannot index past 16 colours.
            if (shape.bitsPixel == 4)
                for (DWORD x = 0; x < shape.width; ++x)
                    out[x] &= 0x0F;
        } else {
            SwapRedBlue(row.data(), out, shape.width);
        }
        if (const Result r = batch.Commit(); r != kOk)
            return {r};
        if (!progress.Step(y + 1))
            return {Fail1(ERR_USERABORT)};
    }
    return {};
}

bool SunCanWrite(const ImageShape& shape)
{
    return shape.bitsPixel == 1 || shape.bitsPixel == 4 || shape.bitsPixel == 8 || shape.bitsPixel == 24;
}

Outcome1 SaveSunRaster(ImageSource& image, Writer& out, Progress& progress, WORD option)
{
    const ImageShape& shape = image.Shape();
    if (!SunCanWrite(shape))
        return {0, text1::kCannotReadImage};
    const bool rgb = shape.bitsPixel == 24;
    const bool mapped = (shape.bitsPixel == 4 || shape.bitsPixel == 8) && !shape.Gray();
    // Type 2 is chosen only for images that are not 24-bit, in keeping with the loader, which
    // refuses encoded 24-bit data. The option that selects type 3 affects 24-bit images alone.
    const DWORD type = rgb ? (option == FMT1_OPTION_TRUECOLOR ? 3 : 1) : (option == FMT1_OPTION_PALETTE ? 2 : 1);
    const DWORD depth = shape.bitsPixel == 4 ? 8 : shape.bitsPixel;
    const DWORD entries = mapped ? (shape.bitsPixel == 4 ? 16 : 256) : 0;
    out.U32be(kSunMagic);
    out.U32be(shape.width);
    out.U32be(shape.height);
    out.U32be(depth);
    out.U32be(0); // length, filled in at the end
    out.U32be(type);
    out.U32be(mapped ? 1 : 0);
    out.U32be(3 * entries);
    const ColorTable table = NominalColors(shape);
    for (int c = 0; c < 3; ++c)
        for (DWORD i = 0; i < entries; ++i)
            out.U8(c == 0 ? table[i].red : c == 1 ? table[i].green : table[i].blue);
    // Taken after the map, so the length patched in later counts pixel data only.
    const std::uint64_t dataStart = out.Tell();

    // In the file a 1 is black. If the image's colour 0 is not the light one, its bits mean the
    // opposite and are flipped.
    const bool invert = shape.bitsPixel == 1 && !LightColorZero(shape);
    const std::size_t rowBytes = PackedRowBytes(shape.width, static_cast<int>(depth));
    const std::size_t pitch = StoredPitch(shape.bitsPixel, shape.width);
    // The extra byte is room for padding: with rowBytes = 5, six bytes are written, and the sixth
    // is the zero set by the fill below.
    std::vector<BYTE> line(pitch), row(rowBytes + 1);
    progress.Range(shape.height);
    for (DWORD y = 0; y < shape.height; ++y) {
        if (image.ReadRows(y, 1, line.data(), pitch) != kOk)
            return {0, text1::kCannotReadImage};
        std::fill(row.begin(), row.end(), BYTE{0});
        if (shape.bitsPixel == 1) {
            for (std::size_t i = 0; i < rowBytes; ++i)
                row[i] = invert ? static_cast<BYTE>(~line[i]) : line[i];
            ClearTail({row.data(), rowBytes}, shape.width);
        } else if (!rgb) {
            // The map was written from NominalColors, so 4-bit pixels go through NominalIndex to
            // match that table's order.
            for (DWORD x = 0; x < shape.width; ++x)
                row[x] = shape.bitsPixel == 4 ? NominalIndex(shape, line[x]) : line[x];
        } else {
            SwapRedBlue(line.data(), row.data(), shape.width);
        }
        if (type == 2)
            EncodeRow(row.data(), rowBytes, out);
        else
            out.Bytes({row.data(), (rowBytes + 1) / 2 * 2});
        if (!out)
            return {0, text1::kWriteFailed};
        if (!progress.Step(y + 1))
            return {0, 0}; // Escape: no message
    }
    // Offset 16 is the length field, behind magic, width, height and depth.
    out.PatchU32be(16, static_cast<DWORD>(out.Tell() - dataStart));
    return {out.Flush() ? 1u : 0u, out ? WORD{0} : text1::kWriteFailed};
}

} // namespace formats
