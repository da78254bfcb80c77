// The test library's menu, accelerators and dialog.
#include "utest.h"

#include <win/resource.h>
#include <win/user.h>

namespace {

// Holds constant tables that the last line publishes under the names MAINMENU, KEYS and NAMEBOX.
// The menu is a flat list whose nesting comes from flags: MF_POPUP opens a submenu and MF_END
// marks the last entry of a level. Recent is the last entry of File, so after its single item the
// list returns to the top with View.
constexpr win::MenuItemTemplate kMenu[] = {
    {MF_POPUP, 0, "&File"},
    {MF_STRING, UT_OPEN, "&Open...\tCtrl+O"},
    {MF_STRING | MF_GRAYED, UT_SAVE, "&Save\tCtrl+S"},
    {MF_POPUP | MF_END, 0, "&Recent"},
    {MF_STRING | MF_END, UT_RECENT, "&1 ramp.bmp"},
    {MF_POPUP, 0, "&View"},
    {MF_STRING, UT_ZOOM_IN, "Zoom &In\tF10"},
    {MF_STRING | MF_END, UT_ZOOM_OUT, "Zoom &Out"},
    {MF_POPUP | MF_GRAYED | MF_END, 0, "&Help"},
    {MF_STRING | MF_END, UT_HELP, "&Contents"},
};

constexpr win::AcceleratorEntry kKeys[] = {
    {FVIRTKEY | FCONTROL, 'O', UT_OPEN},
    {FVIRTKEY | FCONTROL, 'S', UT_SAVE},
    {FVIRTKEY, VK_F10, UT_ZOOM_IN},
    {FVIRTKEY, VK_F1, UT_HELP},
};

// Order matters: it sets the tab order, and the label's mnemonic moves the focus to the edit field
// after it.
constexpr win::DialogItemTemplate kItems[] = {
    {"STATIC", "&Name:", 0xFFFF, 8, 10, 30, 8, SS_LEFT | WS_VISIBLE},
    {"EDIT", "", UT_NAME, 40, 8, 100, 12, WS_BORDER | WS_TABSTOP | WS_VISIBLE | ES_AUTOHSCROLL},
    {"BUTTON", "&Gray", UT_GRAY, 8, 26, 60, 10, BS_AUTOCHECKBOX | WS_TABSTOP | WS_VISIBLE},
    {"BUTTON", "OK", IDOK, 30, 44, 40, 14, BS_DEFPUSHBUTTON | WS_TABSTOP | WS_VISIBLE | WS_GROUP},
    {"BUTTON", "Cancel", IDCANCEL, 80, 44, 40, 14, BS_PUSHBUTTON | WS_TABSTOP | WS_VISIBLE},
};
constexpr win::DialogTemplate kDialog{"Name", 10, 10, 150, 64, DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                                      kItems};

} // namespace

PICTORIX_RESOURCES(win::Menu("MAINMENU", kMenu), win::Accelerators("KEYS", kKeys), win::Dialog("NAMEBOX", kDialog))
