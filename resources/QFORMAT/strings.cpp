// QFORMAT's string table: progress texts, the names and patterns of its file types, compression names and the
// names of the image kinds.
#include <windows.h>

#include "qformat_ids.h"

namespace {

using namespace qformat;

constexpr win::StringResource kStrings[] = {
    {IDS_LOADING, "Loading image, Esc to abort"},
    {IDS_LOADFILE, "Load File"},
    {IDS_SAVING, "Saving image, Esc to abort"},
    {IDS_SAVEFILE, "Save File"},
    {IDS_LZW, "LZW Compression"},
    {IDS_RLE, "Run-Length Encoding"},
    {IDS_YES, "Yes"},
    {128, "TIFF File (*.tif)"},
    {129, "TARGA File (*.tga)"},
    {130, "Bitmap File (*.bmp)"},
    {131, "PCX File (*.pcx)"},
    {132, "GIF File (.gif)"},
    {133, "All file available"},
    {134, "All files (*.*)"},
    {144, "*.tif"},
    {145, "*.tga"},
    {146, "*.bmp"},
    {147, "*.pcx"},
    {148, "*.gif"},
    {149, "*.tif;*.tga;*.bmp;*.pcx;*.gif"},
    {150, "*.*"},
    {160, "Black & White"},
    {161, "Indexed 4-Color"},
    {162, "Indexed 16-Color"},
    {163, "Grayscale 16-level"},
    {164, "Indexed 256-Color"},
    {165, "Grayscale 256-level"},
    {166, "24-bit True Color"},
    {167, "12-bit True Color"},
    {168, "15-bit True Color"},
    {169, "16-bit True Color"},
    {170, "18-bit True Color"},
    {171, "32-bit True Color"},
    {200, "Non-Compressed"},
    {201, "LZW Compressed"},
    {202, "CCITT Compressed"},
    {203, "Run-Length Encoding"},
    {208, "Non-Compressed"},
    {209, "Run-Length Encoding"},
    {216, "Non-Compressed"},
    {224, "Run-Length Encoding"},
    {232, "LZW Compressed"},
};

} // namespace

PICTORIX_RESOURCES(win::Strings(kStrings));
