// TARGA files: colour-mapped, true-colour and gray images, uncompressed or run-length coded, read at 1, 8, 16, 24
// and 32 bits and written at 1, 8 and 24 bits. TARGA has no magic number; the probe checks the header's consistency.
#include <vector>

#include "../common/pixels.h"
#include "codecs.h"
#include "default_palettes.h"

namespace formats {
namespace {

// Recognises, loads and saves TARGA images. Probe, validity check and loader parse the same header
// and pass it to one consistency test, differing in whether the file size counts. Loading turns
// each file row into one value per pixel, mirrors it if needed, and only then packs it into the
// stored layout, so one path serves all depths. Saving also unpacks each row into a pixel buffer
// before it is written or run-length coded. The saver writes the bottom row first; the loader
// takes either order.
struct TgaHeader {
    BYTE idLength = 0;
    BYTE mapType = 0;
    BYTE imageType = 0;
    WORD mapFirst = 0;
    WORD mapLength = 0;
    BYTE mapEntryBits = 0;
    WORD width = 0;
    WORD height = 0;
    BYTE depth = 0;
    BYTE descriptor = 0;
};

// Takes the 18 header bytes in file order, so the sequence of reads must not change. Failure is
// not tested here; each caller checks the reader before using the result.
TgaHeader ReadHeader(Reader& in)
{
    TgaHeader h;
    h.idLength = in.U8();
    h.mapType = in.U8();
    h.imageType = in.U8();
    h.mapFirst = in.U16();
    h.mapLength = in.U16();
    h.mapEntryBits = in.U8();
    // The two 16-bit origin coordinates are not used.
    in.Skip(4);
    h.width = in.U16();
    h.height = in.U16();
    h.depth = in.U8();
    h.descriptor = in.U8();
    return h;
}

// Zero marks an entry size that cannot be read; 15-bit entries take two bytes like 16-bit ones.
int MapEntryBytes(int bits)
{
    return bits == 15 || bits == 16 ? 2 : bits == 24 ? 3 : bits == 32 ? 4 : 0;
}

// Whether the header's type, depth and map agree; for uncompressed types, the data end it implies.
bool Consistent(const TgaHeader& h, std::uint64_t fileSize, bool checkSize)
{
    // Adds up header, id, map and pixels to the least size an uncompressed file can have. The sums
    // are 64-bit because 65535 x 65535 pixels of 4 bytes exceed 32 bits.
    std::uint64_t end = tga::kHeaderBytes + std::uint64_t{h.idLength};
    const std::uint64_t pixels = std::uint64_t{h.width} * h.height;
    const std::uint64_t map = std::uint64_t{h.mapType != 0 ? h.mapLength : 0u} * MapEntryBytes(h.mapEntryBits);
    switch (h.imageType) {
    case tga::kColorMapped:
    case tga::kColorMapped + tga::kRunLength:
        if (h.depth != 8 || h.mapType != 1 || MapEntryBytes(h.mapEntryBits) == 0)
            return false;
        end += pixels + map;
        break;
    case tga::kTrueColor:
    case tga::kTrueColor + tga::kRunLength:
        if (h.depth != 16 && h.depth != 24 && h.depth != 32)
            return false;
        end += pixels * (h.depth / 8) + map;
        break;
    case tga::kBlackAndWhite:
    case tga::kBlackAndWhite + tga::kRunLength:
        if ((h.depth != 1 && h.depth != 8) || h.mapType != 0)
            return false;
        end += h.depth == 1 ? std::uint64_t{(h.width + 7u) / 8} * h.height : pixels;
        break;
    default: return false;
    }
    // The length of run-length data cannot be told from the header, so for it only the fields
    // themselves were checked.
    if (tga::IsRunLength(h.imageType) || !checkSize)
        return true;
    return end <= fileSize;
}

// Looks for the letters TARGA followed by two more bytes of any value at the very end. It moves
// the reader, so callers seek back to the start before parsing the header.
bool HasFooter(Reader& in)
{
    if (in.Size() < 7)
        return false;
    in.Seek(in.Size() - 7);
    std::array<BYTE, 7> tail{};
    in.Read(tail);
    return in && std::equal(tail.begin(), tail.begin() + 5, "TARGA");
}

void PutColor(BYTE* out, DWORD value, int bytes)
{
    if (bytes == 2) {
        // Five bits per channel are scaled by 8, so the brightest value is 248 and not 255: 7C00
        // gives 248, 0, 0. The top bit is ignored.
        out[0] = static_cast<BYTE>(((value >> 10) & 31) * 8);
        out[1] = static_cast<BYTE>(((value >> 5) & 31) * 8);
        out[2] = static_cast<BYTE>((value & 31) * 8);
    } else {
        out[0] = static_cast<BYTE>(value >> 16);
        out[1] = static_cast<BYTE>(value >> 8);
        out[2] = static_cast<BYTE>(value);
    }
}

// Reads one pixel value of the file: an index or gray byte, a 16-bit word, or 0xRRGGBB from blue, green, red.
DWORD ReadValue(Reader& in, int depth)
{
    switch (depth) {
    case 8: return in.U8();
    case 16: return in.U16();
    default: {
        const BYTE b = in.U8(), g = in.U8(), r = in.U8();
        // The fourth byte is read and dropped, which keeps the reader in step with the next pixel.
        if (depth == 32)
            in.U8();
        return DWORD(r) << 16 | DWORD(g) << 8 | b;
    }
    }
}

} // namespace

bool TgaHeaderValid(Reader& in)
{
    const bool footer = HasFooter(in);
    in.Seek(0);
    const TgaHeader h = ReadHeader(in);
    // A file with the footer is spared the size test, but its header fields must still agree.
    return in && Consistent(h, in.Size(), !footer);
}

bool TgaProbe(Reader& in)
{
    // Here the footer alone is enough, whatever the header says; without it the uncompressed size
    // must fit the file too.
    if (HasFooter(in))
        return true;
    in.Seek(0);
    const TgaHeader h = ReadHeader(in);
    return in && Consistent(h, in.Size(), true);
}

LoadOutcome TgaLoad(Reader& in, ImageSink& sink, Progress& progress)
{
    in.Seek(0);
    const TgaHeader h = ReadHeader(in);
    if (!in)
        return {FmtFailure(FMTERR_READ)};
    if (!tga::IsReadType(h.imageType))
        return {FmtFailure(FMTERR_BADTGA)};
    // The file size is not tested here; a file that is too short fails when its pixels are read.
    if (!Consistent(h, in.Size(), false))
        return {FmtFailure(FMTERR_BADTGA)};
    in.Skip(h.idLength);

    ImageShape shape;
    shape.width = h.width;
    shape.height = h.height;
    shape.fileType = tga::IsRunLength(h.imageType) ? FmtFileType(FMT_TGA, FMTC_TGARLE) : FMT_TGA;
    shape.bitsPixel = h.depth == 1 ? 1 : h.depth == 8 ? 8 : 24;
    // A true-colour file may carry a map as well, and it must be read to reach the pixels, though
    // colorsUsed is set from it only for 8-bit images.
    if (h.mapType != 0) {
        // The map holds mapLength entries for the indices mapFirst on; entries past 255 are read and dropped.
        const int bytes = MapEntryBytes(h.mapEntryBits);
        if (bytes == 0)
            return {FmtFailure(FMTERR_READ)};
        for (DWORD i = 0; i < h.mapLength; ++i) {
            BYTE c[3];
            if (bytes == 2) {
                PutColor(c, in.U16(), 2);
            } else {
                const DWORD v = ReadValue(in, bytes * 8);
                PutColor(c, v, 3);
            }
            // With mapFirst 250 and 16 entries, the first 6 land in 250 to 255, the other 10 are
            // dropped, and colorsUsed stops at 256.
            if (h.mapFirst + i < 256)
                shape.colors[h.mapFirst + i] = Rgb(c[0], c[1], c[2]);
        }
        if (!in)
            return {FmtFailure(FMTERR_READ)};
        if (shape.bitsPixel == 8)
            shape.colorsUsed = static_cast<WORD>(std::min<DWORD>(256, DWORD{h.mapFirst} + h.mapLength));
    }
    if (h.depth == 1) {
        DefaultPalette(0, shape.colors);
        shape.colorsUsed = 2;
    } else if (h.depth == 8 && h.mapType == 0) {
        GrayRamp(256, shape.colors);
        shape.colorsUsed = 256;
        shape.flags = kGrayFlag;
    }
    shape.colorsImportant = shape.colorsUsed;
    if (!IsStorable(shape.width, shape.height, shape.bitsPixel))
        return {FmtFailure(FMTERR_BADTGA)};
    if (const Result r = sink.Create(shape); r != kOk)
        return {r};

    const std::size_t pitch = StoredPitch(shape.bitsPixel, shape.width);
    const bool topDown = (h.descriptor & tga::kTopDown) != 0;
    const bool mirrored = (h.descriptor & tga::kRightToLeft) != 0;
    const bool rle = tga::IsRunLength(h.imageType);
    const std::size_t rowsPerBatch = std::max<std::size_t>(1, 65536 / pitch);
    std::vector<BYTE> rows(rowsPerBatch * pitch);
    std::vector<DWORD> values(shape.width);
    // A run-length packet may continue into the next row.
    DWORD packetLeft = 0;
    bool packetRun = false;
    DWORD runValue = 0;
    progress.Range(shape.height);
    DWORD done = 0;
    while (done < shape.height) {
        const DWORD m = static_cast<DWORD>(std::min<std::size_t>(rowsPerBatch, shape.height - done));
        std::fill(rows.begin(), rows.end(), BYTE{0});
        for (DWORD i = 0; i < m; ++i) {
            // When the file runs bottom up, the batch is filled from its last row upwards, so it
            // is in top-down order when it reaches the sink.
            BYTE* row = rows.data() + (topDown ? i : m - 1 - i) * pitch;
            if (!rle && h.depth == 1) {
                in.Read({row, PackedRowBytes(shape.width, 1)});
                for (DWORD x = 0; x < shape.width; ++x)
                    values[x] = (row[x / 8] >> (7 - x % 8)) & 1;
            } else {
                for (DWORD x = 0; x < shape.width; ++x) {
                    if (!rle) {
                        values[x] = ReadValue(in, h.depth);
                        continue;
                    }
                    // Header 83 means one value repeated 4 times, 03 means 4 separate values. The
                    // packet state lives outside the loops: at width 100, a run of 128 leaves 28
                    // pixels for the next row.
                    if (packetLeft == 0) {
                        const BYTE header = in.U8();
                        packetLeft = (header & 0x7Fu) + 1;
                        packetRun = (header & 0x80) != 0;
                        // Run-length coded 1-bit images hold a whole byte per pixel, unlike the
                        // packed uncompressed form.
                        if (packetRun)
                            runValue = ReadValue(in, h.depth == 1 ? 8 : h.depth);
                    }
                    values[x] = packetRun ? runValue : ReadValue(in, h.depth == 1 ? 8 : h.depth);
                    --packetLeft;
                    if (!in)
                        break;
                }
            }
            if (!in)
                return {FmtFailure(FMTERR_READ)};
            if (mirrored)
                std::reverse(values.begin(), values.end());
            // The row served as input buffer for uncompressed 1-bit data, so it must be cleared
            // before bits are ORed into it, and only after `values` was filled.
            std::fill(row, row + pitch, BYTE{0});
            for (std::size_t x = 0; x < shape.width; ++x) {
                switch (h.depth) {
                case 1:
                    if (values[x] != 0)
                        row[x / 8] |= static_cast<BYTE>(0x80 >> (x % 8));
                    break;
                case 8: row[x] = static_cast<BYTE>(values[x]); break;
                case 16: PutColor(row + 3 * x, values[x], 2); break;
                default: PutColor(row + 3 * x, values[x], 3);
                }
            }
            if (!progress.Step(done + i + 1))
                return {FMT_ESCAPE_RESULT};
        }
        // For a bottom-up file of 100 rows, a first batch of 34 goes to rows 66 to 99.
        const DWORD top = topDown ? done : shape.height - done - m;
        if (const Result r = sink.WriteRows(top, m, rows.data(), pitch); r != kOk)
            return {r};
        done += m;
    }
    return {};
}

bool TgaCanWrite(const ImageShape& shape)
{
    return shape.bitsPixel == 1 || shape.bitsPixel == 2 || shape.bitsPixel == 4 || shape.bitsPixel == 8 ||
           shape.bitsPixel == 24;
}

Result TgaSave(ImageSource& image, Writer& out, Progress& progress, WORD fileType)
{
    const ImageShape& shape = image.Shape();
    if (!TgaCanWrite(shape))
        return FmtFailure(FMTERR_WRITE);
    const bool rle = fileType == FmtFileType(FMT_TGA, FMTC_TGARLE);
    const bool gray8 = shape.bitsPixel == 8 && shape.Gray();
    // Images of 2 and 4 bits are written as 8-bit indices with a 16-entry map; gray 8-bit images
    // need no map.
    const int mapLength = shape.bitsPixel == 2 || shape.bitsPixel == 4 ? 16 : shape.bitsPixel == 8 && !gray8 ? 256 : 0;
    const int depth = shape.bitsPixel == 1 ? 1 : shape.bitsPixel <= 8 ? 8 : 24;
    const int type = (mapLength > 0 ? tga::kColorMapped
                      : depth == 24 ? tga::kTrueColor
                                    : tga::kBlackAndWhite) +
                     (rle ? tga::kRunLength : 0);
    // A 1-bit file carries no palette here, so when the light colour has index 0 the bits are
    // flipped instead.
    const bool invert = shape.bitsPixel == 1 && LightColorZero(shape);
    const ColorTable table = NominalColors(shape);

    out.U8(0);
    out.U8(mapLength > 0 ? 1 : 0);
    out.U8(static_cast<BYTE>(type));
    out.U16(0);
    out.U16(static_cast<WORD>(mapLength));
    out.U8(mapLength > 0 ? 24 : 0);
    out.U16(0);
    out.U16(0);
    out.U16(static_cast<WORD>(shape.width));
    out.U16(static_cast<WORD>(shape.height));
    out.U8(static_cast<BYTE>(depth));
    // A descriptor of zero means left to right and bottom row first, which is why the loop below
    // reads the image from its last row.
    out.U8(0);
    for (int i = 0; i < mapLength; ++i) {
        out.U8(table[i].blue);
        out.U8(table[i].green);
        out.U8(table[i].red);
    }

    const std::size_t pixelBytes = depth == 24 ? 3 : 1;
    const std::size_t pitch = StoredPitch(shape.bitsPixel, shape.width);
    std::vector<BYTE> line(pitch);
    std::vector<BYTE> px(shape.width * pixelBytes);
    progress.Range(shape.height);
    for (DWORD n = 0; n < shape.height; ++n) {
        if (const Result r = image.ReadRows(shape.height - 1 - n, 1, line.data(), pitch); r != kOk)
            return r;
        // Pixels of the row in file order: one byte (index, gray, bit) or blue, green, red.
        for (std::size_t x = 0; x < shape.width; ++x) {
            if (depth == 1) {
                px[x] = static_cast<BYTE>(((line[x / 8] >> (7 - x % 8)) & 1) ^ (invert ? 1 : 0));
            } else if (depth == 8) {
                px[x] = shape.bitsPixel == 8 ? line[x] : NominalIndex(shape, line[x]);
            } else {
                px[3 * x] = line[3 * x + 2];
                px[3 * x + 1] = line[3 * x + 1];
                px[3 * x + 2] = line[3 * x];
            }
        }
        if (!rle) {
            if (depth == 1) {
                std::vector<BYTE> packed(PackedRowBytes(shape.width, 1));
                PackPixels(px.data(), packed.data(), shape.width, 1);
                out.Bytes(packed);
            } else {
                out.Bytes(px);
            }
        } else {
            const auto same = [&](DWORD a, DWORD b) {
                return std::equal(px.data() + a * pixelBytes, px.data() + (a + 1) * pixelBytes,
                                  px.data() + b * pixelBytes);
            };
            DWORD x = 0;
            while (x < shape.width) {
                DWORD run = 1;
                // The count less one has to fit in 7 bits, hence the limit of 128. Packets start
                // afresh on each row, so none written here crosses a row's end.
                while (x + run < shape.width && run < 128 && same(x, x + run))
                    ++run;
                // A lone last pixel, after a run or as the whole row, is a run of one.
                if (run >= 2 || x + 1 == shape.width) {
                    out.U8(static_cast<BYTE>(0x80 + run - 1));
                    out.Bytes({px.data() + x * pixelBytes, pixelBytes});
                    x += run;
                    continue;
                }
                DWORD literal = 1;
                // The literal packet stops before a pixel that equals its successor, leaving it to
                // a run: A B C C becomes 01 A B, then 81 C.
                while (x + literal < shape.width && literal < 128 &&
                       !(x + literal + 1 < shape.width && same(x + literal, x + literal + 1)))
                    ++literal;
                out.U8(static_cast<BYTE>(literal - 1));
                out.Bytes({px.data() + x * pixelBytes, literal * pixelBytes});
                x += literal;
            }
        }
        if (!out)
            return FmtFailure(FMTERR_WRITE);
        if (!progress.Step(n + 1))
            return FMT_ESCAPE_RESULT;
    }
    return out.Flush() ? kOk : FmtFailure(FMTERR_WRITE);
}

} // namespace formats
