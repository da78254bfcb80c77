// The system palette of palette devices and how logical palettes map into it.
#pragma once

#include "objects.h"

namespace gdi {

// The 256 entries of the system palette at depth 8 (also kept, unused by the screen, at other depths, for 8-bit
// memory bitmaps).
std::array<PALETTEENTRY, 256>& SystemEntries();
// The system index of static colour i (0 <= i < 20).
inline Pixel StaticSlot(int i)
{
    return static_cast<Pixel>(i < 10 ? i : 236 + i);
}
// The nearest static colour, as a system index.
Pixel NearestStatic(COLORREF color);
// Maps a palette that was never realised to the system palette as it stands.
void EnsureMapped(PaletteObject& palette);
HPALETTE DefaultPalette();
// Called when the screen changes depth: the system palette holds the static colours alone.
void ResetSystemPaletteForDepth(int depth);

} // namespace gdi
