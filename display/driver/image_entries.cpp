// The image entries: a part of an MHANDLE image, with an overlay on top, composed at the zoom into one output
// DIB that is drawn or returned; and the banded and image-destination compositions of layered images.
#include "compose.h"
#include "driver.h"
#include "entries.h"
#include "output_dib.h"

#include <algorithm>

namespace dsp {
namespace {

// The matrix of a drawing, and whether it may take the level table (the ordered matrix, chosen by the index).
struct Dither {
    const Matrix* matrix = nullptr;
    bool fast = false;
};
Dither DitherFor(const char* lpDither)
{
    DriverState& d = Driver();
    if (ThisScreen() == kClassTrueColour)
        return {};
    const Matrix& m = d.status.MatrixFor(reinterpret_cast<const BYTE*>(lpDither));
    return {&m, !lpDither && d.status.ditherIndex() == HT_ORDERED && ThisScreen() == kClass256};
}

Layer ImageLayer(MHANDLE image, const IMGHEADEREXT& h, const Rect& rect, int op, int opacity)
{
    Layer l;
    l.image = image;
    l.rect = rect;
    l.storeBits = h.wStoreBits;
    l.opacity = opacity;
    l.op = op;
    l.width = h.wWidth;
    l.height = h.wHeight;
    l.flags = h.wFlags;
    l.nominalBits = h.wBitsPixel;
    return l;
}

// The overlay of a drawing as a layer; false when it is not drawn (none, fully transparent, not an image, or of
// another depth than the image below it).
bool OverlayLayer(HGLOBAL block, int depth, const RowZoom& zoom, Layer& layer, bool& lockFailed)
{
    lockFailed = false;
    if (!block)
        return false;
    const auto* p = static_cast<const DSPOVERLAY*>(GlobalLock(block));
    if (!p) {
        lockFailed = true;
        return false;
    }
    const DSPOVERLAY o = *p;
    GlobalUnlock(block);
    const int opacity = std::clamp<int>(o.wOpacity, 0, 100);
    IMGHEADEREXT h{};
    if (opacity == 0 || !o.hImage || IsFailure(QIV_MMS_GETIMGHEADEREXT(o.hImage, &h)) || h.wStoreBits != depth)
        return false;
    // A record larger than its image covers no more than the image.
    Rect rect{o.x, o.y, o.x + std::min<int>(o.cx, h.wWidth), o.y + std::min<int>(o.cy, h.wHeight)};
    if (!zoom.enlarge && zoom.factor > 1)
        rect = WidenToGrid(rect, zoom.factor);
    // A 1-bit picture cannot blend, so its overlay is copied.
    const int op = opacity == 100 || depth == 1 ? kOpCopy : kOpBlend;
    layer = ImageLayer(o.hImage, h, rect, op, opacity);
    return true;
}

// Composes what the single-image entries draw into out; false when nothing is to be drawn or it failed.
bool ComposeRequest(MHANDLE image, int xSrc, int ySrc, int cx, int cy, int nZoom, const char* lpDither, HGLOBAL overlay,
                    OutputDib& out)
{
    IMGHEADEREXT h{};
    if (IsFailure(QIV_MMS_GETIMGHEADEREXT(image, &h)))
        return false;
    const int depth = h.wStoreBits;
    if (depth != 1 && depth != 8 && depth != 24)
        return false;
    const RowZoom zoom = ZoomOf(nZoom);
    ImageClip clip;
    if (!ClipImage(h.wWidth, h.wHeight, xSrc, ySrc, cx, cy, zoom.factor, zoom.enlarge, clip))
        return false;
    const bool reduce = !zoom.enlarge && zoom.factor > 1;
    Composition c;
    Layer& area = c.layers[0];
    area.rect = {clip.left, clip.top, clip.right, clip.bottom};
    area.storeBits = depth;
    area.op = kOpFill;
    Rect whole{0, 0, h.wWidth, h.wHeight};
    if (reduce)
        whole = WidenToGrid(whole, zoom.factor);
    c.Add(ImageLayer(image, h, whole, kOpCopy, 100));
    Layer top;
    bool lockFailed = false;
    if (OverlayLayer(overlay, depth, zoom, top, lockFailed))
        c.Add(top);
    // Every pixel is written: the regions cover the picture, and a failed composition is not shown.
    if (lockFailed || !out.Allocate(clip.cx, clip.cy, OutputBytes(), true))
        return false;
    const Dither dither = DitherFor(lpDither);
    return ComposeToOutput(c, depth, {out.bits(), clip.cx, clip.cy, zoom, dither.matrix, dither.fast});
}

// The images of a banded or image-destination entry as layers after layer 0; false when the table is full.
bool AddImages(Composition& c, const MHANDLE* images, int count, const RowZoom& zoom, int xOffset, int yOffset)
{
    for (int i = 0; i < count; ++i) {
        Layer l;
        if (BuildLayer(images[i], zoom, xOffset, yOffset, l) && !c.Add(l))
            return false;
    }
    return true;
}

int ListLength(const MHANDLE* images)
{
    int n = 0;
    while (images && images[n] && n < kMaxLayers - 1)
        ++n;
    return n;
}

// Draws the view rectangle in bands, each band one output DIB of at most kMaxOutputExtent bytes of rows.
int DrawBands(HDC hdc, Rect view, int nZoom, const char* lpDither, int xOffset, int yOffset, HPALETTE palette,
              COLORREF back, const MHANDLE* images, int count)
{
    if (view.empty())
        return 0;
    const RowZoom zoom = ZoomOf(nZoom);
    const int z = zoom.factor;
    const Dither dither = DitherFor(lpDither);
    const Gammas& gm = Driver().status.gammas();
    int result = 0;
    while (view.top < view.bottom) {
        Composition c;
        if (!AddImages(c, images, count, zoom, xOffset, yOffset))
            return 0;
        const int depth = CompositionDepth(c, 0);
        if (!depth)
            return 0;
        int rows = kMaxOutputExtent / view.width() / OutputBytes();
        if (zoom.enlarge)
            rows = std::max(rows, z); // a band holds at least one enlarged row
        rows = std::clamp(rows, 1, view.bottom - view.top);
        const Rect band{view.left, view.top, view.right, view.top + rows};
        Rect image = band, output = band;
        if (zoom.enlarge && z > 1) {
            auto down = [z](int v) { return v >= 0 ? v / z : -((-v + z - 1) / z); };
            image = {down(band.left), down(band.top), down(band.right + z - 1), down(band.bottom + z - 1)};
            output = {image.left * z, image.top * z, image.right * z, image.bottom * z};
        } else if (z > 1) {
            image = {band.left * z, band.top * z, band.right * z, band.bottom * z};
        }
        Layer& area = c.layers[0];
        area = {};
        area.rect = image;
        area.storeBits = depth;
        area.op = kOpFill;
        area.colour = {GetRValue(back), GetGValue(back), GetBValue(back), 0};
        AssignColourIndices(c, palette, gm);
        if (output.empty())
            return 1;
        OutputDib out;
        if (!out.Allocate(output.width(), output.height(), OutputBytes(), true))
            return 0;
        result =
            ComposeToOutput(c, depth, {out.bits(), output.width(), output.height(), zoom, dither.matrix, dither.fast})
                ? 1
                : 0;
        if (result)
            result = BlitOutput(hdc, output.left, output.top, out.info(), out.bits());
        view.top += rows;
    }
    return result;
}

int ComposeIntoImage(int left, int top, int right, int bottom, COLORREF back, MHANDLE dest, const MHANDLE* images,
                     int count)
{
    if (!dest || IsFailure(dest))
        return 0;
    RECT bounds{};
    IMGHEADEREXT h{};
    if (IsFailure(QIV_MMS_GETIMGRECT(dest, &bounds)) || IsFailure(QIV_MMS_GETIMGHEADEREXT(dest, &h)))
        return 0;
    const Rect area{left, top, right, bottom}, destination{bounds.left, bounds.top, bounds.right, bounds.bottom};
    if (area.empty() || Intersect(area, destination) != area)
        return 0;
    Composition c;
    if (!AddImages(c, images, count, RowZoom{}, 0, 0))
        return 0;
    const int depth = CompositionDepth(c, h.wStoreBits);
    if (!depth)
        return 0;
    Layer& layer0 = c.layers[0];
    layer0.rect = area;
    layer0.storeBits = depth;
    layer0.op = kOpFill;
    layer0.colour = {GetRValue(back), GetGValue(back), GetBValue(back), 0};
    AssignColourIndices(c, HPALETTE{}, Driver().status.gammas());
    return ComposeToImage(c, depth, dest, destination) ? 1 : 0;
}

} // namespace
} // namespace dsp

using namespace dsp;

extern "C" DWORD QIV_DSP_HANDLETODEVICE(MHANDLE hImage, int xSrc, int ySrc, int cx, int cy, int nZoom, WORD,
                                        char* lpDither, HGLOBAL hOverlay)
{
    OutputDib out;
    if (!ComposeRequest(hImage, xSrc, ySrc, cx, cy, nZoom, lpDither, hOverlay, out))
        return 0;
    return out.Release(true);
}

extern "C" int QIV_DSP_FHANDLETODISPLAY(HDC hdc, MHANDLE hImage, int xSrc, int ySrc, int xDst, int yDst, int cx, int cy,
                                        int nZoom, WORD, char* lpDither, HGLOBAL hOverlay)
{
    OutputDib out;
    if (!ComposeRequest(hImage, xSrc, ySrc, cx, cy, nZoom, lpDither, hOverlay, out))
        return 0;
    return BlitOutput(hdc, xDst, yDst, out.info(), out.bits());
}

extern "C" int QIV_DSP_HANDLETODISPLAY(HDC hdc, MHANDLE hImage, int xSrc, int ySrc, int xDst, int yDst, int cx, int cy,
                                       int nZoom, WORD wType, char* lpDither)
{
    return QIV_DSP_FHANDLETODISPLAY(hdc, hImage, xSrc, ySrc, xDst, yDst, cx, cy, nZoom, wType, lpDither, HGLOBAL{});
}

extern "C" int QIV_DSP_MHANDLETODISPLAY(HDC hdc, int left, int top, int right, int bottom, int nZoom, WORD,
                                        char* lpDither, int xOffset, int yOffset, COLORREF rgbBack, MHANDLE hImage,
                                        MHANDLE hFloat)
{
    // The palette selected into the context is found by selecting another and the first back.
    const HPALETTE selected = SelectPalette(hdc, static_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE)), TRUE);
    if (selected)
        SelectPalette(hdc, selected, TRUE);
    const MHANDLE images[2] = {hImage, hFloat};
    return DrawBands(hdc, {left, top, right, bottom}, nZoom, lpDither, xOffset, yOffset, selected, rgbBack, images, 2);
}

extern "C" int QIV_DSP_MULTIMHANDLETODISPLAY(HDC hdc, int left, int top, int right, int bottom, int nZoom, WORD,
                                             char* lpDither, int xOffset, int yOffset, HPALETTE hPal, COLORREF rgbBack,
                                             MHANDLE* lphImages)
{
    return DrawBands(hdc, {left, top, right, bottom}, nZoom, lpDither, xOffset, yOffset, hPal, rgbBack, lphImages,
                     ListLength(lphImages));
}

extern "C" int QIV_DSP_MHANDLETOMHANDLE(int left, int top, int right, int bottom, COLORREF rgbBack, MHANDLE hDest,
                                        MHANDLE hImage, MHANDLE hFloat)
{
    const MHANDLE images[2] = {hImage, hFloat};
    return ComposeIntoImage(left, top, right, bottom, rgbBack, hDest, images, 2);
}

extern "C" int QIV_DSP_MULTIMHANDLETOMHANDLE(int left, int top, int right, int bottom, COLORREF rgbBack, MHANDLE hDest,
                                             MHANDLE* lphImages)
{
    return ComposeIntoImage(left, top, right, bottom, rgbBack, hDest, lphImages, ListLength(lphImages));
}
