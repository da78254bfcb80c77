// The first image file directory of an Intel-order TIFF file, reduced to what QFORMAT reads, and the image it
// describes. Shared by the reader, file information and partial access.
#pragma once

#include <optional>
#include <vector>

#include "../common/byte_reader.h"
#include "../common/raster.h"
#include "qformat.h"

namespace formats {

// The header, field types, tags and values of the file, named as the format names them.
namespace tiff {
inline constexpr WORD kIntelOrder = 0x4949, kMagic = 42; // "II" and the number that follows it
inline constexpr DWORD kFirstDirectory = 8;              // where the writer puts the directory: behind the header
inline constexpr int kEntryBytes = 12;                   // tag, type, count, value or offset
inline constexpr WORD kByte = 1, kAscii = 2, kShort = 3, kLong = 4, kRational = 5;
inline constexpr WORD kNewSubfileType = 254, kImageWidth = 256, kImageLength = 257, kBitsPerSample = 258,
                      kCompression = 259, kPhotometricInterpretation = 262, kStripOffsets = 273, kSamplesPerPixel = 277,
                      kRowsPerStrip = 278, kStripByteCounts = 279, kXResolution = 282, kYResolution = 283,
                      kPlanarConfiguration = 284, kResolutionUnit = 296, kSoftware = 305, kPredictor = 317,
                      kColorMap = 320, kTileWidth = 322, kTileLength = 323, kTileOffsets = 324, kTileByteCounts = 325;
// Compression.
inline constexpr WORD kUncompressed = 1, kCcitt = 2, kLzw = 5, kPackBits = 32773;
// PhotometricInterpretation.
inline constexpr int kWhiteIsZero = 0, kBlackIsZero = 1, kRgb = 2, kPalette = 3;
// PlanarConfiguration, Predictor, ResolutionUnit.
inline constexpr WORD kChunky = 1, kNoPredictor = 1, kHorizontalDifferencing = 2, kInch = 2, kCentimetre = 3;
} // namespace tiff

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
