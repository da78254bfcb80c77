// A scene of our own for the stitch tests: soft blobs of many sizes and colours over a gentle gradient, detail
// at every scale and no repeats; crops of it as images, and a check that an image is a part of it.
#pragma once

#include "qivmms_guards.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace stitchscene {

constexpr int kSceneWidth = 900;
constexpr int kSceneHeight = 460;

// Soft blobs of many sizes and colours over a gentle gradient: detail at every scale, no repeats.
inline const std::vector<BYTE>& Scene()
{
    static const std::vector<BYTE> scene = [] {
        std::vector<int> sum(std::size_t(kSceneWidth) * kSceneHeight * 3);
        for (int y = 0; y < kSceneHeight; ++y)
            for (int x = 0; x < kSceneWidth; ++x)
                for (int c = 0; c < 3; ++c)
                    sum[(std::size_t(y) * kSceneWidth + x) * 3 + c] = 60 + (x + 2 * y + 40 * c) / 12;
        std::mt19937 random(11);
        for (int i = 0; i < 6000; ++i) {
            const int cx = int(random() % kSceneWidth), cy = int(random() % kSceneHeight);
            const int r = 2 + int(random() % 7);
            const int level[3] = {int(random() % 180) - 90, int(random() % 180) - 90, int(random() % 180) - 90};
            for (int y = std::max(0, cy - r); y <= std::min(kSceneHeight - 1, cy + r); ++y)
                for (int x = std::max(0, cx - r); x <= std::min(kSceneWidth - 1, cx + r); ++x) {
                    const int d2 = (x - cx) * (x - cx) + (y - cy) * (y - cy);
                    if (d2 <= r * r)
                        for (int c = 0; c < 3; ++c)
                            sum[(std::size_t(y) * kSceneWidth + x) * 3 + c] += level[c] * (r * r - d2) / (r * r);
                }
        }
        std::vector<BYTE> bytes(sum.size());
        for (std::size_t i = 0; i < sum.size(); ++i)
            bytes[i] = BYTE(std::clamp(sum[i], 0, 255));
        return bytes;
    }();
    return scene;
}

inline BYTE SceneAt(int x, int y, int c, bool gray)
{
    const BYTE* p = &Scene()[(std::size_t(y) * kSceneWidth + x) * 3];
    return gray ? BYTE((p[0] * 3 + p[1] * 6 + p[2] + 5) / 10) : p[c];
}

// The part of the scene at (left, top) of the given size, as a gray or true-colour image.
inline mms::OwnedImage Crop(int left, int top, int width, int height, bool gray)
{
    IMGINFOEXT info{};
    info.header.wBitsPixel = gray ? 8 : 24;
    info.header.wFlags = gray ? IMGF_GRAY : 0;
    info.header.wWidth = WORD(width);
    info.header.wHeight = WORD(height);
    mms::OwnedImage image = mms::OwnedImage::Create(info);
    mms::ForEachRow(image.get(), mms::Access::Write, {.pollEscape = false}, [&](std::span<BYTE> row, int y) {
        for (int x = 0; x < width; ++x)
            for (int c = 0; c < (gray ? 1 : 3); ++c)
                row[x * (gray ? 1 : 3) + c] = SceneAt(left + x, top + y, c, gray);
    });
    return image;
}

// True when the image holds the scene's part at (left, top).
inline ::testing::AssertionResult IsScene(MHANDLE image, int left, int top, bool gray)
{
    IMGHEADER h{};
    QIV_MMS_GETIMGHEADER(image, &h);
    int wrong = 0;
    mms::ForEachRow(image, mms::Access::Read, {.pollEscape = false}, [&](std::span<BYTE> row, int y) {
        for (int x = 0; x < h.wWidth; ++x)
            for (int c = 0; c < (gray ? 1 : 3); ++c)
                wrong += row[x * (gray ? 1 : 3) + c] != SceneAt(left + x, top + y, c, gray);
    });
    if (wrong == 0)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << wrong << " bytes differ in " << h.wWidth << " x " << h.wHeight;
}

} // namespace stitchscene
