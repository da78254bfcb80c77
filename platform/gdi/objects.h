// The drawing objects and contexts behind the 16-bit handles, and the one table that hands the handles out.
// Handles are never 0 or 0xFFFF and are not reused at once: a freed number comes back only after the table has
// gone round, so a stale handle almost always fails instead of reaching a newer object.
#pragma once

#include "pixmap.h"
#include "region.h"

#include <memory>
#include <optional>
#include <string>
#include <variant>

namespace gdi {

struct PenObject {
    int style = PS_SOLID;
    int width = 0; // logical units; 0 is one pixel
    COLORREF color = 0;
};

// An 8 x 8 pattern. Monochrome patterns (hatches, patterns made of monochrome bitmaps) keep bits and take their
// colours from the context; colour patterns keep one COLORREF per pixel.
struct BrushObject {
    int style = BS_SOLID;
    COLORREF color = 0;
    int hatch = 0;
    bool monoPattern = false;
    std::array<BYTE, 64> bits{};       // monochrome: 1 is the background colour (pattern) or the hatch line (hatch)
    std::array<COLORREF, 64> colors{}; // colour patterns; may hold palette indexes (DIB_PAL_COLORS)
};

struct FontObject {
    LOGFONT log{};
};

struct BitmapObject {
    Pixmap pixels;
    int planes = 1; // more than one: a bitmap of 1-bit planes, whose bits hold each row plane by plane
    HDC selectedIn{};
};

struct PaletteObject {
    std::vector<PALETTEENTRY> entries;
    std::vector<BYTE> map; // system index of each entry after the last realisation
    bool realized = false;
    bool foreground = false;
    unsigned epoch = 0;        // the system palette epoch the map belongs to
    std::uint64_t version = 0; // new with every change of entries or map, unique among all palettes
};

struct RegionObject {
    Region region;
};

struct DeviceContext;

struct MetafileObject {
    std::vector<BYTE> bits; // METAHEADER and records
};

using Object = std::variant<std::monostate, PenObject, BrushObject, FontObject, BitmapObject, PaletteObject,
                            RegionObject, std::unique_ptr<DeviceContext>, MetafileObject>;

// Returns the object of kind T behind a handle value, or null.
Object* LookupObject(WORD handle);
template <class T>
T* Lookup(WORD handle)
{
    Object* o = LookupObject(handle);
    return o ? std::get_if<T>(o) : nullptr;
}
DeviceContext* LookupDC(HDC hdc);
inline PenObject* LookupPen(HPEN h)
{
    return Lookup<PenObject>(h.value());
}
inline BrushObject* LookupBrush(HBRUSH h)
{
    return Lookup<BrushObject>(h.value());
}
inline FontObject* LookupFont(HFONT h)
{
    return Lookup<FontObject>(h.value());
}
inline BitmapObject* LookupBitmap(HBITMAP h)
{
    return Lookup<BitmapObject>(h.value());
}
inline PaletteObject* LookupPalette(HPALETTE h)
{
    return Lookup<PaletteObject>(h.value());
}
inline RegionObject* LookupRegion(HRGN h)
{
    return Lookup<RegionObject>(h.value());
}

// Puts an object into the table; 0 when the table is full.
WORD AddObject(Object&& object);
// A palette version no palette has had.
std::uint64_t NewPaletteVersion();
void RemoveObject(WORD handle);
bool IsStockObject(WORD handle);
void MarkStock(WORD handle);
void UnmarkStock(WORD handle);

template <class H, class T>
H Add(T&& object)
{
    return H(AddObject(Object(std::forward<T>(object))));
}

} // namespace gdi
