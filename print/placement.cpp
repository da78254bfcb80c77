// Where an image goes on the page: the printer's metrics, the image's size in inches for each size mode, and the
// printed rectangle in device pixels.
#include "prt.h"

#include <cstring>

#include <algorithm>
#include <climits>
#include <cmath>

namespace prt {

bool ReadMetrics(const PRTPARAM& record, PrinterMetrics& out)
{
    const HDC ic = PrinterDC(record, true);
    if (!ic)
        return false;
    out.horzRes = GetDeviceCaps(ic, HORZRES);
    out.vertRes = GetDeviceCaps(ic, VERTRES);
    out.dpiX = GetDeviceCaps(ic, LOGPIXELSX);
    out.dpiY = GetDeviceCaps(ic, LOGPIXELSY);
    // Colour depth is planes times bits per pixel, so four planes of one bit count as 4.
    out.bits = GetDeviceCaps(ic, PLANES) * GetDeviceCaps(ic, BITSPIXEL);
    DeleteDC(ic);
    // Zero metrics are refused here because ComputeSizes divides by the resolutions.
    return out.dpiX > 0 && out.dpiY > 0 && out.horzRes > 0 && out.vertRes > 0;
}

ImageSize SizeOf(const IMGHEADEREXT& header)
{
    ImageSize s;
    s.width = header.wWidth;
    s.height = header.wHeight;
    // An unknown resolution in either direction counts as 100 dpi in both.
    if (header.wXResolution && header.wYResolution) {
        s.dpiX = header.wXResolution;
        s.dpiY = header.wYResolution;
    }
    return s;
}

// Works in inches. An image of 1600 x 600 at 100 dpi is 16 x 6; on an 8 x 10 page the scale is
// min(0.5, 1.67), so the fitted size is 8 x 3. The dot size gives each pixel one printer dot and
// is cut at the page edge.
Sizes ComputeSizes(const PrinterMetrics& p, const ImageSize& im)
{
    Sizes s{};
    s.actualW = static_cast<float>(im.width) / static_cast<float>(im.dpiX);
    s.actualH = static_cast<float>(im.height) / static_cast<float>(im.dpiY);
    const float pageW = static_cast<float>(p.horzRes) / static_cast<float>(p.dpiX);
    const float pageH = static_cast<float>(p.vertRes) / static_cast<float>(p.dpiY);
    const float scale = s.actualW > 0 && s.actualH > 0 ? std::min(pageW / s.actualW, pageH / s.actualH) : 0.0f;
    s.fitW = s.actualW * scale;
    s.fitH = s.actualH * scale;
    s.dotW = static_cast<float>(std::min(im.width, p.horzRes)) / static_cast<float>(p.dpiX);
    s.dotH = static_cast<float>(std::min(im.height, p.vertRes)) / static_cast<float>(p.dpiY);
    return s;
}

namespace {

bool Fits16(long long v)
{
    return v >= SHRT_MIN && v <= SHRT_MAX;
}

} // namespace

// Changes the record only on success. Positions are computed in long long, so the 16-bit limits
// can be tested before anything is narrowed into it.
bool Place(PRTPARAM& record, const PrinterMetrics& p, const ImageSize& im, WORD mode, float w, float h, bool center)
{
    long long printedW = 0, printedH = 0;
    RECT16 source{0, 0, static_cast<std::int16_t>(im.width), static_cast<std::int16_t>(im.height)};
    // One pixel per dot: w and h are ignored, and the source is cropped to the same size as the
    // print, so nothing is stretched.
    if (mode == PRT_SIZE_PIXELDOT) {
        printedW = std::min(im.width, p.horzRes);
        printedH = std::min(im.height, p.vertRes);
        source.right = static_cast<std::int16_t>(printedW);
        source.bottom = static_cast<std::int16_t>(printedH);
    } else {
        printedW = std::llround(static_cast<double>(w) * p.dpiX);
        printedH = std::llround(static_cast<double>(h) * p.dpiY);
    }
    long long left = 0, top = 0;
    // A fitted image stays at the top left even when centring is asked for. Otherwise 1600 dots on
    // a 2400-dot page start at 400, while 3000 dots start at -300, which is allowed.
    if (center && mode != PRT_SIZE_FIT) {
        left = (p.horzRes - printedW) / 2;
        top = (p.vertRes - printedH) / 2;
    }
    // The record keeps 16-bit rectangles; a placement beyond them is refused rather than wrapped.
    if (printedW <= 0 || printedH <= 0 || im.width <= 0 || im.height <= 0 || im.width > SHRT_MAX ||
        im.height > SHRT_MAX || !Fits16(left) || !Fits16(top) || !Fits16(left + printedW) || !Fits16(top + printedH))
        return false;
    record.rcDest = RECT16{static_cast<std::int16_t>(left), static_cast<std::int16_t>(top),
                           static_cast<std::int16_t>(left + printedW), static_cast<std::int16_t>(top + printedH)};
    record.rcSource = source;
    return true;
}

} // namespace prt
