// One input of the format fuzzer: detection, loading and file information of every format the two format libraries
// read, and the pictures of Photo CD image packs, on the bytes as a file. Images are made in memory, up to a size
// that keeps a run quick.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "../../formats/qformat/codecs.h"
#include "../../formats/qformat/file_info.h"
#include "../../formats/qformat1/codecs1.h"
#include "../../platform/services/pcdlib/pack_picture.h"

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

// An image pack is read as the input followed by zeros up to the size of a whole pack, so that the short inputs of a
// run reach the pictures at their fixed places. The last nine bytes choose the resolution, the output format and
// the rectangle, as the reader's callers would.
inline void FuzzPhotoCdPack(const BYTE* data, std::size_t size)
{
    constexpr DWORD kWholePack = 0x30000 + 3 * 768 * 512 / 2;
    const DWORD packSize = static_cast<DWORD>(std::max<std::size_t>(size, kWholePack));
    const pcd::PackBytes read = [&](DWORD offset, void* out, UINT bytes) {
        if (std::uint64_t{offset} + bytes > packSize)
            return false;
        std::memset(out, 0, bytes);
        if (offset < size)
            std::memcpy(out, data + offset, std::min<std::size_t>(bytes, size - offset));
        return true;
    };
    pcd::PackFacts facts;
    if (!pcd::ReadPackFacts(packSize, read, facts))
        return;
    BYTE choice[9] = {};
    std::memcpy(choice, data + size - std::min<std::size_t>(size, 9), std::min<std::size_t>(size, 9));
    const WORD resolution = static_cast<WORD>(choice[0] % 5 + 1);
    constexpr WORD kFormats[3] = {pcd::kFormatGray, pcd::kFormatRgb, pcd::kFormatCube};
    const WORD format = kFormats[choice[0] / 5 % 3];
    const bool cut = choice[0] / 15 % 2 == 1;
    RECT16 rect{};
    std::memcpy(&rect, choice + 1, sizeof rect);
    int width = 0, height = 0;
    pcd::ShownSize(facts, resolution, width, height);
    pcd::Picture picture;
    if (!pcd::DecodePlane(facts, pcd::PlaneOf(resolution), read, picture) ||
        picture.width * pcd::Scale(resolution) != width || picture.height * pcd::Scale(resolution) != height)
        __builtin_trap(); // a whole pack's picture is always there, as large as announced
    pcd::DibLayout layout;
    if (!pcd::LayoutDib(picture, pcd::Scale(resolution), format, cut ? &rect : nullptr, layout) ||
        layout.size > (16u << 20))
        return;
    std::vector<BYTE> dib(layout.size);
    pcd::WriteDibHead(layout, dib.data());
    BYTE* bits = dib.data() + sizeof(BITMAPINFOHEADER) + sizeof(RGBQUAD) * layout.entries;
    for (int y = 0; y < layout.height; ++y)
        pcd::WriteDibRow(picture, layout, y, bits + static_cast<std::size_t>(layout.height - 1 - y) * layout.rowBytes);
}

inline void FuzzOneInput(const BYTE* data, std::size_t size)
{
    FuzzPhotoCdPack(data, size);
    MemorySource source({data, size});
    NoProgress progress;
    {
        Reader in(source);
        const int format = DetectFormat(in);
        in.Seek(0);
        BoundedRaster image;
        switch (format) {
        case FMT_PCX: PcxLoad(in, image, progress); break;
        case FMT_BMP: BmpLoad(in, image, progress); break;
        case FMT_GIF: GifLoad(in, image, progress); break;
        case FMT_TIFF: TiffLoad(in, image, progress); break;
        case FMT_TGA: TgaLoad(in, image, progress); break;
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
        case FMT_MSP: LoadMsp(in, image, progress); break;
        case FMT_RAS: LoadSunRaster(in, image, progress); break;
        case FMT_IMG: LoadGemImg(in, image, progress); break;
        case FMT_MAC: LoadMacPaint(in, image, progress); break;
        case FMT_CLP: LoadClipboardFile(in, image, progress); break;
        case FMT_ICO:
        case FMT_CUR: LoadIconFile(in, image, progress, ScreenTraits{}, format == FMT_CUR); break;
        default: break;
        }
    }
}

} // namespace formats::fuzz
