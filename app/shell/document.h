// The document half of the editor: document windows and their panes, the file commands, rulers, the one undo
// record, moving pixels between images, and the clipboard and selection edit commands. Every other part of the
// program reaches a document through these functions, its window words and the DCM_* messages (docwindow.h).
#pragma once

#include "docwindow.h"
#include "qivmms.h"

#include <windows.h>

#include <cstdint>

// ---------------------------------------------------------------------------------------------------------------
// Document window
extern "C" LRESULT QIVMDICHILDWNDPROC(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
extern "C" LRESULT PAINTWNDPROC(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// A new document for image, titled name (kept as given; NULL: "Untitled - n"). On success the window owns the
// image; on failure (0) the image is still the caller's.
HWND CreateDocumentWindow(LPCSTR name, MHANDLE image);
// The document's image, flags and view; GetDocView copies the record out (false when it cannot be read).
MHANDLE GetDocImage(HWND doc);
WORD GetDocFlags(HWND doc);
void SetDocFlags(HWND doc, WORD flags);
bool GetDocView(HWND doc, DOCVIEWINFO& view);
void SetDocView(HWND doc, const DOCVIEWINFO& view);
// Fills a new view record for image, or updates one after the image was replaced (scroll and zoom stay).
void InitDocView(MHANDLE image, DOCVIEWINFO& view);
void RefreshDocView(MHANDLE image, DOCVIEWINFO& view);
// The pane at the view's zoom, and the visible second pane of double view (0 when hidden).
HWND GetMainPane(HWND doc);
HWND GetOtherPane(HWND doc);
// Writes the title's name part, lower-cased, with " [z:1]" or " [1:z]".
void SetDocTitleZoom(HWND doc, int zoom);
// The reduction at which the whole image fits the MDI client (1 or -k) and the window rectangle for it.
int ComputeFitPlacement(HWND doc, RECT& rect);
// Asks to save a modified document: false when the user cancelled or the save chosen did not succeed.
bool AskSaveDocument(HWND doc);
// Shows image full screen until Esc.
void FullScreenView(MHANDLE image);
// The document's full file path, resolved when it was opened or saved; empty for an untitled document.
bool GetDocPath(HWND doc, char* out, int size);
void SetDocPath(HWND doc, LPCSTR path);

// The tool router's answer for a message of the document or one of its panes, as a window procedure's result
// (sign-extended, so that negative answers stay negative).
LRESULT RouteMessage(HWND doc, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// ---------------------------------------------------------------------------------------------------------------
// View layout, scrolling and painting of the panes
void LayoutView(HWND doc, int cx, int cy);
LRESULT OnDocScroll(HWND doc, bool vertical, WPARAM code, int thumb);
LRESULT ScrollDocBy(HWND doc, WPARAM absolute, LPARAM position);
// DCM_INVALIDATE and DCM_REDRAW of the document: passes the rectangle on to the visible panes.
void InvalidateDocPanes(HWND doc, UINT message, WPARAM clientCoords, const RECT* rect);
// True while a scroll-bar drag of double view has moved one pane and not yet the other.
bool ScrollDragPending();
// The floating-piece messages of a document window.
LRESULT OnFloatMessage(HWND doc, UINT message, WPARAM wParam, LPARAM lParam);

// ---------------------------------------------------------------------------------------------------------------
// Rulers
void CreateRulerFonts(BOOL create); // TRUE makes the fonts, brush and pen; FALSE deletes them
void SetRulerUnit(HWND doc, WORD unit);
void PaintRulers(HWND doc, HRGN region);
void ExcludeRulerArea(HWND doc, HDC hdc);

// ---------------------------------------------------------------------------------------------------------------
// Undo: one record for the whole program.
struct UndoRecord {
    HWND owner{};   // the document that owns the record, 0 when none
    DWORD data = 0; // the saved state by kind, 0 when nothing is held
    WORD kind = 0;  // UNDO_*
    WORD label = 0; // UL_*
    WORD redo = 0;  // 0: the next swap undoes; 1: it redoes
    RECT rect{};    // rectangle of UNDO_RECT and UNDO_FLOATRECT records
};
const UndoRecord& CurrentUndo();
// data: an image, a record, or a RECT* (kinds UNDO_RECT and UNDO_FLOATRECT), hence pointer-wide.
DWORD UndoSave(HWND doc, WORD flags, WORD label, LPARAM data);
DWORD UndoSwap(HWND doc);
void UndoDiscard(HWND doc);

// ---------------------------------------------------------------------------------------------------------------
// Moving pixels between images, in strips
MHANDLE CopyImageRect(MHANDLE image, const RECT* rect);                       // 0 on failure
MHANDLE SwapImageRect(MHANDLE image, MHANDLE saved, const RECT* rect);        // saved, or 0
int PutImageRect(MHANDLE dst, const RECT* rect, MHANDLE src, int sx, int sy); // 1, or 0
void ClearImageRect(MHANDLE image, const RECT* rect);
bool IsPasteCompatible(MHANDLE docImage, MHANDLE image);
MHANDLE ConvertToDocFormat(MHANDLE docImage, MHANDLE image); // a new image, or MMS_NOIMAGE
MHANDLE RemapToDocPalette(MHANDLE docImage, MHANDLE image);  // a new image, or MMS_NOIMAGE

// ---------------------------------------------------------------------------------------------------------------
// Clipboard and selection edit commands
int CutCopy(HWND doc, BOOL cut);
void ClearCommand(HWND doc);
void FillCommand(HWND doc);
void CropCommand(HWND doc);

// ---------------------------------------------------------------------------------------------------------------
// File commands
void NewCommand(HWND frame);
void OpenCommand(HWND frame);
// Save and Save As report whether the file was written (false when cancelled or failed).
bool SaveCommand(HWND doc);
bool SaveAsCommand(HWND doc);
void RestoreCommand(HWND doc);
void PreferencesCommand(HWND frame);
// 1 when the file is open (found or loaded), 0 when it could not be loaded.
BOOL OpenFileByName(HWND frame, LPCSTR name);
int FindOpenDocument(LPCSTR name);
HWND OpenDocumentFile(LPCSTR name);
// Makes the folder of a full path (drive, folders, name) the current one, where the file dialogs start.
void MakeFolderCurrent(LPCSTR path);
MHANDLE LoadImageFile(LPCSTR name);
// The format library's result: 1 in the low word is success (the JPEG codec's own code for JPEG files).
DWORD SaveToFile(HWND doc, WORD fileType, LPCSTR name, BOOL trueColour);
// A white image of the New Image dialog's kind, size and resolution; 0x8000000D without memory.
MHANDLE CreateBlankImage(WORD kind, DWORD width, DWORD height, WORD xdpi, WORD ydpi);
void SetFileType(MHANDLE image, WORD type);
// The splash picture; 1 when it was shown.
BOOL ShowSplash(LPCSTR picture);
extern "C" LRESULT QIVLOGOPROC(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// Photo CD options remembered from the Open dialog.
extern WORD wPcdResolution;
extern WORD wPcdFormat;
