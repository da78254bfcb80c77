// The DIB entries: a part of a packed DIB of 1, 8 or 24 bits converted at the zoom into an output DIB of the
// screen's colours, returned or drawn.
#include "dib_rows.h"
#include "driver.h"
#include "entries.h"
#include "output_dib.h"
#include "zoom.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace dsp {
namespace {

// Modes of 8-bit and 24-bit DIBs by class and wType 0 to 4 (1 dither, 0 copy; 24 bits: 1 dither, 2 black and
// white). The 256-colour and true-colour drivers do not read their 8-bit rows.
constexpr std::array<std::array<BYTE, 5>, 4> kMode8 = {
    {{1, 0, 1, 1, 0}, {1, 0, 1, 1, 0}, {0, 0, 1, 1, 0}, {0, 0, 0, 0, 0}}};
constexpr std::array<BYTE, 5> kMode24 = {1, 2, 1, 1, 1};

// Types beyond the defined ones are taken as the standard type, as the palettes take them.
int TypeIndex(WORD wType)
{
    return wType <= kPalImage ? static_cast<int>(wType) : static_cast<int>(kPalStandard);
}

} // namespace
} // namespace dsp

using namespace dsp;

extern "C" DWORD QIV_DSP_DIBTODEVICE(BITMAPINFOHEADER* lpbi, char* lpBits, int xSrc, int ySrc, int cx, int cy,
                                     int nZoom, WORD wType, char* lpDither)
{
    if (!UsableHeader(lpbi) || !lpBits || lpbi->biWidth <= 0 || lpbi->biHeight <= 0 || lpbi->biCompression != BI_RGB)
        return 0;
    const int bitCount = lpbi->biBitCount;
    if (bitCount != 1 && bitCount != 8 && bitCount != 24)
        return 0;
    const RowZoom zoom = ZoomOf(nZoom);
    if (!ClipDib(lpbi->biWidth, lpbi->biHeight, xSrc, ySrc, zoom, cx, cy))
        return 0;

    // The colour table, cut to the entries the DIB has; the rest reads as black.
    std::array<BYTE, 1024> table{};
    if (bitCount <= 8) {
        const DWORD entries = lpbi->biClrUsed ? std::min<DWORD>(lpbi->biClrUsed, 1u << bitCount) : 1u << bitCount;
        std::memcpy(table.data(), reinterpret_cast<const BYTE*>(lpbi) + lpbi->biSize, sizeof(RGBQUAD) * entries);
    }
    const DibSource src{reinterpret_cast<const BYTE*>(lpBits), static_cast<int>(lpbi->biWidth),
                        static_cast<int>(lpbi->biHeight), table.data()};

    DriverState& d = Driver();
    OutputDib out;
    if (!out.Allocate(cx, cy, OutputBytes()))
        return 0;
    const DibTarget target{out.bits(), out.stride(), cx, cy};
    const Gammas& gm = d.status.gammas();
    const ScreenClass screen = ThisScreen();
    if (screen == kClassTrueColour) {
        if (bitCount == 24)
            ConvertDib24True(src, xSrc, ySrc, zoom, gm, target);
        else
            ConvertDibIndexedTrue(src, bitCount, xSrc, ySrc, zoom, gm, target);
        return out.Release(false);
    }
    const Matrix& matrix = d.status.MatrixFor(reinterpret_cast<const BYTE*>(lpDither));
    const QuantiseContext q{&gm, &matrix, &d.levels,
                            screen == kClassMono ? Quantiser::Mono
                            : screen == kClass16 ? Quantiser::Sixteen
                                                 : Quantiser::Cube};
    const int type = TypeIndex(wType);
    if (bitCount == 1) {
        ConvertDib1(src, xSrc, ySrc, zoom, target);
    } else if (bitCount == 8) {
        const DibMode mode = kMode8[static_cast<std::size_t>(screen)][type] ? DibMode::Dither : DibMode::Copy;
        ConvertDib8(src, xSrc, ySrc, zoom, screen == kClass256 ? DibMode::Copy : mode, q, target);
    } else {
        const DibMode mode = kMode24[type] == 2 ? DibMode::BlackWhite : DibMode::Dither;
        ConvertDib24(src, xSrc, ySrc, zoom, mode, q, d.status.threshold(), target);
    }
    return out.Release(false);
}

extern "C" int QIV_DSP_DIBTODISPLAY(HDC hdc, BITMAPINFOHEADER* lpbi, char* lpBits, int xSrc, int ySrc, int xDst,
                                    int yDst, int cx, int cy, int nZoom, WORD wType, char* lpDither)
{
    const DWORD dib = QIV_DSP_DIBTODEVICE(lpbi, lpBits, xSrc, ySrc, cx, cy, nZoom, wType, lpDither);
    if (!dib)
        return 0;
    const HGLOBAL header{LOWORD(dib)}, bits{HIWORD(dib)};
    const auto* info = static_cast<const BITMAPINFOHEADER*>(GlobalLock(header));
    const auto* data = static_cast<const BYTE*>(GlobalLock(bits));
    // The picture is drawn at the size it was converted to, which a request past the DIB's edge shortens.
    const int drawn = info && data ? BlitOutput(hdc, xDst, yDst, info, data) : 0;
    GlobalUnlock(bits);
    GlobalUnlock(header);
    GlobalFree(bits);
    GlobalFree(header);
    return drawn;
}
