// File information readers of BMP, PCX, GIF, TIFF and TARGA, and the gray test of colour tables.
#include "file_info.h"

#include <vector>

#include "codecs.h"
#include "tiff_directory.h"

namespace formats {
namespace {

// Reads entries of 3 or 4 bytes and drops the fourth. With rgbOrder false the bytes 10, 20, 30 are
// blue, green, red and become Rgb(30, 20, 10). Entries beyond count stay zero. A file that ends
// early is not noticed here, so callers test the reader afterwards.
ColorTable ReadEntries(Reader& in, int count, int entryBytes, bool rgbOrder)
{
    ColorTable t{};
    for (int i = 0; i < count; ++i) {
        BYTE c[4] = {};
        for (int k = 0; k < entryBytes; ++k)
            c[k] = in.U8();
        t[i] = rgbOrder ? Rgb(c[0], c[1], c[2]) : Rgb(c[2], c[1], c[0]);
    }
    return t;
}

void FindTrailingPreview(Reader& in, std::uint64_t before, const std::string& suiteName, FileInfo& info)
{
    // Looks for the preview record in the 16 bytes that precede the last `before` bytes: a file of
    // 10000 bytes with before = 0 is read at 9984. The size test comes first because the unsigned
    // subtraction would wrap in a shorter file.
    if (in.Size() < before + 16)
        return;
    info.preview = ReadPreviewRecord(in, in.Size() - before - 16);
    // These formats take a software name only from here, so without a record the field keeps what
    // the caller put in it.
    if (info.preview)
        info.software = suiteName;
}

bool BmpFileInfo(Reader& in, const std::string& suiteName, FileInfo& info)
{
    in.Seek(sizeof(BITMAPFILEHEADER));
    const DWORD size = in.U32();
    // The header's size field tells the two layouts apart, and any other size is refused. This one
    // has 32-bit dimensions, a compression field, resolutions and colour entries of 4 bytes.
    if (size == sizeof(BITMAPINFOHEADER)) {
        info.width = in.U32();
        info.height = in.U32();
        in.U16();
        const WORD bits = in.U16();
        const DWORD compression = in.U32();
        in.U32();
        const DWORD xppm = in.U32();
        const DWORD yppm = in.U32();
        // Passes the last two header fields, so that the colour table is read from offset 54 (14 +
        // 40).
        in.Seek(sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER));
        switch (bits) {
        case 1: info.kind = IMGKIND_BW; break;
        case 4: info.kind = IsGrayTable(ReadEntries(in, 16, 4, false), 4) ? IMGKIND_GRAY16 : IMGKIND_INDEX16; break;
        case 8: info.kind = IsGrayTable(ReadEntries(in, 256, 4, false), 8) ? IMGKIND_GRAY256 : IMGKIND_INDEX256; break;
        case 24: info.kind = IMGKIND_RGB24; break;
        default: return false;
        }
        info.fileType = compression != 0 ? FmtFileType(FMT_BMP, FMTC_RLE) : FMT_BMP;
        info.xDpi = CutDpiOf(xppm);
        info.yDpi = CutDpiOf(yppm);
    } else if (size == sizeof(BITMAPCOREHEADER)) {
        // The older header has 16-bit dimensions and colour entries of 3 bytes. It stores neither
        // compression nor resolution, so both dpi fields keep their initial values.
        info.width = in.U16();
        info.height = in.U16();
        info.planes = static_cast<BYTE>(in.U16());
        const WORD bits = in.U16();
        switch (bits) {
        case 1: info.kind = IMGKIND_BW; break;
        case 4: info.kind = IsGrayTable(ReadEntries(in, 16, 3, false), 4) ? IMGKIND_GRAY16 : IMGKIND_INDEX16; break;
        case 8: info.kind = IsGrayTable(ReadEntries(in, 256, 3, false), 8) ? IMGKIND_GRAY256 : IMGKIND_INDEX256; break;
        case 24: info.kind = IMGKIND_RGB24; break;
        default: return false;
        }
        info.fileType = FMT_BMP;
    } else {
        return false;
    }
    // One test covers the header and the colour table, since a kind worked out from a cut-off
    // table must not be reported.
    if (!in)
        return false;
    FindTrailingPreview(in, 0, suiteName, info);
    return true;
}

bool PcxFileInfo(Reader& in, const std::string& suiteName, FileInfo& info)
{
    std::array<BYTE, pcx::kHeaderBytes> h{};
    in.Read(h);
    if (!in)
        return false;
    // Words are stored low byte first: the bytes 0x80, 0x02 give 0x0280, which is 640.
    const auto word = [&](int at) { return static_cast<DWORD>(h[at] | h[at + 1] << 8); };
    info.fileType = FmtFileType(FMT_PCX, FMTC_RLE);
    // Tested before subtracting, because the unsigned difference would wrap. The corners are
    // inclusive, so 0 to 639 makes a width of 640.
    if (word(pcx::kXmax) < word(pcx::kXmin) || word(pcx::kYmax) < word(pcx::kYmin))
        return false;
    info.width = word(pcx::kXmax) - word(pcx::kXmin) + 1;
    info.height = word(pcx::kYmax) - word(pcx::kYmin) + 1;
    info.planes = h[pcx::kNPlanes];
    // Only the total depth counts: four planes of 1 bit and one plane of 4 bits both give 4, and
    // three planes of 8 bits give 24.
    const int product = h[pcx::kNPlanes] * h[pcx::kBitsPerPixel];
    bool paletteAtEnd = false;
    switch (product) {
    case 1: info.kind = IMGKIND_BW; break;
    case 2: info.kind = IMGKIND_INDEX4; break;
    case 4: {
        ColorTable t{};
        const BYTE* map = h.data() + pcx::kColormap;
        for (std::size_t i = 0; i < 16; ++i)
            t[i] = Rgb(map[3 * i], map[3 * i + 1], map[3 * i + 2]);
        info.kind = IsGrayTable(t, 4) ? IMGKIND_GRAY16 : IMGKIND_INDEX16;
        break;
    }
    case 8: {
        // A 256-colour palette sits at the very end of the file, so the preview record has to be
        // sought in front of it. The size test keeps the seek position from wrapping.
        paletteAtEnd = true;
        if (in.Size() < pcx::kPaletteEntriesBytes)
            return false;
        in.Seek(in.Size() - pcx::kPaletteEntriesBytes);
        info.kind = IsGrayTable(ReadEntries(in, 256, 3, true), 8) ? IMGKIND_GRAY256 : IMGKIND_INDEX256;
        break;
    }
    case 24: info.kind = IMGKIND_RGB24; break;
    default: return false;
    }
    // A resolution above the limit is reported as 0 instead of being passed on.
    info.xDpi = word(pcx::kHDpi) > pcx::kMaxDpi ? 0 : static_cast<WORD>(word(pcx::kHDpi));
    info.yDpi = word(pcx::kVDpi) > pcx::kMaxDpi ? 0 : static_cast<WORD>(word(pcx::kVDpi));
    FindTrailingPreview(in, paletteAtEnd ? pcx::kPaletteBytes : 0, suiteName, info);
    return static_cast<bool>(in);
}

bool GifFileInfo(Reader& in, const std::string& suiteName, FileInfo& info)
{
    std::array<BYTE, 13> h{};
    in.Read(h);
    info.fileType = FmtFileType(FMT_GIF, FMTC_LZW);
    // The low three bits give a table of 2 << code entries of 3 bytes each. Codes 0 and 1 skip 6
    // and 12 bytes, since their kind needs no look at the colours; 3 and 7 read the table to tell
    // gray from indexed.
    switch (h[10] & 7) {
    case 0:
        in.Skip(6);
        info.kind = IMGKIND_BW;
        break;
    case 1:
        in.Skip(12);
        info.kind = IMGKIND_INDEX4;
        break;
    case 3: info.kind = IsGrayTable(ReadEntries(in, 16, 3, true), 4) ? IMGKIND_GRAY16 : IMGKIND_INDEX16; break;
    case 7: info.kind = IsGrayTable(ReadEntries(in, 256, 3, true), 8) ? IMGKIND_GRAY256 : IMGKIND_INDEX256; break;
    default: return false;
    }
    for (;;) {
        const BYTE b = in.U8();
        if (!in)
            return false;
        if (b == ',')
            break;
        if (b != '!')
            return false;
        // An extension is a label followed by sub-blocks, each led by its length, up to a length
        // of zero. Testing the reader as well ends the loop when the file stops inside one.
        in.U8();
        for (BYTE n = in.U8(); n != 0 && in; n = in.U8())
            in.Skip(n);
    }
    // Steps over the image's left and top position. The size reported is that of the first image,
    // not of the logical screen in the header.
    in.Skip(4);
    info.width = in.U16();
    info.height = in.U16();
    if (!in)
        return false;
    FindTrailingPreview(in, 0, suiteName, info);
    return true;
}

bool TiffFileInfo(Reader& in, FileInfo& info)
{
    TiffDirectory dir;
    if (ReadTiffDirectory(in, dir) != kOk)
        return false;
    // CCITT and PackBits data are accepted only for such one-bit, one-sample images; LZW instead
    // requires samples stored together in one plane.
    const bool bilevel = dir.bitsPerSample == 1 && dir.samplesPerPixel == 1;
    switch (dir.compression) {
    case tiff::kUncompressed: info.fileType = FMT_TIFF; break;
    case tiff::kCcitt:
        if (!bilevel)
            return false;
        info.fileType = FmtFileType(FMT_TIFF, FMTC_CCITT);
        break;
    case tiff::kLzw:
        if (dir.planarConfig != tiff::kChunky)
            return false;
        info.fileType =
            FmtFileType(FMT_TIFF, dir.predictor == tiff::kHorizontalDifferencing ? FMTC_LZWPREDICT : FMTC_LZW);
        break;
    case tiff::kPackBits:
        if (!bilevel)
            return false;
        info.fileType = FmtFileType(FMT_TIFF, FMTC_RLE);
        break;
    default: return false;
    }
    // Bits per pixel over all samples, so three samples of 8 bits give 24. At 4 and 8 bits the
    // photometric value, not the colour table, decides between gray and indexed.
    const unsigned bits = unsigned{dir.bitsPerSample} * dir.samplesPerPixel;
    switch (bits) {
    case 1: info.kind = IMGKIND_BW; break;
    case 2: info.kind = IMGKIND_INDEX4; break;
    case 4:
    case 8:
        if (dir.photometric == tiff::kPalette)
            info.kind = bits == 4 ? IMGKIND_INDEX16 : IMGKIND_INDEX256;
        else if (dir.photometric == tiff::kWhiteIsZero || dir.photometric == tiff::kBlackIsZero)
            info.kind = bits == 4 ? IMGKIND_GRAY16 : IMGKIND_GRAY256;
        else
            return false;
        break;
    case 12: info.kind = IMGKIND_RGB12; break;
    case 18: info.kind = IMGKIND_RGB18; break;
    case 24: info.kind = IMGKIND_RGB24; break;
    default: return false;
    }
    info.width = dir.width;
    info.height = dir.height;
    info.xDpi = dir.xDpi;
    info.yDpi = dir.yDpi;
    if (dir.hasPreview)
        info.preview = ReadPreviewRecord(in, dir.previewOffset);
    if (dir.softwareLength > 0) {
        // At most 127 bytes are taken, so a length of 200 is cut. ReadSome allows the file to end
        // sooner, and the text stops at the first zero byte.
        std::vector<BYTE> text(std::min<DWORD>(dir.softwareLength, 127));
        in.Seek(dir.softwareOffset);
        const std::size_t got = in.ReadSome(text);
        info.software.assign(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(got));
        if (const auto nul = info.software.find('\0'); nul != std::string::npos)
            info.software.resize(nul);
    }
    return true;
}

bool TgaFileInfo(Reader& in, FileInfo& info)
{
    if (in.Size() < 7)
        return false;
    const bool valid = TgaHeaderValid(in);
    // The validity check reads from the same reader, so the position is set back before the fields
    // are taken in order.
    in.Seek(0);
    in.U8(); // the ID's length
    const BYTE mapType = in.U8();
    const BYTE type = in.U8();
    in.Skip(9); // the colour map's description and the image's origin
    info.width = in.U16();
    info.height = in.U16();
    const BYTE depth = in.U8();
    if (!in || !valid)
        return false;
    if (!tga::IsReadType(type))
        return false;
    info.fileType = tga::IsRunLength(type) ? FmtFileType(FMT_TGA, FMTC_TGARLE) : FMT_TGA;
    switch (depth) {
    case 1: info.kind = IMGKIND_BW; break;
    // Eight bits alone do not tell indexed from gray; the presence of a colour map does.
    case 8: info.kind = mapType != 0 ? IMGKIND_INDEX256 : IMGKIND_GRAY256; break;
    case 16: info.kind = IMGKIND_RGB15; break;
    case 24: info.kind = IMGKIND_RGB24; break;
    case 32: info.kind = IMGKIND_RGB32; break;
    default: return false;
    }
    return true;
}

} // namespace

// The table must have at least 2^bits entries. Neighbours may be equal, so an all-black table
// passes, while a ramp from white to black fails and its image counts as indexed. The last entry
// has no successor to compare with.
bool IsGrayTable(const ColorTable& table, int bits)
{
    const int n = 1 << bits;
    for (int i = 0; i < n; ++i) {
        if (table[i].green != table[i].red || table[i].blue != table[i].red)
            return false;
        if (i + 1 < n && table[i].red > table[i + 1].red)
            return false;
    }
    return true;
}

bool ReadFileInfo(Reader& in, const std::string& suiteName, FileInfo& info)
{
    // Zeroed so that the tests below read defined bytes even when the file is shorter than ten.
    // The seek back matters because each reader starts from the first byte. When a reader returns
    // false, info may already be partly filled.
    std::array<BYTE, 10> head{};
    in.ReadSome(head);
    in.Seek(0);
    if (head[pcx::kManufacturer] == pcx::kZsoft && head[pcx::kEncoding] == 1)
        return PcxFileInfo(in, suiteName, info);
    if (head[0] == 'B' && head[1] == 'M')
        return BmpFileInfo(in, suiteName, info);
    if (head[0] == 'G' && head[1] == 'I' && head[2] == 'F')
        return GifFileInfo(in, suiteName, info);
    if (head[0] == 'I' && head[1] == 'I' && head[2] == '*' && head[3] == 0)
        return TiffFileInfo(in, info);
    return TgaFileInfo(in, info);
}

} // namespace formats
