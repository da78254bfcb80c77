// The drawing interface: device contexts, pens, brushes, fonts, bitmaps, device-independent bitmaps, palettes,
// regions, metafiles and printing. Every drawing call works on a device context (HDC); what it draws on is the
// device behind it (the screen's framebuffer, a window's part of it, a memory bitmap, a metafile or a printer).
//
// Coordinates are logical units mapped to device pixels by the context's mapping mode (MM_TEXT: one unit is one pixel).
// Objects are owned by whoever created them and are deleted with DeleteObject once no context has them selected;
// stock objects (GetStockObject) are never deleted. A dead or wrong handle makes a call fail harmlessly.
//
// Unless said otherwise a BOOL result is nonzero on success, and a handle result is null on failure. The interface
// is one header a part.
#pragma once

#include "win/gdi/attributes.h"
#include "win/gdi/bitmaps.h"
#include "win/gdi/blits.h"
#include "win/gdi/dc.h"
#include "win/gdi/dibs.h"
#include "win/gdi/drawing.h"
#include "win/gdi/fonts.h"
#include "win/gdi/mapping.h"
#include "win/gdi/metafiles.h"
#include "win/gdi/objects.h"
#include "win/gdi/palettes.h"
#include "win/gdi/pens_brushes.h"
#include "win/gdi/printing.h"
#include "win/gdi/regions.h"
#include "win/gdi/text.h"
