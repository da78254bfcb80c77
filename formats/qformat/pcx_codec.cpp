// PCX files with run-length coding: 1-bit, 2- and 4-bit as bit planes, 8-bit with the palette at the end, and 24-bit
// as three byte planes.
#include <vector>

#include "../common/pixels.h"
#include "../common/row_batch.h"
#include "codecs.h"
#include "default_palettes.h"
#include "preview.h"

namespace formats {
namespace {

// Reads PCX files into an image sink and writes them from an image source, one picture row at a
// time. Loading checks the header, settles depth and palette, creates the image, then decodes one
// plane row per plane and merges the planes into the stored row. Saving goes the other way and
// run-length codes every plane row separately. The order of parts in the file matters, because the
// loader finds the 8-bit palette by counting back from the file's end. A file that stops early
// still loads, with the missing rows zeroed.
constexpr std::size_t kMaxPlaneRow = 65535;

// Decodes one plane row of `length` bytes; a run that passes the row's end is cut there. False at the file's end.
bool DecodePlaneRow(Reader& in, BYTE* out, std::size_t length)
{
    // No run is carried over to the next row. The file's end is tested before a byte is taken, so
    // the caller can tell a short file from a read error.
    std::size_t n = 0;
    while (n < length) {
        if (in.AtEnd())
            return false;
        const BYTE b = in.U8();
        // Bytes above the mark give a run length in their low bits and the value in the next byte:
        // C5 07 stands for five bytes of 07. The mark byte itself, which would be a run of zero,
        // is taken as a literal.
        if (b > pcx::kRunMark) {
            if (in.AtEnd())
                return false;
            const BYTE value = in.U8();
            const std::size_t count = std::min<std::size_t>(b & pcx::kRunCount, length - n);
            std::fill_n(out + n, count, value);
            n += count;
        } else {
            out[n++] = b;
        }
    }
    return true;
}

void EncodePlaneRow(const BYTE* row, std::size_t length, Writer& out)
{
    std::size_t i = 0;
    while (i < length) {
        const BYTE b = row[i];
        std::size_t n = 1;
        while (i + n < length && row[i + n] == b)
            ++n;
        i += n;
        // The loop peels off full-length runs: with a longest run of 63, 130 equal bytes give 63,
        // 63 and then 4. An exact multiple leaves n at zero, and neither branch below writes
        // anything.
        for (; n >= pcx::kLongestRun; n -= pcx::kLongestRun) {
            out.U8(static_cast<BYTE>(pcx::kRunMark + pcx::kLongestRun));
            out.U8(b);
        }
        if (n >= 2) {
            out.U8(static_cast<BYTE>(pcx::kRunMark + n));
            out.U8(b);
        } else if (n == 1) {
            // A single byte at or above the mark could be read back as a code, so it goes out as a
            // run of one, in two bytes.
            if (b >= pcx::kRunMark)
                out.U8(pcx::kRunMark + 1);
            out.U8(b);
        }
    }
}

} // namespace

LoadOutcome PcxLoad(Reader& in, ImageSink& sink, Progress& progress)
{
    std::array<BYTE, pcx::kHeaderBytes> header{};
    in.Read(header);
    if (!in || header[pcx::kManufacturer] != pcx::kZsoft)
        return {FmtFailure(FMTERR_NOTPCX)};
    const auto word = [&](int at) { return static_cast<DWORD>(header[at] | header[at + 1] << 8); };
    const int version = header[pcx::kVersion];
    const int bitsPerPlane = header[pcx::kBitsPerPixel];
    const int planes = header[pcx::kNPlanes];
    const std::size_t bytesPerLine = word(pcx::kBytesPerLine);
    const DWORD xmin = word(pcx::kXmin), ymin = word(pcx::kYmin), xmax = word(pcx::kXmax), ymax = word(pcx::kYmax);
    if (xmax < xmin || ymax < ymin)
        return {FmtFailure(FMTERR_NOTPCX)};
    const int product = planes * bitsPerPlane;

    ImageShape shape;
    // The corners are inclusive: xmin 0 and xmax 639 make 640 pixels. The test above keeps the
    // unsigned subtraction from wrapping.
    shape.width = xmax - xmin + 1;
    shape.height = ymax - ymin + 1;
    shape.xDpi = word(pcx::kHDpi) > pcx::kMaxDpi ? 0 : static_cast<WORD>(word(pcx::kHDpi));
    shape.yDpi = word(pcx::kVDpi) > pcx::kMaxDpi ? 0 : static_cast<WORD>(word(pcx::kVDpi));
    shape.fileType = FmtFileType(FMT_PCX, FMTC_RLE);
    // Bit planes must be one bit deep; 2 and 4 bits packed in one plane are not read.
    if (product == 1 && planes == 1) {
        shape.bitsPixel = 1;
        shape.colorsUsed = 2;
        DefaultPalette(0, shape.colors);
    } else if ((product == 2 || product == 4) && bitsPerPlane == 1) {
        // Two and four planes both become 4-bit images; colorsUsed, 4 or 16, keeps the real number
        // of colours.
        shape.bitsPixel = 4;
        shape.colorsUsed = static_cast<WORD>(1 << product);
        if (version >= pcx::kPaletteVersion) {
            const BYTE* map = header.data() + pcx::kColormap;
            for (std::size_t i = 0; i < shape.colorsUsed; ++i)
                shape.colors[i] = Rgb(map[3 * i], map[3 * i + 1], map[3 * i + 2]);
        } else {
            DefaultPalette(product == 2 ? 1 : 2, shape.colors);
        }
    } else if (product == 8 && planes == 1) {
        shape.bitsPixel = 8;
        shape.colorsUsed = 256;
        bool own = false;
        // The palette's position is counted back from the file's end, so a file too small to hold
        // both header and palette must not get as far as the subtraction.
        if (version >= pcx::kPaletteVersion && in.Size() >= pcx::kHeaderBytes + pcx::kPaletteBytes) {
            const std::uint64_t at = in.Size() - pcx::kPaletteBytes;
            in.Seek(at);
            if (in.U8() == pcx::kPaletteMark) {
                for (int i = 0; i < 256; ++i) {
                    // Separate declarations fix the read order as red, green, blue; calls placed
                    // straight in Rgb's argument list could run in any order.
                    const BYTE r = in.U8(), g = in.U8(), b = in.U8();
                    shape.colors[i] = Rgb(r, g, b);
                }
                own = true;
            }
            if (!in)
                return {FmtFailure(FMTERR_READ)};
        }
        if (!own)
            DefaultPalette(4, shape.colors);
    } else if (product == 24 && planes == 3) {
        shape.bitsPixel = 24;
    } else {
        return {FmtFailure(FMTERR_NOTPCX)};
    }
    shape.colorsImportant = shape.colorsUsed;
    // Every plane row must hold the image's width.
    const std::size_t needed =
        planes == 1 && bitsPerPlane == 8 ? shape.width : PackedRowBytes(shape.width, bitsPerPlane);
    // The copies below take the full width from each plane row, so a shorter bytesPerLine is
    // refused before anything is decoded.
    if (!IsStorable(shape.width, shape.height, shape.bitsPixel) || bytesPerLine < needed || bytesPerLine > kMaxPlaneRow)
        return {FmtFailure(FMTERR_NOTPCX)};

    if (const Result r = sink.Create(shape); r != kOk)
        return {r};
    // Reading the palette moved the reader towards the end of the file, so it goes back to the
    // first byte after the header.
    in.Seek(128);
    RowBatch batch(sink, shape);
    std::vector<BYTE> planeRows(bytesPerLine * planes);
    progress.Range(shape.height);
    bool ended = false;
    for (DWORD y = 0; y < shape.height; ++y) {
        for (int p = 0; p < planes && !ended; ++p)
            ended = !DecodePlaneRow(in, planeRows.data() + p * bytesPerLine, bytesPerLine);
        // An incomplete row is dropped whole, even when its first planes were decoded, and is left
        // to ZeroRest.
        if (ended)
            break;
        BYTE* row = batch.Next();
        switch (shape.bitsPixel) {
        case 1: std::copy_n(planeRows.data(), PackedRowBytes(shape.width, 1), row); break;
        case 8: std::copy_n(planeRows.data(), shape.width, row); break;
        case 4:
            // Each plane adds one bit to the pixel's index, plane 0 the lowest: bits 1, 0, 1, 0
            // from planes 0 to 3 give index 5. Pixel 10 sits in byte 1, shifted down by 5. The OR
            // relies on a row that starts at zero.
            for (int p = 0; p < planes; ++p) {
                const BYTE* plane = planeRows.data() + p * bytesPerLine;
                for (DWORD x = 0; x < shape.width; ++x)
                    row[x] |= static_cast<BYTE>(((plane[x / 8] >> (7 - x % 8)) & 1) << p);
            }
            break;
        default:
            for (std::size_t x = 0; x < shape.width; ++x) {
                row[3 * x] = planeRows[x];
                row[3 * x + 1] = planeRows[bytesPerLine + x];
                row[3 * x + 2] = planeRows[2 * bytesPerLine + x];
            }
        }
        if (const Result r = batch.Commit(); r != kOk)
            return {r};
        if (!progress.Step(y + 1))
            return {FMT_ESCAPE_RESULT};
    }
    if (!in && !ended)
        return {FmtFailure(FMTERR_READ)};
    if (ended) {
        if (const Result r = batch.ZeroRest(); r != kOk)
            return {r};
        return {kOk, true};
    }
    return {};
}

// The header's corners and its bytes per line are signed 16-bit values: wider or taller pictures do not fit.
bool PcxCanWrite(const ImageShape& shape)
{
    // At 8 and 24 bits a line is rounded up to an even byte count, so width 32767 would need 32768
    // bytes, one more than a signed 16-bit field holds. At lower depths only xmax, the width less
    // one, sets the limit.
    const DWORD widest = shape.bitsPixel <= 4 ? 32768 : 32766;
    return IsImageDepth(shape.bitsPixel) && shape.width <= widest && shape.height <= 32768;
}

Result PcxSave(ImageSource& image, Writer& out, Progress& progress, const SaveContext& context)
{
    const ImageShape& shape = image.Shape();
    if (!PcxCanWrite(shape))
        return FmtFailure(FMTERR_WRITE);
    const bool planar = shape.bitsPixel == 2 || shape.bitsPixel == 4;
    const bool rgb = shape.bitsPixel > 8;
    const int planes = planar ? 4 : rgb ? 3 : 1;
    const std::size_t bytesPerLine = shape.bitsPixel <= 4 ? (static_cast<std::size_t>(shape.width) + 15) / 16 * 2
                                                          : (static_cast<std::size_t>(shape.width) + 1) / 2 * 2;
    if (bytesPerLine > kMaxPlaneRow)
        return FmtFailure(FMTERR_WRITE);
    // PcxLoad ignores the header's colour map for 1-bit files and uses a fixed palette, so the
    // bits themselves must carry the light and dark sense. Inverting them goes together with
    // swapping the two map entries below.
    const bool invert = shape.bitsPixel == 1 && LightColorZero(shape);
    const ColorTable table = NominalColors(shape);

    // Version 5, run-length coded.
    std::array<BYTE, pcx::kHeaderBytes> header{};
    header[pcx::kManufacturer] = pcx::kZsoft;
    header[pcx::kVersion] = 5;
    header[pcx::kEncoding] = 1;
    header[pcx::kBitsPerPixel] = shape.bitsPixel <= 4 ? 1 : 8;
    const auto put = [&](int at, DWORD v) {
        header[at] = static_cast<BYTE>(v);
        header[at + 1] = static_cast<BYTE>(v >> 8);
    };
    // xmin and ymin stay zero from the initialisation, so the far corners are the size less one:
    // width 640 is stored as 639, bytes 7F 02.
    put(pcx::kXmax, shape.width - 1);
    put(pcx::kYmax, shape.height - 1);
    put(pcx::kHDpi, shape.xDpi);
    put(pcx::kVDpi, shape.yDpi);
    if (shape.bitsPixel <= 4) {
        const int n = shape.bitsPixel == 1 ? 2 : shape.Gray() ? 16 : 1 << shape.bitsPixel;
        for (int i = 0; i < n; ++i) {
            const ColorEntry c = shape.bitsPixel == 1 && invert ? table[1 - i] : table[i];
            header[pcx::kColormap + 3 * i] = c.red;
            header[pcx::kColormap + 3 * i + 1] = c.green;
            header[pcx::kColormap + 3 * i + 2] = c.blue;
        }
    }
    header[pcx::kNPlanes] = static_cast<BYTE>(planes);
    put(pcx::kBytesPerLine, static_cast<DWORD>(bytesPerLine));
    put(pcx::kHscreenSize, 640); // a VGA screen
    put(pcx::kVscreenSize, 480);
    out.Bytes(header);

    const std::size_t pitch = StoredPitch(shape.bitsPixel, shape.width);
    std::vector<BYTE> line(pitch);
    std::vector<BYTE> plane(bytesPerLine);
    progress.Range(shape.height);
    for (DWORD y = 0; y < shape.height; ++y) {
        if (const Result r = image.ReadRows(y, 1, line.data(), pitch); r != kOk)
            return r;
        if (shape.bitsPixel == 1 || shape.bitsPixel == 8) {
            std::fill(plane.begin(), plane.end(), BYTE{0});
            if (shape.bitsPixel == 1) {
                std::copy_n(line.data(), PackedRowBytes(shape.width, 1), plane.data());
                if (invert)
                    for (BYTE& b : plane)
                        b = static_cast<BYTE>(~b);
                // Inverting also flipped the zero padding, so the tail can be cleared only
                // afterwards.
                ClearTail(plane, shape.width);
            } else {
                std::copy_n(line.data(), shape.width, plane.data());
            }
            EncodePlaneRow(plane.data(), bytesPerLine, out);
        } else if (planar) {
            // Four planes are written for 2-bit images too, so PcxLoad reads them back as 4-bit
            // with 16 colours.
            for (int p = 0; p < 4; ++p) {
                std::fill(plane.begin(), plane.end(), BYTE{0});
                for (DWORD x = 0; x < shape.width; ++x)
                    if ((NominalIndex(shape, line[x]) >> p) & 1)
                        plane[x / 8] |= static_cast<BYTE>(0x80 >> (x % 8));
                EncodePlaneRow(plane.data(), bytesPerLine, out);
            }
        } else {
            for (int p = 0; p < 3; ++p) {
                std::fill(plane.begin(), plane.end(), BYTE{0});
                for (DWORD x = 0; x < shape.width; ++x)
                    plane[x] = line[3 * x + p];
                EncodePlaneRow(plane.data(), bytesPerLine, out);
            }
        }
        if (!out)
            return FmtFailure(FMTERR_WRITE);
        if (!progress.Step(y + 1))
            return FMT_ESCAPE_RESULT;
    }
    // The preview goes between the pixels and the palette: PcxLoad stops after the last row and
    // does not run into it, while the palette has to remain the last thing in the file.
    if (context.preview)
        WritePreviewRecord(image, out);
    if (shape.bitsPixel == 8) {
        out.U8(pcx::kPaletteMark);
        for (int i = 0; i < 256; ++i) {
            out.U8(shape.colors[i].red);
            out.U8(shape.colors[i].green);
            out.U8(shape.colors[i].blue);
        }
    }
    return out.Flush() ? kOk : FmtFailure(FMTERR_WRITE);
}

} // namespace formats
