// What the drivers draw from images, against a naive model of one output pixel at a time: the source pixel
// that the zoom and the clipping pick, the overlay over it copied or blended, the dither cell counted from the
// layer's zoomed corner, and the screen's quantiser.
#include "driver_fixture.h"
#include "model.h"
#include "picture.h"

#include <optional>
#include <sstream>

using namespace drvtest;
using namespace model;

namespace {

// Rounds down for negative v too, where plain division rounds towards zero: -2 by 3 gives -1, not
// 0. Overlays that start left of or above the image need this to land on the right grid step. z
// must be positive.
int FloorDiv(int v, int z)
{
    return v >= 0 ? v / z : -((-v + z - 1) / z);
}

// xSrc, ySrc, ox and oy are in image pixels, cx and cy in output pixels. A zoom of 2 or more
// enlarges, -2 or less reduces, and anything between draws 1:1. opacity is a percentage and is
// clamped later.
struct Request {
    int xSrc = 0, ySrc = 0, cx = 0, cy = 0, zoom = 1;
    const Picture* overlay = nullptr;
    int ox = 0, oy = 0, opacity = 100;
};

// The bytes are kept bottom row first with rows padded to four bytes, so model and driver output
// can be compared byte by byte.
struct Dib {
    int width = 0, height = 0, stride = 0;
    std::vector<BYTE> bytes;
};

// The output DIB that a request must give, or nothing when it draws nothing.
std::optional<Dib> Expected(WORD screen, const Picture& img, const Request& q)
{
    const int z = q.zoom >= 2 ? q.zoom : q.zoom <= -2 ? -q.zoom : 1;
    const bool enlarge = q.zoom >= 2, reduce = q.zoom <= -2;
    const int W = img.width, H = img.height;
    if (q.xSrc < 0 || q.ySrc < 0 || q.xSrc >= W || q.ySrc >= H || q.cx <= 0 || q.cy <= 0)
        return std::nullopt;
    // Turns the size asked for into whole source pixels, cuts them at the image's edge and
    // converts back. Enlarged by 3 from 3, a size of 17 needs 6 source pixels and gives 18, more
    // than was asked. Reduced by 2 from 3 in a width of 29, the 26 pixels left give 13.
    auto outSize = [&](int src, int size, int limit) {
        if (enlarge)
            return (std::min(limit, src + (size + z - 1) / z) - src) * z;
        if (reduce)
            return (std::min(limit, src + size * z) - src + z - 1) / z;
        return std::min(limit, src + size) - src;
    };
    Dib dib;
    dib.width = outSize(q.xSrc, q.cx, W);
    dib.height = outSize(q.ySrc, q.cy, H);
    const int bytes = screen == DSP_CLASS_TRUECOLOR ? 3 : 1;
    dib.stride = (dib.width * bytes + 3) / 4 * 4;
    dib.bytes.assign(static_cast<std::size_t>(dib.stride) * dib.height, 0);
    // Reduced drawing starts on a multiple of the zoom: xSrc 5 at a reduction by 3 reads from
    // column 3. The size above is still worked out from the unrounded start.
    const int left = reduce ? q.xSrc / z * z : q.xSrc, top = reduce ? q.ySrc / z * z : q.ySrc;
    auto zoomed = [&](int v) { return enlarge ? v * z : reduce ? FloorDiv(v, z) : v; };

    const Picture* ov = q.overlay;
    const int opacity = std::clamp(q.opacity, 0, 100);
    // An overlay stored at another depth than the image is ignored, as is one without opacity.
    const bool present = ov && opacity > 0 && ov->storeBits == img.storeBits;
    int ox = q.ox, oy = q.oy, ow = ov ? ov->width : 0, oh = ov ? ov->height : 0;
    // When reducing, the overlay's corner is rounded down and its size up to the zoom's grid. By
    // 3, a corner of (-2, 5) becomes (-3, 3) and a size of 9 by 7 becomes 9 by 9.
    if (reduce) {
        ox = FloorDiv(q.ox, z) * z;
        oy = FloorDiv(q.oy, z) * z;
        ow = (ow + z - 1) / z * z;
        oh = (oh + z - 1) / z * z;
    }
    const int w = opacity * 256 / 100;
    for (int Y = 0; Y < dib.height; ++Y)
        for (int X = 0; X < dib.width; ++X) {
            int sx = enlarge ? q.xSrc + X / z : reduce ? left + X * z : q.xSrc + X;
            const int sy = enlarge ? q.ySrc + Y / z : reduce ? top + Y * z : q.ySrc + Y;
            if (img.storeBits == 1 && reduce && z % 3 == 0) {
                // Reduced 1-bit rows step by z - 1 and z + 1 in turn, from the start of each region: the
                // overlay's edges cut the rows it lies on.
                int start = 0;
                if (present && sy >= oy && sy < oy + oh)
                    for (int edge : {ox, ox + ow}) {
                        // The last edge at or before column X starts the region that X belongs to.
                        // With left = 3, z = 3 and an overlay ending at 6, the second region
                        // starts at column 1. Column 2 then has i = 1 and reads 3 + 3 + 3 - 1 = 8;
                        // without the cut it would read 9.
                        const int e = std::clamp((edge - left) / z, 0, dib.width);
                        if (e <= X)
                            start = e;
                    }
                const int i = X - start;
                sx = left + start * z + i * z - (i & 1);
            }
            // This has to follow the choice of sx above, since the uneven steps of 1-bit rows move
            // the source column.
            const bool inside = present && sx >= ox && sx < ox + ow && sy >= oy && sy < oy + oh;
            // 1-bit images cannot be blended, so an overlay with opacity 1 already covers them
            // completely.
            const bool copy = inside && (opacity == 100 || img.storeBits == 1);
            const bool blend = inside && !copy;
            // A copied overlay counts its dither cells from its own zoomed corner. A blended one
            // takes the image's phase, because the two are mixed before dithering.
            const int phaseX = zoomed(left) + X - (copy ? zoomed(ox) : 0);
            const int phaseY = zoomed(top) + Y - (copy ? zoomed(oy) : 0);
            const int d = kOrdered[(phaseY & 7) * 8 + (phaseX & 7)];
            Rgb c;
            int v = 0;
            if (img.storeBits == 24) {
                c = copy ? ov->colour(sx - ox, sy - oy) : img.colour(sx, sy);
                if (blend) {
                    // Opacity 40 gives w = 102, so 200 over 100 becomes (200 * 102 + 100 * 154) >>
                    // 8 = 139.
                    const Rgb u = ov->colour(sx - ox, sy - oy), l = img.colour(sx, sy);
                    c = {(u.r * w + l.r * (256 - w)) >> 8, (u.g * w + l.g * (256 - w)) >> 8,
                         (u.b * w + l.b * (256 - w)) >> 8};
                }
            } else {
                v = copy ? ov->value(sx - ox, sy - oy) : img.value(sx, sy);
                // For 8-bit images the stored values are mixed, not the colours they stand for;
                // the result is then looked up in the image's table.
                if (blend)
                    v = (ov->value(sx - ox, sy - oy) * w + img.value(sx, sy) * (256 - w)) >> 8;
                c = img.table[static_cast<std::size_t>(v)]; // the composition's colours are the image's
            }
            // Y counts from the top while the DIB stores its bottom row first, hence the reversed
            // row.
            BYTE* o = &dib.bytes[static_cast<std::size_t>(dib.height - 1 - Y) * dib.stride +
                                 static_cast<std::size_t>(X) * bytes];
            if (screen == DSP_CLASS_TRUECOLOR) {
                o[0] = static_cast<BYTE>(ModelGamma(200, c.b));
                o[1] = static_cast<BYTE>(ModelGamma(200, c.g));
                o[2] = static_cast<BYTE>(ModelGamma(200, c.r));
                continue;
            }
            // These rows keep their stored values without quantising or dithering.
            if (img.storeBits == 1 || (img.storeBits == 8 && screen == DSP_CLASS_256)) {
                o[0] = static_cast<BYTE>(v);
                continue;
            }
            const dsp::Quantiser kind = screen == DSP_CLASS_MONO ? dsp::Quantiser::Mono
                                        : screen == DSP_CLASS_16 ? dsp::Quantiser::Sixteen
                                                                 : dsp::Quantiser::Cube;
            if (img.storeBits == 24) {
                o[0] = static_cast<BYTE>(ModelQuantise(kind, c.r, c.g, c.b, d));
                continue;
            }
            // 8-bit rows of the 16-colour and black-and-white screens: the family of the first image.
            const Picture& first = copy ? *ov : img;
            // A blended pixel is treated as gray even when both images are indexed. Otherwise, on
            // the 16-colour screen, images of 2 to 4 nominal bits pass their value through, and
            // the rest is dithered from the table's colour.
            const bool gray = first.flags == IMGF_GRAY || blend;
            if (gray)
                o[0] = static_cast<BYTE>(screen == DSP_CLASS_MONO ? ModelGrayMono(c.r, d) : ModelGray16(c.r, d));
            else if (screen == DSP_CLASS_16 && first.nominalBits >= 2 && first.nominalBits <= 4)
                o[0] = static_cast<BYTE>(v);
            else
                o[0] = static_cast<BYTE>(ModelQuantise(kind, c.r, c.g, c.b, d));
        }
    return dib;
}

// Returns a null handle when there is no overlay. Otherwise the caller owns the block and must
// free it.
HGLOBAL OverlayBlock(const Request& q)
{
    if (!q.overlay)
        return HGLOBAL{};
    const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, sizeof(DSPOVERLAY));
    auto* o = static_cast<DSPOVERLAY*>(GlobalLock(block));
    *o = {q.overlay->handle(),    static_cast<short>(q.ox), static_cast<short>(q.oy),
          WORD(q.overlay->width), WORD(q.overlay->height),  static_cast<short>(q.opacity)};
    GlobalUnlock(block);
    return block;
}

// The output DIB of HANDLETODEVICE, freed; nothing when the entry returned 0.
std::optional<Dib> Drawn(const Driver& d, const Picture& img, const Request& q)
{
    const HGLOBAL overlay = OverlayBlock(q);
    const DWORD r = d.handleToDevice(img.handle(), q.xSrc, q.ySrc, q.cx, q.cy, q.zoom, 0, nullptr, overlay);
    // The block is freed before the result is looked at, so the early return below does not leak
    // it.
    if (overlay)
        GlobalFree(overlay);
    if (!r)
        return std::nullopt;
    // The result packs two global handles: the header's in the low word and the pixels' in the
    // high word. The caller has to free both.
    const HGLOBAL header{LOWORD(r)}, bits{HIWORD(r)};
    const auto* bi = static_cast<const BITMAPINFOHEADER*>(GlobalLock(header));
    const auto* p = static_cast<const BYTE*>(GlobalLock(bits));
    Dib dib;
    dib.width = bi->biWidth;
    dib.height = bi->biHeight;
    dib.stride = (dib.width * bi->biBitCount / 8 + 3) / 4 * 4;
    EXPECT_EQ(bi->biBitCount, d.screenClass == DSP_CLASS_TRUECOLOR ? 24 : 8);
    EXPECT_EQ(bi->biSizeImage, static_cast<DWORD>(dib.stride * dib.height));
    EXPECT_GE(GlobalSize(header), 40u + 1024u); // room for 256 RGBQUADs
    // The table after the header holds 16-bit palette indices instead of colours, and entry 255
    // must point to itself.
    const auto* indices = reinterpret_cast<const WORD*>(bi + 1);
    EXPECT_EQ(indices[255], 255);
    // The pixels are copied out while the block is still locked, since p is of no use once it is
    // freed.
    dib.bytes.assign(p, p + static_cast<std::size_t>(dib.stride) * dib.height);
    for (int i = 0; i < 2; ++i) { // locked once by the entry, once here
        GlobalUnlock(bits);
        GlobalUnlock(header);
    }
    GlobalFree(bits);
    GlobalFree(header);
    return dib;
}

// Gives an empty string when the two are equal. The sizes are compared first, because the loop
// indexes both byte arrays by the length of want.
std::string FirstDifference(const Dib& want, const Dib& got)
{
    if (want.width != got.width || want.height != got.height)
        return "size " + std::to_string(got.width) + "x" + std::to_string(got.height) + ", want " +
               std::to_string(want.width) + "x" + std::to_string(want.height);
    for (std::size_t i = 0; i < want.bytes.size(); ++i)
        if (want.bytes[i] != got.bytes[i]) {
            std::ostringstream s;
            s << "byte " << i << " (row " << i / want.stride << " from the bottom, column byte " << i % want.stride
              << "): " << int(got.bytes[i]) << ", want " << int(want.bytes[i]);
            return s.str();
        }
    return {};
}

struct Kind {
    int nominal;
    WORD flags;
    const char* name;
};
const Kind kKinds[] = {{24, 0, "rgb"},       {8, 0, "indexed"},          {8, IMGF_GRAY, "gray"},
                       {4, 0, "16 colours"}, {4, IMGF_GRAY, "16 grays"}, {1, 0, "1 bit"}};

} // namespace

TEST(DriverDrawing, ImagesAndOverlaysMatchTheModelOnEveryDriver)
{
    // One generator runs through the whole test, so the drivers get different pictures, but a
    // rerun repeats them in the same order.
    std::mt19937 rng(11);
    for (const DriverFile& f : AllDrivers()) {
        Driver d(f);
        ASSERT_TRUE(d);
        for (const Kind& kind : kKinds) {
            const Picture img = RandomPicture(rng, kind.nominal, 29, 23, kind.flags);
            const Picture over = RandomPicture(rng, kind.nominal, 9, 7, kind.flags);
            // Zoom 0 must draw like 1. Opacity -1 stands for no overlay, and 150 must act like
            // 100. The last request starts on the bottom right pixel of the 29 by 23 image, so
            // clipping leaves a single source pixel.
            for (int zoom : {1, 0, 2, 3, -2, -3})
                for (int opacity : {-1, 100, 40, 1, 150})
                    for (const Request& base : {Request{0, 0, 200, 200}, Request{3, 1, 17, 13}, Request{5, 4, 10, 10},
                                                Request{28, 22, 5, 5}}) {
                        Request q = base;
                        q.zoom = zoom;
                        if (opacity >= 0) {
                            q.overlay = &over;
                            q.opacity = opacity;
                            // The overlay hangs over the left edge: of its 9 columns, the image
                            // shows the last 7, at columns 0 to 6.
                            q.ox = -2;
                            q.oy = 5;
                        }
                        const auto want = Expected(f.screenClass, img, q);
                        const auto got = Drawn(d, img, q);
                        // Both must agree on whether something is drawn before the contents are
                        // read, as dereferencing an empty optional is undefined.
                        ASSERT_EQ(want.has_value(), got.has_value());
                        if (!want)
                            continue;
                        const std::string diff = FirstDifference(*want, *got);
                        ASSERT_EQ(diff, "") << f.file << " " << kind.name << " zoom " << zoom << " opacity " << opacity
                                            << " from " << q.xSrc << "," << q.ySrc << " " << q.cx << "x" << q.cy;
                    }
        }
    }
}
