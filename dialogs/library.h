// What the dialogs of the library share: the instance, the current settings, the bound display driver, the
// library's message box and a few small helpers. Every dialog source of the library includes this.
#pragma once

#include "qivdlg.h"
#include "qivdsp.h"

#include <windows.h>

#include <string>

extern "C" {
// Keeps the instance for the library's strings, dialogs and pictures. 1.
BOOL LibMain(HINSTANCE instance, WORD heapSize, LPSTR cmdLine);
// Releases the bound display driver. 1.
int WEP(int exitType);
}

namespace dlg {

extern HINSTANCE g_instance;

// The library's current settings: every field of the settings record with flag fields held as 0 or 1 (the
// reserved bytes and the recent count are not used). The gray halftone is held as the pair below.
struct Settings {
    DLGENVI env;
    WORD grayHalftoneRadio; // IDC_GRAY_LINEART or IDC_GRAY_HALFTONE
    BYTE grayHalftonePos;   // halftone list position, the pattern being (position + 2) x (position + 2)
};
inline constexpr WORD IDC_GRAY_LINEART = 172;
inline constexpr WORD IDC_GRAY_HALFTONE = 173;

Settings& Current();

// Loads a record into the current settings / writes them into a record (reserved bytes and count untouched).
void LoadSettings(const DLGENVI& record);
void StoreSettings(DLGENVI& record);

// The entries of the bound display driver, null while none is bound.
struct DisplayDriver {
    HINSTANCE module = HINSTANCE{};
    DSP_GETDIBPALETTE getDibPalette = nullptr;
    DSP_DIBTODISPLAY dibToDisplay = nullptr;
    DSP_GETDSPMSSTATUS getStatus = nullptr;
    DSP_SETDSPMSSTATUS setStatus = nullptr;
    RECT screen{};      // 0, 0, HORZRES, VERTRES
    int screenBits = 0; // BITSPIXEL x PLANES
};
const DisplayDriver& Driver();
// Loads the driver for the screen's depth and takes its entries. Nonzero on success; on failure the previous
// binding stays.
BOOL BindDisplayDriver();
// The driver's file name for a screen depth.
LPCSTR DriverFileFor(int bitsTimesPlanes);

// The library's message box: string id formatted with the arguments, under the three-letter prefix, with the
// caption string IDS_CAPTION and the active window as owner. Returns the MessageBox result.
int DlgMsgBox(WORD id, ...);
// Message 69: a dialog could not be created; name is the dialog's name.
void ReportNoDialog(WORD nameId);

// A light gray background for a dialog (the palette-relative gray 0x02C8C8C8): WM_ERASEBKGND fills the client
// area, WM_CTLCOLOR for buttons, dialogs and statics sets it as the text background and answers the brush,
// WM_NCDESTROY deletes the brush. 0 for every other message.
LRESULT GrayBackground(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Moves a window, keeping its size and without repainting, to the n-th place of a cascade around the screen's
// centre: five places down and right in a column, three columns.
void CascadeWindow(HWND window, int n);

// value + 0.5 when asked, then truncated toward zero.
long RoundToLong(double value, bool round);

// Small helpers of the dialogs.
std::string LoadText(WORD id, int maxLength = 127);
std::string ItemText(HWND dialog, int id);
// Adds strings first .. first + count - 1 to a combo box (or a list box when listBox is set).
void AddStrings(HWND dialog, int id, WORD first, int count, bool listBox = false);
// Reads a decimal integer as the C library does: leading blanks and a sign, stopping at the first other
// character (0 when there are no digits).
long ReadInteger(const char* text);
// True when text is an optional sign and digits only, and not empty; the value in *value.
bool ParseInteger(const char* text, long* value);

// Draws a packed DIB through the bound driver at (x, y), full size (by the system, unmapped, when no driver
// is bound).
void DrawDib(HDC dc, BITMAPINFOHEADER* header, char* bits, int x, int y);

// The library's strings shared by several dialogs.
inline constexpr WORD IDS_CAPTION = 48;
inline constexpr WORD MSG_NOTEXIST = 49;
inline constexpr WORD MSG_NOTIN = 50;
inline constexpr WORD MSG_REPLACE = 51;
inline constexpr WORD MSG_INTRANGE = 52;
inline constexpr WORD MSG_POSITIVEINT = 53;
inline constexpr WORD MSG_WORDRANGE = 54;
inline constexpr WORD MSG_PERCENTRANGE = 55;
inline constexpr WORD MSG_FLOATRANGE = 57;
inline constexpr WORD MSG_FILTERRANGE = 58;
inline constexpr WORD MSG_SHORTRANGE = 59;
inline constexpr WORD MSG_NAMEDFLOATRANGE = 61;
inline constexpr WORD MSG_NOMEMORY = 62;
inline constexpr WORD MSG_TOOMANYPRINTERS = 63;
inline constexpr WORD MSG_NOPRINTER = 64;
inline constexpr WORD MSG_NODRIVER = 65;
inline constexpr WORD MSG_BADDRIVER = 66;
inline constexpr WORD MSG_CANNOTPRINT = 67;
inline constexpr WORD MSG_ILLEGALVALUES = 68;
inline constexpr WORD MSG_NODIALOG = 69;
inline constexpr WORD IDS_PRINT_ON = 611;    // " on ", between a printer and its port
inline constexpr WORD IDS_PRINT_WIDTH = 612; // "Width" and "Height", the sizes that message 61 names
inline constexpr WORD IDS_PRINT_HEIGHT = 613;

} // namespace dlg
