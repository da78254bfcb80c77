// Small images of the image memory manager for the display manager's tests, and their pixels as colours.
#pragma once

#include "qivmms_guards.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

namespace testimg {

// An image of the given depth whose pixel (x, y) is colour(x, y) (0xRRGGBB). 8-bit images keep 3, 3 and 2 bits
// of red, green and blue, with a palette of the colours used in order of appearance; 1-bit images are black and
// white by the colour's brightness.
inline MHANDLE Make(int width, int height, int bits, const std::function<std::uint32_t(int, int)>& colour)
{
    IMGINFOEXT info{};
    info.header.wBitsPixel = static_cast<WORD>(bits);
    info.header.wWidth = static_cast<WORD>(width);
    info.header.wHeight = static_cast<WORD>(height);
    std::vector<std::uint32_t> palette;
    auto index = [&](std::uint32_t c) {
        for (std::size_t i = 0; i < palette.size(); ++i)
            if (palette[i] == c)
                return static_cast<BYTE>(i);
        palette.push_back(c);
        return static_cast<BYTE>(palette.size() - 1);
    };
    std::vector<std::vector<BYTE>> rows(static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        rows[y].assign(static_cast<std::size_t>(bits == 24 ? 3 * width : bits == 8 ? width : (width + 7) / 8), 0);
        for (int x = 0; x < width; ++x) {
            const std::uint32_t c = colour(x, y) & (bits == 8 ? 0xE0E0C0 : 0xFFFFFF);
            if (bits == 24) {
                BYTE* pixel = rows[y].data() + 3 * std::size_t(x);
                pixel[0] = static_cast<BYTE>(c >> 16);
                pixel[1] = static_cast<BYTE>(c >> 8);
                pixel[2] = static_cast<BYTE>(c);
            } else if (bits == 8) {
                rows[y][x] = index(c);
            } else if (((c >> 16) & 0xFF) + ((c >> 8) & 0xFF) + (c & 0xFF) >= 384) {
                rows[y][x / 8] |= static_cast<BYTE>(0x80 >> (x % 8));
            }
        }
    }
    if (bits == 8) {
        EXPECT_LE(palette.size(), 256u);
        for (std::size_t i = 0; i < palette.size() && i < 256; ++i)
            info.colors[i] = {static_cast<BYTE>(palette[i]), static_cast<BYTE>(palette[i] >> 8),
                              static_cast<BYTE>(palette[i] >> 16), 0};
        info.header.wColorsUsed = 256;
    }
    if (bits == 1) {
        info.colors[0] = {0, 0, 0, 0};
        info.colors[1] = {255, 255, 255, 0};
    }
    const MHANDLE image = QIV_MMS_ALLOCIMGEXT(&info);
    EXPECT_TRUE(mms::IsHandle(image));
    if (bits == 8 || bits == 1)
        QIV_MMS_SETCOLTAB(image, 0, 256, info.colors);
    mms::LockedLines lines(image, 0, height, mms::Access::Write);
    EXPECT_TRUE(lines);
    for (int y = 0; y < lines.size(); ++y)
        std::copy(rows[y].begin(), rows[y].end(), lines[y].begin());
    return image;
}

} // namespace testimg
