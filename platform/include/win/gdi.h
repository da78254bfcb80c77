// The drawing interface: device contexts, pens, brushes, fonts, bitmaps, device-independent bitmaps, palettes,
// regions, metafiles and printing. Every drawing call works on a device context (HDC); what it draws on is the
// device behind it (the screen's framebuffer, a window's part of it, a memory bitmap, a metafile or a printer).
//
// Coordinates are logical units mapped to device pixels by the context's mapping mode (MM_TEXT: one unit is one pixel).
// Objects are owned by whoever created them and are deleted with DeleteObject once no context has them selected;
// stock objects (GetStockObject) are never deleted. A dead or wrong handle makes a call fail harmlessly.
#pragma once

#include "win/types.h"

// ---------------------------------------------------------------------------------------------------------------
// Records that reach files or devices: exact layout.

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

struct BITMAPCOREINFO {
    BITMAPCOREHEADER bmciHeader;
    RGBTRIPLE bmciColors[1];
};

struct PALETTEENTRY {
    BYTE peRed;
    BYTE peGreen;
    BYTE peBlue;
    BYTE peFlags; // 0, PC_RESERVED, PC_EXPLICIT or PC_NOCOLLAPSE
    friend constexpr bool operator==(const PALETTEENTRY&, const PALETTEENTRY&) = default;
};
static_assert(sizeof(PALETTEENTRY) == 4);

// palVersion is 0x300. Allocate sizeof(LOGPALETTE) + (entries - 1) * sizeof(PALETTEENTRY).
struct LOGPALETTE {
    WORD palVersion;
    WORD palNumEntries;
    PALETTEENTRY palPalEntry[1];
};
static_assert(sizeof(LOGPALETTE) == 8);

#pragma pack(push, 2)
struct LOGPEN {
    WORD lopnStyle;    // PS_*
    POINT16 lopnWidth; // x is the width; y is unused
    COLORREF lopnColor;
};
static_assert(sizeof(LOGPEN) == 10);

struct LOGBRUSH {
    WORD lbStyle;         // BS_*
    COLORREF lbColor;     // for BS_DIBPATTERN: DIB_RGB_COLORS or DIB_PAL_COLORS
    std::int16_t lbHatch; // HS_* for BS_HATCHED; the bitmap (BS_PATTERN) or packed-DIB global handle (BS_DIBPATTERN)
};
#pragma pack(pop)
static_assert(sizeof(LOGBRUSH) == 8);

inline constexpr int LF_FACESIZE = 32;

struct LOGFONT {
    std::int16_t lfHeight;     // > 0: cell height; < 0: character height (em); 0: default size
    std::int16_t lfWidth;      // 0: the design's own width
    std::int16_t lfEscapement; // tenths of a degree, counter-clockwise, in quarter turns (others round to the
                               // nearest): 900 runs upwards, 2700 downwards
    std::int16_t lfOrientation;
    std::int16_t lfWeight; // FW_*
    BYTE lfItalic;
    BYTE lfUnderline;
    BYTE lfStrikeOut;
    BYTE lfCharSet;
    BYTE lfOutPrecision;
    BYTE lfClipPrecision;
    BYTE lfQuality;
    BYTE lfPitchAndFamily;
    char lfFaceName[LF_FACESIZE];
};
static_assert(sizeof(LOGFONT) == 50);

#pragma pack(push, 1)
struct TEXTMETRIC {
    std::int16_t tmHeight;
    std::int16_t tmAscent;
    std::int16_t tmDescent;
    std::int16_t tmInternalLeading;
    std::int16_t tmExternalLeading;
    std::int16_t tmAveCharWidth;
    std::int16_t tmMaxCharWidth;
    std::int16_t tmWeight;
    BYTE tmItalic;
    BYTE tmUnderlined;
    BYTE tmStruckOut;
    BYTE tmFirstChar;
    BYTE tmLastChar;
    BYTE tmDefaultChar;
    BYTE tmBreakChar;
    BYTE tmPitchAndFamily; // TMPF_* in the low bits, FF_* in the high bits
    BYTE tmCharSet;
    std::int16_t tmOverhang;
    std::int16_t tmDigitizedAspectX;
    std::int16_t tmDigitizedAspectY;
};
static_assert(sizeof(TEXTMETRIC) == 31);

// What EnumFontFamilies passes in place of TEXTMETRIC.
struct NEWTEXTMETRIC {
    std::int16_t tmHeight;
    std::int16_t tmAscent;
    std::int16_t tmDescent;
    std::int16_t tmInternalLeading;
    std::int16_t tmExternalLeading;
    std::int16_t tmAveCharWidth;
    std::int16_t tmMaxCharWidth;
    std::int16_t tmWeight;
    BYTE tmItalic;
    BYTE tmUnderlined;
    BYTE tmStruckOut;
    BYTE tmFirstChar;
    BYTE tmLastChar;
    BYTE tmDefaultChar;
    BYTE tmBreakChar;
    BYTE tmPitchAndFamily;
    BYTE tmCharSet;
    std::int16_t tmOverhang;
    std::int16_t tmDigitizedAspectX;
    std::int16_t tmDigitizedAspectY;
    DWORD ntmFlags; // NTM_*
    WORD ntmSizeEM;
    WORD ntmCellHeight;
    WORD ntmAvgWidth;
};
#pragma pack(pop)
static_assert(sizeof(NEWTEXTMETRIC) == 41);

// What EnumFontFamilies passes in place of LOGFONT.
struct ENUMLOGFONT {
    LOGFONT elfLogFont;
    char elfFullName[64];
    char elfStyle[32];
};
static_assert(sizeof(ENUMLOGFONT) == 146);

// A metafile on the clipboard: mapping mode, extent (MM_ANISOTROPIC/MM_ISOTROPIC: suggested size in
// MM_HIMETRIC units, or 0), and the metafile.
struct METAFILEPICT {
    std::int16_t mm;
    std::int16_t xExt;
    std::int16_t yExt;
    HMETAFILE hMF;
};
static_assert(sizeof(METAFILEPICT) == 8);

#pragma pack(push, 2)
// The head of a metafile's bits. mtSize and mtMaxRecord count 16-bit words.
struct METAHEADER {
    WORD mtType;       // 1 in memory, 2 on disk
    WORD mtHeaderSize; // in words: 9
    WORD mtVersion;    // 0x300
    DWORD mtSize;
    WORD mtNoObjects;
    DWORD mtMaxRecord;
    WORD mtNoParameters;
};
#pragma pack(pop)
static_assert(sizeof(METAHEADER) == 18);

// One metafile record: its size in words, the function (META_*) and the parameters, last argument first.
struct METARECORD {
    DWORD rdSize;
    WORD rdFunction;
    WORD rdParm[1];
};
static_assert(sizeof(METARECORD) == 8);

// The objects a metafile creates while it plays, indexed as the records name them.
struct HANDLETABLE {
    HGDIOBJ objectHandle[1];
};

inline constexpr int CCHDEVICENAME = 32;

// Printer settings, followed by dmDriverExtra bytes of the driver's own.
struct DEVMODE {
    char dmDeviceName[CCHDEVICENAME];
    WORD dmSpecVersion; // 0x30A
    WORD dmDriverVersion;
    WORD dmSize; // sizeof(DEVMODE)
    WORD dmDriverExtra;
    DWORD dmFields; // DM_* field bits
    std::int16_t dmOrientation;
    std::int16_t dmPaperSize;
    std::int16_t dmPaperLength;
    std::int16_t dmPaperWidth;
    std::int16_t dmScale;
    std::int16_t dmCopies;
    std::int16_t dmDefaultSource;
    std::int16_t dmPrintQuality;
    std::int16_t dmColor;
    std::int16_t dmDuplex;
    std::int16_t dmYResolution;
    std::int16_t dmTTOption;
};
static_assert(sizeof(DEVMODE) == 68);

// ---------------------------------------------------------------------------------------------------------------
// Records that hold pointers: natural layout.

// A bitmap's description as GetObject gives it. bmBits is null for GDI's own bitmaps.
struct BITMAP {
    int bmType; // 0
    int bmWidth;
    int bmHeight;
    int bmWidthBytes; // bytes of one row in GetBitmapBits' layout: even, top-down
    BYTE bmPlanes;
    BYTE bmBitsPixel;
    void* bmBits;
};

struct DOCINFO {
    int cbSize;         // sizeof(DOCINFO)
    LPCSTR lpszDocName; // the job's name, shown by the spooler
    LPCSTR lpszOutput;  // a file or port to print to, or null for the context's own port
};

using LPBITMAPINFO = BITMAPINFO*;
using LPBITMAPINFOHEADER = BITMAPINFOHEADER*;
using LPLOGPALETTE = LOGPALETTE*;
using LPPALETTEENTRY = PALETTEENTRY*;
using LPLOGFONT = LOGFONT*;
using LPTEXTMETRIC = TEXTMETRIC*;
using LPDEVMODE = DEVMODE*;

// Callbacks.
using ABORTPROC = BOOL (*)(HDC hdc, int error); // FALSE stops the print job
using LINEDDAPROC = void (*)(int x, int y, LPARAM data);
using FONTENUMPROC = int (*)(const LOGFONT* font, const TEXTMETRIC* metrics, int fontType, LPARAM data);
using GOBJENUMPROC = int (*)(void* logObject, LPARAM data);
using MFENUMPROC = int (*)(HDC hdc, HANDLETABLE* objects, METARECORD* record, int objectCount, LPARAM data);
// A printer driver's settings entry, found with GetProcAddress (ExtDeviceMode).
using LPFNDEVMODE = int (*)(HWND owner, HMODULE driver, DEVMODE* out, LPCSTR device, LPCSTR port, DEVMODE* in,
                            LPCSTR profile, WORD mode);
// The old settings entry of a printer driver (DeviceMode).
using LPFNDEVMODEOLD = void (*)(HWND owner, HMODULE driver, LPCSTR device, LPCSTR port);

// ---------------------------------------------------------------------------------------------------------------
// Constants.

// Raster operations of BitBlt, StretchBlt, PatBlt and StretchDIBits. Every ROP3 code (the 256 boolean functions of
// destination, source and pattern; bits 16..23 are the function's truth table) is accepted.
inline constexpr DWORD SRCCOPY = 0x00CC0020;
inline constexpr DWORD SRCPAINT = 0x00EE0086;
inline constexpr DWORD SRCAND = 0x008800C6;
inline constexpr DWORD SRCINVERT = 0x00660046;
inline constexpr DWORD SRCERASE = 0x00440328;
inline constexpr DWORD NOTSRCCOPY = 0x00330008;
inline constexpr DWORD NOTSRCERASE = 0x001100A6;
inline constexpr DWORD MERGECOPY = 0x00C000CA;
inline constexpr DWORD MERGEPAINT = 0x00BB0226;
inline constexpr DWORD PATCOPY = 0x00F00021;
inline constexpr DWORD PATPAINT = 0x00FB0A09;
inline constexpr DWORD PATINVERT = 0x005A0049;
inline constexpr DWORD DSTINVERT = 0x00550009;
inline constexpr DWORD BLACKNESS = 0x00000042;
inline constexpr DWORD WHITENESS = 0x00FF0062;

// Binary raster operations of pens and brushes (SetROP2).
inline constexpr int R2_BLACK = 1;
inline constexpr int R2_NOTMERGEPEN = 2;
inline constexpr int R2_MASKNOTPEN = 3;
inline constexpr int R2_NOTCOPYPEN = 4;
inline constexpr int R2_MASKPENNOT = 5;
inline constexpr int R2_NOT = 6;
inline constexpr int R2_XORPEN = 7;
inline constexpr int R2_NOTMASKPEN = 8;
inline constexpr int R2_MASKPEN = 9;
inline constexpr int R2_NOTXORPEN = 10;
inline constexpr int R2_NOP = 11;
inline constexpr int R2_MERGENOTPEN = 12;
inline constexpr int R2_COPYPEN = 13;
inline constexpr int R2_MERGEPENNOT = 14;
inline constexpr int R2_MERGEPEN = 15;
inline constexpr int R2_WHITE = 16;

// Background modes.
inline constexpr int TRANSPARENT = 1;
inline constexpr int OPAQUE = 2;

// Polygon fill modes.
inline constexpr int ALTERNATE = 1;
inline constexpr int WINDING = 2;

// Stretch modes.
inline constexpr int BLACKONWHITE = 1; // AND the rows and columns that meet (keeps black)
inline constexpr int WHITEONBLACK = 2; // OR them (keeps white)
inline constexpr int COLORONCOLOR = 3; // drop them
inline constexpr int STRETCH_ANDSCANS = 1;
inline constexpr int STRETCH_ORSCANS = 2;
inline constexpr int STRETCH_DELETESCANS = 3;

// Mapping modes.
inline constexpr int MM_TEXT = 1;
inline constexpr int MM_LOMETRIC = 2;
inline constexpr int MM_HIMETRIC = 3;
inline constexpr int MM_LOENGLISH = 4;
inline constexpr int MM_HIENGLISH = 5;
inline constexpr int MM_TWIPS = 6;
inline constexpr int MM_ISOTROPIC = 7;
inline constexpr int MM_ANISOTROPIC = 8;

// Stock objects.
inline constexpr int WHITE_BRUSH = 0;
inline constexpr int LTGRAY_BRUSH = 1;
inline constexpr int GRAY_BRUSH = 2;
inline constexpr int DKGRAY_BRUSH = 3;
inline constexpr int BLACK_BRUSH = 4;
inline constexpr int NULL_BRUSH = 5;
inline constexpr int HOLLOW_BRUSH = NULL_BRUSH;
inline constexpr int WHITE_PEN = 6;
inline constexpr int BLACK_PEN = 7;
inline constexpr int NULL_PEN = 8;
inline constexpr int OEM_FIXED_FONT = 10;
inline constexpr int ANSI_FIXED_FONT = 11;
inline constexpr int ANSI_VAR_FONT = 12;
inline constexpr int SYSTEM_FONT = 13;
inline constexpr int DEVICE_DEFAULT_FONT = 14;
inline constexpr int DEFAULT_PALETTE = 15;
inline constexpr int SYSTEM_FIXED_FONT = 16;

// Object types (GetObject's kinds, EnumObjects).
inline constexpr int OBJ_PEN = 1;
inline constexpr int OBJ_BRUSH = 2;

// Pen styles. Dotted and dashed styles are drawn only by one-pixel pens; wider pens draw solid.
inline constexpr int PS_SOLID = 0;
inline constexpr int PS_DASH = 1;
inline constexpr int PS_DOT = 2;
inline constexpr int PS_DASHDOT = 3;
inline constexpr int PS_DASHDOTDOT = 4;
inline constexpr int PS_NULL = 5;
inline constexpr int PS_INSIDEFRAME = 6;

// Brush styles and hatches.
inline constexpr int BS_SOLID = 0;
inline constexpr int BS_NULL = 1;
inline constexpr int BS_HOLLOW = BS_NULL;
inline constexpr int BS_HATCHED = 2;
inline constexpr int BS_PATTERN = 3;
inline constexpr int BS_INDEXED = 4;
inline constexpr int BS_DIBPATTERN = 5;
inline constexpr int HS_HORIZONTAL = 0;
inline constexpr int HS_VERTICAL = 1;
inline constexpr int HS_FDIAGONAL = 2;
inline constexpr int HS_BDIAGONAL = 3;
inline constexpr int HS_CROSS = 4;
inline constexpr int HS_DIAGCROSS = 5;

// Device capability indexes (GetDeviceCaps).
inline constexpr int DRIVERVERSION = 0;
inline constexpr int TECHNOLOGY = 2;
inline constexpr int HORZSIZE = 4; // millimetres
inline constexpr int VERTSIZE = 6;
inline constexpr int HORZRES = 8; // pixels
inline constexpr int VERTRES = 10;
inline constexpr int BITSPIXEL = 12;
inline constexpr int PLANES = 14;
inline constexpr int NUMBRUSHES = 16;
inline constexpr int NUMPENS = 18;
inline constexpr int NUMMARKERS = 20;
inline constexpr int NUMFONTS = 22;
inline constexpr int NUMCOLORS = 24;
inline constexpr int PDEVICESIZE = 26;
inline constexpr int CURVECAPS = 28;
inline constexpr int LINECAPS = 30;
inline constexpr int POLYGONALCAPS = 32;
inline constexpr int TEXTCAPS = 34;
inline constexpr int CLIPCAPS = 36;
inline constexpr int RASTERCAPS = 38;
inline constexpr int ASPECTX = 40;
inline constexpr int ASPECTY = 42;
inline constexpr int ASPECTXY = 44;
inline constexpr int LOGPIXELSX = 88;
inline constexpr int LOGPIXELSY = 90;
inline constexpr int SIZEPALETTE = 104; // entries of the system palette (palette devices only)
inline constexpr int NUMRESERVED = 106; // of them, the static colours
inline constexpr int COLORRES = 108;    // bits of colour a palette entry resolves

// TECHNOLOGY values.
inline constexpr int DT_PLOTTER = 0;
inline constexpr int DT_RASDISPLAY = 1;
inline constexpr int DT_RASPRINTER = 2;
inline constexpr int DT_RASCAMERA = 3;
inline constexpr int DT_CHARSTREAM = 4;
inline constexpr int DT_METAFILE = 5;
inline constexpr int DT_DISPFILE = 6;

// RASTERCAPS bits.
inline constexpr int RC_BITBLT = 0x0001;
inline constexpr int RC_BANDING = 0x0002;
inline constexpr int RC_SCALING = 0x0004;
inline constexpr int RC_BITMAP64 = 0x0008;
inline constexpr int RC_GDI20_OUTPUT = 0x0010;
inline constexpr int RC_DI_BITMAP = 0x0080;
inline constexpr int RC_PALETTE = 0x0100;
inline constexpr int RC_DIBTODEV = 0x0200;
inline constexpr int RC_BIGFONT = 0x0400;
inline constexpr int RC_STRETCHBLT = 0x0800;
inline constexpr int RC_FLOODFILL = 0x1000;
inline constexpr int RC_STRETCHDIB = 0x2000;

// CURVECAPS, LINECAPS, POLYGONALCAPS, TEXTCAPS, CLIPCAPS bits.
inline constexpr int CC_NONE = 0;
inline constexpr int CC_CIRCLES = 0x0001;
inline constexpr int CC_PIE = 0x0002;
inline constexpr int CC_CHORD = 0x0004;
inline constexpr int CC_ELLIPSES = 0x0008;
inline constexpr int CC_WIDE = 0x0010;
inline constexpr int CC_STYLED = 0x0020;
inline constexpr int CC_WIDESTYLED = 0x0040;
inline constexpr int CC_INTERIORS = 0x0080;
inline constexpr int CC_ROUNDRECT = 0x0100;
inline constexpr int LC_NONE = 0;
inline constexpr int LC_POLYLINE = 0x0002;
inline constexpr int LC_MARKER = 0x0004;
inline constexpr int LC_POLYMARKER = 0x0008;
inline constexpr int LC_WIDE = 0x0010;
inline constexpr int LC_STYLED = 0x0020;
inline constexpr int LC_WIDESTYLED = 0x0040;
inline constexpr int LC_INTERIORS = 0x0080;
inline constexpr int PC_NONE = 0;
inline constexpr int PC_POLYGON = 0x0001;
inline constexpr int PC_RECTANGLE = 0x0002;
inline constexpr int PC_WINDPOLYGON = 0x0004;
inline constexpr int PC_SCANLINE = 0x0008;
inline constexpr int PC_WIDE = 0x0010;
inline constexpr int PC_STYLED = 0x0020;
inline constexpr int PC_WIDESTYLED = 0x0040;
inline constexpr int PC_INTERIORS = 0x0080;
inline constexpr int TC_OP_CHARACTER = 0x0001;
inline constexpr int TC_OP_STROKE = 0x0002;
inline constexpr int TC_CP_STROKE = 0x0004;
inline constexpr int TC_CR_90 = 0x0008;
inline constexpr int TC_CR_ANY = 0x0010;
inline constexpr int TC_SF_X_YINDEP = 0x0020;
inline constexpr int TC_SA_DOUBLE = 0x0040;
inline constexpr int TC_SA_INTEGER = 0x0080;
inline constexpr int TC_SA_CONTIN = 0x0100;
inline constexpr int TC_EA_DOUBLE = 0x0200;
inline constexpr int TC_IA_ABLE = 0x0400;
inline constexpr int TC_UA_ABLE = 0x0800;
inline constexpr int TC_SO_ABLE = 0x1000;
inline constexpr int TC_RA_ABLE = 0x2000;
inline constexpr int TC_VA_ABLE = 0x4000;
inline constexpr int CP_NONE = 0;
inline constexpr int CP_RECTANGLE = 1;
inline constexpr int CP_REGION = 2;

// DIB compression and colour-table kinds.
inline constexpr DWORD BI_RGB = 0;
inline constexpr DWORD BI_RLE8 = 1;
inline constexpr DWORD BI_RLE4 = 2;
inline constexpr UINT DIB_RGB_COLORS = 0; // the colour table holds RGBQUADs
inline constexpr UINT DIB_PAL_COLORS = 1; // the colour table holds WORD indexes into the context's palette
inline constexpr DWORD CBM_INIT = 4;      // CreateDIBitmap: initialise the bitmap from the bits given

// Palette entry flags.
inline constexpr BYTE PC_RESERVED = 0x01;   // the entry may be animated; no other palette maps to it
inline constexpr BYTE PC_EXPLICIT = 0x02;   // the low word is an index into the system palette
inline constexpr BYTE PC_NOCOLLAPSE = 0x04; // take a free system entry rather than match an existing one

// System palette use.
inline constexpr UINT SYSPAL_STATIC = 1;
inline constexpr UINT SYSPAL_NOSTATIC = 2;

// Region complexity and combination.
inline constexpr int ERROR = 0;
inline constexpr int NULLREGION = 1;
inline constexpr int SIMPLEREGION = 2;
inline constexpr int COMPLEXREGION = 3;
inline constexpr int RGN_AND = 1;
inline constexpr int RGN_OR = 2;
inline constexpr int RGN_XOR = 3;
inline constexpr int RGN_DIFF = 4;
inline constexpr int RGN_COPY = 5;

// Flood fill kinds.
inline constexpr UINT FLOODFILLBORDER = 0;
inline constexpr UINT FLOODFILLSURFACE = 1;

// Text alignment (SetTextAlign) and ExtTextOut options.
inline constexpr UINT TA_NOUPDATECP = 0;
inline constexpr UINT TA_UPDATECP = 1;
inline constexpr UINT TA_LEFT = 0;
inline constexpr UINT TA_RIGHT = 2;
inline constexpr UINT TA_CENTER = 6;
inline constexpr UINT TA_TOP = 0;
inline constexpr UINT TA_BOTTOM = 8;
inline constexpr UINT TA_BASELINE = 24;
inline constexpr UINT ETO_GRAYED = 0x0001;
inline constexpr UINT ETO_OPAQUE = 0x0002;
inline constexpr UINT ETO_CLIPPED = 0x0004;

// DrawText formats.
inline constexpr UINT DT_TOP = 0x0000;
inline constexpr UINT DT_LEFT = 0x0000;
inline constexpr UINT DT_CENTER = 0x0001;
inline constexpr UINT DT_RIGHT = 0x0002;
inline constexpr UINT DT_VCENTER = 0x0004;
inline constexpr UINT DT_BOTTOM = 0x0008;
inline constexpr UINT DT_WORDBREAK = 0x0010;
inline constexpr UINT DT_SINGLELINE = 0x0020;
inline constexpr UINT DT_EXPANDTABS = 0x0040;
inline constexpr UINT DT_TABSTOP = 0x0080;
inline constexpr UINT DT_NOCLIP = 0x0100;
inline constexpr UINT DT_EXTERNALLEADING = 0x0200;
inline constexpr UINT DT_CALCRECT = 0x0400;
inline constexpr UINT DT_NOPREFIX = 0x0800;
inline constexpr UINT DT_INTERNAL = 0x1000;

// Font weights, character sets, precisions, qualities, pitches and families.
inline constexpr int FW_DONTCARE = 0;
inline constexpr int FW_THIN = 100;
inline constexpr int FW_EXTRALIGHT = 200;
inline constexpr int FW_ULTRALIGHT = 200;
inline constexpr int FW_LIGHT = 300;
inline constexpr int FW_NORMAL = 400;
inline constexpr int FW_REGULAR = 400;
inline constexpr int FW_MEDIUM = 500;
inline constexpr int FW_SEMIBOLD = 600;
inline constexpr int FW_DEMIBOLD = 600;
inline constexpr int FW_BOLD = 700;
inline constexpr int FW_EXTRABOLD = 800;
inline constexpr int FW_ULTRABOLD = 800;
inline constexpr int FW_HEAVY = 900;
inline constexpr int FW_BLACK = 900;
inline constexpr BYTE ANSI_CHARSET = 0;
inline constexpr BYTE DEFAULT_CHARSET = 1;
inline constexpr BYTE SYMBOL_CHARSET = 2;
inline constexpr BYTE SHIFTJIS_CHARSET = 128;
inline constexpr BYTE OEM_CHARSET = 255;
inline constexpr BYTE OUT_DEFAULT_PRECIS = 0;
inline constexpr BYTE OUT_STRING_PRECIS = 1;
inline constexpr BYTE OUT_CHARACTER_PRECIS = 2;
inline constexpr BYTE OUT_STROKE_PRECIS = 3;
inline constexpr BYTE OUT_TT_PRECIS = 4;
inline constexpr BYTE OUT_DEVICE_PRECIS = 5;
inline constexpr BYTE OUT_RASTER_PRECIS = 6;
inline constexpr BYTE OUT_TT_ONLY_PRECIS = 7;
inline constexpr BYTE CLIP_DEFAULT_PRECIS = 0;
inline constexpr BYTE CLIP_CHARACTER_PRECIS = 1;
inline constexpr BYTE CLIP_STROKE_PRECIS = 2;
inline constexpr BYTE CLIP_MASK = 0x0F;
inline constexpr BYTE CLIP_LH_ANGLES = 0x10;
inline constexpr BYTE CLIP_TT_ALWAYS = 0x20;
inline constexpr BYTE CLIP_EMBEDDED = 0x80;
inline constexpr BYTE DEFAULT_QUALITY = 0;
inline constexpr BYTE DRAFT_QUALITY = 1;
inline constexpr BYTE PROOF_QUALITY = 2;
inline constexpr BYTE DEFAULT_PITCH = 0;
inline constexpr BYTE FIXED_PITCH = 1;
inline constexpr BYTE VARIABLE_PITCH = 2;
inline constexpr BYTE FF_DONTCARE = 0x00;
inline constexpr BYTE FF_ROMAN = 0x10;
inline constexpr BYTE FF_SWISS = 0x20;
inline constexpr BYTE FF_MODERN = 0x30;
inline constexpr BYTE FF_SCRIPT = 0x40;
inline constexpr BYTE FF_DECORATIVE = 0x50;
// tmPitchAndFamily bits. TMPF_FIXED_PITCH set means the font is of variable pitch.
inline constexpr BYTE TMPF_FIXED_PITCH = 0x01;
inline constexpr BYTE TMPF_VECTOR = 0x02;
inline constexpr BYTE TMPF_TRUETYPE = 0x04;
inline constexpr BYTE TMPF_DEVICE = 0x08;
// Font types passed to enumeration callbacks.
inline constexpr int RASTER_FONTTYPE = 0x0001;
inline constexpr int DEVICE_FONTTYPE = 0x0002;
inline constexpr int TRUETYPE_FONTTYPE = 0x0004;
inline constexpr DWORD NTM_REGULAR = 0x00000040;
inline constexpr DWORD NTM_BOLD = 0x00000020;
inline constexpr DWORD NTM_ITALIC = 0x00000001;

// Printer escapes (Escape) and their results.
inline constexpr int NEWFRAME = 1;
inline constexpr int ABORTDOC = 2;
inline constexpr int NEXTBAND = 3;
inline constexpr int SETCOLORTABLE = 4;
inline constexpr int GETCOLORTABLE = 5;
inline constexpr int FLUSHOUTPUT = 6;
inline constexpr int DRAFTMODE = 7;
inline constexpr int QUERYESCSUPPORT = 8;
inline constexpr int SETABORTPROC = 9;
inline constexpr int STARTDOC = 10;
inline constexpr int ENDDOC = 11;
inline constexpr int GETPHYSPAGESIZE = 12;
inline constexpr int GETPRINTINGOFFSET = 13;
inline constexpr int GETSCALINGFACTOR = 14;
inline constexpr int MFCOMMENT = 15;
inline constexpr int GETPENWIDTH = 16;
inline constexpr int SETCOPYCOUNT = 17;
inline constexpr int SELECTPAPERSOURCE = 18;
inline constexpr int DEVICEDATA = 19;
inline constexpr int PASSTHROUGH = 19;
inline constexpr int GETTECHNOLGY = 20;
inline constexpr int GETTECHNOLOGY = 20;
inline constexpr int SETENDCAP = 21;
inline constexpr int SETLINEJOIN = 22;
inline constexpr int SETMITERLIMIT = 23;
inline constexpr int BANDINFO = 24;
inline constexpr int DRAWPATTERNRECT = 25;
inline constexpr int GETVECTORPENSIZE = 26;
inline constexpr int GETVECTORBRUSHSIZE = 27;
inline constexpr int ENABLEDUPLEX = 28;
inline constexpr int GETSETPAPERBINS = 29;
inline constexpr int GETSETPRINTORIENT = 30;
inline constexpr int ENUMPAPERBINS = 31;
inline constexpr int SETDIBSCALING = 32;
inline constexpr int EPSPRINTING = 33;
inline constexpr int ENUMPAPERMETRICS = 34;
inline constexpr int GETSETPAPERMETRICS = 35;
inline constexpr int POSTSCRIPT_DATA = 37;
inline constexpr int POSTSCRIPT_IGNORE = 38;
inline constexpr int GETEXTENDEDTEXTMETRICS = 256;
inline constexpr int GETEXTENTTABLE = 257;
inline constexpr int GETPAIRKERNTABLE = 258;
inline constexpr int GETTRACKKERNTABLE = 259;
inline constexpr int EXTTEXTOUT = 512;
inline constexpr int ENABLERELATIVEWIDTHS = 768;
inline constexpr int ENABLEPAIRKERNING = 769;
inline constexpr int SETKERNTRACK = 770;
inline constexpr int SETALLJUSTVALUES = 771;
inline constexpr int SETCHARSET = 772;
inline constexpr int STRETCHBLT = 2048;
inline constexpr int BEGIN_PATH = 4096;
inline constexpr int CLIP_TO_PATH = 4097;
inline constexpr int END_PATH = 4098;
inline constexpr int EXT_DEVICE_CAPS = 4099;
inline constexpr int RESTORE_CTM = 4100;
inline constexpr int SAVE_CTM = 4101;
inline constexpr int SET_ARC_DIRECTION = 4102;
inline constexpr int SET_BACKGROUND_COLOR = 4103;
inline constexpr int SET_POLY_MODE = 4104;
inline constexpr int SET_SCREEN_ANGLE = 4105;
inline constexpr int SET_SPREAD = 4106;
inline constexpr int TRANSFORM_CTM = 4107;
inline constexpr int SET_CLIP_BOX = 4108;
inline constexpr int SET_BOUNDS = 4109;
inline constexpr int SP_NOTREPORTED = 0x4000;
inline constexpr int SP_ERROR = -1;
inline constexpr int SP_APPABORT = -2;
inline constexpr int SP_USERABORT = -3;
inline constexpr int SP_OUTOFDISK = -4;
inline constexpr int SP_OUTOFMEMORY = -5;

// DEVMODE fields, orientations, paper, sources, qualities, colour, duplex; ExtDeviceMode's modes.
inline constexpr WORD DM_SPECVERSION = 0x030A;
inline constexpr DWORD DM_ORIENTATION = 0x0000001;
inline constexpr DWORD DM_PAPERSIZE = 0x0000002;
inline constexpr DWORD DM_PAPERLENGTH = 0x0000004;
inline constexpr DWORD DM_PAPERWIDTH = 0x0000008;
inline constexpr DWORD DM_SCALE = 0x0000010;
inline constexpr DWORD DM_COPIES = 0x0000100;
inline constexpr DWORD DM_DEFAULTSOURCE = 0x0000200;
inline constexpr DWORD DM_PRINTQUALITY = 0x0000400;
inline constexpr DWORD DM_COLOR = 0x0000800;
inline constexpr DWORD DM_DUPLEX = 0x0001000;
inline constexpr DWORD DM_YRESOLUTION = 0x0002000;
inline constexpr DWORD DM_TTOPTION = 0x0004000;
inline constexpr int DMORIENT_PORTRAIT = 1;
inline constexpr int DMORIENT_LANDSCAPE = 2;
inline constexpr int DMPAPER_LETTER = 1;
inline constexpr int DMPAPER_LEGAL = 5;
inline constexpr int DMPAPER_A4 = 9;
inline constexpr int DMPAPER_A3 = 8;
inline constexpr int DMPAPER_A5 = 11;
inline constexpr int DMPAPER_USER = 256;
inline constexpr int DMBIN_UPPER = 1;
inline constexpr int DMBIN_LOWER = 2;
inline constexpr int DMBIN_MANUAL = 4;
inline constexpr int DMBIN_AUTO = 7;
inline constexpr int DMRES_DRAFT = -1;
inline constexpr int DMRES_LOW = -2;
inline constexpr int DMRES_MEDIUM = -3;
inline constexpr int DMRES_HIGH = -4;
inline constexpr int DMCOLOR_MONOCHROME = 1;
inline constexpr int DMCOLOR_COLOR = 2;
inline constexpr int DMDUP_SIMPLEX = 1;
inline constexpr int DMDUP_VERTICAL = 2;
inline constexpr int DMDUP_HORIZONTAL = 3;
inline constexpr WORD DM_UPDATE = 1;
inline constexpr WORD DM_COPY = 2;
inline constexpr WORD DM_PROMPT = 4;
inline constexpr WORD DM_MODIFY = 8;
inline constexpr WORD DM_IN_BUFFER = DM_MODIFY;
inline constexpr WORD DM_IN_PROMPT = DM_PROMPT;
inline constexpr WORD DM_OUT_BUFFER = DM_COPY;
inline constexpr WORD DM_OUT_DEFAULT = DM_UPDATE;

// Metafile record functions.
inline constexpr WORD META_SETBKCOLOR = 0x0201;
inline constexpr WORD META_SETBKMODE = 0x0102;
inline constexpr WORD META_SETMAPMODE = 0x0103;
inline constexpr WORD META_SETROP2 = 0x0104;
inline constexpr WORD META_SETRELABS = 0x0105;
inline constexpr WORD META_SETPOLYFILLMODE = 0x0106;
inline constexpr WORD META_SETSTRETCHBLTMODE = 0x0107;
inline constexpr WORD META_SETTEXTCHAREXTRA = 0x0108;
inline constexpr WORD META_SETTEXTCOLOR = 0x0209;
inline constexpr WORD META_SETTEXTJUSTIFICATION = 0x020A;
inline constexpr WORD META_SETWINDOWORG = 0x020B;
inline constexpr WORD META_SETWINDOWEXT = 0x020C;
inline constexpr WORD META_SETVIEWPORTORG = 0x020D;
inline constexpr WORD META_SETVIEWPORTEXT = 0x020E;
inline constexpr WORD META_OFFSETWINDOWORG = 0x020F;
inline constexpr WORD META_SCALEWINDOWEXT = 0x0410;
inline constexpr WORD META_OFFSETVIEWPORTORG = 0x0211;
inline constexpr WORD META_SCALEVIEWPORTEXT = 0x0412;
inline constexpr WORD META_LINETO = 0x0213;
inline constexpr WORD META_MOVETO = 0x0214;
inline constexpr WORD META_EXCLUDECLIPRECT = 0x0415;
inline constexpr WORD META_INTERSECTCLIPRECT = 0x0416;
inline constexpr WORD META_ARC = 0x0817;
inline constexpr WORD META_ELLIPSE = 0x0418;
inline constexpr WORD META_FLOODFILL = 0x0419;
inline constexpr WORD META_PIE = 0x081A;
inline constexpr WORD META_RECTANGLE = 0x041B;
inline constexpr WORD META_ROUNDRECT = 0x061C;
inline constexpr WORD META_PATBLT = 0x061D;
inline constexpr WORD META_SAVEDC = 0x001E;
inline constexpr WORD META_SETPIXEL = 0x041F;
inline constexpr WORD META_OFFSETCLIPRGN = 0x0220;
inline constexpr WORD META_TEXTOUT = 0x0521;
inline constexpr WORD META_BITBLT = 0x0922;
inline constexpr WORD META_STRETCHBLT = 0x0B23;
inline constexpr WORD META_POLYGON = 0x0324;
inline constexpr WORD META_POLYLINE = 0x0325;
inline constexpr WORD META_ESCAPE = 0x0626;
inline constexpr WORD META_RESTOREDC = 0x0127;
inline constexpr WORD META_FILLREGION = 0x0228;
inline constexpr WORD META_FRAMEREGION = 0x0429;
inline constexpr WORD META_INVERTREGION = 0x012A;
inline constexpr WORD META_PAINTREGION = 0x012B;
inline constexpr WORD META_SELECTCLIPREGION = 0x012C;
inline constexpr WORD META_SELECTOBJECT = 0x012D;
inline constexpr WORD META_SETTEXTALIGN = 0x012E;
inline constexpr WORD META_CHORD = 0x0830;
inline constexpr WORD META_SETMAPPERFLAGS = 0x0231;
inline constexpr WORD META_EXTTEXTOUT = 0x0A32;
inline constexpr WORD META_SETDIBTODEV = 0x0D33;
inline constexpr WORD META_SELECTPALETTE = 0x0234;
inline constexpr WORD META_REALIZEPALETTE = 0x0035;
inline constexpr WORD META_ANIMATEPALETTE = 0x0436;
inline constexpr WORD META_SETPALENTRIES = 0x0037;
inline constexpr WORD META_POLYPOLYGON = 0x0538;
inline constexpr WORD META_RESIZEPALETTE = 0x0139;
inline constexpr WORD META_DIBBITBLT = 0x0940;
inline constexpr WORD META_DIBSTRETCHBLT = 0x0B41;
inline constexpr WORD META_DIBCREATEPATTERNBRUSH = 0x0142;
inline constexpr WORD META_STRETCHDIB = 0x0F43;
inline constexpr WORD META_DELETEOBJECT = 0x01F0;
inline constexpr WORD META_CREATEPALETTE = 0x00F7;
inline constexpr WORD META_CREATEPATTERNBRUSH = 0x01F9;
inline constexpr WORD META_CREATEPENINDIRECT = 0x02FA;
inline constexpr WORD META_CREATEFONTINDIRECT = 0x02FB;
inline constexpr WORD META_CREATEBRUSHINDIRECT = 0x02FC;
inline constexpr WORD META_CREATEREGION = 0x06FF;

// ---------------------------------------------------------------------------------------------------------------
// Functions. Unless said otherwise a BOOL result is nonzero on success; a handle result is null on failure.

extern "C" {

// Device contexts. CreateDC("DISPLAY", ...) makes a context on the whole screen; other drivers name printers
// (WIN.INI [devices]), whose initialisation data is a DEVMODE or null. CreateIC makes an information context:
// it answers questions (GetDeviceCaps, GetTextMetrics, ...) but draws nothing. CreateCompatibleDC(null) or of a
// context makes a memory context with a 1 x 1 monochrome bitmap selected; select a bitmap to draw on it.
// DeleteDC frees a context made by these (a window's context is released with ReleaseDC).
HDC CreateDC(LPCSTR driver, LPCSTR device, LPCSTR port, const void* initData);
HDC CreateIC(LPCSTR driver, LPCSTR device, LPCSTR port, const void* initData);
HDC CreateCompatibleDC(HDC hdc);
BOOL DeleteDC(HDC hdc);
HDC ResetDC(HDC hdc, const DEVMODE* devMode);
// Saves the whole state (objects, colours, modes, mapping, clipping, position); returns the level (>= 1) or 0.
int SaveDC(HDC hdc);
// Restores level `saved` (or, when negative, that many levels back) and drops the levels above it.
BOOL RestoreDC(HDC hdc, int saved);
int GetDeviceCaps(HDC hdc, int index);
// The device origin of a window context in screen coordinates, packed (x low word, y high word).
DWORD GetDCOrg(HDC hdc);

// Objects. SelectObject returns the object it replaced (for a region: the region's complexity as a handle value),
// or null. Overloads below give the replaced object back in its own type.
HGDIOBJ SelectObject(HDC hdc, HGDIOBJ object);
// Fails (FALSE) for a stock object or an object selected into a context.
BOOL DeleteObject(HGDIOBJ object);
HGDIOBJ GetStockObject(int index);
// Copies the object's logical record (LOGPEN, LOGBRUSH, LOGFONT, BITMAP, or the palette's entry count as a
// WORD) into buffer, at most size bytes; returns the bytes copied, 0 on failure.
int GetObject(HGDIOBJ object, int size, void* buffer);
// Makes a brush's pattern start again at the brush origin, or a palette map afresh at the next realisation.
BOOL UnrealizeObject(HGDIOBJ object);
BOOL IsGDIObject(HGDIOBJ object);
int EnumObjects(HDC hdc, int objectType, GOBJENUMPROC proc, LPARAM data);

// Attributes. Each Set returns the previous value.
COLORREF SetBkColor(HDC hdc, COLORREF color);
COLORREF GetBkColor(HDC hdc);
int SetBkMode(HDC hdc, int mode);
int GetBkMode(HDC hdc);
COLORREF SetTextColor(HDC hdc, COLORREF color);
COLORREF GetTextColor(HDC hdc);
int SetROP2(HDC hdc, int mode);
int GetROP2(HDC hdc);
int SetPolyFillMode(HDC hdc, int mode);
int GetPolyFillMode(HDC hdc);
int SetStretchBltMode(HDC hdc, int mode);
int GetStretchBltMode(HDC hdc);
DWORD SetBrushOrg(HDC hdc, int x, int y); // previous origin, packed
DWORD GetBrushOrg(HDC hdc);
BOOL SetBrushOrgEx(HDC hdc, int x, int y, POINT* previous);
BOOL GetBrushOrgEx(HDC hdc, POINT* origin);
COLORREF GetNearestColor(HDC hdc, COLORREF color);

// Mapping. The packed forms return the previous value (x or cx in the low word, y or cy in the high word).
int SetMapMode(HDC hdc, int mode);
int GetMapMode(HDC hdc);
DWORD SetWindowOrg(HDC hdc, int x, int y);
DWORD GetWindowOrg(HDC hdc);
DWORD SetWindowExt(HDC hdc, int cx, int cy);
DWORD GetWindowExt(HDC hdc);
DWORD SetViewportOrg(HDC hdc, int x, int y);
DWORD GetViewportOrg(HDC hdc);
DWORD SetViewportExt(HDC hdc, int cx, int cy);
DWORD GetViewportExt(HDC hdc);
DWORD OffsetWindowOrg(HDC hdc, int dx, int dy);
DWORD OffsetViewportOrg(HDC hdc, int dx, int dy);
DWORD ScaleWindowExt(HDC hdc, int xNum, int xDenom, int yNum, int yDenom);
DWORD ScaleViewportExt(HDC hdc, int xNum, int xDenom, int yNum, int yDenom);
BOOL SetWindowOrgEx(HDC hdc, int x, int y, POINT* previous);
BOOL GetWindowOrgEx(HDC hdc, POINT* origin);
BOOL SetWindowExtEx(HDC hdc, int cx, int cy, SIZE* previous);
BOOL GetWindowExtEx(HDC hdc, SIZE* extent);
BOOL SetViewportOrgEx(HDC hdc, int x, int y, POINT* previous);
BOOL GetViewportOrgEx(HDC hdc, POINT* origin);
BOOL SetViewportExtEx(HDC hdc, int cx, int cy, SIZE* previous);
BOOL GetViewportExtEx(HDC hdc, SIZE* extent);
BOOL OffsetWindowOrgEx(HDC hdc, int dx, int dy, POINT* previous);
BOOL OffsetViewportOrgEx(HDC hdc, int dx, int dy, POINT* previous);
BOOL ScaleWindowExtEx(HDC hdc, int xNum, int xDenom, int yNum, int yDenom, SIZE* previous);
BOOL ScaleViewportExtEx(HDC hdc, int xNum, int xDenom, int yNum, int yDenom, SIZE* previous);
BOOL DPtoLP(HDC hdc, POINT* points, int count);
BOOL LPtoDP(HDC hdc, POINT* points, int count);

// Pens and brushes. A width of 0 or 1 is one pixel. A pattern brush copies the bitmap (8 x 8 is used; a
// monochrome pattern takes the text colour for 0 bits and the background colour for 1 bits).
HPEN CreatePen(int style, int width, COLORREF color);
HPEN CreatePenIndirect(const LOGPEN* pen);
HBRUSH CreateSolidBrush(COLORREF color);
HBRUSH CreateHatchBrush(int hatch, COLORREF color);
HBRUSH CreatePatternBrush(HBITMAP pattern);
// packedDib: a global block holding a BITMAPINFO and bits; the brush keeps a copy.
HBRUSH CreateDIBPatternBrush(HGLOBAL packedDib, UINT colorUse);
HBRUSH CreateBrushIndirect(const LOGBRUSH* brush);

// Lines. LineTo draws from the current position to (x, y), leaving out the last point, and moves there.
DWORD MoveTo(HDC hdc, int x, int y); // previous position, packed
BOOL MoveToEx(HDC hdc, int x, int y, POINT* previous);
BOOL LineTo(HDC hdc, int x, int y);
DWORD GetCurrentPosition(HDC hdc);
BOOL GetCurrentPositionEx(HDC hdc, POINT* position);
BOOL Polyline(HDC hdc, const POINT* points, int count);
// Calls proc for every point of the line from (x1, y1) to (x2, y2), the last point left out; no drawing.
void LineDDA(int x1, int y1, int x2, int y2, LINEDDAPROC proc, LPARAM data);
BOOL Arc(HDC hdc, int left, int top, int right, int bottom, int xStart, int yStart, int xEnd, int yEnd);

// Filled shapes: outlined with the pen, filled with the brush. Rectangles exclude their right and bottom edges.
BOOL Rectangle(HDC hdc, int left, int top, int right, int bottom);
BOOL RoundRect(HDC hdc, int left, int top, int right, int bottom, int ellipseWidth, int ellipseHeight);
BOOL Ellipse(HDC hdc, int left, int top, int right, int bottom);
BOOL Chord(HDC hdc, int left, int top, int right, int bottom, int xStart, int yStart, int xEnd, int yEnd);
BOOL Pie(HDC hdc, int left, int top, int right, int bottom, int xStart, int yStart, int xEnd, int yEnd);
BOOL Polygon(HDC hdc, const POINT* points, int count);
BOOL PolyPolygon(HDC hdc, const POINT* points, const int* counts, int polygonCount);
COLORREF SetPixel(HDC hdc, int x, int y, COLORREF color); // the colour set, or (COLORREF)-1 outside the clip
COLORREF GetPixel(HDC hdc, int x, int y);                 // (COLORREF)-1 outside the clip
BOOL FloodFill(HDC hdc, int x, int y, COLORREF border);
BOOL ExtFloodFill(HDC hdc, int x, int y, COLORREF color, UINT fillType);

// Bit-block transfers. PatBlt combines the brush with the destination; BitBlt and StretchBlt also take a source
// context (null when the operation does not use one). A negative width or height of StretchBlt mirrors.
// Monochrome to colour: 0 bits take the destination's text colour, 1 bits its background colour; colour to
// monochrome: pixels of the source's background colour become 1, all others 0.
BOOL PatBlt(HDC hdc, int x, int y, int width, int height, DWORD rop);
BOOL BitBlt(HDC hdc, int x, int y, int width, int height, HDC source, int xSource, int ySource, DWORD rop);
BOOL StretchBlt(HDC hdc, int x, int y, int width, int height, HDC source, int xSource, int ySource, int widthSource,
                int heightSource, DWORD rop);

// Device-dependent bitmaps. Bits are in rows of an even number of bytes, top-down, planes after each other.
HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits);
HBITMAP CreateBitmapIndirect(const BITMAP* bitmap);
// A bitmap of the context's format (a memory context with a monochrome bitmap gives monochrome).
HBITMAP CreateCompatibleBitmap(HDC hdc, int width, int height);
HBITMAP CreateDiscardableBitmap(HDC hdc, int width, int height);
LONG GetBitmapBits(HBITMAP bitmap, LONG size, void* bits);
LONG SetBitmapBits(HBITMAP bitmap, DWORD size, const void* bits);
DWORD GetBitmapDimension(HBITMAP bitmap);
DWORD SetBitmapDimension(HBITMAP bitmap, int width, int height);
BOOL GetBitmapDimensionEx(HBITMAP bitmap, SIZE* dimension);
BOOL SetBitmapDimensionEx(HBITMAP bitmap, int width, int height, SIZE* previous);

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

// Palettes. A palette device has a system palette of 256 entries, of which 20 static colours (10 at each end)
// are reserved unless SYSPAL_NOSTATIC. Realising maps a logical palette into it: the foreground palette takes the
// free entries it needs (PC_RESERVED entries always take their own), a background palette matches what is there.
HPALETTE CreatePalette(const LOGPALETTE* palette);
// Returns the palette replaced. background TRUE realises it as a background palette even in the active window.
HPALETTE SelectPalette(HDC hdc, HPALETTE palette, BOOL background);
// Returns the number of system entries that changed; the window system then tells other windows.
UINT RealizePalette(HDC hdc);
// Replaces entries [start, start + count) that have PC_RESERVED; the screen changes at once, without a repaint.
void AnimatePalette(HPALETTE palette, UINT start, UINT count, const PALETTEENTRY* entries);
UINT SetPaletteEntries(HPALETTE palette, UINT start, UINT count, const PALETTEENTRY* entries);
UINT GetPaletteEntries(HPALETTE palette, UINT start, UINT count, PALETTEENTRY* entries);
UINT GetNearestPaletteIndex(HPALETTE palette, COLORREF color);
BOOL ResizePalette(HPALETTE palette, UINT entries);
UINT GetSystemPaletteEntries(HDC hdc, UINT start, UINT count, PALETTEENTRY* entries);
UINT GetSystemPaletteUse(HDC hdc);
UINT SetSystemPaletteUse(HDC hdc, UINT use);
// Remaps the pixels of a window context's area to the current system palette.
int UpdateColors(HDC hdc);

// Regions. Coordinates are device units; the right and bottom edges lie outside.
HRGN CreateRectRgn(int left, int top, int right, int bottom);
HRGN CreateRectRgnIndirect(const RECT* rect);
HRGN CreateRoundRectRgn(int left, int top, int right, int bottom, int ellipseWidth, int ellipseHeight);
HRGN CreateEllipticRgn(int left, int top, int right, int bottom);
HRGN CreateEllipticRgnIndirect(const RECT* rect);
HRGN CreatePolygonRgn(const POINT* points, int count, int fillMode);
HRGN CreatePolyPolygonRgn(const POINT* points, const int* counts, int polygonCount, int fillMode);
void SetRectRgn(HRGN region, int left, int top, int right, int bottom);
// Sets destination (an existing region) to the combination; returns its complexity or ERROR.
int CombineRgn(HRGN destination, HRGN source1, HRGN source2, int mode);
BOOL EqualRgn(HRGN region1, HRGN region2);
int OffsetRgn(HRGN region, int dx, int dy);
int GetRgnBox(HRGN region, RECT* box);
BOOL PtInRegion(HRGN region, int x, int y);
BOOL RectInRegion(HRGN region, const RECT* rect);
BOOL FillRgn(HDC hdc, HRGN region, HBRUSH brush);
BOOL FrameRgn(HDC hdc, HRGN region, HBRUSH brush, int width, int height);
BOOL InvertRgn(HDC hdc, HRGN region);
BOOL PaintRgn(HDC hdc, HRGN region);

// Clipping, in logical units except SelectClipRgn's device-unit region (copied; null removes the clip).
// Each returns the new clip's complexity or ERROR.
int SelectClipRgn(HDC hdc, HRGN region);
int IntersectClipRect(HDC hdc, int left, int top, int right, int bottom);
int ExcludeClipRect(HDC hdc, int left, int top, int right, int bottom);
int OffsetClipRgn(HDC hdc, int dx, int dy);
int GetClipBox(HDC hdc, RECT* box);
BOOL PtVisible(HDC hdc, int x, int y);
BOOL RectVisible(HDC hdc, const RECT* rect);
// Scrolls the scroll rectangle's pixels within the clip rectangle by (dx, dy); the area they uncover is given
// as a region (updateRegion, when not null, is set to it) and as its bounding rectangle.
BOOL ScrollDC(HDC hdc, int dx, int dy, const RECT* scroll, const RECT* clip, HRGN updateRegion, RECT* update);

// Fonts. Faces: "MS Sans Serif", "System" and "Helv" give the interface face; "Arial", "Times New Roman" and
// "Courier New" (and "Courier") their metric-compatible faces; any other name the nearest match by family.
HFONT CreateFont(int height, int width, int escapement, int orientation, int weight, BYTE italic, BYTE underline,
                 BYTE strikeOut, BYTE charSet, BYTE outputPrecision, BYTE clipPrecision, BYTE quality,
                 BYTE pitchAndFamily, LPCSTR faceName);
HFONT CreateFontIndirect(const LOGFONT* font);
// Calls proc once for every face (face null) or every style of one face; stops when proc returns 0 and returns
// its last result.
int EnumFonts(HDC hdc, LPCSTR face, FONTENUMPROC proc, LPARAM data);
// As EnumFonts, passing ENUMLOGFONT and NEWTEXTMETRIC records.
int EnumFontFamilies(HDC hdc, LPCSTR family, FONTENUMPROC proc, LPARAM data);
DWORD SetMapperFlags(HDC hdc, DWORD flags);
BOOL GetTextMetrics(HDC hdc, TEXTMETRIC* metrics);
int GetTextFace(HDC hdc, int size, char* face);
UINT SetTextAlign(HDC hdc, UINT align);
UINT GetTextAlign(HDC hdc);
int SetTextCharacterExtra(HDC hdc, int extra);
int GetTextCharacterExtra(HDC hdc);
int SetTextJustification(HDC hdc, int breakExtra, int breakCount);
// The extent of the first count bytes of text: width in the low word, height in the high word.
DWORD GetTextExtent(HDC hdc, LPCSTR text, int count);
BOOL GetTextExtentPoint(HDC hdc, LPCSTR text, int count, SIZE* size);
BOOL GetCharWidth(HDC hdc, UINT first, UINT last, int* widths);
// Text is UTF-8 (bytes that are not UTF-8 count as Windows-1252); count is in bytes. It is drawn in the text colour,
// one bit deep (never smoothed), whatever the raster operation; in OPAQUE mode its cell gets the background colour.
BOOL TextOut(HDC hdc, int x, int y, LPCSTR text, int count);
// options: ETO_OPAQUE fills rect with the background colour, ETO_CLIPPED clips the text to rect. dx, when not
// null, gives the advance of every character.
BOOL ExtTextOut(HDC hdc, int x, int y, UINT options, const RECT* rect, LPCSTR text, UINT count, const int* dx);
// Tab stops in logical units (none: every eight average character widths); returns the extent, packed.
LONG TabbedTextOut(HDC hdc, int x, int y, LPCSTR text, int count, int tabCount, const int* tabs, int tabOrigin);
DWORD GetTabbedTextExtent(HDC hdc, LPCSTR text, int count, int tabCount, const int* tabs);
// Formats text within rect (DT_*); a count of -1 means up to the terminating zero. "&" marks the next character
// as a mnemonic (underlined; "&&" is an ampersand) unless DT_NOPREFIX. Returns the height of the text drawn;
// DT_CALCRECT only measures, setting rect's right and bottom edges.
int DrawText(HDC hdc, LPCSTR text, int count, RECT* rect, UINT format);

// Metafiles. A metafile records calls made on the context CreateMetaFile returns (file null: in memory); its
// playback draws them again on another context, in that context's mapping.
HDC CreateMetaFile(LPCSTR file);
HMETAFILE CloseMetaFile(HDC hdc);
HMETAFILE GetMetaFile(LPCSTR file);
HMETAFILE CopyMetaFile(HMETAFILE metafile, LPCSTR file);
BOOL DeleteMetaFile(HMETAFILE metafile);
BOOL PlayMetaFile(HDC hdc, HMETAFILE metafile);
void PlayMetaFileRecord(HDC hdc, HANDLETABLE* objects, const METARECORD* record, UINT objectCount);
BOOL EnumMetaFile(HDC hdc, HMETAFILE metafile, MFENUMPROC proc, LPARAM data);
// The metafile takes ownership of the global block holding its bits (METAHEADER and records), and gives it back.
HMETAFILE SetMetaFileBits(HGLOBAL bits);
HGLOBAL GetMetaFileBits(HMETAFILE metafile);

// Printing. StartDoc returns a positive job id or SP_ERROR; the others return a positive value or an SP_* error.
// During the job, the abort procedure (SetAbortProc) is called regularly; returning FALSE cancels the job.
int StartDoc(HDC hdc, const DOCINFO* doc);
int StartPage(HDC hdc);
int EndPage(HDC hdc);
int EndDoc(HDC hdc);
int AbortDoc(HDC hdc);
int SetAbortProc(HDC hdc, ABORTPROC proc);
BOOL QueryAbort(HDC hdc, int reserved);
// A device escape: returns > 0 on success, 0 when the escape is not offered, < 0 on error.
int Escape(HDC hdc, int escape, int inputSize, const void* input, void* output);
// A printer's old-style driver environment, kept per port: size of what GetEnvironment copies (with null buffer,
// the size needed); SetEnvironment replaces it (size 0 deletes it) and returns the size stored, -1 on failure.
int GetEnvironment(LPCSTR port, void* environment, UINT size);
int SetEnvironment(LPCSTR port, const void* environment, UINT size);

} // extern "C"

inline HPEN SelectObject(HDC hdc, HPEN pen)
{
    return HPEN(SelectObject(hdc, HGDIOBJ(pen)).value());
}
inline HBRUSH SelectObject(HDC hdc, HBRUSH brush)
{
    return HBRUSH(SelectObject(hdc, HGDIOBJ(brush)).value());
}
inline HFONT SelectObject(HDC hdc, HFONT font)
{
    return HFONT(SelectObject(hdc, HGDIOBJ(font)).value());
}
inline HBITMAP SelectObject(HDC hdc, HBITMAP bitmap)
{
    return HBITMAP(SelectObject(hdc, HGDIOBJ(bitmap)).value());
}
