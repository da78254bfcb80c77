// The Open and Save As dialogs: the record of each open dialog, the caller's template and hook, the name field,
// the dialog procedure, and GetOpenFileName and GetSaveFileName.
#include "file_dialog.h"
#include "file_templates.h"
#include "folders.h"

#include <algorithm>
#include <cstring>
#include <map>

namespace commdlg {
namespace {

OpenDialogs<FileDialog>& Open()
{
    static OpenDialogs<FileDialog> open;
    return open;
}

} // namespace

UINT CallHook(FileDialog& d, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!d.hookReady || !(d.ofn->Flags & OFN_ENABLEHOOK) || !d.ofn->lpfnHook)
        return 0;
    return d.ofn->lpfnHook(d.dialog, message, wParam, lParam);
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

namespace {

// ---- The name field ------------------------------------------------------------------------------

// The name field takes Enter itself (the dialog passes it the key it asks about), so that Enter works
// while OK is disabled and the dialog can let the field lose the focus first.
LRESULT NameFieldProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam)
{
    const HWND dialog = GetParent(edit);
    FileDialog* d = Open().find(dialog);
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
        Open().add(dialog, *d);
        OnInit(*d);
        d->hookReady = true;
        // What the hook does here stays: it runs after the dialog has set itself up.
        const bool hookFocus = CallHook(*d, WM_INITDIALOG, wParam, reinterpret_cast<LPARAM>(d->ofn)) != 0;
        const HWND focus = GetFocus();
        if (!focus || !IsChild(dialog, focus) || hookFocus)
            FocusName(*d);
        return FALSE;
    }
    FileDialog* d = Open().find(dialog);
    if (!d)
        return FALSE;
    if (Open().ending(*d, message, wParam, lParam)) {
        // The name field gets its own procedure back once the hook has seen the dialog go.
        const HWND edit = GetDlgItem(dialog, edt1);
        if (message == WM_DESTROY && edit && d->editProc)
            SetWindowProc(edit, d->editProc);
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
