// Test canvases and PNG screenshots.
#include "canvas.h"

#include <array>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace gditest {

Canvas::Canvas(int width, int height, int depth) : width_(width), height_(height), depth_(depth)
{
    dc_ = CreateCompatibleDC(HDC{});
    bitmap_ = CreateBitmap(width, height, 1, static_cast<UINT>(depth), nullptr);
    old_ = SelectObject(dc_, bitmap_);
}

Canvas::~Canvas()
{
    SelectObject(dc_, old_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
}

std::vector<std::uint32_t> Canvas::pixels() const
{
    const int stride = ((width_ * depth_ + 15) / 16) * 2;
    std::vector<BYTE> bits(static_cast<size_t>(stride) * static_cast<size_t>(height_));
    GetBitmapBits(bitmap_, static_cast<LONG>(bits.size()), bits.data());
    std::vector<std::uint32_t> out;
    out.reserve(static_cast<size_t>(width_) * static_cast<size_t>(height_));
    for (int y = 0; y < height_; ++y) {
        const BYTE* row = bits.data() + static_cast<size_t>(y) * static_cast<size_t>(stride);
        for (int x = 0; x < width_; ++x) {
            switch (depth_) {
            case 1: out.push_back((row[x / 8] >> (7 - x % 8)) & 1); break;
            case 4: out.push_back((row[x / 2] >> (x % 2 ? 0 : 4)) & 15); break;
            case 8: out.push_back(row[x]); break;
            default: {
                const BYTE* rgb = row + 3 * std::ptrdiff_t{x};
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
    for (std::uint32_t v : pixels())
        n += v != value;
    return n;
}

namespace {

std::uint32_t Crc(const BYTE* data, size_t n, std::uint32_t crc = 0xFFFFFFFFu)
{
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t c = i;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    for (size_t i = 0; i < n; ++i)
        crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
    return crc;
}

void Be32(std::vector<BYTE>& out, std::uint32_t v)
{
    for (int s = 24; s >= 0; s -= 8)
        out.push_back(static_cast<BYTE>(v >> s));
}

void Chunk(std::vector<BYTE>& file, const char* type, const std::vector<BYTE>& data)
{
    Be32(file, static_cast<std::uint32_t>(data.size()));
    std::vector<BYTE> body(type, type + 4);
    body.insert(body.end(), data.begin(), data.end());
    file.insert(file.end(), body.begin(), body.end());
    Be32(file, Crc(body.data(), body.size()) ^ 0xFFFFFFFFu);
}

} // namespace

bool WritePng(const std::string& path, int width, int height, const std::vector<std::uint32_t>& rgb)
{
    std::vector<BYTE> raw;
    for (int y = 0; y < height; ++y) {
        raw.push_back(0);
        for (int x = 0; x < width; ++x) {
            const std::uint32_t p = rgb[static_cast<size_t>(y) * width + x];
            raw.push_back(static_cast<BYTE>(p >> 16));
            raw.push_back(static_cast<BYTE>(p >> 8));
            raw.push_back(static_cast<BYTE>(p));
        }
    }
    // zlib stream of stored blocks.
    std::vector<BYTE> z{0x78, 0x01};
    std::uint32_t a = 1, b = 0;
    for (BYTE v : raw) {
        a = (a + v) % 65521;
        b = (b + a) % 65521;
    }
    for (size_t i = 0; i < raw.size() || i == 0; i += 65535) {
        const size_t n = std::min<size_t>(65535, raw.size() - i);
        z.push_back(i + n >= raw.size() ? 1 : 0);
        z.push_back(static_cast<BYTE>(n));
        z.push_back(static_cast<BYTE>(n >> 8));
        z.push_back(static_cast<BYTE>(~n));
        z.push_back(static_cast<BYTE>(~n >> 8));
        z.insert(z.end(), raw.begin() + static_cast<std::ptrdiff_t>(i),
                 raw.begin() + static_cast<std::ptrdiff_t>(i + n));
        if (raw.empty())
            break;
    }
    Be32(z, (b << 16) | a);
    std::vector<BYTE> file{0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    std::vector<BYTE> ihdr;
    Be32(ihdr, static_cast<std::uint32_t>(width));
    Be32(ihdr, static_cast<std::uint32_t>(height));
    ihdr.insert(ihdr.end(), {8, 2, 0, 0, 0});
    Chunk(file, "IHDR", ihdr);
    Chunk(file, "IDAT", z);
    Chunk(file, "IEND", {});
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        return false;
    const bool ok = std::fwrite(file.data(), 1, file.size(), f) == file.size();
    return std::fclose(f) == 0 && ok;
}

std::string ScreenshotPath(const std::string& name)
{
    const std::filesystem::path dir = std::filesystem::path(PICTORIX_BIN_DIR).parent_path() / "tests" / "screenshots";
    std::error_code error;
    std::filesystem::create_directories(dir, error);
    return (dir / name).string();
}

} // namespace gditest
