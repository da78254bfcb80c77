// Choosing a name in the Open and Save As dialogs: what OK does with the typed name (a pattern, a folder, one
// file or several), the checks made before a name is given back, and the result in the caller's record.
#include "file_dialog.h"
#include "folders.h"

#include <algorithm>
#include <cstring>

namespace commdlg {
namespace {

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
    std::vector<std::string> names = SelectedFileNames(d);
    if (NameListText(names) != typed)
        names.clear();
    return names;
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
    // Typed names are names in the current folder.
    for (const std::string& name : names) {
        if (!IsValidFileName(name) || HasWildcard(name) || NameOffset(name) != 0) {
            Ask(d.dialog, name + "\nThis is not a valid file name.", MB_OK | MB_ICONEXCLAMATION);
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

} // namespace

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
    // Quotes hold names that have blanks: several of them in a multiple selection, or one name.
    const std::vector<std::string> quoted = QuotedNames(typed);
    if (d.multi && quoted.size() > 1) {
        AcceptSeveral(d, quoted);
        return;
    }
    if (quoted.size() == 1)
        typed = quoted.front();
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

} // namespace commdlg
