// PatBlt, BitBlt and StretchBlt.
#include "blit.h"

#include "dib.h"
#include "export_guard.h"
#include "metafile.h"

#include <algorithm>
#include <cstring>

namespace gdi {

namespace {

// The range of a rectangle edge: first pixel and count, whatever the sign of the size.
void Normalise(int& pos, int& size, bool& flipped)
{
    flipped = size < 0;
    if (size < 0) {
        // A size of -4 at 10 covers 10, 9, 8 and 7, so it becomes position 7 and size 4. The + 1
        // keeps the starting pixel in the range.
        pos = pos + size + 1;
        size = -size;
    }
}

// Reduces a raster operation that ignores the source to its binary R2 code. The bits of t are
// indexed by pattern, source and destination, and only those with source 0 are read, so t must not
// depend on the source. PATCOPY, 0xF0, has bits 4 and 5 set, which gives r = 12; R2 codes start at
// 1, so the result is 13, R2_COPYPEN.
int Rop2FromRop3(BYTE t)
{
    int r = 0;
    for (int p = 0; p < 2; ++p)
        for (int d = 0; d < 2; ++d)
            if (t & (1 << ((p << 2) | d)))
                r |= 1 << ((p << 1) | d);
    return r + 1;
}

} // namespace

// Copies rect out of the source into a new pixmap whose 0, 0 is rect's corner, so the caller must
// shift its source position to match. From monochrome, 0 and 1 take the destination's text and
// background colours; to monochrome, pixels equal to the source context's background become 1 and
// others 0.
Pixmap ConvertForTarget(DeviceContext& source, const Pixmap& pixels, const RECT& rect, DeviceContext& dest, int depth)
{
    const int w = rect.right - rect.left, h = rect.bottom - rect.top;
    Pixmap out(std::max(w, 0), std::max(h, 0), depth);
    if (w <= 0 || h <= 0)
        return out;
    const int sdepth = pixels.depth;
    std::vector<Pixel> lut;
    if (sdepth == 1 && depth != 1) {
        lut = {ResolveColorForDepth(dest, dest.state.textColor, depth),
               ResolveColorForDepth(dest, dest.state.bkColor, depth)};
    } else if (sdepth != 24 && depth != 1 && sdepth != depth) {
        std::span<const PALETTEENTRY> table = TableOfDepth(sdepth);
        ColorMatcher match(dest, depth, true);
        for (const PALETTEENTRY& e : table)
            lut.push_back(match(RgbOf(e)));
    }
    const Pixel back = sdepth != 1 && depth == 1 ? ResolveColorForDepth(source, source.state.bkColor, sdepth) : 0;
    ColorMatcher match(dest, depth, true);
    for (int y = 0; y < h; ++y) {
        const int sy = rect.top + y;
        if (sy < 0 || sy >= pixels.height)
            continue;
        for (int x = 0; x < w; ++x) {
            const int sx = rect.left + x;
            if (sx < 0 || sx >= pixels.width)
                continue;
            const Pixel v = pixels.get(sx, sy);
            Pixel o;
            // The order of the tests matters: equal depths come first so that monochrome to
            // monochrome copies unchanged, and a monochrome target comes before lut and match
            // because no table is built for it.
            if (sdepth == depth)
                o = v;
            else if (depth == 1)
                o = v == back ? 1 : 0;
            else if (!lut.empty())
                o = lut[v];
            else
                o = match(v); // 24 bits into an indexed depth
            out.set(x, y, o);
        }
    }
    return out;
}

// Draws a source rectangle, a pattern or both into the target, in target pixels, with the sign of
// a size giving its direction. src must already have the target's depth, as its values are copied
// and combined without conversion; it may be null when rop uses no source.
void StretchPixels(DeviceContext& dc, int dx, int dy, int dw, int dh, const Pixmap* src, int sx, int sy, int sw, int sh,
                   DWORD rop)
{
    Pixmap* target = Target(dc);
    if (!target || dw == 0 || dh == 0)
        return;
    const BYTE t = RopTable(rop);
    const bool useSource = RopUsesSource(t);
    const bool usePattern = RopUsesPattern(t);
    if (useSource && (!src || sw == 0 || sh == 0))
        return;
    bool fdx, fdy, fsx = false, fsy = false;
    Normalise(dx, dw, fdx);
    Normalise(dy, dh, fdy);
    if (useSource) {
        Normalise(sx, sw, fsx);
        Normalise(sy, sh, fsy);
    }
    // Two reversals cancel out: the picture is mirrored only when exactly one of the rectangles
    // runs backwards.
    const bool mirrorX = fdx != fsx, mirrorY = fdy != fsy;

    // Only this part is drawn, but the scaling below still counts from dx and dy, so a clipped
    // blit picks the same source pixels as a whole one.
    const Region area = ClipOf(dc).intersect(RECT{dx, dy, dx + dw, dy + dh});
    if (area.empty())
        return;

    if (!useSource) {
        // A brush that paints nothing ends the call here. With a source, further down, the same
        // brush counts as colour 0, because the source still has to be drawn.
        Paint paint = usePattern ? BrushPaint(dc, dc.state.brush) : SolidPaint(dc, 0);
        if (usePattern && paint.none)
            return;
        if (paint.masked)
            paint.masked = false; // a hatch brush's background is always drawn by blits
        if (!usePattern)
            paint.none = false;
        PaintRegion(dc, area, paint, Rop2FromRop3(t));
        return;
    }

    // Reading from what is written: take a copy of the source first.
    Pixmap copy;
    // Without the copy, moving pixels down within one pixmap would read rows already overwritten.
    // The copy holds just the source rectangle, hence the new start of 0, 0.
    if (src == target) {
        copy = Pixmap(sw, sh, src->depth);
        for (int y = 0; y < sh; ++y) {
            const int yy = sy + y;
            if (yy < 0 || yy >= src->height)
                continue;
            const int x0 = std::max(sx, 0), x1 = std::min(sx + sw, src->width);
            if (x0 < x1)
                std::memcpy(copy.row(y) + static_cast<size_t>(x0 - sx) * static_cast<size_t>(copy.bytesPerPixel()),
                            src->row(yy) + static_cast<size_t>(x0) * static_cast<size_t>(src->bytesPerPixel()),
                            static_cast<size_t>(x1 - x0) * static_cast<size_t>(src->bytesPerPixel()));
        }
        src = &copy;
        sx = 0;
        sy = 0;
    }

    const bool stretch = sw != dw || sh != dh;
    const int stretchMode = dc.state.stretchMode;
    const Pixel mask = target->mask();
    const int bpp = target->bytesPerPixel();
    Paint paint;
    if (usePattern) {
        paint = BrushPaint(dc, dc.state.brush);
        if (paint.none) {
            paint.none = false;
            paint.color = 0;
        }
        paint.masked = false;
    }

    // Source column (or first of a range when shrinking) for each destination column that is drawn.
    const RECT drawn = area.bounds();
    const int firstColumn = drawn.left - dx;
    std::vector<int> colStart(static_cast<size_t>(drawn.right - drawn.left)), colEnd(colStart.size());
    for (int i = firstColumn; i < drawn.right - dx; ++i) {
        // Worked in 64 bits, as the product can overflow 32. Shrinking 10 columns to 4 gives the
        // ranges 0-2, 2-5, 5-7 and 7-10, ends excluded; enlarging 2 to 5 reads columns 0, 0, 0, 1,
        // 1.
        int a = static_cast<int>(static_cast<std::int64_t>(i) * sw / dw);
        int b = sw > dw ? static_cast<int>(static_cast<std::int64_t>(i + 1) * sw / dw) : a + 1;
        if (b <= a)
            b = a + 1;
        // The range is mirrored as a whole: of 10 columns, 0-2 becomes 8-10.
        if (mirrorX) {
            const int na = sw - b, nb = sw - a;
            a = na;
            b = nb;
        }
        colStart[static_cast<size_t>(i - firstColumn)] = sx + a;
        colEnd[static_cast<size_t>(i - firstColumn)] = sx + b;
    }
    // Pixels are merged only when at least one axis shrinks; COLORONCOLOR drops the surplus ones
    // instead.
    const bool combine = stretch && stretchMode != COLORONCOLOR && (sw > dw || sh > dh);

    // Gives the source pixel for destination column i, or the AND or OR of its whole range when
    // combine is set. ok turns false when the range lies wholly outside the source, and the caller
    // then leaves the destination pixel alone.
    auto sourceAt = [&](int i, int y0, int y1, bool& ok) -> Pixel {
        const size_t k = static_cast<size_t>(i - firstColumn);
        const int c0 = colStart[k], c1 = combine ? colEnd[k] : colStart[k] + 1;
        // The start value must not affect the result: 0 for OR, all pixel bits for AND. At indexed
        // depths this merges indexes, not colours.
        Pixel acc = stretchMode == WHITEONBLACK ? 0 : mask;
        bool any = false;
        for (int yy = y0; yy < y1; ++yy) {
            if (yy < 0 || yy >= src->height)
                continue;
            for (int xx = c0; xx < c1; ++xx) {
                if (xx < 0 || xx >= src->width)
                    continue;
                const Pixel v = src->get(xx, yy);
                if (!combine)
                    return ok = true, v;
                acc = stretchMode == WHITEONBLACK ? (acc | v) : (acc & v);
                any = true;
            }
        }
        ok = any;
        return acc;
    };

    for (const Band& band : area.bands()) {
        for (int y = band.top; y < band.bottom; ++y) {
            const int j = y - dy;
            int r0 = static_cast<int>(static_cast<std::int64_t>(j) * sh / dh);
            int r1 = sh > dh ? static_cast<int>(static_cast<std::int64_t>(j + 1) * sh / dh) : r0 + 1;
            if (r1 <= r0)
                r1 = r0 + 1;
            if (mirrorY) {
                const int n0 = sh - r1, n1 = sh - r0;
                r0 = n0;
                r1 = n1;
            }
            r0 += sy;
            r1 += sy;
            // After any mirroring r0 is the lowest row of the range; without merging, only that
            // row is read.
            if (!combine)
                r1 = r0 + 1;
            BYTE* row = target->row(y);
            // Adding 8 before the second remainder keeps the row within 0 to 7 above the origin as
            // well: a distance of -3 gives 5.
            const int py = ((y - paint.origin.y) % 8 + 8) % 8;
            for (const Span& s : band.spans) {
                // mirrorY need not be excluded, as rows are copied whole and r0 already allows for
                // it. A row outside the source fails this test and is dropped by the next branch.
                if (!stretch && !mirrorX && t == 0xCC && r0 >= 0 && r0 < src->height) {
                    // Plain copies move whole runs.
                    const int x0 = std::max(s.left, dx + (0 - sx)), x1 = std::min(s.right, dx + (src->width - sx));
                    if (x0 < x1)
                        std::memcpy(row + static_cast<size_t>(x0) * static_cast<size_t>(bpp),
                                    src->row(r0) + static_cast<size_t>(sx + x0 - dx) * static_cast<size_t>(bpp),
                                    static_cast<size_t>(x1 - x0) * static_cast<size_t>(bpp));
                    continue;
                }
                if (t == 0xCC && !combine) {
                    // A copy that repeats or drops pixels: one source pixel for each destination pixel.
                    if (r0 < 0 || r0 >= src->height)
                        continue;
                    const BYTE* in = src->row(r0);
                    BYTE* out = row + static_cast<size_t>(s.left) * static_cast<size_t>(bpp);
                    for (int x = s.left; x < s.right; ++x, out += bpp) {
                        const int c = colStart[static_cast<size_t>(x - drawn.left)];
                        if (c < 0 || c >= src->width)
                            continue;
                        const BYTE* p = in + static_cast<size_t>(c) * static_cast<size_t>(bpp);
                        out[0] = p[0];
                        if (bpp == 3) {
                            out[1] = p[1];
                            out[2] = p[2];
                        }
                    }
                    continue;
                }
                for (int x = s.left; x < s.right; ++x) {
                    bool ok = false;
                    const Pixel sv = sourceAt(x - dx, r0, r1, ok);
                    if (!ok)
                        continue;
                    Pixel pv = 0;
                    if (usePattern)
                        pv = paint.pattern ? paint.cells[static_cast<size_t>(py) * 8 +
                                                         static_cast<size_t>(((x - paint.origin.x) % 8 + 8) % 8)]
                                           : paint.color;
                    Pixel v;
                    if (t == 0xCC) {
                        v = sv;
                    } else {
                        BYTE* p = row + static_cast<size_t>(x) * static_cast<size_t>(bpp);
                        // Three-byte pixels are stored high byte first, so p[0] supplies bits 16
                        // to 23; the write below must keep the same order.
                        const Pixel d = bpp == 1 ? p[0] : static_cast<Pixel>(p[2] | (p[1] << 8) | (p[0] << 16));
                        v = ApplyRop3(t, pv, sv, d, mask);
                    }
                    BYTE* p = row + static_cast<size_t>(x) * static_cast<size_t>(bpp);
                    if (bpp == 1) {
                        p[0] = static_cast<BYTE>(v);
                    } else {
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

using namespace gdi;

namespace {

// A logical rectangle as a target position and a signed target size.
void MapRect(DeviceContext& dc, int x, int y, int w, int h, int& tx, int& ty, int& tw, int& th)
{
    const POINT a = ToTarget(dc, x, y), b = ToTarget(dc, x + w, y + h);
    tx = a.x;
    ty = a.y;
    tw = b.x - a.x;
    th = b.y - a.y;
    // A flipped mapping turns the rectangle; the pixels drawn stay those of [x, x + w).
    if ((tw < 0) != (w < 0) && tw != 0)
        tx = a.x - 1;
    if ((th < 0) != (h < 0) && th != 0)
        ty = a.y - 1;
}

// Shared by PatBlt, BitBlt and StretchBlt. A recording context is served before any look-up, and
// an operation without a source returns before the source context is examined, which lets PatBlt
// pass a null one.
BOOL Blit(HDC hdc, int x, int y, int w, int h, HDC source, int xs, int ys, int ws, int hs, DWORD rop, bool stretch)
{
    const BYTE t = RopTable(rop);
    if (Recording(hdc))
        return RecordBlit(hdc, x, y, w, h, source, xs, ys, ws, hs, rop, stretch) ? TRUE : FALSE;
    DeviceContext* dc = LookupDC(hdc);
    if (!dc)
        return FALSE;
    int tx, ty, tw, th;
    MapRect(*dc, x, y, w, h, tx, ty, tw, th);
    if (!RopUsesSource(t)) {
        StretchPixels(*dc, tx, ty, tw, th, nullptr, 0, 0, 0, 0, rop);
        return TRUE;
    }
    DeviceContext* sdc = LookupDC(source);
    if (!sdc)
        return FALSE;
    Pixmap* spix = Target(*sdc);
    Pixmap* dpix = Target(*dc);
    if (!spix)
        return FALSE;
    // Without target pixels the call succeeds and draws nothing, except that the information kind
    // reports failure.
    if (!dpix)
        return dc->kind == DeviceKind::Information ? FALSE : TRUE;
    int sx, sy, sw, sh;
    MapRect(*sdc, xs, ys, ws, hs, sx, sy, sw, sh);
    // Without stretching, the source takes the destination's mapped size and signs, so pixels go
    // one to one even when the two contexts map differently.
    if (!stretch) {
        sw = tw;
        sh = th;
    }
    // On this path spix can be the target itself, which StretchPixels detects by comparing
    // addresses.
    if (spix->depth == dpix->depth) {
        StretchPixels(*dc, tx, ty, tw, th, spix, sx, sy, sw, sh, rop);
        return TRUE;
    }
    // Convert the source rectangle first.
    int nx = sx, nw = sw, ny = sy, nh = sh;
    bool f;
    // ConvertForTarget needs an upright rectangle, while the signed size still carries the
    // direction. With sx = 10 and sw = -5, nx is 6 and the blit starts at column 4 of the
    // converted pixmap, running back to 0.
    Normalise(nx, nw, f);
    Normalise(ny, nh, f);
    const RECT r{nx, ny, nx + nw, ny + nh};
    const Pixmap converted = ConvertForTarget(*sdc, *spix, r, *dc, dpix->depth);
    StretchPixels(*dc, tx, ty, tw, th, &converted, sx - nx, sy - ny, sw, sh, rop);
    return TRUE;
}

} // namespace

BOOL PatBlt(HDC hdc, int x, int y, int width, int height, DWORD rop)
{
    return edge::Guarded(
        [&]() -> BOOL {
            // Refused before Blit, as there is no source context to read from; such a call is
            // therefore not recorded either.
            if (RopUsesSource(RopTable(rop)))
                return FALSE;
            return Blit(hdc, x, y, width, height, HDC{}, 0, 0, 0, 0, rop, false);
        },
        [] { return FALSE; });
}

BOOL BitBlt(HDC hdc, int x, int y, int width, int height, HDC source, int xSource, int ySource, DWORD rop)
{
    return edge::Guarded(
        [&]() -> BOOL { return Blit(hdc, x, y, width, height, source, xSource, ySource, width, height, rop, false); },
        [] { return FALSE; });
}

BOOL StretchBlt(HDC hdc, int x, int y, int width, int height, HDC source, int xSource, int ySource, int widthSource,
                int heightSource, DWORD rop)
{
    return edge::Guarded(
        [&]() -> BOOL {
            return Blit(hdc, x, y, width, height, source, xSource, ySource, widthSource, heightSource, rop, true);
        },
        [] { return FALSE; });
}
