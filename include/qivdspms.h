// QIVDSPMS, the display manager: it loads the display driver that fits the screen (once for the whole system,
// shared through a use count), offers the driver's entries again under its own ordinals, keeps a viewport for
// its two banded drawing calls, extracts small 24-bit thumbnails, and owns the image and metafile view windows
// (QIVView, QIVMTFView) with their view protocol and the modal viewer frames (QIVDSPViewer).
//
// Calling order: QIV_DSP_INITDSPMS before the first drawing call and one QIV_DSP_FREEDSPMS for every
// QIV_DSP_INITDSPMS, whatever it returned. The viewport is shared by every caller: save it with
// QIV_DSP_GETVIEWPORT before changing it and restore it afterwards.
//
// Ownership: images, metafiles and DIBs passed in stay the caller's; palettes, DIBs and bitmaps returned belong
// to the caller.
#pragma once

#include "qivdsp.h"
#include "qivdsp_exports.h"
#include "qivmms.h"

#include <windows.h>

#include <cstddef>

// ---------------------------------------------------------------------------------------------------------------
// Ordinals of the exports

inline constexpr int DSPMS_ORD_QIVVIEWWNDPROC = 3;
inline constexpr int DSPMS_ORD_DSPCBWNDPROC = 4;
inline constexpr int DSPMS_ORD_MTFINFOPROC = 5;
inline constexpr int DSPMS_ORD_EXTRACTTHUMBNAIL = 6;
inline constexpr int DSPMS_ORD_MTFVIEWWNDPROC = 7;
inline constexpr int DSPMS_ORD_DSPVIEWWNDPROC = 8;
inline constexpr int DSPMS_ORD_INITDSPMS = 120;
inline constexpr int DSPMS_ORD_FREEDSPMS = 121;
inline constexpr int DSPMS_ORD_SETVIEWPORT = 122;
inline constexpr int DSPMS_ORD_GETVIEWPORT = 123;
inline constexpr int DSPMS_ORD_GETHANDLEPALETTE = 124;
inline constexpr int DSPMS_ORD_HANDLETODISPLAY = 125;
inline constexpr int DSPMS_ORD_GETDIBPALETTE = 126;
inline constexpr int DSPMS_ORD_DIBTODISPLAY = 127;
inline constexpr int DSPMS_ORD_GETDSPMSSTATUS = 128;
inline constexpr int DSPMS_ORD_SETDSPMSSTATUS = 129;
inline constexpr int DSPMS_ORD_DIBTODEVICE = 130;
inline constexpr int DSPMS_ORD_FHANDLETODISPLAY = 131;
inline constexpr int DSPMS_ORD_DISPLAYMHANDLE = 132;
inline constexpr int DSPMS_ORD_DISPLAYDIB = 133;
inline constexpr int DSPMS_ORD_VIEWAIMAGE = 134;
inline constexpr int DSPMS_ORD_VIEWER = 135;
inline constexpr int DSPMS_ORD_GETDEFAULTPALETTE = 136;
inline constexpr int DSPMS_ORD_VIEWAMTF = 137;
inline constexpr int DSPMS_ORD_MTFVIEWER = 138;
inline constexpr int DSPMS_ORD_MHANDLETODISPLAY = 139;
inline constexpr int DSPMS_ORD_GAMMAMAPPING = 140;
inline constexpr int DSPMS_ORD_MHANDLETOMHANDLE = 141;
inline constexpr int DSPMS_ORD_MULTIMHANDLETODISPLAY = 142;
inline constexpr int DSPMS_ORD_MULTIMHANDLETOMHANDLE = 143;

// ---------------------------------------------------------------------------------------------------------------
// Window classes (registered for the whole system when the library loads)

inline constexpr char DSP_CLASS_VIEWER[] = "QIVDSPViewer";
inline constexpr char DSP_CLASS_VIEW[] = "QIVView";
inline constexpr char DSP_CLASS_MTFVIEW[] = "QIVMTFView";

// Child ids of the view inside a viewer frame.
inline constexpr WORD DSP_ID_VIEW = 2752;
inline constexpr WORD DSP_ID_MTFVIEW = 2766;

// ---------------------------------------------------------------------------------------------------------------
// Messages

// To a view's callback after the view painted image pixels: wParam the zoom code, lParam a PAINTSTRUCT* whose
// hdc is the context just drawn into. The result is ignored.
inline constexpr UINT WM_VIEWPAINTED = 1225;
// To a viewer frame: wParam 0, lParam DSPFRAMEINFO* out (may be NULL). Returns the state block's handle, 0 none.
inline constexpr UINT WM_DSPGETFRAME = 1424;
// To a viewer frame: wParam 0, lParam DSPFRAMEINFO* in, copied into the state. Returns as WM_DSPGETFRAME.
inline constexpr UINT WM_DSPSETFRAME = 1425;
// To a QIVView: wParam the view flags, lParam the MHANDLE to show (a failure result is refused with 0). Returns
// the MHANDLE shown before, -1 when none. To a viewer frame: wParam 1 menu bar, 0 system menu.
inline constexpr UINT WM_DSPSETIMAGE = 1426;
// To a QIVView: frees the view's state (never the image). Returns the MHANDLE shown, -1 when none.
inline constexpr UINT WM_DSPCLEARIMAGE = 1427;
// As WM_DSPSETIMAGE for a QIVMTFView, lParam a DSPMTFINFO* (NULL is refused with 0).
inline constexpr UINT WM_DSPSETMTF = 1428;
// As WM_DSPCLEARIMAGE for a QIVMTFView: returns the metafile handle shown (zero-extended), -1 when none.
inline constexpr UINT WM_DSPCLEARMTF = 1429;
// The view protocol: wParam a DSPV_* request, lParam its argument. A view without a picture answers 0.
// Results are 32-bit, 16-bit values sign-extended.
inline constexpr UINT WM_DSPVIEW = 0x5220;

// View flags (wParam of WM_DSPSETIMAGE and WM_DSPSETMTF to a view).
inline constexpr WORD DSPVF_BACKPALETTE = 0x0001; // realize the palette as a background palette
inline constexpr WORD DSPVF_FIXED = 0x0008;       // no layout on resize; scroll-bar messages are ignored

// Requests of WM_DSPVIEW. Image coordinates are image pixels, client coordinates the view's client pixels.
inline constexpr WPARAM DSPV_SETCALLBACK = 1;         // lParam a WNDPROC; returns the previous one
inline constexpr WPARAM DSPV_GETCALLBACK = 2;         // returns the callback
inline constexpr WPARAM DSPV_SETSCROLL = 3;           // lParam MAKELONG(x, y); returns MAKELONG(min, max) vertical
inline constexpr WPARAM DSPV_GETSCROLL = 4;           // returns MAKELONG(xScroll, yScroll)
inline constexpr WPARAM DSPV_SETZOOM = 5;             // low word a zoom code; returns the previous one
inline constexpr WPARAM DSPV_GETZOOM = 6;             // returns the zoom code
inline constexpr WPARAM DSPV_SETPALREPAINT = 7;       // low word the new value; returns the previous one
inline constexpr WPARAM DSPV_GETPALREPAINT = 8;       //
inline constexpr WPARAM DSPV_SETFOREPALETTE = 9;      // low word nonzero foreground; returns 1 when it was background
inline constexpr WPARAM DSPV_GETBACKPALETTE = 10;     // 1 when the palette is realized as a background palette
inline constexpr WPARAM DSPV_GETIMAGESIZE = 11;       // lParam RECT* out; returns 0
inline constexpr WPARAM DSPV_FITZOOM = 101;           // lParam RECT* in: an area of the parent, out: the window
inline constexpr WPARAM DSPV_PTINIMAGE = 102;         // lParam POINT*; 1 inside the picture
inline constexpr WPARAM DSPV_CLAMPPOINT = 103;        // lParam POINT* in/out, edges included
inline constexpr WPARAM DSPV_CLIENTTOIMAGEPT = 104;   // lParam POINT* in/out
inline constexpr WPARAM DSPV_IMAGETOCLIENTPT = 105;   // lParam POINT* in/out
inline constexpr WPARAM DSPV_CLIENTTOIMAGERECT = 106; // lParam RECT* in/out
inline constexpr WPARAM DSPV_IMAGETOCLIENTRECT = 107; // lParam RECT* in/out
inline constexpr WPARAM DSPV_IMAGEINFO = 201;         // lParam a name, or MAKELONG(hwnd, 0): that window's title
inline constexpr WPARAM DSPV_COPYDIB = 202;           // lParam RECT* (image); returns a packed DIB or 0
inline constexpr WPARAM DSPV_GETPALETTE = 203;        // returns a new HPALETTE
inline constexpr WPARAM DSPV_COPYBITMAP = 204;        // lParam RECT* (image); returns an HBITMAP or 0

// ---------------------------------------------------------------------------------------------------------------
// Records

#pragma pack(push, 1)

// A metafile to show (filled by the caller, who keeps the metafile).
struct DSPMTFINFO {
    HMETAFILE hmf;      // 0 is refused
    RECT16 rcBounds;    // the picture in metafile units
    WORD wUnitsPerInch; // metafile units per inch
};

// The state of a viewer frame (WM_DSPGETFRAME, WM_DSPSETFRAME).
struct DSPFRAMEINFO {
    HWND hwndView;     // the view child
    MHANDLE mhImage;   // the image shown; -1 for a metafile
    WORD wStoreBits;   // the image's stored depth; for a metafile its handle
    WORD wWidth;       // the size DSPV_GETIMAGESIZE reports
    WORD wHeight;      //
    WORD wBackRedraw;  // Background Redraw is checked
    RECT16 rcSelect;   // the selection in the view's image coordinates; empty when none
    WORD wFlashPhase;  // phase of the marching outline: 0, 2, 4 or 6
    BYTE bTrack;       // 0 idle, 1 dragging a rubber band, 2 a menu is open
    BYTE bCopyFormats; // bit 0 copy a DIB with its palette, bit 1 a bitmap with its palette; never 0
};

#pragma pack(pop)

static_assert(sizeof(DSPMTFINFO) == 12 && offsetof(DSPMTFINFO, rcBounds) == 2);
static_assert(offsetof(DSPMTFINFO, wUnitsPerInch) == 10);
static_assert(sizeof(DSPFRAMEINFO) == 26 && offsetof(DSPFRAMEINFO, mhImage) == 2);
static_assert(offsetof(DSPFRAMEINFO, rcSelect) == 14 && offsetof(DSPFRAMEINFO, bCopyFormats) == 25);

// The state of a QIVView (a moveable, zero-initialised global block whose handle is the window's word 0).
struct DSPVIEWINFO {
    MHANDLE mhImage;      // the image shown (never freed by the view)
    HPALETTE hPalette;    // the driver's palette of the image, type 0
    HRGN hrgnWork;        // the update region, reused
    BYTE bSizing;         // set while the view lays itself out
    BYTE bHScroll;        // the horizontal scroll bar is shown
    BYTE bVScroll;        // the vertical one
    short nZoom;          // zoom code, 1 at start
    WORD wStoreBits;      //
    WORD wWidth;          //
    WORD wHeight;         //
    short xScroll;        // image pixel at the client's top-left corner
    short yScroll;        //
    WORD wType;           // draw type passed to the driver, 0
    WORD wViewFlags;      // DSPVF_*
    WORD wPalRepaint;     // repaint when another window changes the system palette
    WNDPROC lpfnCallback; // the owner's callback, or NULL
};

// The state of a QIVMTFView, in the same place. Its image coordinates are screen pixels at 1:1 in the system of
// rcPixels, so they start at rcPixels' left and top.
struct DSPMTFVIEWINFO {
    HMETAFILE hmf;        // the metafile shown (the caller keeps it)
    BYTE bSizing;         //
    BYTE bHScroll;        //
    BYTE bVScroll;        //
    short nZoom;          // 1 at start
    WORD wWidth;          // the picture's size in screen pixels
    WORD wHeight;         //
    short xOrgUnits;      // the bounds' left and top in metafile units
    short yOrgUnits;      //
    short xExtUnits;      // the bounds' width and height in metafile units
    short yExtUnits;      //
    short xScroll;        //
    short yScroll;        //
    WORD wViewFlags;      // DSPVF_*
    RECT16 rcPixels;      // the bounds in screen pixels
    WORD wUnitsPerInch;   //
    WORD wRedraw;         // bit 0 Background Redraw, bit 15 a paint was skipped
    WNDPROC lpfnCallback; //
};

inline constexpr WORD DSPMTF_REDRAW = 0x0001;
inline constexpr WORD DSPMTF_SKIPPED = 0x8000;

// ---------------------------------------------------------------------------------------------------------------
// Resources

inline constexpr WORD IDM_DSPVIEWER = 1;          // the viewer's menu
inline constexpr WORD DSP_DLG_MTFINFO = 100;      // "Image Information" of a metafile
inline constexpr WORD DSP_IDS_VIEWIMAGE = 29;     // "View Image", the default title
inline constexpr WORD DSP_IDS_VIEWIMAGE_MAX = 30; // characters taken of the default title

// Commands of the viewer.
inline constexpr WORD IDM_DSP_COPY = 30000;
inline constexpr WORD IDM_DSP_COPYDIB = 30001;
inline constexpr WORD IDM_DSP_COPYBITMAP = 30002;
inline constexpr WORD IDM_DSP_SELECTALL = 30010;
inline constexpr WORD IDM_DSP_SELECTNONE = 30020;
inline constexpr WORD IDM_DSP_ACTUALPIXEL = 30100;
inline constexpr WORD IDM_DSP_FITINWINDOW = 30110;
inline constexpr WORD IDM_DSP_ZOOMBASE = 30130; // a zoom item's id is 30130 plus its zoom code
inline constexpr WORD IDM_DSP_IMAGEINFO = 30150;
inline constexpr WORD IDM_DSP_SYSINFO = 30160;
inline constexpr WORD IDM_DSP_BACKREDRAW = 30180;

// Fields of the metafile information dialog.
inline constexpr WORD DSP_IDC_MTFNAME = 101;
inline constexpr WORD DSP_IDC_MTFWIDTH = 102;
inline constexpr WORD DSP_IDC_MTFHEIGHT = 103;
inline constexpr WORD DSP_IDC_MTFRES = 104;
inline constexpr WORD DSP_IDC_MTFXUNITS = 105;
inline constexpr WORD DSP_IDC_MTFYUNITS = 106;
inline constexpr WORD DSP_IDC_MTFUNITSPERINCH = 107;

extern "C" {

// ---------------------------------------------------------------------------------------------------------------
// The driver

// Takes a reference. The first call checks QIVMISC (1.11 or later) and QIVMMS (1.10 or later), reads the screen,
// loads the driver for its depth from the manager's folder (QIVDMONO 1, QIVD16 4, QIVD256 8 bits, QIVD16M
// otherwise) and binds its entries; a driver older than 1.10 is refused with the calling program's message 28.
// Returns the driver's instance, 0 on any failure; later calls return what the first found.
HINSTANCE QIV_DSP_INITDSPMS();
// Drops a reference; the last one frees the driver and unbinds its entries.
void QIV_DSP_FREEDSPMS();

// The viewport of QIV_DSP_DISPLAYMHANDLE and QIV_DSP_DISPLAYDIB: the device point (bImage 0) at which the image
// point (bImage nonzero) is drawn. SETVIEWPORT returns ptPoint; GETVIEWPORT MAKELONG(x, y).
DWORD QIV_DSP_SETVIEWPORT(DWORD ptPoint, BOOL bImage);
DWORD QIV_DSP_GETVIEWPORT(BOOL bImage);

// The driver's entries of qivdsp_exports.h are forwarded under their own names; each returns 0 while the driver
// lacks the entry.

// Draws the part of the image (or packed DIB) that falls into the context's clip box (cut to *lprcClip when
// given), placed by the viewport, at a zoom code, in bands, with hpal selected and realized meanwhile. Returns
// nonzero (the palette handle selected back, or 1 when nothing was to be drawn).
DWORD QIV_DSP_DISPLAYMHANDLE(HDC hdc, RECT* lprcClip, MHANDLE hImage, HPALETTE hpal, int nZoom);
DWORD QIV_DSP_DISPLAYDIB(HDC hdc, RECT* lprcClip, BITMAPINFOHEADER* lpbi, char* lpBits, HPALETTE hpal, int nZoom);

// A 24-bit thumbnail whose larger side is at most nMaxSide (never larger than the image): lpbi receives its
// header, lpBits (biSizeImage bytes) its bottom-up rows. 1 done, 0 failed.
int EXTRACTTHUMBNAIL(MHANDLE hImage, BITMAPINFOHEADER* lpbi, char* lpBits, int nMaxSide);

// The driver's standard palette for true-colour pictures (new; the caller deletes it), or 0.
HPALETTE QIV_DSP_GETDEFAULTPALETTE();

// ---------------------------------------------------------------------------------------------------------------
// Viewers: modal frames around one view, owned by hwndOwner's top-level window (disabled meanwhile). The title
// NULL gives "View Image". VIEWER and MTFVIEWER have a menu bar; VIEWAIMAGE and VIEWAMTF put the view commands
// into the system menu. Return 1 after the viewer was closed; 0 for a failure result as image, a NULL metafile,
// no owner, or a frame that cannot be created. The image or metafile stays the caller's.
int QIV_DSP_VIEWER(HWND hwndOwner, LPCSTR lpszTitle, MHANDLE hImage);
int QIV_DSP_VIEWAIMAGE(HWND hwndOwner, LPCSTR lpszTitle, MHANDLE hImage);
int QIV_DSP_MTFVIEWER(HWND hwndOwner, LPCSTR lpszTitle, DSPMTFINFO* lpInfo);
int QIV_DSP_VIEWAMTF(HWND hwndOwner, LPCSTR lpszTitle, DSPMTFINFO* lpInfo);

// Window and dialog procedures.
LRESULT QIVVIEWWNDPROC(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT DSPCBWNDPROC(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
BOOL MTFINFOPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT MTFVIEWWNDPROC(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT DSPVIEWWNDPROC(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

} // extern "C"
