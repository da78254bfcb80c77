// The span painter every drawing call ends in: solid, text and brush paints, the binary and ternary raster
// operations, and painting a region inside the context's clip.
#include "dc.h"

#include "palette.h"
#include "printing.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <span>

namespace gdi {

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

// A monochrome screen shows grey text (disabled items, dimmed labels) with every other pixel of its glyphs in the
// colour opposite to the background colour, since either solid colour would make it look enabled or vanish.
bool HalfTonedText(DeviceContext& dc, COLORREF color)
{
    if (TargetDepth(dc) != 1 || !IsScreen(dc) || (color >> 24) != 0)
        return false;
    const int light = GetRValue(color) * 30 + GetGValue(color) * 59 + GetBValue(color) * 11;
    return light >= 64 * 100 && light < 192 * 100;
}

Paint TextPaint(DeviceContext& dc, COLORREF color)
{
    Paint p = SolidPaint(dc, color);
    if (!HalfTonedText(dc, color))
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

namespace {

// Position of a cell in the 8 x 8 ordered-dither order, 0 to 63.
constexpr int DitherRank(int x, int y)
{
    int rank = 0;
    for (int bit = 0; bit < 3; ++bit)
        rank = (rank << 2) | (((x ^ y) >> bit & 1) << 1) | (y >> bit & 1);
    return rank;
}

// A solid brush of a colour that a 16-colour or monochrome target lacks is a pattern mixed from the colours it
// has, so that fills of different colours stay told apart; a palette-relative colour is one of them, as such a
// target has no palette to match it in. A colour it has stays solid, and so do palette indexes, pens and text;
// GetNearestColor gives the solid colour for a fill that must not be mixed.
bool DitherSolid(DeviceContext& dc, COLORREF color, Paint& p)
{
    const int depth = TargetDepth(dc);
    if ((depth != 1 && depth != 4) || (color >> 24) == 1)
        return false;
    static constexpr std::array<PALETTEENTRY, 2> kBlackWhite = {PALETTEENTRY{0, 0, 0, 0},
                                                                PALETTEENTRY{255, 255, 255, 0}};
    const std::span<const PALETTEENTRY> has =
        depth == 1 ? std::span<const PALETTEENTRY>(kBlackWhite) : std::span<const PALETTEENTRY>(StandardColors16());
    const COLORREF rgb = color & 0xFFFFFF;
    if (std::any_of(has.begin(), has.end(), [&](const PALETTEENTRY& e) { return RgbOf(e) == rgb; }))
        return false;
    // The 64 cells take, one by one, the colour that brings the mean of those taken so far nearest to the colour
    // asked for; the lighter ones go to the later places of the ordered-dither order.
    const long want[3] = {GetRValue(rgb), GetGValue(rgb), GetBValue(rgb)};
    long sum[3] = {0, 0, 0};
    std::array<Pixel, 64> plan{};
    for (long k = 1; k <= 64; ++k) {
        long best = -1;
        for (std::size_t i = 0; i < has.size(); ++i) {
            const long c[3] = {has[i].peRed, has[i].peGreen, has[i].peBlue};
            long distance = 0;
            for (int ch = 0; ch < 3; ++ch) {
                const long off = sum[ch] + c[ch] - want[ch] * k;
                distance += off * off;
            }
            if (best < 0 || distance < best) {
                best = distance;
                plan[static_cast<std::size_t>(k - 1)] = static_cast<Pixel>(i);
            }
        }
        const PALETTEENTRY& chosen = has[plan[static_cast<std::size_t>(k - 1)]];
        sum[0] += chosen.peRed;
        sum[1] += chosen.peGreen;
        sum[2] += chosen.peBlue;
    }
    const auto light = [&](Pixel i) { return has[i].peRed * 30 + has[i].peGreen * 59 + has[i].peBlue * 11; };
    std::stable_sort(plan.begin(), plan.end(), [&](Pixel a, Pixel b) { return light(a) < light(b); });
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            p.cells[static_cast<std::size_t>(y) * 8 + x] = plan[static_cast<std::size_t>(DitherRank(x, y))];
    p.pattern = true;
    return true;
}

} // namespace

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
        if (!DitherSolid(dc, b->color, p))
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

} // namespace gdi
