// Windows clipboard files: the device-independent bitmap entry is read; the file written holds one such entry.
#include <cstring>
#include <string_view>
#include <vector>

#include "codecs1.h"
#include "qivmisc.h"

namespace formats {
namespace {

using clipfile::kFileId;
// The bitmap is written in pieces of this size, with progress between them.
constexpr std::size_t kPiece = 32768;

} // namespace

Outcome1 LoadClipboardFile(Reader& in, ImageSink& sink, Progress& progress)
{
    progress.Range(100);
    const WORD id = in.U16();
    const WORD count = in.U16();
    if (!in || id != kFileId)
        return {Fail1(ERR_NOTVALID), text1::kBadClipboardId};
    for (WORD i = 0; i < count; ++i) {
        in.Seek(clipfile::EntryAt(i));
        const WORD format = in.U16();
        const DWORD length = in.U32();
        const DWORD offset = in.U32();
        if (!in)
            break;
        if (format != CF_DIB)
            continue;
        if (std::uint64_t{offset} + length > in.Size())
            return {Fail1(ERR_NOTVALID), text1::kBadFileData};
        in.Seek(offset);
        Result failure = kOk;
        if (!DibToImage(in, length, sink, FMT_CLP, failure))
            return failure != kOk ? Outcome1{failure} : Outcome1{Fail1(ERR_NOTVALID), text1::kBadFileData};
        if (!progress.Step(100))
            return {Fail1(ERR_USERABORT)};
        return {};
    }
    // Device-dependent bitmaps are read by the library, which has the screen; a file with only a metafile
    // picture is not read.
    return {0xFFFFFFFF, text1::kLoadFailed};
}

bool ClipboardCanWrite(const ImageShape& shape)
{
    return IsImageDepth(shape.bitsPixel);
}

Outcome1 SaveClipboardFile(ImageSource& image, Writer& out, Progress& progress)
{
    progress.Range(100);
    Result failure = kOk;
    const std::vector<BYTE> dib = ImageToDib(image, failure);
    if (failure != kOk)
        return {0, text1::kCannotReadImage};
    out.U16(kFileId);
    out.U16(1);
    out.U16(CF_DIB);
    out.U32(static_cast<DWORD>(dib.size()));
    out.U32(static_cast<DWORD>(clipfile::EntryAt(1)));
    std::array<BYTE, clipfile::kNameBytes> name{};
    constexpr std::string_view kName = "&DIB Bitmap";
    std::memcpy(name.data(), kName.data(), kName.size());
    out.Bytes(name);
    for (std::size_t at = 0; at < dib.size(); at += kPiece) {
        out.Bytes({dib.data() + at, std::min(kPiece, dib.size() - at)});
        if (!out)
            return {0, text1::kWriteFailed};
        if (!progress.Step(static_cast<DWORD>(at * 100 / dib.size())))
            return {0, 0};
    }
    return {out.Flush() ? 1u : 0u, out ? WORD{0} : text1::kWriteFailed};
}

} // namespace formats
