// Metafiles: the records of a metafile's bits, the functions its records name, and the calls that record,
// play, copy and enumerate metafiles.
#pragma once

#include "win/types.h"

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

// Metafile record functions.
inline constexpr WORD META_SETBKCOLOR = 0x0201;
inline constexpr WORD META_SETBKMODE = 0x0102;
inline constexpr WORD META_SETMAPMODE = 0x0103;
inline constexpr WORD META_SETROP2 = 0x0104;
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
inline constexpr WORD META_POLYGON = 0x0324;
inline constexpr WORD META_POLYLINE = 0x0325;
inline constexpr WORD META_RESTOREDC = 0x0127;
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

extern "C" {

// Metafiles. A metafile records calls made on the context CreateMetaFile returns (file null: in memory); its
// playback draws them again on another context, in that context's mapping.
HDC CreateMetaFile(LPCSTR file);
HMETAFILE CloseMetaFile(HDC hdc);
HMETAFILE GetMetaFile(LPCSTR file);
BOOL DeleteMetaFile(HMETAFILE metafile);
BOOL PlayMetaFile(HDC hdc, HMETAFILE metafile);
// The metafile takes ownership of the global block holding its bits (METAHEADER and records), and gives it back.
HMETAFILE SetMetaFileBits(HGLOBAL bits);
HGLOBAL GetMetaFileBits(HMETAFILE metafile);

} // extern "C"
