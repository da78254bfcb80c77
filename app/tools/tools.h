// The painting tools' program-wide state: the current tool and selection shape, the options that the tool
// dialogs return, the float modes that hand the mouse to the floating-object trackers, the foreground and
// background colours of the palette window, and the one router through which every mouse and keyboard message
// of a document window, its two image panes and the tools box passes.
#pragma once

#include <windows.h>

#include "qivdlg.h"
#include "qivmms.h"

#include <cstddef>
#include <cstdint>

// ---- Tools ----------------------------------------------------------------------------------------------------

// Tool indexes (TOOLSTATE::wTool), in the order of the tools box's buttons.
inline constexpr WORD TOOL_SELECT = 0;
inline constexpr WORD TOOL_HAND = 1;
inline constexpr WORD TOOL_TEXT = 2;
inline constexpr WORD TOOL_PROBE = 3;
inline constexpr WORD TOOL_AIRBRUSH = 4;
inline constexpr WORD TOOL_FILL = 5;
inline constexpr WORD TOOL_PEN = 6;
inline constexpr WORD TOOL_ERASER = 7;
inline constexpr WORD TOOL_LINE = 8;
inline constexpr WORD TOOL_CURVE = 9;
inline constexpr WORD TOOL_SQUARE = 10;
inline constexpr WORD TOOL_RECTANGLE = 11;
inline constexpr WORD TOOL_ROUNDRECT = 12;
inline constexpr WORD TOOL_POLYGON = 13;
inline constexpr WORD TOOL_CIRCLE = 14;
inline constexpr WORD TOOL_ELLIPSE = 15;
inline constexpr WORD TOOL_COUNT = 16;

// Selection shapes and combine modes: the tools box's command ids, kept as such in TOOLSTATE.
inline constexpr WORD IDM_SEL_FREEHAND = 2000;
inline constexpr WORD IDM_SEL_POLYGON = 2001;
inline constexpr WORD IDM_SEL_SQUARE = 2002;
inline constexpr WORD IDM_SEL_RECTANGLE = 2003;
inline constexpr WORD IDM_SEL_CIRCLE = 2004;
inline constexpr WORD IDM_SEL_ELLIPSE = 2005;
inline constexpr WORD IDM_SEL_MAGICWAND = 2006;
inline constexpr WORD IDM_SEL_MOVEFRAME = 2007;
inline constexpr WORD IDM_COMBINE_NEW = 2050;
inline constexpr WORD IDM_COMBINE_ADD = 2051;
inline constexpr WORD IDM_COMBINE_SUB = 2052;
inline constexpr WORD IDM_COMBINE_AND = 2053;
inline constexpr WORD IDM_SEL_OPTIONS = 2200;
inline constexpr WORD IDM_SEL_ALL = 2210;
inline constexpr WORD IDM_SEL_NONE = 2220;
inline constexpr WORD IDM_SEL_INVERSE = 2230;
// The tools box's floating-piece buttons, also reachable as commands.
inline constexpr WORD IDM_TB_FLOATMERGE = 2240;
inline constexpr WORD IDM_TB_FLOATDELETE = 2244;
inline constexpr WORD IDM_TB_FLOATLIFT = 2248;

// ---- Shape kinds --------------------------------------------------------------------------------------------

// What a tracker draws. The values are this program's own; code asks the predicates below, never the numbers.
inline constexpr WORD SHAPE_NONE = 0;
inline constexpr WORD SHAPE_LINE = 1;
inline constexpr WORD SHAPE_RECT = 2;
inline constexpr WORD SHAPE_SQUARE = 3;
inline constexpr WORD SHAPE_ROUNDRECT = 4;
inline constexpr WORD SHAPE_CIRCLE = 5;
inline constexpr WORD SHAPE_ELLIPSE = 6;
inline constexpr WORD SHAPE_TEXT = 7;
inline constexpr WORD SHAPE_CURVE = 8;
inline constexpr WORD SHAPE_POLYGON = 9;
inline constexpr WORD SHAPE_FREEHAND = 10;
inline constexpr WORD SHAPE_MAGICWAND = 11;
inline constexpr WORD SHAPE_MOVEFRAME = 12;

// A shape drawn into a box: GDI's exclusive right and bottom edges are added when it is drawn.
constexpr bool IsBoxShape(WORD kind)
{
    return kind >= SHAPE_RECT && kind <= SHAPE_TEXT;
}
// A box kept square (its side the larger extent of the drag).
constexpr bool IsSquareShape(WORD kind)
{
    return kind == SHAPE_SQUARE || kind == SHAPE_CIRCLE;
}
// A shape made of a list of points rather than a box.
constexpr bool IsPointShape(WORD kind)
{
    return kind == SHAPE_CURVE || kind == SHAPE_POLYGON || kind == SHAPE_FREEHAND;
}
// A shape the Space key presses and releases.
constexpr bool IsKeyboardShape(WORD kind)
{
    return kind >= SHAPE_LINE && kind <= SHAPE_POLYGON;
}
// The shape kind of a selection shape command (IDM_SEL_*), SHAPE_NONE for another value.
constexpr WORD SelShapeKind(WORD selShape)
{
    switch (selShape) {
    case IDM_SEL_FREEHAND: return SHAPE_FREEHAND;
    case IDM_SEL_POLYGON: return SHAPE_POLYGON;
    case IDM_SEL_SQUARE: return SHAPE_SQUARE;
    case IDM_SEL_RECTANGLE: return SHAPE_RECT;
    case IDM_SEL_CIRCLE: return SHAPE_CIRCLE;
    case IDM_SEL_ELLIPSE: return SHAPE_ELLIPSE;
    case IDM_SEL_MAGICWAND: return SHAPE_MAGICWAND;
    case IDM_SEL_MOVEFRAME: return SHAPE_MOVEFRAME;
    default: return SHAPE_NONE;
    }
}
// The shape kind of a drawing tool, SHAPE_NONE for the tools that draw no shape.
constexpr WORD ToolShapeKind(WORD tool)
{
    switch (tool) {
    case TOOL_TEXT: return SHAPE_TEXT;
    case TOOL_LINE: return SHAPE_LINE;
    case TOOL_CURVE: return SHAPE_CURVE;
    case TOOL_SQUARE: return SHAPE_SQUARE;
    case TOOL_RECTANGLE: return SHAPE_RECT;
    case TOOL_ROUNDRECT: return SHAPE_ROUNDRECT;
    case TOOL_POLYGON: return SHAPE_POLYGON;
    case TOOL_CIRCLE: return SHAPE_CIRCLE;
    case TOOL_ELLIPSE: return SHAPE_ELLIPSE;
    default: return SHAPE_NONE;
    }
}

// ---- Float modes ------------------------------------------------------------------------------------------------

// TOOLSTATE::wFloatMode: while it is not 0 the mouse goes to a floating-object tracker instead of the tool.
inline constexpr WORD FM_NONE = 0;
inline constexpr WORD FM_PASTE_FIRST = 1; // 1 .. 6: the paste mode of a dragged pasted image
inline constexpr WORD FM_PASTE_LAST = 6;
inline constexpr WORD FM_STRETCH = 257;
inline constexpr WORD FM_ROTATE = 273;
inline constexpr WORD FM_SKEW = 289;
inline constexpr WORD FM_PERSPECTIVE = 290;
inline constexpr WORD FM_DISTORT = 291;
inline constexpr WORD FM_MERGE_CLIPBOARD = 311;
inline constexpr WORD FM_MERGE_FILE = 312;
inline constexpr WORD FM_MERGE_SCANNED = 313;

constexpr bool IsPasteFloatMode(WORD mode)
{
    return mode >= 1 && mode <= 256;
}
constexpr bool IsStretchFloatMode(WORD mode)
{
    return mode >= 257 && mode <= 272;
}
constexpr bool IsRotateFloatMode(WORD mode)
{
    return mode >= 273 && mode <= 288;
}
constexpr bool IsCornerFloatMode(WORD mode)
{
    return mode >= 289 && mode <= 304;
}
constexpr bool IsMergeFloatMode(WORD mode)
{
    return mode >= 305 && mode <= 320;
}

// ---- Tool options -----------------------------------------------------------------------------------------------

// Options of a drawn shape; square and circle use cxFixed for both sides.
struct DRAWSHAPEOPT {
    WORD fFilled;
    WORD nLineWidth;
    WORD fFixedSize;
    WORD cxFixed;
    WORD cyFixed;
};
// Options of a selection shape.
struct SELSHAPEOPT {
    WORD fFixedSize;
    WORD cxFixed;
    WORD cyFixed;
};
// Options of the wand's and the fill tool's colour-range search.
struct COLORRANGEOPT {
    WORD fContiguous;
    BYTE bTolRed;
    BYTE bTolGreen;
    BYTE bTolBlue;
};
struct TOOLSTATE {
    WORD wTool;          // current tool; between a press and the release on the tools box also a button 16..21
    WORD wLastTool;      // last tool chosen
    WORD wSelShape;      // IDM_SEL_*
    WORD wSavedSelShape; // the shape before a floating piece forced Move Frame
    WORD wSelCombine;    // IDM_COMBINE_*
    WORD wFloatMode;     // FM_*
    WORD nLineWidth;
    WORD nCurveWidth;
    DRAWSHAPEOPT dsSquare;
    DRAWSHAPEOPT dsRect;
    DRAWSHAPEOPT dsRoundRect;
    WORD nCornerPctX;
    WORD nCornerPctY;
    DRAWSHAPEOPT dsCircle;
    DRAWSHAPEOPT dsEllipse;
    WORD fPolyFilled;
    WORD nPolyFillMode; // nonzero: winding
    WORD nPolyLineWidth;
    SELSHAPEOPT ssRect;
    SELSHAPEOPT ssSquare;
    SELSHAPEOPT ssCircle;
    SELSHAPEOPT ssEllipse;
    WORD fPolygonOpt;  // winding fill of polygon selections
    WORD fFreeHandOpt; // winding fill of free-hand selections
    COLORRANGEOPT croWand;
    COLORRANGEOPT croFill;
    WORD wProbeMode; // 0 show only, 1 pick the foreground, 2 pick the background
    HBITMAP hbmAirbrush;
    HBITMAP hbmEraser;
    HBITMAP hbmPen;
    TEXTPARAM tpText; // font and text block of the text tool; deleted and freed when new ones come
    WORD fFromCenter;
    WORD fOutlineOnly;
    WORD fFloatSelChange;
};

// The one tool state of the program.
extern TOOLSTATE toolState;

// Copies the tool options of the settings record into toolState; bitmaps, text and the current tool are left.
void LoadToolSettings(const DLGENVI& settings);

// The selection engine's combine mode and shape index of the current selection shape:
// MAKELONG(wSelCombine - 2050, wSelShape - 2000), the lParam of SELM_SETMODE.
LPARAM SelectionModeParam();

// ---- Colours of the palette window ---------------------------------------------------------------------------

struct PALETTESTATE {
    BYTE bForeIndex;  // palette index of the foreground colour
    BYTE bBackIndex;  // palette index of the background colour
    COLORREF crFore;  // palette-relative foreground colour (0x02 in the high byte, then blue, green, red)
    COLORREF crBack;  // palette-relative background colour
    WORD nPalEntries; // entries shown: 2, 4, 16 or 256
    WORD fGrayImage;  // the active image's flags word is exactly IMGF_GRAY
    RGBQUAD rgbPalTable[256];
    HGLOBAL hTruePalette; // 256 RGBQUAD entries: the palette shown for true-colour documents
    WORD fPickFore;       // a click in the grid sets the foreground (1) or the background (0)
};

// The one palette state of the program.
extern PALETTESTATE palState;

// A document's colour value for the foreground (or background) colour, by the image's stored depth: the index
// for 1 and 8 bits (1 bit: 0 or 1), 0x00BBGGRR for 24 bits.
DWORD ForeColorValue(WORD storeBits);
DWORD BackColorValue(WORD storeBits);
// A new palette of the background and foreground colours, for the swatches that show them; the caller deletes
// it. Null when it cannot be made.
HPALETTE CreateSwatchPalette();

// ---- The router -------------------------------------------------------------------------------------------------

// Every mouse and keyboard message of a document window (hwnd the document), one of its panes (hwnd the pane)
// or a selection code of the tools box (hwnd the tools box) for the document hwndDoc. Hands the message to the
// tracker of the float mode, to the current tool, or to the selection engine, and returns 0 when one of them
// consumed it; otherwise the message goes on to DefMDIChildProc (document) or DefWindowProc.
DWORD RouteToolMessage(HWND hwndDoc, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

// An image being pasted and not yet dropped is dropped where its outline is, as a double click would, so that
// the command that comes next works on the result and no outline is left behind. Nothing when no paste runs.
void DropPendingPaste();
// A paste into the document doc that has not ended is taken back and its images are freed, as the right
// button would: the document is closing. Nothing when no paste into doc runs.
void CancelPendingPaste(HWND doc);

// Strings of the tools.
inline constexpr WORD IDS_TOOL_READY = 500;      // "Ready"
inline constexpr WORD IDS_TOOL_PROCESSING = 600; // "Processing!"

// ---- What the tools tell the rest of the program ------------------------------------------------------------

// The status bar's text (STB_SETTEXT with a text, or with a string id of the program); nothing without a bar.
void ShowToolStatus(LPCSTR text);
void ShowToolStatusId(WORD id);
// The status bar's progress meter over total steps: done 0 opens it, a later done moves it, a negative one
// closes it; nothing without a bar.
void ShowToolProgress(long done, long total);
// Redraws the foreground (FALSE) or background (TRUE) swatch of the palette window and the tools box.
void RedrawColourSwatch(BOOL background);
