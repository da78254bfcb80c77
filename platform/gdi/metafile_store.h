// Finished metafiles: the bits of a recording held by a handle or written to a file.
#pragma once

#include "objects.h"

#include <vector>

namespace gdi {

HMETAFILE NewMetafile(std::vector<BYTE> bits);
bool WriteWholeFile(LPCSTR path, const std::vector<BYTE>& bits);

} // namespace gdi
