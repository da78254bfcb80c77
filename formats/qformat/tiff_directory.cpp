// Parsing of the first TIFF directory: each entry's values by type, bounded counts, and the checks that keep a file
// that would load scrambled from loading at all.
#include "tiff_directory.h"

#include "default_palettes.h"

namespace formats {
namespace {

using namespace tiff;

// Reads the first directory of a TIFF file into a plain structure and then decides whether the
// picture it describes can be loaded. ReadTiffDirectory has to run first: it collects the tag
// values and refuses data it cannot read. DescribeTiff then applies the rules between tags and
// fills in the image shape and the length of a file row, without touching the file. TiffStripRows
// tells how many image rows one strip holds, using the same limit on rows per strip as
// DescribeTiff.
constexpr DWORD kMaxStrips = 1u << 20;

int TypeSize(WORD type)
{
    switch (type) {
    case kByte:
    case kAscii: return 1;
    case kShort: return 2;
    case kLong: return 4;
    case kRational: return 8;
    default: return 0;
    }
}

// Values of up to 4 bytes in all sit in the value field itself, larger ones at the offset it
// holds, so both the field's content and its position are kept.
struct Entry {
    WORD tag;
    WORD type;
    DWORD count;
    DWORD valueField; // raw 4 bytes
    DWORD valuePos;   // file position of the value field
};

// Reads `count` integer values of the entry (BYTE, SHORT or LONG) into out, from the value field or its offset.
bool ReadValues(Reader& in, const Entry& e, std::vector<DWORD>& out, DWORD maxCount)
{
    const int size = TypeSize(e.type);
    // A zero or excessive count is refused before the vector is sized, so `out` stays as it was
    // and maxCount bounds the allocation.
    if ((e.type != kByte && e.type != kShort && e.type != kLong) || e.count == 0 || e.count > maxCount)
        return false;
    const std::uint64_t bytes = std::uint64_t{e.count} * size;
    // Two SHORTs fill 4 bytes and are read in place; three take 6 and are found at the offset.
    in.Seek(bytes <= 4 ? e.valuePos : e.valueField);
    out.resize(e.count);
    for (DWORD& v : out)
        v = e.type == kByte ? in.U8() : e.type == kShort ? in.U16() : in.U32();
    return static_cast<bool>(in);
}

bool ReadOne(Reader& in, const Entry& e, DWORD& value)
{
    std::vector<DWORD> v;
    // An entry with several values is accepted and its first one used; on failure `value` keeps
    // what it had.
    if (!ReadValues(in, e, v, 0xFFFF))
        return false;
    value = v[0];
    return true;
}

WORD RationalDpi(Reader& in, const Entry& e, WORD unit, bool& ok)
{
    if (e.type != kRational || e.count < 1) {
        ok = false;
        return 0;
    }
    in.Seek(e.valueField);
    const DWORD num = in.U32();
    const DWORD den = in.U32();
    if (!in) {
        ok = false;
        return 0;
    }
    // A zero denominator counts as an unknown resolution, not as a broken file, so `ok` is left
    // alone.
    if (den == 0)
        return 0;
    // The division drops fractions before the unit is converted: 118 per centimetre gives 29972 /
    // 100 = 299 dpi. Units other than these two give 0.
    DWORD dpi = 0;
    if (unit == kInch)
        dpi = num / den;
    else if (unit == kCentimetre)
        dpi = num / den * 254 / 100; // 2.54 cm an inch
    return static_cast<WORD>(std::min<DWORD>(dpi, 0xFFFF));
}

} // namespace

Result ReadTiffDirectory(Reader& in, TiffDirectory& out)
{
    in.Seek(0);
    const WORD order = in.U16();
    const WORD magic = in.U16();
    const DWORD ifd = in.U32();
    if (!in || order != kIntelOrder || magic != kMagic)
        return FmtFailure(FMTERR_NOTTIF);
    in.Seek(ifd);
    const WORD count = in.U16();
    if (!in || count == 0 || ifd + 2 + std::uint64_t{count} * kEntryBytes > in.Size())
        return FmtFailure(FMTERR_READ);
    std::vector<Entry> entries(count);
    // All entries are read before any value is fetched, because fetching seeks away from the
    // table.
    for (Entry& e : entries) {
        e.tag = in.U16();
        e.type = in.U16();
        e.count = in.U32();
        e.valuePos = static_cast<DWORD>(in.Tell());
        e.valueField = in.U32();
    }
    if (!in)
        return FmtFailure(FMTERR_READ);

    // Failures are collected in `ok` and the loop goes on; the directory is refused at the end, so
    // `out` may be partly filled when this fails.
    bool ok = true;
    const Entry* xres = nullptr;
    const Entry* yres = nullptr;
    for (const Entry& e : entries) {
        DWORD v = 0;
        std::vector<DWORD> values;
        switch (e.tag) {
        case kImageWidth: ok &= out.hasWidth = ReadOne(in, e, out.width); break;
        case kImageLength: ok &= out.hasHeight = ReadOne(in, e, out.height); break;
        case kBitsPerSample:
            ok &= ReadValues(in, e, values, 16);
            if (!values.empty()) {
                out.bitsPerSample = static_cast<WORD>(values[0]);
                for (DWORD b : values)
                    out.mixedBits |= b != values[0];
            }
            break;
        case kCompression:
            ok &= ReadOne(in, e, v);
            out.compression = static_cast<WORD>(v);
            break;
        case kPhotometricInterpretation:
            ok &= ReadOne(in, e, v);
            // The mask keeps a value from the file from turning negative, which DescribeTiff takes
            // as a missing tag.
            out.photometric = static_cast<int>(v & 0xFFFF);
            break;
        case kStripOffsets: ok &= ReadValues(in, e, out.stripOffsets, kMaxStrips); break;
        case kSamplesPerPixel:
            ok &= ReadOne(in, e, v);
            out.samplesPerPixel = static_cast<WORD>(v);
            break;
        case kRowsPerStrip: ok &= ReadOne(in, e, out.rowsPerStrip); break;
        case kStripByteCounts: ok &= ReadValues(in, e, out.stripByteCounts, kMaxStrips); break;
        // Only remembered here, since the unit needed to convert it comes in a later tag.
        case kXResolution: xres = &e; break;
        case kYResolution: yres = &e; break;
        case kPlanarConfiguration:
            ok &= ReadOne(in, e, v);
            out.planarConfig = static_cast<WORD>(v);
            break;
        case kResolutionUnit:
            ok &= ReadOne(in, e, v);
            out.resolutionUnit = static_cast<WORD>(v);
            break;
        case kSoftware:
            out.softwareLength = e.count;
            out.softwareOffset = e.count <= 4 ? e.valuePos : e.valueField;
            break;
        case kPredictor:
            ok &= ReadOne(in, e, v);
            out.predictor = static_cast<WORD>(v);
            break;
        case kColorMap:
            ok &= ReadValues(in, e, values, 3 * 256);
            out.colorMap.assign(values.begin(), values.end());
            break;
        case kTileWidth:
        case kTileLength:
        case kTileOffsets:
        case kTileByteCounts: out.tiled = true; break;
        case kPreviewTag:
            out.hasPreview = true;
            out.previewEntryPos = e.valuePos;
            out.previewOffset = e.valueField;
            break;
        default: break;
        }
    }
    // One resolution without the other is ignored.
    if (xres && yres) {
        out.xDpi = RationalDpi(in, *xres, out.resolutionUnit, ok);
        out.yDpi = RationalDpi(in, *yres, out.resolutionUnit, ok);
    }
    if (!ok || !in)
        return FmtFailure(FMTERR_READ);
    return kOk;
}

DWORD TiffStripRows(const TiffDirectory& dir, std::size_t index)
{
    // RowsPerStrip may be far larger than the image, so it is cut to the height. With 100 rows in
    // strips of 32, strip 3 has 4 rows and strip 4 has none.
    const DWORD perStrip = std::min(dir.rowsPerStrip, dir.height);
    const std::uint64_t before = std::uint64_t{perStrip} * index;
    if (before >= dir.height)
        return 0;
    return static_cast<DWORD>(std::min<std::uint64_t>(perStrip, dir.height - before));
}

Result DescribeTiff(const TiffDirectory& dir, ImageShape& shape, std::size_t& fileRowBytes)
{
    if (dir.planarConfig >= 2)
        return FmtFailure(FMTERR_READ);
    // Required tags, one or three samples, strips only, and equal bits in every sample.
    if (!dir.hasWidth || !dir.hasHeight || dir.photometric < 0 || dir.stripOffsets.empty() || dir.tiled ||
        dir.mixedBits || (dir.samplesPerPixel != 1 && dir.samplesPerPixel != 3))
        return FmtFailure(FMTERR_NOTTIF);
    // Several strips need RowsPerStrip, and the strips must cover the image.
    const DWORD perStrip = std::min(dir.rowsPerStrip, dir.height);
    // Three strips of 32 rows do not cover 100 rows and are refused. Byte counts may be left out,
    // but a list shorter than the offsets is not accepted.
    if (perStrip == 0 || std::uint64_t{dir.stripOffsets.size()} * perStrip < dir.height ||
        (!dir.stripByteCounts.empty() && dir.stripByteCounts.size() < dir.stripOffsets.size()))
        return FmtFailure(FMTERR_NOTTIF);

    const int bits = dir.bitsPerSample;
    const bool bilevel = bits == 1 && dir.samplesPerPixel == 1;
    shape = {};
    shape.width = dir.width;
    shape.height = dir.height;
    shape.xDpi = dir.xDpi;
    shape.yDpi = dir.yDpi;
    switch (dir.compression) {
    case kUncompressed: shape.fileType = FMT_TIFF; break;
    case kLzw: shape.fileType = FmtFileType(FMT_TIFF, dir.planarConfig == kChunky ? FMTC_LZW : FMTC_LZWPLANAR); break;
    case kPackBits:
        if (!bilevel)
            return FmtFailure(FMTERR_NOTTIF);
        shape.fileType = FmtFileType(FMT_TIFF, FMTC_RLE);
        break;
    default: return FmtFailure(FMTERR_NOTTIF);
    }
    if (dir.predictor != kNoPredictor &&
        (dir.compression != kLzw || dir.predictor != kHorizontalDifferencing || bits != 8))
        return FmtFailure(FMTERR_NOTTIF);

    switch (dir.photometric) {
    // Both gray senses yield the same shape, so code that decodes the pixels must look at
    // dir.photometric to tell them apart.
    case kWhiteIsZero:
    case kBlackIsZero:
        if (dir.samplesPerPixel != 1)
            return FmtFailure(FMTERR_NOTTIF);
        if (bits == 1) {
            shape.bitsPixel = 1;
            shape.colorsUsed = 2;
            DefaultPalette(0, shape.colors);
        } else if (bits == 4 || bits == 8) {
            shape.bitsPixel = static_cast<WORD>(bits);
            shape.colorsUsed = static_cast<WORD>(1 << bits);
            shape.flags = kGrayFlag;
            GrayRamp(256, shape.colors);
        } else {
            return FmtFailure(FMTERR_NOTTIF);
        }
        break;
    case kRgb:
        if (dir.samplesPerPixel != 3 || (bits != 4 && bits != 6 && bits != 8))
            return FmtFailure(FMTERR_NOTTIF);
        shape.bitsPixel = static_cast<WORD>(3 * bits);
        DefaultPalette(6, shape.colors);
        break;
    case kPalette: {
        if (dir.samplesPerPixel != 1 || (bits != 1 && bits != 2 && bits != 4 && bits != 8))
            return FmtFailure(FMTERR_NOTTIF);
        const std::size_t entries = std::size_t{1} << bits;
        if (dir.colorMap.size() < 3 * entries)
            return FmtFailure(FMTERR_NOTTIF);
        shape.bitsPixel = static_cast<WORD>(bits);
        shape.colorsUsed = static_cast<WORD>(entries);
        // All reds come first, then greens, then blues. The step is a third of the actual table,
        // so a 4-bit image with 768 values has its greens from 256 on. Components are 16-bit, and
        // the high byte is kept.
        const std::size_t third = dir.colorMap.size() / 3;
        for (std::size_t i = 0; i < entries; ++i)
            shape.colors[i] =
                Rgb(static_cast<BYTE>(dir.colorMap[i] >> 8), static_cast<BYTE>(dir.colorMap[third + i] >> 8),
                    static_cast<BYTE>(dir.colorMap[2 * third + i] >> 8));
        break;
    }
    default: return FmtFailure(FMTERR_NOTTIF);
    }
    if ((dir.compression == kCcitt || dir.compression == kPackBits) && !bilevel)
        return FmtFailure(FMTERR_NOTTIF);
    shape.colorsImportant = shape.colorsUsed;
    if (!IsStorable(shape.width, shape.height, shape.bitsPixel))
        return FmtFailure(FMTERR_NOTTIF);
    // Rounded up to whole bytes: 10 pixels of three 4-bit samples are 120 bits or 15 bytes, and 10
    // one-bit pixels take 2.
    fileRowBytes = (static_cast<std::size_t>(shape.width) * bits * dir.samplesPerPixel + 7) / 8;
    return kOk;
}

} // namespace formats
