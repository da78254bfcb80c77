// Loading the display driver that fits the screen, once for every caller, and offering its entries again.
#include "manager.h"

#include "qivmisc.h"

#include <string>

namespace dspms {

namespace {

// Picks a display driver by the screen's colour depth, loads it on the first reference and frees
// it on the last. The shared manager state holds the use count, the driver's handle and a table of
// its entry points. The exported drawing and palette functions look up their pointer in that table
// at each call and forward their arguments, so they give an empty result before a successful start
// and after the last release. Each start, even a failed one, needs its own release.
constexpr DWORD Version(WORD major, WORD minor)
{
    // The major number goes into the high word, so one unsigned comparison orders versions: 1.11
    // is 0x0001000B and lies above 1.10, 0x0001000A.
    return MAKELONG(minor, major);
}

// A loaded module of that name at least at that version.
bool HasModule(LPCSTR name, DWORD minimum)
{
    // GetModuleHandle finds only what is already in memory and takes no reference, so nothing has
    // to be freed here.
    const HMODULE module = GetModuleHandle(name);
    return module && QIV_MISC_GETINSTANCEVERSION(module) >= minimum;
}

// The manager's own folder, with its trailing backslash.
std::string OwnFolder()
{
    char path[260] = {};
    const int length = GetModuleFileName(Instance(), path, sizeof path);
    // A failed query gives length 0 and so an empty folder; the driver is then loaded by its bare
    // file name through the system's search order.
    std::string folder(path, length > 0 ? length : 0);
    const auto slash = folder.find_last_of('\\');
    return slash == std::string::npos ? std::string() : folder.substr(0, slash + 1);
}

// An ordinal the driver does not export gives a null pointer, which the forwarding functions test
// for.
template <class Entry>
Entry Bind(HINSTANCE driver, int ordinal)
{
    return reinterpret_cast<Entry>(GetProcAddress(driver, MAKEINTRESOURCE(ordinal)));
}

DriverEntries BindAll(HINSTANCE d)
{
    // The values are matched to the members of DriverEntries by position, so this list has to keep
    // the order of that structure.
    return {
        Bind<DSP_GETHANDLEPALETTE>(d, DSP_ORD_GETHANDLEPALETTE),
        Bind<DSP_HANDLETODISPLAY>(d, DSP_ORD_HANDLETODISPLAY),
        Bind<DSP_GETDIBPALETTE>(d, DSP_ORD_GETDIBPALETTE),
        Bind<DSP_DIBTODISPLAY>(d, DSP_ORD_DIBTODISPLAY),
        Bind<DSP_GETDSPMSSTATUS>(d, DSP_ORD_GETDSPMSSTATUS),
        Bind<DSP_SETDSPMSSTATUS>(d, DSP_ORD_SETDSPMSSTATUS),
        Bind<DSP_DIBTODEVICE>(d, DSP_ORD_DIBTODEVICE),
        Bind<DSP_FHANDLETODISPLAY>(d, DSP_ORD_FHANDLETODISPLAY),
        Bind<DSP_MHANDLETODISPLAY>(d, DSP_ORD_MHANDLETODISPLAY),
        Bind<DSP_GAMMAMAPPING>(d, DSP_ORD_GAMMAMAPPING),
        Bind<DSP_MHANDLETOMHANDLE>(d, DSP_ORD_MHANDLETOMHANDLE),
        Bind<DSP_MULTIMHANDLETODISPLAY>(d, DSP_ORD_MULTIMHANDLETODISPLAY),
        Bind<DSP_MULTIMHANDLETOMHANDLE>(d, DSP_ORD_MULTIMHANDLETOMHANDLE),
    };
}

bool Loaded(const ManagerState& s)
{
    // LoadLibrary on 16-bit Windows reports failure as a small number below HINSTANCE_ERROR, so
    // both an empty handle and an error code such as 2 count as not loaded.
    return s.hDriver.value() >= HINSTANCE_ERROR;
}

// The first reference: checks, screen values, the driver.
HINSTANCE Start(ManagerState& s)
{
    if (!HasModule("QIVMISC", Version(1, 11)) || !HasModule("QIVMMS", Version(1, 10)))
        return HINSTANCE{};
    // An information context is enough to ask for capabilities, and it is deleted before the
    // driver is loaded.
    const HDC ic = CreateIC("DISPLAY", nullptr, nullptr, nullptr);
    if (!ic)
        return HINSTANCE{};
    s.nScreenWidth = GetDeviceCaps(ic, HORZRES);
    s.nScreenHeight = GetDeviceCaps(ic, VERTRES);
    s.nLogPixelsX = GetDeviceCaps(ic, LOGPIXELSX);
    s.nLogPixelsY = GetDeviceCaps(ic, LOGPIXELSY);
    // Both factors are needed because a screen may spread a pixel over planes: 1 bit on 4 planes
    // and 4 bits on 1 plane both give 4.
    const int depth = GetDeviceCaps(ic, BITSPIXEL) * GetDeviceCaps(ic, PLANES);
    DeleteDC(ic);

    const DriverChoice choice = ChooseDriver(depth);
    s.dwBandPixels = choice.dwBandPixels;
    // The raw result is kept even when it is an error code, so every later use of the handle has
    // to go through Loaded first.
    s.hDriver = LoadLibrary((OwnFolder() + choice.file).c_str());
    if (!Loaded(s))
        return HINSTANCE{};
    s.entries = BindAll(s.hDriver);
    if (QIV_MISC_GETINSTANCEVERSION(s.hDriver) < Version(1, 10)) {
        FreeLibrary(s.hDriver);
        // Nothing of the freed driver may stay callable.
        s.entries = {};
        s.hDriver = HINSTANCE{};
        _QIV_MISC_MPERROR(IDS_OLDDLLS);
        return HINSTANCE{};
    }
    return s.hDriver;
}

} // namespace

// Each choice pairs a driver file with the pixel budget of one paint band. For a clip 800 pixels
// wide the view divides that budget by 3200, which gives 20 rows for depth 8 and 6 rows for the
// default, which takes every depth not listed.
DriverChoice ChooseDriver(int bitsTimesPlanes)
{
    switch (bitsTimesPlanes) {
    case 1: return {"QIVDMONO.DLL", 0x80000};
    case 4: return {"QIVD16.DLL", 0x20000};
    case 8: return {"QIVD256.DLL", 0x10000};
    default: return {"QIVD16M.DLL", 0x5555};
    }
}

} // namespace dspms

using namespace dspms;

extern "C" HINSTANCE QIV_DSP_INITDSPMS()
{
    ManagerState& s = State();
    // The count rises before the outcome is known. After a failed start no new attempt is made
    // until releases have brought the count back to 0.
    if (s.nUseCount++ > 0)
        // A start that failed keeps failing for the later references, instead of handing out its error code.
        return Loaded(s) ? s.hDriver : HINSTANCE{};
    return Start(s);
}

extern "C" void QIV_DSP_FREEDSPMS()
{
    ManagerState& s = State();
    // A release without a matching start is ignored, so the count cannot drop below 0.
    if (s.nUseCount == 0)
        return;
    if (--s.nUseCount > 0)
        return;
    // After a failed load the handle may hold an error code, which must not reach FreeLibrary.
    if (Loaded(s))
        FreeLibrary(s.hDriver);
    // Clearing the table turns the forwarding functions back into no-ops, since their pointers
    // would otherwise lead into freed code.
    s.entries = {};
    s.hDriver = HINSTANCE{};
}

extern "C" HPALETTE QIV_DSP_GETHANDLEPALETTE(MHANDLE hImage, int nType)
{
    const auto f = State().entries.getHandlePalette;
    return f ? f(hImage, nType) : HPALETTE{};
}

extern "C" int QIV_DSP_HANDLETODISPLAY(HDC hdc, MHANDLE hImage, int xSrc, int ySrc, int xDst, int yDst, int cx, int cy,
                                       int nZoom, WORD wType, char* lpDither)
{
    const auto f = State().entries.handleToDisplay;
    return f ? f(hdc, hImage, xSrc, ySrc, xDst, yDst, cx, cy, nZoom, wType, lpDither) : 0;
}

extern "C" HPALETTE QIV_DSP_GETDIBPALETTE(BITMAPINFOHEADER* lpbi, int nType)
{
    const auto f = State().entries.getDibPalette;
    return f ? f(lpbi, nType) : HPALETTE{};
}

extern "C" int QIV_DSP_DIBTODISPLAY(HDC hdc, BITMAPINFOHEADER* lpbi, char* lpBits, int xSrc, int ySrc, int xDst,
                                    int yDst, int cx, int cy, int nZoom, WORD wType, char* lpDither)
{
    const auto f = State().entries.dibToDisplay;
    return f ? f(hdc, lpbi, lpBits, xSrc, ySrc, xDst, yDst, cx, cy, nZoom, wType, lpDither) : 0;
}

extern "C" int QIV_DSP_GETDSPMSSTATUS(int nStatus)
{
    const auto f = State().entries.getStatus;
    // Without a driver the answer is 0, which a caller cannot tell from a status whose value is 0.
    return f ? f(nStatus) : 0;
}

extern "C" int QIV_DSP_SETDSPMSSTATUS(int nStatus, int nValue)
{
    const auto f = State().entries.setStatus;
    return f ? f(nStatus, nValue) : 0;
}

extern "C" DWORD QIV_DSP_DIBTODEVICE(BITMAPINFOHEADER* lpbi, char* lpBits, int xSrc, int ySrc, int cx, int cy,
                                     int nZoom, WORD wType, char* lpDither)
{
    const auto f = State().entries.dibToDevice;
    return f ? f(lpbi, lpBits, xSrc, ySrc, cx, cy, nZoom, wType, lpDither) : 0;
}

extern "C" int QIV_DSP_FHANDLETODISPLAY(HDC hdc, MHANDLE hImage, int xSrc, int ySrc, int xDst, int yDst, int cx, int cy,
                                        int nZoom, WORD wType, char* lpDither, HGLOBAL hOverlay)
{
    const auto f = State().entries.fhandleToDisplay;
    return f ? f(hdc, hImage, xSrc, ySrc, xDst, yDst, cx, cy, nZoom, wType, lpDither, hOverlay) : 0;
}

extern "C" int QIV_DSP_MHANDLETODISPLAY(HDC hdc, int left, int top, int right, int bottom, int nZoom, WORD wType,
                                        char* lpDither, int xOffset, int yOffset, COLORREF rgbBack, MHANDLE hImage,
                                        MHANDLE hFloat)
{
    const auto f = State().entries.mhandleToDisplay;
    return f ? f(hdc, left, top, right, bottom, nZoom, wType, lpDither, xOffset, yOffset, rgbBack, hImage, hFloat) : 0;
}

extern "C" int QIV_DSP_GAMMAMAPPING(int nEntries, PALETTEENTRY* lppe)
{
    const auto f = State().entries.gammaMapping;
    return f ? f(nEntries, lppe) : 0;
}

extern "C" int QIV_DSP_MHANDLETOMHANDLE(int left, int top, int right, int bottom, COLORREF rgbBack, MHANDLE hDest,
                                        MHANDLE hImage, MHANDLE hFloat)
{
    const auto f = State().entries.mhandleToMhandle;
    return f ? f(left, top, right, bottom, rgbBack, hDest, hImage, hFloat) : 0;
}

extern "C" int QIV_DSP_MULTIMHANDLETODISPLAY(HDC hdc, int left, int top, int right, int bottom, int nZoom, WORD wType,
                                             char* lpDither, int xOffset, int yOffset, HPALETTE hPal, COLORREF rgbBack,
                                             MHANDLE* lphImages)
{
    const auto f = State().entries.multiToDisplay;
    return f ? f(hdc, left, top, right, bottom, nZoom, wType, lpDither, xOffset, yOffset, hPal, rgbBack, lphImages) : 0;
}

extern "C" int QIV_DSP_MULTIMHANDLETOMHANDLE(int left, int top, int right, int bottom, COLORREF rgbBack, MHANDLE hDest,
                                             MHANDLE* lphImages)
{
    const auto f = State().entries.multiToMhandle;
    return f ? f(left, top, right, bottom, rgbBack, hDest, lphImages) : 0;
}

// Gets a palette that depends on no particular image by describing a single true-colour pixel to
// the driver. A 24-bit DIB needs no colour table, so the header alone is a complete description.
extern "C" HPALETTE QIV_DSP_GETDEFAULTPALETTE()
{
    const auto f = State().entries.getDibPalette;
    if (!f)
        return HPALETTE{};
    BITMAPINFOHEADER bi{};
    bi.biSize = sizeof bi;
    bi.biWidth = 1;
    bi.biHeight = 1;
    bi.biPlanes = 1;
    bi.biBitCount = 24;
    // One pixel takes 3 bytes, and DIB rows are padded to a multiple of 4.
    bi.biSizeImage = 4;
    return f(&bi, DSP_PAL_DEFAULT);
}
