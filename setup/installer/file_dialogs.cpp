// The questions of the file copy: the disk prompt, a copy elsewhere, a copy in use and a version conflict
// with both files' version information side by side.
#include "installer_steps.h"
#include "setup_ids.h"

#include <ver.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

namespace setup {
namespace {

// What the open dialog shows; one question is open at a time.
struct Question {
    std::string diskLabel, name, dest, current, path, existing, temporary;
    UINT reasonId = 0;
    int checked = 0;
} g_question;

void OpenQuestion(HWND dialog)
{
    PlaceDialog(dialog);
    MessageBeep(0);
}

BOOL ChangeDiskProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG:
        OpenQuestion(dialog);
        SetDlgItemText(dialog, IDC_DISKLABEL, g_question.diskLabel.c_str());
        SendDlgItemMessage(dialog, IDC_SOURCE, EM_LIMITTEXT, 120, 0);
        SetDlgItemText(dialog, IDC_SOURCE, State().sourceRoot.c_str());
        return TRUE;
    case WM_COMMAND:
        if (wParam == IDC_SOURCE && HIWORD(lParam) == EN_CHANGE) {
            EnableWindow(GetDlgItem(dialog, IDOK), GetWindowTextLength(GetDlgItem(dialog, IDC_SOURCE)) > 0);
        } else if (wParam == IDOK) {
            char text[128] = {};
            GetDlgItemText(dialog, IDC_SOURCE, text, sizeof text);
            std::string root = Trimmed(text);
            if (root.empty())
                return TRUE;
            if (root.back() != '\\' && root.back() != ':')
                root += '\\';
            State().sourceRoot = root;
            EndDialog(dialog, IDOK);
        } else if (wParam == IDCANCEL && ConfirmCancel(dialog)) {
            EndDialog(dialog, IDCANCEL);
        }
        return TRUE;
    default: return FALSE;
    }
}

constexpr WORD kSameNameButtons[] = {IDC_SN_DELETE, IDC_SN_KEEP, IDC_SN_REPLACE, IDC_SN_SKIP, IDC_SN_ABORT};

BOOL SameNameProc(HWND dialog, UINT message, WPARAM wParam, LPARAM)
{
    switch (message) {
    case WM_INITDIALOG:
        OpenQuestion(dialog);
        SetDlgItemText(dialog, IDC_SN_NAME, g_question.name.c_str());
        SetDlgItemText(dialog, IDC_SN_DEST, g_question.dest.c_str());
        SetDlgItemText(dialog, IDC_SN_CURRENT, g_question.current.c_str());
        CheckRadioButton(dialog, IDC_SN_DELETE, IDC_SN_ABORT, IDC_SN_KEEP);
        return TRUE;
    case WM_COMMAND:
        if (wParam == IDOK) {
            for (WORD id : kSameNameButtons)
                if (IsDlgButtonChecked(dialog, id))
                    g_question.checked = id;
            if (g_question.checked != IDC_SN_ABORT || ConfirmCancel(dialog))
                EndDialog(dialog, g_question.checked);
        }
        return TRUE;
    default: return FALSE;
    }
}

BOOL InUseProc(HWND dialog, UINT message, WPARAM wParam, LPARAM)
{
    switch (message) {
    case WM_INITDIALOG:
        OpenQuestion(dialog);
        SetDlgItemText(dialog, IDC_IU_PATH, g_question.path.c_str());
        CheckRadioButton(dialog, IDC_IU_ABORT, IDC_IU_SKIP, IDC_IU_RETRY);
        return TRUE;
    case WM_COMMAND:
        if (wParam == IDC_IU_TASKS) {
            WinExec("TASKMAN.EXE", SW_SHOWNORMAL);
        } else if (wParam == IDOK) {
            int checked = IDC_IU_RETRY;
            for (WORD id : {IDC_IU_ABORT, IDC_IU_RETRY, IDC_IU_SKIP})
                if (IsDlgButtonChecked(dialog, id))
                    checked = id;
            if (checked != IDC_IU_ABORT || ConfirmCancel(dialog))
                EndDialog(dialog, checked);
        }
        return TRUE;
    default: return FALSE;
    }
}

// The other list of the conflict dialog takes this one's selection and top line.
void FollowList(HWND dialog, WORD from)
{
    HWND source = GetDlgItem(dialog, from);
    HWND other = GetDlgItem(dialog, from == IDC_CF_EXISTING ? IDC_CF_NEW : IDC_CF_EXISTING);
    const LRESULT selection = SendMessage(source, LB_GETCURSEL, 0, 0);
    if (SendMessage(other, LB_GETCURSEL, 0, 0) != selection)
        SendMessage(other, LB_SETCURSEL, WPARAM(selection), 0);
    const LRESULT top = SendMessage(source, LB_GETTOPINDEX, 0, 0);
    if (SendMessage(other, LB_GETTOPINDEX, 0, 0) != top)
        SendMessage(other, LB_SETTOPINDEX, WPARAM(top), 0);
}

// The lists tell their dialog of every scroll before they scroll, so the two keep the same top line.
WNDPROC g_listProc = nullptr;
LRESULT ConflictListProc(HWND list, UINT message, WPARAM wParam, LPARAM lParam)
{
    const LRESULT result = CallWindowProc(g_listProc, list, message, wParam, lParam);
    if (message == WM_VSCROLL || message == WM_KEYDOWN)
        PostMessage(GetParent(list), WM_COMMAND, GetDlgCtrlID(list), MAKELPARAM(list.value(), LBN_SELCHANGE));
    return result;
}

BOOL ConflictProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG:
        OpenQuestion(dialog);
        SetDlgItemText(dialog, IDC_CF_NAME, g_question.name.c_str());
        SetDlgItemText(dialog, IDC_CF_REASON, g_question.reasonId ? LoadText(g_question.reasonId).c_str() : "");
        ListVersionInformation(GetDlgItem(dialog, IDC_CF_EXISTING), g_question.existing);
        ListVersionInformation(GetDlgItem(dialog, IDC_CF_NEW), g_question.temporary);
        for (WORD id : {IDC_CF_EXISTING, IDC_CF_NEW}) {
            HWND list = GetDlgItem(dialog, id);
            g_listProc = SetWindowProc(list, ConflictListProc);
        }
        return TRUE;
    case WM_COMMAND:
        switch (wParam) {
        case IDC_CF_EXISTING:
        case IDC_CF_NEW:
            if (HIWORD(lParam) == LBN_SELCHANGE)
                FollowList(dialog, WORD(wParam));
            return TRUE;
        case IDC_CF_INSTALL:
        case IDC_CF_KEEP: EndDialog(dialog, int(wParam)); return TRUE;
        case IDC_CF_ABORT:
            if (ConfirmCancel(dialog))
                EndDialog(dialog, IDC_CF_ABORT);
            return TRUE;
        }
        return FALSE;
    default: return FALSE;
    }
}

const char* FileOs(DWORD os)
{
    switch (os) {
    case VOS_DOS: return "DOS";
    case VOS_DOS_WINDOWS16: return "Windows 3.0 or later under DOS";
    case VOS_DOS_WINDOWS32: return "Windows-32 under DOS";
    case VOS_OS216: return "OS/2-16";
    case VOS_OS216_PM16: return "OS/2-16 PM-16";
    case VOS_OS232: return "OS/2-32";
    case VOS_OS232_PM32: return "OS/2-32 PM-32";
    case VOS_NT: return "Windows NT";
    case VOS_NT_WINDOWS32: return "Windows-32 under Windows-NT";
    default: return "Unknown";
    }
}

std::string FileType(DWORD type, DWORD subtype)
{
    constexpr const char* kDrivers[] = {"Printer", "Keyboard", "Language",    "Display", "Mouse",
                                        "Network", "System",   "Installable", "Sound",   "Communication"};
    constexpr const char* kFonts[] = {"Raster", "Vector", "TrueType"};
    if (type >> 16)
        return "Unknown";
    switch (type) {
    case VFT_APP: return "Application";
    case VFT_DLL: return "Dynamic-link library";
    case VFT_DRV:
        return std::string("Device driver (") +
               (subtype >= 1 && subtype <= 10 && !(subtype >> 16) ? kDrivers[subtype - 1] : "Unknown") + ")";
    case VFT_FONT:
        return std::string("Font (") + (subtype >= 1 && subtype <= 3 ? kFonts[subtype - 1] : "Unknown") + ")";
    case VFT_VXD: return "Virtual device (" + std::to_string(subtype) + ")";
    case VFT_STATIC_LIB: return "Static-link library";
    default: return "Unknown";
    }
}

std::string FileFlags(DWORD flags)
{
    if (flags == 0)
        return "No flags";
    std::string text;
    const std::pair<DWORD, const char*> kFlags[] = {{VS_FF_DEBUG, "Debug "},       {VS_FF_PRERELEASE, "Pre-release "},
                                                    {VS_FF_PATCHED, "Patched "},   {VS_FF_PRIVATEBUILD, "Private "},
                                                    {VS_FF_INFOINFERRED, "Info "}, {VS_FF_SPECIALBUILD, "Special "}};
    for (const auto& [bit, name] : kFlags)
        if (flags & bit)
            text += name;
    return text;
}

std::string Version(DWORD ms, DWORD ls)
{
    char text[48];
    std::snprintf(text, sizeof text, "%d.%d.%d.%d", int(HIWORD(ms)), int(LOWORD(ms)), int(HIWORD(ls)), int(LOWORD(ls)));
    return text;
}

} // namespace

void ListVersionInformation(HWND list, const std::string& path)
{
    const VersionLibrary& ver = State().ver;
    SendMessage(list, LB_RESETCONTENT, 0, 0);
    DWORD handle = 0;
    const DWORD size = ver.infoSize(path.c_str(), &handle);
    if (size == 0)
        return;
    std::vector<BYTE> info(size);
    if (!ver.info(path.c_str(), handle, size, info.data()))
        return;
    auto add = [&](const std::string& line) {
        SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line.c_str()));
    };
    void* value = nullptr;
    UINT length = 0;
    if (!ver.queryValue(info.data(), "\\", &value, &length) || length < sizeof(VS_FIXEDFILEINFO)) {
        add("Version information is not available.");
        return;
    }
    VS_FIXEDFILEINFO fixed;
    std::memcpy(&fixed, value, sizeof fixed);
    SendMessage(list, WM_SETREDRAW, FALSE, 0);
    std::vector<std::string> labels;
    auto line = [&](const std::string& label, const std::string& text) {
        labels.push_back(label + ":");
        add(label + ":\t" + text);
    };
    line("File version", Version(fixed.dwFileVersionMS, fixed.dwFileVersionLS));
    line("Product version", Version(fixed.dwProductVersionMS, fixed.dwProductVersionLS));
    line("File flags", FileFlags(fixed.dwFileFlags));
    line("Operating sys", FileOs(fixed.dwFileOS));
    line("File type", FileType(fixed.dwFileType, fixed.dwFileSubtype));
    // Without a translation the strings are looked for under U.S. English in the Windows code page.
    WORD language = 0x0409, codePage = 0x04E4;
    if (ver.queryValue(info.data(), "\\VarFileInfo\\Translation", &value, &length) && length >= 4) {
        const BYTE* t = static_cast<const BYTE*>(value);
        language = WORD(t[0] | (t[1] << 8));
        codePage = WORD(t[2] | (t[3] << 8));
        char name[128] = {};
        ver.languageName(language, name, sizeof name);
        line("Language", name);
    } else {
        line("Language", "Unknown");
    }
    constexpr std::pair<const char*, const char*> kStrings[] = {
        {"Company", "CompanyName"},        {"Description", "FileDescription"},   {"File version", "FileVersion"},
        {"Internal name", "InternalName"}, {"Copyright", "LegalCopyright"},      {"Trademarks", "LegalTrademarks"},
        {"Product name", "ProductName"},   {"Product version", "ProductVersion"}};
    for (const auto& [label, key] : kStrings) {
        char query[64];
        std::snprintf(query, sizeof query, "\\StringFileInfo\\%04x%04x\\%s", language, codePage, key);
        const bool found =
            ver.queryValue(info.data(), query, &value, &length) && length > 1 && *static_cast<const char*>(value);
        line(label, found ? std::string(static_cast<const char*>(value)) : "Unknown");
    }
    // One tab stop behind the widest label, in dialog units.
    HDC dc = GetDC(list);
    HFONT font(WORD(SendMessage(list, WM_GETFONT, 0, 0)));
    if (!font)
        font = HFONT(WORD(SendMessage(GetParent(list), WM_GETFONT, 0, 0)));
    const HFONT old = font ? SelectObject(dc, font) : HFONT();
    int widest = 0;
    for (const std::string& label : labels) {
        SIZE s{};
        GetTextExtentPoint(dc, label.c_str(), int(label.size()), &s);
        widest = std::max<int>(widest, s.cx);
    }
    // The list counts its stops in quarters of its own font's average character width.
    TEXTMETRIC metrics{};
    GetTextMetrics(dc, &metrics);
    if (font)
        SelectObject(dc, old);
    ReleaseDC(list, dc);
    const int unit = std::max<int>(1, metrics.tmAveCharWidth);
    int stop = (widest * 4 + unit - 1) / unit + 6;
    SendMessage(list, LB_SETTABSTOPS, 1, reinterpret_cast<LPARAM>(&stop));
    SendMessage(list, LB_SETHORIZONTALEXTENT, WPARAM(GetSystemMetrics(SM_CXSCREEN) * 2), 0);
    SendMessage(list, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(list, nullptr, TRUE);
}

bool ChangeDisk(HWND owner, const std::string& diskLabel)
{
    g_question.diskLabel = diskLabel;
    return DialogBox(State().instance, MAKEINTRESOURCE(DLG_CHANGEDISK), owner, ChangeDiskProc) == IDOK;
}

SameNameChoice AskSameName(HWND owner, const std::string& name, const std::string& dest, const std::string& current)
{
    g_question.name = name;
    g_question.dest = dest;
    g_question.current = current;
    switch (DialogBox(State().instance, MAKEINTRESOURCE(DLG_SAMENAME), owner, SameNameProc)) {
    case IDC_SN_DELETE: return SameNameChoice::Install;
    case IDC_SN_KEEP: return SameNameChoice::InstallAndKeep;
    case IDC_SN_REPLACE: return SameNameChoice::InstallHere;
    case IDC_SN_SKIP: return SameNameChoice::Skip;
    default: return SameNameChoice::Abort;
    }
}

InUseChoice AskInUse(HWND owner, const std::string& path)
{
    g_question.path = path;
    switch (DialogBox(State().instance, MAKEINTRESOURCE(DLG_INUSE), owner, InUseProc)) {
    case IDC_IU_RETRY: return InUseChoice::Again;
    case IDC_IU_SKIP: return InUseChoice::Skip;
    default: return InUseChoice::Abort;
    }
}

ConflictChoice AskConflict(HWND owner, const std::string& name, UINT reasonId, const std::string& existing,
                           const std::string& temporary)
{
    g_question.name = name;
    g_question.reasonId = reasonId;
    g_question.existing = existing;
    g_question.temporary = temporary;
    switch (DialogBox(State().instance, MAKEINTRESOURCE(DLG_CONFLICT), owner, ConflictProc)) {
    case IDC_CF_INSTALL: return ConflictChoice::Install;
    case IDC_CF_KEEP: return ConflictChoice::Keep;
    default: return ConflictChoice::Abort;
    }
}

} // namespace setup
