// Partial access to uncompressed TIFF files: a test, a 72 x 72 thumbnail, loading a rectangle, and writing an image
// into a rectangle of the file through a complete copy that then replaces it.
#include <cmath>
#include <cstring>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include <windows.h>

#include "../common/dib_header.h"
#include "../common/kernel_file.h"
#include "../common/mms_image.h"
#include "../common/pixels.h"
#include "../common/progress_window.h"
#include "../common/replacement_file.h"
#include "default_palettes.h"
#include "dibutil.h"
#include "gray_mark.h"
#include "library.h"
#include "qformat_ids.h"
#include "tiff_directory.h"

namespace formats {
namespace {

// A file whose first directory reads, holding uncompressed strips of a depth whose pixels can be picked out.
struct PartialFile {
    TiffDirectory dir;
    ImageShape shape;
    // Distance between consecutive rows within a strip, filled in by DescribeTiff. Row offsets and
    // the size of row buffers are derived from it.
    std::size_t rowBytes = 0;
    int bits = 0; // 1, 4, 8 or 24
};

// Empty when the directory cannot be read, the data is compressed, or DescribeTiff refuses the
// combination. Success does not yet mean that FilePixel can read the pixels: callers check
// PickableDepth as well.
std::optional<PartialFile> OpenPartial(ByteSource& source)
{
    Reader in(source, kHeaderBuffer);
    PartialFile f;
    if (ReadTiffDirectory(in, f.dir) != kOk || f.dir.compression != 1)
        return std::nullopt;
    if (DescribeTiff(f.dir, f.shape, f.rowBytes) != kOk)
        return std::nullopt;
    // Bits of a whole pixel, not of one sample: 3 samples of 8 bits give 24, while 3 samples of 4
    // bits give 12, which PickableDepth turns down.
    f.bits = static_cast<int>(unsigned{f.dir.bitsPerSample} * f.dir.samplesPerPixel);
    return f;
}

// Reads file row `row` (rowBytes bytes) from its strip; false when it lies outside the file.
bool ReadFileRow(ByteSource& source, const PartialFile& f, DWORD row, std::span<BYTE> out)
{
    // An absent RowsPerStrip is 0xFFFFFFFF, meaning one strip for everything, so it is cut to the
    // height. With 8 rows a strip, row 19 is row 3 of strip 2 and starts 3 * rowBytes behind that
    // strip's offset.
    const DWORD perStrip = std::min(f.dir.rowsPerStrip, f.shape.height);
    const std::size_t strip = row / perStrip;
    if (strip >= f.dir.stripOffsets.size())
        return false;
    // The product is taken in 64 bits, so a large offset from a damaged directory cannot wrap
    // around to a place inside the file; the size test below then rejects it.
    const std::uint64_t at = f.dir.stripOffsets[strip] + std::uint64_t{row % perStrip} * f.rowBytes;
    return at + f.rowBytes <= source.Size() && source.ReadAt(at, out.first(f.rowBytes)) == f.rowBytes;
}

// Same arithmetic as ReadFileRow but without its checks on the strip index and the file size. Call
// it only for a row that ReadFileRow has just accepted, as WriteRectangle does.
std::uint64_t FileRowOffset(const PartialFile& f, DWORD row)
{
    const DWORD perStrip = std::min(f.dir.rowsPerStrip, f.shape.height);
    return f.dir.stripOffsets[row / perStrip] + std::uint64_t{row % perStrip} * f.rowBytes;
}

// The value of pixel x of a file row: an index or level (1, 4, 8 bits) or 0xRRGGBB; WhiteIsZero is undone.
DWORD FilePixel(const PartialFile& f, const BYTE* row, std::size_t x)
{
    // Packed pixels start at the high end of a byte: at 4 bits, pixel 5 is the low half of byte 2.
    // RGB pixels return early and so never reach the inversion, which mirrors a value within its
    // depth: 3 becomes 12 at 4 bits.
    DWORD v;
    switch (f.bits) {
    case 1: v = (row[x / 8] >> (7 - x % 8)) & 1; break;
    case 4: v = (row[x / 2] >> (x % 2 == 0 ? 4 : 0)) & 15; break;
    case 8: v = row[x]; break;
    default: {
        const BYTE* p = row + 3 * x;
        return DWORD(p[0]) << 16 | DWORD(p[1]) << 8 | p[2];
    }
    }
    if (f.dir.photometric == 0)
        v = ((1u << f.bits) - 1) - v;
    return v;
}

// Guards FilePixel, whose default case takes any other depth for three whole bytes a pixel.
bool PickableDepth(const PartialFile& f)
{
    return f.bits == 1 || f.bits == 4 || f.bits == 8 || f.bits == 24;
}

// Builds a packed DIB in one movable global block: header, colour table, then rows from the bottom
// up. Pixels keep the file's depth. The caller receives the unlocked block, or null for a file
// that cannot be opened, is not suitable, or ends before a needed row.
HGLOBAL Thumbnail(LPSTR path)
{
    KernelFile file = KernelFile::OpenRead(path);
    if (!file)
        return HGLOBAL{};
    KernelFileSource source(file.Get());
    const auto f = OpenPartial(source);
    if (!f || !PickableDepth(*f))
        return HGLOBAL{};
    const int photometric = f->dir.photometric;
    // 24-bit pixels must be declared RGB. Shallower ones may be either gray sense, palette, or
    // lack the tag (-1), but not RGB.
    if (f->bits == 24 ? photometric != 2 : photometric > 3 || photometric == 2)
        return HGLOBAL{};
    const double w = f->shape.width, h = f->shape.height;
    // One factor for both directions keeps the proportions, and small pictures are enlarged: 144 x
    // 100 becomes 72 x 50, and 36 x 18 becomes 72 x 36. The lower bound of 1 below keeps very
    // narrow pictures from losing a dimension.
    const double s = std::min(72.0 / w, 72.0 / h);
    const DWORD tw = std::max<DWORD>(1, static_cast<DWORD>(std::lround(s * w)));
    const DWORD th = std::max<DWORD>(1, static_cast<DWORD>(std::lround(s * h)));
    const std::size_t entries = f->bits <= 8 ? std::size_t{1} << f->bits : 0;
    // DIB rows are padded to a multiple of 4 bytes: 50 pixels of 24 bits need 150 bytes and take
    // 152.
    const std::size_t rowBytes = (std::size_t{f->bits == 24 ? 24u : static_cast<unsigned>(f->bits)} * tw + 31) / 32 * 4;
    const std::size_t size = sizeof(BITMAPINFOHEADER) + sizeof(RGBQUAD) * entries + rowBytes * th;
    // Zeroed memory is required, because 1-bit and 4-bit pixels are only ORed into their bytes
    // below.
    const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, static_cast<DWORD>(size));
    if (!block)
        return HGLOBAL{};
    BYTE* dib = static_cast<BYTE*>(GlobalLock(block));
    BITMAPINFOHEADER header = dibutil::InfoHeader(static_cast<LONG>(tw), static_cast<LONG>(th),
                                                  static_cast<WORD>(f->bits), static_cast<DWORD>(entries));
    header.biSizeImage = static_cast<DWORD>(rowBytes * th);
    header.biXPelsPerMeter = static_cast<LONG>(PelsPerMeterOf(f->shape.xDpi));
    header.biYPelsPerMeter = static_cast<LONG>(PelsPerMeterOf(f->shape.yDpi));
    header.biClrImportant = static_cast<DWORD>(entries);
    ColorTable table = f->shape.colors;
    // The DIB keeps 4-bit gray as indices 0 to 15, so it needs a ramp of 16 steps. LoadPartial
    // instead spreads the same values over 0 to 255.
    if (f->shape.Gray() && f->bits == 4)
        GrayRamp(16, table);
    BYTE* bits = dib + PutDibHeader(dib, header, table, entries);
    // Nearest neighbours that span the picture from its first pixel to its last.
    const double dy = th > 1 ? (h - 1) / (th - 1) : 0;
    const double dx = tw > 1 ? (w - 1) / (tw - 1) : 0;
    std::vector<BYTE> row(f->rowBytes);
    bool ok = true;
    for (DWORD i = 0; i < th && ok; ++i) {
        const auto fileRow = static_cast<DWORD>(std::lround(i * dy));
        if (!(ok = ReadFileRow(source, *f, fileRow, row)))
            break;
        // A positive height means bottom-up rows, so the picture's top row goes last in the block.
        BYTE* out = bits + (th - 1 - i) * rowBytes;
        for (std::size_t j = 0; j < tw; ++j) {
            const DWORD v =
                FilePixel(*f, row.data(), static_cast<std::size_t>(std::lround(static_cast<double>(j) * dx)));
            switch (f->bits) {
            case 1: out[j / 8] |= static_cast<BYTE>(v << (7 - j % 8)); break;
            case 4: out[j / 2] |= static_cast<BYTE>(v << (j % 2 == 0 ? 4 : 0)); break;
            case 8: out[j] = static_cast<BYTE>(v); break;
            default:
                // DIB pixels are stored blue, green, red; FilePixel returns blue in the lowest
                // byte.
                out[3 * j] = static_cast<BYTE>(v);
                out[3 * j + 1] = static_cast<BYTE>(v >> 8);
                out[3 * j + 2] = static_cast<BYTE>(v >> 16);
            }
        }
    }
    GlobalUnlock(block);
    // A missing row discards the whole thumbnail; the block is unlocked first and then freed here,
    // since nobody else has its handle yet.
    if (!ok) {
        GlobalFree(block);
        return HGLOBAL{};
    }
    return block;
}

// The rectangle clamped to the file's picture; empty when nothing of it lies inside.
RECT Clamp(const RECT& r, const ImageShape& shape)
{
    RECT c = r;
    c.right = std::min<int>(c.right, static_cast<int>(shape.width));
    c.bottom = std::min<int>(c.bottom, static_cast<int>(shape.height));
    c.left = std::max(c.left, 0);
    c.top = std::max(c.top, 0);
    return c;
}

// Returns the image handle, or a failure code in its place. The rectangle is cut to the picture
// and the new image has the size of what remains, so it can be smaller than requested.
DWORD LoadPartial(LPSTR path, HWND hwndProgress, const RECT* rect)
{
    KernelFile file = KernelFile::OpenRead(path);
    if (!file) {
        FmtReportError(FMTERR_OPEN, path);
        return FmtFailure(FMTERR_OPEN);
    }
    const std::string caption = QformatString(qformat::IDS_LOADFILE), text = QformatString(qformat::IDS_LOADING);
    ProgressSession session(hwndProgress, FMT_OWN_PROGRESS, caption.c_str(), text.c_str());
    KernelFileSource source(file.Get());
    const auto f = OpenPartial(source);
    // A file that OpenPartial refuses and a missing rectangle share this value, and neither is
    // reported to the user here.
    if (!f || !rect)
        return 0xFFFFFFFF;
    if (!PickableDepth(*f))
        return FmtFailure(FMTERR_NOTTIF);
    const RECT r = Clamp(*rect, f->shape);
    if (r.right <= r.left || r.bottom <= r.top)
        return FmtFailure(FMTERR_NOMEMORY);
    // Depth, colours and flags come from the file's shape; only the size is replaced by the
    // rectangle's.
    ImageShape shape = f->shape;
    shape.width = static_cast<DWORD>(r.right - r.left);
    shape.height = static_cast<DWORD>(r.bottom - r.top);
    MmsSink sink;
    if (const Result res = sink.Create(shape); res != kOk)
        return res;
    WindowProgress progress(session.Window());
    progress.Range(shape.height);
    const std::size_t pitch = StoredPitch(shape.bitsPixel, shape.width);
    std::vector<BYTE> row(f->rowBytes), stored(pitch);
    for (int y = r.top; y < r.bottom; ++y) {
        if (!progress.Step(static_cast<DWORD>(y - r.top + 1)))
            return FMT_ESCAPE_RESULT;
        if (!ReadFileRow(source, *f, static_cast<DWORD>(y), row))
            return FmtFailure(FMTERR_READ);
        // The buffer is reused, and 1-bit pixels are ORed in, so bits of the previous row would
        // otherwise show through.
        std::fill(stored.begin(), stored.end(), BYTE{0});
        for (std::size_t x = 0; x < shape.width; ++x) {
            const DWORD v = FilePixel(*f, row.data(), static_cast<std::size_t>(r.left) + x);
            switch (f->bits) {
            case 1: stored[x / 8] |= static_cast<BYTE>(v << (7 - x % 8)); break;
            // Stored 4-bit pixels take a byte each. Gray levels are widened to the full range (9
            // becomes 153, 15 becomes 255), while palette indices stay as they are.
            case 4: stored[x] = static_cast<BYTE>(shape.Gray() ? v * 17 : v); break;
            case 8: stored[x] = static_cast<BYTE>(v); break;
            default:
                stored[3 * x] = static_cast<BYTE>(v >> 16);
                stored[3 * x + 1] = static_cast<BYTE>(v >> 8);
                stored[3 * x + 2] = static_cast<BYTE>(v);
            }
        }
        if (const Result res = sink.WriteRows(static_cast<DWORD>(y - r.top), 1, stored.data(), pitch); res != kOk)
            return FmtFailure(FMTERR_NOMEMORY);
    }
    session.Finish();
    // The handle leaves the sink only after the last row is stored; a cancelled or failed load
    // returns before this.
    const MHANDLE image = sink.Release();
    MarkGrayPalette(image);
    return image;
}

// The working copy's name, made in the target's folder: a fresh temporary name of the system with the prefix
// "fmt", or empty when the system gives none.
std::string WorkingCopyName()
{
    char temp[145] = {};
    if (GetTempFileName(0, "fmt", 0, temp) == 0)
        return {};
    // Asked for a unique name, the system also creates that file. Only the name is wanted, so the
    // file is removed and the folder part cut off.
    DosDelete(temp);
    const std::string name = temp;
    const auto cut = name.find_last_of('\\');
    return cut == std::string::npos ? name : name.substr(cut + 1);
}

// Copies the whole target into the working copy, then writes the image into the copy's rectangle.
Result WriteRectangle(HWND window, MHANDLE image, KernelFile& in, HFILE copy, const RECT& rect)
{
    {
        KernelFileSource from(in.Get());
        KernelFileSink to(copy);
        std::vector<BYTE> buffer(16384);
        for (std::uint64_t at = 0; at < from.Size();) {
            const std::size_t n = from.ReadAt(at, buffer);
            if (n == 0)
                return FmtFailure(FMTERR_READ);
            if (!to.WriteAt(at, {buffer.data(), n}))
                return FmtFailure(FMTERR_WRITE);
            at += n;
        }
    }
    // The original is closed before SavePartial commits the copy over it. From here on, reads and
    // writes both go to the copy, so a failure or cancellation leaves the original as it was.
    in.Close();
    KernelFileSource source(copy);
    KernelFileSink sink(copy);
    const auto f = OpenPartial(source);
    MmsSource picture(image);
    if (picture.Failure() != 0)
        return picture.Failure();
    // The image's first pixel lands on the clamped corner. Columns and rows of the image beyond
    // the rectangle are ignored.
    const RECT r = f ? Clamp(rect, f->shape) : RECT{};
    // Only a file of the image's depth, uncompressed, whose rectangle the image covers.
    if (!f || !PickableDepth(*f) || picture.Shape().bitsPixel != (f->bits == 24 ? 24 : f->bits) || r.right <= r.left ||
        r.bottom <= r.top || picture.Shape().width < static_cast<DWORD>(r.right - r.left) ||
        picture.Shape().height < static_cast<DWORD>(r.bottom - r.top))
        return FmtFailure(FMTERR_NOTTIF);
    WindowProgress progress(window);
    progress.Range(static_cast<DWORD>(r.bottom), static_cast<DWORD>(r.top));
    const std::size_t pitch = StoredPitch(picture.Shape().bitsPixel, picture.Shape().width);
    std::vector<BYTE> row(f->rowBytes), line(pitch);
    const bool inverted = f->dir.photometric == 0;
    const bool gray4 = picture.Shape().Gray() && f->bits == 4;
    for (int y = r.top; y < r.bottom; ++y) {
        if (!progress.Step(static_cast<DWORD>(y + 1)))
            return FMT_ESCAPE_RESULT;
        // Each row is read, changed and written back whole, which preserves the pixels left and
        // right of the rectangle, including those sharing a byte with its edge.
        if (!ReadFileRow(source, *f, static_cast<DWORD>(y), row))
            return FmtFailure(FMTERR_READ);
        if (const Result res = picture.ReadRows(static_cast<DWORD>(y - r.top), 1, line.data(), pitch); res != kOk)
            return res;
        for (int x = r.left; x < r.right; ++x) {
            const DWORD i = static_cast<DWORD>(x - r.left);
            switch (f->bits) {
            case 1: {
                // The file's polarity is restored here, the reverse of what FilePixel undoes.
                // Pixel 10 has mask 0x20 in byte 1, and the other seven bits of that byte are
                // kept.
                const BYTE bit = static_cast<BYTE>(((line[i / 8] >> (7 - i % 8)) & 1) ^ (inverted ? 1 : 0));
                const BYTE mask = static_cast<BYTE>(0x80 >> (x % 8));
                row[x / 8] = static_cast<BYTE>((row[x / 8] & ~mask) | (bit ? mask : 0));
                break;
            }
            case 4: {
                // The low half of a widened gray level is the original level: 153 is 0x99 and
                // gives 9. This reverses the multiplication by 17 in LoadPartial.
                BYTE v = static_cast<BYTE>((gray4 ? line[i] & 15 : line[i]) & 15);
                if (inverted)
                    v = static_cast<BYTE>(15 - v);
                const int shift = x % 2 == 0 ? 4 : 0;
                row[x / 2] = static_cast<BYTE>((row[x / 2] & ~(15 << shift)) | (v << shift));
                break;
            }
            case 8: row[x] = inverted ? static_cast<BYTE>(~line[i]) : line[i]; break;
            default: std::copy_n(&line[3 * std::size_t{i}], 3, &row[3 * static_cast<std::size_t>(x)]);
            }
        }
        if (!sink.WriteAt(FileRowOffset(*f, static_cast<DWORD>(y)), row))
            return FmtFailure(FMTERR_WRITE);
    }
    // The old preview no longer shows the picture.
    if (f->dir.hasPreview && !sink.WriteAt(f->dir.previewEntryPos, std::array<BYTE, 4>{}))
        return FmtFailure(FMTERR_WRITE);
    return kOk;
}

// The target changes only through Commit, which is reached when the copy was completely written.
// Without a rectangle nothing is opened and the result is 0.
WORD SavePartial(HWND hwndProgress, MHANDLE image, LPSTR path, const RECT* rect)
{
    if (!rect)
        return 0;
    const std::string caption = QformatString(qformat::IDS_SAVEFILE), text = QformatString(qformat::IDS_SAVING);
    ProgressSession session(hwndProgress, FMT_OWN_PROGRESS, caption.c_str(), text.c_str());
    // This result stands if the target cannot be opened, no working name is found, or the copy
    // cannot be created.
    Result result = FmtFailure(FMTERR_OPEN);
    {
        KernelFile in = KernelFile::OpenRead(path);
        const std::string name = in ? WorkingCopyName() : std::string();
        // The copy takes the first free name of its kind: a file already there is never touched.
        std::optional<ReplacementFile> copy;
        if (!name.empty())
            copy.emplace(path, name.c_str());
        if (copy && *copy)
            result = WriteRectangle(session.Window(), image, in, copy->Get(), *rect);
        session.Finish();
        if (result == kOk && !copy->Commit())
            result = FmtFailure(FMTERR_WRITE);
    }
    return SaveOutcome(result, path);
}

} // namespace
} // namespace formats

using namespace formats;

// Looks only at the directory and the compression. Depth and colours are judged later, so
// LoadPartial may still refuse a file accepted here. Zero means no, which is why the type code is
// raised by one.
extern "C" WORD QIV_FMT_ISSUPPORTPARTIAL(LPSTR path)
{
    return ProbeFile(path, [](Reader& in) {
        TiffDirectory dir;
        return ReadTiffDirectory(in, dir) == kOk && dir.compression == 1 ? WORD{FMT_TIFF + 1} : WORD{0};
    });
}

extern "C" HGLOBAL QIV_FMT_GETTHUMBNAILBMP(LPSTR path)
{
    // Running out of memory becomes a return value in these entry points, so that bad_alloc does
    // not leave a C interface.
    try {
        return Thumbnail(path);
    } catch (const std::bad_alloc&) {
        return HGLOBAL{};
    }
}

extern "C" DWORD QIV_FMT_LOADPARTIAL(LPSTR path, HWND hwndProgress, RECT* rect)
{
    try {
        return LoadPartial(path, hwndProgress, rect);
    } catch (const std::bad_alloc&) {
        return FmtFailure(FMTERR_NOMEMORY);
    }
}

extern "C" WORD QIV_FMT_SAVEPARTIAL(HWND hwndProgress, MHANDLE image, WORD, LPSTR path, RECT* rect)
{
    try {
        return SavePartial(hwndProgress, image, path, rect);
    } catch (const std::bad_alloc&) {
        // The exception bypasses SaveOutcome at the end of SavePartial, so the error is reported
        // here.
        FmtReportError(FMTERR_NOMEMORY, path);
        return 0;
    }
}
