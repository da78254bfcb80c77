// A memory bitmap to draw on in tests, read back through the public calls, and where screenshots go.
#pragma once

#include "png_file.h"

#include <win/gdi.h>

#include <cstdint>
#include <string>
#include <vector>

namespace gditest {

// A memory context with a bitmap of the given depth selected. Pixels read back as the bitmap's own values:
// indexes at depths 1, 4 and 8, COLORREFs at 24 bits.
class Canvas {
public:
    Canvas(int width, int height, int depth);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    HDC dc() const { return dc_; }
    HBITMAP bitmap() const { return bitmap_; }
    int width() const { return width_; }
    int height() const { return height_; }
    int depth() const { return depth_; }

    // All pixel values, row by row from the top.
    std::vector<std::uint32_t> pixels() const;
    std::uint32_t at(int x, int y) const { return pixels()[static_cast<size_t>(y) * width_ + x]; }
    // Sets every pixel to a value.
    void fill(std::uint32_t value);
    // The number of pixels that differ from `value`.
    int countNot(std::uint32_t value) const;

private:
    HDC dc_{};
    HBITMAP bitmap_{};
    HBITMAP old_{};
    int width_, height_, depth_;
};

using pictorix_test::WritePng;

// Where screenshots go: build/tests/screenshots, made when missing.
std::string ScreenshotPath(const std::string& name);

} // namespace gditest
