// Device contexts: creation, state, saved states, mapping, colour resolution and the drawing objects they select.
#include "dc.h"

#include "fonts.h"
#include "metafile.h"
#include "palette.h"
#include "printing.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace gdi {

namespace {

std::vector<HDC>& Contexts()
{
    static std::vector<HDC> list;
    return list;
}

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
    if (!bitmap) {
        BitmapObject b;
        b.pixels = Pixmap(1, 1, 1);
        bitmap = Add<HBITMAP>(std::move(b));
        MarkStock(bitmap.value());
    }
    return bitmap;
}

void MakeStock()
{
    Stock& s = TheStock();
    if (s.made)
        return;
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
    for (WORD h : s.handles)
        MarkStock(h);
}

DWORD Pack(int x, int y)
{
    return MAKELONG(static_cast<WORD>(x), static_cast<WORD>(y));
}

int MulDivRound(int value, int num, int den)
{
    if (den == 0)
        return value;
    const std::int64_t n = static_cast<std::int64_t>(value) * num;
    const std::int64_t half = std::abs(static_cast<std::int64_t>(den)) / 2;
    std::int64_t q = (n >= 0) == (den > 0) ? (std::abs(n) + half) / std::abs(static_cast<std::int64_t>(den))
                                           : -((std::abs(n) + half) / std::abs(static_cast<std::int64_t>(den)));
    return static_cast<int>(q);
}

void SetFixedExtents(DeviceContext& dc)
{
    DCState& s = dc.state;
    const int hres = GetDeviceCaps(dc.handle, HORZRES), vres = GetDeviceCaps(dc.handle, VERTRES);
    const int hsize = std::max(1, GetDeviceCaps(dc.handle, HORZSIZE));
    const int vsize = std::max(1, GetDeviceCaps(dc.handle, VERTSIZE));
    const int dpiX = GetDeviceCaps(dc.handle, LOGPIXELSX), dpiY = GetDeviceCaps(dc.handle, LOGPIXELSY);
    switch (s.mapMode) {
    case MM_TEXT:
        s.windowExt = {1, 1};
        s.viewportExt = {1, 1};
        break;
    case MM_LOMETRIC:
        s.windowExt = {hsize * 10, vsize * 10};
        s.viewportExt = {hres, -vres};
        break;
    case MM_HIMETRIC:
        s.windowExt = {hsize * 100, vsize * 100};
        s.viewportExt = {hres, -vres};
        break;
    case MM_LOENGLISH:
        s.windowExt = {100, 100};
        s.viewportExt = {dpiX, -dpiY};
        break;
    case MM_HIENGLISH:
        s.windowExt = {1000, 1000};
        s.viewportExt = {dpiX, -dpiY};
        break;
    case MM_TWIPS:
        s.windowExt = {1440, 1440};
        s.viewportExt = {dpiX, -dpiY};
        break;
    default: break;
    }
}

void FixIsotropic(DCState& s)
{
    if (s.mapMode != MM_ISOTROPIC || s.windowExt.cx == 0 || s.windowExt.cy == 0)
        return;
    // Units have the same size both ways: the smaller scale wins, keeping the viewport's signs.
    const double sx = std::abs(static_cast<double>(s.viewportExt.cx) / s.windowExt.cx);
    const double sy = std::abs(static_cast<double>(s.viewportExt.cy) / s.windowExt.cy);
    if (sx > sy)
        s.viewportExt.cx =
            (s.viewportExt.cx < 0 ? -1 : 1) * static_cast<int>(std::lround(std::abs(s.windowExt.cx) * sy));
    else if (sy > sx)
        s.viewportExt.cy =
            (s.viewportExt.cy < 0 ? -1 : 1) * static_cast<int>(std::lround(std::abs(s.windowExt.cy) * sx));
}

bool SelectedAnywhere(WORD handle)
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

} // namespace

DeviceContext::DeviceContext() = default;
DeviceContext::~DeviceContext() = default;

DeviceContext* NewContext(DeviceKind kind)
{
    MakeStock();
    auto owned = std::make_unique<DeviceContext>();
    DeviceContext* dc = owned.get();
    dc->kind = kind;
    const WORD h = AddObject(Object(std::move(owned)));
    if (h == 0)
        return nullptr;
    dc->handle = HDC(h);
    Contexts().push_back(dc->handle);
    SetDefaultState(*dc);
    SelectDefaults(*dc);
    return dc;
}

void FreeContext(DeviceContext* dc)
{
    if (!dc)
        return;
    const HDC h = dc->handle;
    if (BitmapObject* b = LookupBitmap(dc->state.bitmap); b && b->selectedIn == h)
        b->selectedIn = HDC{};
    std::erase(Contexts(), h);
    RemoveObject(h.value());
}

void SetDefaultState(DeviceContext& dc)
{
    const HBITMAP bitmap = dc.state.bitmap;
    dc.state = DCState{};
    dc.state.bitmap = bitmap;
    dc.saved.clear();
    ClipChanged(dc);
}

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
    if (dc.infoDepth)
        return dc.infoDepth;
    return ScreenPixmap().depth;
}

bool IsScreen(DeviceContext& dc)
{
    return dc.kind == DeviceKind::Display;
}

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
    if (dc.visibleKnown && dc.visibleGeneration == VisibleGeneration())
        return;
    dc.visibleGeneration = VisibleGeneration();
    dc.visibleKnown = true;
    dc.windowGone = !QueryVisibleArea(dc);
    dc.clipKnown = false;
}

void ClipChanged(DeviceContext& dc)
{
    dc.clipKnown = false;
}

const Region& ClipOf(DeviceContext& dc)
{
    RefreshVisible(dc);
    if (dc.clipKnown)
        return dc.clip;
    dc.clipKnown = true;
    Pixmap* target = Target(dc);
    if (!target || dc.windowGone) {
        dc.clip.clear();
        return dc.clip;
    }
    Region r(target->rect());
    if (dc.windowDC)
        r = r.intersect(dc.visible);
    if (dc.state.clip) {
        Region app = *dc.state.clip;
        app.offset(dc.origin.x, dc.origin.y);
        r = r.intersect(app);
    }
    dc.clip = std::move(r);
    return dc.clip;
}

bool IsIdentityMapping(const DeviceContext& dc)
{
    const DCState& s = dc.state;
    return s.windowOrg.x == 0 && s.windowOrg.y == 0 && s.viewportOrg.x == 0 && s.viewportOrg.y == 0 &&
           s.windowExt.cx == s.viewportExt.cx && s.windowExt.cy == s.viewportExt.cy;
}

POINT ToDevice(const DeviceContext& dc, int x, int y)
{
    const DCState& s = dc.state;
    if (s.mapMode == MM_TEXT)
        return {x - s.windowOrg.x + s.viewportOrg.x, y - s.windowOrg.y + s.viewportOrg.y};
    return {MulDivRound(x - s.windowOrg.x, s.viewportExt.cx, s.windowExt.cx) + s.viewportOrg.x,
            MulDivRound(y - s.windowOrg.y, s.viewportExt.cy, s.windowExt.cy) + s.viewportOrg.y};
}

POINT ToTarget(DeviceContext& dc, int x, int y)
{
    RefreshVisible(dc);
    POINT p = ToDevice(dc, x, y);
    return {p.x + dc.origin.x, p.y + dc.origin.y};
}

POINT FromDevice(const DeviceContext& dc, int x, int y)
{
    const DCState& s = dc.state;
    if (s.mapMode == MM_TEXT)
        return {x - s.viewportOrg.x + s.windowOrg.x, y - s.viewportOrg.y + s.windowOrg.y};
    return {MulDivRound(x - s.viewportOrg.x, s.windowExt.cx, s.viewportExt.cx) + s.windowOrg.x,
            MulDivRound(y - s.viewportOrg.y, s.windowExt.cy, s.viewportExt.cy) + s.windowOrg.y};
}

int ScaleWidth(const DeviceContext& dc, int length)
{
    const DCState& s = dc.state;
    if (s.mapMode == MM_TEXT)
        return std::abs(length);
    return std::abs(MulDivRound(length, s.viewportExt.cx, s.windowExt.cx));
}

int ScaleHeight(const DeviceContext& dc, int length)
{
    const DCState& s = dc.state;
    if (s.mapMode == MM_TEXT)
        return std::abs(length);
    return std::abs(MulDivRound(length, s.viewportExt.cy, s.windowExt.cy));
}

RECT RectToTarget(DeviceContext& dc, int left, int top, int right, int bottom)
{
    POINT a = ToTarget(dc, left, top), b = ToTarget(dc, right, bottom);
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

std::span<const PALETTEENTRY> TableOfDepth(int depth)
{
    static constexpr std::array<PALETTEENTRY, 2> mono{{{0, 0, 0, 0}, {255, 255, 255, 0}}};
    switch (depth) {
    case 1: return mono;
    case 4: return StandardColors16();
    case 8: return SystemEntries();
    default: return {};
    }
}

COLORREF ColorOfPixel(int depth, Pixel value)
{
    if (depth == 24)
        return value & 0xFFFFFF;
    std::span<const PALETTEENTRY> table = TableOfDepth(depth);
    return value < table.size() ? RgbOf(table[value]) : 0;
}

Pixel PaletteIndexToSystem(DeviceContext& dc, unsigned index)
{
    PaletteObject* pal = LookupPalette(dc.state.palette);
    if (!pal)
        pal = LookupPalette(DefaultPalette());
    EnsureMapped(*pal);
    if (index >= pal->map.size())
        index = 0;
    return pal->map.empty() ? 0 : pal->map[index];
}

Pixel MatchInPalette(DeviceContext& dc, COLORREF color)
{
    PaletteObject* pal = LookupPalette(dc.state.palette);
    if (!pal)
        pal = LookupPalette(DefaultPalette());
    EnsureMapped(*pal);
    if (pal->entries.empty())
        return NearestStatic(color);
    const int i = NearestIndex(pal->entries, color);
    return pal->map[static_cast<size_t>(i)];
}

Pixel ResolveColorForDepth(DeviceContext& dc, COLORREF color, int depth)
{
    const BYTE kind = static_cast<BYTE>(color >> 24);
    COLORREF rgb = color & 0xFFFFFF;
    if (kind == 1) {
        // An index into the selected palette.
        PaletteObject* pal = LookupPalette(dc.state.palette);
        if (!pal)
            pal = LookupPalette(DefaultPalette());
        unsigned index = color & 0xFFFF;
        if (index >= pal->entries.size())
            index = 0;
        if (depth == 8)
            return PaletteIndexToSystem(dc, index);
        rgb = pal->entries.empty() ? 0 : RgbOf(pal->entries[index]);
    }
    switch (depth) {
    case 1: return MonoOf(rgb);
    case 4: return static_cast<Pixel>(NearestIndex(StandardColors16(), rgb));
    case 8: return kind == 2 ? MatchInPalette(dc, rgb) : NearestStatic(rgb);
    default: return rgb;
    }
}

Pixel ResolveColor(DeviceContext& dc, COLORREF color)
{
    return ResolveColorForDepth(dc, color, TargetDepth(dc));
}

Pixel ApplyRop2(int rop2, Pixel pen, Pixel dst, Pixel mask)
{
    const unsigned t = static_cast<unsigned>(rop2 - 1) & 15;
    Pixel r = 0;
    if (t & 1)
        r |= ~pen & ~dst;
    if (t & 2)
        r |= ~pen & dst;
    if (t & 4)
        r |= pen & ~dst;
    if (t & 8)
        r |= pen & dst;
    return r & mask;
}

Pixel ApplyRop3(BYTE t, Pixel p, Pixel s, Pixel d, Pixel mask)
{
    Pixel r = 0;
    for (int i = 0; i < 8; ++i) {
        if (!(t & (1 << i)))
            continue;
        r |= ((i & 4) ? p : ~p) & ((i & 2) ? s : ~s) & ((i & 1) ? d : ~d);
    }
    return r & mask;
}

Paint SolidPaint(DeviceContext& dc, COLORREF color)
{
    Paint p;
    p.none = false;
    p.color = ResolveColor(dc, color);
    return p;
}

Paint TextPaint(DeviceContext& dc, COLORREF color)
{
    Paint p = SolidPaint(dc, color);
    if (TargetDepth(dc) != 1 || !IsScreen(dc) || (color >> 24) != 0)
        return p;
    // A monochrome screen shows grey text (disabled items, dimmed labels) with every other pixel of its
    // glyphs in the colour opposite to the background colour, since either solid colour would make it look
    // enabled or vanish.
    const int light = GetRValue(color) * 30 + GetGValue(color) * 59 + GetBValue(color) * 11;
    if (light < 64 * 100 || light >= 192 * 100)
        return p;
    p.pattern = true;
    p.masked = true;
    p.origin = POINT{0, 0};
    const Pixel ink = MonoOf(dc.state.bkColor & 0xFFFFFF) ^ 1u;
    for (int i = 0; i < 64; ++i) {
        p.cells[static_cast<size_t>(i)] = ink;
        p.opaque[static_cast<size_t>(i)] = static_cast<BYTE>((i / 8 + i % 8) % 2 == 0);
    }
    return p;
}

Paint BrushPaint(DeviceContext& dc, HBRUSH h)
{
    Paint p;
    BrushObject* b = LookupBrush(h);
    if (!b || b->style == BS_NULL)
        return p;
    p.none = false;
    p.origin = dc.state.brushOrg;
    p.origin.x += dc.origin.x;
    p.origin.y += dc.origin.y;
    if (b->style == BS_SOLID) {
        p.color = ResolveColor(dc, b->color);
        return p;
    }
    p.pattern = true;
    if (b->style == BS_HATCHED) {
        const Pixel line = ResolveColor(dc, b->color);
        const Pixel back = ResolveColor(dc, dc.state.bkColor);
        p.masked = dc.state.bkMode == TRANSPARENT;
        for (int i = 0; i < 64; ++i) {
            p.cells[static_cast<size_t>(i)] = b->bits[static_cast<size_t>(i)] ? line : back;
            p.opaque[static_cast<size_t>(i)] = b->bits[static_cast<size_t>(i)];
        }
        return p;
    }
    if (b->monoPattern) {
        const Pixel fore = ResolveColor(dc, dc.state.textColor);
        const Pixel back = ResolveColor(dc, dc.state.bkColor);
        for (int i = 0; i < 64; ++i)
            p.cells[static_cast<size_t>(i)] = b->bits[static_cast<size_t>(i)] ? back : fore;
        return p;
    }
    const int depth = TargetDepth(dc);
    for (int i = 0; i < 64; ++i) {
        const COLORREF c = b->colors[static_cast<size_t>(i)];
        // 0x10 in the top byte marks a system palette index (a pattern taken from an indexed bitmap).
        if ((c >> 24) == 0x10 && depth == 8)
            p.cells[static_cast<size_t>(i)] = c & 0xFF;
        else if ((c >> 24) == 0x10)
            p.cells[static_cast<size_t>(i)] = ResolveColorForDepth(dc, RgbOf(SystemEntries()[c & 0xFF]), depth);
        else
            p.cells[static_cast<size_t>(i)] = ResolveColorForDepth(dc, c, depth);
    }
    return p;
}

void Touched(DeviceContext& dc, const RECT& rect)
{
    if (IsScreen(dc))
        AddScreenDamage(rect);
    else if (dc.job && dc.job->inPage)
        dc.job->drawn = true;
}

void PaintRegion(DeviceContext& dc, const Region& shape, const Paint& paint, int rop2)
{
    if (paint.none || rop2 == R2_NOP)
        return;
    Pixmap* target = Target(dc);
    if (!target)
        return;
    const Region area = shape.intersect(ClipOf(dc));
    if (area.empty())
        return;
    const Pixel mask = target->mask();
    const int bpp = target->bytesPerPixel();
    for (const Band& band : area.bands()) {
        for (int y = band.top; y < band.bottom; ++y) {
            BYTE* row = target->row(y);
            const int py = ((y - paint.origin.y) % 8 + 8) % 8;
            for (const Span& s : band.spans) {
                if (!paint.pattern && rop2 == R2_COPYPEN && bpp == 1) {
                    std::memset(row + s.left, static_cast<int>(paint.color), static_cast<size_t>(s.right - s.left));
                    continue;
                }
                if (!paint.pattern && rop2 == R2_COPYPEN) {
                    // Three bytes a pixel: write one pixel, then copy what is written onto what follows.
                    BYTE* p = row + 3 * static_cast<size_t>(s.left);
                    const size_t bytes = 3 * static_cast<size_t>(s.right - s.left);
                    p[0] = static_cast<BYTE>(paint.color >> 16);
                    p[1] = static_cast<BYTE>(paint.color >> 8);
                    p[2] = static_cast<BYTE>(paint.color);
                    for (size_t done = 3; done < bytes;) {
                        const size_t n = std::min(done, bytes - done);
                        std::memcpy(p + done, p, n);
                        done += n;
                    }
                    continue;
                }
                for (int x = s.left; x < s.right; ++x) {
                    Pixel pen = paint.color;
                    if (paint.pattern) {
                        const size_t cell =
                            static_cast<size_t>(py) * 8 + static_cast<size_t>(((x - paint.origin.x) % 8 + 8) % 8);
                        if (paint.masked && !paint.opaque[cell])
                            continue;
                        pen = paint.cells[cell];
                    }
                    if (bpp == 1) {
                        row[x] = static_cast<BYTE>(rop2 == R2_COPYPEN ? pen : ApplyRop2(rop2, pen, row[x], mask));
                    } else {
                        BYTE* p = row + 3 * static_cast<size_t>(x);
                        const Pixel d = static_cast<Pixel>(p[2] | (p[1] << 8) | (p[0] << 16));
                        const Pixel v = rop2 == R2_COPYPEN ? pen : ApplyRop2(rop2, pen, d, mask);
                        p[0] = static_cast<BYTE>(v >> 16);
                        p[1] = static_cast<BYTE>(v >> 8);
                        p[2] = static_cast<BYTE>(v);
                    }
                }
            }
        }
    }
    Touched(dc, area.bounds());
}

void PaintRect(DeviceContext& dc, const RECT& rect, const Paint& paint, int rop2)
{
    PaintRegion(dc, Region(rect), paint, rop2);
}

} // namespace gdi

using namespace gdi;

// ---------------------------------------------------------------------------------------------------------------
// Exports.

HDC CreateDC(LPCSTR driver, LPCSTR device, LPCSTR port, const void* initData)
{
    if (driver && (std::strcmp(driver, "DISPLAY") == 0 || std::strcmp(driver, "display") == 0)) {
        DeviceContext* dc = NewContext(DeviceKind::Display);
        return dc ? dc->handle : HDC{};
    }
    return CreatePrinterContext(driver, device, port, static_cast<const DEVMODE*>(initData), false);
}

HDC CreateIC(LPCSTR driver, LPCSTR device, LPCSTR port, const void* initData)
{
    if (driver && (std::strcmp(driver, "DISPLAY") == 0 || std::strcmp(driver, "display") == 0)) {
        DeviceContext* dc = NewContext(DeviceKind::Information);
        return dc ? dc->handle : HDC{};
    }
    return CreatePrinterContext(driver, device, port, static_cast<const DEVMODE*>(initData), true);
}

HDC CreateCompatibleDC(HDC hdc)
{
    DeviceContext* like = hdc ? LookupDC(hdc) : nullptr;
    if (hdc && !like)
        return HDC{};
    DeviceContext* dc = NewContext(DeviceKind::Memory);
    if (!dc)
        return HDC{};
    if (like && (like->kind == DeviceKind::Printer || (like->kind == DeviceKind::Information && like->job))) {
        dc->device = like->device;
        dc->infoDepth = like->infoDepth;
    }
    return dc->handle;
}

BOOL DeleteDC(HDC hdc)
{
    DeviceContext* dc = LookupDC(hdc);
    if (!dc || dc->windowDC)
        return FALSE;
    FreeContext(dc);
    return TRUE;
}

HDC ResetDC(HDC hdc, const DEVMODE* devMode)
{
    DeviceContext* dc = LookupDC(hdc);
    if (!dc || dc->kind != DeviceKind::Printer)
        return HDC{};
    return ResetPrinterContext(*dc, devMode) ? hdc : HDC{};
}

int SaveDC(HDC hdc)
{
    if (MetafileRecorder* rec = RecorderOf(hdc)) {
        RecordSimple(hdc, META_SAVEDC, {});
        return ++rec->saveDepth;
    }
    DeviceContext* dc = LookupDC(hdc);
    if (!dc)
        return 0;
    dc->saved.push_back(dc->state);
    return static_cast<int>(dc->saved.size());
}

BOOL RestoreDC(HDC hdc, int saved)
{
    if (MetafileRecorder* rec = RecorderOf(hdc)) {
        // Recorded relative to the levels of the recording, so that playing it leaves the player's own levels.
        const int back = saved < 0 ? -saved : rec->saveDepth - saved + 1;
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
    const int level = saved < 0 ? depth + 1 + saved : saved;
    if (level < 1 || level > depth)
        return FALSE;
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
            state.bitmap = dc->state.bitmap;
        }
    }
    dc->state = std::move(state);
    ClipChanged(*dc);
    return TRUE;
}

int GetDeviceCaps(HDC hdc, int index)
{
    DeviceContext* dc = LookupDC(hdc);
    if (!dc)
        return 0;
    if (dc->kind == DeviceKind::Printer || (dc->kind == DeviceKind::Information && !dc->device.empty()) ||
        (dc->kind == DeviceKind::Memory && !dc->device.empty()))
        return PrinterCaps(*dc, index);
    const Pixmap& screen = ScreenPixmap();
    const int depth = screen.depth;
    constexpr int dpi = 96;
    switch (index) {
    case DRIVERVERSION: return 0x030A;
    case TECHNOLOGY: return dc->kind == DeviceKind::Metafile ? DT_METAFILE : DT_RASDISPLAY;
    case HORZSIZE: return static_cast<int>(std::lround(screen.width * 25.4 / dpi));
    case VERTSIZE: return static_cast<int>(std::lround(screen.height * 25.4 / dpi));
    case HORZRES: return screen.width;
    case VERTRES: return screen.height;
    case BITSPIXEL: return depth;
    case PLANES: return 1;
    case NUMBRUSHES: return -1;
    case NUMPENS: return depth == 24 ? -1 : 1 << std::min(depth, 8);
    case NUMMARKERS:
    case NUMFONTS: return 0;
    case NUMCOLORS: return depth == 24 ? -1 : depth == 8 ? 20 : 1 << depth;
    case PDEVICESIZE: return static_cast<int>(sizeof(DeviceContext));
    case CURVECAPS:
        return CC_CIRCLES | CC_PIE | CC_CHORD | CC_ELLIPSES | CC_WIDE | CC_STYLED | CC_INTERIORS | CC_ROUNDRECT;
    case LINECAPS: return LC_POLYLINE | LC_WIDE | LC_STYLED | LC_INTERIORS;
    case POLYGONALCAPS:
        return PC_POLYGON | PC_RECTANGLE | PC_WINDPOLYGON | PC_SCANLINE | PC_WIDE | PC_STYLED | PC_INTERIORS;
    case TEXTCAPS: return TC_CP_STROKE | TC_CR_90 | TC_IA_ABLE | TC_UA_ABLE | TC_SO_ABLE | TC_RA_ABLE;
    case CLIPCAPS: return CP_RECTANGLE;
    case RASTERCAPS:
        return RC_BITBLT | RC_BITMAP64 | RC_GDI20_OUTPUT | RC_DI_BITMAP | RC_DIBTODEV | RC_BIGFONT | RC_STRETCHBLT |
               RC_FLOODFILL | RC_STRETCHDIB | (depth == 8 ? RC_PALETTE : 0);
    case ASPECTX:
    case ASPECTY: return 10;
    case ASPECTXY: return 14;
    case LOGPIXELSX:
    case LOGPIXELSY: return dpi;
    case SIZEPALETTE: return depth == 8 ? 256 : 0;
    case NUMRESERVED: return depth == 8 ? 20 : 0;
    case COLORRES: return depth == 8 ? 24 : 0;
    default: return 0;
    }
}

DWORD GetDCOrg(HDC hdc)
{
    DeviceContext* dc = LookupDC(hdc);
    if (!dc)
        return 0;
    RefreshVisible(*dc);
    return Pack(dc->origin.x, dc->origin.y);
}

// Objects ------------------------------------------------------------------------------------------------------

static HPEN SelectPen(HDC hdc, HPEN pen)
{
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
    if (b->selectedIn && b->selectedIn != hdc && LookupDC(b->selectedIn) && !IsStockObject(bitmap.value()))
        return HBITMAP{};
    const HBITMAP old = dc->state.bitmap;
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
        const int result = SelectClipRgn(hdc, HRGN(object.value()));
        return HGDIOBJ(static_cast<WORD>(result));
    }
    return HGDIOBJ{};
}

BOOL DeleteObject(HGDIOBJ object)
{
    const WORD h = object.value();
    Object* o = LookupObject(h);
    if (!o || IsStockObject(h) || std::holds_alternative<std::unique_ptr<DeviceContext>>(*o) ||
        std::holds_alternative<MetafileObject>(*o))
        return FALSE;
    if (auto* b = std::get_if<BitmapObject>(o); b && b->selectedIn && LookupDC(b->selectedIn))
        return FALSE;
    if (!std::holds_alternative<RegionObject>(*o) && SelectedAnywhere(h))
        return FALSE;
    ForgetObjectInRecorders(object);
    RemoveObject(h);
    return TRUE;
}

HGDIOBJ GetStockObject(int index)
{
    MakeStock();
    if (index < 0 || index >= static_cast<int>(TheStock().handles.size()))
        return HGDIOBJ{};
    return HGDIOBJ(TheStock().handles[static_cast<size_t>(index)]);
}

int GetObject(HGDIOBJ object, int size, void* buffer)
{
    Object* o = LookupObject(object.value());
    if (!o || size < 0)
        return 0;
    auto copy = [&](const auto& record) {
        if (!buffer)
            return static_cast<int>(sizeof(record));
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
    if (auto* p = std::get_if<PaletteObject>(o)) {
        p->realized = false;
        p->map.clear();
        p->version = NewPaletteVersion();
    }
    return TRUE;
}

BOOL IsGDIObject(HGDIOBJ object)
{
    Object* o = LookupObject(object.value());
    return o && !std::holds_alternative<std::unique_ptr<DeviceContext>>(*o) &&
           !std::holds_alternative<MetafileObject>(*o);
}

int EnumObjects(HDC hdc, int objectType, GOBJENUMPROC proc, LPARAM data)
{
    if (!LookupDC(hdc) || !proc)
        return 0;
    int result = 1;
    if (objectType == OBJ_PEN) {
        for (int style : {PS_SOLID, PS_DASH, PS_DOT, PS_DASHDOT, PS_DASHDOTDOT, PS_NULL, PS_INSIDEFRAME})
            for (COLORREF c : {RGB(0, 0, 0), RGB(255, 255, 255)}) {
                LOGPEN lp{static_cast<WORD>(style), {0, 0}, c};
                if ((result = proc(&lp, data)) == 0)
                    return 0;
            }
    } else if (objectType == OBJ_BRUSH) {
        for (const PALETTEENTRY& e : StandardColors16()) {
            LOGBRUSH lb{BS_SOLID, RgbOf(e), 0};
            if ((result = proc(&lb, data)) == 0)
                return 0;
        }
        for (int hatch = HS_HORIZONTAL; hatch <= HS_DIAGCROSS; ++hatch) {
            LOGBRUSH lb{BS_HATCHED, RGB(0, 0, 0), static_cast<std::int16_t>(hatch)};
            if ((result = proc(&lb, data)) == 0)
                return 0;
        }
    } else {
        return 0;
    }
    return result;
}

// Attributes ---------------------------------------------------------------------------------------------------

namespace {

template <class T>
T SetAttribute(HDC hdc, T DCState::*field, T value, WORD metaFunction, std::initializer_list<WORD> params)
{
    if (Recording(hdc)) {
        RecordSimple(hdc, metaFunction, params);
        return value;
    }
    DeviceContext* dc = LookupDC(hdc);
    if (!dc)
        return T{};
    return std::exchange(dc->state.*field, value);
}

template <class T>
T GetAttribute(HDC hdc, T DCState::*field)
{
    DeviceContext* dc = LookupDC(hdc);
    return dc ? dc->state.*field : T{};
}

WORD Lo(COLORREF c)
{
    return LOWORD(c);
}
WORD Hi(COLORREF c)
{
    return HIWORD(c);
}

} // namespace

COLORREF SetBkColor(HDC hdc, COLORREF c)
{
    return SetAttribute(hdc, &DCState::bkColor, c, META_SETBKCOLOR, {Lo(c), Hi(c)});
}
COLORREF GetBkColor(HDC hdc)
{
    return GetAttribute(hdc, &DCState::bkColor);
}
int SetBkMode(HDC hdc, int mode)
{
    if (mode != TRANSPARENT && mode != OPAQUE)
        return 0;
    return SetAttribute(hdc, &DCState::bkMode, mode, META_SETBKMODE, {static_cast<WORD>(mode)});
}
int GetBkMode(HDC hdc)
{
    return GetAttribute(hdc, &DCState::bkMode);
}
COLORREF SetTextColor(HDC hdc, COLORREF c)
{
    return SetAttribute(hdc, &DCState::textColor, c, META_SETTEXTCOLOR, {Lo(c), Hi(c)});
}
COLORREF GetTextColor(HDC hdc)
{
    return GetAttribute(hdc, &DCState::textColor);
}
int SetROP2(HDC hdc, int mode)
{
    if (mode < R2_BLACK || mode > R2_WHITE)
        return 0;
    return SetAttribute(hdc, &DCState::rop2, mode, META_SETROP2, {static_cast<WORD>(mode)});
}
int GetROP2(HDC hdc)
{
    return GetAttribute(hdc, &DCState::rop2);
}
int SetPolyFillMode(HDC hdc, int mode)
{
    if (mode != ALTERNATE && mode != WINDING)
        return 0;
    return SetAttribute(hdc, &DCState::polyFillMode, mode, META_SETPOLYFILLMODE, {static_cast<WORD>(mode)});
}
int GetPolyFillMode(HDC hdc)
{
    return GetAttribute(hdc, &DCState::polyFillMode);
}
int SetStretchBltMode(HDC hdc, int mode)
{
    if (mode < BLACKONWHITE || mode > COLORONCOLOR)
        return 0;
    return SetAttribute(hdc, &DCState::stretchMode, mode, META_SETSTRETCHBLTMODE, {static_cast<WORD>(mode)});
}
int GetStretchBltMode(HDC hdc)
{
    return GetAttribute(hdc, &DCState::stretchMode);
}
UINT SetTextAlign(HDC hdc, UINT align)
{
    return SetAttribute(hdc, &DCState::textAlign, align, META_SETTEXTALIGN, {static_cast<WORD>(align)});
}
UINT GetTextAlign(HDC hdc)
{
    return GetAttribute(hdc, &DCState::textAlign);
}
int SetTextCharacterExtra(HDC hdc, int extra)
{
    return SetAttribute(hdc, &DCState::charExtra, extra, META_SETTEXTCHAREXTRA, {static_cast<WORD>(extra)});
}
int GetTextCharacterExtra(HDC hdc)
{
    return GetAttribute(hdc, &DCState::charExtra);
}
int SetTextJustification(HDC hdc, int breakExtra, int breakCount)
{
    if (Recording(hdc)) {
        RecordSimple(hdc, META_SETTEXTJUSTIFICATION, {static_cast<WORD>(breakCount), static_cast<WORD>(breakExtra)});
        return 1;
    }
    DeviceContext* dc = LookupDC(hdc);
    if (!dc)
        return 0;
    dc->state.breakExtra = breakExtra;
    dc->state.breakCount = breakCount;
    return 1;
}
DWORD SetMapperFlags(HDC hdc, DWORD flags)
{
    if (Recording(hdc)) {
        RecordSimple(hdc, META_SETMAPPERFLAGS, {Lo(flags), Hi(flags)});
        return 0;
    }
    DeviceContext* dc = LookupDC(hdc);
    return dc ? std::exchange(dc->state.mapperFlags, flags) : 0;
}

DWORD SetBrushOrg(HDC hdc, int x, int y)
{
    POINT old{};
    return SetBrushOrgEx(hdc, x, y, &old) ? Pack(old.x, old.y) : 0;
}
DWORD GetBrushOrg(HDC hdc)
{
    DeviceContext* dc = LookupDC(hdc);
    return dc ? Pack(dc->state.brushOrg.x, dc->state.brushOrg.y) : 0;
}
BOOL SetBrushOrgEx(HDC hdc, int x, int y, POINT* previous)
{
    DeviceContext* dc = LookupDC(hdc);
    if (!dc)
        return FALSE;
    if (previous)
        *previous = dc->state.brushOrg;
    dc->state.brushOrg = {x, y};
    return TRUE;
}
BOOL GetBrushOrgEx(HDC hdc, POINT* origin)
{
    DeviceContext* dc = LookupDC(hdc);
    if (!dc || !origin)
        return FALSE;
    *origin = dc->state.brushOrg;
    return TRUE;
}

COLORREF GetNearestColor(HDC hdc, COLORREF color)
{
    DeviceContext* dc = LookupDC(hdc);
    if (!dc)
        return 0xFFFFFFFFu;
    const int depth = TargetDepth(*dc);
    return ColorOfPixel(depth, ResolveColorForDepth(*dc, color, depth));
}

// Mapping ------------------------------------------------------------------------------------------------------

int SetMapMode(HDC hdc, int mode)
{
    if (mode < MM_TEXT || mode > MM_ANISOTROPIC)
        return 0;
    if (Recording(hdc)) {
        RecordSimple(hdc, META_SETMAPMODE, {static_cast<WORD>(mode)});
        return MM_TEXT;
    }
    DeviceContext* dc = LookupDC(hdc);
    if (!dc)
        return 0;
    const int old = dc->state.mapMode;
    dc->state.mapMode = mode;
    // The two free modes start from the extents of the mode before.
    if (mode != MM_ISOTROPIC && mode != MM_ANISOTROPIC)
        SetFixedExtents(*dc);
    FixIsotropic(dc->state);
    return old;
}
int GetMapMode(HDC hdc)
{
    return GetAttribute(hdc, &DCState::mapMode);
}

namespace {

BOOL SetPointField(HDC hdc, POINT DCState::*field, int x, int y, POINT* previous, WORD meta, bool offset)
{
    if (Recording(hdc)) {
        RecordSimple(hdc, meta, {static_cast<WORD>(y), static_cast<WORD>(x)});
        return TRUE;
    }
    DeviceContext* dc = LookupDC(hdc);
    if (!dc)
        return FALSE;
    POINT& p = dc->state.*field;
    if (previous)
        *previous = p;
    p = offset ? POINT{p.x + x, p.y + y} : POINT{x, y};
    return TRUE;
}

BOOL SetExtentField(HDC hdc, SIZE DCState::*field, int cx, int cy, SIZE* previous, WORD meta)
{
    if (Recording(hdc)) {
        RecordSimple(hdc, meta, {static_cast<WORD>(cy), static_cast<WORD>(cx)});
        return TRUE;
    }
    DeviceContext* dc = LookupDC(hdc);
    if (!dc)
        return FALSE;
    if (previous)
        *previous = dc->state.*field;
    if (dc->state.mapMode != MM_ISOTROPIC && dc->state.mapMode != MM_ANISOTROPIC)
        return TRUE; // fixed modes keep their extents
    if (cx == 0 || cy == 0)
        return FALSE;
    dc->state.*field = {cx, cy};
    FixIsotropic(dc->state);
    return TRUE;
}

BOOL ScaleExtentField(HDC hdc, SIZE DCState::*field, int xn, int xd, int yn, int yd, SIZE* previous, WORD meta)
{
    if (Recording(hdc)) {
        RecordSimple(hdc, meta,
                     {static_cast<WORD>(yd), static_cast<WORD>(yn), static_cast<WORD>(xd), static_cast<WORD>(xn)});
        return TRUE;
    }
    DeviceContext* dc = LookupDC(hdc);
    if (!dc || xd == 0 || yd == 0)
        return FALSE;
    SIZE s = dc->state.*field;
    if (previous)
        *previous = s;
    if (dc->state.mapMode != MM_ISOTROPIC && dc->state.mapMode != MM_ANISOTROPIC)
        return TRUE;
    const SIZE n{static_cast<int>(static_cast<std::int64_t>(s.cx) * xn / xd),
                 static_cast<int>(static_cast<std::int64_t>(s.cy) * yn / yd)};
    if (n.cx == 0 || n.cy == 0)
        return FALSE;
    dc->state.*field = n;
    FixIsotropic(dc->state);
    return TRUE;
}

DWORD PackPoint(BOOL ok, POINT p)
{
    return ok ? Pack(p.x, p.y) : 0;
}
DWORD PackSize(BOOL ok, SIZE s)
{
    return ok ? Pack(s.cx, s.cy) : 0;
}

} // namespace

BOOL SetWindowOrgEx(HDC hdc, int x, int y, POINT* previous)
{
    return SetPointField(hdc, &DCState::windowOrg, x, y, previous, META_SETWINDOWORG, false);
}
BOOL SetViewportOrgEx(HDC hdc, int x, int y, POINT* previous)
{
    return SetPointField(hdc, &DCState::viewportOrg, x, y, previous, META_SETVIEWPORTORG, false);
}
BOOL OffsetWindowOrgEx(HDC hdc, int dx, int dy, POINT* previous)
{
    return SetPointField(hdc, &DCState::windowOrg, dx, dy, previous, META_OFFSETWINDOWORG, true);
}
BOOL OffsetViewportOrgEx(HDC hdc, int dx, int dy, POINT* previous)
{
    return SetPointField(hdc, &DCState::viewportOrg, dx, dy, previous, META_OFFSETVIEWPORTORG, true);
}
BOOL SetWindowExtEx(HDC hdc, int cx, int cy, SIZE* previous)
{
    return SetExtentField(hdc, &DCState::windowExt, cx, cy, previous, META_SETWINDOWEXT);
}
BOOL SetViewportExtEx(HDC hdc, int cx, int cy, SIZE* previous)
{
    return SetExtentField(hdc, &DCState::viewportExt, cx, cy, previous, META_SETVIEWPORTEXT);
}
BOOL ScaleWindowExtEx(HDC hdc, int xn, int xd, int yn, int yd, SIZE* previous)
{
    return ScaleExtentField(hdc, &DCState::windowExt, xn, xd, yn, yd, previous, META_SCALEWINDOWEXT);
}
BOOL ScaleViewportExtEx(HDC hdc, int xn, int xd, int yn, int yd, SIZE* previous)
{
    return ScaleExtentField(hdc, &DCState::viewportExt, xn, xd, yn, yd, previous, META_SCALEVIEWPORTEXT);
}
BOOL GetWindowOrgEx(HDC hdc, POINT* p)
{
    DeviceContext* dc = LookupDC(hdc);
    if (!dc || !p)
        return FALSE;
    *p = dc->state.windowOrg;
    return TRUE;
}
BOOL GetViewportOrgEx(HDC hdc, POINT* p)
{
    DeviceContext* dc = LookupDC(hdc);
    if (!dc || !p)
        return FALSE;
    *p = dc->state.viewportOrg;
    return TRUE;
}
BOOL GetWindowExtEx(HDC hdc, SIZE* s)
{
    DeviceContext* dc = LookupDC(hdc);
    if (!dc || !s)
        return FALSE;
    *s = dc->state.windowExt;
    return TRUE;
}
BOOL GetViewportExtEx(HDC hdc, SIZE* s)
{
    DeviceContext* dc = LookupDC(hdc);
    if (!dc || !s)
        return FALSE;
    *s = dc->state.viewportExt;
    return TRUE;
}

DWORD SetWindowOrg(HDC hdc, int x, int y)
{
    POINT p{};
    return PackPoint(SetWindowOrgEx(hdc, x, y, &p), p);
}
DWORD GetWindowOrg(HDC hdc)
{
    POINT p{};
    return PackPoint(GetWindowOrgEx(hdc, &p), p);
}
DWORD SetWindowExt(HDC hdc, int cx, int cy)
{
    SIZE s{};
    return PackSize(SetWindowExtEx(hdc, cx, cy, &s), s);
}
DWORD GetWindowExt(HDC hdc)
{
    SIZE s{};
    return PackSize(GetWindowExtEx(hdc, &s), s);
}
DWORD SetViewportOrg(HDC hdc, int x, int y)
{
    POINT p{};
    return PackPoint(SetViewportOrgEx(hdc, x, y, &p), p);
}
DWORD GetViewportOrg(HDC hdc)
{
    POINT p{};
    return PackPoint(GetViewportOrgEx(hdc, &p), p);
}
DWORD SetViewportExt(HDC hdc, int cx, int cy)
{
    SIZE s{};
    return PackSize(SetViewportExtEx(hdc, cx, cy, &s), s);
}
DWORD GetViewportExt(HDC hdc)
{
    SIZE s{};
    return PackSize(GetViewportExtEx(hdc, &s), s);
}
DWORD OffsetWindowOrg(HDC hdc, int dx, int dy)
{
    POINT p{};
    return PackPoint(OffsetWindowOrgEx(hdc, dx, dy, &p), p);
}
DWORD OffsetViewportOrg(HDC hdc, int dx, int dy)
{
    POINT p{};
    return PackPoint(OffsetViewportOrgEx(hdc, dx, dy, &p), p);
}
DWORD ScaleWindowExt(HDC hdc, int xn, int xd, int yn, int yd)
{
    SIZE s{};
    return PackSize(ScaleWindowExtEx(hdc, xn, xd, yn, yd, &s), s);
}
DWORD ScaleViewportExt(HDC hdc, int xn, int xd, int yn, int yd)
{
    SIZE s{};
    return PackSize(ScaleViewportExtEx(hdc, xn, xd, yn, yd, &s), s);
}

BOOL DPtoLP(HDC hdc, POINT* points, int count)
{
    DeviceContext* dc = LookupDC(hdc);
    if (!dc || (!points && count > 0))
        return FALSE;
    for (int i = 0; i < count; ++i)
        points[i] = FromDevice(*dc, points[i].x, points[i].y);
    return TRUE;
}

BOOL LPtoDP(HDC hdc, POINT* points, int count)
{
    DeviceContext* dc = LookupDC(hdc);
    if (!dc || (!points && count > 0))
        return FALSE;
    for (int i = 0; i < count; ++i)
        points[i] = ToDevice(*dc, points[i].x, points[i].y);
    return TRUE;
}
