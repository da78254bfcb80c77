// What a format codec knows of an image: its description and its rows in the image memory manager's stored form
// (1-bit rows packed with the leftmost pixel in bit 7; 2-, 4- and 8-bit images one byte a pixel; 12- to 24-bit
// images three bytes red, green, blue on the 8-bit scale). Readers give rows to an ImageSink, writers take them
// from an ImageSource; the libraries back both with images, tests with a Raster in memory.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "win/types.h"

namespace formats {

inline constexpr WORD kGrayFlag = 0x8000; // IMGF_GRAY

struct ColorEntry {
    BYTE blue = 0;
    BYTE green = 0;
    BYTE red = 0;
    BYTE reserved = 0;
    friend constexpr bool operator==(const ColorEntry&, const ColorEntry&) = default;
};
using ColorTable = std::array<ColorEntry, 256>;

constexpr ColorEntry Rgb(BYTE red, BYTE green, BYTE blue)
{
    return {blue, green, red, 0};
}

struct ImageShape {
    WORD bitsPixel = 0; // 1, 2, 4, 8, 12, 15, 16, 18 or 24
    DWORD width = 0;
    DWORD height = 0;
    WORD xDpi = 0;
    WORD yDpi = 0;
    WORD colorsUsed = 0;
    WORD colorsImportant = 0;
    WORD flags = 0;
    WORD fileType = 0;
    ColorTable colors{};

    bool Gray() const { return (flags & kGrayFlag) != 0; }
};

constexpr int StoredBits(WORD bitsPixel)
{
    return bitsPixel == 1 ? 1 : bitsPixel <= 8 ? 8 : 24;
}

// Bytes of one stored row without padding, and padded to 4 bytes as the image memory manager keeps it.
constexpr std::size_t StoredRowBytes(WORD bitsPixel, DWORD width)
{
    return (static_cast<std::size_t>(width) * StoredBits(bitsPixel) + 7) / 8;
}
constexpr std::size_t StoredPitch(WORD bitsPixel, DWORD width)
{
    return (static_cast<std::size_t>(width) * StoredBits(bitsPixel) + 31) / 32 * 4;
}

constexpr bool IsImageDepth(WORD bits)
{
    return bits == 1 || bits == 2 || bits == 4 || bits == 8 || bits == 12 || bits == 15 || bits == 16 || bits == 18 ||
           bits == 24;
}

// Whether the image memory manager can hold an image of this size: 16-bit width and height, lines of at most
// 65,532 bytes, neither dimension 0.
constexpr bool IsStorable(DWORD width, DWORD height, WORD bitsPixel)
{
    return width > 0 && height > 0 && width <= 0xFFFF && height <= 0xFFFF && IsImageDepth(bitsPixel) &&
           StoredPitch(bitsPixel, width) <= 65532;
}

// Resolutions between dots per inch and the pixels per metre of DIB headers, an inch being 254 / 10000 metres, in
// integers cut toward zero. (The BMP reader rounds instead; file information and the writers cut.)
constexpr DWORD PelsPerMeterOf(DWORD dpi)
{
    return dpi * 10000u / 254;
}
constexpr WORD CutDpiOf(DWORD pelsPerMeter)
{
    return static_cast<WORD>(std::min<std::uint64_t>(std::uint64_t{pelsPerMeter} * 254 / 10000, 0xFFFF));
}

// Progress of a running load or save; Step returns false when the user pressed Escape.
class Progress {
public:
    virtual ~Progress() = default;
    virtual void Range(DWORD range) = 0;
    virtual bool Step(DWORD position) = 0;
};

class NoProgress final : public Progress {
public:
    void Range(DWORD) override {}
    bool Step(DWORD) override { return true; }
};

// Results inside the codecs: 0 for success, else a 32-bit failure result (bit 31 set).
using Result = DWORD;
inline constexpr Result kOk = 0;

class ImageSink {
public:
    virtual ~ImageSink() = default;
    // Creates the image; 0 or a failure result.
    virtual Result Create(const ImageShape& shape) = 0;
    // Stores count rows from top on, in stored form, `pitch` bytes apart.
    virtual Result WriteRows(DWORD top, DWORD count, const BYTE* rows, std::size_t pitch) = 0;
};

class ImageSource {
public:
    virtual ~ImageSource() = default;
    virtual const ImageShape& Shape() const = 0;
    // Reads count rows from top on, in stored form, `pitch` bytes apart.
    virtual Result ReadRows(DWORD top, DWORD count, BYTE* rows, std::size_t pitch) = 0;
};

// An image in memory: the sink and source of tests and of conversions that need the whole picture.
class Raster final : public ImageSink, public ImageSource {
public:
    Raster() = default;
    explicit Raster(const ImageShape& shape) { Create(shape); }

    Result Create(const ImageShape& shape) override
    {
        shape_ = shape;
        pitch_ = StoredPitch(shape.bitsPixel, shape.width);
        pixels_.assign(pitch_ * shape.height, 0);
        created_ = true;
        return kOk;
    }
    Result WriteRows(DWORD top, DWORD count, const BYTE* rows, std::size_t pitch) override
    {
        const std::size_t n = StoredRowBytes(shape_.bitsPixel, shape_.width);
        for (DWORD i = 0; i < count && top + i < shape_.height; ++i)
            std::copy_n(rows + i * pitch, n, pixels_.data() + (top + i) * pitch_);
        return kOk;
    }
    Result ReadRows(DWORD top, DWORD count, BYTE* rows, std::size_t pitch) const
    {
        const std::size_t n = StoredRowBytes(shape_.bitsPixel, shape_.width);
        for (DWORD i = 0; i < count && top + i < shape_.height; ++i) {
            std::copy_n(pixels_.data() + (top + i) * pitch_, n, rows + i * pitch);
            std::fill(rows + i * pitch + n, rows + i * pitch + pitch, BYTE{0});
        }
        return kOk;
    }
    Result ReadRows(DWORD top, DWORD count, BYTE* rows, std::size_t pitch) override
    {
        return static_cast<const Raster&>(*this).ReadRows(top, count, rows, pitch);
    }
    const ImageShape& Shape() const override { return shape_; }
    ImageShape& MutableSpec() { return shape_; }

    bool Created() const { return created_; }
    std::size_t Pitch() const { return pitch_; }
    std::span<BYTE> Row(DWORD y)
    {
        return {pixels_.data() + y * pitch_, StoredRowBytes(shape_.bitsPixel, shape_.width)};
    }
    std::span<const BYTE> Row(DWORD y) const
    {
        return {pixels_.data() + y * pitch_, StoredRowBytes(shape_.bitsPixel, shape_.width)};
    }
    // The pixel at (x, y): a palette index, a gray byte, or 0xRRGGBB.
    DWORD Pixel(DWORD x, DWORD y) const
    {
        const BYTE* row = pixels_.data() + y * pitch_;
        switch (StoredBits(shape_.bitsPixel)) {
        case 1: return (row[x / 8] >> (7 - x % 8)) & 1;
        case 8: return row[x];
        default: {
            const BYTE* p = row + 3 * std::size_t{x};
            return DWORD(p[0]) << 16 | DWORD(p[1]) << 8 | p[2];
        }
        }
    }
    void SetPixel(DWORD x, DWORD y, DWORD value)
    {
        BYTE* row = pixels_.data() + y * pitch_;
        switch (StoredBits(shape_.bitsPixel)) {
        case 1: row[x / 8] = static_cast<BYTE>((row[x / 8] & ~(0x80 >> (x % 8))) | ((value & 1) << (7 - x % 8))); break;
        case 8: row[x] = static_cast<BYTE>(value); break;
        default: {
            BYTE* p = row + 3 * std::size_t{x};
            p[0] = static_cast<BYTE>(value >> 16);
            p[1] = static_cast<BYTE>(value >> 8);
            p[2] = static_cast<BYTE>(value);
        }
        }
    }

private:
    ImageShape shape_;
    std::size_t pitch_ = 0;
    std::vector<BYTE> pixels_;
    bool created_ = false;
};

} // namespace formats
