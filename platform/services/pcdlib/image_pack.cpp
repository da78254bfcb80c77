// Photo CD image packs: the three uncompressed pictures of a pack (base/16, base/4, base) in Photo YCC, turned into
// RGB in the orientation the pack records, and enlarged for the two higher resolutions.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <map>
#include <vector>

#include <win/dos.h>

#include "pcdlib.h"

namespace pcd {
namespace {

struct Plane {
    DWORD offset;
    int width; // stored: always landscape
    int height;
};
constexpr Plane kPlanes[3] = {{0x2000, 192, 128}, {0xB800, 384, 256}, {0x30000, 768, 512}};
constexpr DWORD kSector = 0x800;

struct Pack {
    HFILE file = HFILE_ERROR;
    DWORD size = 0;
    int rotation = 0;
    WORD format = 2;
    WORD resolution = 3;
    WORD palette = 0;
    PcdProgressProc progress = nullptr;
    PcdAbortProc abort = nullptr;
};

std::map<WORD, Pack> g_packs;
WORD g_nextPack = 1;
std::map<WORD, bool> g_palettes;
WORD g_nextPalette = 1;

Pack* Find(WORD image)
{
    const auto it = g_packs.find(image);
    return it == g_packs.end() ? nullptr : &it->second;
}

bool ReadAt(HFILE file, DWORD offset, void* out, UINT bytes)
{
    return _llseek(file, static_cast<LONG>(offset), 0) == static_cast<LONG>(offset) &&
           _lread(file, out, bytes) == bytes;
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

// The picture of a plane as RGB rows in the orientation shown.
struct Picture {
    int width = 0, height = 0;
    std::vector<BYTE> rgb;
};

bool Decode(const Pack& pack, int planeIndex, Picture& out)
{
    const Plane& plane = kPlanes[planeIndex];
    const int w = plane.width, h = plane.height;
    const std::size_t bytes = std::size_t{3} * w * h / 2;
    std::vector<BYTE> raw(bytes);
    if (plane.offset + bytes > pack.size || !ReadAt(pack.file, plane.offset, raw.data(), static_cast<UINT>(bytes)))
        return false;
    // Chroma is kept for every second pixel of every second row, at the even ones; the pixels between take the
    // average of their neighbours.
    const int cw = w / 2, ch = h / 2;
    const auto chroma = [&](int plane, int i, int j) {
        i = std::min(i, cw - 1);
        j = std::min(j, ch - 1);
        return static_cast<unsigned>(
            raw[std::size_t{3} * w * static_cast<std::size_t>(j) + std::size_t{2} * w + std::size_t(plane) * cw + i]);
    };
    const auto upsampled = [&](int plane, int x, int y) {
        const int i = x / 2, j = y / 2;
        if (x % 2 == 0 && y % 2 == 0)
            return chroma(plane, i, j);
        if (y % 2 == 0)
            return (chroma(plane, i, j) + chroma(plane, i + 1, j) + 1) >> 1;
        if (x % 2 == 0)
            return (chroma(plane, i, j) + chroma(plane, i, j + 1) + 1) >> 1;
        return (chroma(plane, i, j) + chroma(plane, i + 1, j) + chroma(plane, i, j + 1) + chroma(plane, i + 1, j + 1) +
                2) >>
               2;
    };
    std::vector<BYTE> stored(std::size_t{3} * w * h);
    for (int y = 0; y < h; ++y) {
        const BYTE* luma = raw.data() + std::size_t{3} * w * static_cast<std::size_t>(y / 2) + std::size_t(y % 2) * w;
        for (int x = 0; x < w; ++x) {
            const auto c = ToRgb(luma[x], static_cast<BYTE>(upsampled(0, x, y)), static_cast<BYTE>(upsampled(1, x, y)));
            std::memcpy(&stored[3 * (static_cast<std::size_t>(y) * w + x)], c.data(), 3);
        }
    }
    const bool turned = pack.rotation % 2 == 1;
    out.width = turned ? h : w;
    out.height = turned ? w : h;
    out.rgb.resize(stored.size());
    for (int py = 0; py < out.height; ++py)
        for (int px = 0; px < out.width; ++px) {
            int sx = px, sy = py;
            switch (pack.rotation) {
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

int Scale(WORD resolution)
{
    return resolution == 4 ? 2 : resolution == 5 ? 4 : 1;
}
int PlaneOf(WORD resolution)
{
    return resolution <= 3 ? resolution - 1 : 2;
}

BYTE CubeIndex(const BYTE* c)
{
    return static_cast<BYTE>((c[0] >> 5) << 5 | (c[1] >> 5) << 2 | c[2] >> 6);
}

} // namespace
} // namespace pcd

using namespace pcd;

extern "C" WORD PhotoCdOpenImage(LPCSTR path, WORD* image)
{
    if (!image)
        return PCD_ERR_ARGUMENT;
    const HFILE file = _lopen(path, READ | OF_SHARE_DENY_WRITE);
    if (file == HFILE_ERROR)
        return PCD_ERR_OPEN;
    const LONG size = _llseek(file, 0, 2);
    char magic[7] = {};
    const Plane& base = kPlanes[2];
    if (size < static_cast<LONG>(base.offset + 3u * base.width * base.height / 2) || !ReadAt(file, kSector, magic, 7) ||
        std::memcmp(magic, "PCD_IPI", 7) != 0) {
        _lclose(file);
        return PCD_ERR_NOTPCD;
    }
    BYTE attributes[4] = {};
    ReadAt(file, 0x0E00, attributes, 4);
    Pack pack;
    pack.file = file;
    pack.size = static_cast<DWORD>(size);
    pack.rotation = attributes[2] & 3;
    *image = g_nextPack++;
    g_packs[*image] = pack;
    return 0;
}

extern "C" WORD PhotoCdCloseImage(WORD image)
{
    Pack* pack = Find(image);
    if (!pack)
        return PCD_ERR_HANDLE;
    _lclose(pack->file);
    g_packs.erase(image);
    return 0;
}

extern "C" WORD PhotoCdCreatePalette(WORD, WORD, WORD, WORD, WORD, WORD entries, WORD, WORD redBits, WORD greenBits,
                                     WORD blueBits, WORD, WORD, WORD, WORD* palette)
{
    if (!palette || entries != 256 || redBits != 3 || greenBits != 3 || blueBits != 2)
        return PCD_ERR_ARGUMENT;
    *palette = g_nextPalette++;
    g_palettes[*palette] = true;
    return 0;
}

extern "C" WORD PhotoCdFreePalette(WORD palette)
{
    return g_palettes.erase(palette) ? 0 : PCD_ERR_HANDLE;
}

extern "C" WORD PhotoCdSetPalette(WORD image, WORD palette)
{
    Pack* pack = Find(image);
    if (!pack || !g_palettes.count(palette))
        return PCD_ERR_HANDLE;
    pack->palette = palette;
    return 0;
}

extern "C" WORD PhotoCdSetFormat(WORD image, WORD format)
{
    Pack* pack = Find(image);
    if (!pack)
        return PCD_ERR_HANDLE;
    if (format != 0 && format != 2 && format != 3)
        return PCD_ERR_ARGUMENT;
    pack->format = format;
    return 0;
}

extern "C" WORD PhotoCdSetResolution(WORD image, WORD resolution)
{
    Pack* pack = Find(image);
    if (!pack)
        return PCD_ERR_HANDLE;
    if (resolution < 1 || resolution > 5)
        return PCD_ERR_ARGUMENT;
    pack->resolution = resolution;
    return 0;
}

extern "C" WORD PhotoCdSetProgressProc(WORD image, PcdProgressProc procedure, WORD, WORD)
{
    Pack* pack = Find(image);
    if (!pack)
        return PCD_ERR_HANDLE;
    pack->progress = procedure;
    return 0;
}

extern "C" WORD PhotoCdSetAbortProc(WORD image, PcdAbortProc procedure, WORD, WORD)
{
    Pack* pack = Find(image);
    if (!pack)
        return PCD_ERR_HANDLE;
    pack->abort = procedure;
    return 0;
}

extern "C" WORD PhotoCdGetSize(WORD image, PCDSIZE* size)
{
    Pack* pack = Find(image);
    if (!pack || !size)
        return PCD_ERR_HANDLE;
    const Plane& plane = kPlanes[PlaneOf(pack->resolution)];
    const int scale = Scale(pack->resolution);
    const bool turned = pack->rotation % 2 == 1;
    *size = {};
    size->width = static_cast<WORD>((turned ? plane.height : plane.width) * scale);
    size->height = static_cast<WORD>((turned ? plane.width : plane.height) * scale);
    return 0;
}

extern "C" WORD PhotoCdGetImageInfo(WORD image, PCDIMAGEINFO* info)
{
    Pack* pack = Find(image);
    if (!pack || !info)
        return PCD_ERR_HANDLE;
    const bool turned = pack->rotation % 2 == 1;
    info->rotation = static_cast<WORD>(pack->rotation);
    info->baseWidth = static_cast<WORD>(turned ? 512 : 768);
    info->baseHeight = static_cast<WORD>(turned ? 768 : 512);
    info->fileSize = pack->size;
    return 0;
}

extern "C" WORD PhotoCdReadDIB(WORD image, const RECT16* rect, WORD* dibOut)
{
    Pack* pack = Find(image);
    if (!pack || !dibOut)
        return PCD_ERR_HANDLE;
    *dibOut = 0;
    Picture picture;
    if (!Decode(*pack, PlaneOf(pack->resolution), picture))
        return PCD_ERR_READ;
    const int scale = Scale(pack->resolution);
    const int fullW = picture.width * scale, fullH = picture.height * scale;
    int left = 0, top = 0, right = fullW, bottom = fullH;
    if (rect) {
        left = std::max<int>(rect->left, 0);
        top = std::max<int>(rect->top, 0);
        right = std::min<int>(rect->right, fullW);
        bottom = std::min<int>(rect->bottom, fullH);
    }
    if (right <= left || bottom <= top)
        return PCD_ERR_ARGUMENT;
    const int w = right - left, h = bottom - top;
    const bool rgb = pack->format == 2;
    const int entries = rgb ? 0 : 256;
    const std::size_t rowBytes = (std::size_t{rgb ? 24u : 8u} * w + 31) / 32 * 4;
    const DWORD size = static_cast<DWORD>(40 + 4 * entries + rowBytes * h);
    const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size);
    if (!block)
        return PCD_ERR_MEMORY;
    auto* dib = static_cast<BYTE*>(GlobalLock(block));
    auto* header = reinterpret_cast<BITMAPINFOHEADER*>(dib);
    header->biSize = 40;
    header->biWidth = w;
    header->biHeight = h;
    header->biPlanes = 1;
    header->biBitCount = static_cast<WORD>(rgb ? 24 : 8);
    header->biSizeImage = static_cast<DWORD>(rowBytes * h);
    header->biClrUsed = static_cast<DWORD>(entries);
    for (int i = 0; i < entries; ++i) {
        BYTE* e = dib + 40 + std::size_t{4} * i;
        if (pack->format == 0) {
            e[0] = e[1] = e[2] = static_cast<BYTE>(i);
        } else {
            e[2] = static_cast<BYTE>((i >> 5) * 255 / 7);
            e[1] = static_cast<BYTE>(((i >> 2) & 7) * 255 / 7);
            e[0] = static_cast<BYTE>((i & 3) * 255 / 3);
        }
    }
    BYTE* bits = dib + 40 + std::size_t{4} * entries;
    if (pack->progress)
        pack->progress(0, static_cast<WORD>(h), 0);
    for (int y = 0; y < h; ++y) {
        if (pack->abort && y % 16 == 0 && pack->abort(0) == 1) {
            GlobalUnlock(block);
            GlobalFree(block);
            return PCD_ERR_ABORTED;
        }
        const int sy = (top + y) / scale;
        BYTE* out = bits + static_cast<std::size_t>(h - 1 - y) * rowBytes;
        for (int x = 0; x < w; ++x) {
            const BYTE* c = &picture.rgb[3 * (static_cast<std::size_t>(sy) * picture.width + (left + x) / scale)];
            if (rgb) {
                BYTE* pixel = out + std::size_t{3} * static_cast<std::size_t>(x);
                pixel[0] = c[2];
                pixel[1] = c[1];
                pixel[2] = c[0];
            } else if (pack->format == 0) {
                out[x] = static_cast<BYTE>((299 * c[0] + 587 * c[1] + 114 * c[2] + 500) / 1000);
            } else {
                out[x] = CubeIndex(c);
            }
        }
        if (pack->progress && (y % 16 == 15 || y == h - 1))
            pack->progress(static_cast<WORD>(y + 1), static_cast<WORD>(h), 0);
    }
    GlobalUnlock(block);
    *dibOut = block.value();
    return 0;
}

extern "C" WORD PhotoCdFreeDIB(WORD dib)
{
    if (!dib)
        return PCD_ERR_HANDLE;
    GlobalFree(HGLOBAL(dib));
    return 0;
}
