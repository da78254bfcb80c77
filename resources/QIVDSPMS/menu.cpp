// The viewer's menu: Edit (copy and selection) and View (zoom, fit, information, background redraw).
#include <windows.h>

#include "qivdspms.h"

namespace {

// MF_END marks the last entry of a menu level; the flat list below has no other sign of where a
// popup closes.
constexpr UINT kLast = MF_END;

// The nesting is read from the order: entries after an MF_POPUP belong to it until one carries
// kLast. "1/16" closes Zoom, so "Actual Pixel" is back in View, and kLast on View itself ends the
// menu bar. An entry added at the end of a level must take kLast over from the one before it. Zoom
// ids encode the factor as an offset from IDM_DSP_ZOOMBASE: +4 is x4, -4 is 1/4, and x1 is +1, so
// the base itself and base - 1 have no entry.
constexpr win::MenuItemTemplate kViewer[] = {
    {MF_POPUP, 0, "&Edit"},
    {MF_STRING, IDM_DSP_COPY, "&Copy"},
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING, IDM_DSP_COPYDIB, "&DIB and Palette"},
    {MF_STRING, IDM_DSP_COPYBITMAP, "&Bitmap and Palette"},
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING, IDM_DSP_SELECTALL, "Select &All"},
    {MF_STRING | kLast, IDM_DSP_SELECTNONE, "Select &None"},
    {MF_POPUP | kLast, 0, "&View"},
    {MF_POPUP, 0, "&Zoom"},
    {MF_STRING, IDM_DSP_ZOOMBASE + 16, "    x16"},
    {MF_STRING, IDM_DSP_ZOOMBASE + 8, "    x8"},
    {MF_STRING, IDM_DSP_ZOOMBASE + 7, "    x7"},
    {MF_STRING, IDM_DSP_ZOOMBASE + 6, "    x6"},
    {MF_STRING, IDM_DSP_ZOOMBASE + 5, "    x5"},
    {MF_STRING, IDM_DSP_ZOOMBASE + 4, "    x4"},
    {MF_STRING, IDM_DSP_ZOOMBASE + 3, "    x3"},
    {MF_STRING, IDM_DSP_ZOOMBASE + 2, "    x2"},
    {MF_STRING, IDM_DSP_ZOOMBASE + 1, "    x1"},
    {MF_STRING, IDM_DSP_ZOOMBASE - 2, "   1/2"},
    {MF_STRING, IDM_DSP_ZOOMBASE - 3, "   1/3"},
    {MF_STRING, IDM_DSP_ZOOMBASE - 4, "   1/4"},
    {MF_STRING, IDM_DSP_ZOOMBASE - 5, "   1/5"},
    {MF_STRING, IDM_DSP_ZOOMBASE - 6, "   1/6"},
    {MF_STRING, IDM_DSP_ZOOMBASE - 7, "   1/7"},
    {MF_STRING, IDM_DSP_ZOOMBASE - 8, "   1/8"},
    {MF_STRING | kLast, IDM_DSP_ZOOMBASE - 16, "   1/16"},
    {MF_STRING, IDM_DSP_ACTUALPIXEL, "&Actual Pixel"},
    {MF_STRING, IDM_DSP_FITINWINDOW, "&Fit In Window"},
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING, IDM_DSP_IMAGEINFO, "&Image Info..."},
    {MF_STRING, IDM_DSP_SYSINFO, "&System Info..."},
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING | kLast, IDM_DSP_BACKREDRAW, "&Background Redraw"},
};

// Strings are found by id, so further ones need an id of their own.
constexpr win::StringResource kStrings[] = {
    {DSP_IDS_VIEWIMAGE, "View Image"},
};

} // namespace

PICTORIX_RESOURCES(win::Menu(IDM_DSPVIEWER, kViewer), win::Strings(kStrings));
