// The display manager that draws the preview, bound by name when the scan dialog opens and released when it
// closes; loading it also loads the common services, whose meter control the source's meter dialog uses.
#include "source.h"

#include <algorithm>

namespace k3500t {

namespace {

using InitProc = HINSTANCE (*)();
using FreeProc = void (*)();
using PaletteProc = HPALETTE (*)(BITMAPINFOHEADER*, WORD);
using DrawProc = WORD (*)(HDC, BITMAPINFOHEADER*, void*, int, int, int, int, int, int, int, WORD, void*);

struct Binding {
    HINSTANCE module{};
    FreeProc free = nullptr;
    PaletteProc palette = nullptr;
    DrawProc draw = nullptr;
    int users = 0;
} g_dsp;

} // namespace

bool BindDisplayManager()
{
    if (g_dsp.users++ > 0)
        return g_dsp.draw != nullptr;
    g_dsp.module = LoadLibrary("QIVDSPMS.DLL");
    if (g_dsp.module.value() < HINSTANCE_ERROR) {
        g_dsp.module = {};
        return false;
    }
    auto init = reinterpret_cast<InitProc>(GetProcAddress(g_dsp.module, "QIV_DSP_INITDSPMS"));
    g_dsp.free = reinterpret_cast<FreeProc>(GetProcAddress(g_dsp.module, "QIV_DSP_FREEDSPMS"));
    g_dsp.palette = reinterpret_cast<PaletteProc>(GetProcAddress(g_dsp.module, "QIV_DSP_GETDIBPALETTE"));
    g_dsp.draw = reinterpret_cast<DrawProc>(GetProcAddress(g_dsp.module, "QIV_DSP_DIBTODISPLAY"));
    if (!init || !init()) {
        // A start that failed still holds a reference of the manager's count; it is given back here, since
        // nothing is bound to release it later.
        if (init && g_dsp.free)
            g_dsp.free();
        g_dsp.palette = nullptr;
        g_dsp.draw = nullptr;
        g_dsp.free = nullptr;
    }
    return g_dsp.draw != nullptr;
}

void ReleaseDisplayManager()
{
    if (g_dsp.users == 0 || --g_dsp.users > 0)
        return;
    if (g_dsp.free)
        g_dsp.free();
    if (g_dsp.module)
        FreeLibrary(g_dsp.module);
    g_dsp = {};
}

HPALETTE DspGetDibPalette(BITMAPINFOHEADER* header, WORD type)
{
    return g_dsp.palette ? g_dsp.palette(header, type) : HPALETTE{};
}

int DspDibToDisplay(HDC hdc, BITMAPINFOHEADER* header, void* bits, int xSrc, int ySrc, int x, int y, int cx, int cy,
                    int zoom)
{
    if (g_dsp.draw)
        return g_dsp.draw(hdc, header, bits, xSrc, ySrc, x, y, cx, cy, zoom, 0, nullptr);
    // Without the display manager the strip is drawn by GDI, halved or one to one like the driver draws it.
    const int scale = zoom <= -2 ? -zoom : 1;
    const int width = std::min<int>(cx * scale, int(header->biWidth) - xSrc);
    const int height = std::min<int>(cy * scale, int(header->biHeight) - ySrc);
    if (width <= 0 || height <= 0)
        return 0;
    return StretchDIBits(hdc, x, y, width / scale, height / scale, xSrc, int(header->biHeight) - ySrc - height, width,
                         height, bits, reinterpret_cast<const BITMAPINFO*>(header), DIB_RGB_COLORS, SRCCOPY) > 0;
}

} // namespace k3500t
