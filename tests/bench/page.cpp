// The benchmarks' page.
#include "page.h"

#include "qivmms_guards.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace bench {
namespace {

// Computes the scene on the first call and keeps it: rows from the top, three bytes a pixel, no
// padding, so a row is 2480 * 3 = 7440 bytes. PageImage and WritePagePpm both copy from here,
// which gives our code and the outside programs the same picture.
const std::vector<BYTE>& PagePixels()
{
    static const std::vector<BYTE> pixels = [] {
        std::vector<BYTE> p;
        p.reserve(std::size_t(kPageWidth) * kPageHeight * 3);
        unsigned seed = 2480;
        const double w = kPageWidth, h = kPageHeight;
        for (int y = 0; y < kPageHeight; ++y)
            for (int x = 0; x < kPageWidth; ++x) {
                // The fixed seed and the defined wrap-around of unsigned arithmetic give the same
                // grain in every run. The upper bits are used because the low bits of such a
                // generator repeat quickly; % 11 less 5 gives -5 to 5.
                seed = seed * 1103515245u + 12345u;
                const int grain = static_cast<int>((seed >> 16) % 11) - 5;
                double r, g, b;
                const double hill = h * (0.55 + 0.06 * std::sin(x * 0.004) + 0.03 * std::sin(x * 0.011 + 1));
                const double sun = std::hypot(x - w * 0.7, y - h * 0.2);
                // Tested before the hill, whose edge lies between 0.46 and 0.64 of the height:
                // every pixel below 0.8 is below the hill too, so the other order would never draw
                // this patch.
                if (y > h * 0.8 && x < w * 0.5) {
                    r = 30 + 20 * std::sin(y * 0.05), g = 70 + 40 * std::sin(x * 0.03 + y * 0.05), b = 150;
                } else if (y > hill) {
                    r = 60 + 30 * std::sin(x * 0.07) * std::cos(y * 0.04), g = 120 + 60 * (y - hill) / h,
                    b = 40 + 20 * std::sin(x * 0.01);
                } else if (sun < h * 0.08) {
                    r = 255, g = 230 - sun * 0.1, b = 120;
                } else {
                    const double t = y / h;
                    r = 90 + 120 * t, g = 140 + 80 * t, b = 230 - 20 * t + 10 * std::sin(x * 0.002);
                }
                // One grain value serves all three channels. Without the clamp, 255 + 5 = 260
                // would wrap to 4 in a BYTE and leave dark specks in bright areas.
                for (double v : {r, g, b})
                    p.push_back(static_cast<BYTE>(std::clamp(static_cast<int>(v) + grain, 0, 255)));
            }
        return p;
    }();
    return pixels;
}

} // namespace

MHANDLE PageImage()
{
    // Allocated and filled once; each caller gets the same handle and must not free it.
    static const MHANDLE page = [] {
        IMGINFOEXT info{};
        info.header.wBitsPixel = 24;
        info.header.wWidth = kPageWidth;
        info.header.wHeight = kPageHeight;
        info.header.wXResolution = info.header.wYResolution = 300;
        const MHANDLE image = QIV_MMS_ALLOCIMGEXT(&info);
        const std::vector<BYTE>& pixels = PagePixels();
        // 3508 is 109 * 32 + 20, so the last pass starts at row 3488 with 20 rows left. The inner
        // loop therefore goes by lines.size() and not by 32.
        for (int y = 0; y < kPageHeight; y += 32) {
            mms::LockedLines lines(image, y, 32, mms::Access::Write);
            for (int i = 0; i < lines.size(); ++i)
                std::copy_n(pixels.data() + std::size_t(y + i) * kPageWidth * 3, kPageWidth * 3, lines[i].begin());
        }
        return image;
    }();
    return page;
}

// The header holds the sizes as WORDs, so width and height must lie within 0 to 65535.
mms::OwnedImage BlankImage(int width, int height)
{
    IMGINFOEXT info{};
    info.header.wBitsPixel = 24;
    info.header.wWidth = static_cast<WORD>(width);
    info.header.wHeight = static_cast<WORD>(height);
    return mms::OwnedImage::Create(info);
}

void WritePagePpm(const std::string& path)
{
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        return;
    // Exactly one whitespace byte may follow the 255; the pixel bytes start right after it.
    std::fprintf(f, "P6 %d %d 255\n", kPageWidth, kPageHeight);
    std::fwrite(PagePixels().data(), 1, PagePixels().size(), f);
    std::fclose(f);
}

} // namespace bench
