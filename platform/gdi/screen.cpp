// The screen's framebuffer, the damage the host shows, and the contexts of windows.
#include "surface.h"

#include "dc.h"
#include "palette.h"

#include <algorithm>
#include <new>

namespace gdi {

namespace {

// Holds the one screen, 640 x 480 at depth 24 until it is remade, for the drawing code and the
// host. Drawing reports the rectangles it touched, which are clipped and merged into a single box;
// the host is called when pending damage goes from nothing to something, and takes the box and the
// palette flag together. Window contexts get their visible region and origin from a registered
// provider, and a rising generation number marks what was fetched before as stale.
struct Screen {
    Pixmap pixels{640, 480, 24};
    Damage damage;
    DamageNotify notify = nullptr;
    VisibleAreaProvider provider = nullptr;
    unsigned generation = 1;
};

Screen& TheScreen()
{
    static Screen screen;
    return screen;
}

// An empty rectangle must stay out of the min and max: joining the initial {0, 0, 0, 0} with {100,
// 100, 110, 110} would otherwise give {0, 0, 110, 110}.
void Unite(RECT& a, const RECT& b)
{
    if (b.left >= b.right || b.top >= b.bottom)
        return;
    if (a.left >= a.right || a.top >= a.bottom) {
        a = b;
        return;
    }
    a = {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
}

// The caller reads wasEmpty before it adds its damage; afterwards the step from nothing to
// something can no longer be seen.
void Notify(bool wasEmpty)
{
    Screen& s = TheScreen();
    if (wasEmpty && s.notify)
        s.notify();
}

bool DamageEmpty(const Damage& d)
{
    return !d.paletteChanged && (d.bounds.left >= d.bounds.right || d.bounds.top >= d.bounds.bottom);
}

} // namespace

Pixmap& ScreenPixmap()
{
    return TheScreen().pixels;
}

void AddScreenDamage(const RECT& rect)
{
    Screen& s = TheScreen();
    const bool wasEmpty = DamageEmpty(s.damage);
    // A rectangle wholly off the screen comes out inverted, for example left 700 and right 640.
    // Unite ignores it, so it adds no damage and does not wake an idle host.
    const RECT clipped{std::max(rect.left, 0), std::max(rect.top, 0), std::min(rect.right, s.pixels.width),
                       std::min(rect.bottom, s.pixels.height)};
    Unite(s.damage.bounds, clipped);
    if (!DamageEmpty(s.damage))
        Notify(wasEmpty);
}

void AddPaletteDamage()
{
    Screen& s = TheScreen();
    if (s.pixels.depth == 24)
        return;
    const bool wasEmpty = DamageEmpty(s.damage);
    s.damage.paletteChanged = true;
    Notify(wasEmpty);
}

unsigned VisibleGeneration()
{
    return TheScreen().generation;
}

AreaFound QueryVisibleArea(DeviceContext& dc)
{
    Screen& s = TheScreen();
    // Cleared first, so that each way out without a shown area leaves the context nothing to draw
    // on.
    dc.visible.clear();
    dc.origin = {};
    if (!s.provider)
        return AreaFound::WindowGone;
    // The provider fills a region of the table so that it can use the ordinary region calls.
    HRGN scratch{};
    try {
        scratch = Add<HRGN>(RegionObject{});
    } catch (const std::bad_alloc&) {
        return AreaFound::Unknown;
    }
    if (!scratch)
        return AreaFound::Unknown;
    VisibleArea area{{}, scratch};
    const AreaFound found = s.provider(dc.handle, dc.window, dc.windowFlags, area);
    // The region is moved out before the scratch object is removed. For an answer other than Shown
    // the context keeps its empty region, though it still takes the origin.
    if (RegionObject* r = LookupRegion(scratch); r && found == AreaFound::Shown)
        dc.visible = std::move(r->region);
    RemoveObject(scratch.value());
    dc.origin = area.origin;
    return found;
}

bool SetScreenFormat(int width, int height, int depth)
{
    if (width < 1 || height < 1 || width > 32767 || height > 32767 ||
        (depth != 1 && depth != 4 && depth != 8 && depth != 24))
        return false;
    Screen& s = TheScreen();
    // The new pixels come first because AddScreenDamage clips to their size. Clearing the old
    // damage then makes the new damage count as the first, so the host is called even if it had
    // not taken the earlier damage.
    s.pixels = Pixmap(width, height, depth);
    ResetSystemPaletteForDepth(depth);
    s.damage = {};
    AddScreenDamage(s.pixels.rect());
    if (depth != 24)
        AddPaletteDamage();
    InvalidateVisibleRegions();
    return true;
}

ScreenFormat GetScreenFormat()
{
    const Pixmap& p = TheScreen().pixels;
    return {p.width, p.height, p.depth, p.stride};
}

const BYTE* ScreenRow(int y)
{
    const Pixmap& p = TheScreen().pixels;
    if (y < 0 || y >= p.height)
        return nullptr;
    return p.row(y);
}

void ScreenToRgb32(const RECT& area, std::uint32_t* out, int outStride)
{
    const Pixmap& p = TheScreen().pixels;
    // The output starts at the corner of the clipped rectangle: for an area with left -10, screen
    // column 0 goes to out[0], not out[10].
    const RECT r{std::max(area.left, 0), std::max(area.top, 0), std::min(area.right, p.width),
                 std::min(area.bottom, p.height)};
    if (!out || r.left >= r.right || r.top >= r.bottom)
        return;
    std::array<std::uint32_t, 256> lut{};
    if (p.depth != 24) {
        std::span<const PALETTEENTRY> table = TableOfDepth(p.depth);
        for (size_t i = 0; i < table.size(); ++i)
            lut[i] = (static_cast<std::uint32_t>(table[i].peRed) << 16) | (table[i].peGreen << 8) | table[i].peBlue;
    }
    for (int y = r.top; y < r.bottom; ++y) {
        const BYTE* src = p.row(y);
        std::uint32_t* dst = out + static_cast<size_t>(y - r.top) * static_cast<size_t>(outStride);
        if (p.depth == 24) {
            for (int x = r.left; x < r.right; ++x) {
                const BYTE* q = src + 3 * static_cast<size_t>(x);
                dst[x - r.left] = (static_cast<std::uint32_t>(q[2]) << 16) | (q[1] << 8) | q[0];
            }
        } else {
            for (int x = r.left; x < r.right; ++x)
                dst[x - r.left] = lut[src[x]];
        }
    }
}

Damage TakeDamage()
{
    Screen& s = TheScreen();
    Damage d = s.damage;
    s.damage = {};
    return d;
}

void SetDamageNotify(DamageNotify notify)
{
    TheScreen().notify = notify;
}

void SetVisibleAreaProvider(VisibleAreaProvider provider)
{
    TheScreen().provider = provider;
    // Areas fetched through the former provider no longer hold.
    InvalidateVisibleRegions();
}

void InvalidateVisibleRegions()
{
    Screen& s = TheScreen();
    // On overflow the count skips 0, so VisibleGeneration never returns it.
    if (++s.generation == 0)
        s.generation = 1;
}

void InvalidateVisibleRegion(HDC hdc)
{
    if (DeviceContext* dc = LookupDC(hdc))
        dc->visibleKnown = false;
}

HDC CreateWindowDC(HWND window, DWORD flags)
{
    DeviceContext* dc = NewContext(DeviceKind::Display);
    if (!dc)
        return HDC{};
    dc->windowDC = true;
    dc->window = window;
    dc->windowFlags = flags;
    return dc->handle;
}

void DestroyWindowDC(HDC hdc)
{
    DeviceContext* dc = LookupDC(hdc);
    if (dc && dc->windowDC)
        FreeContext(dc);
}

HWND WindowFromDC(HDC hdc)
{
    DeviceContext* dc = LookupDC(hdc);
    return dc && dc->windowDC ? dc->window : HWND{};
}

} // namespace gdi
