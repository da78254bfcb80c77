// The colour-mode commands: the active document's whole image converted to black and white, gray, 16 or 256
// colours or true colour by the colour conversion library, the result opened as a new untitled document. The
// source document is not changed and no undo record is made.
#pragma once

#include <windows.h>

#include "qivdlgadj.h"

namespace modes {

// Commands 5650 .. 5655 on the document, progress on the status bar. 1 when a new document was opened.
BOOL ColourModeCommand(HWND hwndDoc, WORD wId, HWND hwndStatus);

BOOL ConvertToBlackWhite(HWND hwndDoc, HWND hwndStatus, const CONVERTBWPARAM* lpParam);
BOOL ConvertToGray(HWND hwndDoc, HWND hwndStatus, WORD wCell);
BOOL ConvertTo16Colors(HWND hwndDoc, HWND hwndStatus);
BOOL ConvertTo256Colors(HWND hwndDoc, HWND hwndStatus);
BOOL ConvertToTrueColor(HWND hwndDoc, HWND hwndStatus);

// The size of the black-and-white result: resolution x scale x size / (100 x the source's resolution), computed
// wide. 0 for a side when the source resolution is 0 or the result does not fit an image.
SIZE BlackWhiteSize(WORD width, WORD height, WORD xRes, WORD yRes, WORD resolution, WORD scale);

} // namespace modes
