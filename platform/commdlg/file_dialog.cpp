// The Open and Save As dialogs: browsing drives and folders, the file list filtered by the chosen
// type, the name field, the caller's template and hook, and the checks made before a name is given
// back.
#include "dialog_common.h"
#include "file_names.h"
#include "file_templates.h"

#include "controls/control_common.h"

#include "kernel/paths.h"
#include "win/dos.h"
#include "win/gdi.h"
#include "win/kernel.h"

#include <algorithm>
#include <cstring>
#include <map>

namespace commdlg {
namespace {

// Private messages of the dialog to itself.
constexpr UINT kEnterInName = WM_USER + 0x300; // Enter was pressed in the name field

struct FileDialog {
    OPENFILENAME* ofn = nullptr;
    bool save = false;
    bool multi = false;
    bool hookReady = false; // the hook has had WM_INITDIALOG
    std::vector<FilterEntry> filters;
    std::string customPattern; // a pattern the user typed
    std::vector<std::string> patterns;
    std::string startDirectory; // to go back to with OFN_NOCHANGEDIR
    WNDPROC editProc = nullptr;
    HWND dialog;
};

// The dialogs that are open, by window; common dialogs may nest.
std::map<WORD, FileDialog*>& Open()
{
    static std::map<WORD, FileDialog*> open;
    return open;
}

FileDialog* Find(HWND dialog)
{
    const auto it = Open().find(dialog.value());
    return it == Open().end() ? nullptr : it->second;
}

UINT CallHook(FileDialog& d, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!d.hookReady || !(d.ofn->Flags & OFN_ENABLEHOOK) || !d.ofn->lpfnHook)
        return 0;
    return d.ofn->lpfnHook(d.dialog, message, wParam, lParam);
}

// ---- The current folder -------------------------------------------------------------------------

std::string CurrentDirectory()
{
    char buffer[260] = {};
    DosGetCurrentDirectory(0, buffer, sizeof buffer);
    std::string path(1, static_cast<char>('A' + DosGetCurrentDrive()));
    path += ":\\";
    path += buffer;
    return path;
}

bool IsDirectory(const std::string& path)
{
    const WORD attributes = DosGetAttributes(path.c_str());
    return attributes != 0xFFFF && (attributes & DOSATTR_DIRECTORY);
}

bool Exists(const std::string& path)
{
    const WORD attributes = DosGetAttributes(path.c_str());
    return attributes != 0xFFFF && !(attributes & DOSATTR_DIRECTORY);
}

bool IsReadOnly(const std::string& path)
{
    const WORD attributes = DosGetAttributes(path.c_str());
    return attributes != 0xFFFF && (attributes & DOSATTR_READONLY);
}

// Makes and removes the file, to learn whether it can be made.
bool CanCreate(const std::string& path)
{
    const HFILE f = _lcreat(path.c_str(), 0);
    if (f == HFILE_ERROR)
        return false;
    _lclose(f);
    DosDelete(path.c_str());
    return true;
}

// A name typed as a host path ("/home/me/a.tif") names the same file on the drive that holds it (here
// H:\a.tif); a pattern at its end stays a pattern.
std::string FromHostPath(const std::string& text)
{
    if (text.empty() || text.front() != '/')
        return text;
    const std::size_t cut = text.rfind('/');
    const std::string folder = cut == 0 ? "/" : text.substr(0, cut);
    const std::string rest = text.substr(cut + 1);
    std::string dos = win::kernel::DosPathOf(std::filesystem::path(folder));
    if (dos.empty())
        return text;
    return rest.empty() ? dos : JoinPath(dos, rest);
}

// The absolute DOS path of a name typed relative to the current folder; empty when it cannot be made
// (too long, or a drive that does not exist).
std::string FullPath(const std::string& name)
{
    char buffer[260] = {};
    if (DosFullPath(name.c_str(), buffer, sizeof buffer) != 0)
        return {};
    return buffer;
}

bool ChangeDirectory(const std::string& path)
{
    if (path.size() >= 2 && path[1] == ':') {
        char letter = path[0];
        if (letter >= 'a' && letter <= 'z')
            letter = static_cast<char>(letter - 'a' + 'A');
        if (letter < 'A' || letter > 'Z' || GetDriveType(letter - 'A') == 0)
            return false;
        const BYTE old = DosGetCurrentDrive();
        DosSetCurrentDrive(static_cast<BYTE>(letter - 'A'));
        if (path.size() > 2 && DosSetCurrentDirectory(path.c_str()) != 0) {
            DosSetCurrentDrive(old);
            return false;
        }
        return true;
    }
    return DosSetCurrentDirectory(path.c_str()) == 0;
}

std::string Lowered(std::string text)
{
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return text;
}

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

// ---- Filling the lists --------------------------------------------------------------------------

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
// folders inside the current one. Item data: the depth, and kChild for the folders inside.
constexpr LPARAM kChild = 0x1000;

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

// ---- Drawing the folder list ----------------------------------------------------------------------

constexpr int kFolderIconWidth = 16, kFolderIconHeight = 12, kIndent = 8;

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

// ---- The name field ------------------------------------------------------------------------------

// The name field takes Enter itself (the dialog passes it the key it asks about), so that Enter works
// while OK is disabled and the dialog can let the field lose the focus first.
LRESULT NameFieldProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam)
{
    const HWND dialog = GetParent(edit);
    FileDialog* d = Find(dialog);
    const WNDPROC base = d && d->editProc ? d->editProc : nullptr;
    if (!base)
        return DefWindowProc(edit, message, wParam, lParam);
    switch (message) {
    case WM_GETDLGCODE: {
        LRESULT code = CallWindowProc(base, edit, message, wParam, lParam);
        const auto* msg = reinterpret_cast<const MSG*>(lParam);
        if (msg && msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN)
            code |= DLGC_WANTALLKEYS;
        return code;
    }
    case WM_KEYDOWN:
        if (wParam == VK_RETURN) {
            PostMessage(dialog, kEnterInName, 0, 0);
            return 0;
        }
        break;
    case WM_CHAR:
        if (wParam == '\r' || wParam == '\n')
            return 0;
        break;
    default: break;
    }
    return CallWindowProc(base, edit, message, wParam, lParam);
}

// ---- Choosing a name ------------------------------------------------------------------------------

std::string Trimmed(std::string text)
{
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    const std::size_t last = text.find_last_not_of(' ');
    return text.substr(first, last - first + 1);
}

void SetPatterns(FileDialog& d, const std::string& patterns)
{
    d.patterns = SplitPatterns(patterns);
    if (d.patterns.empty())
        d.patterns.push_back("*.*");
}

void FocusName(FileDialog& d)
{
    const HWND edit = GetDlgItem(d.dialog, edt1);
    // While the dialog is being made, taking the focus would activate it before the hook has placed it.
    if (d.hookReady)
        SetFocus(edit);
    SendMessage(edit, EM_SETSEL, 0, MAKELPARAM(0, 0xFFFF));
}

// The directory part and the name part of a typed name.
void SplitTyped(const std::string& typed, std::string& directory, std::string& name)
{
    const std::size_t offset = NameOffset(typed);
    directory = typed.substr(0, offset);
    name = typed.substr(offset);
    // "x:" alone and "x:\" keep their separators; "dir\" loses its backslash.
    if (directory.size() > 1 && directory.back() == '\\' && !(directory.size() == 3 && directory[1] == ':'))
        directory.pop_back();
}

// Browses to a folder (and a pattern) that the user typed; false when the folder does not exist.
bool Browse(FileDialog& d, const std::string& directory, const std::string& pattern)
{
    if (!directory.empty() && !ChangeDirectory(directory))
        return false;
    if (!pattern.empty()) {
        d.customPattern = pattern;
        SetPatterns(d, pattern);
    }
    Refresh(d);
    SetDlgItemText(d.dialog, edt1, PatternText(d).c_str());
    FocusName(d);
    return true;
}

// Copies the result into the caller's record; false when it does not fit the buffer.
bool StoreResult(FileDialog& d, const std::string& result, std::size_t nameOffset, std::size_t extensionOffset,
                 const std::string& title)
{
    OPENFILENAME& ofn = *d.ofn;
    if (result.size() + 1 > ofn.nMaxFile)
        return false;
    std::memcpy(ofn.lpstrFile, result.c_str(), result.size() + 1);
    ofn.nFileOffset = static_cast<UINT>(nameOffset);
    ofn.nFileExtension = static_cast<UINT>(extensionOffset);
    if (ofn.lpstrFileTitle && ofn.nMaxFileTitle > 0) {
        const std::size_t n = std::min<std::size_t>(title.size(), ofn.nMaxFileTitle - 1);
        std::memcpy(ofn.lpstrFileTitle, title.data(), n);
        ofn.lpstrFileTitle[n] = '\0';
    }
    const HWND readOnly = GetDlgItem(d.dialog, chx1);
    if (readOnly && IsWindowVisible(readOnly)) {
        if (IsDlgButtonChecked(d.dialog, chx1))
            ofn.Flags |= OFN_READONLY;
        else
            ofn.Flags &= ~OFN_READONLY;
    }
    const auto type = SendDlgItemMessage(d.dialog, cmb1, CB_GETCURSEL, 0, 0);
    if (type >= 0)
        ofn.nFilterIndex = static_cast<DWORD>(type + 1);
    if (ofn.lpstrCustomFilter && ofn.nMaxCustFilter > 0 && !d.customPattern.empty()) {
        // The custom filter is "description\0pattern\0"; the description is kept.
        const std::size_t description = std::strlen(ofn.lpstrCustomFilter);
        if (description + 1 + d.customPattern.size() + 2 <= ofn.nMaxCustFilter) {
            std::memcpy(ofn.lpstrCustomFilter + description + 1, d.customPattern.c_str(), d.customPattern.size() + 1);
            ofn.lpstrCustomFilter[description + 1 + d.customPattern.size() + 1] = '\0';
        }
    }
    return true;
}

// The names chosen in a multiple-selection list, or none when the list's selection is not what the
// name field shows.
std::vector<std::string> SelectedNames(FileDialog& d, const std::string& typed)
{
    std::vector<std::string> names;
    const HWND list = GetDlgItem(d.dialog, lst1);
    const auto count = SendMessage(list, LB_GETSELCOUNT, 0, 0);
    if (count <= 0)
        return names;
    std::vector<int> items(static_cast<std::size_t>(count));
    SendMessage(list, LB_GETSELITEMS, static_cast<WPARAM>(count), reinterpret_cast<LPARAM>(items.data()));
    std::string joined;
    for (int item : items) {
        const auto length = SendMessage(list, LB_GETTEXTLEN, static_cast<WPARAM>(item), 0);
        std::string name(static_cast<std::size_t>(std::max<LRESULT>(length, 0)) + 1, '\0');
        SendMessage(list, LB_GETTEXT, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(name.data()));
        name.resize(static_cast<std::size_t>(std::max<LRESULT>(length, 0)));
        if (!joined.empty())
            joined += ' ';
        joined += name;
        names.push_back(name);
    }
    if (joined != typed)
        names.clear();
    return names;
}

void Finish(FileDialog& d, BOOL result)
{
    EndDialog(d.dialog, result);
}

bool TooLong(FileDialog& d, const std::string& path)
{
    Ask(d.dialog, path + "\nThis path is too long for the program; choose a shorter one.", MB_OK | MB_ICONEXCLAMATION);
    FocusName(d);
    return true;
}

// OK with several names chosen in the list (multiple selection).
void AcceptSeveral(FileDialog& d, const std::vector<std::string>& names)
{
    const std::string directory = CurrentDirectory();
    // Several names come back parted by blanks, so a name that holds one would come back as two.
    for (const std::string& name : names) {
        if (name.find(' ') != std::string::npos) {
            Ask(d.dialog, name + "\nThis name holds a blank, so it can only be chosen on its own.",
                MB_OK | MB_ICONEXCLAMATION);
            FocusName(d);
            return;
        }
    }
    if (d.ofn->Flags & OFN_FILEMUSTEXIST) {
        for (const std::string& name : names) {
            if (!Exists(JoinPath(directory, name))) {
                Ask(d.dialog, name + "\nThis file cannot be found.\nCheck the name and try again.",
                    MB_OK | MB_ICONEXCLAMATION);
                FocusName(d);
                return;
            }
        }
    }
    const std::string result = MultiSelectResult(directory, names);
    // The offset of the first name; there is no single extension.
    if (!StoreResult(d, result, directory.size() + 1, 0, names.front())) {
        TooLong(d, result);
        return;
    }
    if (CallHook(d, RegisteredMessages().fileOk, 0, reinterpret_cast<LPARAM>(d.ofn)))
        return;
    Finish(d, TRUE);
}

void OpenFolderItem(FileDialog& d, int index);

void OnOk(FileDialog& d)
{
    const OPENFILENAME& ofn = *d.ofn;
    // OK (or Enter) while the folder list has the focus opens the folder chosen there.
    const HWND folders = GetDlgItem(d.dialog, lst2);
    if (folders && GetFocus() == folders) {
        const auto index = SendMessage(folders, LB_GETCURSEL, 0, 0);
        if (index >= 0)
            OpenFolderItem(d, static_cast<int>(index));
        return;
    }
    std::string typed = Trimmed(ItemText(d.dialog, edt1));
    if (typed.empty()) {
        FocusName(d);
        return;
    }
    if (d.multi) {
        const std::vector<std::string> names = SelectedNames(d, typed);
        if (names.size() > 1) {
            AcceptSeveral(d, names);
            return;
        }
    }
    typed = FromHostPath(typed);
    std::string directory, name;
    SplitTyped(typed, directory, name);

    // A pattern filters the list; a folder or a drive is browsed into.
    if (HasWildcard(name)) {
        if (!Browse(d, directory, name)) {
            Ask(d.dialog, typed + "\nThis folder does not exist.\nCheck the path and try again.",
                MB_OK | MB_ICONEXCLAMATION);
            FocusName(d);
        }
        return;
    }
    if (name.empty() || name == "." || name == ".." || IsDirectory(typed)) {
        if (!Browse(d, name.empty() ? directory : typed, {})) {
            Ask(d.dialog, typed + "\nThis folder does not exist.\nCheck the path and try again.",
                MB_OK | MB_ICONEXCLAMATION);
            FocusName(d);
        }
        return;
    }
    if (!IsValidFileName(name)) {
        Ask(d.dialog, typed + "\nThis is not a valid file name.", MB_OK | MB_ICONEXCLAMATION);
        FocusName(d);
        return;
    }
    if (ofn.lpstrDefExt && *ofn.lpstrDefExt && name.find('.') == std::string::npos && !(ofn.Flags & OFN_NOVALIDATE)) {
        typed = WithDefaultExtension(typed, ofn.lpstrDefExt);
        SplitTyped(typed, directory, name);
    }
    const std::string full = FullPath(typed);
    if (full.empty()) {
        TooLong(d, typed);
        return;
    }
    const std::size_t nameOffset = NameOffset(full);
    const std::string folder = nameOffset > 3 ? full.substr(0, nameOffset - 1) : full.substr(0, nameOffset);
    if (!(ofn.Flags & OFN_NOVALIDATE)) {
        if ((ofn.Flags & OFN_PATHMUSTEXIST) && !IsDirectory(folder)) {
            Ask(d.dialog, full + "\nThis folder does not exist.\nCheck the path and try again.",
                MB_OK | MB_ICONEXCLAMATION);
            FocusName(d);
            return;
        }
        const bool exists = Exists(full);
        if (!exists && (ofn.Flags & OFN_FILEMUSTEXIST)) {
            Ask(d.dialog, full + "\nThis file cannot be found.\nCheck the name and try again.",
                MB_OK | MB_ICONEXCLAMATION);
            FocusName(d);
            return;
        }
        if (!exists && (ofn.Flags & OFN_CREATEPROMPT) &&
            Ask(d.dialog, full + "\nThis file does not exist.\nDo you want to create it?",
                MB_YESNO | MB_ICONQUESTION) != IDYES) {
            FocusName(d);
            return;
        }
        // A new file that Save As names must be one that can be made there.
        if (!exists && d.save && !(ofn.Flags & OFN_NOTESTFILECREATE) && !CanCreate(full)) {
            Ask(d.dialog, full + "\nThis file cannot be made.\nCheck that the folder can be written to.",
                MB_OK | MB_ICONEXCLAMATION);
            FocusName(d);
            return;
        }
        if (exists && (ofn.Flags & OFN_NOREADONLYRETURN) && IsReadOnly(full)) {
            Ask(d.dialog, full + "\nThis file is read-only.\nChoose another name.", MB_OK | MB_ICONEXCLAMATION);
            FocusName(d);
            return;
        }
    }
    const std::size_t extension = ExtensionOffset(full);
    if (ofn.lpstrDefExt && *ofn.lpstrDefExt) {
        const std::string ext = Lowered(full.substr(extension));
        std::string wanted = Lowered(ofn.lpstrDefExt);
        if (!wanted.empty() && wanted.front() == '.')
            wanted.erase(0, 1);
        if (extension < full.size() && ext != wanted)
            d.ofn->Flags |= OFN_EXTENSIONDIFFERENT;
        else
            d.ofn->Flags &= ~OFN_EXTENSIONDIFFERENT;
    }
    if (!StoreResult(d, full, nameOffset, extension, full.substr(nameOffset))) {
        TooLong(d, full);
        return;
    }
    // The hook may refuse the name or rewrite it; the overwrite question is asked on its final form.
    if (CallHook(d, RegisteredMessages().fileOk, 0, reinterpret_cast<LPARAM>(d.ofn)))
        return;
    if (d.save && (ofn.Flags & OFN_OVERWRITEPROMPT) && !(ofn.Flags & OFN_NOVALIDATE)) {
        const std::string chosen(ofn.lpstrFile, strnlen(ofn.lpstrFile, ofn.nMaxFile));
        if (Exists(chosen) && Ask(d.dialog, chosen + " already exists.\nDo you want to replace it?",
                                  MB_YESNO | MB_ICONEXCLAMATION) != IDYES) {
            FocusName(d);
            return;
        }
    }
    Finish(d, TRUE);
}

// Enter in the name field: the field first loses the focus, so that hooks that look at the name then
// (and enable OK) have acted, and then OK is pressed if it can be.
void OnEnterInName(FileDialog& d)
{
    const HWND edit = GetDlgItem(d.dialog, edt1);
    if (GetFocus() == edit) {
        const HWND list = GetDlgItem(d.dialog, lst1);
        SetFocus(list ? list : GetDlgItem(d.dialog, IDOK));
    }
    const HWND ok = GetDlgItem(d.dialog, IDOK);
    if (ok && !IsWindowEnabled(ok)) {
        MessageBeep(0);
        FocusName(d);
        return;
    }
    SendMessage(d.dialog, WM_COMMAND, IDOK, MAKELPARAM(ok.value(), BN_CLICKED));
}

// ---- Reacting to the controls ---------------------------------------------------------------------

void OnFileSelection(FileDialog& d, WORD code)
{
    const HWND list = GetDlgItem(d.dialog, lst1);
    if (code == LBN_SELCHANGE) {
        if (d.multi) {
            const auto count = SendMessage(list, LB_GETSELCOUNT, 0, 0);
            std::vector<int> items(static_cast<std::size_t>(std::max<LRESULT>(count, 0)));
            if (count > 0)
                SendMessage(list, LB_GETSELITEMS, static_cast<WPARAM>(count), reinterpret_cast<LPARAM>(items.data()));
            std::string joined;
            for (int item : items) {
                const auto length = SendMessage(list, LB_GETTEXTLEN, static_cast<WPARAM>(item), 0);
                std::string name(static_cast<std::size_t>(length) + 1, '\0');
                SendMessage(list, LB_GETTEXT, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(name.data()));
                name.resize(static_cast<std::size_t>(length));
                if (!joined.empty())
                    joined += ' ';
                joined += name;
            }
            if (!joined.empty())
                SetDlgItemText(d.dialog, edt1, joined.c_str());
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

void OnCommand(FileDialog& d, WPARAM id, LPARAM lParam)
{
    const WORD code = HIWORD(static_cast<DWORD>(lParam));
    switch (id) {
    case IDOK: OnOk(d); break;
    case IDCANCEL: Finish(d, FALSE); break;
    case lst1: OnFileSelection(d, code); break;
    case lst2: OnFolderList(d, code); break;
    case cmb1:
        if (code == CBN_SELCHANGE)
            OnTypeChange(d);
        break;
    case cmb2:
        if (code == CBN_SELCHANGE)
            OnDriveChange(d);
        break;
    case pshHelp:
        if (d.ofn->hwndOwner)
            SendMessage(d.ofn->hwndOwner, RegisteredMessages().help, d.dialog.value(), reinterpret_cast<LPARAM>(d.ofn));
        break;
    default: break;
    }
}

// ---- Start ----------------------------------------------------------------------------------------

void ShowOrHide(HWND dialog, int id, bool show)
{
    const HWND item = GetDlgItem(dialog, id);
    if (!item)
        return;
    ShowWindow(item, show ? SW_SHOW : SW_HIDE);
    EnableWindow(item, show);
}

void OnInit(FileDialog& d)
{
    OPENFILENAME& ofn = *d.ofn;
    if (ofn.lpstrTitle)
        SetWindowText(d.dialog, ofn.lpstrTitle);
    d.startDirectory = CurrentDirectory();

    // Where to start: the initial folder, else the folder of the name passed in.
    std::string initial = ofn.lpstrFile ? std::string(ofn.lpstrFile, strnlen(ofn.lpstrFile, ofn.nMaxFile)) : "";
    initial = FromHostPath(Trimmed(initial));
    std::string directory, name;
    SplitTyped(initial, directory, name);
    if (ofn.lpstrInitialDir && *ofn.lpstrInitialDir)
        ChangeDirectory(FromHostPath(ofn.lpstrInitialDir));
    if (!directory.empty())
        ChangeDirectory(directory);

    // The types: the custom pattern first when it is chosen (index 0), else the chosen pair.
    d.filters = ParseFilter(ofn.lpstrFilter);
    const HWND types = GetDlgItem(d.dialog, cmb1);
    for (const FilterEntry& f : d.filters)
        SendMessage(types, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(f.description.c_str()));
    std::size_t chosen = ofn.nFilterIndex > 0 ? ofn.nFilterIndex - 1 : 0;
    if (chosen >= d.filters.size())
        chosen = 0;
    std::string pattern;
    if (ofn.nFilterIndex == 0 && ofn.lpstrCustomFilter && *ofn.lpstrCustomFilter) {
        const char* custom = ofn.lpstrCustomFilter + std::strlen(ofn.lpstrCustomFilter) + 1;
        pattern = custom;
        d.customPattern = pattern;
    } else if (!d.filters.empty()) {
        pattern = d.filters[chosen].patterns;
    }
    if (!d.filters.empty())
        SendMessage(types, CB_SETCURSEL, static_cast<WPARAM>(chosen), 0);
    if (HasWildcard(name)) {
        pattern = name;
        name.clear();
    }
    SetPatterns(d, pattern.empty() ? std::string("*.*") : pattern);

    if (d.multi) {
        const HWND list = GetDlgItem(d.dialog, lst1);
        const DWORD style = static_cast<DWORD>(GetWindowLong(list, GWL_STYLE));
        if (!(style & (LBS_EXTENDEDSEL | LBS_MULTIPLESEL)))
            SetWindowLong(list, GWL_STYLE, static_cast<LONG>(style | LBS_EXTENDEDSEL));
    }
    ShowOrHide(d.dialog, chx1, !(ofn.Flags & OFN_HIDEREADONLY));
    if (!(ofn.Flags & OFN_HIDEREADONLY))
        CheckDlgButton(d.dialog, chx1, (ofn.Flags & OFN_READONLY) ? 1 : 0);
    if (!(ofn.Flags & OFN_SHOWHELP))
        ShowOrHide(d.dialog, pshHelp, false);

    const HWND edit = GetDlgItem(d.dialog, edt1);
    SendMessage(edit, EM_LIMITTEXT,
                static_cast<WPARAM>(std::min<DWORD>(ofn.nMaxFile > 1 ? ofn.nMaxFile - 1 : 255, 0x7FFE)), 0);
    d.editProc = GetWindowProc(edit);
    SetWindowProc(edit, NameFieldProc);
    Refresh(d);
    SetWindowText(edit, name.empty() ? PatternText(d).c_str() : name.c_str());
    FocusName(d);
}

BOOL FileDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    // The folder list measures its items while the dialog is being made, before it is known here.
    if (message == WM_MEASUREITEM && wParam == lst2) {
        auto* mis = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
        mis->itemHeight = std::max<UINT>(mis->itemHeight, kFolderIconHeight + 2);
        return TRUE;
    }
    if (message == WM_INITDIALOG) {
        auto* d = reinterpret_cast<FileDialog*>(lParam);
        d->dialog = dialog;
        Open()[dialog.value()] = d;
        OnInit(*d);
        d->hookReady = true;
        // What the hook does here stays: it runs after the dialog has set itself up.
        const BOOL hookFocus = CallHook(*d, WM_INITDIALOG, wParam, reinterpret_cast<LPARAM>(d->ofn));
        const HWND focus = GetFocus();
        if (!focus || !IsChild(dialog, focus) || hookFocus)
            FocusName(*d);
        return FALSE;
    }
    FileDialog* d = Find(dialog);
    if (!d)
        return FALSE;
    if (message == WM_DESTROY) {
        CallHook(*d, message, wParam, lParam);
        const HWND edit = GetDlgItem(dialog, edt1);
        if (edit && d->editProc)
            SetWindowProc(edit, d->editProc);
        d->hookReady = false;
        Open().erase(dialog.value());
        return FALSE;
    }
    // The hook sees every message first; non-zero means it handled it.
    // The hook's answer is the dialog's (for WM_CTLCOLOR, the brush).
    if (const UINT answer = CallHook(*d, message, wParam, lParam))
        return static_cast<BOOL>(answer);
    switch (message) {
    case WM_DRAWITEM:
        if (wParam != lst2)
            return FALSE;
        DrawFolderItem(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
        return TRUE;
    case WM_COMMAND: OnCommand(*d, wParam, lParam); return TRUE;
    case kEnterInName: OnEnterInName(*d); return TRUE;
    default: return FALSE;
    }
}

BOOL Run(OPENFILENAME* ofn, bool save)
{
    SetExtendedError(0);
    if (!ofn || ofn->lStructSize != sizeof(OPENFILENAME)) {
        SetExtendedError(CDERR_STRUCTSIZE);
        return FALSE;
    }
    if (!ofn->lpstrFile || ofn->nMaxFile == 0) {
        SetExtendedError(CDERR_INITIALIZATION);
        return FALSE;
    }
    if ((ofn->Flags & OFN_ENABLEHOOK) && !ofn->lpfnHook) {
        SetExtendedError(CDERR_NOHOOK);
        return FALSE;
    }
    RegisteredMessages();
    FileDialog d;
    d.ofn = ofn;
    d.save = save;
    d.multi = !save && (ofn->Flags & OFN_ALLOWMULTISELECT);
    const TemplateChoice choice = ChooseTemplate(ofn->Flags & OFN_ENABLETEMPLATE, ofn->Flags & OFN_ENABLETEMPLATEHANDLE,
                                                 ofn->hInstance, ofn->lpTemplateName,
                                                 d.multi ? MultiOpenTemplate()
                                                 : save  ? SaveTemplate()
                                                         : OpenTemplate());
    if (!choice.dialog)
        return FALSE;
    const HINSTANCE instance = (ofn->Flags & OFN_ENABLETEMPLATE) ? ofn->hInstance : HINSTANCE{};
    const int result =
        DialogBoxIndirectParam(instance, choice.dialog, ofn->hwndOwner, FileDialogProc, reinterpret_cast<LPARAM>(&d));
    ReleaseTemplate(choice);
    if (result == -1) {
        SetExtendedError(CDERR_DIALOGFAILURE);
        return FALSE;
    }
    if ((ofn->Flags & OFN_NOCHANGEDIR) && !d.startDirectory.empty())
        ChangeDirectory(d.startDirectory);
    return result == TRUE ? TRUE : FALSE;
}

} // namespace
} // namespace commdlg

extern "C" {

BOOL GetOpenFileName(OPENFILENAME* ofn)
{
    return commdlg::Run(ofn, false);
}

BOOL GetSaveFileName(OPENFILENAME* ofn)
{
    return commdlg::Run(ofn, true);
}

} // extern "C"
