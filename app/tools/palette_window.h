// The palette window: the colours of the active document (its colour table, or the program's true-colour
// palette for deeper images), the foreground and background colours every tool paints with, the colour editor
// and the palette files.
#pragma once

#include <windows.h>

inline constexpr char PALETTE_CLASS[] = "qivPalette";

// Messages of the palette window.
inline constexpr UINT PLM_SHOW = 0x465;    // show it (the status bar's button)
inline constexpr UINT PLM_REFRESH = 0x469; // the active document's colours changed

inline constexpr int PALETTE_WIDTH = 521;
inline constexpr int PALETTE_HEIGHT = 69;

inline constexpr WORD IDC_PAL_FOREBACK = 1127; // the Fore/Back button
inline constexpr WORD IDM_PAL_LOAD = 0xFFF0;   // system menu items
inline constexpr WORD IDM_PAL_SAVE = 0xFFF1;

inline constexpr WORD IDS_PAL_FILE = 510;
inline constexpr WORD IDS_PAL_LOAD = 511;
inline constexpr WORD IDS_PAL_SAVE = 512;
inline constexpr WORD IDS_PAL_FORE = 611;
inline constexpr WORD IDS_PAL_BACK = 612;
inline constexpr WORD IDS_PAL_SAVEFAILED = 513; // a palette file could not be written

// Palette files: a version word 0x0300, a count n and n entries of red, green, blue, flags.
inline constexpr WORD PALFILE_VERSION = 0x0300;
enum class PalOrder {
    Rgbquad, // blue, green, red, 0 in memory
    File,    // red, green, blue, flags
};

// Reads count entries from first into buffer; the default file (beside the program) when path is null, and
// for a missing default file the format library's default palette. Returns the entries read.
int ReadPaletteFile(int first, int count, PalOrder order, void* buffer, LPCSTR path);
// Writes count entries; 1 written, 0 when the file cannot be written completely.
int WritePaletteFile(int count, PalOrder order, const void* buffer, LPCSTR path);

// The grid's cell at a client point, -1 for none; and the grid's layout for an entry count.
int PaletteHitTest(POINT client, int entries);

extern "C" LRESULT PALETTEWNDPROC(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
