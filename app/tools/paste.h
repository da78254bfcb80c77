// The six paste modes: an image from the clipboard, a file or the scanner is converted to the document's
// format, dragged to its place by the paste tracker and dropped (double click) or cancelled (right button).
#pragma once

#include <windows.h>

#include "qivmms.h"

inline constexpr WORD PASTE_DROP = 1;        // into the document; the pasted area becomes the selection
inline constexpr WORD PASTE_INSIDE = 2;      // into the document, inside the selection
inline constexpr WORD PASTE_OUTSIDE = 3;     // into the document, outside the selection
inline constexpr WORD PASTE_FLOAT = 4;       // becomes the floating piece at the drop
inline constexpr WORD PASTE_INTOFLOAT = 5;   // into the floating piece, inside the selection
inline constexpr WORD PASTE_BEHINDFLOAT = 6; // into the document beneath the floating piece

// Handler codes of the paste tracker's calls.
inline constexpr WORD PASTE_BEGIN = 0x8000;
inline constexpr WORD PASTE_MOVE = 1;
inline constexpr WORD PASTE_CANCEL = 4;
inline constexpr WORD PASTE_DROP_END = 8;

// Fetches the image by command id (IDM_PASTE_CLIPBOARD, IDM_PASTE_FILE or IDM_PASTE_SCANNED, the image in
// hScanned, each plus the mode) and starts the paste; nothing happens when there is no image.
void PasteCommand(HWND hwndDoc, WORD id, MHANDLE hScanned);
// The handler of a mode: 1 to go on, -1 when the paste has ended; 0 for another mode.
int PasteModeProc(HWND hwndDoc, WORD mode, WORD code, void* arg);
// Paste as a new document (command 2205).
void PasteAsNewDocument(HWND hwndDoc);
// The clipboard's image (CF_DIB, else CF_BITMAP with CF_PALETTE) and, asked for, its mask (QIVMask) into
// *mask. -1 when the clipboard cannot be opened or holds no image.
MHANDLE ReadClipboardImage(BOOL bWithMask, MHANDLE* mask);
// The image converted to the document's format; the fetched image is freed when a converted one replaces it.
MHANDLE ToDocumentFormat(HWND doc, MHANDLE image);
// The clipboard's image converted to the document's format, with its mask (if any) into *mask; -1 when there is
// none or the conversion failed.
MHANDLE GetClipboardImage(HWND doc, MHANDLE* mask);
// The image of a file chosen in the open dialog, loaded as Open loads it and converted to the document's format;
// -1 when none was chosen or it could not be read.
MHANDLE GetFileImage(HWND doc);
// A new 8-bit image of 0 and 255 from a 1- or 8-bit mask image; -1 for deeper masks or when memory fails.
MHANDLE MaskToByteImage(MHANDLE hMask);
