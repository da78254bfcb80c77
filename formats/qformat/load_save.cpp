// QFORMAT's main entry points: detection, loading with the gray detection that follows it, and saving through a
// temporary file that replaces the target only when it is complete.
#include <new>
#include <string>

#include <windows.h>

#include "../common/kernel_file.h"
#include "../common/mms_image.h"
#include "../common/progress_window.h"
#include "../common/replacement_file.h"
#include "codecs.h"
#include "gray_mark.h"
#include "library.h"
#include "qformat_ids.h"
#include "qivmisc.h"

namespace formats {
namespace {

// Loads a file into an image handle and saves an image handle to a file, choosing the codec by
// number. Load detects the format, lets Dispatch decode into a sink, then takes the image and has
// it marked gray. Save maps the file type to a writer, checks depth and disk space, writes and
// commits. Both report their own failures, and the exported functions around them turn a lack of
// memory into an ordinary failure result.
LoadOutcome Dispatch(int format, Reader& in, ImageSink& sink, Progress& progress)
{
    // Detection has already read from this reader, so the codec starts again from the first byte.
    in.Seek(0);
    switch (format) {
    case FMT_PCX: return PcxLoad(in, sink, progress);
    case FMT_BMP: return BmpLoad(in, sink, progress);
    case FMT_GIF: return GifLoad(in, sink, progress);
    case FMT_TIFF: return TiffLoad(in, sink, progress);
    default: return TgaLoad(in, sink, progress);
    }
}

// Free bytes on the target's drive against the image's size at its nominal depth (divided for PCX).
bool CheckFreeSpaceScaled(const std::string& target, const ImageShape& shape, int divisor)
{
    // Drive 0 means the current drive and stays for a path without a drive letter; "C:" and "c:"
    // both give 3.
    BYTE drive = 0;
    if (target.size() >= 2 && target[1] == ':') {
        const char letter = static_cast<char>(target[0] | 0x20);
        if (letter >= 'a' && letter <= 'z')
            drive = static_cast<BYTE>(letter - 'a' + 1);
    }
    const DWORD freeBytes = DosDiskFreeSpace(drive);
    // Rows are rounded up to whole bytes, then to multiples of four: 101 pixels at 4 bits take 51
    // bytes, counted as 52. With 100 rows that is 5200 bytes, or 162 after the division by 32. The
    // 64-bit arithmetic keeps large images from wrapping.
    const std::uint64_t row = (std::uint64_t{shape.width} * shape.bitsPixel + 7) / 8;
    const std::uint64_t needed = (row + 3) / 4 * 4 * shape.height / divisor;
    // 0xFFFFFFFF is the answer for a drive that cannot be queried, and it counts as no space.
    return freeBytes == 0xFFFFFFFF ? false : needed <= freeBytes;
}

// How much of the pixels' size must be free before a save starts, as a divisor: all of it for BMP, TIFF and
// TARGA, a 32nd for PCX; 0 for GIF, which is not checked.
int SpaceDivisor(int format)
{
    switch (format) {
    case FMT_BMP:
    case FMT_TIFF:
    case FMT_TGA: return 1;
    case FMT_PCX: return 32;
    default: return 0;
    }
}

// The default has to stay TIFF, as in WriterFormat and in the switch that calls the writers.
bool CanWrite(int format, const ImageShape& shape)
{
    switch (format) {
    case FMT_BMP: return BmpCanWrite(shape);
    case FMT_GIF: return GifCanWrite(shape);
    case FMT_PCX: return PcxCanWrite(shape);
    case FMT_TGA: return TgaCanWrite(shape);
    default: return TiffCanWrite(shape);
    }
}

// Folds a file type into one of the five writers: both GIF numbers share one, and an unlisted
// format becomes TIFF. The full file type is still needed later, because the TARGA and TIFF
// writers receive it.
int WriterFormat(WORD fileType)
{
    switch (FmtFormat(fileType)) {
    case FMT_BMP: return FMT_BMP;
    case FMT_GIF_ALT:
    case FMT_GIF: return FMT_GIF;
    case FMT_PCX: return FMT_PCX;
    case FMT_TGA: return FMT_TGA;
    default: return FMT_TIFF;
    }
}

// Returns the image handle, or a failure result that the caller has to tell apart from a handle.
// The message has been dealt with by then, so the caller need not show another.
DWORD Load(LPSTR path, HWND hwndProgress)
{
    KernelFile file = KernelFile::OpenRead(path);
    if (!file) {
        FmtReportError(FMTERR_OPEN, path);
        return FmtFailure(FMTERR_OPEN);
    }
    KernelFileSource source(file.Get());
    Reader in(source);
    const std::string caption = QformatString(qformat::IDS_LOADFILE);
    const std::string text = QformatString(qformat::IDS_LOADING);
    ProgressSession session(hwndProgress, FMT_OWN_PROGRESS, caption.c_str(), text.c_str());
    const int format = DetectFormat(in);
    if (format < 0) {
        // The progress session ends before the message appears; the later failures keep the same
        // order.
        session.Finish();
        FmtReportError(FMTERR_UNKNOWN, path);
        return FmtFailure(FMTERR_UNKNOWN);
    }
    WindowProgress progress(session.Window());
    MmsSink sink;
    const LoadOutcome outcome = Dispatch(format, in, sink, progress);
    session.Finish();
    if (outcome.result != kOk) {
        ReportFailure(outcome.result, path);
        return outcome.result;
    }
    // A TIFF cut short shows a read error but still yields the picture decoded so far. For the
    // other formats a truncated outcome passes without a message.
    if (outcome.truncated && format == FMT_TIFF)
        FmtReportError(FMTERR_READ, path);
    const MHANDLE image = sink.Release();
    // Marking reports nothing back, so the image is returned whether or not it became gray.
    MarkGrayPalette(image);
    return image;
}

// Returns 1 for a complete save and 0 otherwise. An image that cannot be opened as a source gives
// 0 without a message from here.
WORD Save(HWND hwndProgress, MHANDLE image, WORD fileType, LPSTR path)
{
    MmsSource source(image);
    if (source.Failure() != 0)
        return 0;
    const int format = WriterFormat(fileType);
    // A depth the writer cannot hold is refused before anything is written.
    if (!CanWrite(format, source.Shape())) {
        FmtReportError(FMTERR_WRITE, path);
        return 0;
    }
    ReplacementFile file(path);
    if (!file) {
        FmtReportError(FMTERR_CREATE, path);
        return 0;
    }
    const std::string caption = QformatString(qformat::IDS_SAVEFILE);
    const std::string text = QformatString(qformat::IDS_SAVING);
    ProgressSession session(hwndProgress, FMT_OWN_PROGRESS, caption.c_str(), text.c_str());
    const int divisor = SpaceDivisor(format);
    // A divisor of 0 skips the space check. Too little space is kept as a result instead of
    // returning at once, so that the session is still finished and the failure reported below.
    Result result = divisor && !CheckFreeSpaceScaled(path, source.Shape(), divisor) ? FmtFailure(FMTERR_WRITE) : kOk;
    if (result == kOk) {
        KernelFileSink sinkFile(file.Get());
        Writer out(sinkFile);
        WindowProgress progress(session.Window());
        SaveContext context;
        context.software = SuiteSoftwareName();
        switch (format) {
        case FMT_BMP: result = BmpSave(source, out, progress); break;
        case FMT_GIF: result = GifSave(source, out, progress, context); break;
        case FMT_PCX: result = PcxSave(source, out, progress, context); break;
        case FMT_TGA: result = TgaSave(source, out, progress, fileType); break;
        default: result = TiffSave(source, out, progress, fileType, context);
        }
        // The writer may still hold buffered bytes, so a save counts as good only after the flush
        // has succeeded too.
        if (result == kOk && !out.Flush())
            result = FmtFailure(FMTERR_WRITE);
    }
    session.Finish();
    // Commit is reached only with a good result, and by then the writer and its sink have gone out
    // of scope. After a failure the target is not replaced.
    if (result == kOk && !file.Commit())
        result = FmtFailure(FMTERR_WRITE);
    return SaveOutcome(result, path);
}

} // namespace
} // namespace formats

using namespace formats;

// Gives the detected format plus one, so that format 0 becomes 1 and 0 is left to mean that no
// format was recognised.
extern "C" WORD QIV_FMT_ISFILESUPPORTED(LPSTR path)
{
    return ProbeFile(path, [](Reader& in) {
        const int format = DetectFormat(in);
        return format < 0 ? WORD{0} : static_cast<WORD>(format + 1);
    });
}

// Exceptions must not cross the C interface, so a failed allocation becomes a message and a
// failure result here.
extern "C" DWORD QIV_FMT_LOADFILE(LPSTR path, HWND hwndProgress)
{
    try {
        return Load(path, hwndProgress);
    } catch (const std::bad_alloc&) {
        FmtReportError(FMTERR_NOMEMORY, path);
        return FmtFailure(FMTERR_NOMEMORY);
    }
}

extern "C" WORD QIV_FMT_SAVEFILE(HWND hwndProgress, MHANDLE image, WORD fileType, LPSTR path)
{
    try {
        return Save(hwndProgress, image, fileType, path);
    } catch (const std::bad_alloc&) {
        FmtReportError(FMTERR_NOMEMORY, path);
        return 0;
    }
}
