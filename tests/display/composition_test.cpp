// Layer stacks against a bottom-up painter: random images and colour layers with transparency, hidden flags and
// masks (hard, soft, rectangular, answered by the stand-in mask library) composed into an image, and drawn
// through the true-colour driver, must give what painting each layer over the ones below gives.
#include "driver_fixture.h"
#include "model.h"
#include "picture.h"

#include <algorithm>
#include <memory>

using namespace drvtest;

namespace {

// Pairs an image with the plain values that Paint needs to predict its effect. An empty maskBytes
// means that the layer has no mask.
struct StackLayer {
    Picture picture;
    bool colour = false;
    COLORREF paint = 0;
    int x = 0, y = 0;
    short transparency = 0;
    bool opaque = false, hidden = false;
    // The image header keeps just the handle of this mask, so the layer must stay alive for as
    // long as its picture is being composed.
    mms::OwnedImage mask;
    std::vector<BYTE> maskBytes;

    // maskBytes is packed row by row without padding, and the mask has the size of the picture.
    // The caller must have checked that px and py lie inside.
    int at(int px, int py) const { return maskBytes[static_cast<std::size_t>(py) * picture.width + px]; }
};

std::unique_ptr<StackLayer> RandomLayer(std::mt19937& rng, int bits)
{
    auto l = std::make_unique<StackLayer>();
    // Positions from -8 and sizes up to 26 let layers hang over the left and top edges of the
    // tested areas as well as the right and bottom ones.
    std::uniform_int_distribution<int> pos(-8, 36), size(3, 26), pick(0, 9), byte(0, 255);
    l->picture = RandomPicture(rng, bits, size(rng), size(rng), pick(rng) < 3 ? IMGF_GRAY : 0);
    l->colour = pick(rng) < 3;
    l->paint = RGB(byte(rng), byte(rng), byte(rng));
    l->x = pos(rng);
    l->y = pos(rng);
    // -5 and 100 test the limits: the first counts as fully opaque, the second hides the layer
    // unless its opaque flag is set.
    const short transparencies[] = {0, 0, 30, 60, 99, 100, -5};
    l->transparency = transparencies[pick(rng) % 7];
    l->opaque = pick(rng) < 3;
    l->hidden = pick(rng) == 0;
    const int maskKind = pick(rng) % 5; // 0, 1 none; 2 whole; 3 hard; 4 soft
    IMGHEADEREXT h{};
    // The header is read first and written back at the end, so the fields that are not set here
    // keep their values.
    QIV_MMS_GETIMGHEADEREXT(l->picture.handle(), &h);
    if (maskKind >= 2) {
        IMGINFOEXT info{};
        info.header.wBitsPixel = 8;
        info.header.wWidth = h.wWidth;
        info.header.wHeight = h.wHeight;
        info.header.wFlags = IMGF_GRAY;
        l->mask = mms::OwnedImage::Create(info);
        l->maskBytes.resize(static_cast<std::size_t>(h.wWidth) * h.wHeight);
        // Kind 3 makes about half of the bytes 0 and the rest 255. Kind 4 makes about a third of
        // them 0 and the rest random, which gives partial coverage.
        for (BYTE& m : l->maskBytes)
            m = maskKind == 2 ? 255 : maskKind == 3 ? (pick(rng) < 5 ? 0 : 255) : BYTE(pick(rng) < 3 ? 0 : byte(rng));
        // The rows are copied through the lock one by one, as the image's rows may be padded while
        // maskBytes is not. The lock ends with this block, before the mask is attached to the
        // picture.
        mms::LockedLines lines(l->mask.get(), 0, h.wHeight, mms::Access::Write);
        for (int y = 0; y < lines.size(); ++y)
            std::copy_n(&l->maskBytes[static_cast<std::size_t>(y) * h.wWidth], h.wWidth, lines[y].begin());
    }
    h.ptOrigin = {static_cast<std::int16_t>(l->x), static_cast<std::int16_t>(l->y)};
    h.wTransparency = static_cast<WORD>(l->transparency);
    h.wLayerFlags =
        static_cast<WORD>((l->colour ? IMGL_COLOR : 0) | (l->opaque ? IMGL_OPAQUE : 0) | (l->hidden ? IMGL_HIDDEN : 0));
    h.dwLayerColor = l->paint;
    h.mhMask = l->mask.get();
    EXPECT_FALSE(IsFailure(QIV_MMS_SETIMGHEADEREXT(l->picture.handle(), &h)));
    return l;
}

// Paints the stack bottom first over the background: channels of a colour, one channel for 8-bit stacks.
// Without the mask library every mask counts as a plain rectangle and is ignored.
std::vector<int> Paint(const std::vector<std::unique_ptr<StackLayer>>& stack, int channels, COLORREF back, int px,
                       int py, bool maskLibrary = true)
{
    const int backC[3] = {GetRValue(back), GetGValue(back), GetBValue(back)};
    // With one channel just the red part of the background is kept, so RGB(10, 200, 90) starts an
    // 8-bit stack at 10.
    std::vector<int> c(backC, backC + channels);
    for (const auto& lp : stack) {
        const StackLayer& l = *lp;
        const int lx = px - l.x, ly = py - l.y;
        if (l.hidden || lx < 0 || ly < 0 || lx >= l.picture.width || ly >= l.picture.height)
            continue;
        int opacity = std::clamp(100 - l.transparency, 0, 100);
        bool opaque = l.opaque;
        // The opaque flag wins over the transparency: a layer with transparency 100 is skipped
        // without the flag and painted with it.
        if (!opaque && opacity == 0)
            continue;
        opaque = opaque || opacity == 100;
        // The mask is classed as a whole, not per pixel, because the class selects the arithmetic.
        // One partial byte sends the full pixels of that mask through the soft formula too, where
        // 200 under m = 255 becomes (200 * 255) >> 8 = 199.
        bool rect = true, hard = true;
        if (maskLibrary && !l.maskBytes.empty()) {
            rect = std::none_of(l.maskBytes.begin(), l.maskBytes.end(), [](BYTE b) { return b == 0; });
            hard = std::all_of(l.maskBytes.begin(), l.maskBytes.end(), [](BYTE b) { return b == 0 || b == 255; });
        }
        // rect and hard together mean that the mask is 255 throughout, which is the same as having
        // no mask.
        const bool masked = !(rect && hard);
        const int m = masked ? l.at(lx, ly) : 255;
        const Rgb u = l.picture.colour(lx, ly);
        const int uc[3] = {channels == 3 ? u.r : l.picture.value(lx, ly), u.g, u.b};
        const int kc[3] = {GetRValue(l.paint), GetGValue(l.paint), GetBValue(l.paint)};
        for (int ch = 0; ch < channels; ++ch) {
            int& v = c[static_cast<std::size_t>(ch)];
            if (l.colour) {
                // Colour layers weigh on a scale of 255 but divide by 256, so a blend comes out
                // slightly dark. Transparency 30 gives w = 178, and 200 over 100 becomes (200 *
                // 178 + 100 * 77) >> 8 = 169.
                const int w = opacity * 255 / 100;
                if (opaque && !masked)
                    v = kc[ch];
                else if (hard) { // a hard mask: painted through it
                    // Behind a hard mask the weight still comes from the transparency, even with
                    // the opaque flag set: transparency 60 gives w = 102 and a blend, not the
                    // plain colour.
                    if (m)
                        v = w == 255 ? kc[ch] : (kc[ch] * w + v * (255 - w)) >> 8;
                } else {
                    const int a = masked ? (m * w) >> 8 : w;
                    // A zero weight must leave the pixel alone. Running the formula with a = 0
                    // would turn 100 into (100 * 255) >> 8 = 99.
                    if (a)
                        v = (kc[ch] * a + v * (255 - a)) >> 8;
                }
            } else if (opaque) {
                // An opaque picture ignores its transparency; just the mask decides how much of it
                // shows.
                if (!hard) {
                    if (m)
                        v = (uc[ch] * m + v * (255 - m)) >> 8;
                } else if (m) {
                    v = uc[ch];
                }
            } else {
                // Pictures weigh on a scale of 256, unlike colour layers: opacity 70 gives w = 179
                // here against 178 there.
                const int w = opacity * 256 / 100;
                if (!hard) {
                    // With a soft mask the combined weight is complemented to 255 instead of 256.
                    // For m = 128 and w = 179, a is 89 and the pixel below keeps 166.
                    const int a = (m * w) >> 8;
                    if (a)
                        v = (uc[ch] * a + v * (255 - a)) >> 8;
                } else if (m) {
                    v = (uc[ch] * w + v * (256 - w)) >> 8;
                }
            }
        }
    }
    return c;
}

// list holds the raw handles of the pictures that layers owns, in the same order, so it is valid
// only while layers lives.
struct Stack {
    std::vector<std::unique_ptr<StackLayer>> layers;
    std::vector<MHANDLE> list;
};

Stack RandomStack(std::mt19937& rng, int bits)
{
    Stack s;
    const int count = std::uniform_int_distribution<int>(1, 6)(rng);
    for (int i = 0; i < count; ++i) {
        s.layers.push_back(RandomLayer(rng, bits));
        s.list.push_back(s.layers.back()->picture.handle());
    }
    // The drivers get a bare pointer without a count, so the zero handle marks the end of the
    // list.
    s.list.push_back(0);
    return s;
}

// Loads the stand-in mask library before the driver, which then keeps and asks it.
HINSTANCE LoadMaskLibrary()
{
    // The folder has to be added before the load, which names the library without a path.
    win::testing::AddModuleFolder(PICTORIX_TEST_BIN_DIR);
    const HINSTANCE ms = LoadLibrary("QIVMS.DLL");
    // Values below 32 are error codes of LoadLibrary, not module handles.
    EXPECT_GE(ms.value(), 32);
    return ms;
}

} // namespace

namespace {

void ComposeStacks(const Driver& d, bool maskLibrary)
{
    // The fixed seed makes a failure repeatable and gives the runs with and without the mask
    // library the same stacks.
    std::mt19937 rng(3);
    const COLORREF back = RGB(10, 200, 90);
    for (int bits : {24, 8})
        for (int round = 0; round < 60; ++round) {
            const Stack s = RandomStack(rng, bits);
            // The destination covers (-4, -2) to (46, 38) of the composition; its pixels start as noise.
            Picture dest = RandomPicture(rng, bits, 50, 40);
            const POINT origin{-4, -2};
            QIV_MMS_SETIMGOFFSET(dest.handle(), &origin);
            // Right and bottom are exclusive, so the area is 40 by 31. It fills columns 5 to 44
            // and rows 2 to 32 of the destination, leaving a border on every side.
            const RECT area{1, 0, 41, 31};
            ASSERT_EQ(d.multiToMhandle(area.left, area.top, area.right, area.bottom, back, dest.handle(),
                                       const_cast<MHANDLE*>(s.list.data())),
                      1)
                << bits << " round " << round;
            mms::LockedLines lines(dest.handle(), 0, 40, mms::Access::Read);
            for (int py = area.top; py < area.bottom; ++py)
                for (int px = area.left; px < area.right; ++px) {
                    const auto want = Paint(s.layers, bits == 24 ? 3 : 1, back, px, py, maskLibrary);
                    // Composition coordinates become destination ones by subtracting the origin:
                    // px = 1 is column 1 - (-4) = 5.
                    const BYTE* p = lines[py - origin.y].data() + static_cast<std::size_t>(px - origin.x) * (bits / 8);
                    for (int ch = 0; ch < bits / 8; ++ch)
                        ASSERT_EQ(p[ch], want[static_cast<std::size_t>(ch)])
                            << bits << " round " << round << " at " << px << "," << py << " channel " << ch;
                }
            // Outside the area the destination keeps its pixels.
            EXPECT_EQ(lines[0][0], dest.px[0]);
        }
}

} // namespace

TEST(DriverComposition, StacksComposedIntoAnImageMatchTheBottomUpPainter)
{
    const HINSTANCE ms = LoadMaskLibrary();
    {
        Driver d(AllDrivers()[2]);
        ASSERT_TRUE(d);
        FreeLibrary(ms); // the driver keeps the mask library loaded while it is loaded itself
        EXPECT_TRUE(GetModuleHandle("QIVMS"));
        ComposeStacks(d, true);
    }
    // The inner block has destroyed the driver by now, and with it the last reference to the mask
    // library.
    EXPECT_FALSE(GetModuleHandle("QIVMS"));
}

TEST(DriverComposition, WithoutTheMaskLibraryMasksAreIgnored)
{
    // The mask library is not loaded here, though the random layers still carry masks.
    Driver d(AllDrivers()[2]);
    ASSERT_TRUE(d);
    ComposeStacks(d, false);
}

TEST(DriverComposition, StacksDrawnOnATrueColourScreenMatchThePainterThroughGamma)
{
    const HINSTANCE ms = LoadMaskLibrary();
    Driver d(AllDrivers()[3]);
    ASSERT_TRUE(d);
    std::mt19937 rng(4);
    const COLORREF back = RGB(250, 30, 130);
    const HDC screen = GetDC(HWND{});
    const HDC memory = CreateCompatibleDC(screen);
    const int w = 40, h = 31;
    // The bitmap is made from the screen DC because a new memory DC holds a monochrome bitmap, and
    // one made from it would be monochrome too.
    const HBITMAP bitmap = CreateCompatibleBitmap(screen, w, h);
    const HGDIOBJ old = SelectObject(memory, bitmap);
    for (int round = 0; round < 40; ++round) {
        const Stack s = RandomStack(rng, 24);
        ASSERT_EQ(d.multiToDisplay(memory, 0, 0, w, h, 1, 0, nullptr, -1, 0, HPALETTE{}, back,
                                   const_cast<MHANDLE*>(s.list.data())),
                  1);
        for (int py = 0; py < h; ++py)
            for (int px = 0; px < w; ++px) {
                // The request starts at (1, 0) of the composition, so output column 0 shows
                // composition column 1.
                const auto want = Paint(s.layers, 3, back, px + 1, py);
                const COLORREF got = GetPixel(memory, px, py);
                // Gamma is applied once to the finished composition; the blending itself works on
                // the uncorrected values.
                ASSERT_EQ(got, RGB(model::ModelGamma(200, want[0]), model::ModelGamma(200, want[1]),
                                   model::ModelGamma(200, want[2])))
                    << "round " << round << " at " << px << "," << py;
            }
    }
    // A bitmap must be selected out of its DC before it can be deleted.
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(HWND{}, screen);
    FreeLibrary(ms);
}
