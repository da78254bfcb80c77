// Bit-block transfers between pixmaps of one depth, with raster operations, stretching and mirroring.
#pragma once

#include "dc.h"

namespace gdi {

// The truth table byte of a ROP3 code, and which operands it reads.
inline BYTE RopTable(DWORD rop)
{
    return static_cast<BYTE>(rop >> 16);
}
inline bool RopUsesSource(BYTE t)
{
    return ((t >> 2) & 0x33) != (t & 0x33);
}
inline bool RopUsesPattern(BYTE t)
{
    return ((t >> 4) & 0x0F) != (t & 0x0F);
}

// Draws the source rectangle (sx, sy, sw, sh) of src, which has the target's depth, onto the destination
// rectangle (dx, dy, dw, dh) of the context's target, both in target coordinates. A negative width or height
// reaches to the left or upwards from its coordinate, inclusive; differing signs mirror. src may be null when
// the operation does not read a source.
void StretchPixels(DeviceContext& dc, int dx, int dy, int dw, int dh, const Pixmap* src, int sx, int sy, int sw, int sh,
                   DWORD rop);

// Converts the rectangle of a source context's target into the depth of a destination context, with the
// monochrome rules: 0 bits take the destination's text colour and 1 bits its background colour; colour pixels
// equal to the source's background colour become 1, all others 0. Other colours go to the nearest colour of the
// destination's selected palette at 8 bits. The result's (0, 0) is (x, y) of the source.
Pixmap ConvertForTarget(DeviceContext& source, const Pixmap& pixels, const RECT& rect, DeviceContext& dest, int depth);

} // namespace gdi
