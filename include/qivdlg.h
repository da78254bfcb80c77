// QIVDLG, the dialog library: the settings record that the main program keeps in its settings file and the
// exchange of it, the file pickers, New Image and Preference, Selection Fill with its pattern and palette
// pickers, transparency, the option dialogs of the painting tools, the colour selection dialog, and (built into
// the same module from dialogs/adjust/ and dialogs/print/) the geometry, conversion, adjustment and print
// dialogs.
//
// Every dialog starts from the library's current settings and writes its choices back into them only on OK.
// Records below that reach the settings file or hold no pointers have an exact, packed layout; those that hold
// pointers keep their fields in order with natural alignment.
#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>

#include "qivmms.h"
#include "qivpcd.h"

// ---------------------------------------------------------------------------------------------------------------
// The settings record: the first 178 bytes of the main program's settings file. Little-endian, no padding.

#pragma pack(push, 1)
struct DLGENVI {
    WORD wNewType;                 // New Image type list position 0..4 (only the low byte is read)
    WORD wNewXResolution;          // dpi
    DWORD dwNewWidth;              // pixels
    WORD wNewYResolution;          // dpi
    DWORD dwNewHeight;             // pixels
    BYTE bNewAdjust;               // New Image adjustment option 0..5
    BYTE bNewUnit;                 // 0 Cm, 1 Inch
    WORD wOpenType;                // Open file-type list position 0..14 (only the low byte is read)
    BYTE bSaveType;                // Save As file type table index 0..13, 255 none
    BYTE bOpenPreview;             // Open dialog preview check box
    BYTE bNoRepaint;               // Preference: do not repaint inactive windows
    float fMonitorGamma;           // Preference: monitor gamma 0.01..7.99
    WORD wCenterDraw;              // Preference: draw from the centre
    WORD wRealSize;                // Preference: draw with real size
    WORD wSaveEnvironment;         // Preference: save the working environment
    BYTE bFillKind;                // Selection Fill kind 0..2
    BYTE bFillPattern;             // pattern 0..8
    BYTE bFillColorIndex;          // fill colour, palette index
    BYTE bFillForeIndex;           // pattern foreground, palette index
    BYTE bFillBackIndex;           // pattern background, palette index
    DWORD dwFillColor;             // fill colour 0x00BBGGRR
    DWORD dwFillForeColor;         // pattern foreground 0x00BBGGRR
    DWORD dwFillBackColor;         // pattern background 0x00BBGGRR
    BYTE bResizeAdjust;            // Resize adjustment option 0..1
    BYTE bResizeUnit;              // 0 Cm, 1 Inch
    WORD wResizeFixedRatio;        // Resize fixed ratio check box
    BYTE bResampleAdjust;          // Resample adjustment option 0..5
    BYTE bResampleUnit;            // 0 Cm, 1 Inch
    WORD wResampleFixedRatio;      // Resample fixed ratio check box
    BYTE bShiftHorzId;             // 110 left, 112 right
    WORD wShiftHorz;               // pixels
    BYTE bShiftVertId;             // 124 up, 125 down
    WORD wShiftVert;               // pixels
    BYTE bShiftUnit;               // 0 Cm, 1 Inch, 2 Pixel
    BYTE bShiftFill;               // 0 foreground, 1 background, 2 neighbouring pixels
    BYTE bShiftTypeId;             // 101 roll, 108 shift
    BYTE bRotateAngleId;           // 102 90, 103 45, 104 135, 105 180, 106 others
    WORD wRotateAngle;             // 0..359
    BYTE bRotateDirId;             // 109 clockwise, 111 counterclockwise
    WORD wColorMapMode;            // 197 piecewise, 198 mouse trace
    WORD wPosterizeLevels;         // 2..64
    std::int16_t anUserFilter[10]; // nine coefficients row by row, then the divisor
    BYTE bGrayHalftone;            // 1 line art, 2..16 the n x n halftone
    BYTE bBWResolutionId;          // 176..179
    BYTE bBWModeId;                // 172, 173, 175
    WORD wBWThreshold;             // 0..255
    BYTE bBWHalftoneId;            // 182..185
    WORD wBWScale;                 // percent 1..1000
    BYTE bSelRectFixed;            // flag: fixed size
    WORD wSelRectWidth;
    WORD wSelRectHeight;
    BYTE bSelSquareFixed;
    WORD wSelSquareSize;
    BYTE bSelCircleFixed;
    WORD wSelCircleDiameter;
    BYTE bSelEllipseFixed;
    WORD wSelEllipseWidth;
    WORD wSelEllipseHeight;
    BYTE bPolySelWinding; // flag: winding
    BYTE bFreeSelWinding;
    BYTE bWandConnective; // flag: connective
    BYTE bWandSimilarity; // 0..255
    BYTE bMagicFillConnective;
    BYTE bMagicFillSimilarity;
    BYTE bProbeEnable;
    WORD wProbeForeground; // flag: nonzero foreground
    BYTE bReserved126;     // never read or written by the library
    BYTE bEraserSize;      // 1..32
    BYTE bReserved128;
    BYTE bPenSize;         // 1..32
    BYTE bAirbrushPattern; // 0..7
    BYTE abReserved131[3];
    BYTE bLineWidth;     // 1..32
    BYTE bCurveWidth;    // 1..32
    BYTE bDrawRectSolid; // flag: outline + solid
    BYTE bDrawRectFixed; // flag: fixed size
    BYTE bDrawRectLineWidth;
    WORD wDrawRectWidth;
    WORD wDrawRectHeight;
    BYTE bDrawRoundSolid;
    BYTE bDrawRoundFixed;
    BYTE bDrawRoundLineWidth;
    WORD wDrawRoundWidth;
    WORD wDrawRoundHeight;
    WORD wDrawRoundCornerWidth;  // percent of the box width 1..100
    WORD wDrawRoundCornerHeight; // percent of the box height 1..100
    BYTE bDrawSquareSolid;
    BYTE bDrawSquareFixed;
    BYTE bDrawSquareLineWidth;
    WORD wDrawSquareSize;
    BYTE bDrawCircleSolid;
    BYTE bDrawCircleFixed;
    BYTE bDrawCircleLineWidth;
    WORD wDrawCircleDiameter;
    BYTE bDrawEllipseSolid;
    BYTE bDrawEllipseFixed;
    BYTE bDrawEllipseLineWidth;
    WORD wDrawEllipseWidth;
    WORD wDrawEllipseHeight;
    BYTE bDrawPolySolid;   // flag: outline + solid
    BYTE bDrawPolyWinding; // flag: winding
    BYTE bDrawPolyLineWidth;
    BYTE bRecentCount;    // recent-file names after the record (the main program's)
    BYTE bTransparency;   // percent 0..100
    WORD wFloatSelChange; // Preference: selection change while floating
};
#pragma pack(pop)
inline constexpr std::size_t DLGENVI_SIZE = 178;
static_assert(sizeof(DLGENVI) == DLGENVI_SIZE);
static_assert(offsetof(DLGENVI, fMonitorGamma) == 21 && offsetof(DLGENVI, bFillKind) == 31);
static_assert(offsetof(DLGENVI, dwFillColor) == 36 && offsetof(DLGENVI, bResizeAdjust) == 48);
static_assert(offsetof(DLGENVI, bShiftHorzId) == 56 && offsetof(DLGENVI, wShiftHorz) == 57);
static_assert(offsetof(DLGENVI, bShiftTypeId) == 64 && offsetof(DLGENVI, wColorMapMode) == 69);
static_assert(offsetof(DLGENVI, anUserFilter) == 73 && offsetof(DLGENVI, bGrayHalftone) == 93);
static_assert(offsetof(DLGENVI, wBWThreshold) == 96 && offsetof(DLGENVI, wBWScale) == 99);
static_assert(offsetof(DLGENVI, bSelRectFixed) == 101 && offsetof(DLGENVI, wSelEllipseHeight) == 115);
static_assert(offsetof(DLGENVI, bPolySelWinding) == 117 && offsetof(DLGENVI, wProbeForeground) == 124);
static_assert(offsetof(DLGENVI, bEraserSize) == 127 && offsetof(DLGENVI, bAirbrushPattern) == 130);
static_assert(offsetof(DLGENVI, bLineWidth) == 134 && offsetof(DLGENVI, wDrawRectWidth) == 139);
static_assert(offsetof(DLGENVI, wDrawRoundCornerWidth) == 150 && offsetof(DLGENVI, wDrawSquareSize) == 157);
static_assert(offsetof(DLGENVI, wDrawEllipseHeight) == 169 && offsetof(DLGENVI, bDrawPolySolid) == 171);
static_assert(offsetof(DLGENVI, bRecentCount) == 174 && offsetof(DLGENVI, wFloatSelChange) == 176);

// ---------------------------------------------------------------------------------------------------------------
// Records exchanged with the dialogs

#pragma pack(push, 1)
// Filled by DLG_NEW_IMAGE on OK.
struct NEWIMAGEPARAM {
    WORD wImageKind;   // IMGKIND_BW, IMGKIND_GRAY256, IMGKIND_INDEX16, IMGKIND_INDEX256 or IMGKIND_RGB24
    WORD wXResolution; // dpi
    DWORD dwWidth;     // pixels
    float fWidthInch;  // width / horizontal resolution
    WORD wYResolution; // dpi
    DWORD dwHeight;    // pixels
    float fHeightInch; // height / vertical resolution
};
static_assert(sizeof(NEWIMAGEPARAM) == 22 && offsetof(NEWIMAGEPARAM, wYResolution) == 12);

// Filled by DLG_PREFERENCE on OK; each flag 1 when its box is checked.
struct PREFERENCEPARAM {
    WORD wNoRepaint;
    float fMonitorGamma;
    WORD wCenterDraw;
    WORD wRealSize;
    WORD wSaveEnvironment;
    WORD wFloatSelChange;
};
static_assert(sizeof(PREFERENCEPARAM) == 14 && offsetof(PREFERENCEPARAM, wCenterDraw) == 6);

// Filled by DLG_SELECTION_FILL on OK.
struct FILLPARAM {
    DWORD dwColor;       // colour kind: the fill colour; pattern kinds: the foreground (index, or 0x00BBGGRR)
    DWORD dwBackColor;   // pattern kinds: the background
    BYTE abPattern[128]; // pattern kinds: 32 rows of 4 bytes, bottom row first, MSB leftmost, set bit = background
};
static_assert(sizeof(FILLPARAM) == 136);

// DLG_SELECT: shape in; width and height in as the largest allowed, out as chosen.
struct SELECTPARAM {
    BYTE bShape;    // SELSHAPE_*
    DWORD dwWidth;  // low word
    DWORD dwHeight; // low word; rectangle and ellipse only
};
static_assert(sizeof(SELECTPARAM) == 9);

// DLG_TEXT, out.
struct TEXTPARAM {
    HFONT hFont;       // the caller owns it
    HGLOBAL hText;     // zero-terminated copy of the text
    BYTE bShadowColor; // 0 text in the foreground, shadow in the background; 1 the reverse
    std::int16_t nShadowX;
    std::int16_t nShadowY;
};
static_assert(sizeof(TEXTPARAM) == 9);

// DLG_DRAW: kind and the largest sizes in, the choices out.
struct DRAWPARAM {
    BYTE bKind;           // DRAWKIND_*
    BYTE bOutlineOnly;    // out
    BYTE bFreehand;       // out
    DWORD dwWidth;        // in: the largest allowed width (low word); out: width, side or diameter
    DWORD dwHeight;       // in: the largest allowed height; out: the height
    DWORD dwCornerWidth;  // percent
    DWORD dwCornerHeight; // percent
    BYTE bLineWidth;      // out
};
static_assert(sizeof(DRAWPARAM) == 20 && offsetof(DRAWPARAM, bLineWidth) == 19);

// DLG_DRAWPOLYGON, out.
struct DRAWPOLYPARAM {
    WORD wOutlineOnly;
    WORD wWinding;
    BYTE bLineWidth;
};
static_assert(sizeof(DRAWPOLYPARAM) == 5);
#pragma pack(pop)

// DLG_OPEN_FILE.
struct OPENFILEPARAM {
    WORD wUnused;
    LPSTR lpPath;        // the caller's 128-byte buffer; out: the chosen path
    WORD wPcdResolution; // out: 1..5
    WORD wPcdFormat;     // out: PCDFMT_*
};

// DLG_SAVEAS.
struct SAVEASPARAM {
    WORD wImageKind; // in: IMGKIND_* 0..11
    WORD wFileType;  // out: the file type code for the savers
    LPSTR lpPath;    // the caller's 128-byte buffer; out: the chosen path
};

// DLG_PATTERN.
struct PATTERNPARAM {
    WORD wColors;       // palette colours
    RGBQUAD* lpPalette; // the image's colour table, or null for images deeper than 8 bits
    DWORD dwForeground; // index or 0x00BBGGRR
    DWORD dwBackground;
    BYTE bPattern;       // 0..8
    BYTE abPattern[128]; // out on OK, in the FILLPARAM form
};

// ---------------------------------------------------------------------------------------------------------------
// Constants

inline constexpr std::size_t DLG_PATH_MAX = 128;    // path buffers of the file pickers
inline constexpr std::size_t DLG_PALPATH_MAX = 256; // path buffers of the palette pickers

// Results of DLG_SELECTION_FILL.
inline constexpr int FILL_CANCEL = 0;
inline constexpr int FILL_COLOR = 1;
inline constexpr int FILL_PATTERN_IMAGE = 2;
inline constexpr int FILL_PATTERN_SELECTION = 3;
inline constexpr int FILL_PATTERN_COUNT = 9;

// SELECTPARAM shapes.
inline constexpr BYTE SELSHAPE_RECT = 0;
inline constexpr BYTE SELSHAPE_ELLIPSE = 1;
inline constexpr BYTE SELSHAPE_SQUARE = 2;
inline constexpr BYTE SELSHAPE_CIRCLE = 3;

// DRAWPARAM kinds.
inline constexpr BYTE DRAWKIND_RECT = 0;
inline constexpr BYTE DRAWKIND_SQUARE = 1;
inline constexpr BYTE DRAWKIND_ROUNDRECT = 2;
inline constexpr BYTE DRAWKIND_CIRCLE = 3;
inline constexpr BYTE DRAWKIND_ELLIPSE = 4;

// Tools of DLG_ERASER_PEN_LINE and sets of DLG_MAGIC.
inline constexpr WORD DLGTOOL_LINE = 2;
inline constexpr WORD DLGTOOL_CURVE = 3;
inline constexpr WORD MAGIC_FILL = 1;
inline constexpr WORD MAGIC_WAND = 0;

// Results (or high words) of the tool dialogs.
inline constexpr int SELRESULT_FREEHAND = 1;
inline constexpr int SELRESULT_FIXED = 2;
inline constexpr int POLYRESULT_ALTERNATE = 1;
inline constexpr int POLYRESULT_WINDING = 2;
inline constexpr WORD MAGICRESULT_CONNECTIVE = 1;
inline constexpr WORD MAGICRESULT_DISCONNECTIVE = 2;
inline constexpr int PROBERESULT_OFF = 1;
inline constexpr int PROBERESULT_FOREGROUND = 2;
inline constexpr int PROBERESULT_BACKGROUND = 3;

// Eraser and pen shape kinds; sizes 1..32 in a 32 x 32 bitmap.
inline constexpr int SHAPEKIND_SQUARE = 0;
inline constexpr int SHAPEKIND_ROUND = 1;
inline constexpr int SHAPEKIND_SLASH = 2; // upper right to lower left
inline constexpr int SHAPEKIND_VERTICAL = 3;
inline constexpr int SHAPEKIND_HORIZONTAL = 4;
inline constexpr int SHAPEKIND_BACKSLASH = 5; // upper left to lower right
inline constexpr int SHAPE_BITMAP_SIZE = 32;

// COLORSELECTFUNC entries.
inline constexpr WORD COLSEL_FOREGROUND = 256;
inline constexpr WORD COLSEL_BACKGROUND = 257;

// Airbrush pattern bitmaps, by pattern 0..7.
inline constexpr const char* DLG_AIRBRUSH_NAMES[8] = {"AB00", "AB01", "AB02", "AB03", "AB10", "AB11", "AB12", "AB13"};

// ---------------------------------------------------------------------------------------------------------------
// Exports

extern "C" {

// The settings exchange. INITIALIZE_DIALOG binds the display driver, loads the record into the current
// settings and returns the airbrush pattern bitmap that bAirbrushPattern names (0 for a value above 7); the
// caller owns it. SAVE_DIALOG writes the current settings into the record, leaving the reserved bytes and
// bRecentCount. SET_DEFAULT_ENVI binds the driver, sets the defaults (screen sizes from hwnd's device context),
// writes the record with bRecentCount 0 and returns the bitmap "AB00".
HBITMAP INITIALIZE_DIALOG(DLGENVI* lpEnv);
void SAVE_DIALOG(DLGENVI* lpEnv);
HBITMAP SET_DEFAULT_ENVI(HWND hwnd, DLGENVI* lpEnv);

// New Image: 1 and the record on OK, 0 on Cancel (the settings as they were).
BOOL DLG_NEW_IMAGE(HWND owner, NEWIMAGEPARAM* lpParam);
BOOL NEWIMAGEDLGPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);
// Preference: 1 and the record on OK, 0 on Cancel.
BOOL DLG_PREFERENCE(HWND owner, PREFERENCEPARAM* lpParam);
BOOL PREFERENCEDLGPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);

// The file pickers: results of GetOpenFileName / GetSaveFileName.
BOOL DLG_OPEN_FILE(HWND owner, OPENFILEPARAM* lpParam);
UINT FILEOPENDLGPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);
BOOL FILEINFODLGPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);
BOOL PCDOPTIONPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);
BOOL DLG_SAVEAS(HWND hwndImage, SAVEASPARAM* lpParam);
UINT SAVEASDLGPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);
BOOL DLG_OPEN_PALFILE(HWND owner, LPSTR lpPath);
BOOL DLG_SAVE_PALFILE(HWND owner, LPSTR lpPath);

// Selection Fill: FILL_CANCEL, FILL_COLOR, FILL_PATTERN_IMAGE or FILL_PATTERN_SELECTION.
int DLG_SELECTION_FILL(HWND hwndDoc, FILLPARAM* lpFill);
BOOL DLG_PATTERN(HWND owner, PATTERNPARAM* lpPat);
// Picks a palette index (with a table) or a colour 0x00BBGGRR (without) into *lpColor; 1 on OK.
BOOL DLG_COLSEL(HWND owner, DWORD* lpColor, WORD nColors, RGBQUAD* lpPalette);
BOOL SELECTIONFILLDLGPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);
BOOL PATTERNDLGPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);
BOOL PALETTEDLGPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);

// System information (the common services' box) and Transparency Control (1; 0 when it cannot be created;
// *lpValue receives the stored transparency after OK and Cancel alike).
int DLG_SYSINFO(HWND owner);
int DLG_TRANSP(HWND owner, WORD* lpValue);
BOOL TRANSPDLGPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);

// Tool option dialogs.
int DLG_SELECT(HWND owner, SELECTPARAM* lpParam);         // 0, SELRESULT_FREEHAND, SELRESULT_FIXED
int DLG_SELPOLYGON(HWND owner, WORD kind);                // 0, POLYRESULT_ALTERNATE, POLYRESULT_WINDING
DWORD DLG_MAGIC(HWND owner, WORD set);                    // MAKELONG(similarity, 0 / connective / disconnective)
DWORD DLG_ERASER_PEN_LINE(HWND owner, WORD tool);         // MAKELONG(width, 1) on OK, high word 0 cancelled
HBITMAP DLG_AIRBRUSH(HWND owner);                         // the chosen pattern's bitmap, 0 cancelled
BOOL DLG_TEXT(HWND owner, TEXTPARAM* lpParam);            // 1 OK
DWORD DLG_DRAW(HWND owner, DRAWPARAM* lpParam);           // 1 OK, 0 cancelled, 0xFFFFFFFF failed
int DLG_PROBE(HWND owner);                                // 0, PROBERESULT_*
BOOL DLG_DRAWPOLYGON(HWND owner, DRAWPOLYPARAM* lpParam); // 1 OK
BOOL DLG_ERASERSHAPE(HWND owner, HBITMAP* lpBitmap);      // owner 0: build the bitmap without a dialog
BOOL DLG_PENSHAPE(HWND owner, HBITMAP* lpBitmap);
int DLG_IMAGE_INFO(HWND hwndDoc);
BOOL SELECTDLGPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);
BOOL POLYSELDLGPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);
BOOL MAGICDLGPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);
BOOL ERASERDLGPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);
BOOL AIRBRUSHDLGPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);
BOOL TEXTDLGPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);
int ENUMFUNC(const LOGFONT* lpLogFont, const TEXTMETRIC* lpMetrics, int fontType, LPARAM lParam);
BOOL DRAWDLGPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);
BOOL PROBEDLGPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);
BOOL DRAWPOLYDLGPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);
BOOL SHAPESELDLGPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);

// The colour selection dialog. imageBits 24: foreground and background are pointers to B, G, R, 0; otherwise
// their low words are palette indexes. entry COLSEL_FOREGROUND, COLSEL_BACKGROUND or a palette index.
// Returns 1 when anything was rewritten.
BOOL COLORSELECTFUNC(HWND owner, WORD imageBits, WORD entry, LPARAM foreground, LPARAM background, RGBQUAD* lpPalette);
BOOL COLORSELECTPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);
// The system colour dialog on the three bytes B, G, R at lpColor.
BOOL DLG_COLOR_SELECT(HWND owner, BYTE* lpColor);
UINT COLOR_HOOK_DLGPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);

// The library's own Print Control on the caller's record for a document window (1 OK, 0 Cancel), and its
// Printer Setup (creation value MAKELONG(mode bits, record or 0); the new working record, or 0).
int DLG_PRINT(HWND hwndDoc, struct PRTPARAM* lpPrt, HWND hwndStatus);
HGLOBAL DLG_PRINTER_SETUP(HWND owner, DWORD dwInit);
BOOL PRINTERSETUPPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);

} // extern "C"
