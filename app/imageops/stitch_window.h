// Merge: the active document's image joined with a second image from the clipboard, a file or the scanner in a
// modal full-screen window, manually (by placing the secondary view over the primary), semi-automatically
// (around a marked detail) or automatically; an accepted result replaces the document's image with undo.
#pragma once

#include <windows.h>

#include "qivmms.h"

// The stitch window's menu commands. A zoom command is STITCH_ZOOM_BASE plus the zoom code (n:1 is n, 1:n is -n).
inline constexpr WORD STITCH_MANUAL = 100, STITCH_SEMIAUTO = 101, STITCH_AUTO = 102; // the mode, 1 .. 3, plus 99
inline constexpr WORD STITCH_SWAP = 110, STITCH_DROP = 120, STITCH_CANCEL = 130, STITCH_ACCEPT = 131;
inline constexpr WORD STITCH_ZOOM_BASE = 220, STITCH_ZOOM1 = 260;
inline constexpr WORD STITCH_INFO = 270; // 270 .. 272: the primary, secondary and result image's information
inline constexpr WORD STITCH_STITCH = 999;

// The stitch window's strings.
inline constexpr WORD IDS_STITCH_TITLE = 608;
inline constexpr WORD IDS_STITCH_NOFEATURES = 616;
inline constexpr WORD IDS_STITCH_MODE_MANUAL = 618; // the modes by number: manual, semi-automatic, automatic
inline constexpr WORD IDS_STITCH_MODE_SEMIAUTO = 619;
inline constexpr WORD IDS_STITCH_MODE_AUTO = 620;
inline constexpr WORD IDS_STITCH_VIEW_PRIMARY = 621; // the views: primary, secondary, result
inline constexpr WORD IDS_STITCH_DEPTHS = 624;
inline constexpr WORD IDS_STITCH_POORMATCH = 625;
inline constexpr WORD IDS_STITCH_AUTOTEXT = 626;
inline constexpr WORD IDS_STITCH_DETECTING = 627;
inline constexpr WORD IDS_STITCH_MATCHING = 628;

// Commands 2221 (clipboard), 2222 (file) and 2224 (scanned image in hScanned, which the command frees).
void MergeCommand(HWND hwndDoc, WORD wId, MHANDLE hScanned);
// The scanned image of a merge acquisition; the command owns it.
void StitchScannedImage(HWND doc, MHANDLE image);

// Runs the stitch window: the accepted result (the caller owns it), -1 when none was accepted, 0 for an invalid
// argument or when the window cannot be made.
MHANDLE StitchImages(HWND hwndOwner, LPCSTR lpszTitle, MHANDLE hPrimary, MHANDLE hSecondary, DWORD dwFill);

// The semi-automatic join around a marked detail in each image (rcPrimary is enlarged in place and searched for
// the square rcSecondary) and the automatic join, each with its progress box and messages; the joined image, or
// -1 when none was made.
MHANDLE SemiAutoStitch(MHANDLE hPrimary, RECT* rcPrimary, MHANDLE hSecondary, RECT* rcSecondary, DWORD dwFill);
MHANDLE AutoStitch(MHANDLE hPrimary, MHANDLE hSecondary, DWORD dwFill);

extern "C" LRESULT QIVVIEWWNDPROC(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
extern "C" LRESULT STITCHCBWNDPROC(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
