// One input of the format fuzzer: detection, loading and file information of every format the two format libraries
// read, on the bytes as a file. Images are made in memory, up to a size that keeps a run quick.
#pragma once

#include <cstdint>
#include <string>

#include "../../formats/qformat/codecs.h"
#include "../../formats/qformat/file_info.h"
#include "../../formats/qformat1/codecs1.h"

namespace formats::fuzz {

// A sink that refuses pictures of more than 16 MB, as the image memory manager refuses what memory cannot hold.
class BoundedRaster final : public ImageSink {
public:
    Result Create(const ImageShape& shape) override
    {
        if (std::uint64_t{StoredPitch(shape.bitsPixel, shape.width)} * shape.height > (16u << 20))
            return 0x80000010;
        return raster_.Create(shape);
    }
    Result WriteRows(DWORD top, DWORD count, const BYTE* rows, std::size_t pitch) override
    {
        if (top + count > raster_.Shape().height)
            __builtin_trap(); // a reader wrote outside its picture
        return raster_.WriteRows(top, count, rows, pitch);
    }

private:
    Raster raster_;
};

inline void FuzzOneInput(const BYTE* data, std::size_t size)
{
    MemorySource source({data, size});
    NoProgress progress;
    {
        Reader in(source);
        const int format = DetectFormat(in);
        in.Seek(0);
        BoundedRaster image;
        switch (format) {
        case FMT_PCX: PcxRead(in, image, progress); break;
        case FMT_BMP: BmpRead(in, image, progress); break;
        case FMT_GIF: GifRead(in, image, progress); break;
        case FMT_TIFF: TiffRead(in, image, progress); break;
        case FMT_TGA: TgaRead(in, image, progress); break;
        default: break;
        }
    }
    {
        Reader in(source);
        FileInfo info;
        ReadFileInfo(in, "Qivaro", info);
    }
    {
        Reader in(source);
        const int format = DetectFormat1(in);
        in.Seek(0);
        BoundedRaster image;
        switch (format) {
        case FMT_MSP: MspRead(in, image, progress); break;
        case FMT_RAS: SunRead(in, image, progress); break;
        case FMT_IMG: GemRead(in, image, progress); break;
        case FMT_MAC: MacPaintRead(in, image, progress); break;
        case FMT_CLP: ClipboardRead(in, image, progress); break;
        case FMT_ICO:
        case FMT_CUR: IconRead(in, image, progress, ScreenTraits{}, format == FMT_CUR); break;
        default: break;
        }
    }
}

} // namespace formats::fuzz
