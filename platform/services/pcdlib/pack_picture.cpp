// The pictures of a Photo CD image pack and the DIB rows made of them.
#include "pack_picture.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace pcd {
namespace {

struct Plane {
    DWORD offset;
    int width; // stored: always landscape
    int height;
};
constexpr Plane kPlanes[3] = {{0x2000, 192, 128}, {0xB800, 384, 256}, {0x30000, 768, 512}};
constexpr DWORD kSector = 0x800;
constexpr DWORD kAttributes = 0x0E00;

std::size_t PlaneBytes(const Plane& plane)
{
    return std::size_t{3} * plane.width * plane.height / 2;
}

BYTE Clamp(double v)
{
    return static_cast<BYTE>(std::clamp(std::lround(v), 0L, 255L));
}

// Photo YCC to RGB. Luma covers the extended range up to 1.3584 times reference white in 0 to 255, so the colour
// differences are scaled down by that factor and luma is taken as it stands.
std::array<BYTE, 3> ToRgb(BYTE y, BYTE c1, BYTE c2)
{
    constexpr double kRange = 1.3584;
    const double a = 2.2179 / kRange * (c1 - 156.0);
    const double b = 1.8215 / kRange * (c2 - 137.0);
    return {Clamp(y + b), Clamp(y - 0.194 * a - 0.509 * b), Clamp(y + a)};
}

BYTE CubeIndex(const BYTE* c)
{
    return static_cast<BYTE>((c[0] >> 5) << 5 | (c[1] >> 5) << 2 | c[2] >> 6);
}

} // namespace

bool ReadPackFacts(DWORD size, const PackBytes& read, PackFacts& facts)
{
    const Plane& base = kPlanes[2];
    char magic[7] = {};
    if (size < base.offset + PlaneBytes(base) || !read(kSector, magic, 7) || std::memcmp(magic, "PCD_IPI", 7) != 0)
        return false;
    BYTE attributes[4] = {};
    read(kAttributes, attributes, 4);
    facts.size = size;
    facts.rotation = attributes[2] & 3;
    return true;
}

int PlaneOf(WORD resolution)
{
    return resolution <= 3 ? std::max(resolution, WORD{1}) - 1 : 2;
}

int Scale(WORD resolution)
{
    return resolution == 4 ? 2 : resolution == 5 ? 4 : 1;
}

void ShownSize(const PackFacts& facts, WORD resolution, int& width, int& height)
{
    const Plane& plane = kPlanes[PlaneOf(resolution)];
    const int scale = Scale(resolution);
    const bool turned = facts.rotation % 2 == 1;
    width = (turned ? plane.height : plane.width) * scale;
    height = (turned ? plane.width : plane.height) * scale;
}

bool DecodePlane(const PackFacts& facts, int planeIndex, const PackBytes& read, Picture& out)
{
    const Plane& plane = kPlanes[planeIndex];
    const int w = plane.width, h = plane.height;
    const std::size_t bytes = PlaneBytes(plane);
    std::vector<BYTE> raw(bytes);
    if (plane.offset + bytes > facts.size || !read(plane.offset, raw.data(), static_cast<UINT>(bytes)))
        return false;
    // Each pair of rows is stored as two rows of luma and the two half-width chroma rows. Chroma is kept for every
    // second pixel of every second row, at the even ones; the pixels between take the average of their neighbours.
    const int cw = w / 2, ch = h / 2;
    const auto chroma = [&](int which, int i, int j) {
        i = std::min(i, cw - 1);
        j = std::min(j, ch - 1);
        return static_cast<unsigned>(raw[std::size_t{3} * w * static_cast<std::size_t>(j) + std::size_t{2} * w +
                                         static_cast<std::size_t>(which) * cw + i]);
    };
    const auto upsampled = [&](int which, int x, int y) {
        const int i = x / 2, j = y / 2;
        if (x % 2 == 0 && y % 2 == 0)
            return chroma(which, i, j);
        if (y % 2 == 0)
            return (chroma(which, i, j) + chroma(which, i + 1, j) + 1) >> 1;
        if (x % 2 == 0)
            return (chroma(which, i, j) + chroma(which, i, j + 1) + 1) >> 1;
        return (chroma(which, i, j) + chroma(which, i + 1, j) + chroma(which, i, j + 1) + chroma(which, i + 1, j + 1) +
                2) >>
               2;
    };
    std::vector<BYTE> stored(std::size_t{3} * w * h);
    for (int y = 0; y < h; ++y) {
        const BYTE* luma =
            raw.data() + std::size_t{3} * w * static_cast<std::size_t>(y / 2) + static_cast<std::size_t>(y % 2) * w;
        for (int x = 0; x < w; ++x) {
            const auto c = ToRgb(luma[x], static_cast<BYTE>(upsampled(0, x, y)), static_cast<BYTE>(upsampled(1, x, y)));
            std::memcpy(&stored[3 * (static_cast<std::size_t>(y) * w + x)], c.data(), 3);
        }
    }
    const int rotation = facts.rotation & 3;
    const bool turned = rotation % 2 == 1;
    out.width = turned ? h : w;
    out.height = turned ? w : h;
    out.rgb.resize(stored.size());
    for (int py = 0; py < out.height; ++py)
        for (int px = 0; px < out.width; ++px) {
            int sx = px, sy = py;
            switch (rotation) {
            case 1:
                sx = w - 1 - py;
                sy = px;
                break;
            case 2:
                sx = w - 1 - px;
                sy = h - 1 - py;
                break;
            case 3:
                sx = py;
                sy = h - 1 - px;
                break;
            default: break;
            }
            std::memcpy(&out.rgb[3 * (static_cast<std::size_t>(py) * out.width + px)],
                        &stored[3 * (static_cast<std::size_t>(sy) * w + sx)], 3);
        }
    return true;
}

bool LayoutDib(const Picture& picture, int scale, WORD format, const RECT16* rect, DibLayout& layout)
{
    const int fullW = picture.width * scale, fullH = picture.height * scale;
    int left = 0, top = 0, right = fullW, bottom = fullH;
    if (rect) {
        left = std::max<int>(rect->left, 0);
        top = std::max<int>(rect->top, 0);
        right = std::min<int>(rect->right, fullW);
        bottom = std::min<int>(rect->bottom, fullH);
    }
    if (right <= left || bottom <= top)
        return false;
    layout = {};
    layout.left = left;
    layout.top = top;
    layout.width = right - left;
    layout.height = bottom - top;
    layout.scale = scale;
    layout.format = format;
    const bool rgb = format == kFormatRgb;
    layout.entries = rgb ? 0 : 256;
    layout.rowBytes = (std::size_t{rgb ? 24u : 8u} * static_cast<unsigned>(layout.width) + 31) / 32 * 4;
    const std::uint64_t size = std::uint64_t{40} + std::uint64_t{4} * static_cast<unsigned>(layout.entries) +
                               layout.rowBytes * std::uint64_t(layout.height);
    if (size > 0xFFFFFFFFu)
        return false;
    layout.size = static_cast<DWORD>(size);
    return true;
}

void WriteDibHead(const DibLayout& layout, BYTE* dib)
{
    BITMAPINFOHEADER header{};
    header.biSize = 40;
    header.biWidth = layout.width;
    header.biHeight = layout.height;
    header.biPlanes = 1;
    header.biBitCount = static_cast<WORD>(layout.format == kFormatRgb ? 24 : 8);
    header.biSizeImage = static_cast<DWORD>(layout.rowBytes * static_cast<unsigned>(layout.height));
    header.biClrUsed = static_cast<DWORD>(layout.entries);
    std::memcpy(dib, &header, sizeof header);
    for (int i = 0; i < layout.entries; ++i) {
        BYTE* e = dib + 40 + 4 * static_cast<std::size_t>(i);
        if (layout.format == kFormatGray) {
            e[0] = e[1] = e[2] = static_cast<BYTE>(i);
        } else {
            e[2] = static_cast<BYTE>((i >> 5) * 255 / 7);
            e[1] = static_cast<BYTE>(((i >> 2) & 7) * 255 / 7);
            e[0] = static_cast<BYTE>((i & 3) * 255 / 3);
        }
    }
}

void WriteDibRow(const Picture& picture, const DibLayout& layout, int y, BYTE* out)
{
    const int sy = (layout.top + y) / layout.scale;
    const BYTE* row = &picture.rgb[3 * static_cast<std::size_t>(sy) * picture.width];
    for (int x = 0; x < layout.width; ++x) {
        const BYTE* c = row + 3 * static_cast<std::size_t>((layout.left + x) / layout.scale);
        if (layout.format == kFormatRgb) {
            BYTE* pixel = out + 3 * static_cast<std::size_t>(x);
            pixel[0] = c[2];
            pixel[1] = c[1];
            pixel[2] = c[0];
        } else if (layout.format == kFormatGray) {
            out[x] = static_cast<BYTE>((299 * c[0] + 587 * c[1] + 114 * c[2] + 500) / 1000);
        } else {
            out[x] = CubeIndex(c);
        }
    }
}

} // namespace pcd
