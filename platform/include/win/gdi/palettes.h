// Logical palettes and the system palette of palette devices.
#pragma once

#include "win/types.h"

struct PALETTEENTRY {
    BYTE peRed;
    BYTE peGreen;
    BYTE peBlue;
    BYTE peFlags; // 0, PC_RESERVED, PC_EXPLICIT or PC_NOCOLLAPSE
    friend constexpr bool operator==(const PALETTEENTRY&, const PALETTEENTRY&) = default;
};
static_assert(sizeof(PALETTEENTRY) == 4);

// palVersion is 0x300. Allocate sizeof(LOGPALETTE) + (entries - 1) * sizeof(PALETTEENTRY).
struct LOGPALETTE {
    WORD palVersion;
    WORD palNumEntries;
    PALETTEENTRY palPalEntry[1];
};
static_assert(sizeof(LOGPALETTE) == 8);

// Palette entry flags.
inline constexpr BYTE PC_RESERVED = 0x01;   // the entry may be animated; no other palette maps to it
inline constexpr BYTE PC_EXPLICIT = 0x02;   // the low word is an index into the system palette
inline constexpr BYTE PC_NOCOLLAPSE = 0x04; // take a free system entry rather than match an existing one

extern "C" {

// Palettes. A palette device has a system palette of 256 entries, of which 20 static colours (10 at each end)
// are reserved. Realising maps a logical palette into it: the foreground palette takes the free entries it needs
// (PC_RESERVED entries always take their own), a background palette matches what is there.
HPALETTE CreatePalette(const LOGPALETTE* palette);
// Returns the palette replaced. background TRUE realises it as a background palette even in the active window.
HPALETTE SelectPalette(HDC hdc, HPALETTE palette, BOOL background);
// Returns the number of system entries that changed; the window system then tells other windows.
UINT RealizePalette(HDC hdc);
// Replaces entries [start, start + count) that have PC_RESERVED; the screen changes at once, without a repaint.
void AnimatePalette(HPALETTE palette, UINT start, UINT count, const PALETTEENTRY* entries);
UINT SetPaletteEntries(HPALETTE palette, UINT start, UINT count, const PALETTEENTRY* entries);
UINT GetPaletteEntries(HPALETTE palette, UINT start, UINT count, PALETTEENTRY* entries);
UINT GetNearestPaletteIndex(HPALETTE palette, COLORREF color);
BOOL ResizePalette(HPALETTE palette, UINT entries);
UINT GetSystemPaletteEntries(HDC hdc, UINT start, UINT count, PALETTEENTRY* entries);
// Remaps the pixels of a window context's area to the current system palette.
int UpdateColors(HDC hdc);

} // extern "C"
