// The record of an open Open or Save As dialog, and what its parts (the lists, the checks made on OK, the
// dialog procedure) call in each other.
#pragma once

#include "dialog_common.h"
#include "file_names.h"

#include <string>
#include <vector>

namespace commdlg {

// Private messages of the dialog to itself.
inline constexpr UINT kEnterInName = WM_USER + 0x300; // Enter was pressed in the name field

struct FileDialog {
    OPENFILENAME* ofn = nullptr;
    bool save = false;
    bool multi = false;
    bool hookReady = false; // the hook has had WM_INITDIALOG
    bool ending = false;    // WM_DESTROY has come: the hook sees only WM_NCDESTROY after it
    std::vector<FilterEntry> filters;
    std::string customPattern; // a pattern the user typed
    std::vector<std::string> patterns;
    std::string startDirectory; // to go back to with OFN_NOCHANGEDIR
    WNDPROC editProc = nullptr;
    HWND dialog;
};

inline void Finish(FileDialog& d, BOOL result)
{
    EndDialog(d.dialog, result);
}

// The hook's answer to a message; 0 until the hook has had WM_INITDIALOG, or without a hook.
UINT CallHook(FileDialog& d, UINT message, WPARAM wParam, LPARAM lParam);
// The patterns the file list shows; none means every file.
void SetPatterns(FileDialog& d, const std::string& patterns);
// Selects the name field's text and, once the dialog stands, gives the field the focus.
void FocusName(FileDialog& d);

// The lists (file_lists.cpp). The patterns joined for the name field ("*.tif;*.tga").
std::string PatternText(const FileDialog& d);
void FillFiles(FileDialog& d);
void FillDrives(FileDialog& d);
// Fills the folder, file and drive lists for the current folder.
void Refresh(FileDialog& d);
// Opens the folder of a folder-list item: a level of the current path, or a folder inside it.
void OpenFolderItem(FileDialog& d, int index);
// The folder list's items are at least this tall, for their icons.
inline constexpr int kFolderIconHeight = 12;
void DrawFolderItem(const DRAWITEMSTRUCT& dis);
// The names of the items selected in the file list, in list order.
std::vector<std::string> SelectedFileNames(FileDialog& d);
void OnFileSelection(FileDialog& d, WORD code);
void OnFolderList(FileDialog& d, WORD code);
void OnTypeChange(FileDialog& d);
void OnDriveChange(FileDialog& d);

// Choosing a name (file_choice.cpp): OK, and Enter in the name field.
void OnOk(FileDialog& d);
void OnEnterInName(FileDialog& d);

} // namespace commdlg
