// Fonts: their logical records and metrics, weights, character sets and families, and the calls that make,
// enumerate and measure them.
#pragma once

#include "win/types.h"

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

// What EnumFonts passes in place of TEXTMETRIC: its fields, then these.
struct NEWTEXTMETRIC : TEXTMETRIC {
    DWORD ntmFlags; // NTM_*
    WORD ntmSizeEM;
    WORD ntmCellHeight;
    WORD ntmAvgWidth;
};
#pragma pack(pop)
static_assert(sizeof(NEWTEXTMETRIC) == 41);

// What EnumFonts calls with each font.
using FONTENUMPROC = int (*)(const LOGFONT* font, const TEXTMETRIC* metrics, int fontType, LPARAM data);

// Font weights, character sets, precisions, qualities, pitches and families.
inline constexpr int FW_NORMAL = 400;
inline constexpr int FW_SEMIBOLD = 600;
inline constexpr int FW_BOLD = 700;
inline constexpr BYTE ANSI_CHARSET = 0;
inline constexpr BYTE OEM_CHARSET = 255;
inline constexpr BYTE OUT_DEFAULT_PRECIS = 0;
inline constexpr BYTE OUT_STROKE_PRECIS = 3;
inline constexpr BYTE CLIP_DEFAULT_PRECIS = 0;
inline constexpr BYTE CLIP_STROKE_PRECIS = 2;
inline constexpr BYTE DEFAULT_QUALITY = 0;
inline constexpr BYTE DRAFT_QUALITY = 1;
inline constexpr BYTE DEFAULT_PITCH = 0;
inline constexpr BYTE FIXED_PITCH = 1;
inline constexpr BYTE VARIABLE_PITCH = 2;
inline constexpr BYTE FF_DONTCARE = 0x00;
inline constexpr BYTE FF_ROMAN = 0x10;
inline constexpr BYTE FF_SWISS = 0x20;
inline constexpr BYTE FF_MODERN = 0x30;
// tmPitchAndFamily bits. TMPF_FIXED_PITCH set means the font is of variable pitch.
inline constexpr BYTE TMPF_FIXED_PITCH = 0x01;
inline constexpr BYTE TMPF_VECTOR = 0x02;
inline constexpr BYTE TMPF_TRUETYPE = 0x04;
// Font types passed to enumeration callbacks.
inline constexpr int RASTER_FONTTYPE = 0x0001;
inline constexpr int TRUETYPE_FONTTYPE = 0x0004;
inline constexpr DWORD NTM_REGULAR = 0x00000040;
inline constexpr DWORD NTM_BOLD = 0x00000020;
inline constexpr DWORD NTM_ITALIC = 0x00000001;

extern "C" {

// Fonts. Faces: "MS Sans Serif", "System" and "Helv" give the interface face; "Arial", "Times New Roman" and
// "Courier New" (and "Courier") their metric-compatible faces; any other name the nearest match by family.
HFONT CreateFont(int height, int width, int escapement, int orientation, int weight, BYTE italic, BYTE underline,
                 BYTE strikeOut, BYTE charSet, BYTE outputPrecision, BYTE clipPrecision, BYTE quality,
                 BYTE pitchAndFamily, LPCSTR faceName);
HFONT CreateFontIndirect(const LOGFONT* font);
// Calls proc once for every face (face null) or every style of one face; stops when proc returns 0 and returns
// its last result.
int EnumFonts(HDC hdc, LPCSTR face, FONTENUMPROC proc, LPARAM data);
DWORD SetMapperFlags(HDC hdc, DWORD flags);
BOOL GetTextMetrics(HDC hdc, TEXTMETRIC* metrics);

} // extern "C"
