// The library's template of the system colour dialog: the standard controls with their standard ids, the
// basic and custom colours on the left and the mixer on the right; Help is hidden.
#include "dialog_styles.h"

#include <commdlg.h>

using namespace dlgres;

namespace {

// The system colour dialog finds its parts by the standard COLOR_ ids, so this template may move
// and resize controls but must keep the ids. Statics with this style lack WS_VISIBLE: they mark
// the rectangles in which the dialog itself paints the colours and the mixer.
constexpr DWORD kHiddenMarker = WS_CHILD;
constexpr DWORD kColourEdit = kEdit | ES_RIGHT;

// The basic colours form 6 rows of 8 and the custom colours 2 rows of 8, so 84 / 6 and 28 / 2 both
// give cells 14 units high. Help stays in the template but is neither visible nor enabled.
constexpr win::DialogItemTemplate kItems[] = {
    {"STATIC", "&Basic Colors:", kNoId, 7, 7, 140, 8, kLabel},
    {"STATIC", "", COLOR_BOX1, 7, 17, 140, 84, kHiddenMarker},
    {"STATIC", "&Custom Colors:", kNoId, 7, 105, 140, 8, kLabel},
    {"STATIC", "", COLOR_CUSTOM1, 7, 115, 140, 28, kHiddenMarker},
    {"BUTTON", "&Define Custom Colors >>", COLOR_MIX, 7, 149, 140, 14, kButton},
    {"BUTTON", "&OK", IDOK, 7, 169, 50, 14, kOk},
    {"BUTTON", "&Cancel", IDCANCEL, 61, 169, 50, 14, kButton},
    {"BUTTON", "&Help", static_cast<WORD>(pshHelp), 115, 169, 32, 14, WS_CHILD | WS_DISABLED | BS_PUSHBUTTON},
    {"STATIC", "", COLOR_RAINBOW, 156, 7, 118, 100, kHiddenMarker},
    {"STATIC", "", COLOR_LUMSCROLL, 280, 7, 16, 100, kHiddenMarker},
    {"STATIC", "", COLOR_CURRENT, 156, 113, 40, 26, kHiddenMarker},
    {"STATIC", "Color|S&olid", COLOR_SOLID_LEFT, 156, 141, 40, 8, kChild | SS_CENTER},
    {"STATIC", "Hu&e:", COLOR_HUEACCEL, 200, 114, 24, 8, kRightLabel},
    {"EDIT", "", COLOR_HUE, 226, 112, 20, 12, kColourEdit},
    {"STATIC", "&Sat:", COLOR_SATACCEL, 200, 128, 24, 8, kRightLabel},
    {"EDIT", "", COLOR_SAT, 226, 126, 20, 12, kColourEdit},
    {"STATIC", "&Lum:", COLOR_LUMACCEL, 200, 142, 24, 8, kRightLabel},
    {"EDIT", "", COLOR_LUM, 226, 140, 20, 12, kColourEdit},
    {"STATIC", "&Red:", COLOR_REDACCEL, 248, 114, 26, 8, kRightLabel},
    {"EDIT", "", COLOR_RED, 276, 112, 20, 12, kColourEdit},
    {"STATIC", "&Green:", COLOR_GREENACCEL, 248, 128, 26, 8, kRightLabel},
    {"EDIT", "", COLOR_GREEN, 276, 126, 20, 12, kColourEdit},
    {"STATIC", "Bl&ue:", COLOR_BLUEACCEL, 248, 142, 26, 8, kRightLabel},
    {"EDIT", "", COLOR_BLUE, 276, 140, 20, 12, kColourEdit},
    {"BUTTON", "&Add to Custom Colors", COLOR_ADD, 156, 169, 140, 14, kButton},
};
// The left half ends at x 147 and the mixer starts at 156, which leaves a clear line where the
// dialog can be cut off until the mixer is opened. DS_SETFONT marks the template as carrying a
// font.
constexpr win::DialogTemplate kChooseColor{"Color", 0,       0,       303,   190, kDialog | DS_SETFONT,
                                           kItems,  nullptr, nullptr, kFont, 8};

} // namespace

PICTORIX_RESOURCES(win::Dialog("CHOOSECOLOR", kChooseColor));
