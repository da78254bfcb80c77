// The lists of the Open and Save As dialogs: the folder list (its path, drawn with folder icons), the files of
// the chosen type, the drives, and what choosing in each of them does.
#include "file_dialog.h"
#include "folders.h"

#include "controls/control_common.h"

#include "win/dos.h"
#include "win/gdi.h"
#include "win/kernel.h"

#include <algorithm>
#include <cstring>

namespace commdlg {
namespace {

// The folder shown above the folder list: the drive letter in lower case, as the lists show drives.
std::string ShownDirectory(const std::string& path)
{
    std::string shown = path;
    if (shown.size() >= 2 && shown[1] == ':')
        shown[0] = Lowered(shown.substr(0, 1))[0];
    return shown;
}

// The shown folder cut to the width of its label: the drive's root, "...", and as many of the last folders as
// fit, as in "c:\...\photos\2024". A path that fits, or a label that cannot be measured, is shown whole.
std::string FittedDirectory(HWND label, const std::string& shown)
{
    RECT box{};
    if (label)
        GetClientRect(label, &box);
    if (box.right <= 0 || shown.size() <= 3)
        return shown;
    const HDC dc = GetDC(label);
    if (!dc)
        return shown;
    const HFONT font{static_cast<WORD>(SendMessage(label, WM_GETFONT, 0, 0))};
    const HGDIOBJ old = font ? HGDIOBJ{SelectObject(dc, font)} : HGDIOBJ{};
    const auto fits = [&](const std::string& text) {
        SIZE size{};
        GetTextExtentPoint(dc, text.c_str(), static_cast<int>(text.size()), &size);
        return size.cx <= box.right;
    };
    std::string result = shown;
    if (!fits(shown)) {
        // Drop leading folders one at a time; the last folder stays even when it alone is too wide.
        const std::string root = shown.substr(0, 3) + "...";
        std::size_t cut = shown.find('\\', 3);
        if (cut != std::string::npos)
            result = root + shown.substr(cut);
        while (cut != std::string::npos && !fits(result)) {
            const std::size_t next = shown.find('\\', cut + 1);
            if (next == std::string::npos)
                break;
            cut = next;
            result = root + shown.substr(cut);
        }
    }
    if (font)
        SelectObject(dc, old);
    ReleaseDC(label, dc);
    return result;
}

// The folder list shows the current path from its root, one level indented per step, and then the
// folders inside the current one. Item data: the depth, and kChild for the folders inside.
constexpr LPARAM kChild = 0x1000;

constexpr int kFolderIconWidth = 16, kIndent = 8;

// A folder drawn by hand: a tab and a body in yellow with a black outline; an open one (a level of the
// current path) shows its lighter front flap lowered.
void DrawFolder(HDC hdc, int x, int y, bool open)
{
    const COLORREF black = RGB(0, 0, 0), yellow = RGB(255, 255, 0), dark = RGB(128, 128, 0);
    controls::FillSolid(hdc, RECT{x + 1, y, x + 7, y + 3}, black);
    controls::FillSolid(hdc, RECT{x + 2, y + 1, x + 6, y + 3}, yellow);
    controls::FillSolid(hdc, RECT{x, y + 2, x + 15, y + 12}, black);
    controls::FillSolid(hdc, RECT{x + 1, y + 3, x + 14, y + 11}, open ? dark : yellow);
    if (open) {
        // The flap: a slanted front edge drawn row by row.
        for (int row = 0; row < 6; ++row) {
            const int left = x + 3 - row / 2, right = x + 16 - row / 2;
            controls::FillSolid(hdc, RECT{left, y + 6 + row, right, y + 7 + row},
                                row == 0 || row == 5 ? black : yellow);
        }
    }
}

} // namespace

std::string PatternText(const FileDialog& d)
{
    std::string text;
    for (const std::string& p : d.patterns) {
        if (!text.empty())
            text += ';';
        text += p;
    }
    return text;
}

void FillFiles(FileDialog& d)
{
    const HWND list = GetDlgItem(d.dialog, lst1);
    if (!list)
        return;
    SendMessage(list, WM_SETREDRAW, FALSE, 0);
    SendMessage(list, LB_RESETCONTENT, 0, 0);
    std::vector<std::string> names;
    DOSFINDDATA found{};
    for (WORD rc = DosFindFirst("*.*", 0, &found); rc == 0; rc = DosFindNext(&found)) {
        if (!(found.attrib & DOSATTR_DIRECTORY) && MatchAny(d.patterns, found.name))
            names.emplace_back(found.name);
    }
    std::sort(names.begin(), names.end(),
              [](const std::string& a, const std::string& b) { return Lowered(a) < Lowered(b); });
    for (const std::string& name : names)
        SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
    SendMessage(list, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(list, nullptr, TRUE);
}

// The folder list shows the current path from its root, one level indented per step, and then the
void FillDirectories(FileDialog& d)
{
    const std::string current = CurrentDirectory();
    SetDlgItemText(d.dialog, stc1, FittedDirectory(GetDlgItem(d.dialog, stc1), ShownDirectory(current)).c_str());
    const HWND list = GetDlgItem(d.dialog, lst2);
    if (!list)
        return;
    // The folders keep the order of the path, so the list must not sort them.
    SetWindowLong(list, GWL_STYLE, GetWindowLong(list, GWL_STYLE) & ~static_cast<LONG>(LBS_SORT));
    SendMessage(list, WM_SETREDRAW, FALSE, 0);
    SendMessage(list, LB_RESETCONTENT, 0, 0);
    std::vector<std::string> levels;
    levels.push_back(ShownDirectory(current.substr(0, 3)));
    std::size_t start = 3;
    while (start < current.size()) {
        const std::size_t end = current.find('\\', start);
        levels.push_back(current.substr(start, end - start));
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    int depth = 0;
    for (const std::string& level : levels) {
        const std::string text = std::string(static_cast<std::size_t>(depth) * 2, ' ') + level;
        const auto index = SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
        SendMessage(list, LB_SETITEMDATA, static_cast<WPARAM>(index), depth);
        ++depth;
    }
    const auto currentIndex = static_cast<WPARAM>(levels.size() - 1);
    std::vector<std::string> children;
    DOSFINDDATA found{};
    for (WORD rc = DosFindFirst("*.*", DOSATTR_DIRECTORY, &found); rc == 0; rc = DosFindNext(&found)) {
        if ((found.attrib & DOSATTR_DIRECTORY) && std::strcmp(found.name, ".") != 0 &&
            std::strcmp(found.name, "..") != 0)
            children.emplace_back(found.name);
    }
    std::sort(children.begin(), children.end(),
              [](const std::string& a, const std::string& b) { return Lowered(a) < Lowered(b); });
    for (const std::string& child : children) {
        const std::string text = std::string(static_cast<std::size_t>(depth) * 2, ' ') + child;
        const auto index = SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
        SendMessage(list, LB_SETITEMDATA, static_cast<WPARAM>(index), depth | kChild);
    }
    SendMessage(list, LB_SETCURSEL, currentIndex, 0);
    SendMessage(list, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(list, nullptr, TRUE);
}

void FillDrives(FileDialog& d)
{
    const HWND combo = GetDlgItem(d.dialog, cmb2);
    if (!combo)
        return;
    SendMessage(combo, CB_RESETCONTENT, 0, 0);
    const int current = DosGetCurrentDrive();
    for (int drive = 0; drive < 26; ++drive) {
        if (GetDriveType(drive) == 0)
            continue;
        const char name[3] = {static_cast<char>('a' + drive), ':', '\0'};
        const auto index = SendMessage(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name));
        SendMessage(combo, CB_SETITEMDATA, static_cast<WPARAM>(index), drive);
        if (drive == current)
            SendMessage(combo, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    }
}

void Refresh(FileDialog& d)
{
    FillDirectories(d);
    FillFiles(d);
    FillDrives(d);
}

void DrawFolderItem(const DRAWITEMSTRUCT& dis)
{
    if (dis.itemID == static_cast<UINT>(-1))
        return;
    const HWND list = dis.hwndItem;
    const auto length = SendMessage(list, LB_GETTEXTLEN, dis.itemID, 0);
    std::string text(static_cast<std::size_t>(std::max<LRESULT>(length, 0)) + 1, '\0');
    SendMessage(list, LB_GETTEXT, dis.itemID, reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<std::size_t>(std::max<LRESULT>(length, 0)));
    const auto data = SendMessage(list, LB_GETITEMDATA, dis.itemID, 0);
    const int depth = static_cast<int>(data & 0xFF);
    const bool child = (data & kChild) != 0;
    text.erase(0, std::min(text.size(), static_cast<std::size_t>(depth) * 2));

    const HDC hdc = dis.hDC;
    const RECT& r = dis.rcItem;
    const bool selected = (dis.itemState & ODS_SELECTED) != 0;
    controls::FillSolid(hdc, r, controls::SysColor(COLOR_WINDOW));
    const int x = r.left + 2 + depth * kIndent;
    const int iconTop = r.top + (r.bottom - r.top - kFolderIconHeight) / 2;
    DrawFolder(hdc, x, iconTop, !child);
    SIZE size{};
    GetTextExtentPoint(hdc, text.data(), static_cast<int>(text.size()), &size);
    const RECT label{x + kFolderIconWidth + 3, r.top, x + kFolderIconWidth + 3 + size.cx + 4, r.bottom};
    if (selected)
        controls::FillSolid(hdc, label, controls::SysColor(COLOR_HIGHLIGHT));
    SetBkMode(hdc, TRANSPARENT);
    SetTextColor(hdc, controls::SysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    TextOut(hdc, label.left + 2, r.top + (r.bottom - r.top - size.cy) / 2, text.data(), static_cast<int>(text.size()));
    if (dis.itemState & ODS_FOCUS)
        DrawFocusRect(hdc, &label);
}

std::vector<std::string> SelectedFileNames(FileDialog& d)
{
    const HWND list = GetDlgItem(d.dialog, lst1);
    const auto count = SendMessage(list, LB_GETSELCOUNT, 0, 0);
    std::vector<int> items(static_cast<std::size_t>(std::max<LRESULT>(count, 0)));
    if (count > 0)
        SendMessage(list, LB_GETSELITEMS, static_cast<WPARAM>(count), reinterpret_cast<LPARAM>(items.data()));
    std::vector<std::string> names;
    for (int item : items) {
        const auto length = std::max<LRESULT>(SendMessage(list, LB_GETTEXTLEN, static_cast<WPARAM>(item), 0), 0);
        std::string name(static_cast<std::size_t>(length) + 1, '\0');
        SendMessage(list, LB_GETTEXT, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(name.data()));
        name.resize(static_cast<std::size_t>(length));
        names.push_back(name);
    }
    return names;
}

void OnFileSelection(FileDialog& d, WORD code)
{
    const HWND list = GetDlgItem(d.dialog, lst1);
    if (code == LBN_SELCHANGE) {
        if (d.multi) {
            const std::vector<std::string> names = SelectedFileNames(d);
            const auto count = static_cast<LRESULT>(names.size());
            if (!names.empty())
                SetDlgItemText(d.dialog, edt1, NameListText(names).c_str());
            const auto caret = SendMessage(list, LB_GETCARETINDEX, 0, 0);
            const bool added = SendMessage(list, LB_GETSEL, static_cast<WPARAM>(caret), 0) > 0;
            CallHook(d, RegisteredMessages().selChange, lst1,
                     MAKELPARAM(static_cast<WORD>(caret), static_cast<WORD>(count <= 0 ? CD_LBSELNOITEMS
                                                                            : added    ? CD_LBSELADD
                                                                                       : CD_LBSELSUB)));
            return;
        }
        const auto index = SendMessage(list, LB_GETCURSEL, 0, 0);
        if (index < 0)
            return;
        const auto length = SendMessage(list, LB_GETTEXTLEN, static_cast<WPARAM>(index), 0);
        std::string name(static_cast<std::size_t>(length) + 1, '\0');
        SendMessage(list, LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(name.data()));
        name.resize(static_cast<std::size_t>(length));
        // The field changes while the focus stays in the list.
        SetDlgItemText(d.dialog, edt1, name.c_str());
        CallHook(d, RegisteredMessages().selChange, lst1, MAKELPARAM(static_cast<WORD>(index), CD_LBSELCHANGE));
    } else if (code == LBN_DBLCLK) {
        SendMessage(d.dialog, WM_COMMAND, IDOK, MAKELPARAM(GetDlgItem(d.dialog, IDOK).value(), BN_CLICKED));
    }
}

// Opens the folder of a folder-list item: a level of the current path, or a folder inside it.
void OpenFolderItem(FileDialog& d, int index)
{
    const HWND list = GetDlgItem(d.dialog, lst2);
    const auto data = SendMessage(list, LB_GETITEMDATA, static_cast<WPARAM>(index), 0);
    if (data < 0)
        return;
    const int depth = static_cast<int>(data & 0xFF);
    std::string target;
    if (data & kChild) {
        const auto length = SendMessage(list, LB_GETTEXTLEN, static_cast<WPARAM>(index), 0);
        std::string text(static_cast<std::size_t>(length) + 1, '\0');
        SendMessage(list, LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
        text.resize(static_cast<std::size_t>(length));
        target = JoinPath(CurrentDirectory(), text.substr(static_cast<std::size_t>(depth) * 2));
    } else {
        // Level `depth` of the current path: its first depth + 1 components.
        const std::string current = CurrentDirectory();
        std::size_t end = 3;
        for (int i = 0; i < depth && end < current.size(); ++i) {
            const std::size_t next = current.find('\\', end);
            end = next == std::string::npos ? current.size() : next + 1;
        }
        target = current.substr(0, end);
        if (target.size() > 3 && target.back() == '\\')
            target.pop_back();
    }
    if (ChangeDirectory(target))
        Refresh(d);
}

void OnFolderList(FileDialog& d, WORD code)
{
    if (code != LBN_DBLCLK)
        return;
    const auto index = SendDlgItemMessage(d.dialog, lst2, LB_GETCURSEL, 0, 0);
    if (index >= 0)
        OpenFolderItem(d, static_cast<int>(index));
}

void OnTypeChange(FileDialog& d)
{
    const auto index = SendDlgItemMessage(d.dialog, cmb1, CB_GETCURSEL, 0, 0);
    if (index < 0 || index >= static_cast<LRESULT>(d.filters.size()))
        return;
    SetPatterns(d, d.filters[static_cast<std::size_t>(index)].patterns);
    d.customPattern.clear();
    FillFiles(d);
    // A pattern in the name field follows the type; a name stays.
    const std::string shown = Trimmed(ItemText(d.dialog, edt1));
    if (shown.empty() || HasWildcard(shown))
        SetDlgItemText(d.dialog, edt1, PatternText(d).c_str());
}

void OnDriveChange(FileDialog& d)
{
    const auto index = SendDlgItemMessage(d.dialog, cmb2, CB_GETCURSEL, 0, 0);
    if (index < 0)
        return;
    const auto drive = SendDlgItemMessage(d.dialog, cmb2, CB_GETITEMDATA, static_cast<WPARAM>(index), 0);
    const std::string path = std::string(1, static_cast<char>('A' + drive)) + ":";
    if (ChangeDirectory(path)) {
        Refresh(d);
    } else {
        Ask(d.dialog, Lowered(path) + "\nThis drive cannot be read.", MB_OK | MB_ICONEXCLAMATION);
        FillDrives(d);
    }
}

} // namespace commdlg
