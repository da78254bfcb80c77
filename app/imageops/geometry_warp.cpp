// The warps of the interactive transforms: skew and perspective along rows or columns, and the free distortion
// of a piece onto any quadrilateral by the inverse of the bilinear map.
#include "geometry_workers.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace imageops {
namespace {

// A one-pixel-thick piece has no distance between its edges; it is carried over unwarped instead of dividing
// by zero.
long long Span(long long size)
{
    return std::max<long long>(size - 1, 1);
}

// The four images of a warp, with the one pixel copy they all share.
struct WarpImages {
    // Each image has its own window, so moving through the source never disturbs the destination
    // rows that Target returned.
    LineWindow in, inMask, out, outMask;
    WORD kind;

    WarpImages(MHANDLE src, MHANDLE srcMask, MHANDLE dst, MHANDLE dstMask, WORD kind)
        : in(src, mms::Access::Read), inMask(srcMask, mms::Access::Read), out(dst, mms::Access::Write),
          outMask(dstMask, mms::Access::Write), kind(kind)
    {
    }
    explicit operator bool() const { return in && inMask && out && outMask; }

    // Destination row j of the image and of the mask; false when a lock failed.
    bool Target(long long j, BYTE*& to, BYTE*& toMask)
    {
        to = out.Row(static_cast<int>(j)).data();
        toMask = to ? outMask.Row(static_cast<int>(j)).data() : nullptr;
        return toMask != nullptr;
    }

    // Copies source (sx, sy) to destination (dx, dy) when the source's mask byte is set.
    bool Copy(int sx, int sy, BYTE* to, BYTE* toMask, int dx)
    {
        const BYTE* m = inMask.Row(sy).data();
        const BYTE* from = m ? in.Row(sy).data() : nullptr;
        if (!from)
            return false;
        if (m[sx] != 0) {
            toMask[dx] = m[sx];
            CopyPixel(kind, from, sx, to, dx);
        }
        return true;
    }
};

// The result is 0 when the two vectors are parallel, and its sign tells on which side of the first
// the second lies.
long long Cross(long long ax, long long ay, long long bx, long long by)
{
    return ax * by - ay * bx;
}

} // namespace

// Whole rows slide sideways by an offset that grows evenly from one edge to the other. Since all
// pixels of a row share the offset, copying forward from the source leaves no gaps. Unwritten
// destination pixels keep their contents.
BOOL SkewRows(MHANDLE src, WORD W0, WORD H0, MHANDLE dst, WORD W2, WORD H2, MHANDLE srcMask, MHANDLE dstMask, WORD kind,
              short shift, const Progress& p)
{
    WarpImages images(src, srcMask, dst, dstMask, kind);
    if (!images)
        return FALSE;
    for (long long j = 0; j < H0 && j < H2; ++j) {
        if (p.Stop(j, H0))
            return FALSE;
        // A positive shift moves the bottom row furthest, a negative one the top row: with H0 = 5,
        // shift = 8 moves row 2 by 8 * 2 / 4 = 4, and shift = -8 moves row 0 by 8 and row 4 by 0.
        const long long o = shift >= 1 ? shift * j / Span(H0) : (H0 - 1 - j) * -shift / Span(H0);
        BYTE *to, *toMask;
        if (!images.Target(j, to, toMask))
            return FALSE;
        for (long long k = 0; k < W0; ++k) {
            const long long c = k + o;
            if (c >= 0 && c < W2 &&
                !images.Copy(static_cast<int>(k), static_cast<int>(j), to, toMask, static_cast<int>(c)))
                return FALSE;
        }
    }
    return TRUE;
}

// The counterpart of SkewRows for columns, but written row by row, since rows are what can be
// locked. Each destination row therefore gathers its pixels from several source rows.
BOOL SkewColumns(MHANDLE src, WORD W0, WORD H0, MHANDLE dst, WORD W2, WORD H2, MHANDLE srcMask, MHANDLE dstMask,
                 WORD kind, short shift, const Progress& p)
{
    if (kind > PIXKIND_24)
        return FALSE;
    WarpImages images(src, srcMask, dst, dstMask, kind);
    // A destination without columns is finished at once; the minimum and maximum below need at
    // least one offset.
    if (!images || W2 == 0)
        return images ? TRUE : FALSE;
    std::vector<long long> off(W2);
    for (long long i = 0; i < W2; ++i)
        off[i] = W2 == 1 ? 0 : shift < 0 ? (W2 - 1 - i) * -shift / Span(W2) : shift * i / Span(W2);
    const long long lowest = *std::min_element(off.begin(), off.end());
    const long long highest = *std::max_element(off.begin(), off.end());
    for (long long r = 0; r < H2; ++r) {
        if (p.Stop(r, H2))
            return FALSE;
        BYTE *to, *toMask;
        if (!images.Target(r, to, toMask))
            return FALSE;
        // Column c of this row comes from source row r - off[c]; lock every row the row needs at once.
        const int first = static_cast<int>(std::max<long long>(r - highest, 0));
        const int count = static_cast<int>(std::min<long long>(r - lowest, H0 - 1)) - first + 1;
        // A count of 0 or less means that the row lies wholly beyond the sheared source, so
        // nothing is locked.
        if (count > 0 && (!images.in.Cover(first, count) || !images.inMask.Cover(first, count)))
            return FALSE;
        for (long long c = 0; c < W2 && c < W0; ++c) {
            const long long j = r - off[c];
            if (j >= 0 && j < H0 &&
                !images.Copy(static_cast<int>(c), static_cast<int>(j), to, toMask, static_cast<int>(c)))
                return FALSE;
        }
    }
    return TRUE;
}

// Each row is squeezed toward the middle, by nothing at one edge and by the full shift on each
// side at the other. Positive shifts narrow the bottom, negative ones the top.
BOOL PerspectiveRows(MHANDLE src, WORD W0, WORD H0, MHANDLE dst, WORD W2, WORD H2, MHANDLE srcMask, MHANDLE dstMask,
                     WORD kind, short shift, const Progress& p)
{
    WarpImages images(src, srcMask, dst, dstMask, kind);
    if (!images)
        return FALSE;
    for (long long j = 0; j < H2; ++j) {
        if (p.Stop(j, H2))
            return FALSE;
        const long long y = H2 == 1 ? 0 : (H0 - 1) * j / Span(H2);
        // With H2 = 11 and shift = 20, row 5 is inset by 20 * 5 / 10 = 10, so a width of 100
        // shrinks to 80.
        const long long inset = H2 == 1 ? 0 : shift >= 1 ? shift * j / Span(H2) : -shift * (H2 - 1 - j) / Span(H2);
        const long long w = W2 - 2 * inset;
        BYTE *to, *toMask;
        if (!images.Target(j, to, toMask))
            return FALSE;
        if (y < 0 || y >= H0)
            continue;
        // A row whose insets meet or cross has w of 0 or less and receives no pixel.
        for (long long k = 0; k < w; ++k) {
            // A row of one pixel takes the source's middle column, which also avoids dividing by w
            // - 1 = 0.
            const long long x = w > 1 ? (W0 - 1) * k / (w - 1) : W0 >> 1;
            if (x >= 0 && x < W0 && k + inset >= 0 && k + inset < W2 &&
                !images.Copy(static_cast<int>(x), static_cast<int>(y), to, toMask, static_cast<int>(k + inset)))
                return FALSE;
        }
    }
    return TRUE;
}

// Columns are squeezed toward the middle height, the right side for a positive shift and the left
// for a negative one. The work still runs by destination rows, so insets and source columns are
// tabulated per column first.
BOOL PerspectiveColumns(MHANDLE src, WORD W0, WORD H0, MHANDLE dst, WORD W2, WORD H2, MHANDLE srcMask, MHANDLE dstMask,
                        WORD kind, short shift, const Progress& p)
{
    WarpImages images(src, srcMask, dst, dstMask, kind);
    if (!images)
        return FALSE;
    const long long A = std::abs(static_cast<int>(shift));
    std::vector<long long> inset(W2), srcCol(W2);
    for (long long F = 0; F < W2; ++F) {
        inset[F] = W2 == 1 ? 0 : A * F / Span(W2);
        srcCol[F] = W2 == 1 ? 0 : (W0 - 1) * F / Span(W2);
    }
    for (long long j = 0; j < H2; ++j) {
        if (p.Stop(j, H2))
            return FALSE;
        long long start = 0;
        long long end = W2;
        // Near the top and bottom only the columns on the taller side reach into the row. With W2
        // = 100, A = 11 and a positive shift, row 5 stops at column 100 * 5 / 10 = 50. Requiring A
        // > 1 keeps A - 1 from being 0.
        if (A > 1 && j < A) {
            if (shift >= 0)
                end = W2 * j / (A - 1);
            else
                start = (A - j - 1) * W2 / (A - 1);
        } else if (A > 1 && j >= H2 - A) {
            if (shift >= 0)
                end = (H2 - j - 1) * W2 / (A - 1);
            else
                start = (j - H2 + A) * W2 / (A - 1);
        }
        BYTE *to, *toMask;
        if (!images.Target(j, to, toMask))
            return FALSE;
        for (long long F = std::max<long long>(start, 0); F < end && F < W2; ++F) {
            const long long G = srcCol[F];
            // The table rises from left to right; a negative shift reads it from the other end.
            const long long h = shift < 0 ? inset[W2 - 1 - F] : inset[F];
            const long long I = std::max<long long>(0, j - h);
            // J is the last row index within the squeezed column. With H2 = 41, h = 10 and H0 =
            // 21, row 20 has I = 10 and J = 20, hence source row 20 * 10 / 20 = 10. A column
            // squeezed to nothing is skipped.
            const long long J = H2 - 2 * h - 1;
            long long K;
            if (J > 0)
                K = (H0 - 1) * I / J;
            else if (H2 == 1)
                K = 0;
            else
                continue;
            if (G >= 0 && G < W0 && K >= 0 && K < H0 &&
                !images.Copy(static_cast<int>(G), static_cast<int>(K), to, toMask, static_cast<int>(F)))
                return FALSE;
        }
    }
    return TRUE;
}

// Solves a t² + b t + c = 0 for t in thousandths, always using the root with the positive square
// root in -(b + sqrt(D)) / 2a. For a = 2, b = -5, c = 2, D is 9 and t is 500.
short QuadSolve(long long a, long long b, long long c)
{
    long long t;
    if (a != 0) {
        // The products are taken as doubles because b squared could exceed 64 bits.
        const float D = static_cast<float>(static_cast<double>(b) * static_cast<double>(b) -
                                           static_cast<double>(c) * static_cast<double>(a) * 4.0);
        // Without a real root the result is 0, the near edge.
        if (D < 0.0f)
            return 0;
        t = (b + static_cast<long long>(std::sqrt(D))) * -kUnit / (2 * a);
    } else {
        // With a = 0 the equation is linear: b = -200 and c = 50 give 250. If b is 0 as well, t is
        // 0.
        t = b != 0 ? c * -kUnit / b : 0;
    }
    // A point on the far edge may solve just beyond it; it keeps to that edge rather than the opposite one.
    return static_cast<short>(std::clamp<long long>(t, 0, kUnit));
}

// quad runs around the piece: source row 0 lies on the edge from corner 0 to corner 1, and source
// column 0 on the edge from corner 0 to corner 3. For each destination pixel inside it, two
// quadratics give the position down and across the source.
BOOL DistortPiece(MHANDLE src, WORD W0, WORD H0, MHANDLE dst, POINT end, POINT origin, const POINT* quad,
                  MHANDLE srcMask, MHANDLE dstMask, WORD kind, const Progress& p)
{
    WarpImages images(src, srcMask, dst, dstMask, kind);
    if (!images)
        return FALSE;
    const long long W2 = end.x - origin.x;
    const long long H2 = end.y - origin.y;
    // Region and pixel loops use coordinates from origin, while the equations below use those of
    // quad; x and y convert between them.
    POINT corners[4];
    for (int i = 0; i < 4; ++i)
        corners[i] = POINT{quad[i].x - origin.x, quad[i].y - origin.y};
    HRGN region = CreatePolygonRgn(corners, 4, WINDING);
    if (!region)
        return FALSE;
    // The guard deletes the region on every way out, including Escape and failed locks.
    struct RegionGuard {
        HRGN r;
        ~RegionGuard() { DeleteObject(r); }
    } guard{region};

    const long long p0x = quad[0].x, p0y = quad[0].y, p1x = quad[1].x, p1y = quad[1].y;
    const long long p2x = quad[2].x, p2y = quad[2].y, p3x = quad[3].x, p3y = quad[3].y;
    // gx and gy measure how far the quadrilateral is from a parallelogram. When both are 0, so are
    // aV and aU, and QuadSolve takes its linear branch.
    const long long gx = p0x - p1x + p2x - p3x;
    const long long gy = p0y - p1y + p2y - p3y;
    // These four terms do not depend on the pixel, so they are computed once.
    const long long aV = Cross(p3x - p0x, p3y - p0y, gx, gy);
    const long long aU = Cross(gx, gy, p2x - p3x, p2y - p3y);
    const long long fixedV = Cross(p1x - p0x, p1y - p0y, p3x - p0x, p3y - p0y);
    const long long fixedU = Cross(p2x - p3x, p2y - p3y, p0x - p3x, p0y - p3y);
    for (long long k = 0; k < H2; ++k) {
        if (p.Stop(k, H2))
            return FALSE;
        BYTE *to, *toMask;
        if (!images.Target(k, to, toMask))
            return FALSE;
        for (long long l = 0; l < W2; ++l) {
            if (!PtInRegion(region, static_cast<int>(l), static_cast<int>(k)))
                continue;
            const long long x = origin.x + l;
            const long long y = origin.y + k;
            // For a square with corners (0,0), (10,0), (10,10), (0,10), the point (3,5) gives bV =
            // -100 and cV = 50, so v = 500; bU = -100 and cU = 30 give u = 300.
            const long long bV = Cross(gx, gy, x - p0x, y - p0y) - fixedV;
            const long long cV = Cross(p1x - p0x, p1y - p0y, x - p0x, y - p0y);
            const long long v = QuadSolve(aV, bV, cV);
            const long long bU = Cross(x - p3x, y - p3y, gx, gy) + fixedU;
            const long long cU = Cross(p0x - p3x, p0y - p3y, x - p3x, y - p3y);
            const long long u = QuadSolve(aU, bU, cU);
            // Thousandths become indices that end on the last row and column: v = 1000 gives H0 -
            // 1.
            const long long sy = v * (H0 - 1) / kUnit;
            const long long sx = u * (W0 - 1) / kUnit;
            if (sx >= 0 && sx < W0 && sy >= 0 && sy < H0 &&
                !images.Copy(static_cast<int>(sx), static_cast<int>(sy), to, toMask, static_cast<int>(l)))
                return FALSE;
        }
    }
    return TRUE;
}

} // namespace imageops
