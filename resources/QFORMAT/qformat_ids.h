// String, dialog and control ids of QFORMAT, shared by its resources and its code.
#pragma once

#include <windows.h>

namespace qformat {

inline constexpr UINT IDS_LOADING = 33;     // "Loading image, Esc to abort"
inline constexpr UINT IDS_LOADFILE = 34;    // "Load File"
inline constexpr UINT IDS_SAVING = 35;      // "Saving image, Esc to abort"
inline constexpr UINT IDS_SAVEFILE = 36;    // "Save File"
inline constexpr UINT IDS_LZW = 37;         // "LZW Compression"
inline constexpr UINT IDS_RLE = 38;         // "Run-Length Encoding"
inline constexpr UINT IDS_YES = 39;         // "Yes"
inline constexpr UINT IDS_TYPE_FIRST = 128; // file type names 128-134 (TIFF, TARGA, BMP, PCX, GIF, all, *.*)
inline constexpr UINT IDS_TYPE_TIFF = IDS_TYPE_FIRST, IDS_TYPE_TGA = IDS_TYPE_FIRST + 1,
                      IDS_TYPE_BMP = IDS_TYPE_FIRST + 2, IDS_TYPE_PCX = IDS_TYPE_FIRST + 3,
                      IDS_TYPE_GIF = IDS_TYPE_FIRST + 4;
inline constexpr UINT IDS_PATTERN_FIRST = 144; // their patterns 144-150
inline constexpr UINT IDS_KIND_FIRST = 160;    // image kind names 160 + kind
inline constexpr UINT IDS_TIFF_NONE = 200;     // the compressions of each format
inline constexpr UINT IDS_TIFF_LZW = 201;
inline constexpr UINT IDS_TIFF_CCITT = 202;
inline constexpr UINT IDS_TIFF_RLE = 203;
inline constexpr UINT IDS_TGA_NONE = 208;
inline constexpr UINT IDS_TGA_RLE = 209;
inline constexpr UINT IDS_BMP_COMPRESSION = 216;
inline constexpr UINT IDS_PCX_COMPRESSION = 224;
inline constexpr UINT IDS_GIF_COMPRESSION = 232;

inline constexpr WORD DLG_OPEN = 1031;
inline constexpr WORD DLG_SAVEAS = 1032;
inline constexpr WORD DLG_FILEINFO = 1002;

// Controls of the Open and Save As templates beside the common dialogs' own.
inline constexpr int IDC_INFO = 33;
inline constexpr int IDC_PREVIEWFRAME = 34;
inline constexpr int IDC_COMPRESSION = 35;
inline constexpr int IDC_PREVIEW = 36;

// Fields of "File Information".
inline constexpr int IDC_FI_PATH = 52;
inline constexpr int IDC_FI_DATE = 53;
inline constexpr int IDC_FI_FORMAT = 54;
inline constexpr int IDC_FI_SOFTWARE = 55;
inline constexpr int IDC_FI_WIDTH = 56;
inline constexpr int IDC_FI_HEIGHT = 57;
inline constexpr int IDC_FI_PLANES = 58;
inline constexpr int IDC_FI_KIND = 59;
inline constexpr int IDC_FI_XDPI = 60;
inline constexpr int IDC_FI_YDPI = 61;
inline constexpr int IDC_FI_COMPRESSION = 62;
inline constexpr int IDC_FI_SIZE = 63;
inline constexpr int IDC_FI_PREVIEW = 64;

} // namespace qformat
