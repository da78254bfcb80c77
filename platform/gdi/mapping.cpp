// Mapping modes: logical units to device pixels through the window and viewport origins and extents, and the
// calls that set and read them.
#include "dc.h"
#include "export_guard.h"

#include "metafile.h"

#include <algorithm>
#include <cmath>

namespace gdi {

namespace {

// Computes value * num / den in 64 bits, so the product can't overflow, and rounds halves away
// from zero on both sides: 7 * 1 / 2 gives 4 and -7 * 1 / 2 gives -4. Magnitudes are divided and
// the sign put back afterwards, since plain integer division would cut towards zero. A zero
// denominator returns the value unscaled.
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

// Loads the extents that a fixed mode implies from the device's capabilities. The negative
// vertical viewport extent makes y grow upwards in every mode here but MM_TEXT. The two free modes
// fall to the default and keep what they have.
void SetFixedExtents(DeviceContext& dc)
{
    DCState& s = dc.state;
    const int hres = GetDeviceCaps(dc.handle, HORZRES), vres = GetDeviceCaps(dc.handle, VERTRES);
    // The physical size is raised to at least 1 because it becomes a window extent, which ToDevice
    // divides by.
    const int hsize = std::max(1, GetDeviceCaps(dc.handle, HORZSIZE));
    const int vsize = std::max(1, GetDeviceCaps(dc.handle, VERTSIZE));
    const int dpiX = GetDeviceCaps(dc.handle, LOGPIXELSX), dpiY = GetDeviceCaps(dc.handle, LOGPIXELSY);
    switch (s.mapMode) {
    case MM_TEXT:
        s.windowExt = {1, 1};
        s.viewportExt = {1, 1};
        break;
    case MM_LOMETRIC:
        // One unit is a tenth of a millimetre: on a device 320 mm and 1280 pixels wide, 100 units
        // become 100 * 1280 / 3200 = 40 pixels.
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
        // An inch holds 1440 units, so at 96 dots per inch 15 units make one pixel.
        s.windowExt = {1440, 1440};
        s.viewportExt = {dpiX, -dpiY};
        break;
    default: break;
    }
}

// Changes the viewport extents alone; the window extents stay as the caller gave them. With a
// window of 100 x 100 and a viewport of 200 x 100 the scales are 2 and 1, so the viewport becomes
// 100 x 100. Zero window extents are left alone, as they would be divisors here.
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

} // namespace

// Equal extents mean a scale of one, whatever their size. The origins must each be zero: a window
// and a viewport origin that cancel out still answer false.
bool IsIdentityMapping(const DeviceContext& dc)
{
    const DCState& s = dc.state;
    return s.windowOrg.x == 0 && s.windowOrg.y == 0 && s.viewportOrg.x == 0 && s.viewportOrg.y == 0 &&
           s.windowExt.cx == s.viewportExt.cx && s.windowExt.cy == s.viewportExt.cy;
}

// Takes off the window origin, scales, then adds the viewport origin, which is in device pixels
// and so must not be scaled. With window origin 10, extents 100 to 200 and viewport origin 5, x =
// 30 gives 20 * 2 + 5 = 45. MM_TEXT skips the scaling because its extents are all 1.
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
    // Must come before dc.origin is read below.
    RefreshVisible(dc);
    POINT p = ToDevice(dc, x, y);
    return {p.x + dc.origin.x, p.y + dc.origin.y};
}

// The inverse of ToDevice, with the extents swapped. Rounding means a round trip need not return
// the same value: at window 100 to viewport 50, logical 1 becomes pixel 1, which comes back as 2.
POINT FromDevice(const DeviceContext& dc, int x, int y)
{
    const DCState& s = dc.state;
    if (s.mapMode == MM_TEXT)
        return {x - s.viewportOrg.x + s.windowOrg.x, y - s.viewportOrg.y + s.windowOrg.y};
    return {MulDivRound(x - s.viewportOrg.x, s.windowExt.cx, s.viewportExt.cx) + s.windowOrg.x,
            MulDivRound(y - s.viewportOrg.y, s.windowExt.cy, s.viewportExt.cy) + s.windowOrg.y};
}

// Scales a length, so the origins play no part and the sign is dropped. A short length may round
// to 0 when the mapping shrinks.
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

// Sorts the corners after mapping, since a negative extent swaps them: in MM_LOENGLISH at 96 dots
// per inch, top 0 and bottom 100 map to 0 and -96, before the origins are added.
RECT RectToTarget(DeviceContext& dc, int left, int top, int right, int bottom)
{
    POINT a = ToTarget(dc, left, top), b = ToTarget(dc, right, bottom);
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

} // namespace gdi

using namespace gdi;

int SetMapMode(HDC hdc, int mode)
{
    return edge::Guarded(
        [&]() -> int {
            // A mode out of range is refused before RecordOrDo, so it never gets into a metafile.
            if (mode < MM_TEXT || mode > MM_ANISOTROPIC)
                return 0;
            return RecordOrDo(hdc, META_SETMAPMODE, {Word(mode)}, MM_TEXT, 0, [&](DeviceContext& dc) {
                const int old = dc.state.mapMode;
                dc.state.mapMode = mode;
                // The two free modes start from the extents of the mode before.
                if (mode != MM_ISOTROPIC && mode != MM_ANISOTROPIC)
                    SetFixedExtents(dc);
                // Extents taken over from the mode before may have unequal scales, which
                // MM_ISOTROPIC doesn't allow. In other modes this call changes nothing.
                FixIsotropic(dc.state);
                return old;
            });
        },
        [] { return 0; });
}

namespace {

// Shared by the four origin calls; field picks the origin, and offset tells whether x and y are
// added or replace it. On a recording context the work isn't run, so previous isn't written.
BOOL SetPointField(HDC hdc, POINT DCState::*field, int x, int y, POINT* previous, WORD meta, bool offset)
{
    return GuardedRecordOrDo(hdc, meta, {Word(y), Word(x)}, [&](DeviceContext& dc) {
        POINT& p = dc.state.*field;
        // The old value is copied out first because p refers to the state itself.
        if (previous)
            *previous = p;
        p = offset ? POINT{p.x + x, p.y + y} : POINT{x, y};
        return TRUE;
    });
}

// In MM_ISOTROPIC, setting the window extents can also change the viewport extents through
// FixIsotropic, so callers there set the window first and the viewport second.
BOOL SetExtentField(HDC hdc, SIZE DCState::*field, int cx, int cy, SIZE* previous, WORD meta)
{
    return GuardedRecordOrDo(hdc, meta, {Word(cy), Word(cx)}, [&](DeviceContext& dc) {
        if (previous)
            *previous = dc.state.*field;
        if (dc.state.mapMode != MM_ISOTROPIC && dc.state.mapMode != MM_ANISOTROPIC)
            return TRUE; // fixed modes keep their extents
        // A zero extent would leave no usable scale. By now previous has been filled, although the
        // call fails.
        if (cx == 0 || cy == 0)
            return FALSE;
        dc.state.*field = {cx, cy};
        FixIsotropic(dc.state);
        return TRUE;
    });
}

// Multiplies each extent by its fraction, with the product held in 64 bits. Unlike the mapping
// itself this truncates: 100 * 1 / 3 gives 33.
BOOL ScaleExtentField(HDC hdc, SIZE DCState::*field, int xn, int xd, int yn, int yd, SIZE* previous, WORD meta)
{
    return GuardedRecordOrDo(hdc, meta, {Word(yd), Word(yn), Word(xd), Word(xn)}, [&](DeviceContext& dc) {
        if (xd == 0 || yd == 0)
            return FALSE;
        SIZE s = dc.state.*field;
        if (previous)
            *previous = s;
        if (dc.state.mapMode != MM_ISOTROPIC && dc.state.mapMode != MM_ANISOTROPIC)
            return TRUE;
        const SIZE n{static_cast<int>(static_cast<std::int64_t>(s.cx) * xn / xd),
                     static_cast<int>(static_cast<std::int64_t>(s.cy) * yn / yd)};
        // Scaling down can reach zero, as 1 * 1 / 2 does; the old extents then stay.
        if (n.cx == 0 || n.cy == 0)
            return FALSE;
        dc.state.*field = n;
        FixIsotropic(dc.state);
        return TRUE;
    });
}

// Tests ok first because a failed extent call may already have written the old value.
DWORD PackPoint(BOOL ok, POINT p)
{
    return ok ? PackXY(p.x, p.y) : 0;
}
DWORD PackSize(BOOL ok, SIZE s)
{
    return ok ? PackXY(s.cx, s.cy) : 0;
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

DWORD SetWindowOrg(HDC hdc, int x, int y)
{
    // Zeroed because a recording context reports success without writing it.
    POINT p{};
    return PackPoint(SetWindowOrgEx(hdc, x, y, &p), p);
}
DWORD SetWindowExt(HDC hdc, int cx, int cy)
{
    SIZE s{};
    return PackSize(SetWindowExtEx(hdc, cx, cy, &s), s);
}
DWORD SetViewportOrg(HDC hdc, int x, int y)
{
    POINT p{};
    return PackPoint(SetViewportOrgEx(hdc, x, y, &p), p);
}
DWORD SetViewportExt(HDC hdc, int cx, int cy)
{
    SIZE s{};
    return PackSize(SetViewportExtEx(hdc, cx, cy, &s), s);
}

// Converts in place to coordinates relative to the context, without the dc.origin that ToTarget
// adds. A null array is accepted when count is zero or less, as nothing is then read.
BOOL LPtoDP(HDC hdc, POINT* points, int count)
{
    DeviceContext* dc = LookupDC(hdc);
    if (!dc || (!points && count > 0))
        return FALSE;
    for (int i = 0; i < count; ++i)
        points[i] = ToDevice(*dc, points[i].x, points[i].y);
    return TRUE;
}
