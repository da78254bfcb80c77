// The Print Control, Halftone Pattern and Printer Setup templates, built into the printing library and, as its
// older copies of them, into the dialog library. A variant V gives what differs between the two: the style of
// Print Control's OK button, the Printer Default button's text, the spin box's style and the threshold's range.
#pragma once

#include <windows.h>

#include "../../print/prt.h"

namespace prt::templates {

// Holds dialog layouts that more than one binary can compile in. Print Control and Halftone
// Pattern are variable templates: the dialog passes V on to its item table, which reads the
// differing styles and texts from it, so one V must be used for both. Printer Setup doesn't depend
// on V. Being inline, the constants can be included by several source files of one binary without
// duplicate definitions.
inline constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
inline constexpr DWORD kStyle = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU;
// Leaves out WS_GROUP and WS_TABSTOP on purpose of use: the first button of a set adds both, so
// Tab enters the set once and the arrow keys move within it.
inline constexpr DWORD kRadio = kChild | BS_AUTORADIOBUTTON;
inline constexpr DWORD kEdit = kChild | WS_BORDER | ES_LEFT | ES_AUTOHSCROLL | WS_TABSTOP;

// The order of the items matters more than their places. Tab goes from the radio buttons to Width,
// Height, the unit list and the aspect box, although the last two are drawn higher up. Each label
// stands directly before its edit box, since its mnemonic moves the focus to the next control that
// takes it. The WS_GROUP on the Width box ends the radio group. kControlOkStyle has to be a single
// button type, because these types are numbers and not flags that can be combined.
template <class V>
inline constexpr win::DialogItemTemplate kControlItems[] = {
    {"STATIC", "", IDC_PRINTER, 8, 7, 232, 8, kChild | SS_LEFT | SS_NOPREFIX},
    {"BUTTON", "Printing &Size", IDC_SIZE_GROUP, 8, 20, 232, 108, kChild | BS_GROUPBOX},
    {"BUTTON", "&Actual Size", PRT_SIZE_ACTUAL, 16, 33, 90, 10, kRadio | WS_TABSTOP | WS_GROUP},
    {"BUTTON", "Fit to Pa&ge", PRT_SIZE_FIT, 16, 46, 90, 10, kRadio},
    {"BUTTON", "Pixel to &Dot", PRT_SIZE_PIXELDOT, 16, 59, 90, 10, kRadio},
    {"BUTTON", "O&ther", PRT_SIZE_OTHER, 16, 72, 90, 10, kRadio},
    {"STATIC", "&Width:", 0xFFFF, 28, 88, 30, 8, kChild | SS_LEFT},
    {"EDIT", "", IDC_WIDTH, 60, 86, 44, 12, kEdit | WS_GROUP},
    {"STATIC", "", IDC_WIDTH_RANGE, 110, 88, 126, 8, kChild | SS_LEFT},
    {"STATIC", "&Height:", 0xFFFF, 28, 104, 30, 8, kChild | SS_LEFT},
    {"EDIT", "", IDC_HEIGHT, 60, 102, 44, 12, kEdit},
    {"STATIC", "", IDC_HEIGHT_RANGE, 110, 104, 126, 8, kChild | SS_LEFT},
    {"COMBOBOX", "", IDC_UNIT, 170, 32, 60, 40, kChild | CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP},
    {"BUTTON", "&Fixed Width/Height Aspect Ratio", IDC_ASPECT, 110, 59, 126, 10, kChild | BS_AUTOCHECKBOX | WS_TABSTOP},
    {"BUTTON", "C&enter Page", IDC_CENTER, 8, 134, 80, 10, kChild | BS_AUTOCHECKBOX | WS_TABSTOP | WS_GROUP},
    {"BUTTON", "&OK", IDOK, 8, 152, 52, 14, kChild | V::kControlOkStyle | WS_TABSTOP | WS_GROUP},
    {"BUTTON", "&Cancel", IDCANCEL, 67, 152, 52, 14, kChild | BS_PUSHBUTTON | WS_TABSTOP},
    {"BUTTON", "&Pattern...", IDC_PATTERN, 126, 152, 55, 14, kChild | BS_PUSHBUTTON | WS_TABSTOP},
    {"BUTTON", "Cali&brate...", IDC_CALIBRATE, 188, 152, 52, 14, kChild | BS_PUSHBUTTON | WS_TABSTOP},
};
// Each V gives a separate copy of the template, tied to the item table made with the same V.
template <class V>
inline constexpr win::DialogTemplate kControl{
    "Print Control", 0, 0, 248, 174, kStyle, kControlItems<V>, nullptr, nullptr, "MS Sans Serif", 8};

// Seven radio buttons, 13 units apart, form one group that ends at the threshold box. The spin box
// touches the edit box, as 50 + 28 = 78, so moving or widening one means moving the other. The
// class QIVSpin must be registered before the dialog is created.
template <class V>
inline constexpr win::DialogItemTemplate kHalftoneItems[] = {
    {"BUTTON", "&Pattern Options", IDC_PATTERN_GROUP, 8, 6, 120, 110, kChild | BS_GROUPBOX},
    {"BUTTON", V::kPrinterDefault, PRT_HT_DEFAULT, 16, 19, 100, 10, kRadio | WS_TABSTOP | WS_GROUP},
    {"BUTTON", "&Line Art", PRT_HT_LINEART, 16, 32, 100, 10, kRadio},
    {"BUTTON", "Order &Dither", PRT_HT_ORDERED, 16, 45, 100, 10, kRadio},
    {"BUTTON", "Dot Diffusion &1", PRT_HT_DOTDIFF1, 16, 58, 100, 10, kRadio},
    {"BUTTON", "Dot Diffusion &2", PRT_HT_DOTDIFF2, 16, 71, 100, 10, kRadio},
    {"BUTTON", "Error &Bound", PRT_HT_ERRBOUND, 16, 84, 100, 10, kRadio},
    {"BUTTON", "&Error Diffusion", PRT_HT_ERRDIFF, 16, 97, 100, 10, kRadio},
    {"STATIC", "&Threshold:", IDC_THRESHOLD_LABEL, 8, 124, 40, 8, kChild | SS_LEFT},
    {"EDIT", "", IDC_THRESHOLD, 50, 122, 28, 12, kEdit | WS_GROUP},
    {"QIVSpin", "", IDC_THRESHOLD_SPIN, 78, 122, 10, 12, kChild | V::kSpinStyle},
    {"STATIC", V::kThresholdRange, 0xFFFF, 92, 124, 40, 8, kChild | SS_LEFT | SS_NOPREFIX},
    {"BUTTON", "OK", IDOK, 138, 10, 50, 14, kChild | BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP},
    {"BUTTON", "Cancel", IDCANCEL, 138, 28, 50, 14, kChild | BS_PUSHBUTTON | WS_TABSTOP},
};
template <class V>
inline constexpr win::DialogTemplate kHalftone{
    "Halftone Pattern", 0, 0, 196, 142, kStyle, kHalftoneItems<V>, nullptr, nullptr, "MS Sans Serif", 8};

// LBS_SORT puts the printers in alphabetical order, so a row's index says nothing about the order
// of adding; keep the index that adding returns. LBS_USETABSTOPS makes tab characters in a row
// line up as columns.
inline constexpr win::DialogItemTemplate kSetupItems[] = {
    {"STATIC", "", IDC_CURRENT, 8, 7, 200, 8, kChild | SS_LEFT | SS_NOPREFIX},
    {"LISTBOX", "", IDC_LIST, 8, 20, 200, 70,
     kChild | WS_BORDER | WS_VSCROLL | LBS_NOTIFY | LBS_SORT | LBS_USETABSTOPS | WS_TABSTOP | WS_GROUP},
    {"BUTTON", "OK", IDOK, 216, 20, 52, 14, kChild | BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP},
    {"BUTTON", "Cancel", IDCANCEL, 216, 38, 52, 14, kChild | BS_PUSHBUTTON | WS_TABSTOP},
    {"BUTTON", "&Setup...", IDC_SETUP, 216, 56, 52, 14, kChild | BS_PUSHBUTTON | WS_TABSTOP},
};
inline constexpr win::DialogTemplate kSetup{"Printer Setup", 0, 0, 276, 98, kStyle, kSetupItems, nullptr, nullptr,
                                            "MS Sans Serif", 8};

} // namespace prt::templates
