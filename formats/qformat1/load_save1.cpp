// QFORMAT1's entry points: detection, loading with each format's messages, and saving through a temporary file that
// replaces the target only when it is complete.
#include <memory>
#include <new>
#include <string>

#include "../common/kernel_file.h"
#include "../common/mms_image.h"
#include "../common/progress_window.h"
#include "../common/replacement_file.h"
#include "library1.h"
#include "qivmisc.h"

namespace formats {
namespace {

// Who a format's reader messages belong to: the caption ("" for the file's path), the owner, the icon.
struct Voice {
    std::string caption;
    // True makes the progress window the owner of the box; false leaves the box without an owner.
    bool ownedByProgress;
    bool icon;
};

// Formats not named here, such as MacPaint, clipboard and icon files, fall to the default: the
// path as caption and no owner.
Voice ReaderVoice(int format, const std::string& path)
{
    switch (format) {
    case FMT_RAS:
    case FMT_IMG: return {Format1String(text1::kFormat), true, true};
    case FMT_MSP: return {Format1String(text1::kError), true, false};
    default: return {path, false, true};
    }
}

std::string WriterCaption(WORD type)
{
    switch (type) {
    case FMT_MAC: return Format1String(text1::kError);
    case FMT_ICO: return Format1String(text1::kSaveIcon);
    default: return Format1String(text1::kFormat);
    }
}

Outcome1 ReadFormat(int format, Reader& in, ImageSink& sink, Progress& progress, Found1* found)
{
    // Detection has already read from this reader, so it is rewound before a codec starts.
    in.Seek(0);
    switch (format) {
    case FMT_MSP: return LoadMsp(in, sink, progress);
    case FMT_RAS: return LoadSunRaster(in, sink, progress);
    case FMT_IMG: return LoadGemImg(in, sink, progress);
    case FMT_MAC: return LoadMacPaint(in, sink, progress);
    case FMT_CLP: {
        Outcome1 r = LoadClipboardFile(in, sink, progress);
        // The bitmap route is tried after this one failure alone; other errors, and a cancel, are
        // passed on as they are. If `handled` stays false, the first outcome stands and its
        // message is the one shown.
        if (r.result == 0xFFFFFFFF && r.text == text1::kLoadFailed) {
            bool handled = false;
            const Outcome1 bitmap = ClipboardBitmapRead(in, sink, handled);
            if (handled)
                r = bitmap;
        }
        return r;
    }
    // Icons and cursors share a reader; the flag tells it which of the two it has.
    default: return LoadIconFile(in, sink, progress, QueryScreen(), format == FMT_CUR, found);
    }
}

DWORD Load(LPSTR path, HWND hwndProgress)
{
    const std::string caption = Format1String(text1::kLoadFile);
    const std::string text = Format1String(text1::kLoading);
    ProgressSession session(hwndProgress, FMT_OWN_PROGRESS, caption.c_str(), "");
    if (session.Window())
        SendMessage(session.Window(), STB_SETTEXT, METER_TEXTPTR, reinterpret_cast<LPARAM>(text.c_str()));
    KernelFile file = KernelFile::OpenRead(path);
    // Stays -1 when the file cannot be opened, so an unopened file and an unrecognised one both
    // return ERR_NOTVALID, and no box is shown here for either.
    int format = -1;
    // Declared after `file` and before `in`, so destruction runs reader, source, file, and nothing
    // outlives what it reads from.
    std::unique_ptr<KernelFileSource> source;
    std::unique_ptr<Reader> in;
    if (file) {
        source = std::make_unique<KernelFileSource>(file.Get());
        in = std::make_unique<Reader>(*source);
        format = DetectFormat1(*in);
    }
    if (format < 0)
        return Fail1(ERR_NOTVALID);
    WindowProgress progress(session.Window());
    MmsSink sink;
    const Outcome1 r = ReadFormat(format, *in, sink, progress, nullptr);
    session.Finish();
    // Readers report success as 0, while the writers used by Save report it as 1; the two tests
    // must not be swapped.
    if (r.result != 0) {
        const Voice voice = ReaderVoice(format, path);
        Show1(r.text, voice.ownedByProgress ? session.Window() : HWND{}, voice.caption, voice.icon);
        return r.result;
    }
    // Hands the finished image's handle to the caller; the error returns above leave the image
    // with the sink.
    return sink.Release();
}

bool CanWrite(WORD type, const ImageShape& shape)
{
    switch (type) {
    case FMT_MSP: return MspCanWrite(shape);
    case FMT_RAS: return SunCanWrite(shape);
    case FMT_IMG: return GemCanWrite(shape);
    case FMT_MAC: return MacPaintCanWrite(shape);
    case FMT_CLP: return ClipboardCanWrite(shape);
    default: return IconCanWrite(shape);
    }
}

// Returns 1 when the target has been replaced, 0 after a failure or a cancel, and 2 for a type
// outside the range. The image and its depth are checked before the output file is created, so a
// refusal leaves the disk alone.
WORD Save(HWND hwndProgress, MHANDLE image, WORD option, LPSTR path, WORD type)
{
    // CanWrite and the writer switch send any type they do not name to the icon code, so stray
    // values have to be turned away here.
    if (type < FMT_MSP || type > FMT_ICO)
        return 2; // not a type this library writes
    const std::string caption = Format1String(text1::kSaveFile);
    const std::string text = Format1String(text1::kSaving);
    // With no window of the caller's, the library shows its own box.
    const HWND requested = hwndProgress ? hwndProgress : FMT_OWN_PROGRESS;
    ProgressSession session(requested, FMT_OWN_PROGRESS, caption.c_str(), path);
    if (session.Window())
        SendMessage(session.Window(), STB_SETTEXT, METER_TEXTPTR, reinterpret_cast<LPARAM>(text.c_str()));
    const std::string voice = WriterCaption(type);
    MmsSource source(image);
    if (source.Failure() != 0) {
        session.Finish();
        Show1(text1::kCannotReadImage, HWND{}, voice);
        return 0;
    }
    // Depths a writer cannot hold are refused before anything is written.
    if (!CanWrite(type, source.Shape())) {
        // The progress display is ended before a box appears, here and on the other failure paths.
        session.Finish();
        Show1(type == FMT_ICO   ? text1::kInvalidColors
              : type == FMT_MAC ? text1::kInvalidFormat
                                : text1::kCannotReadImage,
              HWND{}, voice);
        return 0;
    }
    ReplacementFile file(path);
    if (!file) {
        session.Finish();
        Show1(text1::kOpenFailed, HWND{}, voice);
        return 0;
    }
    KernelFileSink sinkFile(file.Get());
    Writer out(sinkFile);
    WindowProgress progress(session.Window());
    Outcome1 r;
    switch (type) {
    case FMT_MSP: r = SaveMsp(source, out, progress); break;
    case FMT_RAS: r = SaveSunRaster(source, out, progress, option); break;
    case FMT_IMG: r = SaveGemImg(source, out, progress); break;
    case FMT_MAC: r = SaveMacPaint(source, out, progress); break;
    case FMT_CLP: r = SaveClipboardFile(source, out, progress); break;
    default: r = SaveIconFile(source, out, progress, QueryScreen());
    }
    // Buffered bytes have to reach the file before Commit puts it in place of the target.
    if (r.result == 1 && !out.Flush())
        r = {0, text1::kWriteFailed};
    session.Finish();
    // Reached with 1 only if the codec and the flush both succeeded. Otherwise Commit is skipped
    // and the target is not replaced. A cancel arrives as {0, 0}, and its text of 0 keeps Show1
    // silent.
    if (r.result == 1 && !file.Commit())
        r = {0, text1::kWriteFailed};
    if (r.result != 1) {
        Show1(r.text, HWND{}, voice);
        return 0;
    }
    return 1;
}

} // namespace
} // namespace formats

using namespace formats;

extern "C" WORD QIV_FMT1_ISFILESUPPORTED(LPSTR path)
{
    return ProbeFile(path, [](Reader& in) {
        const int format = DetectFormat1(in);
        // Shifted by one because 0 means unsupported: a detected format 0 is returned as 1, and -1
        // becomes 0.
        return format < 0 ? WORD{0} : static_cast<WORD>(format + 1);
    });
}

extern "C" DWORD QIV_FMT1_LOADFILE(LPSTR path, HWND hwndProgress)
{
    // An exception must not leave through the C entry point. By the time the handler runs,
    // unwinding has already destroyed Load's session, reader and file.
    try {
        return Load(path, hwndProgress);
    } catch (const std::bad_alloc&) {
        Show1(text1::kOutOfMemory, HWND{}, path);
        return Fail1(ERR_NOMEMORY);
    }
}

extern "C" WORD QIV_FMT1_SAVEFILE(HWND hwndProgress, MHANDLE image, WORD option, LPSTR path, WORD fileType)
{
    // On bad_alloc the ReplacementFile is destroyed without a Commit, and the caller gets the same
    // 0 as for other failures.
    try {
        return Save(hwndProgress, image, option, path, fileType);
    } catch (const std::bad_alloc&) {
        Show1(text1::kOutOfMemory, HWND{}, Format1String(text1::kFormat));
        return 0;
    }
}
