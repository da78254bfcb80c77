// Drawing objects: the stock objects, and the calls that select, delete, describe and enumerate any object.
// Objects are owned by whoever created them and are deleted with DeleteObject once no context has them selected;
// stock objects are never deleted.
#pragma once

#include "win/types.h"

// Stock objects.
inline constexpr int WHITE_BRUSH = 0;
inline constexpr int LTGRAY_BRUSH = 1;
inline constexpr int GRAY_BRUSH = 2;
inline constexpr int DKGRAY_BRUSH = 3;
inline constexpr int BLACK_BRUSH = 4;
inline constexpr int NULL_BRUSH = 5;
inline constexpr int HOLLOW_BRUSH = NULL_BRUSH;
inline constexpr int WHITE_PEN = 6;
inline constexpr int BLACK_PEN = 7;
inline constexpr int NULL_PEN = 8;
inline constexpr int OEM_FIXED_FONT = 10;
inline constexpr int ANSI_FIXED_FONT = 11;
inline constexpr int ANSI_VAR_FONT = 12;
inline constexpr int SYSTEM_FONT = 13;
inline constexpr int DEVICE_DEFAULT_FONT = 14;
inline constexpr int DEFAULT_PALETTE = 15;
inline constexpr int SYSTEM_FIXED_FONT = 16;

extern "C" {

// Objects. SelectObject returns the object it replaced (for a region: the region's complexity as a handle value),
// or null. Overloads below give the replaced object back in its own type.
HGDIOBJ SelectObject(HDC hdc, HGDIOBJ object);
// Fails (FALSE) for a stock object or an object selected into a context.
BOOL DeleteObject(HGDIOBJ object);
HGDIOBJ GetStockObject(int index);
// Copies the object's logical record (LOGPEN, LOGBRUSH, LOGFONT, BITMAP, or the palette's entry count as a
// WORD) into buffer, at most size bytes; returns the bytes copied, 0 on failure.
int GetObject(HGDIOBJ object, int size, void* buffer);
// Makes a brush's pattern start again at the brush origin, or a palette map afresh at the next realisation.
BOOL UnrealizeObject(HGDIOBJ object);

} // extern "C"

inline HPEN SelectObject(HDC hdc, HPEN pen)
{
    return HPEN(SelectObject(hdc, HGDIOBJ(pen)).value());
}
inline HBRUSH SelectObject(HDC hdc, HBRUSH brush)
{
    return HBRUSH(SelectObject(hdc, HGDIOBJ(brush)).value());
}
inline HFONT SelectObject(HDC hdc, HFONT font)
{
    return HFONT(SelectObject(hdc, HGDIOBJ(font)).value());
}
inline HBITMAP SelectObject(HDC hdc, HBITMAP bitmap)
{
    return HBITMAP(SelectObject(hdc, HGDIOBJ(bitmap)).value());
}
