// Device-independent bitmaps (DIBs): the records that reach .BMP files and the clipboard, their compression and
// colour-table kinds, and the calls that turn them into bitmaps and draw them.
#pragma once

#include "win/types.h"

#pragma pack(push, 2)
// The 14-byte head of a .BMP file: bfType "BM" (0x4D42), the file size, and the offset of the pixel bits.
struct BITMAPFILEHEADER {
    WORD bfType;
    DWORD bfSize;
    WORD bfReserved1;
    WORD bfReserved2;
    DWORD bfOffBits;
};
#pragma pack(pop)
static_assert(sizeof(BITMAPFILEHEADER) == 14);

// The header of a device-independent bitmap (DIB). Rows are bottom-up, each padded to a multiple of 4 bytes.
struct BITMAPINFOHEADER {
    DWORD biSize; // sizeof(BITMAPINFOHEADER), 40
    LONG biWidth;
    LONG biHeight;
    WORD biPlanes;       // 1
    WORD biBitCount;     // 1, 4, 8 or 24
    DWORD biCompression; // BI_RGB, BI_RLE8, BI_RLE4
    DWORD biSizeImage;   // may be 0 for BI_RGB
    LONG biXPelsPerMeter;
    LONG biYPelsPerMeter;
    DWORD biClrUsed; // 0: 2^biBitCount entries for depths up to 8
    DWORD biClrImportant;
};
static_assert(sizeof(BITMAPINFOHEADER) == 40);

// The older 12-byte header; its colour table is made of RGBTRIPLEs.
struct BITMAPCOREHEADER {
    DWORD bcSize; // 12
    WORD bcWidth;
    WORD bcHeight;
    WORD bcPlanes;
    WORD bcBitCount;
};
static_assert(sizeof(BITMAPCOREHEADER) == 12);

struct RGBQUAD {
    BYTE rgbBlue;
    BYTE rgbGreen;
    BYTE rgbRed;
    BYTE rgbReserved;
    friend constexpr bool operator==(const RGBQUAD&, const RGBQUAD&) = default;
};
static_assert(sizeof(RGBQUAD) == 4);

struct RGBTRIPLE {
    BYTE rgbtBlue;
    BYTE rgbtGreen;
    BYTE rgbtRed;
};
static_assert(sizeof(RGBTRIPLE) == 3);

// A header followed by its colour table. With DIB_PAL_COLORS the table holds WORD indexes into the context's
// palette in place of RGBQUADs. Allocate sizeof(BITMAPINFOHEADER) + entries * sizeof(RGBQUAD).
struct BITMAPINFO {
    BITMAPINFOHEADER bmiHeader;
    RGBQUAD bmiColors[1];
};
static_assert(sizeof(BITMAPINFO) == 44);

// DIB compression and colour-table kinds.
inline constexpr DWORD BI_RGB = 0;
inline constexpr DWORD BI_RLE8 = 1;
inline constexpr DWORD BI_RLE4 = 2;
inline constexpr UINT DIB_RGB_COLORS = 0; // the colour table holds RGBQUADs
inline constexpr UINT DIB_PAL_COLORS = 1; // the colour table holds WORD indexes into the context's palette
inline constexpr DWORD CBM_INIT = 4;      // CreateDIBitmap: initialise the bitmap from the bits given

extern "C" {

// Device-independent bitmaps. colorUse is DIB_RGB_COLORS or DIB_PAL_COLORS (indexes into the palette selected in
// hdc; an index beyond it takes entry 0). Scan line 0 is the bottom row.
// CreateDIBitmap makes a bitmap compatible with hdc; with CBM_INIT it is filled from bits and info.
HBITMAP CreateDIBitmap(HDC hdc, const BITMAPINFOHEADER* header, DWORD init, const void* bits, const BITMAPINFO* info,
                       UINT colorUse);
// Copies lines [startScan, startScan + lines) of the bitmap into bits in info's format (1, 4, 8 or 24 bits) and
// fills info's colour table. With null bits, fills the header (biSizeImage included) and colour table only.
// Returns the lines copied (with null bits: the bitmap's height), 0 on failure. The bitmap must not be selected.
int GetDIBits(HDC hdc, HBITMAP bitmap, UINT startScan, UINT lines, void* bits, BITMAPINFO* info, UINT colorUse);
int SetDIBits(HDC hdc, HBITMAP bitmap, UINT startScan, UINT lines, const void* bits, const BITMAPINFO* info,
              UINT colorUse);
// Draws the rectangle (xSource, ySource, width, height) of a DIB of which bits hold lines [startScan,
// startScan + lines) at (x, y) on the device, one to one. Returns the lines drawn.
int SetDIBitsToDevice(HDC hdc, int x, int y, int width, int height, int xSource, int ySource, UINT startScan,
                      UINT lines, const void* bits, const BITMAPINFO* info, UINT colorUse);
// Stretches a rectangle of a DIB onto the device with a raster operation. Returns the lines drawn, 0 on failure.
int StretchDIBits(HDC hdc, int x, int y, int width, int height, int xSource, int ySource, int widthSource,
                  int heightSource, const void* bits, const BITMAPINFO* info, UINT colorUse, DWORD rop);

} // extern "C"
