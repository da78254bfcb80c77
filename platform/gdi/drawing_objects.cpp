// The stock objects, and the calls common to every drawing object: SelectObject, DeleteObject, GetObject and
// UnrealizeObject.
#include "dc.h"
#include "export_guard.h"
#include "surface.h"

#include "fonts.h"
#include "metafile.h"
#include "palette.h"

#include <algorithm>
#include <cstring>

namespace gdi {

namespace {

// Builds the shared stock objects and routes the calls that act on a handle of whatever kind.
// MakeStockObjects fills one table, which GetStockObject builds on demand and SelectDefaults reads
// to set up a context. SelectObject finds the object's kind and hands pens, brushes, fonts and
// bitmaps to typed helpers, which swap the handle in the context's state and return the old one.
// The stock mark ties these together: DeleteObject refuses a marked handle, and SelectBitmap lets
// a marked bitmap sit in several contexts. Other bitmaps carry a selectedIn owner, which selection
// sets and deletion checks.
struct Stock {
    std::array<WORD, 17> handles{};
    bool made = false;
};

Stock& TheStock()
{
    static Stock stock;
    return stock;
}

HBITMAP DefaultBitmap()
{
    // Each memory context starts with a 1 x 1 monochrome bitmap, shared like a stock object.
    static HBITMAP bitmap;
    // Created on first use and marked as stock, so DeleteObject refuses it and SelectBitmap
    // records no owner for it; that lets many memory contexts hold the same handle.
    if (!bitmap) {
        BitmapObject b;
        b.pixels = Pixmap(1, 1, 1);
        bitmap = Add<HBITMAP>(std::move(b));
        MarkStock(bitmap.value());
    }
    return bitmap;
}

} // namespace

void MakeStockObjects()
{
    Stock& s = TheStock();
    if (s.made)
        return;
    // Set before the first object is added, so a nested call made while the table is being filled
    // returns at once instead of creating a second set.
    s.made = true;
    auto brush = [](COLORREF c, int style) {
        BrushObject b;
        b.style = style;
        b.color = c;
        return AddObject(Object(b));
    };
    s.handles[WHITE_BRUSH] = brush(RGB(255, 255, 255), BS_SOLID);
    s.handles[LTGRAY_BRUSH] = brush(RGB(192, 192, 192), BS_SOLID);
    s.handles[GRAY_BRUSH] = brush(RGB(128, 128, 128), BS_SOLID);
    s.handles[DKGRAY_BRUSH] = brush(RGB(64, 64, 64), BS_SOLID);
    s.handles[BLACK_BRUSH] = brush(RGB(0, 0, 0), BS_SOLID);
    s.handles[NULL_BRUSH] = brush(0, BS_NULL);
    s.handles[WHITE_PEN] = AddObject(Object(PenObject{PS_SOLID, 0, RGB(255, 255, 255)}));
    s.handles[BLACK_PEN] = AddObject(Object(PenObject{PS_SOLID, 0, RGB(0, 0, 0)}));
    s.handles[NULL_PEN] = AddObject(Object(PenObject{PS_NULL, 0, 0}));
    for (int index :
         {OEM_FIXED_FONT, ANSI_FIXED_FONT, ANSI_VAR_FONT, SYSTEM_FONT, DEVICE_DEFAULT_FONT, SYSTEM_FIXED_FONT}) {
        FontObject f;
        f.log = StockFontLog(index);
        s.handles[static_cast<size_t>(index)] = AddObject(Object(f));
    }
    s.handles[DEFAULT_PALETTE] = DefaultPalette().value();
    // Index 9 is assigned nowhere above, so its slot keeps the zero handle and GetStockObject(9)
    // gives a null handle.
    for (WORD h : s.handles)
        MarkStock(h);
}

// Reads the table without building it, so MakeStockObjects must have run first; otherwise pen,
// brush and font would be null handles.
void SelectDefaults(DeviceContext& dc)
{
    Stock& s = TheStock();
    dc.state.pen = HPEN(s.handles[BLACK_PEN]);
    dc.state.brush = HBRUSH(s.handles[WHITE_BRUSH]);
    dc.state.font = HFONT(s.handles[SYSTEM_FONT]);
    dc.state.palette = DefaultPalette();
    if (dc.kind == DeviceKind::Memory && !dc.state.bitmap)
        dc.state.bitmap = DefaultBitmap();
}

} // namespace gdi

using namespace gdi;

static HPEN SelectPen(HDC hdc, HPEN pen)
{
    // The type check comes before recording, so a handle that is no pen leaves neither a record
    // nor a changed state.
    if (!LookupPen(pen))
        return HPEN{};
    // A metafile context records the selection and keeps track of it, so the object replaced comes back.
    if (Recording(hdc) && !RecordSelect(hdc, pen))
        return HPEN{};
    DeviceContext* dc = LookupDC(hdc);
    if (!dc)
        return HPEN{};
    return std::exchange(dc->state.pen, pen);
}

static HBRUSH SelectBrush(HDC hdc, HBRUSH brush)
{
    if (!LookupBrush(brush))
        return HBRUSH{};
    // A metafile context records the selection and keeps track of it, so the object replaced comes back.
    if (Recording(hdc) && !RecordSelect(hdc, brush))
        return HBRUSH{};
    DeviceContext* dc = LookupDC(hdc);
    if (!dc)
        return HBRUSH{};
    return std::exchange(dc->state.brush, brush);
}

static HFONT SelectFont(HDC hdc, HFONT font)
{
    if (!LookupFont(font))
        return HFONT{};
    // A metafile context records the selection and keeps track of it, so the object replaced comes back.
    if (Recording(hdc) && !RecordSelect(hdc, font))
        return HFONT{};
    DeviceContext* dc = LookupDC(hdc);
    if (!dc)
        return HFONT{};
    return std::exchange(dc->state.font, font);
}

static HBITMAP SelectBitmap(HDC hdc, HBITMAP bitmap)
{
    DeviceContext* dc = LookupDC(hdc);
    BitmapObject* b = LookupBitmap(bitmap);
    if (!dc || !b || dc->kind != DeviceKind::Memory)
        return HBITMAP{};
    // An owner counts only while its context still exists, so a bitmap whose selectedIn names a
    // deleted context can be selected again. Reselecting it in the same context is allowed too.
    if (b->selectedIn && b->selectedIn != hdc && LookupDC(b->selectedIn) && !IsStockObject(bitmap.value()))
        return HBITMAP{};
    const HBITMAP old = dc->state.bitmap;
    // The old bitmap is released before the new one is claimed. When both are the same bitmap, the
    // reverse order would wipe the claim just made.
    if (BitmapObject* ob = LookupBitmap(old); ob && ob->selectedIn == hdc)
        ob->selectedIn = HDC{};
    if (!IsStockObject(bitmap.value()))
        b->selectedIn = hdc;
    dc->state.bitmap = bitmap;
    // A new surface: the clip is relative to it.
    dc->state.clip.reset();
    ClipChanged(*dc);
    return old;
}

HGDIOBJ SelectObject(HDC hdc, HGDIOBJ object)
{
    return edge::Guarded(
        [&]() -> HGDIOBJ {
            Object* o = LookupObject(object.value());
            if (!o)
                return HGDIOBJ{};
            if (std::holds_alternative<PenObject>(*o))
                return SelectPen(hdc, HPEN(object.value()));
            if (std::holds_alternative<BrushObject>(*o))
                return SelectBrush(hdc, HBRUSH(object.value()));
            if (std::holds_alternative<FontObject>(*o))
                return SelectFont(hdc, HFONT(object.value()));
            if (std::holds_alternative<BitmapObject>(*o))
                return SelectBitmap(hdc, HBITMAP(object.value()));
            if (std::holds_alternative<RegionObject>(*o)) {
                // A region has no previous handle to give back: the integer result of
                // SelectClipRgn is returned in the shape of a handle, so callers must not select
                // or delete it.
                const int result = SelectClipRgn(hdc, HRGN(object.value()));
                return HGDIOBJ(static_cast<WORD>(result));
            }
            return HGDIOBJ{};
        },
        [] { return HGDIOBJ{}; });
}

BOOL DeleteObject(HGDIOBJ object)
{
    return edge::Guarded(
        [&]() -> BOOL {
            const WORD h = object.value();
            Object* o = LookupObject(h);
            if (!o || IsStockObject(h) || std::holds_alternative<std::unique_ptr<DeviceContext>>(*o) ||
                std::holds_alternative<MetafileObject>(*o))
                return FALSE;
            // A selectedIn left over from a context that no longer exists does not block deletion.
            if (auto* b = std::get_if<BitmapObject>(o); b && b->selectedIn && LookupDC(b->selectedIn))
                return FALSE;
            if (!std::holds_alternative<RegionObject>(*o) && SelectedInAnyContext(h))
                return FALSE;
            // Recorders are told while the handle still names the object, so this must stay ahead
            // of RemoveObject.
            ForgetObjectInRecorders(object);
            RemoveObject(h);
            return TRUE;
        },
        [] { return FALSE; });
}

namespace gdi {

// Borrows the stock mark to make DeleteObject refuse the handle until ReleaseSystemObject is
// called. A handle that names no object is ignored.
void KeepForSystem(HGDIOBJ object)
{
    if (LookupObject(object.value()))
        MarkStock(object.value());
}

void ReleaseSystemObject(HGDIOBJ object)
{
    // The mark has to go first, because DeleteObject returns FALSE for anything still marked as
    // stock.
    UnmarkStock(object.value());
    DeleteObject(object);
}

} // namespace gdi

HGDIOBJ GetStockObject(int index)
{
    return edge::Guarded(
        [&]() -> HGDIOBJ {
            MakeStockObjects();
            if (index < 0 || index >= static_cast<int>(TheStock().handles.size()))
                return HGDIOBJ{};
            return HGDIOBJ(TheStock().handles[static_cast<size_t>(index)]);
        },
        [] { return HGDIOBJ{}; });
}

int GetObject(HGDIOBJ object, int size, void* buffer)
{
    Object* o = LookupObject(object.value());
    if (!o || size < 0)
        return 0;
    auto copy = [&](const auto& record) {
        // With no buffer the caller learns the full record size, whatever size was passed, as long
        // as it is not negative.
        if (!buffer)
            return static_cast<int>(sizeof(record));
        // A short buffer gets the leading bytes only: size 4 copies 4 bytes and returns 4.
        const int n = std::min(size, static_cast<int>(sizeof(record)));
        std::memcpy(buffer, &record, static_cast<size_t>(n));
        return n;
    };
    if (auto* p = std::get_if<PenObject>(o)) {
        LOGPEN lp{static_cast<WORD>(p->style), {static_cast<std::int16_t>(p->width), 0}, p->color};
        return copy(lp);
    }
    if (auto* b = std::get_if<BrushObject>(o)) {
        LOGBRUSH lb{static_cast<WORD>(b->style), b->color, static_cast<std::int16_t>(b->hatch)};
        return copy(lb);
    }
    if (auto* f = std::get_if<FontObject>(o))
        return copy(f->log);
    if (auto* b = std::get_if<BitmapObject>(o)) {
        // Depth counts all planes together, so 4 bits over 4 planes is reported as 1 bit per
        // plane, and the stride is worked out from that figure.
        const int bitsPerPlane = b->pixels.depth / b->planes;
        BITMAP bm{0,
                  b->pixels.width,
                  b->pixels.height,
                  DeviceStride(b->pixels.width, bitsPerPlane),
                  static_cast<BYTE>(b->planes),
                  static_cast<BYTE>(bitsPerPlane),
                  nullptr};
        return copy(bm);
    }
    if (auto* p = std::get_if<PaletteObject>(o)) {
        // For a palette only the number of entries is returned, as one WORD; the colours are not.
        const WORD count = static_cast<WORD>(p->entries.size());
        return copy(count);
    }
    return 0;
}

BOOL UnrealizeObject(HGDIOBJ object)
{
    Object* o = LookupObject(object.value());
    if (!o)
        return FALSE;
    // Only a palette has state to reset: its mapping is dropped and it takes a new version. Any
    // other existing object returns TRUE untouched.
    if (auto* p = std::get_if<PaletteObject>(o)) {
        p->realized = false;
        p->map.clear();
        p->version = NewPaletteVersion();
    }
    return TRUE;
}
