// The suite's 48 x 48 preview of an image, appended with its 16-byte record to the PCX, GIF and TIFF files QFORMAT
// writes, and found again by file information.
#pragma once

#include <optional>
#include <vector>

#include "../common/byte_reader.h"
#include "../common/byte_writer.h"
#include "../common/raster.h"
#include "qformat.h"

namespace formats {

struct PreviewPicture {
    std::vector<BYTE> header; // BITMAPINFOHEADER and colour table: 48, 1064 or 40 bytes
    std::vector<BYTE> bits;   // 48 rows, bottom row first, padded to 4 bytes: 384, 2304 or 6912 bytes
};

// The preview shows the top-left square of side 48 x s, every s-th pixel, s = min(width, height) / 48. Images under
// 48 pixels in either direction have none.
std::optional<PreviewPicture> BuildPreview(ImageSource& image);

// Appends header, bits and record at the writer's position (PCX and GIF).
void WritePreviewRecord(ImageSource& image, Writer& out);

// The record's bytes.
std::array<BYTE, sizeof(FMTPREVIEW)> PreviewRecord(DWORD headerOffset, WORD headerLength, DWORD bitsOffset,
                                                   WORD bitsLength);

// Reads the record at `offset` and the picture it points to; nothing when the magic is wrong or a part cannot be
// read. The reader's failure state is left as it was.
std::optional<PreviewPicture> ReadPreviewRecord(Reader& in, std::uint64_t offset);

} // namespace formats
