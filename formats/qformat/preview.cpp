// Building, writing and finding the 48 x 48 preview picture.
#include "preview.h"

#include <cstring>

#include "../common/pixels.h"

namespace formats {
namespace {

constexpr int kSide = 48;

void PutU32(std::vector<BYTE>& v, std::size_t at, DWORD x)
{
    for (int i = 0; i < 4; ++i)
        v[at + i] = static_cast<BYTE>(x >> (8 * i));
}

} // namespace

std::optional<PreviewPicture> BuildPreview(ImageSource& image)
{
    const ImageShape& shape = image.Shape();
    if (shape.width < kSide || shape.height < kSide)
        return std::nullopt;
    const int depth = shape.bitsPixel == 1 ? 1 : shape.bitsPixel <= 8 ? 8 : 24;
    const int entries = depth == 1 ? 2 : depth == 8 ? 256 : 0;
    const std::size_t rowBytes = depth == 1 ? 8 : depth == 8 ? 48 : 144;
    const DWORD step = std::max<DWORD>(1, std::min(shape.width, shape.height) / kSide);

    PreviewPicture picture;
    picture.header.assign(40 + 4 * entries, 0);
    PutU32(picture.header, 0, 40);
    PutU32(picture.header, 4, kSide);
    PutU32(picture.header, 8, kSide);
    picture.header[12] = 1;
    picture.header[14] = static_cast<BYTE>(depth);
    PutU32(picture.header, 20, static_cast<DWORD>(rowBytes * kSide));
    PutU32(picture.header, 32, shape.colorsUsed);
    PutU32(picture.header, 36, shape.colorsImportant);
    for (int i = 0; i < entries; ++i) {
        picture.header[40 + 4 * i] = shape.colors[i].blue;
        picture.header[41 + 4 * i] = shape.colors[i].green;
        picture.header[42 + 4 * i] = shape.colors[i].red;
    }
    picture.bits.assign(rowBytes * kSide, 0);

    const std::size_t pitch = StoredPitch(shape.bitsPixel, shape.width);
    std::vector<BYTE> line(pitch);
    for (int i = 0; i < kSide; ++i) {
        if (image.ReadRows(static_cast<DWORD>(i) * step, 1, line.data(), pitch) != kOk)
            return std::nullopt;
        BYTE* out = picture.bits.data() + (kSide - 1 - i) * rowBytes;
        for (std::size_t j = 0; j < kSide; ++j) {
            const std::size_t x = j * step;
            if (depth == 1) {
                if ((line[x / 8] >> (7 - x % 8)) & 1)
                    out[j / 8] |= static_cast<BYTE>(0x80 >> (j % 8));
            } else if (depth == 8) {
                out[j] = line[x];
            } else {
                out[3 * j] = line[3 * x + 2];
                out[3 * j + 1] = line[3 * x + 1];
                out[3 * j + 2] = line[3 * x];
            }
        }
    }
    return picture;
}

std::array<BYTE, 16> PreviewRecord(DWORD headerOffset, WORD headerLength, DWORD bitsOffset, WORD bitsLength)
{
    std::array<BYTE, 16> r{'V', 'u', 'p', 'o'};
    for (int i = 0; i < 4; ++i) {
        r[4 + i] = static_cast<BYTE>(headerOffset >> (8 * i));
        r[10 + i] = static_cast<BYTE>(bitsOffset >> (8 * i));
    }
    r[8] = static_cast<BYTE>(headerLength);
    r[9] = static_cast<BYTE>(headerLength >> 8);
    r[14] = static_cast<BYTE>(bitsLength);
    r[15] = static_cast<BYTE>(bitsLength >> 8);
    return r;
}

void WritePreviewRecord(ImageSource& image, Writer& out)
{
    const auto picture = BuildPreview(image);
    if (!picture)
        return;
    const DWORD headerOffset = static_cast<DWORD>(out.Tell());
    out.Bytes(picture->header);
    const DWORD bitsOffset = static_cast<DWORD>(out.Tell());
    out.Bytes(picture->bits);
    out.Bytes(PreviewRecord(headerOffset, static_cast<WORD>(picture->header.size()), bitsOffset,
                            static_cast<WORD>(picture->bits.size())));
}

std::optional<PreviewPicture> ReadPreviewRecord(Reader& in, std::uint64_t offset)
{
    if (!in || offset + 16 > in.Size())
        return std::nullopt;
    in.Seek(offset);
    std::array<BYTE, 16> record{};
    in.Read(record);
    if (!in || std::memcmp(record.data(), "Vupo", 4) != 0)
        return std::nullopt;
    const auto u32 = [&](int at) {
        return static_cast<DWORD>(record[at] | record[at + 1] << 8 | record[at + 2] << 16 |
                                  static_cast<DWORD>(record[at + 3]) << 24);
    };
    const DWORD headerOffset = u32(4);
    const WORD headerLength = static_cast<WORD>(record[8] | record[9] << 8);
    const DWORD bitsOffset = u32(10);
    const WORD bitsLength = static_cast<WORD>(record[14] | record[15] << 8);
    if (headerOffset + std::uint64_t{headerLength} > in.Size() || bitsOffset + std::uint64_t{bitsLength} > in.Size())
        return std::nullopt;
    PreviewPicture picture;
    picture.header.resize(headerLength);
    picture.bits.resize(bitsLength);
    in.Seek(headerOffset);
    in.Read(picture.header);
    in.Seek(bitsOffset);
    in.Read(picture.bits);
    if (!in)
        return std::nullopt;
    return picture;
}

} // namespace formats
