// DIB headers, gray palettes, gamma tables, pixel copies and the conversion of device bitmaps to packed DIBs.
#include "qivmisc.h"

#include <algorithm>
#include <cmath>
#include <cstring>

extern "C" DWORD QIV_MISC_CREATEDIBINFOHEADER(BITMAPINFOHEADER* bi, WORD bits, WORD width, WORD height)
{
    const DWORD row = (DWORD{width} * bits + 31) / 32 * 4;
    if (bi) {
        *bi = {};
        bi->biSize = sizeof(BITMAPINFOHEADER);
        bi->biWidth = width;
        bi->biHeight = height;
        bi->biPlanes = 1;
        bi->biBitCount = bits;
        bi->biCompression = BI_RGB;
        bi->biSizeImage = row * height;
    }
    return row;
}

extern "C" void QIV_MISC_CREATEGRAYPAL(RGBQUAD* table, WORD n)
{
    if (!table || n == 0)
        return;
    const float step = 256.0f / static_cast<float>(n);
    for (WORD k = 0; k < n; ++k) {
        const float v = static_cast<float>(k) * step;
        if (v >= 256.0f)
            break;
        const BYTE level = static_cast<BYTE>(v);
        table[k] = {level, level, level, 0};
    }
}

extern "C" WORD QIV_MISC_DIBNUMCOLORS(const BITMAPINFOHEADER* bi)
{
    if (!bi)
        return 0;
    if (bi->biClrUsed)
        return static_cast<WORD>(std::min<DWORD>(bi->biClrUsed, 0xFFFF));
    switch (bi->biBitCount) {
    case 1: return 2;
    case 4: return 16;
    case 8: return 256;
    default: return 0;
    }
}

extern "C" void QIV_MISC_CREATEGAMMATABLE(BYTE* table, int gamma)
{
    if (!table)
        return;
    for (int i = 0; i < 256; ++i) {
        if (gamma <= 0) {
            table[i] = static_cast<BYTE>(i);
            continue;
        }
        const double v = 255.0 * std::pow(i / 255.0, 100.0 / gamma);
        table[i] = static_cast<BYTE>(std::clamp(static_cast<int>(v), 0, 255));
    }
}

extern "C" WORD QIV_MISC_LMEMCPY(void* dst, const void* src, WORD count)
{
    if (dst && src && count)
        std::memmove(dst, src, count);
    return count;
}

extern "C" void QIV_MISC_L3MEMCPY(void* dst, const void* src, WORD n, BOOL swap)
{
    if (!dst || !src)
        return;
    auto* out = static_cast<BYTE*>(dst);
    const auto* in = static_cast<const BYTE*>(src);
    if (!swap) {
        std::memmove(out, in, std::size_t{n} * 3);
        return;
    }
    for (std::size_t i = 0; i < n; ++i) {
        const BYTE a = in[3 * i], b = in[3 * i + 1], c = in[3 * i + 2];
        out[3 * i] = c;
        out[3 * i + 1] = b;
        out[3 * i + 2] = a;
    }
}

extern "C" HGLOBAL QIV_MISC_DDBTODIB(HBITMAP bitmap)
{
    if (!bitmap)
        return {};
    BITMAP bm{};
    if (!GetObject(bitmap, sizeof bm, &bm))
        return {};
    const int depth = bm.bmPlanes * bm.bmBitsPixel;
    BITMAPINFOHEADER bi{};
    QIV_MISC_CREATEDIBINFOHEADER(&bi, static_cast<WORD>(depth <= 8 ? depth : 24), static_cast<WORD>(bm.bmWidth),
                                 static_cast<WORD>(bm.bmHeight));
    bi.biSizeImage = 0;
    const DWORD table = QIV_MISC_DIBNUMCOLORS(&bi) * sizeof(RGBQUAD);
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, sizeof bi + table);
    if (!block)
        return {};

    const HDC screen = GetDC(HWND{});
    const HPALETTE old =
        depth <= 8 ? SelectPalette(screen, HPALETTE(GetStockObject(DEFAULT_PALETTE).value()), FALSE) : HPALETTE{};
    if (depth <= 8)
        RealizePalette(screen);
    bool ok = false;
    if (auto* info = static_cast<BITMAPINFO*>(GlobalLock(block))) {
        info->bmiHeader = bi;
        ok = GetDIBits(screen, bitmap, 0, static_cast<UINT>(bm.bmHeight), nullptr, info, DIB_RGB_COLORS) != 0;
        bi = info->bmiHeader;
        GlobalUnlock(block);
    }
    if (ok) {
        if (bi.biSizeImage == 0)
            bi.biSizeImage = (DWORD(bi.biBitCount) * bi.biWidth + 31) / 32 * 4 * bi.biHeight;
        const HGLOBAL grown = GlobalReAlloc(block, sizeof bi + table + bi.biSizeImage, GMEM_MOVEABLE);
        if (!grown) {
            ok = false;
        } else {
            block = grown;
            if (auto* info = static_cast<BITMAPINFO*>(GlobalLock(block))) {
                BYTE* bits = reinterpret_cast<BYTE*>(info) + sizeof bi + table;
                ok = GetDIBits(screen, bitmap, 0, static_cast<UINT>(bm.bmHeight), bits, info, DIB_RGB_COLORS) != 0;
                GlobalUnlock(block);
            } else {
                ok = false;
            }
        }
    }
    if (depth <= 8)
        SelectPalette(screen, old, FALSE);
    ReleaseDC(HWND{}, screen);
    if (!ok) {
        GlobalFree(block);
        return {};
    }
    return block;
}
