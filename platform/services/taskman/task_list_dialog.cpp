// The Task List dialog.
#include <windows.h>

namespace {

// Describes the dialog as constant data and registers it as the resource "TASKLIST", the name that
// WinMain in task_list.cpp opens.
constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;

// Ids 100 and 101 must match kList and kEndTask there. Without LBS_SORT the list keeps insertion
// order, which its index lookup relies on.
constexpr win::DialogItemTemplate kItems[] = {
    {"LISTBOX", "", 100, 8, 8, 184, 74, kChild | WS_BORDER | WS_VSCROLL | LBS_NOTIFY | WS_TABSTOP},
    {"BUTTON", "&Switch To", IDOK, 8, 88, 56, 14, kChild | BS_DEFPUSHBUTTON | WS_TABSTOP},
    {"BUTTON", "&End Task", 101, 72, 88, 56, 14, kChild | BS_PUSHBUTTON | WS_TABSTOP},
    {"BUTTON", "Cancel", IDCANCEL, 136, 88, 56, 14, kChild | BS_PUSHBUTTON | WS_TABSTOP},
};
constexpr win::DialogTemplate kTaskList{"Task List", 0, 0, 200, 110, DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                                        kItems};

} // namespace

PICTORIX_RESOURCES(win::Dialog("TASKLIST", kTaskList));
