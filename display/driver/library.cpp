// Start-up and exit of a display driver, and its settings entries: the status values and the gamma mapping of
// palette entries.
#include "driver.h"
#include "entries.h"
#include "mask_library.h"

#include <algorithm>
#include <cstring>

namespace dsp {

DriverState& Driver()
{
    static DriverState state;
    return state;
}

const CubeCells& CurrentCubeCells()
{
    DriverState& d = Driver();
    const Gammas& gm = d.status.gammas();
    if (d.cells.builtFor != std::array<int, 3>{gm.red, gm.green, gm.blue})
        d.cells.Build(gm, d.levels);
    return d.cells;
}

namespace {

// The standard palette comes from the module's palette table: the cube in the 256-colour and true-colour
// drivers, the 16 colours in the 16-colour driver; the monochrome driver has none.
bool LoadStandardPalette(HINSTANCE instance, DriverState& d)
{
    const WORD id = ThisScreen() == kClass16 ? IDP_PAL222 : IDP_PAL666;
    const int entries = ThisScreen() == kClass16 ? 16 : kCubeColours;
    const HRSRC found = FindResource(instance, MAKEINTRESOURCE(id), DSP_RT_PALTAB);
    if (!found || SizeofResource(instance, found) < static_cast<DWORD>(entries * 4))
        return false;
    const HGLOBAL loaded = LoadResource(instance, found);
    const void* bytes = loaded ? LockResource(loaded) : nullptr;
    if (!bytes)
        return false;
    std::memcpy(d.standard.data(), bytes, static_cast<std::size_t>(entries) * 4);
    d.standardCount = entries;
    FreeResource(loaded);
    return true;
}

} // namespace
} // namespace dsp

using namespace dsp;

extern "C" BOOL LibMain(HINSTANCE instance, WORD, LPSTR)
{
    DriverState& d = Driver();
    d.instance = instance;
    if (ThisScreen() != kClassMono && !LoadStandardPalette(instance, d))
        return FALSE;
    if (ThisScreen() == kClass256)
        d.levels = BuildLevelTable();
    d.maskLibrary = TakeMaskLibrary();
    return TRUE;
}

extern "C" int WEP(int)
{
    DriverState& d = Driver();
    ReleaseMaskLibrary(d.maskLibrary);
    d.maskLibrary = HINSTANCE(HINSTANCE_ERROR);
    return 1;
}

extern "C" int QIV_DSP_GETDSPMSSTATUS(int nStatus)
{
    return Driver().status.Get(nStatus);
}

extern "C" int QIV_DSP_SETDSPMSSTATUS(int nStatus, int nValue)
{
    return Driver().status.Set(nStatus, nValue);
}

extern "C" int QIV_DSP_GAMMAMAPPING(int nEntries, PALETTEENTRY* lppe)
{
    if (nEntries < 0 || !lppe)
        return 0;
    const Gammas& gm = Driver().status.gammas();
    for (int i = 0; i < nEntries; ++i) {
        lppe[i].peRed = gm.r[lppe[i].peRed];
        lppe[i].peGreen = gm.g[lppe[i].peGreen];
        lppe[i].peBlue = gm.b[lppe[i].peBlue];
    }
    return 1;
}
