// The floating piece of a document: a rectangle of pixels above the document image that follows the selection,
// is drawn over the document at its opacity and is stamped into the document only when dropped. Its record is
// a moveable global block (FLOATSEL, in docwindow.h, since the libraries read it too) whose handle is the
// document window's DOCWW_FLOAT word, 0 when none.
//
// The piece is always a full rectangle; its pixels outside the selection's shape hold the document pixels
// beneath them, so that it looks shaped on screen and stamping it changes only the shaped part.
#pragma once

#include <windows.h>

#include "docwindow.h"
#include "qivdsp.h"
#include "qivmms.h"

#include <cstddef>
#include <cstdint>

// The answer "there was no piece before" of the lifting and placing operations (a handle is never 0xFFFF).
inline const HGLOBAL FLOAT_NONE{WORD(0xFFFF)};

// The first six fields are the display driver's overlay record.
static_assert(offsetof(FLOATSEL, x) == offsetof(DSPOVERLAY, x) && offsetof(FLOATSEL, y) == offsetof(DSPOVERLAY, y));
static_assert(offsetof(FLOATSEL, cx) == offsetof(DSPOVERLAY, cx) && offsetof(FLOATSEL, cy) == offsetof(DSPOVERLAY, cy));
static_assert(offsetof(FLOATSEL, wOpacity) == offsetof(DSPOVERLAY, wOpacity));

// The selection's bounding placement: *x, *y, *cx, *cy and the FLOAT_* shape of its tiles.
WORD GetSelectionPlacement(MHANDLE hSel, int* x, int* y, int* cx, int* cy);

// Lifts the selected pixels of the document into a new piece (hRec 0), or installs the record hRec (undo).
// Returns the previous record's handle, FLOAT_NONE when there was none, 0 on failure (document unchanged).
HGLOBAL LiftFloatSelection(HWND hwndDoc, HGLOBAL hRec);
// Makes hImage (the document's format) the piece at the selection; on success the record owns it. Returns as
// LiftFloatSelection; the previous record is not freed (undo keeps it).
HGLOBAL FloatImageAtSelection(HWND hwndDoc, MHANDLE hImage);
// Stamps the piece into the document and removes it: MAKELONG(removed record, record of the overwritten
// document pixels or 0). 0 when no piece floats. A stamp that could not save the pixels changes nothing.
DWORD MergeFloatSelection(HWND hwndDoc);
// Removes the piece without stamping it; returns its record (not freed), 0 when none.
HGLOBAL DetachFloatSelection(HWND hwndDoc);
// Frees a record and its image: 0; -1 when the record cannot be locked.
int FreeFloatRecord(HGLOBAL hRec);
// Undoes a merge: writes the saved pixels (the high word's record) back, frees that record and reinstalls the
// low word's. Nothing when either half is 0.
void RestoreFloatSelection(HWND hwndDoc, DWORD saved);
// Moves the piece to the selection's origin and refills its unselected pixels there (always with bForce).
// 0; -1 when there is no selection or no piece.
int SyncFloatToSelection(HWND hwndDoc, BOOL bForce);
// After the selection was combined with a new shape (MAKELONG(shape command, combine command 2050..2053)):
// rebuilds the piece for the new selection. Returns the previous record for undo (its image stays with it),
// 0 when the piece was removed.
HGLOBAL CombineFloatSelection(HWND hwndDoc, DWORD how);
// Opacity in percent, limited to 100; returns the previous one, -1 when there is no piece.
int SetFloatOpacity(HWND hwndDoc, WORD wPercent);
// 100 when there is no piece.
int GetFloatOpacity(HWND hwndDoc);
BOOL GetFloatRecord(HWND hwndDoc, FLOATSEL* out);
BOOL SetFloatRecord(HWND hwndDoc, const FLOATSEL* in);
// TRUE when the document's selection has at least one tile.
BOOL SelectionHasTiles(HWND hwndDoc);
