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

// The format of a file by its first bytes (and, for TARGA, its header and length): FMT_* or -1.
int DetectFormat(Reader& in);
bool TgaProbe(Reader& in);
// The TARGA header check of file information: the probe's, without the size test when the file has a footer.
bool TgaHeaderValid(Reader& in);

} // namespace formats
