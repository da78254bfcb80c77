// GIF files: the first image of a file, with a global or local colour table of 2, 4, 16 or 256 colours, interlaced or
// not; written as GIF87a with a global table.
#include <vector>

#include "../common/pixels.h"
#include "../common/row_batch.h"
#include "codecs.h"
#include "lzw.h"
#include "preview.h"

namespace formats {
namespace {

// Table size codes read: 2, 4, 16 and 256 colours; 4 colours make a 4-bit image.
bool ReadTable(Reader& in, int sizeCode, ImageShape& shape)
{
    if (sizeCode != 0 && sizeCode != 1 && sizeCode != 3 && sizeCode != 7)
        return false;
    // Codes 0, 1, 3 and 7 give 2, 4, 16 and 256 entries.
    const int entries = 2 << sizeCode;
    for (int i = 0; i < entries; ++i) {
        const BYTE r = in.U8(), g = in.U8(), b = in.U8();
        shape.colors[i] = Rgb(r, g, b);
    }
    // GifLoad may call this twice, for the global and then a local table. Clearing the rest keeps
    // colours of a larger global table out of the local one.
    for (int i = entries; i < 256; ++i)
        shape.colors[i] = {};
    shape.bitsPixel = sizeCode == 0 ? 1 : sizeCode == 7 ? 8 : 4;
    shape.colorsUsed = shape.colorsImportant = static_cast<WORD>(entries);
    return static_cast<bool>(in);
}

// The interlaced row order: every 8th row from 0, every 8th from 4, every 4th from 2, every 2nd from 1.
DWORD InterlacedRow(DWORD n, DWORD height)
{
    constexpr DWORD start[4] = {0, 4, 2, 1};
    constexpr DWORD step[4] = {8, 8, 4, 2};
    // Takes off the rows of each pass until n falls inside one. With height 10 the passes hold 2,
    // 1, 2 and 5 rows; n = 3 leaves 0 in the third pass and gives row 2. The comparison with start
    // avoids unsigned wrap in images too low for a pass.
    for (int pass = 0; pass < 4; ++pass) {
        const DWORD rows = height > start[pass] ? (height - start[pass] + step[pass] - 1) / step[pass] : 0;
        if (n < rows)
            return start[pass] + n * step[pass];
        n -= rows;
    }
    return height;
}

} // namespace

// Works in three stages: the header, tables and extension blocks are read into shape, the sink is
// created from it, and the data is decoded row by row. Nothing reaches the sink before all header
// checks have passed.
LoadOutcome GifLoad(Reader& in, ImageSink& sink, Progress& progress)
{
    std::array<BYTE, 13> head{};
    in.Read(head);
    if (!in || head[0] != 'G' || head[1] != 'I' || head[2] != 'F')
        return {FmtFailure(FMTERR_NOTGIF)};
    ImageShape shape;
    shape.fileType = FmtFileType(FMT_GIF, FMTC_LZW);
    const bool global = (head[10] & 0x80) != 0;
    if (global && !ReadTable(in, head[10] & 7, shape))
        return {FmtFailure(FMTERR_NOTGIF)};
    for (;;) {
        const BYTE b = in.U8();
        if (!in)
            return {FmtFailure(FMTERR_NOTGIF)};
        if (b == ',')
            break;
        if (b != '!')
            return {FmtFailure(FMTERR_NOTGIF)};
        in.U8(); // label
        for (BYTE n = in.U8(); n != 0 && in; n = in.U8())
            in.Skip(n);
    }
    in.Skip(4); // position in the logical screen
    shape.width = in.U16();
    shape.height = in.U16();
    const BYTE packed = in.U8();
    // A local table replaces the global one, including the bit depth it implies. That is why the
    // depth is checked, and the sink created, only after this point.
    if ((packed & 0x80) != 0) {
        if (!ReadTable(in, packed & 7, shape))
            return {FmtFailure(FMTERR_NOTGIF)};
    } else if (!global) {
        return {FmtFailure(FMTERR_NOTGIF)}; // no colour table at all
    }
    const bool interlaced = (packed & 0x40) != 0;
    const int minCodeSize = in.U8();
    if (!in || minCodeSize < 2 || minCodeSize > 11 || !IsStorable(shape.width, shape.height, shape.bitsPixel))
        return {FmtFailure(FMTERR_NOTGIF)};

    if (const Result r = sink.Create(shape); r != kOk)
        return {r};
    // The code size may allow larger values than the stored depth. With 4 bits the mask is 15, so
    // a decoded 18 is stored as 2.
    const BYTE valueMask = static_cast<BYTE>((1 << shape.bitsPixel) - 1);
    RowBatch batch(sink, shape);
    const std::size_t pitch = batch.Pitch();
    // Interlaced rows arrive out of order and are written singly to their own positions, whereas
    // the batch takes rows in sequence.
    std::vector<BYTE> single(interlaced ? pitch : 0);
    std::vector<BYTE> pixels(shape.width);
    std::vector<BYTE> block(255);
    LzwDecoder decoder(LzwFlavour::Gif, minCodeSize);
    progress.Range(shape.height);

    DWORD row = 0;
    std::size_t column = 0;
    bool dataEnded = false;
    bool decodeEnded = false;
    while (row < shape.height && !decodeEnded && !dataEnded) {
        const BYTE n = in.U8();
        if (!in || n == 0)
            break; // the terminating sub-block, or the end of the file
        std::span<BYTE> sub(block.data(), n);
        const std::size_t got = in.ReadSome(sub);
        // A sub-block cut off by the end of the file is still decoded as far as it goes, and then
        // the outer loop stops.
        if (got < n)
            dataEnded = true;
        std::span<const BYTE> input(block.data(), got);
        while (row < shape.height) {
            std::size_t produced = 0;
            // The output is limited to what is missing from the current row. A row can spread over
            // several sub-blocks, so column keeps its value between them; one sub-block can also
            // fill several rows.
            const auto status = decoder.Decode(input, std::span<BYTE>(pixels).subspan(column), produced);
            column += produced;
            if (status == LzwDecoder::Status::Error)
                return {FmtFailure(FMTERR_NOTGIF)};
            if (column == shape.width) {
                BYTE* out = interlaced ? single.data() : batch.Next();
                if (shape.bitsPixel == 1) {
                    // One-bit rows are packed with the leftmost pixel in the highest bit: pixel 10
                    // sets 0x20 in byte 1. The row is cleared first because bits are only ever
                    // set.
                    std::fill(out, out + pitch, BYTE{0});
                    for (DWORD x = 0; x < shape.width; ++x)
                        if (pixels[x] != 0)
                            out[x / 8] |= static_cast<BYTE>(0x80 >> (x % 8));
                } else {
                    for (DWORD x = 0; x < shape.width; ++x)
                        out[x] = static_cast<BYTE>(pixels[x] & valueMask);
                }
                Result r;
                if (interlaced)
                    r = sink.WriteRows(InterlacedRow(row, shape.height), 1, out, pitch);
                else
                    r = batch.Commit();
                if (r != kOk)
                    return {r};
                column = 0;
                ++row;
                // Progress is reported every 64 rows, and a false answer ends the load with the
                // escape result.
                if (row % 64 == 0 && !progress.Step(row))
                    return {FMT_ESCAPE_RESULT};
                // The status is not looked at after a full row, since the same input may hold
                // pixels of the next one.
                continue;
            }
            if (status == LzwDecoder::Status::End) {
                decodeEnded = true;
                break;
            }
            if (status == LzwDecoder::Status::NeedInput)
                break;
        }
    }
    if (row < shape.height) {
        // Data that ends early: the rows decoded so far are kept.
        if (!interlaced) {
            if (const Result r = batch.ZeroRest(); r != kOk)
                return {r};
        } else {
            // The remaining rows are cleared in file order, which spreads them over the picture. A
            // row decoded only in part was never written and is cleared with them.
            std::fill(single.begin(), single.end(), BYTE{0});
            for (DWORD n = row; n < shape.height; ++n)
                if (const Result r = sink.WriteRows(InterlacedRow(n, shape.height), 1, single.data(), pitch); r != kOk)
                    return {r};
        }
        // The second value sets this ending apart from the plain outcome of a complete image.
        return {kOk, true};
    }
    return {};
}

bool GifCanWrite(const ImageShape& shape)
{
    return shape.bitsPixel <= 8;
}

Result GifSave(ImageSource& image, Writer& out, Progress& progress, const SaveContext& context)
{
    const ImageShape& shape = image.Shape();
    if (!GifCanWrite(shape))
        return FmtFailure(FMTERR_WRITE);
    // Depths of 1, up to 4, and 8 bits write tables of 2, 16 and 256 entries. The code size for
    // one-bit images is 2 rather than 1, the smallest that GIF allows.
    const int sizeCode = shape.bitsPixel == 1 ? 0 : shape.bitsPixel <= 4 ? 3 : 7;
    const int minCodeSize = shape.bitsPixel == 1 ? 2 : shape.bitsPixel <= 4 ? 4 : 8;
    const ColorTable table = NominalColors(shape);
    out.Text("GIF87a");
    out.U16(static_cast<WORD>(shape.width));
    out.U16(static_cast<WORD>(shape.height));
    out.U8(static_cast<BYTE>(0x80 | sizeCode));
    out.U8(0);
    out.U8(0);
    for (int i = 0; i < (2 << sizeCode); ++i) {
        out.U8(table[i].red);
        out.U8(table[i].green);
        out.U8(table[i].blue);
    }
    out.U8(',');
    out.U16(0);
    out.U16(0);
    out.U16(static_cast<WORD>(shape.width));
    out.U16(static_cast<WORD>(shape.height));
    // The flag bits 0x80 and 0x40 stay clear, so the image has no local table and is not
    // interlaced.
    out.U8(static_cast<BYTE>(sizeCode));
    out.U8(static_cast<BYTE>(minCodeSize));

    std::vector<BYTE> coded;
    LzwEncoder encoder(LzwFlavour::Gif, minCodeSize, coded);
    const std::size_t pitch = StoredPitch(shape.bitsPixel, shape.width);
    std::vector<BYTE> line(pitch);
    std::vector<BYTE> pixels(shape.width);
    std::size_t sent = 0;
    // Cuts the coded bytes into sub-blocks of at most 255. From 600 waiting bytes, drain(false)
    // writes two full blocks and keeps 90 for the next row; drain(true) writes the remainder as a
    // shorter block.
    const auto drain = [&](bool all) {
        while (coded.size() - sent >= 255 || (all && coded.size() > sent)) {
            const std::size_t n = std::min<std::size_t>(255, coded.size() - sent);
            out.U8(static_cast<BYTE>(n));
            out.Bytes({coded.data() + sent, n});
            sent += n;
        }
        coded.erase(coded.begin(), coded.begin() + static_cast<std::ptrdiff_t>(sent));
        sent = 0;
    };
    // Step receives row numbers from 0, so the last one is height - 1. The test keeps an empty
    // image from wrapping to a huge range.
    progress.Range(shape.height > 0 ? shape.height - 1 : 0);
    for (DWORD y = 0; y < shape.height; ++y) {
        if (const Result r = image.ReadRows(y, 1, line.data(), pitch); r != kOk)
            return r;
        // The encoder takes one byte per pixel. Below 8 bits the stored values go through
        // NominalIndex, to match the table that NominalColors supplied above.
        if (shape.bitsPixel == 1)
            UnpackPixels(line.data(), pixels.data(), shape.width, 1);
        else
            for (DWORD x = 0; x < shape.width; ++x)
                pixels[x] = shape.bitsPixel == 8 ? line[x] : NominalIndex(shape, line[x]);
        encoder.Add(pixels);
        drain(false);
        if (!out)
            return FmtFailure(FMTERR_WRITE);
        if (!progress.Step(y))
            return FMT_ESCAPE_RESULT;
    }
    // Finish can still add bytes to coded, so it has to precede the last drain. The zero-length
    // sub-block then ends the data, and the semicolon ends the GIF stream.
    encoder.Finish();
    drain(true);
    out.U8(0);
    out.U8(';');
    // The record follows the GIF trailer at the end of the file, where the file information reader
    // looks for it. GifLoad stops before reaching it.
    if (context.preview)
        WritePreviewRecord(image, out);
    return out.Flush() ? kOk : FmtFailure(FMTERR_WRITE);
}

} // namespace formats
