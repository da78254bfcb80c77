// Building, writing and finding the 48 x 48 preview picture.
#include "preview.h"

#include <cstring>

#include "../common/dib_header.h"
#include "../common/pixels.h"

namespace formats {
namespace {

// Builds a small thumbnail by taking pixels at a fixed step, and stores it as a Windows bitmap
// header with colour table and the bits, followed by a record of their absolute file positions.
// WritePreviewRecord builds and appends the parts in that order; ReadPreviewRecord starts from the
// record and follows its positions back to the parts. Both sides share the record's raw memory
// layout.
constexpr int kSide = FMT_PREVIEW_SIDE;

} // namespace

std::optional<PreviewPicture> BuildPreview(ImageSource& image)
{
    const ImageShape& shape = image.Shape();
    if (shape.width < DWORD{kSide} || shape.height < DWORD{kSide})
        return std::nullopt;
    // Images of 2 and 4 bits share the 8-bit form because their stored rows hold one byte per
    // pixel. Bitmap rows are padded to 4 bytes, so 48 one-bit pixels take 8 bytes rather than 6.
    const int depth = shape.bitsPixel == 1 ? 1 : shape.bitsPixel <= 8 ? 8 : 24;
    const int entries = depth == 1 ? 2 : depth == 8 ? 256 : 0;
    const std::size_t rowBytes = depth == 1 ? 8 : depth == 8 ? 48 : 144;
    // A 640 x 480 image gives step 10, and the last pixel taken in each direction is 470.
    const DWORD step = std::max<DWORD>(1, std::min(shape.width, shape.height) / kSide);

    PreviewPicture picture;
    BITMAPINFOHEADER header{};
    header.biSize = sizeof header;
    header.biWidth = kSide;
    header.biHeight = kSide;
    header.biPlanes = 1;
    header.biBitCount = static_cast<WORD>(depth);
    header.biSizeImage = static_cast<DWORD>(rowBytes * kSide);
    header.biClrUsed = shape.colorsUsed;
    header.biClrImportant = shape.colorsImportant;
    picture.header.assign(sizeof header + sizeof(RGBQUAD) * entries, 0);
    PutDibHeader(picture.header.data(), header, shape.colors, static_cast<std::size_t>(entries));
    picture.bits.assign(rowBytes * kSide, 0);

    const std::size_t pitch = StoredPitch(shape.bitsPixel, shape.width);
    std::vector<BYTE> line(pitch);
    for (int i = 0; i < kSide; ++i) {
        if (image.ReadRows(static_cast<DWORD>(i) * step, 1, line.data(), pitch) != kOk)
            return std::nullopt;
        // Row 0 of the image goes to row 47 of the bits, as the bitmap runs bottom up.
        BYTE* out = picture.bits.data() + (kSide - 1 - i) * rowBytes;
        for (std::size_t j = 0; j < kSide; ++j) {
            const std::size_t x = j * step;
            if (depth == 1) {
                if ((line[x / 8] >> (7 - x % 8)) & 1)
                    out[j / 8] |= static_cast<BYTE>(0x80 >> (j % 8));
            } else if (depth == 8) {
                out[j] = line[x];
            } else {
                // Stored pixels are red, green, blue; the bitmap wants blue first.
                out[3 * j] = line[3 * x + 2];
                out[3 * j + 1] = line[3 * x + 1];
                out[3 * j + 2] = line[3 * x];
            }
        }
    }
    return picture;
}

std::array<BYTE, sizeof(FMTPREVIEW)> PreviewRecord(DWORD headerOffset, WORD headerLength, DWORD bitsOffset,
                                                   WORD bitsLength)
{
    // The struct is copied byte for byte, so changing its fields or packing changes the file
    // format.
    const FMTPREVIEW record{{'V', 'u', 'p', 'o'}, headerOffset, headerLength, bitsOffset, bitsLength};
    std::array<BYTE, sizeof record> r{};
    std::memcpy(r.data(), &record, sizeof record);
    return r;
}

void WritePreviewRecord(ImageSource& image, Writer& out)
{
    const auto picture = BuildPreview(image);
    if (!picture)
        return;
    // Each position must be taken just before its part is written.
    const DWORD headerOffset = static_cast<DWORD>(out.Tell());
    out.Bytes(picture->header);
    const DWORD bitsOffset = static_cast<DWORD>(out.Tell());
    out.Bytes(picture->bits);
    out.Bytes(PreviewRecord(headerOffset, static_cast<WORD>(picture->header.size()), bitsOffset,
                            static_cast<WORD>(picture->bits.size())));
}

std::optional<PreviewPicture> ReadPreviewRecord(Reader& in, std::uint64_t offset)
{
    FMTPREVIEW record{};
    if (!in || offset + sizeof record > in.Size())
        return std::nullopt;
    in.Seek(offset);
    std::array<BYTE, sizeof record> bytes{};
    in.Read(bytes);
    std::memcpy(&record, bytes.data(), sizeof record);
    if (!in || std::memcmp(record.magic, "Vupo", sizeof record.magic) != 0)
        return std::nullopt;
    const DWORD headerOffset = record.dwHeaderOffset;
    const WORD headerLength = record.wHeaderLength;
    const DWORD bitsOffset = record.dwBitsOffset;
    const WORD bitsLength = record.wBitsLength;
    // The sums are made in 64 bits, since an offset near 4 GiB plus a length would wrap in 32 and
    // pass the test.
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
