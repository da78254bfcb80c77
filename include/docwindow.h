// What the libraries read of the main program's document windows and string table: window words and longs,
// the view record, and the two document messages that the selection engine sends and answers. The main program
// keeps these current; the libraries only read them (the selection engine also writes DOCWL_SELECTION).
#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>

// Strings of the calling program's string table.
inline constexpr WORD IDS_OLDDLLS = 28; // shown through _QIV_MISC_MPERROR when a library is too old
// IDS_APPTITLE (61440, the application title) is declared in qivmisc.h.

// Window classes.
inline constexpr char DOC_CLASS[] = "qivchild";  // document window, 16 extra bytes
inline constexpr char PANE_CLASS[] = "qivPaint"; // image pane, 4 extra bytes
inline constexpr int DOC_EXTRABYTES = 16;
inline constexpr int PANE_EXTRABYTES = 4;

// Window words and longs of a document window.
inline constexpr int DOCWW_VIEW = 8;       // word: moveable global block holding the DOCVIEWINFO
inline constexpr int DOCWL_SELECTION = 10; // long: MHANDLE of the document's selection object
// Window word of an image pane (the document window's first child and that child's next sibling).
inline constexpr int PANEWW_ZOOM = 2; // the zoom code at which the pane shows the image

// Document window messages.
inline constexpr UINT DCM_UNDO = 1228;     // wParam 0: undo or redo, the selection too; 1: the image only
inline constexpr UINT DCM_SAVEUNDO = 1229; // the selection engine recorded a change; wParam 0, lParam 0

// Messages that the document window passes to QIV_SEL_QIVSELECTIONPROC.
inline constexpr UINT SELM_CREATE = 1;
inline constexpr UINT SELM_DESTROY = 2;
// The label code bit of an undo step that keeps the selection's undo record.
inline constexpr WORD DOC_UNDO_KEEPSELECTION = 0x8000;

// The document's 26-byte view record, kept current by the main program whenever it scrolls, zooms or changes
// the image. Fields not named here belong to the main program.
#pragma pack(push, 1)
struct DOCVIEWINFO {
    BYTE reserved0[3];
    std::int16_t nScrollX; // image column shown at a pane's left edge
    std::int16_t nScrollY; // image row shown at the top
    WORD wImageWidth;      // pixels
    WORD wImageHeight;     // pixels
    std::int16_t nZoom;    // the document's zoom code
    BYTE reserved13[13];
};
#pragma pack(pop)
static_assert(sizeof(DOCVIEWINFO) == 26);
static_assert(offsetof(DOCVIEWINFO, nScrollX) == 3 && offsetof(DOCVIEWINFO, nScrollY) == 5);
static_assert(offsetof(DOCVIEWINFO, wImageWidth) == 7 && offsetof(DOCVIEWINFO, wImageHeight) == 9);
static_assert(offsetof(DOCVIEWINFO, nZoom) == 11);
