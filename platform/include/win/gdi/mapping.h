// Mapping modes: logical units to device pixels through the window and viewport origins and extents.
#pragma once

#include "win/types.h"

// Mapping modes.
inline constexpr int MM_TEXT = 1;
inline constexpr int MM_LOMETRIC = 2;
inline constexpr int MM_HIMETRIC = 3;
inline constexpr int MM_LOENGLISH = 4;
inline constexpr int MM_HIENGLISH = 5;
inline constexpr int MM_TWIPS = 6;
inline constexpr int MM_ISOTROPIC = 7;
inline constexpr int MM_ANISOTROPIC = 8;

extern "C" {

// Mapping. The packed forms return the previous value (x or cx in the low word, y or cy in the high word).
int SetMapMode(HDC hdc, int mode);
DWORD SetWindowOrg(HDC hdc, int x, int y);
DWORD SetWindowExt(HDC hdc, int cx, int cy);
DWORD SetViewportOrg(HDC hdc, int x, int y);
DWORD SetViewportExt(HDC hdc, int cx, int cy);
BOOL SetWindowOrgEx(HDC hdc, int x, int y, POINT* previous);
BOOL SetWindowExtEx(HDC hdc, int cx, int cy, SIZE* previous);
BOOL SetViewportOrgEx(HDC hdc, int x, int y, POINT* previous);
BOOL SetViewportExtEx(HDC hdc, int cx, int cy, SIZE* previous);
BOOL OffsetWindowOrgEx(HDC hdc, int dx, int dy, POINT* previous);
BOOL OffsetViewportOrgEx(HDC hdc, int dx, int dy, POINT* previous);
BOOL ScaleWindowExtEx(HDC hdc, int xNum, int xDenom, int yNum, int yDenom, SIZE* previous);
BOOL ScaleViewportExtEx(HDC hdc, int xNum, int xDenom, int yNum, int yDenom, SIZE* previous);
BOOL LPtoDP(HDC hdc, POINT* points, int count);

} // extern "C"
