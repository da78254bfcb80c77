// The output DIB of a drawing: a fixed header block (the DIB header and a colour table of indices into the
// palette selected in the device context, with room for 256 RGBQUADs, which the printing library writes there)
// and a moveable bits block, rows bottom-up, each padded to 4 bytes; and its transfer into a device context.
#pragma once

#include <windows.h>

#include <cstddef>

namespace dsp {

inline constexpr DWORD kOutputHeaderBytes = sizeof(BITMAPINFOHEADER) + 256 * sizeof(RGBQUAD);

// Both blocks, locked while this object holds them and freed when it goes, unless handed over.
class OutputDib {
public:
    OutputDib() = default;
    OutputDib(const OutputDib&) = delete;
    OutputDib& operator=(const OutputDib&) = delete;
    ~OutputDib();

    // cx x cy pixels of bytesPerPixel (1: palette indices, 3: blue, green, red). The bits start as zeros, or,
    // for a caller that writes every pixel, only the padding of each row and the block's tail are zeroed.
    bool Allocate(int cx, int cy, int bytesPerPixel, bool everyPixelWritten = false);

    BITMAPINFOHEADER* info() const { return info_; }
    BYTE* bits() const { return bits_; }
    int width() const { return width_; }
    int height() const { return height_; }
    int stride() const { return stride_; }

    // MAKELONG(header, bits); the caller owns both from then on. Locked: each block stays locked once.
    DWORD Release(bool locked);

private:
    HGLOBAL header_{}, bitsBlock_{};
    BITMAPINFOHEADER* info_ = nullptr;
    BYTE* bits_ = nullptr;
    int width_ = 0, height_ = 0, stride_ = 0;
};

constexpr int OutputStride(int width, int bytesPerPixel)
{
    return (width * bytesPerPixel + 3) / 4 * 4;
}

// Draws a DIB of the driver's output into hdc with its top-left corner at (x, y), at its own size, with the
// palette selected in hdc giving the colours of its indices. 1 when drawn, 0 when it could not be.
int BlitOutput(HDC hdc, int x, int y, const BITMAPINFOHEADER* info, const BYTE* bits);

} // namespace dsp
