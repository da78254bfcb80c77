// Colour-mode conversions of a document through the conversion library's converters and option dialogs.
#include "colour_modes.h"

#include "document.h"
#include "docwindow.h"
#include "geometry_commands.h"
#include "qivcvt.h"
#include "qivmisc.h"
#include "qivmms_guards.h"

namespace modes {
namespace {

// Picks a library converter to suit the image's depth and flags and the options chosen, and opens
// the result as a separate document. ColourModeCommand maps a command id to one conversion and
// puts the wait cursor around it. Each conversion reads the header afresh from the window's image,
// selects a converter and leaves the result to Open. Combinations without a converter end in FALSE
// and no new document.
constexpr WORD ID_BW = 5650, ID_BW_ALT = 5651, ID_GRAY = 5652, ID_16 = 5653, ID_256 = 5654, ID_RGB = 5655;

MHANDLE Source(HWND doc)
{
    // The handle stays the document's: the conversions pass it on and do not free it.
    return static_cast<MHANDLE>(GetWindowLong(doc, DOCWL_IMAGE));
}

IMGHEADER HeaderOf(HWND doc)
{
    IMGHEADER h{};
    QIV_MMS_GETIMGHEADER(Source(doc), &h);
    return h;
}

// A converter's result opens as a new untitled document; a failure result opens nothing.
BOOL Open(MHANDLE result)
{
    mms::OwnedImage image(result);
    if (!image)
        return FALSE;
    if (!CreateDocumentWindow(nullptr, image.get()))
        return FALSE;
    // The new window has the image now, so the local owner lets go of it. On the earlier return
    // the owner still holds the image and frees it.
    image.release();
    return TRUE;
}

// The wait cursor around a conversion.
template <class Convert>
BOOL Waiting(Convert&& convert)
{
    // Taking the conversion as a callable means that its many early returns all lead back to the
    // call that ends the wait cursor.
    QIV_MISC_CURSORWAIT();
    const BOOL result = convert();
    QIV_MISC_CURSORENDWAIT();
    return result;
}

// Only selects among finished results. All three arguments are evaluated before the call, so the
// caller has to guard each converter with its own condition; otherwise all three would run and two
// images would be left without an owner.
MHANDLE ByDither(const CVTOPTIONS& o, MHANDLE none, MHANDLE diffuse, MHANDLE pattern)
{
    switch (o.wDither) {
    case CVT_DITHER_NONE: return none;
    case CVT_DITHER_DIFFUSION: return diffuse;
    case CVT_DITHER_PATTERN: return pattern;
    default: return MMS_NOIMAGE;
    }
}

} // namespace

SIZE BlackWhiteSize(WORD width, WORD height, WORD xRes, WORD yRes, WORD resolution, WORD scale)
{
    const auto side = [&](WORD size, WORD res) -> long {
        if (res == 0)
            return 0;
        // Multiplies before dividing, in 64 bits, because three WORD factors can exceed 32 bits.
        // 1000 pixels at 300 dpi, brought to 150 dpi at 100 percent, give 150 * 100 * 1000 / 30000
        // = 500; fractions are dropped. A side that is too long becomes 0, which the caller
        // refuses.
        const unsigned long long n = 1ULL * resolution * scale * size / (100ULL * res);
        return n <= static_cast<unsigned long long>(geometry::kMaxSide) ? static_cast<long>(n) : 0;
    };
    return SIZE{static_cast<int>(side(width, xRes)), static_cast<int>(side(height, yRes))};
}

BOOL ConvertToBlackWhite(HWND hwndDoc, HWND hwndStatus, const CONVERTBWPARAM* p)
{
    const IMGHEADER h = HeaderOf(hwndDoc);
    // The flags must equal IMGF_GRAY exactly; a gray image with another flag set is refused too.
    if (!p || h.wFlags != IMGF_GRAY)
        return FALSE;
    const HDC screen = GetDC(HWND{});
    // An image without a resolution borrows the screen's, since BlackWhiteSize gives 0 for a
    // resolution of 0.
    const WORD xRes = h.wXResolution ? h.wXResolution : static_cast<WORD>(GetDeviceCaps(screen, LOGPIXELSX));
    const WORD yRes = h.wYResolution ? h.wYResolution : static_cast<WORD>(GetDeviceCaps(screen, LOGPIXELSY));
    ReleaseDC(HWND{}, screen);
    const SIZE size = BlackWhiteSize(h.wWidth, h.wHeight, xRes, yRes, p->wResolution, p->wScale);
    // Sizes of 0 or beyond an image's limits are refused rather than made.
    if (size.cx < 1 || size.cy < 1) {
        _QIV_MISC_MPERROR(geometry::IDS_GEOMETRY_TOOLARGE, static_cast<long>(size.cx), static_cast<long>(size.cy));
        return FALSE;
    }
    const MHANDLE src = Source(hwndDoc);
    const WORD dpi = p->wResolution;
    constexpr WORD kLinearGamma = 100; // gamma 1.00: the grays go through unchanged
    switch (p->bMode) {
    case BWMODE_LINEART:
        return Open(
            QIV_CVT_GRAYTOSCALEBWLINEART(src, p->bThreshold, size.cx, size.cy, dpi, dpi, kLinearGamma, hwndStatus));
    case BWMODE_DIFFUSION:
        return Open(QIV_CVT_GRAYTOSCALEBWDIFF(src, size.cx, size.cy, dpi, dpi, kLinearGamma, hwndStatus));
    // Every mode other than line art and diffusion is treated as a halftone pattern.
    default:
        return Open(QIV_CVT_GRAYTOSCALEBWPAT(src, p->bHalftone, size.cx, size.cy, dpi, dpi, kLinearGamma, hwndStatus));
    }
}

BOOL ConvertToGray(HWND hwndDoc, HWND hwndStatus, WORD wCell)
{
    const IMGHEADER h = HeaderOf(hwndDoc);
    const MHANDLE src = Source(hwndDoc);
    // The cell size matters only for 1-bit images. The last test goes by wStoreBits and excludes
    // images that are already gray, which end in FALSE.
    if (h.wBitsPixel == 1)
        return Open(QIV_CVT_BWTOGRAY(src, wCell, hwndStatus));
    if (h.wBitsPixel == 24)
        return Open(QIV_CVT_RGB24TOGRAY(src, hwndStatus));
    if (h.wStoreBits == 8 && h.wFlags != IMGF_GRAY)
        return Open(QIV_CVT_INDEXTOGRAY(src, hwndStatus));
    return FALSE;
}

BOOL ConvertTo16Colors(HWND hwndDoc, HWND hwndStatus)
{
    const IMGHEADER h = HeaderOf(hwndDoc);
    const MHANDLE src = Source(hwndDoc);
    CVTOPTIONS o{};
    o.bUseLast = 1;
    if (h.wStoreBits == 24) {
        if (!QIV_CVT_DLGRGB24TOINDEX4(hwndDoc, &o))
            return FALSE;
        // The comparison with CVT_DITHER_DIFFUSION lets none and diffusion share one converter
        // that takes the dither value itself. Values that match neither branch yield MMS_NOIMAGE.
        if (o.wPalette == CVT_PAL_SYSTEM)
            return Open(o.wDither == CVT_DITHER_PATTERN     ? QIV_CVT_RGB24TOINDEX4PAT(src, o.wPattern, hwndStatus)
                        : o.wDither <= CVT_DITHER_DIFFUSION ? QIV_CVT_RGB24TOINDEX4(src, o.wDither, hwndStatus)
                                                            : MMS_NOIMAGE);
        if (o.wPalette == CVT_PAL_ADAPTIVE)
            return Open(ByDither(
                o, o.wDither == CVT_DITHER_NONE ? QIV_CVT_RGB24TOADAPTINDEX(src, 16, hwndStatus) : MMS_NOIMAGE,
                o.wDither == CVT_DITHER_DIFFUSION ? QIV_CVT_RGB24TOADAPTINDEXDIFF(src, 16, hwndStatus) : MMS_NOIMAGE,
                o.wDither == CVT_DITHER_PATTERN ? QIV_CVT_RGB24TOADAPTINDEXPAT(src, 16, o.wPattern, hwndStatus)
                                                : MMS_NOIMAGE));
        return FALSE;
    }
    if (h.wBitsPixel != 8)
        return FALSE;
    // For a gray source only the dither choice counts; the palette field of the options is not
    // looked at.
    if (h.wFlags & IMGF_GRAY) {
        if (!QIV_CVT_DLGGRAYTOINDEX4(hwndDoc, &o))
            return FALSE;
        return Open(o.wDither == CVT_DITHER_PATTERN     ? QIV_CVT_GRAYTOINDEX4PAT(src, o.wPattern, hwndStatus)
                    : o.wDither <= CVT_DITHER_DIFFUSION ? QIV_CVT_GRAYTOINDEX4(src, o.wDither, hwndStatus)
                                                        : MMS_NOIMAGE);
    }
    // An indexed 8-bit source shows the same dialog as a 24-bit one but goes to the INDEX8
    // converters.
    if (!QIV_CVT_DLGRGB24TOINDEX4(hwndDoc, &o))
        return FALSE;
    if (o.wPalette == CVT_PAL_SYSTEM)
        return Open(o.wDither == CVT_DITHER_PATTERN     ? QIV_CVT_INDEX8TOINDEX4PAT(src, o.wPattern, hwndStatus)
                    : o.wDither <= CVT_DITHER_DIFFUSION ? QIV_CVT_INDEX8TOINDEX4(src, o.wDither, hwndStatus)
                                                        : MMS_NOIMAGE);
    if (o.wPalette == CVT_PAL_ADAPTIVE)
        return Open(o.wDither == CVT_DITHER_NONE        ? QIV_CVT_INDEX8TOADAPTINDEX4(src, hwndStatus)
                    : o.wDither == CVT_DITHER_DIFFUSION ? QIV_CVT_INDEX8TOADAPTINDEX4DIFF(src, hwndStatus)
                    : o.wDither == CVT_DITHER_PATTERN   ? QIV_CVT_INDEX8TOADAPTINDEX4PAT(src, o.wPattern, hwndStatus)
                                                        : MMS_NOIMAGE);
    return FALSE;
}

BOOL ConvertTo256Colors(HWND hwndDoc, HWND hwndStatus)
{
    const IMGHEADER h = HeaderOf(hwndDoc);
    const MHANDLE src = Source(hwndDoc);
    if (h.wStoreBits == 24) {
        CVTOPTIONS o{};
        o.bUseLast = 1;
        if (!QIV_CVT_DLGRGB24TOINDEX8(hwndDoc, &o))
            return FALSE;
        if (o.wPalette <= CVT_PAL_666) {
            // The converter's palette number is one above the dialog's, for each value up to
            // CVT_PAL_666.
            const WORD palette = static_cast<WORD>(o.wPalette + 1);
            switch (o.wDither) {
            case CVT_DITHER_NONE: return Open(QIV_CVT_RGB24TOINDEX8(src, palette, hwndStatus));
            case CVT_DITHER_DIFFUSION: return Open(QIV_CVT_RGB24TOINDEX8DIFF(src, palette, hwndStatus));
            case CVT_DITHER_PATTERN: return Open(QIV_CVT_RGB24TOINDEX8PAT(src, palette, o.wPattern, hwndStatus));
            default: return FALSE;
            }
        }
        if (o.wPalette == CVT_PAL_ADAPTIVE) {
            switch (o.wDither) {
            case CVT_DITHER_NONE: return Open(QIV_CVT_RGB24TOADAPTINDEX(src, 256, hwndStatus));
            case CVT_DITHER_DIFFUSION: return Open(QIV_CVT_RGB24TOADAPTINDEXDIFF(src, 256, hwndStatus));
            case CVT_DITHER_PATTERN: return Open(QIV_CVT_RGB24TOADAPTINDEXPAT(src, 256, o.wPattern, hwndStatus));
            default: return FALSE;
            }
        }
        return FALSE;
    }
    // One converter serves both sources, and its second argument tells them apart: FALSE for 4
    // bits, TRUE for 8-bit gray. An 8-bit colour image gets neither call and returns FALSE.
    if (h.wBitsPixel == 4)
        return Open(QIV_CVT_GRAYINDEX4TOINDEX8(src, FALSE, hwndStatus));
    if ((h.wFlags & IMGF_GRAY) && h.wBitsPixel == 8)
        return Open(QIV_CVT_GRAYINDEX4TOINDEX8(src, TRUE, hwndStatus));
    return FALSE;
}

BOOL ConvertToTrueColor(HWND hwndDoc, HWND hwndStatus)
{
    // Only 1-bit images are turned away here; other depths are left to the converter.
    if (HeaderOf(hwndDoc).wBitsPixel == 1)
        return FALSE;
    return Open(QIV_CVT_GRAYINDEXTORGB24(Source(hwndDoc), hwndStatus));
}

BOOL ColourModeCommand(HWND hwndDoc, WORD wId, HWND hwndStatus)
{
    switch (wId) {
    case ID_BW:
    case ID_BW_ALT: {
        CONVERTBWPARAM p{};
        // A cancelled dialog returns before the wait cursor is set.
        if (!DLG_CONVERTBW(hwndDoc, &p, hwndStatus))
            return FALSE;
        return Waiting([&] { return ConvertToBlackWhite(hwndDoc, hwndStatus, &p); });
    }
    case ID_GRAY: {
        const WORD cell = DLG_CONVERTGRAY(hwndDoc, hwndStatus);
        // A cell of 0 means no conversion, so ConvertToGray is not reached with it from here.
        if (cell == 0)
            return FALSE;
        return Waiting([&] { return ConvertToGray(hwndDoc, hwndStatus, cell); });
    }
    // The 16 and 256 colour conversions ask for their options themselves, once they have seen the
    // source's depth.
    case ID_16: return Waiting([&] { return ConvertTo16Colors(hwndDoc, hwndStatus); });
    case ID_256: return Waiting([&] { return ConvertTo256Colors(hwndDoc, hwndStatus); });
    case ID_RGB: return Waiting([&] { return ConvertToTrueColor(hwndDoc, hwndStatus); });
    default: return FALSE;
    }
}

} // namespace modes
