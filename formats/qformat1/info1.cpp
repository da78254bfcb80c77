// File information of QFORMAT1's formats. No preview is ever supplied.
#include <cstring>
#include <new>

#include "../common/kernel_file.h"
#include "library1.h"

namespace formats {
namespace {

// Fills a file-information record from headers where it can, without decoding the picture.
// QIV_FMT1_READFILEINFO opens the file, has DetectFormat1 name the format, rewinds, and lets the
// matching branch fill an Info1; the caller's record receives those values only if the branch
// succeeds. Icons and cursors are the exception, since IconInfo loads the image in order to
// describe the entry chosen for this screen. Info1's defaults matter: one plane, and a resolution
// taken from the screen unless a format clears screenResolution.
struct Info1 {
    WORD fileType = 0;
    std::string software;
    DWORD width = 0, height = 0;
    int kind = 0;
    BYTE planes = 1;
    WORD xDpi = 0, yDpi = 0;
    bool screenResolution = true;
};

bool SunInfo(Reader& in, Info1& info)
{
    // Read as big-endian. If it matches the swapped constant, the file was written low byte first
    // and field reads the remaining words that way.
    const DWORD magic = in.U32be();
    const bool little = magic == kSunMagicSwapped;
    const auto field = [&]() { return little ? in.U32() : in.U32be(); };
    info.width = field();
    info.height = field();
    const DWORD depth = field();
    // The data length is not reported, but must be consumed so that the type comes next.
    field();
    const DWORD type = field();
    const DWORD mapType = field();
    const DWORD mapLength = field();
    if (!in)
        return false;
    info.fileType = type == 2 ? FmtFileType(FMT_RAS, FMTC_RLE) : FMT_RAS;
    switch (depth) {
    case 1: info.kind = IMGKIND_BW; break;
    // At 8 bits, no colour map means greys. A map of 48 bytes is 16 colours of 3 bytes, so it
    // counts as a 16-colour image.
    case 8: info.kind = mapType == 0 ? IMGKIND_GRAY256 : mapLength == 48 ? IMGKIND_INDEX16 : IMGKIND_INDEX256; break;
    case 24: info.kind = IMGKIND_RGB24; break;
    default: return false;
    }
    return true;
}

bool GemInfo(Reader& in, Info1& info)
{
    std::array<WORD, gem::kWords> h{};
    for (WORD& w : h)
        w = in.U16be();
    const WORD planes = h[gem::kPlanes];
    // The reads are checked once here, as a header cut short shows in the reader's state.
    if (!in || (planes != 1 && planes != 4))
        return false;
    info.fileType = FmtFileType(FMT_IMG, FMTC_RLE);
    info.width = h[gem::kLineWidth];
    info.height = h[gem::kLines];
    info.kind = planes == 1 ? IMGKIND_BW : IMGKIND_INDEX16;
    info.planes = static_cast<BYTE>(planes);
    info.xDpi = gem::ResolutionOf(h[gem::kPixelWidth]);
    info.yDpi = gem::ResolutionOf(h[gem::kPixelHeight]);
    // The header states the pixel size, so the values just derived from it must not be replaced by
    // the screen's.
    info.screenResolution = false;
    return true;
}

// Walks the directory for a DIB, which settles the answer at once wherever it stands. A metafile
// met on the way is merely remembered and described if no DIB turns up.
bool ClipboardInfo(Reader& in, Info1& info)
{
    if (in.U16() != clipfile::kFileId)
        return false;
    const WORD count = in.U16();
    info.fileType = FMT_CLP;
    info.software = Format1String(text1::kClipboardViewer);
    DWORD metafileAt = 0, metafileLength = 0;
    for (WORD i = 0; i < count; ++i) {
        // Sought afresh for each entry, because just the first 10 bytes of an entry are read.
        in.Seek(clipfile::EntryAt(i));
        const WORD format = in.U16();
        const DWORD length = in.U32();
        const DWORD offset = in.U32();
        if (!in)
            break;
        if (format == CF_DIB) {
            in.Seek(offset);
            if (in.U32() != sizeof(BITMAPINFOHEADER))
                return false;
            info.width = in.U32();
            info.height = in.U32();
            in.U16();
            const WORD bits = in.U16();
            const DWORD compression = in.U32();
            // The image size is skipped to reach the two resolutions behind it.
            in.U32();
            const DWORD xppm = in.U32(), yppm = in.U32();
            if (!in)
                return false;
            switch (bits) {
            case 1: info.kind = IMGKIND_BW; break;
            case 4: info.kind = IMGKIND_INDEX16; break;
            case 8: info.kind = IMGKIND_INDEX256; break;
            case 24: info.kind = IMGKIND_RGB24; break;
            default: return false;
            }
            // Any compression at all is reported as the RLE variant.
            if (compression != 0)
                info.fileType = FmtFileType(FMT_CLP, FMTC_RLE);
            // Both values must be given; if either is 0, the screen's resolution is reported
            // instead.
            if (xppm != 0 && yppm != 0) {
                info.xDpi = CutDpiOf(xppm);
                info.yDpi = CutDpiOf(yppm);
                info.screenResolution = false;
            }
            return true;
        }
        // Keeps the first metafile that has a length; the search goes on, as a later DIB takes
        // precedence.
        if (format == CF_METAFILEPICT && metafileLength == 0) {
            metafileAt = offset;
            metafileLength = length;
        }
    }
    // Eight bytes are the 16-bit METAFILEPICT: mapping mode, two extents and a handle. With no
    // metafile found the length is still 0 and fails here too.
    if (metafileLength < 8)
        return false;
    // A metafile picture: its extents.
    in.Seek(metafileAt + 2);
    info.width = static_cast<std::int16_t>(in.U16());
    info.height = static_cast<std::int16_t>(in.U16());
    info.kind = IMGKIND_METAFILE;
    info.planes = 0;
    return static_cast<bool>(in);
}

// Runs the real loader into a temporary Raster, so size and kind belong to the entry that loading
// would pick on the same screen, and a file whose chosen image cannot be loaded yields no
// information.
bool IconInfo(Reader& in, Info1& info, bool cursor)
{
    Raster image;
    NoProgress progress;
    Found1 found;
    if (LoadIconFile(in, image, progress, QueryScreen(), cursor, &found).result != 0)
        return false;
    info.fileType = cursor ? FMT_CUR : FMT_ICO;
    info.software = Format1String(text1::kWindows);
    info.width = image.Shape().width;
    info.height = image.Shape().height;
    // The loader accepts cursors of 1 bit alone, so their kind is fixed.
    info.kind = cursor ? IMGKIND_BW : found.kind;
    info.planes = found.planes;
    return true;
}

} // namespace
} // namespace formats

using namespace formats;

extern "C" WORD QIV_FMT1_READFILEINFO(FMTFILEINFO* record)
{
    if (!record)
        return 0;
    WORD result = 0;
    try {
        KernelFile file = KernelFile::OpenRead(record->lpszPath);
        if (file) {
            KernelFileSource source(file.Get());
            Reader in(source, kHeaderBuffer);
            const int format = DetectFormat1(in);
            // Detection has moved the reader, and the branches below expect to start at byte 0.
            in.Seek(0);
            Info1 info;
            bool ok = false;
            switch (format) {
            case FMT_MSP:
                // The four identifying bytes come before the two 16-bit dimensions.
                in.Skip(4);
                info.width = in.U16();
                info.height = in.U16();
                info.fileType = FmtFileType(FMT_MSP, FMTC_RLE);
                ok = static_cast<bool>(in);
                break;
            case FMT_RAS: ok = SunInfo(in, info); break;
            case FMT_IMG: ok = GemInfo(in, info); break;
            case FMT_MAC:
                info.fileType = FmtFileType(FMT_MAC, FMTC_RLE);
                info.software = Format1String(text1::kMacPaint);
                // The picture size is fixed for this format, so nothing is read from the file.
                info.width = 576;
                info.height = 720;
                ok = true;
                break;
            case FMT_CLP: ok = ClipboardInfo(in, info); break;
            case FMT_ICO:
            case FMT_CUR: ok = IconInfo(in, info, format == FMT_CUR); break;
            default: break;
            }
            if (ok) {
                WORD date = 0, time = 0;
                DosGetFileTime(file.Get(), &date, &time);
                record->wDate = date;
                // A size beyond 32 bits is reported as 0xFFFFFFFF and not as its low half.
                record->dwFileSize = static_cast<DWORD>(std::min<std::uint64_t>(source.Size(), 0xFFFFFFFF));
                record->wFileType = info.fileType;
                std::memset(record->szSoftware, 0, sizeof record->szSoftware);
                // The copy stops one byte short of the field, so the zero fill above leaves a
                // terminator even when the name is cut.
                std::strncpy(record->szSoftware, info.software.c_str(), sizeof record->szSoftware - 1);
                record->dwWidth = info.width;
                record->dwHeight = info.height;
                record->wImageKind = static_cast<std::int16_t>(info.kind);
                record->bPlanes = info.planes;
                if (info.screenResolution)
                    ScreenResolution(info.xDpi, info.yDpi);
                record->wXResolution = info.xDpi;
                record->wYResolution = info.yDpi;
                result = 1;
            }
        }
    } catch (const std::bad_alloc&) {
        // Running out of memory becomes the ordinary failure value, as this exception must not
        // pass through the C interface.
        result = 0;
    }
    // Placed after the try block so that the preview handles are cleared on failure as well as on
    // success.
    record->hPreviewHeader = HGLOBAL{};
    record->hPreviewBits = HGLOBAL{};
    return result;
}
