// The dialog library's entries that the tools call, bound when the library that holds them is loaded; an entry
// the library does not have is skipped (the tool keeps its settings).
#pragma once

#include "qivdlg.h"

extern "C" {
[[gnu::weak]] int DLG_SELECT(HWND owner, SELECTPARAM* lpParam);
[[gnu::weak]] int DLG_SELPOLYGON(HWND owner, WORD kind);
[[gnu::weak]] DWORD DLG_MAGIC(HWND owner, WORD set);
[[gnu::weak]] DWORD DLG_ERASER_PEN_LINE(HWND owner, WORD tool);
[[gnu::weak]] HBITMAP DLG_AIRBRUSH(HWND owner);
[[gnu::weak]] BOOL DLG_TEXT(HWND owner, TEXTPARAM* lpParam);
[[gnu::weak]] DWORD DLG_DRAW(HWND owner, DRAWPARAM* lpParam);
[[gnu::weak]] int DLG_PROBE(HWND owner);
[[gnu::weak]] BOOL DLG_DRAWPOLYGON(HWND owner, DRAWPOLYPARAM* lpParam);
[[gnu::weak]] BOOL DLG_ERASERSHAPE(HWND owner, HBITMAP* lpBitmap);
[[gnu::weak]] BOOL DLG_PENSHAPE(HWND owner, HBITMAP* lpBitmap);
[[gnu::weak]] BOOL COLORSELECTFUNC(HWND owner, WORD imageBits, WORD entry, LPARAM foreground, LPARAM background,
                                   RGBQUAD* lpPalette);
[[gnu::weak]] BOOL DLG_OPEN_PALFILE(HWND owner, LPSTR lpPath);
[[gnu::weak]] BOOL DLG_SAVE_PALFILE(HWND owner, LPSTR lpPath);
[[gnu::weak]] BOOL DLG_OPEN_FILE(HWND owner, OPENFILEPARAM* lpParam);
}

// True when the library holds the entry.
template <class F>
bool Bound(F* entry)
{
    return entry != nullptr;
}
