// Test helpers: running QFORMAT's codecs on byte buffers.
#pragma once

#include <gtest/gtest.h>

#include "../../formats/qformat/codecs.h"

namespace formats::testing {

using ReadFn = LoadOutcome (*)(Reader&, ImageSink&, Progress&);

// The outcome is returned unchecked, so tests can also expect a refusal or a truncated image.
inline LoadOutcome LoadBytes(ReadFn read, const std::vector<BYTE>& bytes, Raster& image)
{
    MemorySource source(bytes);
    Reader in(source);
    NoProgress progress;
    return read(in, image, progress);
}

inline std::vector<BYTE> WriteBytes(const Raster& image, int format, WORD fileType = 0)
{
    MemorySink sink;
    Writer out(sink);
    NoProgress progress;
    // The savers get a copy, so the caller's image can still be compared with what is read back.
    Raster copy = image;
    SaveContext context;
    Result r = kOk;
    switch (format) {
    case FMT_BMP: r = BmpSave(copy, out, progress); break;
    case FMT_PCX: r = PcxSave(copy, out, progress, context); break;
    case FMT_GIF: r = GifSave(copy, out, progress, context); break;
    case FMT_TIFF: r = TiffSave(copy, out, progress, fileType, context); break;
    default: r = TgaSave(copy, out, progress, fileType);
    }
    // A non-void function cannot use ASSERT_EQ, so a failed save is recorded and the bytes are
    // still returned.
    EXPECT_EQ(r, kOk);
    // Bytes still held by the writer must reach the sink before it is read.
    out.Flush();
    return sink.Bytes();
}

} // namespace formats::testing
