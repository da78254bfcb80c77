// TIFF writer: one directory, strips of about 10 KB, uncompressed, LZW or PackBits, and the preview record reached
// through the private tag. The tag order is fixed (the ColorMap follows the private tag); stored files rely on it.
#include <algorithm>
#include <vector>

#include "../common/pixels.h"
#include "codecs.h"
#include "lzw.h"
#include "preview.h"
#include "tiff_directory.h"

namespace formats {
namespace {

using namespace tiff;

// Writes a stored image as a little-endian TIFF and afterwards patches the values that are known
// late. TiffSave first computes the layout (rows per strip, number of entries, offset of each
// value block), so that the directory can go out before the pixels. The order in which the offsets
// are summed must match the order of the writes further down. Each strip is read with ReadRows,
// packed to the file's depth by FileRow, coded by LzwEncoder or PackBitsRow if asked, and its
// position and length are noted. ValueField then locates the directory entries that get their
// strip or preview values at the end.
std::size_t TiffRowBytes(WORD bits, DWORD w)
{
    switch (bits) {
    // Rows end on a byte boundary, so a part byte counts as a whole one: 5 pixels of 2 bits take
    // (5 + 3) / 4 = 2 bytes, 3 pixels of 12 bits take (36 + 7) / 8 = 5.
    case 1: return (w + 7) / 8;
    case 2: return (w + 3) / 4;
    case 4: return (w + 1) / 2;
    case 8: return w;
    case 12: return (12 * std::size_t{w} + 7) / 8;
    case 15: return (15 * std::size_t{w} + 7) / 8;
    case 18: return (18 * std::size_t{w} + 7) / 8;
    default: return 3 * std::size_t{w};
    }
}

int ChannelBits(WORD bits)
{
    // Depths 12, 15 and 18 split evenly over three channels; the fallback of 8 serves 24-bit
    // images.
    return bits == 12 ? 4 : bits == 15 ? 5 : bits == 18 ? 6 : 8;
}

// Bytes of one row at the file's depth from the stored row.
void FileRow(const ImageShape& shape, bool invert, const BYTE* line, BYTE* out, std::size_t rowBytes)
{
    // The packed depths below set bits with OR, and the caller reuses the buffer from strip to
    // strip, so old bits must go first.
    std::fill(out, out + rowBytes, BYTE{0});
    const DWORD w = shape.width;
    // A stored row is packed at 1 bit, has a byte per pixel at 2, 4 and 8 bits, and three bytes
    // per pixel above that.
    switch (shape.bitsPixel) {
    case 1:
        for (std::size_t i = 0; i < rowBytes; ++i)
            out[i] = invert ? static_cast<BYTE>(~line[i]) : line[i];
        // Inverting also flips the padding bits behind the last pixel, so the tail is handled
        // after the loop.
        ClearTail({out, rowBytes}, w);
        break;
    case 2:
        for (DWORD x = 0; x < w; ++x) {
            // A gray row holds levels 0 to 255 that are rounded to 0 to 3: 128 gives (384 + 127) /
            // 255 = 2. Otherwise the byte is already an index. The gray ramp that TiffSave puts in
            // the ColorMap must agree with this scale.
            const BYTE v = shape.Gray() ? static_cast<BYTE>((line[x] * 3 + 127) / 255) : static_cast<BYTE>(line[x] & 3);
            // The leftmost pixel takes the highest two bits: shifts of 6, 4, 2 and 0.
            out[x / 4] |= static_cast<BYTE>(v << (6 - 2 * (x % 4)));
        }
        break;
    case 4:
        for (DWORD x = 0; x < w; ++x)
            out[x / 2] |= static_cast<BYTE>((NominalIndex(shape, line[x]) & 15) << (x % 2 == 0 ? 4 : 0));
        break;
    case 8: std::copy_n(line, w, out); break;
    case 12:
    case 15:
    case 18: {
        const int n = ChannelBits(shape.bitsPixel);
        std::size_t bit = 0;
        // Samples follow each other without gaps, highest bit first, and may straddle bytes. At 15
        // bits the second pixel starts at bit 15, the last bit of byte 1.
        for (std::size_t i = 0; i < 3 * std::size_t{w}; ++i) {
            const unsigned v = FromByteScale(line[i], n);
            for (int k = n - 1; k >= 0; --k, ++bit)
                if ((v >> k) & 1)
                    out[bit / 8] |= static_cast<BYTE>(0x80 >> (bit % 8));
        }
        break;
    }
    default: std::copy_n(line, 3 * std::size_t{w}, out);
    }
}

// Appends one row as PackBits packets: a count byte n from 0 to 127 is followed by n + 1 literal
// bytes, a negative one by a single byte to repeat 1 - n times. Runs are used from three equal
// bytes on; shorter repeats stay in the literals.
void PackBitsRow(const BYTE* row, std::size_t r, std::vector<BYTE>& out)
{
    std::size_t i = 0;
    while (i < r) {
        const std::size_t left = r - i;
        // One or two bytes cannot form a run of three, and the test below reads row[i + 2], so
        // they leave as a literal here.
        if (left <= 2) {
            out.push_back(static_cast<BYTE>(left - 1));
            out.insert(out.end(), row + i, row + r);
            return;
        }
        if (row[i] == row[i + 1] && row[i] == row[i + 2]) {
            std::size_t n = 3;
            while (i + n < r && row[i + n] == row[i])
                ++n;
            std::size_t rest = n;
            // A packet repeats at most 128 bytes, coded as -127. A run of 130 becomes 128 and 2,
            // the latter coded as -1; a run of 129 leaves one byte, which goes out as a literal
            // with count 0.
            for (; rest >= 128; rest -= 128) {
                out.push_back(static_cast<BYTE>(-127));
                out.push_back(row[i]);
            }
            if (rest >= 2) {
                out.push_back(static_cast<BYTE>(1 - static_cast<int>(rest)));
                out.push_back(row[i]);
            } else if (rest == 1) {
                out.push_back(0);
                out.push_back(row[i]);
            }
            i += n;
            continue;
        }
        std::size_t end = i + 1;
        // The literal stretch ends where three equal bytes begin, or at the end of the row.
        while (end < r && !(end + 2 < r && row[end] == row[end + 1] && row[end] == row[end + 2]))
            ++end;
        if (r - end < 3)
            end = r;
        for (std::size_t at = i; at < end;) {
            const std::size_t n = std::min<std::size_t>(128, end - at);
            out.push_back(static_cast<BYTE>(n - 1));
            out.insert(out.end(), row + at, row + at + n);
            at += n;
        }
        i = end;
    }
}

// A directory entry in memory. The value is either the number itself or the file offset of a block
// that holds the data, depending on type and count.
struct DirEntry {
    WORD tag;
    WORD type;
    DWORD count;
    DWORD value;
};

// Where the value of the entry with `tag` lies in the file: behind the entry count, and in its entry behind the
// tag, type and count.
std::uint64_t ValueField(const std::vector<DirEntry>& dir, WORD tag)
{
    // The tag must be in dir, since a missing one would give an address behind the last entry.
    // StripOffsets, at index 6, has its value 2 + 6 * 12 + 8 = 82 bytes after the directory start.
    const auto at = std::find_if(dir.begin(), dir.end(), [tag](const DirEntry& e) { return e.tag == tag; });
    return kFirstDirectory + 2 + std::uint64_t{kEntryBytes} * static_cast<std::uint64_t>(at - dir.begin()) + 8;
}

} // namespace

bool TiffCanWrite(const ImageShape& shape)
{
    return IsImageDepth(shape.bitsPixel);
}

// The offsets count from the start of the file, so out must stand at position 0, and it must allow
// patching of bytes already written. A read failure is passed on as it came; a cancelled save
// leaves an incomplete file behind.
Result TiffSave(ImageSource& image, Writer& out, Progress& progress, WORD fileType, const SaveContext& context)
{
    const ImageShape& shape = image.Shape();
    if (!TiffCanWrite(shape))
        return FmtFailure(FMTERR_WRITE);
    const WORD request = FmtCompression(fileType);
    const bool isTiff = FmtFormat(fileType) == FMT_TIFF;
    enum class Coding { Plain, Lzw, PackBits } coding = Coding::Plain;
    // CCITT and RLE requests become PackBits for 1-bit images and LZW for deeper ones. The
    // predictor and planar LZW requests are written as plain LZW, and the directory has no tag for
    // either. Other file types stay uncompressed.
    if (isTiff && (request == FMTC_CCITT || request == FMTC_RLE))
        coding = shape.bitsPixel == 1 ? Coding::PackBits : Coding::Lzw;
    else if (isTiff && request >= FMTC_LZW && request <= FMTC_LZWPLANARPREDICT)
        coding = Coding::Lzw;

    const bool rgb = shape.bitsPixel > 8;
    // 4 and 8 bits need a ColorMap unless the image is gray. 2 bits gets one even when gray, and 1
    // bit never does.
    const bool palette = !rgb && shape.bitsPixel != 1 && !(shape.Gray() && shape.bitsPixel != 2);
    const int sampleBits = rgb ? ChannelBits(shape.bitsPixel) : shape.bitsPixel;
    const std::size_t rowBytes = TiffRowBytes(shape.bitsPixel, shape.width);
    // Strips of about 10 KB; a longer row is a strip of its own.
    constexpr std::size_t kStripBytes = 10240;
    // A 24-bit image 640 wide has rows of 1920 bytes, so 10240 / 1920 = 5 rows per strip; a height
    // of 480 then gives 96 strips.
    DWORD rowsPerStrip = rowBytes >= kStripBytes ? 1 : static_cast<DWORD>(kStripBytes / rowBytes);
    std::size_t strips = (shape.height + rowsPerStrip - 1) / rowsPerStrip;
    // Two strips are merged into one, whose offset and count then fit in the directory entries
    // without separate arrays.
    if (strips <= 2) {
        rowsPerStrip = shape.height;
        strips = 1;
    }
    // Byte counts are SHORT unless a strip may pass 16 bits.
    const std::uint64_t plainStrip = std::uint64_t{rowsPerStrip} * rowBytes;
    // The count type is fixed before any strip is coded, so it rests on an upper bound. TIFF LZW
    // codes have at most 12 bits, or one and a half bytes per input byte; PackBits adds a count
    // byte per 128 literals in a row.
    const std::uint64_t worstStrip = coding == Coding::Lzw        ? plainStrip * 3 / 2 + 64
                                     : coding == Coding::PackBits ? plainStrip + rowsPerStrip * (rowBytes / 128 + 2)
                                                                  : plainStrip;
    const bool longCounts = worstStrip > 0xFFFF;
    const int countSize = longCounts ? 4 : 2;

    // Must equal the final size of dir, because each offset below starts from it.
    const int entries = palette ? 16 : 15;
    // The header, the entry count, the entries and the offset of a next directory, which is 0.
    const DWORD dataStart = kFirstDirectory + 2 + kEntryBytes * entries + 4;
    DWORD at = dataStart;
    const DWORD bitsPos = at;
    if (rgb)
        at += 6;
    const DWORD xresPos = at;
    const DWORD yresPos = at + 8;
    at += 16;
    const DWORD softwarePos = at;
    // The two extra bytes are the zeros written behind the text; the Software entry counts just
    // the first.
    at += static_cast<DWORD>(context.software.size()) + 2;
    const DWORD colorMapPos = at;
    const DWORD mapEntries = palette ? 1u << shape.bitsPixel : 0;
    at += 6 * mapEntries;
    const DWORD countsPos = at;
    // Several strips have an array of counts and then one of offsets: 96 strips with SHORT counts
    // take 192 + 384 bytes. With one strip both arrays are empty and the pixels start here.
    const DWORD offsetsPos = countsPos + (strips > 1 ? static_cast<DWORD>(countSize * strips) : 0);
    at = offsetsPos + (strips > 1 ? static_cast<DWORD>(4 * strips) : 0);
    const DWORD firstStrip = at;

    const WORD photometric = rgb ? kRgb : palette ? kPalette : kBlackIsZero;
    // The byte count of a single strip and the preview offset are 0 for now and are patched later.
    std::vector<DirEntry> dir = {
        {kNewSubfileType, kLong, 1, 0},
        {kImageWidth, kShort, 1, shape.width},
        {kImageLength, kShort, 1, shape.height},
        {kBitsPerSample, kShort, rgb ? 3u : 1u, rgb ? bitsPos : static_cast<DWORD>(sampleBits)},
        {kCompression, kShort, 1,
         coding == Coding::Plain ? kUncompressed
         : coding == Coding::Lzw ? kLzw
                                 : kPackBits},
        {kPhotometricInterpretation, kShort, 1, photometric},
        {kStripOffsets, kLong, static_cast<DWORD>(strips), strips > 1 ? offsetsPos : firstStrip},
        {kSamplesPerPixel, kShort, 1, rgb ? 3u : 1u},
        {kRowsPerStrip, kShort, 1, rowsPerStrip},
        {kStripByteCounts, longCounts ? kLong : kShort, static_cast<DWORD>(strips), strips > 1 ? countsPos : 0},
        {kXResolution, kRational, 1, xresPos},
        {kYResolution, kRational, 1, yresPos},
        {kResolutionUnit, kShort, 1, kInch},
        {kSoftware, kAscii, static_cast<DWORD>(context.software.size() + 1), softwarePos},
        {kPreviewTag, kLong, 1, 0},
    };
    if (palette)
        dir.push_back({kColorMap, kShort, 3 * mapEntries, colorMapPos});

    out.U16(kIntelOrder);
    out.U16(kMagic);
    out.U32(kFirstDirectory);
    out.U16(static_cast<WORD>(dir.size()));
    for (const DirEntry& e : dir) {
        out.U16(e.tag);
        out.U16(e.type);
        out.U32(e.count);
        // A lone SHORT sits in the first half of the four-byte value field, which is why a single
        // short strip count is later patched with 16 bits.
        if (e.type == kShort && e.count == 1) {
            out.U16(static_cast<WORD>(e.value));
            out.U16(0);
        } else {
            out.U32(e.value);
        }
    }
    out.U32(0);
    if (rgb)
        for (int i = 0; i < 3; ++i)
            out.U16(static_cast<WORD>(sampleBits));
    out.U32(shape.xDpi);
    out.U32(1);
    out.U32(shape.yDpi);
    out.U32(1);
    out.Text(context.software.c_str());
    out.U8(0);
    out.U8(0);
    if (palette) {
        ColorTable table = NominalColors(shape);
        // Gives levels 0 to 3 the grays 0, 85, 170 and 255, matching the rounding in FileRow.
        if (shape.bitsPixel == 2 && shape.Gray())
            for (int i = 0; i < 4; ++i)
                table[i] = Rgb(static_cast<BYTE>(85 * i), static_cast<BYTE>(85 * i), static_cast<BYTE>(85 * i));
        // A TIFF ColorMap holds the reds first, then the greens, then the blues. Multiplying by
        // 257 spreads a byte over 16 bits, so 255 becomes 65535.
        for (int c = 0; c < 3; ++c)
            for (DWORD i = 0; i < mapEntries; ++i) {
                const BYTE v = c == 0 ? table[i].red : c == 1 ? table[i].green : table[i].blue;
                out.U16(static_cast<WORD>(v * 257));
            }
    }
    // Reserves the room for the count and offset arrays, which are filled in after the strips.
    out.Zeros(firstStrip - static_cast<DWORD>(out.Tell()));
    if (!out)
        return FmtFailure(FMTERR_WRITE);

    // The file declares 1-bit images as black is zero, so an image with its light colour at 0 has
    // its bits flipped.
    const bool invert = shape.bitsPixel == 1 && LightColorZero(shape);
    const std::size_t pitch = StoredPitch(shape.bitsPixel, shape.width);
    std::vector<BYTE> lines(pitch * rowsPerStrip);
    std::vector<BYTE> data;
    std::vector<BYTE> coded;
    std::vector<DWORD> offsets(strips), counts(strips);
    progress.Range(static_cast<DWORD>(strips));
    LzwEncoder encoder(LzwFlavour::Tiff, 8, coded);
    for (std::size_t s = 0; s < strips; ++s) {
        const DWORD top = static_cast<DWORD>(s) * rowsPerStrip;
        // The last strip may be shorter: with 5 rows per strip and a height of 482, strip 96
        // starts at row 480 and has 2.
        const DWORD rows = std::min(rowsPerStrip, shape.height - top);
        if (const Result r = image.ReadRows(top, rows, lines.data(), pitch); r != kOk)
            return r;
        data.resize(rowBytes * rows);
        for (DWORD i = 0; i < rows; ++i)
            FileRow(shape, invert, lines.data() + i * pitch, data.data() + i * rowBytes, rowBytes);
        // Both coders append to this buffer, so the previous strip has to be dropped first.
        coded.clear();
        if (coding == Coding::Lzw) {
            encoder.Restart(); // each strip is a stream of its own
            encoder.Add(data);
            encoder.Finish();
        } else if (coding == Coding::PackBits) {
            // Rows are packed one at a time because TIFF does not let a PackBits run cross a row
            // boundary.
            for (DWORD i = 0; i < rows; ++i)
                PackBitsRow(data.data() + i * rowBytes, rowBytes, coded);
        }
        const std::vector<BYTE>& bytes = coding == Coding::Plain ? data : coded;
        offsets[s] = static_cast<DWORD>(out.Tell());
        counts[s] = static_cast<DWORD>(bytes.size());
        out.Bytes(bytes);
        if (!out)
            return FmtFailure(FMTERR_WRITE);
        if (!progress.Step(static_cast<DWORD>(s + 1)))
            return FMT_ESCAPE_RESULT;
    }
    if (strips == 1) {
        out.PatchU32(ValueField(dir, kStripOffsets), offsets[0]);
        // The width of the patch must follow the type already written in the entry.
        if (longCounts)
            out.PatchU32(ValueField(dir, kStripByteCounts), counts[0]);
        else
            out.PatchU16(ValueField(dir, kStripByteCounts), static_cast<WORD>(counts[0]));
    } else {
        // Counts come before offsets, as laid out at countsPos, low byte first: 9600 as a SHORT is
        // 0x80, 0x25.
        std::vector<BYTE> arrays;
        for (DWORD c : counts)
            for (int i = 0; i < countSize; ++i)
                arrays.push_back(static_cast<BYTE>(c >> (8 * i)));
        for (DWORD o : offsets)
            for (int i = 0; i < 4; ++i)
                arrays.push_back(static_cast<BYTE>(o >> (8 * i)));
        out.PatchAt(countsPos, arrays);
    }
    if (context.preview) {
        // If no preview can be built, the tag keeps its 0 and the save still succeeds.
        if (const auto picture = BuildPreview(image)) {
            const DWORD record = static_cast<DWORD>(out.Tell());
            // The record must be exactly 16 bytes long, as the header and then the bits follow it
            // directly and are found by these offsets.
            const DWORD headerAt = record + 16;
            const DWORD bitsAt = headerAt + static_cast<DWORD>(picture->header.size());
            out.Bytes(PreviewRecord(headerAt, static_cast<WORD>(picture->header.size()), bitsAt,
                                    static_cast<WORD>(picture->bits.size())));
            out.Bytes(picture->header);
            out.Bytes(picture->bits);
            out.PatchU32(ValueField(dir, kPreviewTag), record);
        }
    }
    return out.Flush() ? kOk : FmtFailure(FMTERR_WRITE);
}

} // namespace formats
