// The data source's dialogs: the scan dialog "K3500T" (preview with rulers on the left; type, filter, the three
// scroll bars, feeder, gamma and the buttons on the right; the information line across the bottom), the meter,
// and the Preference, Halftone and Gamma dialogs. The hidden frames only give the places that the dialog paints.
#include <windows.h>

#include "k3500t_ids.h"
#include "qivmisc.h"

namespace {

using namespace k3500t;

// Describes five dialogs as compile-time tables: shared style constants feed the item lists, each
// list feeds one template, and the last statement registers the templates under the names or
// number by which they are opened. Positions and sizes are in dialog units, so they scale with the
// template's font. The order of items within a list matters: it sets the tab order, the extent of
// the radio button groups and the control that a label's mnemonic reaches. Nothing here runs;
// behaviour such as ranges, checks and painting has to come from the dialog procedures.
constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
// Without WS_VISIBLE the frame never shows itself, yet its window exists, so its rectangle can be
// looked up by id.
constexpr DWORD kHidden = WS_CHILD | SS_BLACKFRAME;
constexpr DWORD kText = kChild | SS_LEFT;
constexpr DWORD kRight = kChild | SS_RIGHT;
constexpr DWORD kButton = kChild | BS_PUSHBUTTON | WS_TABSTOP;
// The height given to a drop-down list includes its opened part, so a height of 60 may overlap the
// controls below it in a template.
constexpr DWORD kList = kChild | CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP;
constexpr DWORD kBar = kChild | SBS_HORZ | WS_TABSTOP;
// An automatic radio button clears the others of its group. A group runs from one WS_GROUP item up
// to the next, so both the first button and the first control after the group need that style.
constexpr DWORD kRadio = kChild | BS_AUTORADIOBUTTON | WS_TABSTOP;
// BS_CHECKBOX is not automatic, unlike the radio buttons: a click only notifies the dialog, which
// must set or clear the mark itself.
constexpr DWORD kCheck = kChild | BS_CHECKBOX | WS_TABSTOP;
constexpr DWORD kGroupBox = kChild | BS_GROUPBOX;
// ES_AUTOHSCROLL lets the text grow past the visible width; without it typing would stop at the
// field's edge.
constexpr DWORD kEdit = kChild | WS_BORDER | ES_AUTOHSCROLL | WS_TABSTOP;
// For items that need no lookup. Several items of one dialog share it, so it cannot single one
// out.
constexpr WORD kNoId = 0xFFFF;

// A mnemonic in a static text moves the focus to the next tab stop, so "&Image Type" and "&Filter
// Select" must stand directly before their lists. The scroll bar rows are 26 units apart, and row
// n owns the arrows IDC_ARROW1 + 2n on the left and + 2n + 1 on the right: Resolution, row 2, has
// + 4 and + 5. The numbers at the ends of the bars are only text; a template cannot set a scroll
// range. Exit uses IDCANCEL, so Escape and the system menu's Close arrive as the same command.
constexpr win::DialogItemTemplate kScanItems[] = {
    // Left: the preview of the bed with its rulers, and the function buttons.
    {"STATIC", "", IDC_XRULER, 26, 7, 106, 10, kHidden},
    {"STATIC", "", IDC_YRULER, 6, 17, 20, 175, kHidden},
    {"STATIC", "", IDC_PREVIEW, 26, 17, 106, 175, kHidden},
    {"STATIC", "", IDC_GROUP1 + 4, 4, 4, 130, 197, kHidden},
    {"STATIC", "", IDC_GROUP1 + 5, 4, 205, 130, 41, kHidden},
    {"STATIC", "Func. Select", IDC_FUNCLABEL, 10, 222, 52, 8, kText},
    {"STATIC", "", IDC_FUNC0, 66, 213, 28, 25, kHidden},
    {"STATIC", "", IDC_FUNC1, 98, 213, 28, 25, kHidden},
    // Right: the logo, type and filter.
    {"STATIC", "", IDC_LOGO, 140, 4, 179, 30, kHidden},
    {"STATIC", "", IDC_GROUP1, 140, 38, 179, 40, kHidden},
    {"STATIC", "&Image Type", kNoId, 146, 46, 60, 8, kText},
    {"COMBOBOX", "", IDC_TYPE, 210, 44, 103, 60, kList | WS_GROUP},
    {"STATIC", "&Filter Select", kNoId, 146, 62, 60, 8, kText},
    {"COMBOBOX", "", IDC_FILTER, 210, 60, 103, 60, kList | WS_GROUP},
    // The three scroll bars, each with its label, value, ends and arrows.
    {"STATIC", "", IDC_GROUP1 + 1, 140, 82, 179, 84, kHidden},
    {"STATIC", "Brightness", IDC_BRIGHTLABEL, 146, 87, 60, 8, kText},
    {"STATIC", "0", IDC_BRIGHTVALUE, 283, 87, 30, 8, kRight},
    {"STATIC", "", IDC_ARROW1, 146, 98, 10, 10, kHidden},
    {"STATIC", "-128", kNoId, 158, 99, 20, 8, kText},
    {"SCROLLBAR", "", IDC_BRIGHTNESS, 180, 98, 100, 10, kBar | WS_GROUP},
    {"STATIC", "+127", kNoId, 282, 99, 20, 8, kText},
    {"STATIC", "", IDC_ARROW1 + 1, 303, 98, 10, 10, kHidden},
    {"STATIC", "Contrast", IDC_CONTRASTLABEL, 146, 113, 60, 8, kText},
    {"STATIC", "0", IDC_CONTRASTVALUE, 283, 113, 30, 8, kRight},
    {"STATIC", "", IDC_ARROW1 + 2, 146, 124, 10, 10, kHidden},
    {"STATIC", "-128", kNoId, 158, 125, 20, 8, kText},
    {"SCROLLBAR", "", IDC_CONTRAST, 180, 124, 100, 10, kBar | WS_GROUP},
    {"STATIC", "+127", kNoId, 282, 125, 20, 8, kText},
    {"STATIC", "", IDC_ARROW1 + 3, 303, 124, 10, 10, kHidden},
    {"STATIC", "Resolution", kNoId, 146, 139, 60, 8, kText},
    {"STATIC", "300", IDC_RESVALUE, 283, 139, 30, 8, kRight},
    {"STATIC", "", IDC_ARROW1 + 4, 146, 150, 10, 10, kHidden},
    {"STATIC", "50", kNoId, 158, 151, 20, 8, kText},
    {"SCROLLBAR", "", IDC_RESOLUTION, 180, 150, 100, 10, kBar | WS_GROUP},
    {"STATIC", "2400", kNoId, 282, 151, 20, 8, kText},
    {"STATIC", "", IDC_ARROW1 + 5, 303, 150, 10, 10, kHidden},
    // Feeder and gamma.
    {"STATIC", "", IDC_GROUP1 + 2, 140, 170, 179, 32, kHidden},
    {"STATIC", "", IDC_ADFBUTTON, 146, 175, 30, 22, kHidden},
    {"STATIC", "  No ADF", IDC_ADFTEXT, 180, 182, 56, 8, kText},
    {"STATIC", "Gamma", IDC_GAMMALABEL, 242, 182, 28, 8, kText},
    {"STATIC", "", IDC_GAMMABUTTON, 272, 175, 40, 22, kHidden},
    // The buttons.
    {"STATIC", "", IDC_GROUP1 + 3, 140, 205, 179, 41, kHidden},
    {"BUTTON", "P&reference...", IDC_PREFERENCE, 146, 210, 80, 14, kButton | WS_GROUP},
    {"BUTTON", "&Haltone...", IDC_HALFTONE, 232, 210, 80, 14, kButton},
    {"BUTTON", "&PreScan", IDC_PRESCAN, 146, 228, 52, 14, kChild | BS_DEFPUSHBUTTON | WS_TABSTOP},
    {"BUTTON", "&Scan", IDC_SCAN, 203, 228, 52, 14, kButton},
    {"BUTTON", "&Exit", IDCANCEL, 260, 228, 52, 14, kButton},
    // The information line.
    {"STATIC", "", IDC_INFO, 4, 250, 315, 11, kHidden},
};
// The right column ends at 140 + 179 = 319, which leaves a margin of 4 in the width of 323.
// WS_VISIBLE shows the window as soon as it is created.
constexpr win::DialogTemplate kScan{"QUARN BRIGHTDESK SOURCE",
                                    0,
                                    0,
                                    323,
                                    264,
                                    WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
                                    kScanItems,
                                    nullptr,
                                    nullptr,
                                    "Helv",
                                    8};

// The window class MISC_CLASS_METER must be registered before this dialog is created, or the
// creation fails. Cancel is also the default button, so Enter and Escape both send IDCANCEL.
constexpr win::DialogItemTemplate kMeterItems[] = {
    {"STATIC", "Text:", IDC_METERTEXT, 10, 8, 140, 8, kText},
    {MISC_CLASS_METER, "", IDC_METER, 10, 20, 140, 12, kChild | WS_BORDER},
    {"BUTTON", "&Cancel", IDCANCEL, 55, 40, 50, 14, kChild | BS_DEFPUSHBUTTON | WS_TABSTOP},
};
// There is no WS_SYSMENU, so the caption offers no Close, and no WS_VISIBLE, so a modeless meter
// stays hidden until it is shown explicitly.
constexpr win::DialogTemplate kMeter{"",
                                     0,
                                     0,
                                     160,
                                     63,
                                     DS_SYSMODAL | WS_POPUP | WS_CAPTION | DS_MODALFRAME,
                                     kMeterItems,
                                     nullptr,
                                     nullptr,
                                     "MS Sans Serif",
                                     8};

// WS_GROUP on the first button of each set keeps the three radio choices apart: without it on
// LineArt, choosing a prescan format would clear the image material. The one on OK ends the last
// set.
constexpr win::DialogItemTemplate kPreferenceItems[] = {
    {"STATIC", "Current Scanner   :   QUARN K3500T", IDC_PR_SCANNER, 10, 8, 180, 8, kText},
    {"BUTTON", "Options", kNoId, 7, 22, 90, 40, kGroupBox},
    {"BUTTON", "In&vert", IDC_PR_INVERT, 14, 34, 70, 10, kCheck | WS_GROUP},
    {"BUTTON", "&Mirror", IDC_PR_MIRROR, 14, 47, 70, 10, kCheck},
    {"BUTTON", "Image Material", kNoId, 104, 22, 96, 40, kGroupBox},
    {"BUTTON", "Reflective", IDC_PR_REFLECTIVE, 111, 34, 80, 10, kRadio | WS_GROUP},
    {"BUTTON", "Transparency", IDC_PR_TRANSPARENCY, 111, 47, 80, 10, kRadio},
    {"BUTTON", "Prescan Format", kNoId, 7, 67, 90, 53, kGroupBox},
    {"BUTTON", "LineArt", IDC_PR_LINEART, 14, 79, 70, 10, kRadio | WS_GROUP},
    {"BUTTON", "GrayScale", IDC_PR_GRAY, 14, 92, 70, 10, kRadio},
    {"BUTTON", "RGB", IDC_PR_RGB, 14, 105, 70, 10, kRadio},
    {"BUTTON", "Prescan Size", kNoId, 104, 67, 96, 53, kGroupBox},
    {"BUTTON", "Legal Size", IDC_PR_LEGAL, 111, 79, 80, 10, kRadio | WS_GROUP},
    {"BUTTON", "User Defined", IDC_PR_USERSIZE, 111, 92, 80, 10, kRadio},
    {"BUTTON", "OK", IDOK, 7, 128, 56, 14, kChild | BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP},
    {"BUTTON", "Cancel", IDCANCEL, 75, 128, 56, 14, kButton},
    {"BUTTON", "Default", IDC_PR_DEFAULT, 144, 128, 56, 14, kButton},
};
// The size follows from the items plus a margin of 7: 104 + 96 + 7 = 207 wide and 128 + 14 + 7 =
// 149 high.
constexpr win::DialogTemplate kPreference{
    "Preferences",    0,       0,       207,    149, DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
    kPreferenceItems, nullptr, nullptr, "Helv", 8};

// The halftone grid: 8 by 8 fields, of which the user matrix's size are enabled.
constexpr win::DialogItemTemplate HtCell(int r, int c)
{
    // Ids run row by row with a fixed stride of 8, whatever the matrix size, so 64 consecutive ids
    // from IDC_HT_CELL0 are taken. Cell (2, 3) gets offset 19 and stands at x = 104 + 66 = 170, y
    // = 22 + 28 = 50. The steps of 22 and 14 leave 2 units between fields of 20 by 12.
    return {"EDIT", "", WORD(IDC_HT_CELL0 + 8 * r + c), 104 + 22 * c, 22 + 14 * r, 20, 12, kEdit};
}
// The five pattern buttons form one group, ended by WS_GROUP on the size field. That field accepts
// any text; the limits 2 to 8 stand only in its label. Tab then walks the cells in the order
// listed, row by row, before it reaches OK.
constexpr win::DialogItemTemplate kHalftoneItems[] = {
    {"BUTTON", "Pattern", kNoId, 7, 7, 88, 98, kGroupBox},
    {"BUTTON", "4x4 &Bayer", IDC_HT_BAYER4, 14, 20, 74, 10, kRadio | WS_GROUP},
    {"BUTTON", "4x4 &Spiral", IDC_HT_SPIRAL4, 14, 33, 74, 10, kRadio},
    {"BUTTON", "8x8 B&ayer", IDC_HT_BAYER8, 14, 46, 74, 10, kRadio},
    {"BUTTON", "8x8 S&piral", IDC_HT_SPIRAL8, 14, 59, 74, 10, kRadio},
    {"BUTTON", "User's Define ", IDC_HT_USER, 14, 72, 74, 10, kRadio},
    {"STATIC", "Size [2..8] :", kNoId, 24, 88, 44, 8, kText},
    {"EDIT", "", IDC_HT_SIZE, 70, 86, 16, 12, kEdit | WS_GROUP},
    {"BUTTON", "User's Matrix", kNoId, 100, 7, 184, 134, kGroupBox},
    HtCell(0, 0),
    HtCell(0, 1),
    HtCell(0, 2),
    HtCell(0, 3),
    HtCell(0, 4),
    HtCell(0, 5),
    HtCell(0, 6),
    HtCell(0, 7),
    HtCell(1, 0),
    HtCell(1, 1),
    HtCell(1, 2),
    HtCell(1, 3),
    HtCell(1, 4),
    HtCell(1, 5),
    HtCell(1, 6),
    HtCell(1, 7),
    HtCell(2, 0),
    HtCell(2, 1),
    HtCell(2, 2),
    HtCell(2, 3),
    HtCell(2, 4),
    HtCell(2, 5),
    HtCell(2, 6),
    HtCell(2, 7),
    HtCell(3, 0),
    HtCell(3, 1),
    HtCell(3, 2),
    HtCell(3, 3),
    HtCell(3, 4),
    HtCell(3, 5),
    HtCell(3, 6),
    HtCell(3, 7),
    HtCell(4, 0),
    HtCell(4, 1),
    HtCell(4, 2),
    HtCell(4, 3),
    HtCell(4, 4),
    HtCell(4, 5),
    HtCell(4, 6),
    HtCell(4, 7),
    HtCell(5, 0),
    HtCell(5, 1),
    HtCell(5, 2),
    HtCell(5, 3),
    HtCell(5, 4),
    HtCell(5, 5),
    HtCell(5, 6),
    HtCell(5, 7),
    HtCell(6, 0),
    HtCell(6, 1),
    HtCell(6, 2),
    HtCell(6, 3),
    HtCell(6, 4),
    HtCell(6, 5),
    HtCell(6, 6),
    HtCell(6, 7),
    HtCell(7, 0),
    HtCell(7, 1),
    HtCell(7, 2),
    HtCell(7, 3),
    HtCell(7, 4),
    HtCell(7, 5),
    HtCell(7, 6),
    HtCell(7, 7),
    {"BUTTON", "OK", IDOK, 7, 111, 40, 14, kChild | BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP},
    {"BUTTON", "Cancel", IDCANCEL, 53, 111, 40, 14, kButton},
};
// The last cell ends at 278 by 132, inside the matrix box, which itself ends at 284 by 141; a
// margin of 7 gives 291 by 148.
constexpr win::DialogTemplate kHalftone{
    "HALFTONE PATTERN", 0,       0,       291,    148, DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
    kHalftoneItems,     nullptr, nullptr, "Helv", 8};

// The diagram's frame is visible here, unlike the hidden place holders of the scan dialog. The
// label with the mnemonic must stay directly before the edit field, whose WS_GROUP also closes the
// channel group. The limits in the label are text only, and neither the field nor the scroll bar
// enforces them.
constexpr win::DialogItemTemplate kGammaItems[] = {
    {"BUTTON", "Channel", kNoId, 7, 7, 60, 66, kGroupBox},
    {"BUTTON", "ALL", IDC_GM_ALL, 14, 19, 46, 10, kRadio | WS_GROUP},
    {"BUTTON", "RED", IDC_GM_RED, 14, 32, 46, 10, kRadio},
    {"BUTTON", "GREEN", IDC_GM_GREEN, 14, 45, 46, 10, kRadio},
    {"BUTTON", "BLUE", IDC_GM_BLUE, 14, 58, 46, 10, kRadio},
    {"STATIC", "", IDC_GM_DIAGRAM, 84, 16, 87, 81, WS_CHILD | WS_VISIBLE | SS_WHITEFRAME},
    {"STATIC", "Ga&mma correct (0.01 ... 7.90) : ", kNoId, 7, 110, 120, 8, kText},
    {"EDIT", "", IDC_GM_EDIT, 128, 108, 30, 12, kEdit | WS_GROUP},
    {"SCROLLBAR", "", IDC_GM_SCROLL, 7, 126, 182, 10, kBar},
    {"BUTTON", "OK", IDOK, 7, 144, 56, 14, kChild | BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP},
    {"BUTTON", "Cancel", IDCANCEL, 133, 144, 56, 14, kButton},
};
constexpr win::DialogTemplate kGamma{
    "Gamma correction", 0,       0,       196,    165, DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
    kGammaItems,        nullptr, nullptr, "Helv", 8};

} // namespace

// The meter is registered by number and the others by name, so each must be opened with the same
// kind of identifier. A new template stays out of reach until it is added here.
PICTORIX_RESOURCES(win::Dialog("K3500T", kScan), win::Dialog(IDD_METER, kMeter), win::Dialog("PREFERENCE", kPreference),
                   win::Dialog("HTPATTERN", kHalftone), win::Dialog("GAMMA", kGamma));
