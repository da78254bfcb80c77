// The installation's sequence: the options dialog (again while the space is short or the directory tree
// fails), the copies, the system-file edits, the joins, the samples, the drivers and the group.
#include "installer_steps.h"
#include "setup_ids.h"

#include <win/dos.h>

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace setup {
namespace {

// The drive whose space the options dialog shows.
BYTE g_shownDrive = 0;

struct Offer {
    bool samples = false, drivers = false;
};

Offer Offered()
{
    const SETUPINFO& info = State().info;
    return {!info.samples.empty(), info.enableDriverSetup && !info.drivers.empty()};
}

// The full path of a typed directory, when it is one a directory could have; empty otherwise.
std::string ParseDirectory(const std::string& typed)
{
    OFSTRUCT of{};
    const std::string probe = JoinPath(typed, "aaa");
    if (typed.empty() || OpenFile(probe.c_str(), &of, OF_PARSE) == HFILE_ERROR)
        return {};
    std::string full = of.szPathName;
    full = full.substr(0, full.size() - 4); // without "\aaa"
    if (full.size() == 2 && full[1] == ':')
        full += '\\';
    return full;
}

BYTE DriveOf(const std::string& path)
{
    return BYTE(std::toupper(static_cast<unsigned char>(path.empty() ? 'C' : path[0])) - 'A' + 1);
}

// Free space of a drive (1 = A:) in K; false when the drive cannot be read.
bool FreeK(BYTE drive, DWORD& k)
{
    WORD sectors = 0, bytes = 0, free = 0, total = 0;
    if (!DosGetDiskFree(drive, &sectors, &bytes, &free, &total))
        return false;
    k = DWORD(std::min<unsigned long long>(0xFFFFFFFFull, (unsigned long long)free * sectors * bytes / 1024));
    return true;
}

DWORD ChosenTotal(HWND dialog)
{
    const SETUPINFO& info = State().info;
    unsigned long long total = 0;
    if (IsDlgButtonChecked(dialog, IDC_APPLICATION))
        total += info.spaceNeeded;
    if (IsWindowVisible(GetDlgItem(dialog, IDC_SAMPLES)) && IsDlgButtonChecked(dialog, IDC_SAMPLES))
        total += info.sampleSize;
    if (IsWindowVisible(GetDlgItem(dialog, IDC_DRIVERS)) && IsDlgButtonChecked(dialog, IDC_DRIVERS))
        total += info.driverSize;
    return DWORD(std::min<unsigned long long>(total, 0xFFFFFFFFull));
}

void ShowDrive(HWND dialog, BYTE drive)
{
    char text[64];
    const char letter = char('A' + drive - 1);
    std::snprintf(text, sizeof text, LoadText(IDS_REQUIRED).c_str(), letter);
    SetDlgItemText(dialog, IDC_REQUIREDLABEL, text);
    std::snprintf(text, sizeof text, LoadText(IDS_AVAILABLE).c_str(), letter);
    SetDlgItemText(dialog, IDC_AVAILABLELABEL, text);
    DWORD free = 0;
    SetDlgItemText(dialog, IDC_AVAILABLE, FreeK(drive, free) ? FormatK(free).c_str() : "");
    g_shownDrive = drive;
}

void MoveUp(HWND dialog, WORD first, WORD last, int by)
{
    for (WORD id = first; id <= last; ++id) {
        HWND item = GetDlgItem(dialog, id);
        if (!item)
            continue;
        RECT r;
        GetWindowRect(item, &r);
        POINT p{r.left, r.top};
        ScreenToClient(dialog, &p);
        SetWindowPos(item, nullptr, p.x, p.y - by, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    }
}

void Shrink(HWND window, int by)
{
    RECT r;
    GetWindowRect(window, &r);
    SetWindowPos(window, nullptr, 0, 0, r.right - r.left, r.bottom - r.top - by, SWP_NOMOVE | SWP_NOZORDER);
}

void MoveSpaceAndButtons(HWND dialog, int by)
{
    MoveUp(dialog, IDC_SPACE, IDC_AVAILABLE, by);
    MoveUp(dialog, IDOK, IDCANCEL, by);
    Shrink(dialog, by);
}

// Hides the check boxes that are not offered and closes the gaps they leave.
void ArrangeOptions(HWND dialog, const Offer& offer)
{
    RECT a, b;
    GetWindowRect(GetDlgItem(dialog, IDC_APPLICATION), &a);
    GetWindowRect(GetDlgItem(dialog, IDC_SAMPLES), &b);
    const int line = b.top - a.top;
    auto hide = [&](WORD check, WORD size) {
        ShowWindow(GetDlgItem(dialog, check), SW_HIDE);
        ShowWindow(GetDlgItem(dialog, size), SW_HIDE);
    };
    if (offer.samples && offer.drivers) {
        CheckDlgButton(dialog, IDC_SAMPLES, 1);
        CheckDlgButton(dialog, IDC_DRIVERS, 1);
        return;
    }
    if (offer.samples || offer.drivers) {
        if (offer.samples) {
            hide(IDC_DRIVERS, IDC_DRIVERSIZE);
            CheckDlgButton(dialog, IDC_SAMPLES, 1);
        } else {
            hide(IDC_SAMPLES, IDC_SAMPLESIZE);
            MoveUp(dialog, IDC_DRIVERS, IDC_DRIVERS, line);
            MoveUp(dialog, IDC_DRIVERSIZE, IDC_DRIVERSIZE, line);
            CheckDlgButton(dialog, IDC_DRIVERS, 1);
        }
        HWND group = GetDlgItem(dialog, IDC_OPTIONS);
        Shrink(group, line);
        MoveSpaceAndButtons(dialog, line);
        return;
    }
    for (WORD id = IDC_OPTIONS; id <= IDC_SAMPLESIZE; ++id)
        ShowWindow(GetDlgItem(dialog, id), SW_HIDE);
    RECT options, space;
    GetWindowRect(GetDlgItem(dialog, IDC_OPTIONS), &options);
    GetWindowRect(GetDlgItem(dialog, IDC_SPACE), &space);
    MoveSpaceAndButtons(dialog, space.top - options.top);
}

void ShowTotal(HWND dialog)
{
    SetDlgItemText(dialog, IDC_REQUIRED, FormatK(ChosenTotal(dialog)).c_str());
}

BOOL OnOptionsInit(HWND dialog)
{
    const Installer& s = State();
    SetWindowText(dialog, s.info.appName.c_str());
    PlaceDialog(dialog);
    CheckDlgButton(dialog, IDC_APPLICATION, 1);
    SetDlgItemText(dialog, IDC_APPSIZE, FormatK(s.info.spaceNeeded).c_str());
    SetDlgItemText(dialog, IDC_SAMPLESIZE, FormatK(s.info.sampleSize).c_str());
    SetDlgItemText(dialog, IDC_DRIVERSIZE, FormatK(s.info.driverSize).c_str());
    ArrangeOptions(dialog, Offered());
    SendDlgItemMessage(dialog, IDC_DESTINATION, EM_LIMITTEXT, 120, 0);
    const std::string start = s.destination.empty() ? s.info.defDir : s.destination;
    SetDlgItemText(dialog, IDC_DESTINATION, start.c_str());
    const std::string full = ParseDirectory(start);
    ShowDrive(dialog, DriveOf(full.empty() ? start : full));
    ShowTotal(dialog);
    return TRUE;
}

void OnDestinationChange(HWND dialog)
{
    char typed[128] = {};
    GetDlgItemText(dialog, IDC_DESTINATION, typed, sizeof typed);
    const std::string full = ParseDirectory(Trimmed(typed));
    if (!full.empty() && DriveOf(full) != g_shownDrive)
        ShowDrive(dialog, DriveOf(full));
}

void OnOptionsOk(HWND dialog)
{
    Installer& s = State();
    char typed[128] = {};
    GetDlgItemText(dialog, IDC_DESTINATION, typed, sizeof typed);
    const std::string text = Trimmed(typed);
    const std::string full = ParseDirectory(text);
    DWORD free = 0;
    if (full.empty() || !FreeK(DriveOf(full), free)) {
        Message(dialog, MB_OK | MB_ICONINFORMATION, IDS_BADDIR, text);
        return;
    }
    const WORD attributes = DosGetAttributes(full.c_str());
    if (attributes != DOSATTR_MISSING && !(attributes & DOSATTR_DIRECTORY)) {
        Message(dialog, MB_OK | MB_ICONINFORMATION, IDS_ISFILE, full);
        return;
    }
    s.application = IsDlgButtonChecked(dialog, IDC_APPLICATION);
    s.samples = IsWindowVisible(GetDlgItem(dialog, IDC_SAMPLES)) && IsDlgButtonChecked(dialog, IDC_SAMPLES);
    s.drivers = IsWindowVisible(GetDlgItem(dialog, IDC_DRIVERS)) && IsDlgButtonChecked(dialog, IDC_DRIVERS);
    s.destination = full;
    if (s.destination.size() > 3 && s.destination.back() == '\\')
        s.destination.pop_back();
    EndDialog(dialog, 1);
}

// A shadow along the right and bottom edges of both groups.
void DrawShadows(HWND dialog)
{
    HDC dc = GetDC(dialog);
    HPEN pen = CreatePen(PS_SOLID, GetSystemMetrics(SM_CXFRAME), RGB(160, 160, 160));
    HPEN old = SelectObject(dc, pen);
    for (WORD id : {IDC_OPTIONS, IDC_SPACE}) {
        HWND group = GetDlgItem(dialog, id);
        if (!IsWindowVisible(group))
            continue;
        RECT r;
        GetWindowRect(group, &r);
        POINT a{r.right, r.top + 4}, b{r.right, r.bottom}, c{r.left + 4, r.bottom};
        ScreenToClient(dialog, &a);
        ScreenToClient(dialog, &b);
        ScreenToClient(dialog, &c);
        MoveToEx(dc, a.x, a.y, nullptr);
        LineTo(dc, b.x, b.y);
        LineTo(dc, c.x, c.y);
    }
    SelectObject(dc, old);
    DeleteObject(pen);
    ReleaseDC(dialog, dc);
}

BOOL OptionsProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG: return OnOptionsInit(dialog);
    case WM_PAINT: PostMessage(dialog, WM_USER + 1, 0, 0); return FALSE;
    case WM_USER + 1: DrawShadows(dialog); return TRUE;
    case WM_COMMAND:
        switch (wParam) {
        case IDOK: OnOptionsOk(dialog); return TRUE;
        case IDCANCEL: EndDialog(dialog, 2); return TRUE;
        case IDC_DESTINATION:
            if (HIWORD(lParam) == EN_CHANGE)
                OnDestinationChange(dialog);
            return TRUE;
        case IDC_APPLICATION:
        case IDC_SAMPLES:
        case IDC_DRIVERS: ShowTotal(dialog); return TRUE;
        }
        return FALSE;
    default: return FALSE;
    }
}

BOOL ProgressProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG:
        SetWindowText(dialog, State().info.appName.c_str());
        PlaceDialog(dialog);
        return TRUE;
    case WM_SHOWWINDOW:
        if (wParam) {
            EnableWindow(GetDlgItem(dialog, IDCANCEL), TRUE);
            for (WORD id : {IDC_STEP, IDC_FILE, IDC_TARGET})
                SetDlgItemText(dialog, id, "");
            SendDlgItemMessage(dialog, IDC_METER, MTM_SETPOS, 0, 0);
            SendDlgItemMessage(dialog, IDC_METER, MTM_SETRANGE, 0, 0);
        }
        return FALSE;
    case WM_CTLCOLOR:
        if (HWND(WORD(LOWORD(lParam))) == GetDlgItem(dialog, IDC_METER)) {
            static HBRUSH blue = CreateSolidBrush(RGB(0, 0, 255));
            const HDC dc{WORD(wParam)};
            SetBkColor(dc, RGB(255, 255, 255));
            SetTextColor(dc, RGB(0, 0, 255));
            POINT origin{0, 0};
            ClientToScreen(dialog, &origin);
            UnrealizeObject(blue);
            SetBrushOrg(dc, origin.x, origin.y);
            return BOOL(blue.value());
        }
        return FALSE;
    case WM_COMMAND:
        if (wParam == IDCANCEL && IsWindowEnabled(GetDlgItem(dialog, IDCANCEL)) && ConfirmCancel(dialog))
            EnableWindow(GetDlgItem(dialog, IDCANCEL), FALSE);
        return TRUE;
    default: return FALSE;
    }
}

bool MakeCurrent(const std::string& dir)
{
    if (DosSetCurrentDirectory(dir.c_str()) == 0)
        return true;
    return DosMakeDirectory(dir.c_str()) == 0 && DosSetCurrentDirectory(dir.c_str()) == 0;
}

bool TreeFails(HWND box, const std::string& dir)
{
    Message(box, MB_OK | MB_ICONINFORMATION, IDS_NODIR, dir);
    ShowWindow(box, SW_HIDE);
    return false;
}

// The destination directory and every folder of "[DstDirs]".
bool MakeDirectoryTree()
{
    Installer& s = State();
    HWND box = s.progress;
    if (s.info.showSubDirCreateStats) {
        ShowWindow(box, SW_SHOWNORMAL);
        UpdateWindow(box);
    }
    SetDlgItemText(box, IDC_STEP, LoadText(IDS_MAKINGDIRS).c_str());
    SendDlgItemMessage(box, IDC_METER, MTM_SETPOS, 0, 0);
    SendDlgItemMessage(box, IDC_METER, MTM_SETRANGE, WPARAM(s.info.dstDirs.size() + 1), 0);
    SetDlgItemText(box, IDC_FILE, s.destination.c_str());
    DosSetCurrentDrive(BYTE(DriveOf(s.destination) - 1));
    if (!MakeCurrent(s.destination))
        return TreeFails(box, s.destination);
    SendDlgItemMessage(box, IDC_METER, MTM_SETPOS, 1, 0);
    const Directories dirs = SystemDirectories();
    for (std::size_t i = 0; i < s.info.dstDirs.size(); ++i) {
        PumpMessages();
        if (Cancelled()) {
            ShowWindow(box, SW_HIDE);
            return false;
        }
        const std::string& code = s.info.dstDirs[i].text;
        if (!code.empty() && code[0] == '#')
            continue;
        if (!code.empty() && code[0] == '$') {
            std::string dir = JoinPath(dirs.windows, "TWAIN");
            SetDlgItemText(box, IDC_FILE, dir.c_str());
            if (!MakeCurrent(dir))
                return TreeFails(box, dir);
            std::string rest = code.size() > 2 && code[1] == '\\' ? code.substr(2) : std::string();
            for (std::size_t start = 0; start < rest.size();) {
                const std::size_t end = std::min(rest.find('\\', start), rest.size());
                if (end > start) {
                    dir = JoinPath(dir, rest.substr(start, end - start));
                    if (!MakeCurrent(dir))
                        return TreeFails(box, dir);
                }
                start = end + 1;
            }
        } else {
            const std::string dir = ResolveDestination(code, dirs);
            SetDlgItemText(box, IDC_FILE, dir.c_str());
            if (!MakeCurrent(dir))
                return TreeFails(box, dir);
            SendDlgItemMessage(box, IDC_METER, MTM_SETPOS, WPARAM(i + 2), 0);
        }
    }
    ShowWindow(box, SW_HIDE);
    return true;
}

void ShowProgress()
{
    ShowWindow(State().progress, SW_SHOWNORMAL);
    UpdateWindow(State().progress);
}

// The options, repeated until the space suffices and the tree is made; false when the user gave up.
bool ChooseAndPrepare()
{
    Installer& s = State();
    for (;;) {
        const int answer = DialogBox(s.instance, MAKEINTRESOURCE(DLG_OPTIONS), s.background, OptionsProc);
        if (answer != 1 || (!s.application && !s.samples && !s.drivers))
            return false;
        unsigned long long needed = 0;
        if (s.application)
            needed += s.info.spaceNeeded;
        if (s.samples)
            needed += s.info.sampleSize;
        if (s.drivers)
            needed += s.info.driverSize;
        const DWORD total = DWORD(std::min<unsigned long long>(needed, 0xFFFFFFFFull));
        DWORD free = 0;
        FreeK(DriveOf(s.destination), free);
        if (free < total) {
            char text[512];
            std::snprintf(text, sizeof text, LoadText(IDS_NOSPACE).c_str(), s.destination[0],
                          Trimmed(FormatK(free, false)).c_str(), Trimmed(FormatK(total, false)).c_str());
            MessageBox(s.background, text, s.title.c_str(), MB_OK | MB_ICONINFORMATION | MB_TASKMODAL);
            continue;
        }
        if (!s.progress)
            s.progress = CreateDialog(s.instance, MAKEINTRESOURCE(DLG_PROGRESS), s.background, ProgressProc);
        if (MakeDirectoryTree())
            return true;
    }
}

// The application part; false when its files were not all installed.
bool InstallApplication()
{
    Installer& s = State();
    if (!s.info.regEntries.empty())
        WriteRegistration();
    if (!CopyRows(s.info.files, IDS_COPYPROGRAM))
        return false;
    WriteSystemEntries();
    if (!s.info.regEntries.empty()) {
        ShowWindow(s.progress, SW_HIDE);
        Register(s.background);
    }
    return JoinFiles();
}

} // namespace

void RunInstallation()
{
    Installer& s = State();
    if (!ChooseAndPrepare())
        return;
    DosSetCurrentDrive(BYTE(DriveOf(s.destination) - 1));
    DosSetCurrentDirectory(s.destination.c_str());
    bool applicationDone = true;
    if (s.application || s.samples) {
        ShowProgress();
        if (s.application)
            applicationDone = InstallApplication();
        if (applicationDone && s.samples) {
            ShowProgress();
            CopyRows(s.info.samples, IDS_COPYSAMPLES);
        }
        ShowWindow(s.progress, SW_HIDE);
    }
    if (s.progress)
        DestroyWindow(s.progress);
    s.progress = HWND();
    if (s.application && !applicationDone) {
        Message(s.background, MB_OK | MB_ICONINFORMATION | MB_TASKMODAL, IDS_FAILED);
        return;
    }
    if (s.drivers)
        RunDriverDialog(s.background);
    ShowWindow(s.background, SW_HIDE);
    if (s.application) {
        const bool made = MakeGroup(s.instance);
        Message(nullptr, MB_OK | MB_ICONINFORMATION | MB_TASKMODAL, made ? IDS_DONE : IDS_DONENOGROUP);
    }
}

} // namespace setup
