// Device contexts: making and freeing them, their state and saved states, what they draw on, their clip, and
// what their device can do.
#include "dc.h"

#include "export_guard.h"
#include "metafile.h"
#include "palette.h"
#include "printing.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace gdi {

namespace {

// Handles of the living contexts, for searches across all of them. NewContext adds to the list and
// FreeContext takes away.
std::vector<HDC>& Contexts()
{
    static std::vector<HDC> list;
    return list;
}

} // namespace

DeviceContext::DeviceContext() = default;
DeviceContext::~DeviceContext() = default;

// Makes a context and leaves it owned by the object table; the returned pointer is only borrowed
// and ends with FreeContext. Null means that no handle was to be had.
DeviceContext* NewContext(DeviceKind kind)
{
    MakeStockObjects();
    auto owned = std::make_unique<DeviceContext>();
    DeviceContext* dc = owned.get();
    dc->kind = kind;
    // Room in the list first, so that a context with a handle is always in it.
    Contexts().reserve(Contexts().size() + 1);
    const WORD h = AddObject(Object(std::move(owned)));
    if (h == 0)
        return nullptr;
    dc->handle = HDC(h);
    Contexts().push_back(dc->handle);
    try {
        // The first memory context makes the shared default bitmap.
        SetDefaultState(*dc);
        SelectDefaults(*dc);
    } catch (...) {
        // The context already has a handle and a place in the list, so a failure here must undo
        // both before it is passed on.
        FreeContext(dc);
        throw;
    }
    return dc;
}

void FreeContext(DeviceContext* dc)
{
    if (!dc)
        return;
    // Copied first, because removing the object destroys the context that dc points to.
    const HDC h = dc->handle;
    // The bitmap is released only if it names this context as its holder; otherwise it would stay
    // marked as selected in a context that is gone.
    if (BitmapObject* b = LookupBitmap(dc->state.bitmap); b && b->selectedIn == h)
        b->selectedIn = HDC{};
    std::erase(Contexts(), h);
    RemoveObject(h.value());
}

void SetDefaultState(DeviceContext& dc)
{
    // The bitmap outlives the reset: it is the surface of a memory context and notes on its side
    // where it is selected, so dropping the handle here would leave the two disagreeing.
    const HBITMAP bitmap = dc.state.bitmap;
    dc.state = DCState{};
    dc.state.bitmap = bitmap;
    dc.saved.clear();
    ClipChanged(dc);
}

// The pixels a context draws on, looked up anew on each call, since the selected bitmap can
// change. Null for information and metafile contexts, and for a memory context whose bitmap is not
// found, so callers have to test it.
Pixmap* Target(DeviceContext& dc)
{
    switch (dc.kind) {
    case DeviceKind::Display: return &ScreenPixmap();
    case DeviceKind::Memory: {
        BitmapObject* b = LookupBitmap(dc.state.bitmap);
        return b ? &b->pixels : nullptr;
    }
    case DeviceKind::Printer: return PageOf(dc);
    default: return nullptr;
    }
}

int TargetDepth(DeviceContext& dc)
{
    if (Pixmap* p = Target(dc))
        return p->depth;
    // Without pixels, the depth noted for the device counts, and failing that the screen's.
    if (dc.infoDepth)
        return dc.infoDepth;
    return ScreenPixmap().depth;
}

bool IsScreen(DeviceContext& dc)
{
    return dc.kind == DeviceKind::Display;
}

// Brings a window context's visible area up to date when the generation has moved on, and marks
// the clip as stale. It does not compute the clip; ClipOf calls this first and then does so.
void RefreshVisible(DeviceContext& dc)
{
    if (!dc.windowDC) {
        // A screen context follows the screen's size.
        if (dc.kind == DeviceKind::Display && dc.visibleGeneration != VisibleGeneration()) {
            dc.visibleGeneration = VisibleGeneration();
            dc.clipKnown = false;
        }
        return;
    }
    // Both tests are needed: an area that stayed unknown is asked for again even if the generation
    // is the same.
    if (dc.visibleKnown && dc.visibleGeneration == VisibleGeneration())
        return;
    dc.visibleGeneration = VisibleGeneration();
    const AreaFound found = QueryVisibleArea(dc);
    // An area that could not be worked out draws nothing until it is asked for again, before the next drawing.
    dc.visibleKnown = found != AreaFound::Unknown;
    // Anything but a shown area blocks drawing, whether the window is hidden or the answer is
    // unknown.
    dc.drawsNothing = found != AreaFound::Shown;
    dc.clipKnown = false;
}

bool FetchVisibleArea(HDC hdc)
{
    DeviceContext* dc = LookupDC(hdc);
    if (!dc)
        return false;
    RefreshVisible(*dc);
    return dc->visibleKnown;
}

void ClipChanged(DeviceContext& dc)
{
    dc.clipKnown = false;
}

// The region that drawing may touch, in target coordinates: the target's rectangle, cut by the
// window's visible area and by the application's clip. The reference is to the context's own
// cached region, so a later call may change what it shows.
const Region& ClipOf(DeviceContext& dc)
{
    // Must come before the test of clipKnown, because it may clear that flag.
    RefreshVisible(dc);
    if (dc.clipKnown)
        return dc.clip;
    Pixmap* target = Target(dc);
    if (!target || dc.drawsNothing) {
        dc.clip.clear();
        // An empty clip may be cached even for an unknown area: the next call finds visibleKnown
        // still false and clears clipKnown again.
        dc.clipKnown = true;
        return dc.clip;
    }
    // Known only once worked out whole: a clip left from before a failure may reach beyond the window.
    Region r(target->rect());
    if (dc.windowDC)
        r = r.intersect(dc.visible);
    // The application's clip is relative to the context's origin and is moved on a copy: with an
    // origin of (100, 50), its point (0, 0) becomes (100, 50) of the target. The stored clip must
    // stay unmoved for the next computation.
    if (dc.state.clip) {
        Region app = *dc.state.clip;
        app.offset(dc.origin.x, dc.origin.y);
        r = r.intersect(app);
    }
    dc.clip = std::move(r);
    dc.clipKnown = true;
    return dc.clip;
}

// Tells whether a pen, brush, font, palette or bitmap is in use. Saved states count too, since
// RestoreDC can bring their handles back into use.
bool SelectedInAnyContext(WORD handle)
{
    for (HDC h : Contexts()) {
        DeviceContext* dc = LookupDC(h);
        if (!dc)
            continue;
        auto uses = [&](const DCState& s) {
            return s.pen.value() == handle || s.brush.value() == handle || s.font.value() == handle ||
                   s.palette.value() == handle || s.bitmap.value() == handle;
        };
        if (uses(dc->state) || std::any_of(dc->saved.begin(), dc->saved.end(), uses))
            return true;
    }
    return false;
}

int DrawingCaps(int index)
{
    switch (index) {
    case CURVECAPS:
        return CC_CIRCLES | CC_PIE | CC_CHORD | CC_ELLIPSES | CC_WIDE | CC_STYLED | CC_INTERIORS | CC_ROUNDRECT;
    case LINECAPS: return LC_POLYLINE | LC_WIDE | LC_STYLED | LC_INTERIORS;
    case POLYGONALCAPS:
        return PC_POLYGON | PC_RECTANGLE | PC_WINDPOLYGON | PC_SCANLINE | PC_WIDE | PC_STYLED | PC_INTERIORS;
    case TEXTCAPS: return TC_CP_STROKE | TC_CR_90 | TC_IA_ABLE | TC_UA_ABLE | TC_SO_ABLE | TC_RA_ABLE;
    case CLIPCAPS: return CP_RECTANGLE;
    case RASTERCAPS:
        return RC_BITBLT | RC_BITMAP64 | RC_GDI20_OUTPUT | RC_DI_BITMAP | RC_DIBTODEV | RC_BIGFONT | RC_STRETCHBLT |
               RC_STRETCHDIB;
    default: return 0;
    }
}

} // namespace gdi

using namespace gdi;

// ---------------------------------------------------------------------------------------------------------------
// Exports.

HDC CreateDC(LPCSTR driver, LPCSTR device, LPCSTR port, const void* initData)
{
    return edge::Guarded(
        [&]() -> HDC {
            // Only these two spellings mean the screen; any other name, or none, goes to the
            // printer side.
            if (driver && (std::strcmp(driver, "DISPLAY") == 0 || std::strcmp(driver, "display") == 0)) {
                DeviceContext* dc = NewContext(DeviceKind::Display);
                return dc ? dc->handle : HDC{};
            }
            return CreatePrinterContext(driver, device, port, static_cast<const DEVMODE*>(initData), false);
        },
        [] { return HDC{}; });
}

HDC CreateIC(LPCSTR driver, LPCSTR device, LPCSTR port, const void* initData)
{
    return edge::Guarded(
        [&]() -> HDC {
            if (driver && (std::strcmp(driver, "DISPLAY") == 0 || std::strcmp(driver, "display") == 0)) {
                // An information context has no target, so it answers questions but has no pixels
                // to draw on.
                DeviceContext* dc = NewContext(DeviceKind::Information);
                return dc ? dc->handle : HDC{};
            }
            return CreatePrinterContext(driver, device, port, static_cast<const DEVMODE*>(initData), true);
        },
        [] { return HDC{}; });
}

HDC CreateCompatibleDC(HDC hdc)
{
    return edge::Guarded(
        [&]() -> HDC {
            DeviceContext* like = hdc ? LookupDC(hdc) : nullptr;
            // A null handle asks for a context like the screen's, while a handle that names no
            // context is an error.
            if (hdc && !like)
                return HDC{};
            const bool printer =
                like && (like->kind == DeviceKind::Printer || (like->kind == DeviceKind::Information && like->job));
            // Copied before the context is made, so that nothing can fail once it has a handle.
            std::string device = printer ? like->device : std::string();
            DeviceContext* dc = NewContext(DeviceKind::Memory);
            if (!dc)
                return HDC{};
            if (printer) {
                // The device name makes GetDeviceCaps answer for the printer, although this
                // context draws into a bitmap.
                dc->device = std::move(device);
                dc->infoDepth = like->infoDepth;
            }
            return dc->handle;
        },
        [] { return HDC{}; });
}

BOOL DeleteDC(HDC hdc)
{
    DeviceContext* dc = LookupDC(hdc);
    // A window's context is refused here and stays alive.
    if (!dc || dc->windowDC)
        return FALSE;
    FreeContext(dc);
    return TRUE;
}

int SaveDC(HDC hdc)
{
    return edge::Guarded(
        [&]() -> int {
            if (MetafileRecorder* rec = RecorderOf(hdc)) {
                // A recording has no states to copy; it notes the call and counts the levels,
                // which RestoreDC relies on.
                RecordSimple(hdc, META_SAVEDC, {});
                return ++rec->saveDepth;
            }
            DeviceContext* dc = LookupDC(hdc);
            if (!dc)
                return 0;
            // Levels count from 1, so the new size is also the number to pass to RestoreDC.
            dc->saved.push_back(dc->state);
            return static_cast<int>(dc->saved.size());
        },
        [] { return 0; });
}

BOOL RestoreDC(HDC hdc, int saved)
{
    return edge::Guarded(
        [&]() -> BOOL {
            if (MetafileRecorder* rec = RecorderOf(hdc)) {
                // Recorded relative to the levels of the recording, so that playing it leaves the player's own levels.
                const int back = saved < 0 ? -saved : rec->saveDepth - saved + 1;
                // With 3 levels saved, restoring level 2 gives back = 2: the recording holds -2
                // and one level remains. Level 0 or one not yet saved fails here before anything
                // is recorded.
                if (back < 1 || back > rec->saveDepth)
                    return FALSE;
                rec->saveDepth -= back;
                RecordSimple(hdc, META_RESTOREDC, {static_cast<WORD>(-back)});
                return TRUE;
            }
            DeviceContext* dc = LookupDC(hdc);
            if (!dc)
                return FALSE;
            const int depth = static_cast<int>(dc->saved.size());
            // A negative number counts from the newest level: at depth 3, -1 means level 3 and -3
            // means level 1.
            const int level = saved < 0 ? depth + 1 + saved : saved;
            if (level < 1 || level > depth)
                return FALSE;
            // Copied out before the list shrinks, because the restored level is dropped together
            // with those above it.
            DCState state = dc->saved[static_cast<size_t>(level - 1)];
            dc->saved.resize(static_cast<size_t>(level - 1));
            if (state.bitmap != dc->state.bitmap) {
                // The bitmap of the saved state is selected again only when it is still free for this context.
                BitmapObject* old = LookupBitmap(dc->state.bitmap);
                BitmapObject* next = LookupBitmap(state.bitmap);
                if (next && (!next->selectedIn || next->selectedIn == hdc)) {
                    if (old && old->selectedIn == hdc)
                        old->selectedIn = HDC{};
                    next->selectedIn = hdc;
                } else {
                    // If the saved bitmap is gone or now held by another context, the current one
                    // stays, and the rest of the state is restored all the same.
                    state.bitmap = dc->state.bitmap;
                }
            }
            dc->state = std::move(state);
            // The restored state may hold another clip or a bitmap of another size, so the cached
            // region no longer fits.
            ClipChanged(*dc);
            return TRUE;
        },
        [] { return FALSE; });
}

int GetDeviceCaps(HDC hdc, int index)
{
    DeviceContext* dc = LookupDC(hdc);
    if (!dc)
        return 0;
    // Contexts with a printer behind them answer for it, including memory contexts that
    // CreateCompatibleDC gave a device name. All others are described by the screen.
    if (dc->kind == DeviceKind::Printer || (dc->kind == DeviceKind::Information && !dc->device.empty()) ||
        (dc->kind == DeviceKind::Memory && !dc->device.empty()))
        return PrinterCaps(*dc, index);
    const Pixmap& screen = ScreenPixmap();
    const int depth = screen.depth;
    constexpr int dpi = 96;
    switch (index) {
    case DRIVERVERSION: return 0x030A;
    case TECHNOLOGY: return dc->kind == DeviceKind::Metafile ? DT_METAFILE : DT_RASDISPLAY;
    // Pixels to millimetres at 96 to the inch: 640 pixels give 169.33, rounded to 169.
    case HORZSIZE: return static_cast<int>(std::lround(screen.width * 25.4 / dpi));
    case VERTSIZE: return static_cast<int>(std::lround(screen.height * 25.4 / dpi));
    case HORZRES: return screen.width;
    case VERTRES: return screen.height;
    case BITSPIXEL: return depth;
    case PLANES: return 1;
    case NUMBRUSHES: return -1;
    // 4 bits give 16 pens and 8 bits give 256, whereas NUMCOLORS reports 20 at 8 bits, the same as
    // the reserved entries.
    case NUMPENS: return depth == 24 ? -1 : 1 << std::min(depth, 8);
    case NUMMARKERS:
    case NUMFONTS: return 0;
    case NUMCOLORS: return depth == 24 ? -1 : depth == 8 ? 20 : 1 << depth;
    case PDEVICESIZE: return static_cast<int>(sizeof(DeviceContext));
    case CURVECAPS:
    case LINECAPS:
    case POLYGONALCAPS:
    case TEXTCAPS:
    case CLIPCAPS: return DrawingCaps(index);
    // Flood filling and the palette flag are added here, outside the shared list; the palette flag
    // must agree with SIZEPALETTE, which is also non-zero only at 8 bits.
    case RASTERCAPS: return DrawingCaps(index) | RC_FLOODFILL | (depth == 8 ? RC_PALETTE : 0);
    case ASPECTX:
    case ASPECTY: return 10;
    // The diagonal of a 10 by 10 pixel, 14.14, as a whole number.
    case ASPECTXY: return 14;
    case LOGPIXELSX:
    case LOGPIXELSY: return dpi;
    case SIZEPALETTE: return depth == 8 ? 256 : 0;
    case NUMRESERVED: return depth == 8 ? 20 : 0;
    case COLORRES: return depth == 8 ? 24 : 0;
    default: return 0;
    }
}
