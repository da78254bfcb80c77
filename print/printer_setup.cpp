// The Printer Setup dialog: the installed printers of WIN.INI, one entry a port, and the driver's own set-up
// through ExtDeviceMode (or the older DeviceMode), which rebuilds the working record.
#include "prt.h"

#include "qivmisc.h"

#include <cstring>
#include <vector>

namespace prt {

namespace {

struct SetupState {
    HGLOBAL working{};
    bool fromCaller = false;
    bool created = false; // the dialog made the record, and its calibration block, from nothing
    WORD mode = 0;
};
SetupState g_ps;

std::string HiddenPart(HWND list, int index)
{
    const auto length = SendMessage(list, LB_GETTEXTLEN, static_cast<WPARAM>(index), 0);
    if (length <= 0)
        return {};
    std::vector<char> text(static_cast<size_t>(length) + 1, 0);
    SendMessage(list, LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
    const std::string s = text.data();
    const std::size_t tab = s.find('\t');
    return tab == std::string::npos ? std::string() : s.substr(tab + 1);
}

bool SameText(const std::string& a, const std::string& b)
{
    return lstrcmpi(a.c_str(), b.c_str()) == 0;
}

void FillList(HWND dlg)
{
    const HWND list = GetDlgItem(dlg, IDC_LIST);
    char names[kDeviceNamesBytes] = {};
    int got = GetProfileString("devices", nullptr, "", names, sizeof names);
    if (got == static_cast<int>(sizeof names) - 2) {
        Message(MSG_TOOMANY);
        // The last name was cut: drop it.
        int end = got - 1;
        while (end > 0 && names[end - 1])
            --end;
        names[end] = '\0';
    }
    char nullPort[kNullPortBytes] = {};
    GetProfileString("windows", "NullPort", "", nullPort, sizeof nullPort);
    SendMessage(list, WM_SETREDRAW, FALSE, 0);
    SendMessage(list, LB_RESETCONTENT, 0, 0);
    for (const char* name = names; *name; name += std::strlen(name) + 1) {
        char value[kPrinterEntryBytes] = {};
        GetProfileString("devices", name, "", value, sizeof value);
        const std::string v = value;
        const std::size_t comma = v.find(',');
        if (comma == std::string::npos)
            continue;
        const std::string driver = v.substr(0, comma);
        std::size_t start = comma + 1;
        while (start <= v.size()) {
            const std::size_t next = v.find(',', start);
            const std::string port = v.substr(start, next == std::string::npos ? std::string::npos : next - start);
            if (!port.empty() && !((g_ps.mode & 1) && SameText(port, nullPort))) {
                char visible[160] = {};
                wsprintf(visible, LoadText(IDS_ON).c_str(), name, port.c_str());
                std::string entry = visible;
                entry.append("\t").append(name).append("=").append(driver).append(",").append(port);
                SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry.c_str()));
            }
            if (next == std::string::npos)
                break;
            start = next + 1;
        }
    }
    if (SendMessage(list, LB_GETCOUNT, 0, 0) > 0) {
        SendMessage(dlg, PSM_SELECTPRINTER, 0, 0);
        SendMessage(list, WM_SETREDRAW, TRUE, 0);
        InvalidateRect(list, nullptr, TRUE);
    } else {
        SendMessage(list, WM_SETREDRAW, TRUE, 0);
        Message(MSG_NOPRINTER);
        PostMessage(dlg, WM_COMMAND, IDCANCEL, 0);
    }
}

void ShowSelected(HWND dlg)
{
    const HWND list = GetDlgItem(dlg, IDC_LIST);
    const auto index = SendMessage(list, LB_GETCURSEL, 0, 0);
    if (index < 0)
        return;
    const PrinterEntry e = SplitEntry(HiddenPart(list, static_cast<int>(index)), false);
    char line[160] = {};
    wsprintf(line, LoadText(IDS_ON).c_str(), e.device.c_str(), e.port.c_str());
    SetDlgItemText(dlg, IDC_CURRENT, line);
}

void SelectPrinter(HWND dlg)
{
    const HWND list = GetDlgItem(dlg, IDC_LIST);
    char def[kPrinterEntryBytes] = {};
    GetProfileString("windows", "device", "", def, sizeof def);
    const PrinterEntry d = SplitEntry(def, false);
    std::string device, port;
    if (const auto* rec = static_cast<const PRTPARAM*>(GlobalLock(g_ps.working))) {
        device = DeviceName(*rec);
        port = std::string(rec->szPort, prt::FieldLength(rec->szPort, sizeof rec->szPort));
        GlobalUnlock(g_ps.working);
    }
    const int count = static_cast<int>(SendMessage(list, LB_GETCOUNT, 0, 0));
    int fallback = -1;
    for (int i = 0; i < count; ++i) {
        const PrinterEntry e = SplitEntry(HiddenPart(list, i), false);
        if (fallback < 0 && SameText(e.device, d.device) && SameText(e.port, d.port))
            fallback = i;
        if (SameText(e.device, device) && SameText(e.port, port)) {
            SendMessage(list, LB_SETCURSEL, static_cast<WPARAM>(i), 0);
            ShowSelected(dlg);
            return;
        }
    }
    SendMessage(list, LB_SETCURSEL, static_cast<WPARAM>(fallback < 0 ? 0 : fallback), 0);
    ShowSelected(dlg);
}

HGLOBAL NewRecord(DWORD tail)
{
    return GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, static_cast<DWORD>(PRTPARAM_FIXED) +
                                                          std::max<DWORD>(tail, static_cast<DWORD>(PRT_DEVICE_CHARS)));
}

// Locks a new record and names the entry's port and driver in it with the kind of its environment; null, the
// out-of-memory message shown, when there is no record.
PRTPARAM* StartRecord(HGLOBAL made, const PrinterEntry& e, WORD kind)
{
    auto* p = made ? static_cast<PRTPARAM*>(GlobalLock(made)) : nullptr;
    if (!p) {
        Message(MSG_NOMEMORY);
        return nullptr;
    }
    CopyBounded(p->szPort, sizeof p->szPort, e.port);
    CopyBounded(p->szDriver, sizeof p->szDriver, e.driver);
    p->wEnvKind = kind;
    return p;
}

// Runs the driver's set-up for a list entry; on success the working record is replaced by the new one.
bool DriverSetup(HWND owner, const std::string& hidden)
{
    const PrinterEntry e = SplitEntry(hidden, true);
    const HINSTANCE driver = LoadLibrary(e.driver.c_str());
    if (driver.value() < HINSTANCE_ERROR) {
        Message(MSG_NODRIVER);
        return false;
    }
    struct Release {
        HINSTANCE m;
        ~Release() { FreeLibrary(m); }
    } release{driver};
    // Every printer driver exports its settings entries at these ordinals.
    constexpr int kExtDeviceModeOrdinal = 90, kDeviceModeOrdinal = 13;
    const auto ext = reinterpret_cast<LPFNDEVMODE>(GetProcAddress(driver, MAKEINTRESOURCE(kExtDeviceModeOrdinal)));
    const auto old = reinterpret_cast<LPFNDEVMODEOLD>(GetProcAddress(driver, MAKEINTRESOURCE(kDeviceModeOrdinal)));
    if (!ext && !old) {
        Message(MSG_BADDRIVER);
        return false;
    }
    auto* working = static_cast<PRTPARAM*>(GlobalLock(g_ps.working));
    if (!working)
        return false;
    HGLOBAL made{};
    bool ok = false;
    if (ext) {
        const int size =
            ext(HWND{}, HMODULE{driver.value()}, nullptr, e.device.c_str(), e.port.c_str(), nullptr, nullptr, 0);
        made = size > 0 ? NewRecord(static_cast<DWORD>(size)) : HGLOBAL{};
        if (auto* p = StartRecord(made, e, PRT_ENV_DEVMODE)) {
            p->cbEnv = 0;
            const WORD mode = owner ? (DM_UPDATE | DM_COPY | DM_PROMPT) : (DM_UPDATE | DM_COPY);
            ok = ext(owner, HMODULE{driver.value()}, reinterpret_cast<DEVMODE*>(p->szDevice), e.device.c_str(),
                     e.port.c_str(), nullptr, nullptr, mode) == IDOK;
            GlobalUnlock(made);
        }
    } else {
        if (working->wEnvKind == PRT_ENV_OLD && working->cbEnv > 0)
            SetEnvironment(e.port.c_str(), working->szDevice, static_cast<UINT>(working->cbEnv));
        if (owner)
            old(owner, HMODULE{driver.value()}, e.device.c_str(), e.port.c_str());
        const int size = GetEnvironment(e.port.c_str(), nullptr, 0);
        made = NewRecord(size > 0 ? static_cast<DWORD>(size) : 0);
        if (auto* p = StartRecord(made, e, PRT_ENV_OLD)) {
            p->cbEnv = static_cast<std::int16_t>(size > 0 ? size : 0);
            if (size > 0)
                GetEnvironment(e.port.c_str(), p->szDevice, static_cast<UINT>(size));
            else
                CopyBounded(p->szDevice, PRT_DEVICE_CHARS, e.device);
            ok = true;
            GlobalUnlock(made);
        }
    }
    if (!ok) {
        GlobalUnlock(g_ps.working);
        if (made)
            GlobalFree(made);
        return false;
    }
    auto* p = static_cast<PRTPARAM*>(GlobalLock(made));
    p->wHalftone = working->wHalftone;
    p->wSizeMode = working->wSizeMode;
    p->wThreshold = working->wThreshold;
    p->bCenter = working->bCenter;
    p->wReserved = working->wReserved;
    p->hCalibration = working->hCalibration;
    p->fGamma = working->fGamma;
    p->rcDest = working->rcDest;
    p->rcSource = working->rcSource;
    GlobalUnlock(made);
    GlobalUnlock(g_ps.working);
    // The new record owns the calibration block now; the old copy goes alone.
    GlobalFree(g_ps.working);
    g_ps.working = made;
    return true;
}

BOOL InitSetup(HWND dlg, DWORD init)
{
    g_ps = SetupState{};
    g_ps.mode = LOWORD(init);
    const HGLOBAL caller{HIWORD(init)};
    if (caller) {
        const auto size = GlobalSize(caller);
        g_ps.working = GlobalAlloc(GMEM_MOVEABLE, static_cast<DWORD>(size));
        const void* from = GlobalLock(caller);
        void* to = g_ps.working ? GlobalLock(g_ps.working) : nullptr;
        if (!from || !to) {
            Message(MSG_NOMEMORY);
            if (from)
                GlobalUnlock(caller);
            if (g_ps.working)
                GlobalFree(g_ps.working);
            g_ps.working = {};
            EndDialog(dlg, 0);
            return TRUE;
        }
        std::memcpy(to, from, size);
        const auto* rec = static_cast<const PRTPARAM*>(from);
        char line[160] = {};
        const std::string port(rec->szPort, prt::FieldLength(rec->szPort, sizeof rec->szPort));
        wsprintf(line, LoadText(IDS_ON).c_str(), DeviceName(*rec).c_str(), port.c_str());
        SetDlgItemText(dlg, IDC_CURRENT, line);
        GlobalUnlock(g_ps.working);
        GlobalUnlock(caller);
        g_ps.fromCaller = true;
    } else {
        const Remembered& r = Library().remembered;
        g_ps.working = NewRecord(0);
        const HGLOBAL calib = NewCalibration(ThisLibrary().newCalibration);
        auto* p = g_ps.working ? static_cast<PRTPARAM*>(GlobalLock(g_ps.working)) : nullptr;
        if (!p || !calib) {
            Message(MSG_NOMEMORY);
            if (g_ps.working)
                GlobalFree(g_ps.working);
            if (calib)
                GlobalFree(calib);
            g_ps.working = {};
            EndDialog(dlg, 0);
            return TRUE;
        }
        p->wHalftone = r.halftone;
        p->wSizeMode = r.sizeMode;
        p->wThreshold = r.threshold;
        p->bCenter = r.center;
        p->wReserved = r.reserved;
        p->hCalibration = calib.value();
        p->fGamma = ThisLibrary().remembersCalibration ? r.gamma : 1.0f;
        GlobalUnlock(g_ps.working);
        g_ps.created = true;
        if (ThisLibrary().remembersCalibration)
            Library().remembered.calibration = calib;
    }
    // A tab stop beyond the visible width hides the entry's part behind the tab. The list counts its stops in
    // quarters of its own font's average character width, which is at least a pixel wide whatever the font.
    const HWND list = GetDlgItem(dlg, IDC_LIST);
    RECT rc{};
    GetClientRect(list, &rc);
    const int stop = static_cast<int>(rc.right) * 4 + 8;
    SendMessage(list, LB_SETTABSTOPS, 1, reinterpret_cast<LPARAM>(&stop));
    if (ThisLibrary().setupProperty)
        SetProp(dlg, "HasBeenSetUp", HANDLE{static_cast<WORD>(g_ps.fromCaller ? 1 : 0)});
    SetProp(dlg, "PSSTRUCT", g_ps.working);
    SetProp(dlg, "PSMode", HANDLE{g_ps.mode});
    SendMessage(dlg, PSM_FILLLIST, 0, 0);
    QIV_MISC_CENTERDIALOG(dlg);
    return TRUE;
}

void CancelSetup(HWND dlg)
{
    if (g_ps.working) {
        // A record that the dialog made from nothing owns its calibration block; a copy of the caller's shares
        // the caller's.
        if (g_ps.created && !ThisLibrary().remembersCalibration) {
            if (const auto* p = static_cast<const PRTPARAM*>(GlobalLock(g_ps.working))) {
                const HGLOBAL calib{p->hCalibration};
                GlobalUnlock(g_ps.working);
                if (calib)
                    GlobalFree(calib);
            }
        }
        GlobalFree(g_ps.working);
        g_ps.working = {};
    }
    EndDialog(dlg, 0);
}

} // namespace

HGLOBAL RunPrinterSetup(HWND owner, DWORD init)
{
    g_ps.working = {};
    const int r = DialogBoxParam(Library().instance, MAKEINTRESOURCE(ThisLibrary().printerSetup), owner,
                                 PRINTERSETUPDLGPROC, static_cast<LPARAM>(init));
    return r > 0 ? HGLOBAL{static_cast<WORD>(r)} : HGLOBAL{};
}

} // namespace prt

using namespace prt;

BOOL PRINTERSETUPDLGPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG: return InitSetup(hDlg, static_cast<DWORD>(lParam));
    case PSM_FILLLIST: FillList(hDlg); return TRUE;
    case PSM_SELECTPRINTER: SelectPrinter(hDlg); return TRUE;
    case WM_WININICHANGE:
        if (!lParam || lstrcmpi(reinterpret_cast<LPCSTR>(lParam), "devices") == 0) {
            SendMessage(hDlg, PSM_FILLLIST, 0, 0);
            SetDlgItemText(hDlg, IDC_CURRENT, "");
        }
        return TRUE;
    case WM_COMMAND: {
        const WORD id = static_cast<WORD>(wParam);
        const WORD code = HIWORD(lParam);
        const HWND list = GetDlgItem(hDlg, IDC_LIST);
        if (id == IDC_LIST) {
            if (code == LBN_SELCHANGE)
                ShowSelected(hDlg);
            else if (code == LBN_DBLCLK)
                SendMessage(hDlg, WM_COMMAND, IDOK, 0);
            return TRUE;
        }
        if (id == IDOK || id == IDC_SETUP) {
            const auto index = SendMessage(list, LB_GETCURSEL, 0, 0);
            if (index >= 0)
                DriverSetup(id == IDOK ? HWND{} : hDlg, HiddenPart(list, static_cast<int>(index)));
            if (id == IDOK) {
                const HGLOBAL result = g_ps.working;
                g_ps.working = {};
                EndDialog(hDlg, result.value());
            } else {
                SendDlgItemMessage(hDlg, IDC_SETUP, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
                SendDlgItemMessage(hDlg, IDOK, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
                SetFocus(list);
            }
            return TRUE;
        }
        if (id == IDCANCEL) {
            CancelSetup(hDlg);
            return TRUE;
        }
        return FALSE;
    }
    case WM_DESTROY:
        if (ThisLibrary().setupProperty)
            RemoveProp(hDlg, "HasBeenSetUp");
        RemoveProp(hDlg, "PSSTRUCT");
        RemoveProp(hDlg, "PSMode");
        return FALSE;
    default: return QIV_MISC_MYDEFDLGPROC(hDlg, message, wParam, lParam);
    }
}
