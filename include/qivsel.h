// The selection engine QIVSEL: the set of pixels of a document image that the user has marked, kept as one
// image-memory block (a SELHEADER followed by an array of SELTILE records). Each tile is a rectangle of the image
// with a byte mask, one byte a pixel, rows top-down; the engine writes only 0x00 (not selected) and 0xFF
// (selected). Selections are built from rectangles, span lists and mask images, combined by New, Add, Subtract
// and And with a one-step undo, queried by point, row and bounding rectangle, and outlined with marching ants.
//
// The editor drives a document's selection through QIV_SEL_QIVSELECTIONPROC and asks the queries below. It may
// also read the block itself (lock it with QIV_MMS_GMLOCK at offset 0 and unlock it unchanged): the single
// rectangle word, the tile count and each tile's rectangle and mask handle. Nothing else of the block is an
// interface, and nothing outside the engine writes it.
//
// Invariants that readers rely on:
//   - tiles are in order of y, and no two tiles share an image row;
//   - a rectangle is stored as a column of horizontal strips that share x and cx, each strip at most
//     32500 / cx rows high (one strip when cx is 1), so that a mask never exceeds one block piece;
//   - tile coordinates may lie partly or wholly outside the image after a move.
#pragma once

#include "docwindow.h"

#include <win/types.h>

#include <cstddef>
#include <cstdint>

// ---- The selection block -------------------------------------------------------------------------------------

// Continuation flags of SELTILE::bFlags: tiles linked by them form a group (a rectangle cut into strips, or the
// vertically adjacent results of an And).
inline constexpr BYTE SELTF_CONTBELOW = 1; // the next tile continues this one below
inline constexpr BYTE SELTF_CONTABOVE = 2; // this tile continues the previous one

// A strip of a rectangle has at most SEL_MAXSTRIPBYTES / cx rows, so its mask holds at most this many bytes
// unless the strip is one pixel wide.
inline constexpr int SEL_MAXSTRIPBYTES = 32500;

// A new selection block has room for this many tiles; the block grows to need + SEL_SLOTSTEP and never shrinks.
inline constexpr int SEL_INITIALSLOTS = 5;
inline constexpr int SEL_SLOTSTEP = 5;

struct SELOUTLINE; // the engine's outline runs of one tile; private to the engine

// The head of the selection block; the tile array follows it directly, at byte offset sizeof(SELHEADER).
// It holds pointers, so it has natural layout: use sizeof and SelTiles(), never byte counts.
struct SELHEADER {
    WORD bSingleRect;    // 1 when the selection was last replaced (New) by a plain SEL_SHAPE_RECT, else 0
    std::int16_t nTiles; // tiles in use
    std::int16_t nSlots; // tile records the block has room for
    MHANDLE mhUndo;      // the undo record (SELUNDO block), 0 when there is none
    BYTE bReserved;      // 0 after every combine
    WORD wImageWidth;    // the document image's size, copied from its view record at every combine
    WORD wImageHeight;
    WORD nMaskTile;        // mask cache: the tile whose mask is held locked,
    WORD wMaskLock;        //   its lock id,
    BYTE* lpMask;          //   and the locked mask (nullptr when the cache is empty)
    WORD nOutlineTile;     // outline cache: the tile whose outline is held,
    WORD wOutlineLock;     //   its lock id (unused: outlines are kept by the engine itself),
    SELOUTLINE* lpOutline; // and the held outline (nullptr when the cache is empty)
};

#pragma pack(push, 1)
// One tile: 17 bytes, packed, no pointers.
struct SELTILE {
    std::int16_t x;  // image column of the left edge
    std::int16_t y;  // image row of the top edge
    std::int16_t cx; // width in pixels
    std::int16_t cy; // height in rows
    MHANDLE mhMask;  // cx x cy bytes, rows top-down, 0x00 or 0xFF; owned by the selection (or its undo record)
    DWORD mhOutline; // the engine's own handle of the tile's outline runs, 0 until built; not for other modules
    BYTE bFlags;     // SELTF_CONTBELOW, SELTF_CONTABOVE
};

// The undo record: one block holding this head followed by nSaved SELTILE records, whose masks and outlines it
// owns. It describes either the tiles that the last change replaced or the last move. Saved masks are kept by
// the engine outside the block store (their mhMask is the engine's own handle), so that a page-sized selection
// and its undo step do not use up the block slots; only the engine reads the record.
struct SELUNDO {
    WORD wSavedSingleRect; // bSingleRect of the state that the record restores
    WORD nFirst;           // index in the tile array at which the saved tiles belong
    WORD nSaved;           // saved tile records that follow
    WORD nReplaced;        // tiles now standing at nFirst in their place
    WORD bMoved;           // 1: the record describes a move (dx, dy undo it)
    std::int16_t dx;
    std::int16_t dy;
};
#pragma pack(pop)
static_assert(sizeof(SELTILE) == 17);
static_assert(offsetof(SELTILE, mhMask) == 8 && offsetof(SELTILE, mhOutline) == 12 && offsetof(SELTILE, bFlags) == 16);
static_assert(sizeof(SELUNDO) == 14);

// The tile array behind a locked header, and behind a locked undo record.
inline SELTILE* SelTiles(SELHEADER* header)
{
    return reinterpret_cast<SELTILE*>(reinterpret_cast<BYTE*>(header) + sizeof(SELHEADER));
}
inline const SELTILE* SelTiles(const SELHEADER* header)
{
    return reinterpret_cast<const SELTILE*>(reinterpret_cast<const BYTE*>(header) + sizeof(SELHEADER));
}
inline SELTILE* SelUndoTiles(SELUNDO* undo)
{
    return reinterpret_cast<SELTILE*>(reinterpret_cast<BYTE*>(undo) + sizeof(SELUNDO));
}

// Bytes of a selection block with room for nSlots tiles, and of an undo record holding nSaved tiles.
constexpr DWORD SelBlockBytes(int nSlots)
{
    return DWORD(sizeof(SELHEADER) + std::size_t(nSlots) * sizeof(SELTILE));
}
constexpr DWORD SelUndoBytes(int nSaved)
{
    return DWORD(sizeof(SELUNDO) + std::size_t(nSaved) * sizeof(SELTILE));
}

// ---- Shapes ----------------------------------------------------------------------------------------------------

// Shape kinds, in wParam of SELM_ENDSHAPE and SELM_COMBINE. The kind proper is the low 14 bits. SELM_ENDSHAPE
// with a kind and no shape data (lParam 0) only redraws the outline.
inline constexpr WORD SEL_SHAPE_MASK = 1;  // shape data: SELMASKSHAPE
inline constexpr WORD SEL_SHAPE_SPANS = 2; // shape data: SELSPANSHAPE
inline constexpr WORD SEL_SHAPE_RECT = 3;  // shape data: RECT in image coordinates, right and bottom exclusive
// Flags added to the kind. QUIET combines as New without erasing the old outline first and without notifying
// the document; REPLACE does the same and frees the old tiles instead of saving them for undo.
inline constexpr WORD SEL_SHAPE_QUIET = 0x8000;
inline constexpr WORD SEL_SHAPE_REPLACE = 0x4000;
inline constexpr WORD SEL_SHAPE_KINDMASK = 0x3FFF;

#pragma pack(push, 1)
// Kind SEL_SHAPE_MASK: an image of one byte a pixel (stored depth 8) placed with its top-left pixel at (x, y);
// nonzero pixels are selected. The engine owns the image once the shape is handed over and frees it with
// QIV_MMS_FREEIMG on every path.
struct SELMASKSHAPE {
    std::int16_t x;
    std::int16_t y;
    MHANDLE mhImage;
};

// Kind SEL_SHAPE_SPANS: hSpans is a global block holding a SELSPANLIST. The engine owns the list and every
// span block it names once the shape is handed over, and frees them with GlobalFree on every path.
struct SELSPANSHAPE {
    std::int16_t x; // not read
    std::int16_t y; // not read
    HGLOBAL hSpans;
};

// Head of a span list block; nBlocks SELSPANBLOCK records follow it.
struct SELSPANLIST {
    RECT16 rcBounds; // bounds of all spans, right and bottom exclusive
    WORD nBlocks;
};
struct SELSPANBLOCK {
    HGLOBAL hBlock; // a global block of nSpans SELSPAN records
    WORD nSpans;    // at most SEL_MAXSPANSPERBLOCK
};
// One run of selected pixels: columns x .. x + cx - 1 of image row y.
struct SELSPAN {
    std::int16_t x;
    std::int16_t y;
    std::int16_t cx;
};
#pragma pack(pop)
static_assert(sizeof(SELMASKSHAPE) == 8);
static_assert(sizeof(SELSPANSHAPE) == 6);
static_assert(sizeof(SELSPANLIST) == 10 && sizeof(SELSPANBLOCK) == 4 && sizeof(SELSPAN) == 6);

inline constexpr int SEL_MAXSPANSPERBLOCK = 2730;

// ---- Combine modes and procedure codes ---------------------------------------------------------------------------

// Low word of SELM_SETMODE's lParam. Any other value makes later shapes change nothing.
inline constexpr WORD SEL_MODE_NEW = 0;
inline constexpr WORD SEL_MODE_ADD = 1;
inline constexpr WORD SEL_MODE_SUB = 2;
inline constexpr WORD SEL_MODE_AND = 3;
inline constexpr WORD SEL_MODE_QUIET = 0x80; // added to New: keep the old outline and notify nothing

// Codes of QIV_SEL_QIVSELECTIONPROC (wCode). WM_MDIACTIVATE (546), WM_VIEWPAINTED (1225) and DCM_UNDO (1228)
// are passed on by the document window with their own numbers.
// SELM_CREATE (1, create the selection and store it in DOCWL_SELECTION: 1 or 0) and SELM_DESTROY (2, free it;
// the window long is left as it is: 0) are declared in docwindow.h with the document window's words.
inline constexpr WORD SELM_SETMODE = 1176;     // lParam MAKELONG(combine mode, shape index); 0
inline constexpr WORD SELM_SELECTALL = 1179;   // wParam nonzero: New with notification, 0: quiet; failure flag
inline constexpr WORD SELM_SELECTNONE = 1180;  // wParam nonzero: notify the document; failure flag
inline constexpr WORD SELM_INVERT = 1181;      // wParam as SELM_SELECTALL; failure flag
inline constexpr WORD SELM_DISCARDUNDO = 1182; // drop the undo record; 0
inline constexpr WORD SELM_BEGINSHAPE = 1183;  // a shape is being drawn (New erases the outline); 0
inline constexpr WORD SELM_ENDSHAPE = 1184;    // wParam shape kind, lParam pointer to the shape or 0; failure flag
inline constexpr WORD SELM_BEGINMOVE = 1185;   // lParam MAKELONG(x, y) in pane client coordinates; 1
inline constexpr WORD SELM_ENDMOVE = 1186;     // lParam MAKELONG(x, y); 0
inline constexpr WORD SELM_MOVE = 1187;        // lParam MAKELONG(x, y); 0
inline constexpr WORD SELM_CANCELMOVE = 1188;  // put the tiles back where the drag began; 0
inline constexpr WORD SELM_COMBINE = 1189;     // as SELM_ENDSHAPE without drawing; lParam 0 empties quietly

// ---- Queries ----------------------------------------------------------------------------------------------------

// One row of a tile's mask, filled by QIV_SEL_GETYSELECTION. lpMask points into the engine's cached mask and
// stays valid until the next query that needs another tile's mask, the next change of the selection, or the
// deactivation of the document; the bytes are the engine's and must not be written.
struct SELROW {
    std::int16_t x;  // image column of lpMask[0]
    std::int16_t cx; // mask bytes in the row
    const BYTE* lpMask;
};

extern "C" {

// Export 2. The mask row of image row y: 1 and *row filled when a tile covers row y; 0 (row untouched) when none
// does or the selection is empty.
int QIV_SEL_GETYSELECTION(MHANDLE hSel, int y, SELROW* row);

// Export 3. The bounding rectangle of all tiles (right and bottom exclusive) limited to the image: 1; 0 and an
// all-zero rectangle when there are no tiles or the selection cannot be locked.
int QIV_SEL_GETSELECTIONRECT(MHANDLE hSel, RECT* rect);

// Export 4. The document window's entry into the engine, called like a window procedure: hwndDoc the document
// window, hwndPane the image pane concerned, wCode one of the SELM_ codes (or WM_MDIACTIVATE, WM_VIEWPAINTED,
// DCM_UNDO). lParam carries a point (MAKELONG(x, y)), a mode word pair, or a pointer to a shape or a PAINTSTRUCT.
// Returns the code's result sign-extended from 16 bits; for edits it is the failure flag (1 failed,
// 0 done). Unknown codes return 0 and do nothing.
DWORD QIV_SEL_QIVSELECTIONPROC(HWND hwndDoc, HWND hwndPane, WORD wCode, WORD wParam, LPARAM lParam);

// Export 5. As QIV_SEL_GETSELECTIONRECT, not limited to the image.
int QIV_SEL_GETSELECTIONRECTALL(MHANDLE hSel, RECT* rect);

// Export 6. bSingleRect (0 or 1) of the selection in the document's DOCWL_SELECTION long, or the block store's
// failure result when the selection cannot be locked.
DWORD QIV_SEL_ISSINGLERECTSEL(HWND hwndDoc);

// Export 7. One step of the marching ants of the document's selection, at each tick of the frame timer; does
// nothing while the outline is off screen or a shape, move or repaint is in progress. wParam is not read. 1.
int QIV_SEL_SELECTTIMER(HWND hwndDoc, WORD wParam);

// Export 8. 1 when image pixel (x, y) is selected (bit 7 of its mask byte), else 0.
int QIV_SEL_PTINSELECTION(MHANDLE hSel, int x, int y);

// Export 9. Writes row y across the whole unclipped bounding rectangle into buffer, which holds right - left
// bytes: zeros, the covering tile's mask bytes, zeros. 1 written; 0 when y lies in the bounding rows but no tile
// covers it (buffer untouched); -1 when there are no tiles or y is outside the bounding rows.
int QIV_SEL_GETYSELECTIONALL(MHANDLE hSel, int y, BYTE* buffer);

// Export 10. The library's version as QIV_MISC_GETINSTANCEVERSION gives it for QIVSEL itself.
DWORD QIV_SEL_GETVERSION();

} // extern "C"
