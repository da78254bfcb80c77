// The Select Source dialog: the list of sources with Select and Cancel beside it.
#include <windows.h>

#include "dsm.h"

namespace {

// Lays out the dialog as constant data and registers it under IDD_SELECTSOURCE, the id that
// SelectSourceDialog opens.
constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;

// The list box leaves out LBS_SORT, so a row number equals the index in the caller's vector.
// WS_GROUP on Select starts a group that Cancel shares.
constexpr win::DialogItemTemplate kItems[] = {
    {"STATIC", "&Sources:", 0xFFFF, 7, 7, 120, 8, kChild | SS_LEFT},
    {"LISTBOX", "", dsm::IDC_SOURCES, 7, 18, 140, 66,
     kChild | WS_BORDER | WS_VSCROLL | LBS_NOTIFY | WS_TABSTOP | WS_GROUP},
    {"BUTTON", "&Select", IDOK, 154, 18, 50, 14, kChild | BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP},
    {"BUTTON", "Cancel", IDCANCEL, 154, 36, 50, 14, kChild | BS_PUSHBUTTON | WS_TABSTOP},
};
constexpr win::DialogTemplate kSelect{
    "Select Source", 0, 0, 211, 91, DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, kItems, nullptr, nullptr,
    "MS Sans Serif", 8};

} // namespace

PICTORIX_RESOURCES(win::Dialog(dsm::IDD_SELECTSOURCE, kSelect));
