// Internal interface of the display manager: the library's instance, the state every caller shares (the
// driver, its entries, the screen and the viewport) and the helpers its views and frames share.
#pragma once

#include "qivdspms.h"

namespace dspms {

HINSTANCE Instance();

// The entries of the loaded driver; each is null while the driver lacks it or none is loaded.
struct DriverEntries {
    DSP_GETHANDLEPALETTE getHandlePalette = nullptr;
    DSP_HANDLETODISPLAY handleToDisplay = nullptr;
    DSP_GETDIBPALETTE getDibPalette = nullptr;
    DSP_DIBTODISPLAY dibToDisplay = nullptr;
    DSP_GETDSPMSSTATUS getStatus = nullptr;
    DSP_SETDSPMSSTATUS setStatus = nullptr;
    DSP_DIBTODEVICE dibToDevice = nullptr;
    DSP_FHANDLETODISPLAY fhandleToDisplay = nullptr;
    DSP_MHANDLETODISPLAY mhandleToDisplay = nullptr;
    DSP_GAMMAMAPPING gammaMapping = nullptr;
    DSP_MHANDLETOMHANDLE mhandleToMhandle = nullptr;
    DSP_MULTIMHANDLETODISPLAY multiToDisplay = nullptr;
    DSP_MULTIMHANDLETOMHANDLE multiToMhandle = nullptr;
};

// One copy for the whole system.
struct ManagerState {
    WORD nUseCount = 0;
    HINSTANCE hDriver{}; // 32 or more when loaded; below 32 the failed load's code; 0 before or refused
    DriverEntries entries;
    DWORD dwBandPixels = 0; // pixels of one drawing band
    int nScreenWidth = 0;   // HORZRES, VERTRES
    int nScreenHeight = 0;
    int nLogPixelsX = 96; // LOGPIXELSX, LOGPIXELSY
    int nLogPixelsY = 96;
    POINT ptDevOrigin{}; // the viewport
    POINT ptImgOrigin{};
};
ManagerState& State();

// The driver file and band budget for a screen of bits per pixel x planes.
struct DriverChoice {
    const char* file;
    DWORD dwBandPixels;
};
DriverChoice ChooseDriver(int bitsTimesPlanes);

// Zoom codes: the factor of an enlargement (1 for 1:1 and the codes -1, 0) and of a reduction (1 when none).
constexpr int Enlargement(int zoom)
{
    return zoom >= 2 ? zoom : 1;
}
constexpr int Reduction(int zoom)
{
    return zoom <= -2 ? -zoom : 1;
}
// Image pixels to zoomed pixels (a reduction rounds up, so that a partial pixel is shown).
constexpr int Zoomed(int zoom, int pixels)
{
    return zoom <= -2 ? (pixels + (-zoom) - 1) / (-zoom) : pixels * Enlargement(zoom);
}

// The window rectangle at which a client of the picture's size at some zoom fits `area` (Fit In Window of a
// frame, DSPV_FITZOOM of a view). Returns the zoom code found and the rectangle.
struct FitResult {
    int zoom;
    RECT window;
};
FitResult FitSearch(int width, int height, const RECT& area, DWORD style, const RECT& current, bool menu,
                    bool enlargements);

// The scroll-bar sizes, measured once by the first view created.
struct ScrollBarSizes {
    bool measured = false;
    int vertical = 0;   // width of the vertical bar
    int horizontal = 0; // height of the horizontal bar
};
ScrollBarSizes& ScrollBars();
void MeasureScrollBars(HWND view);

// What the image and metafile views share for layout and scrolling.
struct ScrollState {
    BYTE* sizing;
    BYTE* hScroll;
    BYTE* vScroll;
    short* xScroll;
    short* yScroll;
    int zoom;
    int width, height; // the picture in image pixels
    WORD flags;        // DSPVF_*
};
void LayOut(HWND view, ScrollState s, int clientWidth, int clientHeight);
// Handles a scroll-bar message; true when the position changed.
bool OnScrollBar(HWND view, ScrollState s, bool horizontal, WORD code, int thumb);
// DSPV_SETSCROLL: returns the vertical range.
DWORD SetScroll(HWND view, ScrollState s, DWORD point);

// Locks the state block of a view or frame (its handle in window word 0) for the life of this object.
template <class T>
class LockedState {
public:
    explicit LockedState(HWND hwnd) : handle_(GetWindowWord(hwnd, 0))
    {
        if (handle_)
            data_ = static_cast<T*>(GlobalLock(handle_));
    }
    ~LockedState()
    {
        if (data_)
            GlobalUnlock(handle_);
    }
    LockedState(const LockedState&) = delete;
    LockedState& operator=(const LockedState&) = delete;
    explicit operator bool() const { return data_ != nullptr; }
    T* operator->() const { return data_; }
    T& operator*() const { return *data_; }
    HGLOBAL handle() const { return handle_; }

private:
    HGLOBAL handle_;
    T* data_ = nullptr;
};

// Registers and unregisters the three window classes.
bool RegisterClasses();
void UnregisterClasses();

} // namespace dspms
