// QFORMAT1: the second format library (MSP, Sun raster, GEM/Ventura IMG, MacPaint, Windows clipboard files, icons;
// cursors read only), and its bitmap-to-DIB helpers. File type codes, image kinds and FMTFILEINFO are QFORMAT's.
#pragma once

#include "qformat.h"

// Options of QIV_FMT1_SAVEFILE, used by the Sun raster writer only: the main program passes 2 for images of more
// than 8 bits per pixel and 1 otherwise.
inline constexpr WORD FMT1_OPTION_PALETTE = 1;
inline constexpr WORD FMT1_OPTION_TRUECOLOR = 2;
inline constexpr WORD FMT1_OPTION_RGB = 3; // 24-bit Sun raster written red first

// Failure result of QIV_FMT1_LOADFILE whose low word is -1: a GEM IMG header or data error, or a clipboard file that
// cannot be loaded (message shown).
inline constexpr DWORD FMT1_FAILED = 0xFFFFFFFFu;

extern "C" {

// The format code + 1 (17 MSP, 18 Sun raster, 19 GEM IMG, 20 MacPaint, 21 clipboard file, 22 icon, 23 cursor) when
// the file's content is one of these, else 0 (also when it cannot be opened). Shows nothing.
WORD QIV_FMT1_ISFILESUPPORTED(LPSTR path);

// Loads the file into a new image owned by the caller (free it with QIV_MMS_FREEIMG), or returns a failure result:
// MAKELONG(common message id, 0x8000) or FMT1_FAILED. The message has been shown, except for ERR_USERABORT (Escape)
// and ERR_NOTVALID for a file that is none of this library's. hwndProgress: -1 own progress box, 0 none, else a
// window that takes the progress protocol. The image's wFileType is the plain format code.
DWORD QIV_FMT1_LOADFILE(LPSTR path, HWND hwndProgress);

// Saves the image (stays the caller's) as fileType 16 to 21. hwndProgress 0 opens the library's own progress box.
// The target is replaced only by a complete new file. Returns 1 saved, 0 not saved (message shown unless Escape),
// 2 for a type code this library does not write (nothing written, no progress box).
WORD QIV_FMT1_SAVEFILE(HWND hwndProgress, MHANDLE image, WORD option, LPSTR path, WORD fileType);

// Fills *info (info->lpszPath names the file). Returns 1 filled, 0 failed. Shows nothing; never supplies a preview
// (both preview handles come back 0).
WORD QIV_FMT1_READFILEINFO(FMTFILEINFO* info);

// A packed DIB (owned by the caller) of the icon drawn on white at the system's icon size, or 0; icons 0 and 1 give 0.
HGLOBAL QIV_FMT1_ICONTODIB(HICON icon);

// A packed DIB (owned by the caller) of the bitmap, its colours taken through the system palette, or 0.
HGLOBAL QIV_FMT1_PICTURETODIB(HBITMAP bitmap);

// A packed DIB (owned by the caller) of the bitmap taken through the palette (0: as QIV_FMT1_PICTURETODIB), or 0.
HGLOBAL QIV_FMT1_PICTURE2DIB(HBITMAP bitmap, HPALETTE palette);

// A new palette (owned by the caller) with one explicit-index entry per system palette index, or 0 (message shown).
HPALETTE QIV_FMT1_GETSYSTEMPALETTE();

} // extern "C"
