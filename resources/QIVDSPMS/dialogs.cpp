// The "Image Information" dialog of a metafile: the original size in metafile units, the size on the screen in
// pixels, and both resolutions.
#include <windows.h>

#include "qivdspms.h"

namespace {

// Lays out a read-only information box as rows of static controls and hands it over under
// DSP_DLG_MTFINFO. Captions and units are fixed text without an id of their own, while the values
// start empty and carry DSP_IDC_ ids through which they can be filled at run time.
constexpr DWORD kLabel = WS_CHILD | WS_VISIBLE | SS_LEFT;
// Right alignment lines the numbers up against the unit column, and SS_NOPREFIX shows an ampersand
// as it is.
constexpr DWORD kValue = WS_CHILD | WS_VISIBLE | SS_RIGHT | SS_NOPREFIX;
// A file name may contain "&"; without SS_NOPREFIX the static control would swallow it and
// underline the next letter.
constexpr DWORD kName = WS_CHILD | WS_VISIBLE | SS_LEFT | SS_NOPREFIX;
// A filled grey rectangle that becomes a separator line because its items are only 1 unit high.
constexpr DWORD kLine = WS_CHILD | WS_VISIBLE | SS_GRAYRECT;
constexpr WORD kNone = 0xFFFF;

// Value fields end at 88 + 44 = 132 and units start at 138, so a longer number needs both columns
// moved.
constexpr win::DialogItemTemplate kItems[] = {
    {"STATIC", "Name:", kNone, 8, 8, 70, 8, kLabel},
    {"STATIC", "", DSP_IDC_MTFNAME, 82, 8, 107, 8, kName},
    {"STATIC", "ImageType :", kNone, 8, 20, 70, 8, kLabel},
    {"STATIC", "Vector graphics", kNone, 82, 20, 107, 8, kLabel},
    {"STATIC", "", kNone, 8, 32, 181, 1, kLine},
    {"STATIC", "Original Width :", kNone, 8, 40, 76, 8, kLabel},
    {"STATIC", "", DSP_IDC_MTFXUNITS, 88, 40, 44, 8, kValue},
    {"STATIC", "Units", kNone, 138, 40, 51, 8, kLabel},
    {"STATIC", "Original Height :", kNone, 8, 52, 76, 8, kLabel},
    {"STATIC", "", DSP_IDC_MTFYUNITS, 88, 52, 44, 8, kValue},
    {"STATIC", "Units", kNone, 138, 52, 51, 8, kLabel},
    {"STATIC", "Original Resolution :", kNone, 8, 64, 76, 8, kLabel},
    {"STATIC", "", DSP_IDC_MTFUNITSPERINCH, 88, 64, 44, 8, kValue},
    {"STATIC", "Unit/Inch", kNone, 138, 64, 51, 8, kLabel},
    {"STATIC", "", kNone, 8, 78, 181, 1, kLine},
    {"STATIC", "Image Width :", kNone, 8, 86, 76, 8, kLabel},
    {"STATIC", "", DSP_IDC_MTFWIDTH, 88, 86, 44, 8, kValue},
    {"STATIC", "Pixels", kNone, 138, 86, 51, 8, kLabel},
    {"STATIC", "Image Height :", kNone, 8, 98, 76, 8, kLabel},
    {"STATIC", "", DSP_IDC_MTFHEIGHT, 88, 98, 44, 8, kValue},
    {"STATIC", "Pixels", kNone, 138, 98, 51, 8, kLabel},
    {"STATIC", "Image Resolution :", kNone, 8, 110, 76, 8, kLabel},
    {"STATIC", "", DSP_IDC_MTFRES, 88, 110, 44, 8, kValue},
    {"STATIC", "dpi", kNone, 138, 110, 51, 8, kLabel},
    {"BUTTON", "OK", IDOK, 74, 124, 48, 14, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON},
};

// The margins follow from the items: 8 + 181 + 8 = 197 wide, and the button ends at 124 + 14 =
// 138, 6 above the bottom edge.
constexpr win::DialogTemplate kInfo{"Image Information",
                                    0,
                                    0,
                                    197,
                                    144,
                                    DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                                    kItems,
                                    nullptr,
                                    nullptr,
                                    "Helv",
                                    8};

} // namespace

PICTORIX_RESOURCES(win::Dialog(DSP_DLG_MTFINFO, kInfo));
