// The attributes of a context that drawing reads: colours, modes, text spacing, the mapper flags and the brush
// origin. Each Set returns the previous value; a metafile context records the call instead.
#include "dc.h"
#include "export_guard.h"

#include "metafile.h"

#include <utility>

using namespace gdi;

namespace {

// Checks a new value where an attribute has a limited range, then hands it, with a metafile
// function number and 16-bit parameters, to RecordOrDo together with a lambda that edits the
// context's DCState. SetAttribute does this for attributes held in a single field; text
// justification and mapper flags call RecordOrDo themselves. The brush origin functions look up
// the context and change its state directly. The getters read the same DCState through
// GetAttribute. The setters built on RecordOrDo run inside edge::Guarded, whose second lambda
// supplies a zero result.
template <class T>
T SetAttribute(HDC hdc, T DCState::*field, T value, WORD metaFunction, std::initializer_list<WORD> params)
{
    return RecordOrDo<T>(hdc, metaFunction, params, value, T{},
                         [&](DeviceContext& dc) { return std::exchange(dc.state.*field, value); });
}

// A colour has 32 bits and a metafile parameter 16, so it is passed as two words, low word first:
// 0x00FF8040 gives 0x8040, then 0x00FF.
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
    return edge::Guarded(
        [&]() -> COLORREF {
            return SetAttribute(hdc, &DCState::bkColor, c, META_SETBKCOLOR, {Lo(c), Hi(c)});
        },
        [] { return COLORREF{0}; });
}
COLORREF GetBkColor(HDC hdc)
{
    return GetAttribute(hdc, &DCState::bkColor);
}
int SetBkMode(HDC hdc, int mode)
{
    return edge::Guarded(
        [&]() -> int {
            // A refused mode returns before SetAttribute, so it is neither stored nor recorded. No
            // valid mode is 0, which leaves 0 free to mean failure.
            if (mode != TRANSPARENT && mode != OPAQUE)
                return 0;
            return SetAttribute(hdc, &DCState::bkMode, mode, META_SETBKMODE, {static_cast<WORD>(mode)});
        },
        [] { return 0; });
}
int GetBkMode(HDC hdc)
{
    return GetAttribute(hdc, &DCState::bkMode);
}
COLORREF SetTextColor(HDC hdc, COLORREF c)
{
    return edge::Guarded(
        [&]() -> COLORREF {
            return SetAttribute(hdc, &DCState::textColor, c, META_SETTEXTCOLOR, {Lo(c), Hi(c)});
        },
        [] { return COLORREF{0}; });
}
COLORREF GetTextColor(HDC hdc)
{
    return GetAttribute(hdc, &DCState::textColor);
}
int SetROP2(HDC hdc, int mode)
{
    return edge::Guarded(
        [&]() -> int {
            if (mode < R2_BLACK || mode > R2_WHITE)
                return 0;
            return SetAttribute(hdc, &DCState::rop2, mode, META_SETROP2, {static_cast<WORD>(mode)});
        },
        [] { return 0; });
}
int SetPolyFillMode(HDC hdc, int mode)
{
    return edge::Guarded(
        [&]() -> int {
            if (mode != ALTERNATE && mode != WINDING)
                return 0;
            return SetAttribute(hdc, &DCState::polyFillMode, mode, META_SETPOLYFILLMODE, {static_cast<WORD>(mode)});
        },
        [] { return 0; });
}
int SetStretchBltMode(HDC hdc, int mode)
{
    return edge::Guarded(
        [&]() -> int {
            // HALFTONE lies above COLORONCOLOR and is refused here, so StretchPixels has no case
            // for it.
            if (mode < BLACKONWHITE || mode > COLORONCOLOR)
                return 0;
            return SetAttribute(hdc, &DCState::stretchMode, mode, META_SETSTRETCHBLTMODE, {static_cast<WORD>(mode)});
        },
        [] { return 0; });
}
UINT SetTextAlign(HDC hdc, UINT align)
{
    return edge::Guarded(
        [&]() -> UINT {
            return SetAttribute(hdc, &DCState::textAlign, align, META_SETTEXTALIGN, {static_cast<WORD>(align)});
        },
        [] { return UINT{0}; });
}
int SetTextCharacterExtra(HDC hdc, int extra)
{
    return edge::Guarded(
        [&]() -> int {
            // The sign survives the cut to 16 bits: -2 is passed as 0xFFFE.
            return SetAttribute(hdc, &DCState::charExtra, extra, META_SETTEXTCHAREXTRA, {static_cast<WORD>(extra)});
        },
        [] { return 0; });
}
int SetTextJustification(HDC hdc, int breakExtra, int breakCount)
{
    return edge::Guarded(
        [&] {
            // The parameters go count first, then extra, the reverse of the argument order. Two
            // fields change, so there is no single previous value to return and 1 stands for
            // success.
            return RecordOrDo(hdc, META_SETTEXTJUSTIFICATION, {Word(breakCount), Word(breakExtra)}, 1, 0,
                              [&](DeviceContext& dc) {
                                  dc.state.breakExtra = breakExtra;
                                  dc.state.breakCount = breakCount;
                                  return 1;
                              });
        },
        [] { return 0; });
}
DWORD SetMapperFlags(HDC hdc, DWORD flags)
{
    return edge::Guarded(
        [&] {
            // The explicit DWORD fixes the result type, since the two plain 0 arguments are ints.
            return RecordOrDo<DWORD>(hdc, META_SETMAPPERFLAGS, {Lo(flags), Hi(flags)}, 0, 0,
                                     [&](DeviceContext& dc) { return std::exchange(dc.state.mapperFlags, flags); });
        },
        [] { return DWORD{0}; });
}

DWORD SetBrushOrg(HDC hdc, int x, int y)
{
    POINT old{};
    return SetBrushOrgEx(hdc, x, y, &old) ? PackXY(old.x, old.y) : 0;
}
BOOL SetBrushOrgEx(HDC hdc, int x, int y, POINT* previous)
{
    DeviceContext* dc = LookupDC(hdc);
    if (!dc)
        return FALSE;
    // The old origin must be read before the assignment below replaces it; SetBrushOrg builds its
    // result from it.
    if (previous)
        *previous = dc->state.brushOrg;
    dc->state.brushOrg = {x, y};
    return TRUE;
}
