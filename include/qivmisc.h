// QIVMISC, the common services: the suite's message ids and message boxes, version checks, the custom controls
// (QIVSpin, QIVMeter, MyRB), the progress box and its protocol, the system-information dialog, and small dialog,
// text, zoom, Escape, drawing and DIB helpers.
//
// Message texts begin with three letters that are not shown: the icon, the buttons with the default button, and
// the modality (see QIV_MISC_PERROR). Results of the message functions are the MessageBox result (IDOK, IDYES,
// ...), or 0 when no box could be shown.
#pragma once

#include <windows.h>

#include <cstdint>

// ---------------------------------------------------------------------------------------------------------------
// Failure results and the common message ids (the same id means the same message in every library's table)

// MAKELONG(id, 0x8000): a failure result carrying a message id. Test results with IsFailure (bit 31).
constexpr DWORD FailureResult(WORD id)
{
    return MAKELONG(id, 0x8000);
}
// The message id of a failure result.
constexpr WORD FailureId(DWORD result)
{
    return LOWORD(result);
}

inline constexpr WORD ERR_OPEN = 1;                 // "HOTCan't open the file '%s'."
inline constexpr WORD ERR_READ = 2;                 // "HOTCan't read the file '%s'."
inline constexpr WORD ERR_CREATE = 3;               // "HOTCan't create the file '%s'."
inline constexpr WORD ERR_WRITE = 4;                // "HOTCan't write the file '%s'. It might be out of disk space."
inline constexpr WORD ERR_PATH = 5;                 // "HOT Path '%s' doesn't exist."
inline constexpr WORD ERR_NOMEMORY = 16;            // "HOAOut of memory !"
inline constexpr WORD ERR_REALLOC = 17;             // "HOAReallocates memory error."
inline constexpr WORD ERR_DISKFULL = 18;            // "HOTDisk full."
inline constexpr WORD ERR_REGION = 32;              // "HOTCreate region error."
inline constexpr WORD ERR_NOSCREENIMAGE = 255;      // "HOTThere is no image in screen." (QIVMMS's table only)
inline constexpr WORD ERR_GRAYORRGB = 256;          // "IOAJust support for gray level and true color image." (QIVMMS)
inline constexpr WORD ERR_NOTSAMECOLORS = 4095;     // "HOANot the same image colors." (QIVMMS)
inline constexpr WORD ERR_USERABORT = 4096;         // "EOTUser abort."
inline constexpr WORD MMS_ERR_NOFREEMHANDLE = 4097; // "HOTNo free mhandle."
inline constexpr WORD MMS_ERR_NOFREELOCK = 4098;    // "HOTNo free handle of lock memory."
inline constexpr WORD MMS_ERR_LOCKED = 4099;        // silent in QIVMMS
inline constexpr WORD MMS_ERR_LOCKHANDLE = 4100;    // silent in QIVMMS
inline constexpr WORD MMS_ERR_MHANDLE = 4101;       // silent in QIVMMS
inline constexpr WORD MMS_ERR_PARAMETER = 4102;     // silent in QIVMMS
inline constexpr WORD ERR_INTERNAL = 8192;          // "EOTInternal error."
inline constexpr WORD ERR_NOTPCX = 8193;            // "HOT'%s' is not a PCX file."
inline constexpr WORD ERR_NOTBMP = 8194;            // "HOT'%s' is not a BMP file."
inline constexpr WORD ERR_NOTGIF = 8195;            // "HOT'%s' is not a GIF file."
inline constexpr WORD ERR_NOTTIF = 8196;            // "HOT'%s' is not a TIF file."
inline constexpr WORD ERR_NOTVALID = 8197;          // "HOT'%s' is not a valid file."
inline constexpr WORD ERR_STARTDOC = 12289;         // "HOTCan't start print job."
inline constexpr WORD ERR_CANNOTPRINT = 12290;      // "HOTCan not print."
inline constexpr WORD ERR_NODEFPRINTER = 12291;     // "IOTNo default printer installed."
inline constexpr WORD ERR_NOTRASTER = 12292;        // "IOTNot a raster printer."
inline constexpr WORD ERR_LOADLIBRARY = 12293;      // "EOTCan't load library."

// String 61440 of a program's string table: its application title, from which captions are built.
inline constexpr WORD IDS_APPTITLE = 61440;
// String 28 of a program's string table: shown through _QIV_MISC_MPERROR when a library or the display driver
// is too old.
inline constexpr WORD IDS_OLDDLLS = 28;
// The brand prefix that captions strip from an application title.
inline constexpr char MISC_BRAND_PREFIX[] = "QUarn QIv ";

// Strings of QIVMISC's system-information dialog.
inline constexpr WORD MISC_IDS_REALMODE = 100;
inline constexpr WORD MISC_IDS_STANDARD = 101;
inline constexpr WORD MISC_IDS_ENHANCED = 102;
inline constexpr WORD MISC_IDS_COLORS = 110;

// ---------------------------------------------------------------------------------------------------------------
// The progress protocol (answered by the progress box and by the main program's status bar)

inline constexpr UINT STB_SETTEXT = 0x435;  // wParam METER_TEXTPTR (lParam a text) or METER_TEXTID; answers 1
inline constexpr UINT STB_PROGRESS = 0x436; // wParam METER_RANGE, METER_POS, METER_CLOSE or METER_FLAGS
inline constexpr UINT STB_ESCHINT = 0x437;  // the status bar shows its Escape hint; the progress box ignores it

inline constexpr WPARAM METER_TEXTID = 1;    // LOWORD(lParam) a string id of the calling program
inline constexpr WPARAM METER_TEXTPTR = 2;   // lParam a pointer to the text
inline constexpr WPARAM METER_RANGE = 3;     // HIWORD(lParam) range, LOWORD(lParam) position
inline constexpr WPARAM METER_POS = 4;       // LOWORD(lParam) position; answers 1 to go on, 0 when ended
inline constexpr WPARAM METER_CLOSE = 10;    // close the box
inline constexpr WPARAM METER_FLAGS = 11;    // LOWORD(lParam) the flags below
inline constexpr WORD METER_BEYOND = 0xFFFF; // a METER_POS position past every range: it ends the display

inline constexpr WORD METERF_AUTOCLOSE = 0x0001; // close the box when the operation ends
inline constexpr WORD METERF_ESCPARENT = 0x0002; // on Escape or Cancel post an Escape key-down to the box's parent

// Dialogs and controls of the library.
inline constexpr WORD MISC_DLG_SYSINFO = 5;
inline constexpr WORD MISC_DLG_METERBOX = 6;
inline constexpr WORD MISC_IDC_METER = 121;
inline constexpr WORD MISC_IDC_METERTEXT = 122;
inline constexpr WORD MISC_IDC_ESCPARENT = 123;
inline constexpr WORD MISC_IDC_AUTOCLOSE = 124;

// ---------------------------------------------------------------------------------------------------------------
// Custom controls (classes registered for the whole system when the library loads)

inline constexpr char MISC_CLASS_SPIN[] = "QIVSpin";
inline constexpr char MISC_CLASS_METER[] = "QIVMeter";
inline constexpr char MISC_CLASS_MYRB[] = "MyRB";

// QIVSpin: messages, notifications (WM_COMMAND, wParam the id, HIWORD(lParam) the code) and styles.
inline constexpr UINT SPM_SETRANGE = 0x400; // lParam MAKELONG(min, max)
inline constexpr UINT SPM_GETRANGE = 0x401; // returns MAKELONG(min, max)
inline constexpr UINT SPM_SETPOS = 0x402;   // wParam the value; the parent is notified
inline constexpr UINT SPM_GETPOS = 0x403;   // returns the value
inline constexpr UINT SPM_INITPOS = 0x404;  // wParam the value; no notification
inline constexpr UINT SPM_STEP = 0x5F4;     // one step of the pressed arrow
inline constexpr WORD SPN_CHANGE = 1;
inline constexpr WORD SPN_RELEASE = 2;
inline constexpr DWORD SPS_WRAP = 0x0001; // the value wraps at the ends of the range
inline constexpr DWORD SPS_OLDLOOK =
    0x00800000; // black triangles; equal to WS_BORDER, so keep it out of new-look templates

// QIVMeter.
inline constexpr UINT MTM_SETRANGE = 0x400; // wParam the range, 0 means 100
inline constexpr UINT MTM_GETRANGE = 0x401;
inline constexpr UINT MTM_SETPOS = 0x402; // wParam the position, limited to the range
inline constexpr UINT MTM_GETPOS = 0x403;
inline constexpr WORD CTLCOLOR_METER = 100; // the meter's private WM_CTLCOLOR type

// MyRB (answers like the system's buttons).
inline constexpr UINT RBM_GETCHECK = 0x400;
inline constexpr UINT RBM_SETCHECK = 0x401;
inline constexpr UINT RBM_GETSTATE = 0x402;
inline constexpr UINT RBM_SETSTATE = 0x403;
inline constexpr UINT RBM_SETCOLOR = 0x464; // wParam 1 checked, 0 unchecked; lParam a COLORREF
inline constexpr UINT RBM_SETICONS = 0x465; // wParam the pushed icon; lParam MAKELONG(checked icon, unchecked icon)

// ---------------------------------------------------------------------------------------------------------------
// The allocation tracker (QIV_MISC_ALLOCSERVER): the low byte of op is the operation, the high byte the flags
// stored with a new entry.

inline constexpr WORD TRACK_CREATE = 0;
inline constexpr WORD TRACK_ADD = 1;
inline constexpr WORD TRACK_FORGET = 2;
inline constexpr WORD TRACK_ALLOC = 3;
inline constexpr WORD TRACK_REALLOC = 4;
inline constexpr WORD TRACK_FREE = 5;
inline constexpr WORD TRACK_UNLOCK = 6;
inline constexpr WORD TRACK_FREEUNKEPT = 7;
inline constexpr WORD TRACK_FREEALL = 8;
inline constexpr WORD TRACK_KEEP = 0x0100;

// What TRACK_ALLOC points to (the two middle words are not used).
struct TRACKALLOC {
    DWORD dwSize;
    WORD wUnused1;
    WORD wUnused2;
    WORD wFlags; // GlobalAlloc flags
};
// What TRACK_REALLOC points to.
struct TRACKREALLOC {
    DWORD dwSize;
    DWORD dwHandle;
    WORD wFlags; // GlobalReAlloc flags
};

extern "C" {

// ---------------------------------------------------------------------------------------------------------------
// Message boxes

// Shows QIVMISC's text id with "%s" filled from arg (NULL: empty). Caption: the program's title behind the brand
// prefix (empty when it lacks the prefix), then " -- " and caption when both are present.
int QIV_MISC_PERROR(WORD id, LPCSTR arg, LPCSTR caption);
// Text id of the calling program's own table, formatted with the further arguments; caption the program's title.
// -1 and no box when there is no current task.
int _QIV_MISC_MPERROR(WORD id, ...);
// Text id of QIVMISC's table, formatted with the further arguments; caption the program's title.
int _QIV_MISC_MSGERROR(WORD id, ...);
// Text id of QIVMISC's table; the caption given.
int _QIV_MISC_TMSGERROR(LPCSTR caption, WORD id, ...);
// Text id of module's table; the caption given.
int _QIV_MISC_TMPERROR(HINSTANCE module, LPCSTR caption, WORD id, ...);
// Text textId and caption string captionId, both of module's table.
int _QIV_MISC_APPERROR(HINSTANCE module, WORD captionId, WORD textId, ...);
// Text textId of QIVMISC's table; caption string captionId of module's table.
int _QIV_MISC_APPMSGERROR(HINSTANCE module, WORD captionId, WORD textId, ...);
// Shows text (with its prefix) under caption.
int _QIV_MISC_SHOWERROR(LPCSTR caption, LPCSTR text);

// Debugging aids. DEBUGMSG shows "Fatal on line %d, in file %s\n%s" with OK and Cancel and ends the program when
// no box can be shown; the dump functions write one line to the standard error stream.
int QIV_MISC_DEBUGMSG(LPCSTR message, LPCSTR file, WORD line);
void QIV_MISC_DUMPWORD(LPCSTR name, LPCSTR file, WORD line, WORD value);
void QIV_MISC_DUMPLONG(LPCSTR name, LPCSTR file, WORD line, DWORD value);
void QIV_MISC_DUMPSTRING(LPCSTR name, LPCSTR file, WORD line, LPCSTR text);

// ---------------------------------------------------------------------------------------------------------------
// Versions

// dwFileVersionMS of the module's version resource (major high word, minor low word), or 0 when it has none or
// the resource lacks the suite's marker.
DWORD QIV_MISC_GETINSTANCEVERSION(HINSTANCE module);
// The i-th 32-bit field of the module's fixed file information (2 dwFileVersionMS, 5 dwProductVersionLS, ...),
// without the marker check; 0 when missing.
DWORD QIV_MISC_GETINSTANCEVERSIONEX(HINSTANCE module, WORD i);
// This library's version (1.58).
DWORD QIV_MISC_GETVERSION();
// 1 to go on, 0 when the user chose to stop after a language warning.
WORD QIV_MISC_CHECKWINDOWSLANGUAGE();

// ---------------------------------------------------------------------------------------------------------------
// Window procedures of the custom controls

LRESULT SPINWNDFN(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT METERWNDFN(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT MYRBWNDFN(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// ---------------------------------------------------------------------------------------------------------------
// Progress box and system information

// Opens the modeless progress box ("Processing"; caption and text NULL keep the template's), disabling the
// box's top-level ancestor until the operation ends. The box is closed by METER_CLOSE or by METERF_AUTOCLOSE.
// Returns the box, or 0.
HWND QIV_MISC_DLGMETERBOX(HWND parent, LPCSTR caption, LPCSTR text, WORD range, WORD position, WORD flags);
BOOL METERBOXDLGPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT SUBMETERBOXDLGPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// Shows the modal "System Information" dialog. Returns 1.
int QIV_MISC_DLGSYSINFO(HWND owner);
BOOL SYSINFODLGPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// ---------------------------------------------------------------------------------------------------------------
// Dialog helpers

// The default procedure for every message a suite dialog does not handle: the light-gray look. Returns what the
// message asks for (1, a brush), or 0 when not handled.
BOOL QIV_MISC_MYDEFDLGPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// Centres the window on the screen without repainting.
void QIV_MISC_CENTERDIALOG(HWND hwnd);
// For a child window converts *rc from screen to parent client coordinates and returns the parent; else 0.
HWND QIV_MISC_RECTSCREENTOPARENT(HWND hwnd, RECT* rc);
// GetWindowRect, then as QIV_MISC_RECTSCREENTOPARENT.
HWND QIV_MISC_GETWINDOWPOSITION(HWND hwnd, RECT* rc);
// The top-level ancestor reached through GetParent, or 0 for a window without parent.
HWND QIV_MISC_GETTOPPARENT(HWND hwnd);
int QIV_MISC_RECTWIDTH(const RECT* rc);
int QIV_MISC_RECTHEIGHT(const RECT* rc);
// *dst = *src with its corners ordered.
void QIV_MISC_CHECKRECT(RECT* dst, const RECT* src);

// Menus: position of the top-level popup holding id (searched from the last), -1 when none.
int QIV_MISC_FINDMENUOFFSET(HMENU menu, WORD id);
// Nonzero when the menu or its popups hold id.
int QIV_MISC_ISIDINMENU(HMENU menu, WORD id);
// Position (low word) and the menu searched last (high word) of id; both words -1 when no popup holds it.
DWORD QIV_MISC_MYFINDMENU(HMENU menu, WORD id);

// Field checks: 1 or 0.
WORD QIV_MISC_CHECKWILD(LPCSTR text);
WORD QIV_MISC_CHECKWORD(LPCSTR text);
WORD QIV_MISC_CHECKINT(LPCSTR text);
WORD QIV_MISC_CHECKFLOATING(LPCSTR text);
WORD QIV_MISC_FILEEXISTS(LPCSTR path);

// Numbers and text. out buffers must hold the text: FLOATTOASCII and MYFORM write at most 64 characters.
float QIV_MISC_ASCIITOFLOAT(LPCSTR text);
void QIV_MISC_FLOATTOASCII(float x, LPSTR out, WORD decimals);
void QIV_MISC_SETDLGITEMLONG(HWND dialog, WORD id, LONG value);
void QIV_MISC_SETDLGITEMFLOAT(HWND dialog, WORD id, float x, WORD decimals);
// Decimal text with thousands separated by commas, the leading group right-aligned in 3 characters.
void QIV_MISC_MYFORM(LPSTR out, LONG value);
// The directory of the module's file with its trailing backslash (out holds at least 128 characters). Returns out.
LPSTR QIV_MISC_GETMODULEPATH(HMODULE module, LPSTR out);

// ---------------------------------------------------------------------------------------------------------------
// Zoom codes: n >= 2 enlarges n:1, -1..1 is 1:1, n <= -2 reduces 1:|n|.

// Image coordinate to view coordinate.
int QIV_MISC_AZMODE(int zoom, int v);
// View coordinate to image coordinate.
int QIV_MISC_ZAMODE(int zoom, int v);

// ---------------------------------------------------------------------------------------------------------------
// Escape polling

// Takes every waiting message: an Escape key-down gives 1 at once, others are dispatched; empty queue gives 0.
BOOL QIV_MISC_CHECKESCPRESS();
// The same without letting other tasks run.
BOOL QIV_MISC_CHECKESCPRESSNOYIELD();
// Removes waiting key-downs only, dispatching nothing: 1 when an Escape was among them. The safe abort poll.
BOOL QIV_MISC_PEEKESC();
// Waits, without yielding, until a key-down (or with anyMessage any message) with wParam VK_ESCAPE; drops the
// others, but lets windows paint. Returns 1.
BOOL QIV_MISC_WAITESCPRESS(BOOL anyMessage);

// ---------------------------------------------------------------------------------------------------------------
// Drawing, cursor, clipboard

// Inverts a rubber-band rectangle labelled "%dx%d" (w, h); a second identical call erases it. NULL draws nothing
// and returns 0; otherwise returns 1.
int QIV_MISC_DRAWSELECT(HDC dc, const RECT* rc, int w, int h);
// Draws the rectangle's dotted outline at the phase; returns the next phase. NULL returns phase.
int QIV_MISC_FLASHSELECT(HDC dc, const RECT* rc, int phase);
// Scrolls the client area and its pending update region.
void QIV_MISC_SCROLLCLIENT(HWND hwnd, int dx, int dy);
// A nesting hourglass cursor. CURSORWAIT returns the cursor that SetCursor replaced; an unmatched
// CURSORENDWAIT does nothing.
HCURSOR QIV_MISC_CURSORWAIT();
void QIV_MISC_CURSORENDWAIT();
// 1 when the clipboard can be opened by hwnd and offers format.
BOOL QIV_MISC_ISCLIPBOARDVALID(HWND hwnd, WORD format);

// ---------------------------------------------------------------------------------------------------------------
// DIB and palette utilities

// Fills a 40-byte DIB header; returns the bytes of a row.
DWORD QIV_MISC_CREATEDIBINFOHEADER(BITMAPINFOHEADER* bi, WORD bits, WORD width, WORD height);
// n gray entries v = k x 256 / n while below 256.
void QIV_MISC_CREATEGRAYPAL(RGBQUAD* table, WORD n);
// biClrUsed, or 2, 16, 256 for 1, 4, 8 bits, 0 for others.
WORD QIV_MISC_DIBNUMCOLORS(const BITMAPINFOHEADER* bi);
// A packed DIB of the device bitmap (moveable, unlocked; the caller owns it), or 0.
HGLOBAL QIV_MISC_DDBTODIB(HBITMAP bitmap);
// table[i] = 255 x (i / 255) ^ (100 / gamma) for 256 entries; gamma in hundredths, above 0.
void QIV_MISC_CREATEGAMMATABLE(BYTE* table, int gamma);
// Copies count bytes; returns count.
WORD QIV_MISC_LMEMCPY(void* dst, const void* src, WORD count);
// Copies n three-byte pixels, with swap exchanging each pixel's first and third byte.
void QIV_MISC_L3MEMCPY(void* dst, const void* src, WORD n, BOOL swap);

// The allocation tracker (TRACK_*). Returns the new tracker or handle, 1, or 0 on failure.
DWORD QIV_MISC_ALLOCSERVER(HGLOBAL tracker, WORD op, LPVOID arg);

} // extern "C"
