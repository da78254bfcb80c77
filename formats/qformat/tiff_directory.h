// The first image file directory of an Intel-order TIFF file, reduced to what QFORMAT reads, and the image it
// describes. Shared by the reader, file information and partial access.
#pragma once

#include <optional>
#include <vector>

#include "../common/byte_reader.h"
#include "../common/raster.h"
#include "qformat.h"

namespace formats {

struct TiffDirectory {
    DWORD width = 0;
    DWORD height = 0;
    WORD bitsPerSample = 1;
    WORD compression = 1;
    int photometric = -1; // -1: absent
    WORD samplesPerPixel = 1;
    DWORD rowsPerStrip = 0xFFFFFFFF;
    WORD planarConfig = 1;
    WORD predictor = 1;
    WORD resolutionUnit = 2;
    WORD xDpi = 0;
    WORD yDpi = 0;
    bool hasWidth = false;
    bool hasHeight = false;
    bool tiled = false;
    bool mixedBits = false; // BitsPerSample values that differ between samples
    std::vector<DWORD> stripOffsets;
    std::vector<DWORD> stripByteCounts; // empty when the tag is absent
    std::vector<WORD> colorMap;         // 16-bit values: reds, greens, blues
    DWORD softwareOffset = 0;
    DWORD softwareLength = 0;
    bool hasPreview = false;
    DWORD previewOffset = 0;
    DWORD previewEntryPos = 0; // file position of the private tag's value field
};

// Reads the header and the first directory. Fails with FMTERR_NOTTIF for anything but "II", 42, and FMTERR_READ for
// a directory that cannot be read or holds impossible counts.
Result ReadTiffDirectory(Reader& in, TiffDirectory& out);

// The image a directory describes (depth, colours, flags, file type code) and the bytes of one row in the file;
// FMTERR_NOTTIF for a combination that is not read. Separate planes are FMTERR_READ.
Result DescribeTiff(const TiffDirectory& dir, ImageShape& shape, std::size_t& fileRowBytes);

// Rows of strip `index` (the last strip holds the rest).
DWORD TiffStripRows(const TiffDirectory& dir, std::size_t index);

// The private tag that points to the preview record.
inline constexpr WORD kPreviewTag = 37119;

} // namespace formats
