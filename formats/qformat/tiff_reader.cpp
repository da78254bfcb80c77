// TIFF reader: strips of uncompressed, LZW (with or without the horizontal predictor) and PackBits data, in Intel
// byte order, turned into stored rows.
#include <vector>

#include "../common/pixels.h"
#include "../common/row_batch.h"
#include "codecs.h"
#include "lzw.h"
#include "tiff_directory.h"

namespace formats {
namespace {

// One row as the file holds it, after the predictor and WhiteIsZero inversion, into stored form.
void StoreRow(const TiffDirectory& dir, const ImageShape& shape, const BYTE* in, BYTE* out)
{
    // Samples of 8 bits and 1-bit rows already have the stored layout and are copied; other depths
    // are widened to one byte a sample.
    const DWORD w = shape.width;
    const int bits = dir.bitsPerSample;
    if (dir.samplesPerPixel == 3) {
        if (bits == 8) {
            std::copy_n(in, 3 * static_cast<std::size_t>(w), out);
            return;
        }
        // 4 or 6 bits a channel, most significant bit first, pixels without gaps.
        std::size_t bit = 0;
        // The bit position runs on across samples and bytes. At 6 bits, the second sample takes
        // the last 2 bits of byte 0 and the first 4 of byte 1.
        for (std::size_t i = 0; i < 3 * static_cast<std::size_t>(w); ++i) {
            unsigned v = 0;
            for (int k = 0; k < bits; ++k, ++bit)
                v = v << 1 | ((in[bit / 8] >> (7 - bit % 8)) & 1);
            out[i] = ToByteScale(v, bits);
        }
        return;
    }
    switch (bits) {
    case 1: std::copy_n(in, PackedRowBytes(w, 1), out); break;
    case 8: std::copy_n(in, w, out); break;
    default:
        UnpackPixels(in, out, w, bits);
        if (shape.Gray())
            for (DWORD x = 0; x < w; ++x)
                out[x] = static_cast<BYTE>(out[x] * 17);
    }
}

// Takes decoded rows strictly from top to bottom, since a row's position is simply its turn in the
// batch. It keeps references to the directory, shape and progress, which must outlive it.
class StripRows {
public:
    StripRows(const TiffDirectory& dir, const ImageShape& shape, std::size_t rowBytes, ImageSink& sink,
              Progress& progress)
        : dir_(dir), shape_(shape), rowBytes_(rowBytes), batch_(sink, shape), progress_(progress)
    {
    }

    // Finishes one file row: predictor, inversion, stored form, batch.
    Result Row(BYTE* row)
    {
        // Each byte holds the difference from the same channel one pixel to the left. Going
        // upwards adds a neighbour that is already restored: 10 20 30 1 2 3 with three samples
        // becomes 10 20 30 11 22 33. Sums wrap at 256.
        if (dir_.predictor == 2) {
            const std::size_t n = dir_.samplesPerPixel;
            for (std::size_t i = n; i < rowBytes_; ++i)
                row[i] = static_cast<BYTE>(row[i] + row[i - n]);
        }
        // Inversion has to follow the predictor, whose differences refer to the values as the file
        // holds them. Flipping whole bytes inverts every packed sample at once.
        if (dir_.photometric == 0)
            for (std::size_t i = 0; i < rowBytes_; ++i)
                row[i] = static_cast<BYTE>(~row[i]);
        StoreRow(dir_, shape_, row, batch_.Next());
        if (const Result r = batch_.Commit(); r != kOk)
            return r;
        const DWORD done = batch_.RowsDone();
        // Progress moves every 32 rows and at the end: a height of 100 steps at 32, 64, 96 and
        // 100. A refused step cancels the load.
        if ((done % 32 == 0 || done == shape_.height) && !progress_.Step(done))
            return FMT_ESCAPE_RESULT;
        return kOk;
    }
    RowBatch& Batch() { return batch_; }

private:
    const TiffDirectory& dir_;
    const ImageShape& shape_;
    std::size_t rowBytes_;
    RowBatch batch_;
    Progress& progress_;
};

// The bytes of a strip that the file holds: from its offset to its byte count, or to the end of the file.
std::uint64_t StripLimit(const TiffDirectory& dir, std::size_t strip, const Reader& in)
{
    const std::uint64_t start = dir.stripOffsets[strip];
    // A missing or zero byte count leaves the strip open to the end of the file. In a file of 1000
    // bytes, a strip at 900 that claims 200 gets 100; one that starts past the end gets 0.
    std::uint64_t end = in.Size();
    if (!dir.stripByteCounts.empty() && dir.stripByteCounts[strip] != 0)
        end = std::min<std::uint64_t>(end, start + dir.stripByteCounts[strip]);
    return end > start ? end - start : 0;
}

} // namespace

// Data that runs out early is not a failure: complete rows are kept, the rest is zeroed and the
// outcome is marked. Broken LZW codes, a cancelled progress and sink errors do end the load.
LoadOutcome TiffLoad(Reader& in, ImageSink& sink, Progress& progress)
{
    TiffDirectory dir;
    if (const Result r = ReadTiffDirectory(in, dir); r != kOk)
        return {r};
    // Separate planes are refused as unreadable before the compression is looked at.
    ImageShape shape;
    std::size_t rowBytes = 0;
    if (const Result r = DescribeTiff(dir, shape, rowBytes); r != kOk)
        return {r};
    if (dir.compression != tiff::kUncompressed && dir.compression != tiff::kLzw && dir.compression != tiff::kPackBits)
        return {FmtFailure(FMTERR_NOTTIF)};
    if (const Result r = sink.Create(shape); r != kOk)
        return {r};

    StripRows rows(dir, shape, rowBytes, sink, progress);
    std::vector<BYTE> row(rowBytes + 1);
    progress.Range(shape.height);
    bool truncated = false;
    // Rounds up, so 100 rows at 30 a strip make 4 strips. Without the cut to the height, an absent
    // RowsPerStrip would wrap the sum: 100 + 0xFFFFFFFF - 1 is 98, giving no strips.
    const std::size_t strips =
        (shape.height + std::min(dir.rowsPerStrip, shape.height) - 1) / std::min(dir.rowsPerStrip, shape.height);
    std::vector<BYTE> input;
    for (std::size_t s = 0; s < strips && !truncated; ++s) {
        const DWORD stripRows = TiffStripRows(dir, s);
        const std::uint64_t limit = StripLimit(dir, s, in);
        // Stops at the first strip that lies outside the file. Later strips cannot be used either,
        // as their rows would move up into the gap.
        if (dir.stripOffsets[s] > in.Size()) {
            truncated = true;
            break;
        }
        in.Seek(dir.stripOffsets[s]);
        if (dir.compression == 1) {
            for (DWORD r = 0; r < stripRows; ++r) {
                // Uncompressed strips are measured by their rows, not by the byte count. A partly
                // read row is dropped, not stored.
                if (in.ReadSome({row.data(), rowBytes}) < rowBytes) {
                    truncated = true;
                    break;
                }
                if (const Result res = rows.Row(row.data()); res != kOk)
                    return {res};
            }
        } else if (dir.compression == 5) {
            // Every strip is a code stream of its own, so decoding starts afresh with each one.
            LzwDecoder decoder(LzwFlavour::Tiff, 8);
            std::uint64_t left = limit;
            DWORD r = 0;
            std::size_t column = 0;
            std::span<const BYTE> pending;
            input.resize(4096);
            while (r < stripRows) {
                // Input is refilled only once Decode has used up the previous piece. Rows and
                // pieces do not line up, so column keeps the position in an unfinished row across
                // refills.
                if (pending.empty()) {
                    if (left == 0) {
                        truncated = true;
                        break;
                    }
                    const std::size_t want = static_cast<std::size_t>(std::min<std::uint64_t>(left, input.size()));
                    const std::size_t got = in.ReadSome({input.data(), want});
                    if (got == 0) {
                        truncated = true;
                        break;
                    }
                    left -= got;
                    pending = {input.data(), got};
                }
                std::size_t produced = 0;
                const auto status =
                    decoder.Decode(pending, std::span<BYTE>(row.data() + column, rowBytes - column), produced);
                column += produced;
                if (status == LzwDecoder::Status::Error)
                    return {FmtFailure(FMTERR_NOTTIF)};
                // Tested before the end status, so a row completed together with the end code
                // still counts.
                if (column == rowBytes) {
                    if (const Result res = rows.Row(row.data()); res != kOk)
                        return {res};
                    column = 0;
                    ++r;
                    continue;
                }
                if (status == LzwDecoder::Status::End) {
                    truncated = true; // the strip's codes end before its rows
                    break;
                }
            }
        } else {
            // PackBits: runs never continue into the next row; what passes a row's end is dropped.
            std::uint64_t left = limit;
            for (DWORD r = 0; r < stripRows && !truncated; ++r) {
                std::size_t n = 0;
                while (n < rowBytes) {
                    if (left == 0 || in.AtEnd()) {
                        truncated = true;
                        break;
                    }
                    // The sign selects the kind of run: 2 means three literal bytes follow, -3
                    // means the next byte four times, and -128 stands for nothing and takes only
                    // its own byte.
                    const auto header = static_cast<signed char>(in.U8());
                    --left;
                    // A run that the strip's byte count cuts ends the strip; nothing beyond it is taken.
                    if (header >= 0) {
                        const std::size_t count = static_cast<std::size_t>(header) + 1;
                        if (left < count) {
                            truncated = true;
                            break;
                        }
                        for (std::size_t i = 0; i < count; ++i) {
                            // Literal bytes past the row's end are still read, which leaves the
                            // reader at the next header and agrees with the count taken off left.
                            const BYTE b = in.U8();
                            if (n < rowBytes)
                                row[n++] = b;
                        }
                        left -= count;
                    } else if (header != -128) {
                        if (left == 0) {
                            truncated = true;
                            break;
                        }
                        const std::size_t count = static_cast<std::size_t>(1 - header);
                        const BYTE b = in.U8();
                        --left;
                        for (std::size_t i = 0; i < count && n < rowBytes; ++i)
                            row[n++] = b;
                    }
                    if (!in) {
                        truncated = true;
                        break;
                    }
                }
                if (truncated)
                    break;
                if (const Result res = rows.Row(row.data()); res != kOk)
                    return {res};
            }
        }
    }
    if (truncated) {
        // Rows not delivered become zero, which gives the image its full height; the second field
        // of the outcome tells the caller that the data was short.
        if (const Result r = rows.Batch().ZeroRest(); r != kOk)
            return {r};
        return {kOk, true};
    }
    return {};
}

} // namespace formats
