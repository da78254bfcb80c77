// The clipboard: its standard formats, and the calls that open, fill and read it and keep the viewer chain.
#pragma once

#include "win/types.h"

inline constexpr UINT CF_TEXT = 1;
inline constexpr UINT CF_BITMAP = 2;
inline constexpr UINT CF_METAFILEPICT = 3;
inline constexpr UINT CF_OEMTEXT = 7;
inline constexpr UINT CF_DIB = 8;
inline constexpr UINT CF_PALETTE = 9;
inline constexpr UINT CF_DSPBITMAP = 0x0082;
inline constexpr UINT CF_DSPMETAFILEPICT = 0x0083;
inline constexpr UINT CF_PRIVATEFIRST = 0x0200;
inline constexpr UINT CF_PRIVATELAST = 0x02FF;
inline constexpr UINT CF_GDIOBJFIRST = 0x0300;
inline constexpr UINT CF_GDIOBJLAST = 0x03FF;

extern "C" {

// The clipboard. Data handles are global memory handles (GDI handles for CF_BITMAP and CF_PALETTE), owned by the
// clipboard once set; a null handle announces a format that the owner renders on WM_RENDERFORMAT. The viewer
// chain: SetClipboardViewer returns the next viewer, which the new one passes WM_DRAWCLIPBOARD and
// WM_CHANGECBCHAIN to.
BOOL OpenClipboard(HWND hwnd);
BOOL CloseClipboard();
BOOL EmptyClipboard();
HANDLE SetClipboardData(UINT format, HANDLE data);
HANDLE GetClipboardData(UINT format);
BOOL IsClipboardFormatAvailable(UINT format);
// 0 starts the enumeration; returns 0 after the last format (or when the clipboard is not open).
UINT EnumClipboardFormats(UINT format);
// Formats of the same name (case-blind) share one number from 0xC000 up; 0 on failure.
UINT RegisterClipboardFormat(LPCSTR name);
HWND SetClipboardViewer(HWND hwnd);
BOOL ChangeClipboardChain(HWND remove, HWND next);

} // extern "C"
