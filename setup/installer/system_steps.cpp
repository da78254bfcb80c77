// Making the system know the installed product: the profile entries, the registration through the
// registration editor (with SHARE in AUTOEXEC.BAT), and the device-driver dialog with CONFIG.SYS.
#include "installer_steps.h"
#include "setup_ids.h"
#include "system_writes.h"

#include <shellapi.h>
#include <win/dos.h>

#include <cctype>
#include <cstring>

namespace setup {
namespace {

// Carries out the steps that make the system know the product, working on the shared State() with
// its destination, title and SETUP.INF data. WriteRegistration and Register meet in the file whose
// path is built here, so the writing has to come first for the product to be registered.
// WriteSystemEntries passes on the driver and profile rows. RunDriverDialog shows a list whose
// entries carry driver row numbers behind a tab; InstallDrivers reads them back, and the answer
// about restarting ends up in State().reboot.
std::string RegistrationFile()
{
    return JoinPath(State().destination, State().title + ".REG");
}

std::string SystemIni()
{
    return JoinPath(SystemDirectories().windows, "SYSTEM.INI");
}

BOOL NoteProc(HWND dialog, UINT message, WPARAM, LPARAM)
{
    if (message == WM_INITDIALOG) {
        PlaceDialog(dialog);
        return TRUE;
    }
    return FALSE;
}

// Shows the note `dialog` while the registration editor is started on `file`.
void RunRegistrationEditor(HWND owner, WORD dialog, const std::string& file)
{
    HWND note = CreateDialog(State().instance, MAKEINTRESOURCE(dialog), owner, NoteProc);
    ShowWindow(note, SW_SHOWNORMAL);
    // Paints the note at once. No message loop runs in this function, so a waiting WM_PAINT would
    // not be handled before DestroyWindow.
    UpdateWindow(note);
    const std::string command = "regedit -s " + file;
    WinExec(command.c_str(), SW_HIDE);
    DestroyWindow(note);
}

bool Lacks(LPCSTR key)
{
    char value[260];
    LONG size = sizeof value;
    // Only success or failure matters; the value read is not used. Any error counts as a missing
    // key.
    return RegQueryValue(HKEY_CLASSES_ROOT, key, value, &size) != 0;
}

// ---- Device drivers ----------------------------------------------------------------------------------

std::string Upper(std::string text)
{
    for (char& c : text)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

std::string ListText(HWND list, int index)
{
    const LRESULT length = SendMessage(list, LB_GETTEXTLEN, WPARAM(index), 0);
    // LB_GETTEXTLEN answers with a negative value for an index that does not exist.
    if (length < 0)
        return {};
    // One character more than the length, because LB_GETTEXT also writes the closing zero. The
    // resize below then cuts the string at that zero.
    std::string text(std::size_t(length) + 1, '\0');
    SendMessage(list, LB_GETTEXT, WPARAM(index), reinterpret_cast<LPARAM>(text.data()));
    text.resize(std::strlen(text.c_str()));
    return text;
}

void FillDriverList(HWND dialog)
{
    HWND list = GetDlgItem(dialog, IDC_DRV_LIST);
    int stop = 240;
    SendMessage(list, LB_SETTABSTOPS, 1, reinterpret_cast<LPARAM>(&stop));
    const std::vector<DriverRow>& rows = State().info.drivers;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const std::string name = Upper(rows[i].file.displayName);
        // Rows with the same display name, ignoring case, share one entry. Rows 0 "Scanner A", 1
        // "Scanner B" and 2 "SCANNER A" give "Scanner A\t0;2" and "Scanner B\t1".
        int found = -1;
        const int count = int(SendMessage(list, LB_GETCOUNT, 0, 0));
        for (int e = 0; e < count && found < 0; ++e) {
            const std::string text = ListText(list, e);
            // Compares only the part before the tab, since the row numbers behind it differ.
            if (Upper(text.substr(0, text.find('\t'))) == name)
                found = e;
        }
        std::string text;
        if (found < 0) {
            text = rows[i].file.displayName + "\t" + std::to_string(i);
        } else {
            // The old text must be read before the entry is deleted. A list box cannot change an
            // entry in place, so it is removed and added again, and positions may shift; that is
            // why the search starts afresh for each row.
            text = ListText(list, found) + ";" + std::to_string(i);
            SendMessage(list, LB_DELETESTRING, WPARAM(found), 0);
        }
        SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
    }
    SendMessage(list, LB_SETCURSEL, 0, 0);
    EnableWindow(GetDlgItem(dialog, IDC_DRV_INSTALL), SendMessage(list, LB_GETCOUNT, 0, 0) > 0);
    CheckDlgButton(dialog, IDC_DRV_CONFIG, 1);
}

// Installs every row of one list entry; false when one of them failed.
bool InstallDrivers(HWND dialog, const std::string& entry)
{
    Installer& s = State();
    std::vector<unsigned> numbers;
    // For "Scanner A\t0;2" the scan starts at the tab, takes "0" up to the ";", then "2" up to the
    // end, where `next` is npos and stops the loop.
    std::size_t at = entry.find('\t');
    while (at != std::string::npos && at < entry.size()) {
        const std::size_t next = entry.find_first_of("\t;,", at + 1);
        const std::string token = entry.substr(at + 1, next == std::string::npos ? std::string::npos : next - at - 1);
        // The digit test keeps std::stoul from throwing on a token that does not start with a
        // number.
        if (!token.empty() && std::isdigit(static_cast<unsigned char>(token[0])))
            numbers.push_back(unsigned(std::stoul(token)));
        at = next;
    }
    const bool config = IsDlgButtonChecked(dialog, IDC_DRV_CONFIG);
    // Rows are installed in list order and the first failure ends the work; those already
    // installed stay, along with their CONFIG.SYS lines.
    for (unsigned n : numbers) {
        if (n >= s.info.drivers.size())
            return false;
        DriverRow& row = s.info.drivers[n];
        if (InstallOne(dialog, row.file) != FileOutcome::Installed)
            return false;
        // Has to follow InstallOne, because installedDir is empty until the file is installed.
        if (row.configSys && config)
            AddDeviceToConfig(JoinPath(row.file.installedDir, row.file.dstName), row.parameters);
    }
    // An entry without row numbers installed nothing and counts as a failure.
    return !numbers.empty();
}

BOOL RebootProc(HWND dialog, UINT message, WPARAM wParam, LPARAM)
{
    switch (message) {
    case WM_INITDIALOG: PlaceDialog(dialog); return TRUE;
    case WM_COMMAND:
        if (wParam == IDOK || wParam == IDCANCEL)
            EndDialog(dialog, int(wParam));
        return TRUE;
    default: return FALSE;
    }
}

void OnInstall(HWND dialog)
{
    HWND list = GetDlgItem(dialog, IDC_DRV_LIST);
    const LRESULT selected = SendMessage(list, LB_GETCURSEL, 0, 0);
    // A negative index means that nothing is selected, and the dialog then stays open.
    if (selected < 0)
        return;
    const std::string entry = ListText(list, int(selected));
    HCURSOR old = SetCursor(LoadCursor(nullptr, IDC_WAIT));
    const bool ok = InstallDrivers(dialog, entry);
    SetCursor(old);
    if (!ok)
        Message(dialog, MB_OK | MB_ICONINFORMATION | MB_TASKMODAL, IDS_DRIVERFAILED);
    else
        State().reboot = DialogBox(State().instance, MAKEINTRESOURCE(DLG_REBOOT), dialog, RebootProc) == IDOK;
    // The dialog closes after a failure too, so another attempt needs the dialog to be opened
    // again.
    EndDialog(dialog, IDOK);
}

BOOL DriversProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG:
        PlaceDialog(dialog);
        FillDriverList(dialog);
        return TRUE;
    case WM_COMMAND:
        switch (wParam) {
        case IDC_DRV_LIST:
            // The control number is taken from the whole of wParam and the notification code from
            // the high word of lParam, which is the 16-bit layout of WM_COMMAND.
            if (HIWORD(lParam) == LBN_SELCHANGE)
                EnableWindow(GetDlgItem(dialog, IDC_DRV_INSTALL),
                             SendDlgItemMessage(dialog, IDC_DRV_LIST, LB_GETCURSEL, 0, 0) >= 0);
            else if (HIWORD(lParam) == LBN_DBLCLK)
                OnInstall(dialog);
            return TRUE;
        case IDC_DRV_INSTALL: OnInstall(dialog); return TRUE;
        case IDOK:
        case IDCANCEL: EndDialog(dialog, IDOK); return TRUE;
        }
        return FALSE;
    default: return FALSE;
    }
}

} // namespace

void WriteRegistration()
{
    // A file that cannot be written is passed over: the registration then has nothing to give the editor.
    WriteRegistrationFile(RegistrationFile().c_str(), State().info, State().destination);
}

void WriteSystemEntries()
{
    const std::string systemIni = SystemIni();
    WriteSystemIniDrivers(State().info, systemIni.c_str());
    WriteProfileRows(State().info, systemIni.c_str(), State().destination);
}

void Register(HWND owner)
{
    HCURSOR old = SetCursor(LoadCursor(nullptr, IDC_WAIT));
    const std::string ole = JoinPath(State().destination, "OLE2.REG");
    // The OLE entries are registered only when OLE2.REG is in the destination and at least one of
    // the two root keys is missing, so a system that has both keeps its own.
    if (DosGetAttributes(ole.c_str()) != DOSATTR_MISSING && (Lacks("CLSID") || Lacks("Interface")))
        RunRegistrationEditor(owner, DLG_REGOLE, ole);
    AddShareToAutoexec();
    const std::string file = RegistrationFile();
    // The file exists only if it was written beforehand; without it the product's registration is
    // skipped silently.
    if (DosGetAttributes(file.c_str()) != DOSATTR_MISSING)
        RunRegistrationEditor(owner, DLG_REGAPP, file);
    SetCursor(old);
}

void RunDriverDialog(HWND owner)
{
    DialogBox(State().instance, MAKEINTRESOURCE(DLG_DRIVERS), owner, DriversProc);
}

} // namespace setup
