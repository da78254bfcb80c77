// Logical palettes, the system palette of the 8-bit screen and realisation.
//
// The system palette has 256 entries; the 20 static colours hold both ends unless the static colours are given up.
// A foreground realisation frees every entry that is not static and lays its palette out again; a background
// realisation takes what is left or matches what is there. Realising marks the palette's map with the epoch of
// the system palette; an older map is redone by nearest match when the palette is next used.
#include "palette.h"

#include "dc.h"
#include "export_guard.h"
#include "metafile.h"
#include "surface.h"

#include <algorithm>
#include <cstring>

namespace gdi {

namespace {

// Free means that no palette claims the entry now, although its old colour is still stored in the
// table. The matching functions must therefore check the slot before they trust the colour.
enum class Slot : BYTE { Static, Free, Taken };

struct SystemState {
    std::array<PALETTEENTRY, 256> entries{};
    std::array<PALETTEENTRY, 256> previous{}; // before the latest change, for UpdateColors
    std::array<Slot, 256> slots{};
    bool noStatic = false;
    HPALETTE foreground{};
    unsigned epoch = 1;
    ForegroundQuery foregroundQuery = nullptr;
    PaletteChangedNotify changed = nullptr;
};

// The first call builds the state. The loops set the static slots directly instead of calling
// LayOutStatics, because that goes through IsStaticSlot back into Sys, which would re-enter the
// initialisation of this static while it is still running.
SystemState& Sys()
{
    static SystemState sys = [] {
        SystemState s;
        for (int i = 0; i < 256; ++i) {
            s.entries[static_cast<size_t>(i)] = {0, 0, 0, 0};
            s.slots[static_cast<size_t>(i)] = Slot::Free;
        }
        for (int i = 0; i < 20; ++i) {
            s.entries[StaticSlot(i)] = StaticColors()[static_cast<size_t>(i)];
            s.slots[StaticSlot(i)] = Slot::Static;
        }
        // With both tables equal, UpdateColors finds a valid earlier palette even before the first
        // change.
        s.previous = s.entries;
        return s;
    }();
    return sys;
}

// Normally 0 to 9 and 246 to 255 are static, so 245 is free for palettes and 246 is not. With
// noStatic set only the two end entries stay fixed.
bool IsStaticSlot(int i)
{
    const SystemState& s = Sys();
    if (s.noStatic)
        return i == 0 || i == 255;
    return i < 10 || i >= 246;
}

// Rewrites the static entries and releases the others without clearing their colours. Because
// those colours stay, a palette that is laid out again into the same slots counts as no change in
// Realize.
void LayOutStatics(SystemState& s)
{
    for (int i = 0; i < 256; ++i) {
        if (IsStaticSlot(i)) {
            s.slots[static_cast<size_t>(i)] = Slot::Static;
            // The upper block starts at table position 10: slot 246 takes colour 10 and slot 255
            // takes colour 19.
            s.entries[static_cast<size_t>(i)] = StaticColors()[static_cast<size_t>(i < 10 ? i : i - 236)];
        } else {
            s.slots[static_cast<size_t>(i)] = Slot::Free;
        }
    }
}

// Takes the lowest free slot between the static blocks first, so that the same palette laid out
// twice lands in the same places. The second pass can only find more when the static colours are
// given up and 1 to 9 and 246 to 254 are open too. The result is -1 when the table is full.
int FreeSlot(const SystemState& s)
{
    for (int i = 10; i < 246; ++i)
        if (s.slots[static_cast<size_t>(i)] == Slot::Free)
            return i;
    for (int i = 1; i < 255; ++i)
        if (s.slots[static_cast<size_t>(i)] == Slot::Free)
            return i;
    return -1;
}

// Reserved entries are passed over even when the colour agrees, since AnimatePalette may change
// them at any moment and a palette sharing the slot would change colour with them.
int ExactMatch(const SystemState& s, const PALETTEENTRY& e)
{
    for (int i = 0; i < 256; ++i) {
        const PALETTEENTRY& x = s.entries[static_cast<size_t>(i)];
        if (s.slots[static_cast<size_t>(i)] != Slot::Free && x.peRed == e.peRed && x.peGreen == e.peGreen &&
            x.peBlue == e.peBlue && (x.peFlags & PC_RESERVED) == 0)
            return i;
    }
    return -1;
}

// Smallest squared distance over the entries in use that are not reserved; the lower index wins a
// tie. For RGB(130, 0, 0), the static entry 1 (128, 0, 0) is at distance 4. Slot 0 is the answer
// if nothing qualifies.
int NearestUsed(const SystemState& s, COLORREF c)
{
    int best = 0;
    long bestDistance = -1;
    for (int i = 0; i < 256; ++i) {
        const PALETTEENTRY& x = s.entries[static_cast<size_t>(i)];
        if (s.slots[static_cast<size_t>(i)] == Slot::Free || (x.peFlags & PC_RESERVED))
            continue;
        const long dr = x.peRed - GetRValue(c), dg = x.peGreen - GetGValue(c), db = x.peBlue - GetBValue(c);
        const long d = dr * dr + dg * dg + db * db;
        if (bestDistance < 0 || d < bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    return best;
}

// Compares whole entries, flags included, so a slot that becomes reserved counts as changed even
// if its colour stays.
int Changes(const std::array<PALETTEENTRY, 256>& a, const std::array<PALETTEENTRY, 256>& b)
{
    int n = 0;
    for (size_t i = 0; i < 256; ++i)
        if (std::memcmp(&a[i], &b[i], sizeof(PALETTEENTRY)) != 0)
            ++n;
    return n;
}

// Gives each logical entry a system slot and returns how many system entries changed. An entry
// tries an exact match, then a free slot, then the nearest colour in use. After a fresh layout,
// black shares slot 0, (10, 20, 30) takes slot 10, and a second (10, 20, 30) shares slot 10, or
// takes 11 if it is marked PC_NOCOLLAPSE.
UINT Realize(DeviceContext& dc, HPALETTE handle, PaletteObject& pal)
{
    SystemState& s = Sys();
    const int depth = ScreenPixmap().depth;
    // Only an 8-bit screen has entries to hand out. Elsewhere, and for the default palette, a
    // current map is enough and the system palette stays as it is.
    if (depth != 8 || handle == DefaultPalette()) {
        EnsureMapped(pal);
        return 0;
    }
    // The query can only demote a window's context to background; one selected as background is
    // never promoted.
    bool foreground = !dc.state.paletteBackground;
    if (foreground && dc.windowDC && s.foregroundQuery)
        foreground = s.foregroundQuery(dc.window);
    if (foreground && s.foreground == handle && pal.realized && pal.epoch == s.epoch)
        return 0;
    if (!foreground && pal.realized && pal.epoch == s.epoch)
        return 0;

    // Must be copied before the layout below, as it serves both for the count of changes and as
    // the earlier palette for UpdateColors.
    const std::array<PALETTEENTRY, 256> before = s.entries;
    if (foreground) {
        LayOutStatics(s);
        if (PaletteObject* old = LookupPalette(s.foreground); old && s.foreground != handle)
            old->foreground = false;
        s.foreground = handle;
    }
    pal.map.assign(pal.entries.size(), 0);
    for (size_t i = 0; i < pal.entries.size(); ++i) {
        const PALETTEENTRY& e = pal.entries[i];
        int slot = -1;
        // An explicit entry names a system index instead of a colour: peRed 5 maps to slot 5. It
        // claims nothing and leaves the slot's state alone.
        if (e.peFlags & PC_EXPLICIT) {
            slot = (e.peRed | (e.peGreen << 8)) & 0xFF;
        } else {
            if (!(e.peFlags & (PC_RESERVED | PC_NOCOLLAPSE)))
                slot = ExactMatch(s, e);
            if (slot < 0) {
                slot = FreeSlot(s);
                if (slot >= 0) {
                    s.entries[static_cast<size_t>(slot)] = e;
                    // Only the reserved flag is kept, because it is what the matching functions
                    // and AnimatePalette test. An entry with PC_NOCOLLAPSE can thus still be
                    // shared by later entries that allow it.
                    s.entries[static_cast<size_t>(slot)].peFlags = e.peFlags & PC_RESERVED;
                    s.slots[static_cast<size_t>(slot)] = Slot::Taken;
                } else {
                    // No slot is left, so the entry shares one. A reserved entry that ends here
                    // has no slot of its own, and AnimatePalette will not alter the shared one.
                    slot = NearestUsed(s, RGB(e.peRed, e.peGreen, e.peBlue));
                }
            }
        }
        pal.map[i] = static_cast<BYTE>(slot);
    }
    const int changed = Changes(before, s.entries);
    if (foreground) {
        // Every other palette maps afresh against the new layout.
        ++s.epoch;
    }
    pal.realized = true;
    pal.foreground = foreground;
    // Taken after the increment above, so this palette's own map stays current while the others
    // become outdated. A background realisation fills free slots only, so it leaves the epoch and
    // the other maps valid.
    pal.epoch = s.epoch;
    pal.version = NewPaletteVersion();
    if (changed > 0) {
        s.previous = before;
        AddPaletteDamage();
        if (s.changed)
            s.changed(dc.windowDC ? dc.window : HWND{});
    }
    return static_cast<UINT>(changed);
}

} // namespace

std::array<PALETTEENTRY, 256>& SystemEntries()
{
    return Sys().entries;
}

// The position in the 20-colour table becomes a system index: white is position 19 and gives 255.
Pixel NearestStatic(COLORREF color)
{
    return StaticSlot(NearestIndex(StaticColors(), color));
}

// Rebuilds an outdated map by nearest match without claiming slots or changing the system palette.
// The size test catches a palette whose entries were resized since its map was made.
void EnsureMapped(PaletteObject& pal)
{
    SystemState& s = Sys();
    if (pal.realized && pal.epoch == s.epoch && pal.map.size() == pal.entries.size())
        return;
    pal.map.resize(pal.entries.size());
    for (size_t i = 0; i < pal.entries.size(); ++i) {
        const PALETTEENTRY& e = pal.entries[i];
        if (e.peFlags & PC_EXPLICIT)
            pal.map[i] = static_cast<BYTE>(e.peRed);
        else
            pal.map[i] = static_cast<BYTE>(NearestUsed(s, RgbOf(e)));
    }
    pal.realized = true;
    pal.foreground = false;
    pal.epoch = s.epoch;
    pal.version = NewPaletteVersion();
}

// Created on the first call and shared afterwards. Each call also renews its epoch, so
// EnsureMapped keeps the fixed map instead of matching it again.
HPALETTE DefaultPalette()
{
    static HPALETTE palette;
    if (!palette) {
        PaletteObject p;
        p.entries.assign(StaticColors().begin(), StaticColors().end());
        for (int i = 0; i < 20; ++i)
            p.map.push_back(static_cast<BYTE>(StaticSlot(i)));
        p.realized = true;
        p.epoch = 0;
        palette = Add<HPALETTE>(std::move(p));
        MarkStock(palette.value());
    }
    // The default palette always maps to the static colours.
    if (PaletteObject* p = LookupPalette(palette))
        p->epoch = Sys().epoch;
    return palette;
}

// The new epoch makes existing maps outdated, and setting previous to the new table leaves
// UpdateColors no earlier layout to translate from.
void ResetSystemPaletteForDepth(int)
{
    SystemState& s = Sys();
    LayOutStatics(s);
    s.previous = s.entries;
    s.foreground = HPALETTE{};
    ++s.epoch;
}

void SetForegroundQuery(ForegroundQuery query)
{
    Sys().foregroundQuery = query;
}
void SetPaletteChangedNotify(PaletteChangedNotify notify)
{
    Sys().changed = notify;
}

// Ends the foreground palette's hold and tells whether any system entry changed. The epoch moves
// on even without a change, because the slots were released and old maps may point into them.
bool ResetSystemPalette()
{
    SystemState& s = Sys();
    const std::array<PALETTEENTRY, 256> before = s.entries;
    LayOutStatics(s);
    if (PaletteObject* old = LookupPalette(s.foreground))
        old->foreground = false;
    s.foreground = HPALETTE{};
    ++s.epoch;
    const bool changed = Changes(before, s.entries) > 0;
    if (changed) {
        s.previous = before;
        if (ScreenPixmap().depth == 8)
            AddPaletteDamage();
    }
    return changed;
}

} // namespace gdi

using namespace gdi;

// The new palette has no map yet; Realize or EnsureMapped builds it on first use. A null pointer
// or a count of zero gives a null handle.
HPALETTE CreatePalette(const LOGPALETTE* palette)
{
    return edge::Guarded(
        [&]() -> HPALETTE {
            if (!palette || palette->palNumEntries == 0)
                return HPALETTE{};
            PaletteObject p;
            p.entries.assign(palette->palPalEntry, palette->palPalEntry + palette->palNumEntries);
            p.version = NewPaletteVersion();
            return Add<HPALETTE>(std::move(p));
        },
        [] { return HPALETTE{}; });
}

// Only stores the palette and the background flag, which Realize reads later; no system entry
// changes here. The result is the palette selected before, or null on failure.
HPALETTE SelectPalette(HDC hdc, HPALETTE palette, BOOL background)
{
    return edge::Guarded(
        [&]() -> HPALETTE {
            if (!LookupPalette(palette))
                return HPALETTE{};
            if (Recording(hdc) && !RecordSelectPalette(hdc, palette))
                return HPALETTE{};
            DeviceContext* dc = LookupDC(hdc);
            if (!dc)
                return HPALETTE{};
            dc->state.paletteBackground = background != FALSE;
            return std::exchange(dc->state.palette, palette);
        },
        [] { return HPALETTE{}; });
}

UINT RealizePalette(HDC hdc)
{
    return edge::Guarded(
        [&]() -> UINT {
            // Zero is a valid result, meaning that no system entry changed, so failure needs a
            // value of its own.
            constexpr UINT kFailed = static_cast<UINT>(-1);
            return RecordOrDo(hdc, META_REALIZEPALETTE, {}, UINT{0}, kFailed, [&](DeviceContext& dc) {
                PaletteObject* pal = LookupPalette(dc.state.palette);
                return pal ? Realize(dc, dc.state.palette, *pal) : kFailed;
            });
        },
        [] { return UINT{0}; });
}

// Changes the colours of reserved entries in place. On an 8-bit screen with a current map the
// system entry follows, so pixels already drawn change colour without being redrawn.
void AnimatePalette(HPALETTE palette, UINT start, UINT count, const PALETTEENTRY* entries)
{
    PaletteObject* pal = LookupPalette(palette);
    if (!pal || !entries || start >= pal->entries.size())
        return;
    // start is known to be below the size here, so the subtraction cannot wrap: 256 entries, start
    // 250 and count 10 leave 6.
    count = std::min<UINT>(count, static_cast<UINT>(pal->entries.size()) - start);
    SystemState& s = Sys();
    const bool live =
        ScreenPixmap().depth == 8 && pal->realized && pal->epoch == s.epoch && pal->map.size() == pal->entries.size();
    bool changed = false;
    for (UINT i = 0; i < count; ++i) {
        PALETTEENTRY& e = pal->entries[start + i];
        if (!(e.peFlags & PC_RESERVED))
            continue;
        pal->version = NewPaletteVersion();
        e.peRed = entries[i].peRed;
        e.peGreen = entries[i].peGreen;
        e.peBlue = entries[i].peBlue;
        if (!live)
            continue;
        const BYTE slot = pal->map[start + i];
        PALETTEENTRY& se = s.entries[slot];
        // The map may lead to a static or shared slot, which other palettes rely on; only a taken,
        // reserved slot may be overwritten.
        if (s.slots[slot] == Slot::Taken && (se.peFlags & PC_RESERVED) &&
            (se.peRed != e.peRed || se.peGreen != e.peGreen || se.peBlue != e.peBlue)) {
            se = {e.peRed, e.peGreen, e.peBlue, PC_RESERVED};
            changed = true;
        }
    }
    if (changed)
        AddPaletteDamage();
}

UINT SetPaletteEntries(HPALETTE palette, UINT start, UINT count, const PALETTEENTRY* entries)
{
    return edge::Guarded(
        [&]() -> UINT {
            PaletteObject* pal = LookupPalette(palette);
            if (!pal || !entries || start >= pal->entries.size() || palette == DefaultPalette())
                return 0;
            count = std::min<UINT>(count, static_cast<UINT>(pal->entries.size()) - start);
            std::copy(entries, entries + count, pal->entries.begin() + start);
            // Forces a new map at the next use, even though the epoch has not moved.
            pal->realized = false;
            pal->version = NewPaletteVersion();
            return count;
        },
        [] { return UINT{0}; });
}

UINT GetPaletteEntries(HPALETTE palette, UINT start, UINT count, PALETTEENTRY* entries)
{
    PaletteObject* pal = LookupPalette(palette);
    if (!pal)
        return 0;
    // Without a buffer the call returns the size of the palette, whatever start and count are.
    if (!entries)
        return static_cast<UINT>(pal->entries.size());
    if (start >= pal->entries.size())
        return 0;
    count = std::min<UINT>(count, static_cast<UINT>(pal->entries.size()) - start);
    std::copy(pal->entries.begin() + start, pal->entries.begin() + start + count, entries);
    return count;
}

UINT GetNearestPaletteIndex(HPALETTE palette, COLORREF color)
{
    PaletteObject* pal = LookupPalette(palette);
    if (!pal || pal->entries.empty())
        return 0;
    return static_cast<UINT>(NearestIndex(pal->entries, color & 0xFFFFFF));
}

BOOL ResizePalette(HPALETTE palette, UINT entries)
{
    return edge::Guarded(
        [&]() -> BOOL {
            PaletteObject* pal = LookupPalette(palette);
            if (!pal || entries == 0 || palette == DefaultPalette())
                return FALSE;
            // Added entries are black without flags; shrinking drops entries from the end. The map
            // keeps its old length until it is rebuilt.
            pal->entries.resize(entries, PALETTEENTRY{0, 0, 0, 0});
            pal->realized = false;
            pal->version = NewPaletteVersion();
            return TRUE;
        },
        [] { return FALSE; });
}

UINT GetSystemPaletteEntries(HDC hdc, UINT start, UINT count, PALETTEENTRY* entries)
{
    if (!LookupDC(hdc) || ScreenPixmap().depth != 8)
        return 0;
    if (!entries)
        return 256;
    if (start >= 256)
        return 0;
    count = std::min<UINT>(count, 256 - start);
    for (UINT i = 0; i < count; ++i) {
        entries[i] = Sys().entries[start + i];
        // The reserved flag is internal bookkeeping here, so callers get plain colours.
        entries[i].peFlags = 0;
    }
    return count;
}

// Translates the pixels inside the clip from the palette before the latest change to the nearest
// colours of the present one, without the program drawing again.
int UpdateColors(HDC hdc)
{
    DeviceContext* dc = LookupDC(hdc);
    if (!dc || !IsScreen(*dc))
        return 0;
    Pixmap& screen = ScreenPixmap();
    if (screen.depth != 8)
        return 1;
    SystemState& s = Sys();
    std::array<BYTE, 256> remap{};
    // All 256 answers are worked out first, so each pixel costs one table lookup instead of a
    // search through the palette.
    for (int i = 0; i < 256; ++i)
        remap[static_cast<size_t>(i)] = static_cast<BYTE>(NearestUsed(s, RgbOf(s.previous[static_cast<size_t>(i)])));
    const Region& clip = ClipOf(*dc);
    for (const Band& band : clip.bands())
        for (int y = band.top; y < band.bottom; ++y) {
            BYTE* row = screen.row(y);
            for (const Span& sp : band.spans)
                for (int x = sp.left; x < sp.right; ++x)
                    row[x] = remap[row[x]];
        }
    Touched(*dc, clip.bounds());
    return 1;
}
