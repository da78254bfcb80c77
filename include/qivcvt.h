// The colour-conversion library QIVCVT: turns an image of one colour kind into a new image of another kind
// (true colour, indexed 256 or 16 colours with fixed or adaptive palettes, 256 gray levels, 16 gray levels, black
// and white), in batches of lines with progress and Escape, and offers the option dialogs whose choices callers
// translate into the conversion calls.
//
// Every conversion takes the source image first and the meter window last (0 for none; it receives STB_SETTEXT,
// STB_ESCHINT and STB_PROGRESS), leaves the source untouched, and returns either the MHANDLE of a new image that
// the caller owns and frees with QIV_MMS_FREEIMG, or CVT_FAILED (-1) when it failed or Escape aborted it; then no
// image is left behind. Callers test bit 31 of the result (IsFailure). Callers choose the export by the source's
// wBitsPixel and IMGF_GRAY; a source whose depth does not fit the export (24 for RGB24, 8 for GRAY and INDEX8,
// 4 or 8 for INDEX and GRAYINDEX, 1 for BW), a negative size or an unknown palette number gives CVT_FAILED.
// A line lock that fails midway also gives CVT_FAILED, with the new image freed. The library serves one
// conversion at a time; a window that answers its progress messages must not start another one. Nothing is
// shown to the user by a conversion.
//
// Kinds of the new images:
//   true colour   wBitsPixel 24, 3 bytes a pixel R, G, B, no colour table
//   indexed 256   wBitsPixel 8, one index a byte, 256 entries {B, G, R, 0}
//   gray 256      wBitsPixel 8, one gray level a byte, the gray ramp, IMGF_GRAY
//   indexed 16    wBitsPixel 4, one index (0..15) a byte, 16 entries
//   black/white   wBitsPixel 1, 8 pixels a byte, leftmost in the most significant bit; entry 0 black, 1 white
#pragma once

#include <win/types.h>

#include <cstddef>

// The failure result of every conversion.
inline constexpr MHANDLE CVT_FAILED = 0xFFFFFFFFu;

// Halftone pattern numbers (wPattern): the four 8 x 8 threshold matrices shared with the display drivers and
// printing. Any other number dithers with HT_ORDERED.
#ifndef PICTORIX_HALFTONE_PATTERNS
#define PICTORIX_HALFTONE_PATTERNS
inline constexpr WORD HT_ORDERED = 0;   // "Ordered Dither"
inline constexpr WORD HT_DOTDIFF1 = 1;  // "Dot Diffusion 1"
inline constexpr WORD HT_DOTDIFF2 = 2;  // "Dot Diffusion 2"
inline constexpr WORD HT_ERRBOUNDS = 3; // "Error Bounds"
#endif

// Converter palettes (wPalette of QIV_CVT_RGB24TOINDEX8, ...DIFF and ...PAT): regular colour cubes.
inline constexpr WORD CVT_CUBE_884 = 1; // 8 red, 8 green, 4 blue levels: index 32 r + 4 g + b
inline constexpr WORD CVT_CUBE_676 = 2; // 6-7-6: index 42 r + 6 g + b, entries 252..255 white
inline constexpr WORD CVT_CUBE_666 = 3; // 6-6-6: index 36 r + 6 g + b, entries 216..255 white

// ---- Option dialogs -----------------------------------------------------------------------------------------------

// The option record of the dialogs (8 bytes); the caller owns it and passes it by pointer.
#pragma pack(push, 1)
struct CVTOPTIONS {
    WORD bUseLast; // nonzero: start from the dialog's remembered settings and ignore the fields on entry
    union {
        WORD wPalette;   // CVT_PAL_ values of the dialog
        WORD wThreshold; // the black-and-white dialog: threshold 0..255 for line art
    };
    WORD wDither;  // CVT_DITHER_ values (for black and white 0 means threshold)
    WORD wPattern; // halftone pattern 0..3; 4 or more on entry keeps the remembered pattern
};
#pragma pack(pop)
static_assert(sizeof(CVTOPTIONS) == 8);
static_assert(offsetof(CVTOPTIONS, wPalette) == 2 && offsetof(CVTOPTIONS, wThreshold) == 2);
static_assert(offsetof(CVTOPTIONS, wDither) == 4 && offsetof(CVTOPTIONS, wPattern) == 6);

inline constexpr WORD CVT_DITHER_NONE = 0;
inline constexpr WORD CVT_DITHER_DIFFUSION = 1;
inline constexpr WORD CVT_DITHER_PATTERN = 2;

// wPalette of the 256-colour dialog (0, 1, 2 become converter palettes 1, 2, 3; 3 calls the adaptive exports).
inline constexpr WORD CVT_PAL_884 = 0;
inline constexpr WORD CVT_PAL_676 = 1;
inline constexpr WORD CVT_PAL_666 = 2;
inline constexpr WORD CVT_PAL_ADAPTIVE = 3;
// wPalette of the 16-colour dialog.
inline constexpr WORD CVT_PAL_SYSTEM = 2;

// Resource ids of the dialogs: templates, controls and strings.
inline constexpr WORD CVT_DLG_INDEX256 = 10;  // "Convert to Indexed 256 Color"
inline constexpr WORD CVT_DLG_INDEX16 = 20;   // "Convert to Indexed 16 Color"
inline constexpr WORD CVT_DLG_GRAY16 = 30;    // "Convert to Indexed 16 Color", dithering only
inline constexpr WORD CVT_DLG_BWTOGRAY = 40;  // "Convert to Gray"
inline constexpr WORD CVT_DLG_COLORTOBW = 50; // "Convert to Black & White"

inline constexpr WORD IDC_CVT_PALETTEGROUP = 101;
inline constexpr WORD IDC_CVT_DITHERGROUP = 104;
inline constexpr WORD IDC_CVT_PAL884 = 300;
inline constexpr WORD IDC_CVT_PAL676 = 301;
inline constexpr WORD IDC_CVT_PAL666 = 302;
inline constexpr WORD IDC_CVT_PALADAPTIVE256 = 303;
inline constexpr WORD IDC_CVT_PALSYSTEM = 310;
inline constexpr WORD IDC_CVT_PALADAPTIVE16 = 311;
inline constexpr WORD IDC_CVT_DITHERNONE = 400;  // "&None" / "&Line Art "
inline constexpr WORD IDC_CVT_DITHERDIFF = 401;  // "Error &Diffusion"
inline constexpr WORD IDC_CVT_DITHERPAT = 402;   // "&Pattern" / "&Pattern Dithering"
inline constexpr WORD IDC_CVT_PATTERNLIST = 403; // the four pattern names; list index = pattern number
inline constexpr WORD IDC_CVT_CELLLIST = 501;    // "1x1" .. "16x16"; list index + 1 = cell size
inline constexpr WORD IDC_CVT_THRESHOLDSPIN = 601;
inline constexpr WORD IDC_CVT_THRESHOLDEDIT = 602;

inline constexpr WORD IDS_CVT_PATTERN0 = 1000;    // "Ordered Dither" .. 1003 "Error Bounds"
inline constexpr WORD IDS_CVT_TOBW = 2000;        // "Converting to Black/White ..."
inline constexpr WORD IDS_CVT_TOGRAY = 2001;      // "Converting to Grayscale ..."
inline constexpr WORD IDS_CVT_TOINDEX16 = 2002;   // "Converting to Indexed-16 Color ..."
inline constexpr WORD IDS_CVT_TOINDEX256 = 2003;  // "Converting to Indexed-256 Color ..."
inline constexpr WORD IDS_CVT_TOTRUECOLOR = 2004; // "Converting to True Color ..."

extern "C" {

// ---- Fixed-palette indexed conversions ------------------------------------------------------------------------

// Export 2. True colour to indexed 256 with converter palette wPalette (CVT_CUBE_), each pixel the nearest level.
// Palettes other than 1, 2 and 3 give CVT_FAILED.
MHANDLE QIV_CVT_RGB24TOINDEX8(MHANDLE hSrc, WORD wPalette, HWND hwndMeter);
// Export 3. As export 2 with serpentine Floyd-Steinberg error diffusion.
MHANDLE QIV_CVT_RGB24TOINDEX8DIFF(MHANDLE hSrc, WORD wPalette, HWND hwndMeter);
// Export 4. As export 2 with ordered dither by halftone matrix wPattern.
MHANDLE QIV_CVT_RGB24TOINDEX8PAT(MHANDLE hSrc, WORD wPalette, WORD wPattern, HWND hwndMeter);
// Export 5. True colour to indexed 16 with the 16 system colours, nearest colour or (bDiffuse) error diffusion.
MHANDLE QIV_CVT_RGB24TOINDEX4(MHANDLE hSrc, BOOL bDiffuse, HWND hwndMeter);
// Export 6. True colour to the 16 system colours by ordered dither (black and the bright colours 9..15 only).
MHANDLE QIV_CVT_RGB24TOINDEX4PAT(MHANDLE hSrc, WORD wPattern, HWND hwndMeter);
// Export 24. Indexed 256 to the 16 system colours, nearest colour or (bDiffuse) error diffusion.
MHANDLE QIV_CVT_INDEX8TOINDEX4(MHANDLE hSrc, BOOL bDiffuse, HWND hwndMeter);
// Export 25. Indexed 256 to the 16 system colours by ordered dither.
MHANDLE QIV_CVT_INDEX8TOINDEX4PAT(MHANDLE hSrc, WORD wPattern, HWND hwndMeter);

// ---- Adaptive palettes --------------------------------------------------------------------------------------------

// Export 7. True colour to an octree palette: nColors 16 gives indexed 16 (at most 16 colours); 17..256 give
// indexed 256 with at most nColors - 2 colours, the other entries white. Other nColors: CVT_FAILED.
MHANDLE QIV_CVT_RGB24TOADAPTINDEX(MHANDLE hSrc, WORD nColors, HWND hwndMeter);
// Export 8. As export 7 with error diffusion.
MHANDLE QIV_CVT_RGB24TOADAPTINDEXDIFF(MHANDLE hSrc, WORD nColors, HWND hwndMeter);
// Export 9. True colour dithered onto an adaptively shrinking colour cube; nColors 16 or 256 only.
MHANDLE QIV_CVT_RGB24TOADAPTINDEXPAT(MHANDLE hSrc, WORD nColors, WORD wPattern, HWND hwndMeter);
// Export 26. Indexed 256 to indexed 16 on an adaptive cube, ordered dither.
MHANDLE QIV_CVT_INDEX8TOADAPTINDEX4PAT(MHANDLE hSrc, WORD wPattern, HWND hwndMeter);
// Export 27. Indexed 256 to an octree palette of 16.
MHANDLE QIV_CVT_INDEX8TOADAPTINDEX4(MHANDLE hSrc, HWND hwndMeter);
// Export 28. As export 27 with error diffusion.
MHANDLE QIV_CVT_INDEX8TOADAPTINDEX4DIFF(MHANDLE hSrc, HWND hwndMeter);

// ---- Gray conversions ---------------------------------------------------------------------------------------------

// Export 10. True colour to gray 256: R when R = G = B, else the weighted sum 0.30 R + 0.59 G + 0.11 B by tables.
MHANDLE QIV_CVT_RGB24TOGRAY(MHANDLE hSrc, HWND hwndMeter);
// Export 11. Indexed (one byte a pixel, 16 or 256 colours) to gray 256 by the gray of each colour table entry.
MHANDLE QIV_CVT_INDEXTOGRAY(MHANDLE hSrc, HWND hwndMeter);
// Export 12. Gray 256 or indexed (one byte a pixel) to true colour.
MHANDLE QIV_CVT_GRAYINDEXTORGB24(MHANDLE hSrc, HWND hwndMeter);
// Export 21. Gray 256 to 16 gray levels (17 k), nearest or (bDiffuse) error diffusion.
MHANDLE QIV_CVT_GRAYTOINDEX4(MHANDLE hSrc, BOOL bDiffuse, HWND hwndMeter);
// Export 22. Gray 256 to 16 gray levels by ordered dither.
MHANDLE QIV_CVT_GRAYTOINDEX4PAT(MHANDLE hSrc, WORD wPattern, HWND hwndMeter);
// Export 23. Indexed 16 (bSrcIs8Bit FALSE: its 16 colours stay, entries 16..255 white) or gray 256 (TRUE: the
// ramp stays, the gray flag goes) to indexed 256 with the same pixel bytes.
MHANDLE QIV_CVT_GRAYINDEX4TOINDEX8(MHANDLE hSrc, BOOL bSrcIs8Bit, HWND hwndMeter);

// ---- Black and white ----------------------------------------------------------------------------------------------

// Export 29. QIV_CVT_RGB24TOBWPATTERN with HT_ORDERED.
MHANDLE QIV_CVT_RGB24TOBWPAT(MHANDLE hSrc, HWND hwndMeter);
// Export 30. QIV_CVT_INDEXTOBWPATTERN with HT_ORDERED.
MHANDLE QIV_CVT_INDEXTOBWPAT(MHANDLE hSrc, HWND hwndMeter);
// Export 31. Black and white to gray 256, one pixel per wCellSize x wCellSize cell (1..16) by its white count;
// partial cells at the right and bottom are dropped. CVT_FAILED for a bad cell size or an empty result.
MHANDLE QIV_CVT_BWTOGRAY(MHANDLE hSrc, WORD wCellSize, HWND hwndMeter);
// Export 32. As export 31 to true colour with R = G = B.
MHANDLE QIV_CVT_BWTORGB24(MHANDLE hSrc, WORD wCellSize, HWND hwndMeter);
// Export 33. Gray 256 to black and white: white where the scaled matrix entry is below the gray byte.
MHANDLE QIV_CVT_GRAYTOBWPAT(MHANDLE hSrc, WORD wPattern, HWND hwndMeter);
// Export 34. Gray 256 resized to cxNew x cyNew (nearest sample; 0 keeps the source's size or resolution) at
// xDpi x yDpi, through the gamma curve wGamma / 100 (1..799), ordered dither.
MHANDLE QIV_CVT_GRAYTOSCALEBWPAT(MHANDLE hSrc, WORD wPattern, int cxNew, int cyNew, WORD xDpi, WORD yDpi, WORD wGamma,
                                 HWND hwndMeter);
// Export 35. As export 34 with white where the corrected gray is above wThreshold.
MHANDLE QIV_CVT_GRAYTOSCALEBWLINEART(MHANDLE hSrc, WORD wThreshold, int cxNew, int cyNew, WORD xDpi, WORD yDpi,
                                     WORD wGamma, HWND hwndMeter);
// Export 36. As export 34 with serpentine error diffusion.
MHANDLE QIV_CVT_GRAYTOSCALEBWDIFF(MHANDLE hSrc, int cxNew, int cyNew, WORD xDpi, WORD yDpi, WORD wGamma,
                                  HWND hwndMeter);
// Export 37. True colour resized (sizes and resolutions used as given) and dithered; no gamma.
MHANDLE QIV_CVT_RGB24TOSCALEBWPAT(MHANDLE hSrc, WORD wPattern, int cxNew, int cyNew, WORD xDpi, WORD yDpi,
                                  HWND hwndMeter);
// Export 40. True colour to black and white: white where the gray is above wThreshold (255 or more: all black).
MHANDLE QIV_CVT_RGB24TOBWLINEART(MHANDLE hSrc, WORD wThreshold, HWND hwndMeter);
// Export 41. True colour to black and white by ordered dither.
MHANDLE QIV_CVT_RGB24TOBWPATTERN(MHANDLE hSrc, WORD wPattern, HWND hwndMeter);
// Export 42. True colour to gray, then error diffusion to black and white (two progress runs).
MHANDLE QIV_CVT_RGB24TOBWERRORDIFF(MHANDLE hSrc, HWND hwndMeter);
// Export 43. Indexed to black and white by threshold on the gray of each colour table entry.
MHANDLE QIV_CVT_INDEXTOBWLINEART(MHANDLE hSrc, WORD wThreshold, HWND hwndMeter);
// Export 44. Indexed to black and white by ordered dither.
MHANDLE QIV_CVT_INDEXTOBWPATTERN(MHANDLE hSrc, WORD wPattern, HWND hwndMeter);
// Export 45. Indexed to gray, then error diffusion to black and white.
MHANDLE QIV_CVT_INDEXTOBWERRORDIFF(MHANDLE hSrc, HWND hwndMeter);

// ---- Option dialogs -------------------------------------------------------------------------------------------

// Each runs its modal dialog owned by hwndOwner, starting from the dialog's remembered settings (bUseLast) or
// from the record; on OK writes the record, remembers the choice and returns 1; on Cancel, or when the dialog
// cannot be made, returns 0 and leaves the record as it was.
// Export 13. Dialog 10: palette (CVT_PAL_884 .. CVT_PAL_ADAPTIVE), dithering and pattern.
int QIV_CVT_DLGRGB24TOINDEX8(HWND hwndOwner, CVTOPTIONS* lpOpt);
// Export 15. Dialog 20: palette (CVT_PAL_SYSTEM or CVT_PAL_ADAPTIVE), dithering and pattern.
int QIV_CVT_DLGRGB24TOINDEX4(HWND hwndOwner, CVTOPTIONS* lpOpt);
// Export 38. Dialog 30: dithering and pattern of a gray image's 16 levels; wPalette is neither read nor written.
int QIV_CVT_DLGGRAYTOINDEX4(HWND hwndOwner, CVTOPTIONS* lpOpt);
// Export 19. Dialog 50: line art with wThreshold, error diffusion or pattern dithering. In line art OK writes
// wDither 0 and the threshold; otherwise wDither 1 or 2 and wThreshold is not written.
int QIV_CVT_DLGCOLORTOBW(HWND hwndOwner, CVTOPTIONS* lpOpt);
// Export 17. Dialog 40: the cell size 1..16 of QIV_CVT_BWTOGRAY; 0 on Cancel, -1 when the dialog cannot be made.
int QIV_CVT_DLGBWTOGRAY(HWND hwndOwner);

// The dialog procedures (exports 14, 16, 39, 20 and 18).
BOOL RGB24_TO_INDEX256_DLGPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);
BOOL RGB24_TO_INDEX16_DLGPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);
BOOL GRAY_TO_INDEX16_DLGPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);
BOOL COLOR_TO_BW_DLGPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);
BOOL BW_TO_GRAY_DLGPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);

} // extern "C"
