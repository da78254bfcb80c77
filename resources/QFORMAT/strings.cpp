// QFORMAT's string table: progress texts, the names and patterns of its file types, compression names and the
// names of the image kinds.
#include <windows.h>

#include "qformat_ids.h"

namespace {

using namespace qformat;

// Pairs each string id with its text. Three runs are addressed as a first id plus an index, so
// their order is part of the contract: a file type's name and pattern share one offset, as with +
// 2, which gives "Bitmap File (*.bmp)" at 130 and "*.bmp" at 146. Image kind 5 likewise gives 165,
// "Grayscale 256-level". A new entry belongs at the end of its run, and the type names may grow
// only up to 143 before they meet the patterns at 144.
constexpr win::StringResource kStrings[] = {
    {IDS_LOADING, "Loading image, Esc to abort"},
    {IDS_LOADFILE, "Load File"},
    {IDS_SAVING, "Saving image, Esc to abort"},
    {IDS_SAVEFILE, "Save File"},
    {IDS_LZW, "LZW Compression"},
    {IDS_RLE, "Run-Length Encoding"},
    {IDS_YES, "Yes"},
    {IDS_TYPE_FIRST, "TIFF File (*.tif)"},
    {IDS_TYPE_FIRST + 1, "TARGA File (*.tga)"},
    {IDS_TYPE_FIRST + 2, "Bitmap File (*.bmp)"},
    {IDS_TYPE_FIRST + 3, "PCX File (*.pcx)"},
    {IDS_TYPE_FIRST + 4, "GIF File (.gif)"},
    {IDS_TYPE_FIRST + 5, "All file available"},
    {IDS_TYPE_FIRST + 6, "All files (*.*)"},
    {IDS_PATTERN_FIRST, "*.tif"},
    {IDS_PATTERN_FIRST + 1, "*.tga"},
    {IDS_PATTERN_FIRST + 2, "*.bmp"},
    {IDS_PATTERN_FIRST + 3, "*.pcx"},
    {IDS_PATTERN_FIRST + 4, "*.gif"},
    {IDS_PATTERN_FIRST + 5, "*.tif;*.tga;*.bmp;*.pcx;*.gif"},
    {IDS_PATTERN_FIRST + 6, "*.*"},
    {IDS_KIND_FIRST, "Black & White"},
    {IDS_KIND_FIRST + 1, "Indexed 4-Color"},
    {IDS_KIND_FIRST + 2, "Indexed 16-Color"},
    {IDS_KIND_FIRST + 3, "Grayscale 16-level"},
    {IDS_KIND_FIRST + 4, "Indexed 256-Color"},
    {IDS_KIND_FIRST + 5, "Grayscale 256-level"},
    {IDS_KIND_FIRST + 6, "24-bit True Color"},
    {IDS_KIND_FIRST + 7, "12-bit True Color"},
    {IDS_KIND_FIRST + 8, "15-bit True Color"},
    {IDS_KIND_FIRST + 9, "16-bit True Color"},
    {IDS_KIND_FIRST + 10, "18-bit True Color"},
    {IDS_KIND_FIRST + 11, "32-bit True Color"},
    {IDS_TIFF_NONE, "Non-Compressed"},
    {IDS_TIFF_LZW, "LZW Compressed"},
    {IDS_TIFF_CCITT, "CCITT Compressed"},
    {IDS_TIFF_RLE, "Run-Length Encoding"},
    {IDS_TGA_NONE, "Non-Compressed"},
    {IDS_TGA_RLE, "Run-Length Encoding"},
    {IDS_BMP_COMPRESSION, "Non-Compressed"},
    {IDS_PCX_COMPRESSION, "Run-Length Encoding"},
    {IDS_GIF_COMPRESSION, "LZW Compressed"},
};

} // namespace

// Strings are found by id alone, so an id may stand only once in the table.
PICTORIX_RESOURCES(win::Strings(kStrings));
