// The readers and writers of QFORMAT's five formats, on byte streams and images in stored form. The library's
// entry points open the files, run the progress display and turn the images into image memory manager images.
#pragma once

#include <string>

#include "../common/byte_reader.h"
#include "../common/byte_writer.h"
#include "../common/raster.h"
#include "qformat.h"

namespace formats {

// A reader's result: 0 or a failure result (MAKELONG(FMTERR_*, 0x8000), an image memory manager failure passed on,
// or the Escape result). `truncated` is set when the file ended inside the pixel data and the image holds what was
// read (a success; TIFF shows the read message for it).
struct LoadOutcome {
    Result result = kOk;
    bool truncated = false;
};

LoadOutcome BmpLoad(Reader& in, ImageSink& sink, Progress& progress);
LoadOutcome PcxLoad(Reader& in, ImageSink& sink, Progress& progress);
LoadOutcome GifLoad(Reader& in, ImageSink& sink, Progress& progress);
LoadOutcome TiffLoad(Reader& in, ImageSink& sink, Progress& progress);
LoadOutcome TgaLoad(Reader& in, ImageSink& sink, Progress& progress);

// What a writer needs beside the image: the software name for TIFF, and whether to append the preview record.
struct SaveContext {
    std::string software = "Qivaro";
    bool preview = true;
};

// Whether a writer can hold an image of this depth; refused depths are reported before any file is made.
bool BmpCanWrite(const ImageShape& shape);
bool PcxCanWrite(const ImageShape& shape);
bool GifCanWrite(const ImageShape& shape);
bool TiffCanWrite(const ImageShape& shape);
bool TgaCanWrite(const ImageShape& shape);

// Writers: 0, a failure result or the Escape result. The file type code is the save request.
Result BmpSave(ImageSource& image, Writer& out, Progress& progress);
Result PcxSave(ImageSource& image, Writer& out, Progress& progress, const SaveContext& context);
Result GifSave(ImageSource& image, Writer& out, Progress& progress, const SaveContext& context);
Result TiffSave(ImageSource& image, Writer& out, Progress& progress, WORD fileType, const SaveContext& context);
Result TgaSave(ImageSource& image, Writer& out, Progress& progress, WORD fileType);

// PCX: the fields of the 128-byte header by offset (words little-endian), the 256-colour palette at the file's
// end behind its mark, and the run-length code: a byte above kRunMark counts the next byte that many times.
namespace pcx {
inline constexpr std::size_t kHeaderBytes = 128;
inline constexpr int kManufacturer = 0, kVersion = 1, kEncoding = 2, kBitsPerPixel = 3, kXmin = 4, kYmin = 6, kXmax = 8,
                     kYmax = 10, kHDpi = 12, kVDpi = 14, kColormap = 16, kNPlanes = 65, kBytesPerLine = 66,
                     kHscreenSize = 70, kVscreenSize = 72;
inline constexpr BYTE kZsoft = 10;        // the manufacturer byte
inline constexpr int kPaletteVersion = 4; // from this version on the colour map is the file's own
inline constexpr DWORD kMaxDpi = 2400;    // a greater resolution is taken as none
inline constexpr BYTE kPaletteMark = 0x0C;
inline constexpr std::size_t kPaletteEntriesBytes = std::size_t{3} * 256, kPaletteBytes = 1 + kPaletteEntriesBytes;
inline constexpr BYTE kRunMark = 0xC0, kRunCount = 0x3F; // a run's byte, and its count's bits
inline constexpr std::size_t kLongestRun = 63;
} // namespace pcx

// TARGA: the header's size, the image types that are read (plain, or run-length coded kRunLength above), and the
// descriptor's bits for the order of rows and of pixels.
namespace tga {
inline constexpr std::uint64_t kHeaderBytes = 18;
inline constexpr BYTE kColorMapped = 1, kTrueColor = 2, kBlackAndWhite = 3, kRunLength = 8;
inline constexpr BYTE kTopDown = 0x20, kRightToLeft = 0x10;
constexpr bool IsReadType(BYTE type)
{
    const BYTE plain = type > kRunLength ? static_cast<BYTE>(type - kRunLength) : type;
    return plain == kColorMapped || plain == kTrueColor || plain == kBlackAndWhite;
}
constexpr bool IsRunLength(BYTE type)
{
    return type > kRunLength;
}
} // namespace tga

// The format of a file by its first bytes (and, for TARGA, its header and length): FMT_* or -1.
int DetectFormat(Reader& in);
bool TgaProbe(Reader& in);
// The TARGA header check of file information: the probe's, without the size test when the file has a footer.
bool TgaHeaderValid(Reader& in);

} // namespace formats
