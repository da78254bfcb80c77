// Finished metafiles: the bits of a recording held by a handle or written to a file.
#pragma once

#include "objects.h"

#include <vector>

namespace gdi {

// A region object in a metafile record: a head of kRegionHeadWords words (object type, size in bytes, number of
// scans at kRegionScanCountAt, the longest scan, the bounds), then each scan as its number of edges, top and
// bottom, the edges, and its number of edges again.
inline constexpr size_t kRegionHeadWords = 11;
inline constexpr size_t kRegionScanCountAt = 5;
inline constexpr WORD kRegionObjectType = 6;
inline constexpr size_t kScanHeadWords = 3;
inline constexpr size_t kScanTailWords = 1;

HMETAFILE NewMetafile(std::vector<BYTE> bits);
bool WriteWholeFile(LPCSTR path, const std::vector<BYTE>& bits);

} // namespace gdi
