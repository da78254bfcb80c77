// Painting windows: update regions, BeginPaint and EndPaint, the device contexts of windows, scrolling a
// window's contents, and the painting helpers that USER adds to GDI.
#pragma once

#include "win/types.h"

// RedrawWindow
inline constexpr UINT RDW_INVALIDATE = 0x0001;
inline constexpr UINT RDW_INTERNALPAINT = 0x0002;
inline constexpr UINT RDW_ERASE = 0x0004;
inline constexpr UINT RDW_VALIDATE = 0x0008;
inline constexpr UINT RDW_NOINTERNALPAINT = 0x0010;
inline constexpr UINT RDW_ALLCHILDREN = 0x0080;
inline constexpr UINT RDW_UPDATENOW = 0x0100;
inline constexpr UINT RDW_ERASENOW = 0x0200;
inline constexpr UINT RDW_FRAME = 0x0400;
inline constexpr UINT RDW_NOFRAME = 0x0800;

// ScrollWindowEx
inline constexpr UINT SW_SCROLLCHILDREN = 0x0001;
inline constexpr UINT SW_INVALIDATE = 0x0002;
inline constexpr UINT SW_ERASE = 0x0004;

// GetDCEx
inline constexpr DWORD DCX_WINDOW = 0x00000001;
inline constexpr DWORD DCX_CLIPCHILDREN = 0x00000008;
inline constexpr DWORD DCX_PARENTCLIP = 0x00000020;
inline constexpr DWORD DCX_EXCLUDERGN = 0x00000040;
inline constexpr DWORD DCX_INTERSECTRGN = 0x00000080;

struct PAINTSTRUCT {
    HDC hdc;
    // Nonzero when the background still has to be erased by the code that paints.
    BOOL fErase = FALSE;
    RECT rcPaint;
    BOOL fRestore = FALSE;
    BOOL fIncUpdate = FALSE;
    BYTE rgbReserved[16] = {};
};

extern "C" {

// Painting
HDC BeginPaint(HWND hwnd, PAINTSTRUCT* ps);
void EndPaint(HWND hwnd, const PAINTSTRUCT* ps);
void InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase);
void InvalidateRgn(HWND hwnd, HRGN region, BOOL erase);
void ValidateRect(HWND hwnd, const RECT* rect);
void ValidateRgn(HWND hwnd, HRGN region);
void UpdateWindow(HWND hwnd);
// A non-null region wins over the rectangle; with both null the whole client area is meant.
BOOL RedrawWindow(HWND hwnd, const RECT* update, HRGN region, UINT flags);
// Reports the update region without validating it, so ask before BeginPaint, which empties it.
BOOL GetUpdateRect(HWND hwnd, RECT* rect, BOOL erase);
int GetUpdateRgn(HWND hwnd, HRGN region, BOOL erase);
// Pair with ReleaseDC, not EndPaint, and do so outside WM_PAINT handling, since this leaves the
// update region as it is.
HDC GetDC(HWND hwnd);
HDC GetDCEx(HWND hwnd, HRGN clip, DWORD flags);
HDC GetWindowDC(HWND hwnd);
int ReleaseDC(HWND hwnd, HDC hdc);
HWND WindowFromDC(HDC hdc);
void ScrollWindow(HWND hwnd, int dx, int dy, const RECT* scroll, const RECT* clip);
// The update region and updateRect are outputs for the uncovered area, and either may be null.
int ScrollWindowEx(HWND hwnd, int dx, int dy, const RECT* scroll, const RECT* clip, HRGN update, RECT* updateRect,
                   UINT flags);

// Painting helpers of USER
int FillRect(HDC hdc, const RECT* rect, HBRUSH brush);
int FrameRect(HDC hdc, const RECT* rect, HBRUSH brush);
void InvertRect(HDC hdc, const RECT* rect);
// Drawn by XOR, so a second call with the same rectangle removes the first.
void DrawFocusRect(HDC hdc, const RECT* rect);

} // extern "C"
