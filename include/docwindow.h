// What the libraries read of the main program's document windows and string table: window words and longs,
// the view record, the floating piece's record, and the document window's messages. The main program
// keeps these current; the libraries only read them (the selection engine also writes DOCWL_SELECTION).
#pragma once

#include <windows.h>

#include "qivmms.h"

#include <cstddef>
#include <cstdint>

// The strings of the calling program's string table that the libraries read, IDS_APPTITLE and IDS_OLDDLLS, are
// declared in qivmisc.h.

// Window classes.
inline constexpr char DOC_CLASS[] = "qivchild";  // document window, 16 extra bytes
inline constexpr char PANE_CLASS[] = "qivPaint"; // image pane, 4 extra bytes
inline constexpr int DOC_EXTRABYTES = 16;
inline constexpr int PANE_EXTRABYTES = 4;

// Window words and longs of a document window.
inline constexpr int DOCWW_RESERVED = 0;   // word: 0
inline constexpr int DOCWL_IMAGE = 2;      // long: the document's image (MHANDLE); the window owns it
inline constexpr int DOCWW_FLAGS = 6;      // word: DOCF_* flags
inline constexpr int DOCWW_VIEW = 8;       // word: moveable global block holding the DOCVIEWINFO
inline constexpr int DOCWL_SELECTION = 10; // long: MHANDLE of the document's selection object
inline constexpr int DOCWW_FLOAT = 14;     // word: global block of the floating piece's record, 0 when none

// Document flags (DOCWW_FLAGS).
inline constexpr WORD DOCF_MODIFIED = 0x0001;    // changed since it was loaded or saved
inline constexpr WORD DOCF_UNTITLED = 0x0002;    // never saved; Save acts as Save As
inline constexpr WORD DOCF_READONLY = 0x0020;    // Save stays grey (Photo CD, icon and cursor files)
inline constexpr WORD DOCF_RULER_PIXEL = 0x0100; // rulers in pixels
inline constexpr WORD DOCF_RULER_INCH = 0x0200;  // rulers in inches
inline constexpr WORD DOCF_RULER_CM = 0x0400;    // rulers in centimetres
inline constexpr WORD DOCF_RULERS = 0x0700;      // any of the three: rulers are shown
inline constexpr WORD DOCF_GRID = 0x4000;        // pixel grid in panes whose zoom is 3 or more
inline constexpr WORD DOCF_DOUBLEVIEW = 0x8000;  // a second pane at 1:1 beside the zoomed one

// Child ids of the two panes, and the ruler band's width in pixels.
inline constexpr int PANE1_ID = 3244; // zoom codes below 1; the document's first child
inline constexpr int PANE2_ID = 3245; // zoom codes of 1 and more
inline constexpr int RULER_BAND = 21;
// Window word of an image pane (the document window's first child and that child's next sibling).
inline constexpr int PANEWW_ZOOM = 2; // the zoom code at which the pane shows the image

// Document window messages. Where a wParam carries an undo label (UL_*), the label is its low 14 bits and the
// flags UNDOF_NOSELNOTIFY and UNDOF_KEEP lie above it. A far RECT* is in image coordinates unless said otherwise.
inline constexpr UINT DCM_PASTEBEGIN = 1194;     // lParam RECT*; handled by the tool router
inline constexpr UINT DCM_TRANSFORMBEGIN = 1195; // lParam RECT*; handled by the tool router
inline constexpr UINT DCM_RELAYOUT = 1224;       // lParam MAKELONG(cx, cy) of the client area; lays the panes out
inline constexpr UINT WM_VIEWPAINTED = 1225;     // wParam zoom, lParam PAINTSTRUCT* of what was drawn (DC, rcPaint)
inline constexpr UINT DCM_SCROLLBY = 1226;       // wParam 1 absolute, else relative; lParam MAKELONG(x, y);
                                                 // returns MAKELONG(old x - new x, old y - new y)
inline constexpr UINT DCM_NEWPALETTE = 1227;     // remake the view palette from the image
inline constexpr UINT DCM_UNDO = 1228;           // wParam 0: undo or redo, the selection too; 1: the image only
inline constexpr UINT DCM_SAVEUNDO = 1229;       // wParam label (+ UNDOF_NOSELNOTIFY), lParam RECT* or 0 (label only)
inline constexpr UINT DCM_INVALIDATE = 1230;     // wParam 1 pane client coordinates, else image; lParam RECT* or 0
inline constexpr UINT DCM_REPLACEIMAGE = 1231;   // wParam label + flags, lParam the new image (the document owns it)
inline constexpr UINT DCM_CANCEL = 1232;         // undo the change just saved and drop its record
inline constexpr UINT DCM_REDRAW = 1233;         // as DCM_INVALIDATE, drawn at once
inline constexpr UINT DCM_SAVEUNDO_NS = 1234;    // as DCM_SAVEUNDO with UNDOF_NOSELNOTIFY
inline constexpr UINT DCM_COPYRECT = 1235;       // lParam RECT*; returns a new image of that part (the caller owns it)
inline constexpr UINT DCM_GETVIEW = 1236;        // lParam a 26-byte buffer that receives the DOCVIEWINFO
inline constexpr UINT DCM_SETVIEW = 1237;        // lParam a 26-byte buffer copied into the DOCVIEWINFO
inline constexpr UINT DCM_GETFLOAT = 1238;       // lParam 0: returns DOCWW_FLOAT; else a 22-byte buffer; 1 or 0
inline constexpr UINT DCM_SETFLOAT = 1239;       // lParam a 22-byte record copied into the floating piece's
inline constexpr UINT DCM_REPLACEIMAGE_KEEP = 1241; // as DCM_REPLACEIMAGE, keeping the undo record already held
inline constexpr UINT DCM_SAVECOLORTABLE = 1242;    // wParam label (0 means UL_PALETTE); save the colour table
inline constexpr UINT DCM_FLOATLIFT = 1279;         // wParam label + flags, lParam 0 (lift the selection) or an image
inline constexpr UINT DCM_FLOATDELETE = 1280;       // wParam label; removes the floating piece
inline constexpr UINT DCM_FLOATMERGE = 1281;        // wParam label; stamps the floating piece in
inline constexpr UINT DCM_FLOATSYNC = 1282;         // moves the floating piece to the selection
inline constexpr UINT DCM_FLOATUPDATE = 1283;       // wParam 1, 2 or 3; lParam an image, 0, or MAKELONG(shape, combine)
inline constexpr UINT DCM_FLOATUPDATE2 = 1284;      // the same
inline constexpr UINT DCM_SELNOTEMPTY = 1289;       // posted by the selection tracker; not acted on
inline constexpr UINT DCM_SELEMPTY = 1290;          // likewise
inline constexpr UINT DCM_SAVEFLOATRECT = 1294; // wParam label (+ UNDOF_NOSELNOTIFY), lParam RECT* beneath the piece

// DCM_FLOATUPDATE's wParam: an image in lParam becomes the piece, or with lParam 0 the piece is stamped in
// (STAMP) or removed (DETACH); COMBINE rebuilds the piece after a combine.
inline constexpr WPARAM FLOATUPDATE_STAMP = 1;
inline constexpr WPARAM FLOATUPDATE_DETACH = 2;
inline constexpr WPARAM FLOATUPDATE_COMBINE = 3;

// Undo kinds (the low four bits of the flags of an undo save) and the flags above them.
inline constexpr WORD UNDO_IMAGE = 0;             // the whole image is replaced; the record holds the previous image
inline constexpr WORD UNDO_RECT = 1;              // a rectangle of pixels (of the floating piece while one floats)
inline constexpr WORD UNDO_LABEL = 2;             // only a label; the selection engine undoes the outline itself
inline constexpr WORD UNDO_FLOAT = 3;             // a floating-piece record (0xFFFF: there was none)
inline constexpr WORD UNDO_FLOATMERGE = 4;        // MAKELONG(previous piece record, record of the overwritten pixels)
inline constexpr WORD UNDO_COLORTABLE = 5;        // a 1 x 1 copy of the image carrying its colour table
inline constexpr WORD UNDO_FLOATRECT = 6;         // a rectangle of the document image beneath the floating piece
inline constexpr WORD UNDO_FLOATLIFT = 7;         // the record of a piece lifted leaving a hole
inline constexpr WORD UNDOF_KEEP = 0x4000;        // with UNDO_IMAGE: replace the image and keep the record already held
inline constexpr WORD UNDOF_NOSELNOTIFY = 0x8000; // dropping the previous record leaves the selection's undo alone
inline constexpr WORD UNDO_LABELMASK = 0x3FFF;

// Undo label codes; the label's text is string UL_STRING_BASE + code of the main program.
inline constexpr WORD UL_STRING_BASE = 32768;
inline constexpr WORD UL_NONE = 0;
inline constexpr WORD UL_SELECTION = 3;
inline constexpr WORD UL_CLEAR = 16;
inline constexpr WORD UL_CUT = 17;
inline constexpr WORD UL_COPY = 18;
inline constexpr WORD UL_PASTE = 19; // + paste mode - 1 (modes 1 .. 6)
inline constexpr WORD UL_FILL = 25;
inline constexpr WORD UL_MERGE = 26;
inline constexpr WORD UL_FLOATLIFT = 29;
inline constexpr WORD UL_FLOATDELETE = 30;
inline constexpr WORD UL_FLOATMERGE = 31;
inline constexpr WORD UL_ROTATE = 48;
inline constexpr WORD UL_FLIP = 49;
inline constexpr WORD UL_SKEW = 50;
inline constexpr WORD UL_PERSPECTIVE = 51;
inline constexpr WORD UL_DISTORT = 52;
inline constexpr WORD UL_STRETCH = 53;
inline constexpr WORD UL_SHIFT = 54;
inline constexpr WORD UL_GAMMA = 64;
inline constexpr WORD UL_BRIGHTNESS = 65;
inline constexpr WORD UL_COLORMAP = 66;
inline constexpr WORD UL_HUE = 67;
inline constexpr WORD UL_POSTERIZE = 68;
inline constexpr WORD UL_EMBOSS = 69;
inline constexpr WORD UL_MOSAIC = 70;
inline constexpr WORD UL_EQUALIZE = 71;
inline constexpr WORD UL_INVERT = 72;
inline constexpr WORD UL_AVERAGE = 73;
inline constexpr WORD UL_SHARPEN = 74;
inline constexpr WORD UL_SHARPENMORE = 75;
inline constexpr WORD UL_EDGE = 76;
inline constexpr WORD UL_USERFILTER = 77;
inline constexpr WORD UL_FLOATUPDATE = 80;
inline constexpr WORD UL_TOOL_BASE = 96; // + tool index
inline constexpr WORD UL_PALETTE = 128;

// Messages that the document window passes to QIV_SEL_QIVSELECTIONPROC.
inline constexpr UINT SELM_CREATE = 1;
inline constexpr UINT SELM_DESTROY = 2;
// The label code bit of an undo step that keeps the selection's undo record (UNDOF_NOSELNOTIFY).
inline constexpr WORD DOC_UNDO_KEEPSELECTION = 0x8000;

// The document's 26-byte view record, kept current by the main program whenever it scrolls, zooms or changes
// the image; DCM_GETVIEW and DCM_SETVIEW copy it whole.
#pragma pack(push, 1)
struct DOCVIEWINFO {
    BYTE bBusy;           // 1 while a layout runs
    BYTE bHBar;           // 1 when the horizontal scroll bar is in use
    BYTE bVBar;           // 1 when the vertical scroll bar is in use
    std::int16_t xScroll; // image column shown at a pane's left edge
    std::int16_t yScroll; // image row shown at the top
    WORD cxImage;         // pixels
    WORD cyImage;         // pixels
    std::int16_t nZoom;   // 1 actual size, 2 .. 16 enlarge, -2 .. -16 reduce; -1 and 0 count as 1
    WORD wDisplayType;    // display type passed to the display driver; 0 for documents
    WORD wReserved;       // 0
    WORD hPalette;        // the view palette (HPALETTE); the window deletes it
    BYTE bStoreBits;      // the image's stored bits per pixel (1, 8 or 24)
    BYTE bBitsPixel;      // the image's nominal bits per pixel
    BYTE bGray;           // 1 for a grey image
    WORD hwndPane1;       // the first pane (reductions)
    WORD hwndPane2;       // the second pane (actual size and enlargements)
};
#pragma pack(pop)
static_assert(sizeof(DOCVIEWINFO) == 26);
static_assert(offsetof(DOCVIEWINFO, xScroll) == 3 && offsetof(DOCVIEWINFO, yScroll) == 5);
static_assert(offsetof(DOCVIEWINFO, cxImage) == 7 && offsetof(DOCVIEWINFO, cyImage) == 9);
static_assert(offsetof(DOCVIEWINFO, nZoom) == 11 && offsetof(DOCVIEWINFO, hPalette) == 17);
static_assert(offsetof(DOCVIEWINFO, bStoreBits) == 19 && offsetof(DOCVIEWINFO, hwndPane1) == 22);

// How the selection under the floating piece is built (FLOATSEL::wShape).
inline constexpr WORD FLOAT_RECT = 0;   // one rectangle
inline constexpr WORD FLOAT_COLUMN = 1; // a column of tiles of equal x and width, each below the previous one
inline constexpr WORD FLOAT_TILES = 2;  // any other set of tiles

// The floating piece's 22-byte record, in the moveable global block of DOCWW_FLOAT; DCM_GETFLOAT copies it.
#pragma pack(push, 1)
struct FLOATSEL {
    MHANDLE hImage;  // the piece's pixels, of the document's format and colour table; owned by the record
    std::int16_t x;  // left in document coordinates, negative when the piece reaches left of the document
    std::int16_t y;  // top, may be negative
    std::int16_t cx; // the image's width
    std::int16_t cy; // the image's height
    WORD wOpacity;   // percent 0..100; 100 is an opaque copy
    WORD wDocWidth;  // the document image's size when the piece was made
    WORD wDocHeight;
    WORD wBitsPixel; // the document's bits per pixel (1, 4, 8 or 24)
    WORD wShape;     // FLOAT_*
};
#pragma pack(pop)
static_assert(sizeof(FLOATSEL) == 22);
