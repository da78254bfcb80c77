// The table of file types that the file pickers list: description string 1000 + i and pattern 1050 + i, where
// i is the index stored as the last chosen Save As type; and the filters built from it.
#pragma once

#include <windows.h>

#include <span>
#include <string>

namespace dlg {

inline constexpr int FT_TIFF = 0, FT_TARGA = 1, FT_BMP = 2, FT_PCX = 3, FT_GIF = 4, FT_JPEG = 5, FT_CLIPBOARD = 6,
                     FT_SUNRAS = 13, FT_ALL = 14;

std::string TypeDescription(int type, int maxLength = 127);
std::string TypePattern(int type, int maxLength = 127);
// "description\0pattern\0" for each type in order, then one more zero; empty when a string is missing.
std::string BuildFilter(std::span<const int> types);

// Draws a thumbnail held as a DIB header handle and a bits handle at (x, y); nothing unless both are set.
void DrawThumbnail(HDC dc, HGLOBAL header, HGLOBAL bits, int x, int y);
// Frees whichever of the two thumbnail handles is set and clears them.
void FreeThumbnail(HGLOBAL& header, HGLOBAL& bits);

} // namespace dlg
