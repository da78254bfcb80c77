// Test pictures: an image of the image memory manager together with a plain copy of its pixels and colours, so
// that a model can say what each output pixel must be.
#pragma once

#include "qivmms_guards.h"

#include <gtest/gtest.h>

#include <array>
#include <random>
#include <vector>

namespace drvtest {

struct Rgb {
    int r = 0, g = 0, b = 0;
};

struct Picture {
    int storeBits = 24, nominalBits = 24, width = 0, height = 0;
    WORD flags = 0;
    std::vector<BYTE> px; // 24 bits: red, green, blue; else one value a pixel (an index, or 0/1)
    std::array<Rgb, 256> table{};
    mms::OwnedImage image;

    MHANDLE handle() const { return image.get(); }
    int value(int x, int y) const { return px[static_cast<std::size_t>(y) * width + x]; }
    Rgb colour(int x, int y) const
    {
        if (storeBits == 24) {
            const BYTE* p = &px[(static_cast<std::size_t>(y) * width + x) * 3];
            return {p[0], p[1], p[2]};
        }
        return table[static_cast<std::size_t>(value(x, y))];
    }
};

// A picture of random pixels: nominal 1, 4, 8 or 24 bits, gray when flags is IMGF_GRAY (its table is then the
// manager's ramp), otherwise with random colours.
inline Picture RandomPicture(std::mt19937& rng, int nominalBits, int width, int height, WORD flags = 0)
{
    Picture p;
    p.nominalBits = nominalBits;
    p.width = width;
    p.height = height;
    p.flags = flags;
    IMGINFOEXT info{};
    info.header.wBitsPixel = static_cast<WORD>(nominalBits);
    info.header.wWidth = static_cast<WORD>(width);
    info.header.wHeight = static_cast<WORD>(height);
    info.header.wFlags = flags;
    std::uniform_int_distribution<int> byte(0, 255);
    const int entries = nominalBits == 1 ? 2 : nominalBits == 4 ? 16 : 256;
    if (flags != IMGF_GRAY && nominalBits <= 8)
        for (int i = 0; i < entries; ++i)
            info.colors[i] = {BYTE(byte(rng)), BYTE(byte(rng)), BYTE(byte(rng)), 0};
    p.image = mms::OwnedImage::Create(info);
    EXPECT_TRUE(p.image);
    p.storeBits = info.header.wStoreBits;
    if (p.storeBits <= 8) {
        RGBQUAD table[256]{};
        QIV_MMS_GETCOLTAB(p.handle(), 0, 256, table);
        for (int i = 0; i < 256; ++i)
            p.table[static_cast<std::size_t>(i)] = {table[i].rgbRed, table[i].rgbGreen, table[i].rgbBlue};
    }
    const int perPixel = p.storeBits == 24 ? 3 : 1;
    p.px.resize(static_cast<std::size_t>(width) * height * perPixel);
    std::uniform_int_distribution<int> value(0, entries - 1);
    for (BYTE& v : p.px)
        v = static_cast<BYTE>(p.storeBits == 24 ? byte(rng) : value(rng));
    mms::LockedLines lines(p.handle(), 0, height, mms::Access::Write);
    EXPECT_EQ(lines.size(), height);
    for (int y = 0; y < lines.size(); ++y) {
        std::span<BYTE> row = lines[y];
        std::fill(row.begin(), row.end(), BYTE{0});
        for (int x = 0; x < width; ++x) {
            if (p.storeBits == 24)
                for (int c = 0; c < 3; ++c)
                    row[static_cast<std::size_t>(x) * 3 + c] = p.px[(static_cast<std::size_t>(y) * width + x) * 3 + c];
            else if (p.storeBits == 8)
                row[static_cast<std::size_t>(x)] = static_cast<BYTE>(p.value(x, y));
            else if (p.value(x, y))
                row[static_cast<std::size_t>(x) / 8] |= static_cast<BYTE>(0x80 >> (x % 8));
        }
    }
    return p;
}

} // namespace drvtest
