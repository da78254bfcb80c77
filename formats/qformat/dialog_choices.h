// What the Open and Save As dialogs of QFORMAT offer and choose, apart from their windows: the file types offered
// for an image kind, the initial name taken from a title, the compressions of a type and the type code chosen.
#pragma once

#include <string>
#include <vector>

#include <windows.h>

namespace formats {

// File types in the dialogs' order: TIFF, TARGA, BMP, PCX, GIF.
enum class DialogType { Tiff = 0, Targa, Bmp, Pcx, Gif };

// The types Save As offers for an image kind: every one for bilevel and indexed images, TIFF and TARGA for gray,
// all but GIF for true colour.
int OfferedTypes(int kind);

// The initial name from the owner's title (lower-cased, cut at its first blank): "*" and its extension when it holds
// exactly one '.', else "*.tif".
std::string InitialPattern(const std::string& title);

// The string ids of the compressions listed for a type (TIFF's CCITT and PackBits only for bilevel images).
std::vector<UINT> CompressionStrings(DialogType type, int kind);

// The file type code of a type and a compression index.
WORD ChosenFileType(DialogType type, int compression);

// The filter of the common dialog from (text, pattern) string pairs: each NUL-terminated, an extra NUL at the end.
std::string BuildFilter(const std::vector<std::pair<std::string, std::string>>& pairs);

} // namespace formats
