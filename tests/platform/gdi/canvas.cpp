// Test canvases and PNG screenshots.
#include "canvas.h"

#include <filesystem>

namespace gditest {

// A Canvas owns a memory context and the bitmap selected into it from construction to destruction.
// Tests draw through the context, while pixels() and fill() bypass drawing and convert between the
// bitmap's packed rows and one value per pixel. ScreenshotPath stands apart and prepares the
// folder for saved images.
Canvas::Canvas(int width, int height, int depth) : width_(width), height_(height), depth_(depth)
{
    dc_ = CreateCompatibleDC(HDC{});
    bitmap_ = CreateBitmap(width, height, 1, static_cast<UINT>(depth), nullptr);
    old_ = SelectObject(dc_, bitmap_);
}

Canvas::~Canvas()
{
    // The bitmap must leave the context first, because GDI does not delete a bitmap that is still
    // selected.
    SelectObject(dc_, old_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
}

std::vector<std::uint32_t> Canvas::pixels() const
{
    // Bitmap rows are padded to 16 bits, not to 32 as in a DIB: 5 pixels at 24 bits take 15 bytes,
    // so the stride is 16.
    const int stride = ((width_ * depth_ + 15) / 16) * 2;
    std::vector<BYTE> bits(static_cast<size_t>(stride) * static_cast<size_t>(height_));
    GetBitmapBits(bitmap_, static_cast<LONG>(bits.size()), bits.data());
    std::vector<std::uint32_t> out;
    out.reserve(static_cast<size_t>(width_) * static_cast<size_t>(height_));
    for (int y = 0; y < height_; ++y) {
        const BYTE* row = bits.data() + static_cast<size_t>(y) * static_cast<size_t>(stride);
        for (int x = 0; x < width_; ++x) {
            switch (depth_) {
            // The leftmost pixel is the highest bit: x = 0 shifts by 7, x = 7 by 0.
            case 1: out.push_back((row[x / 8] >> (7 - x % 8)) & 1); break;
            case 4: out.push_back((row[x / 2] >> (x % 2 ? 0 : 4)) & 15); break;
            case 8: out.push_back(row[x]); break;
            default: {
                const BYTE* rgb = row + 3 * std::ptrdiff_t{x};
                // Bytes are stored blue, green, red, so they are swapped to form a COLORREF.
                out.push_back(RGB(rgb[2], rgb[1], rgb[0]));
                break;
            }
            }
        }
    }
    return out;
}

void Canvas::fill(std::uint32_t value)
{
    const int stride = ((width_ * depth_ + 15) / 16) * 2;
    // The zero start matters at depths 1 and 4, where pixels are OR-ed into shared bytes.
    std::vector<BYTE> bits(static_cast<size_t>(stride) * static_cast<size_t>(height_), 0);
    for (int y = 0; y < height_; ++y) {
        BYTE* row = bits.data() + static_cast<size_t>(y) * static_cast<size_t>(stride);
        for (int x = 0; x < width_; ++x) {
            switch (depth_) {
            case 1:
                if (value & 1)
                    row[x / 8] |= static_cast<BYTE>(0x80 >> (x % 8));
                break;
            case 4: row[x / 2] |= static_cast<BYTE>((value & 15) << (x % 2 ? 0 : 4)); break;
            case 8: row[x] = static_cast<BYTE>(value); break;
            default: {
                BYTE* rgb = row + 3 * std::ptrdiff_t{x};
                rgb[0] = GetBValue(value);
                rgb[1] = GetGValue(value);
                rgb[2] = GetRValue(value);
                break;
            }
            }
        }
    }
    SetBitmapBits(bitmap_, static_cast<DWORD>(bits.size()), bits.data());
}

int Canvas::countNot(std::uint32_t value) const
{
    int n = 0;
    // One call reads the whole bitmap; at() would read it again for each pixel.
    for (std::uint32_t v : pixels())
        n += v != value;
    return n;
}

std::string ScreenshotPath(const std::string& name)
{
    const std::filesystem::path dir = std::filesystem::path(PICTORIX_BIN_DIR).parent_path() / "tests" / "screenshots";
    std::error_code error;
    // Passing an error code keeps a failure from throwing, and the path is returned regardless.
    std::filesystem::create_directories(dir, error);
    return (dir / name).string();
}

} // namespace gditest
