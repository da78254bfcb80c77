// SETUP: the program the user starts from the distribution disk. The installer needs LZEXPAND and VER and
// travels compressed, so this prepares both libraries, expands the installer into the system directory,
// runs it with the disk's folder and removes the copy once it has ended. Every failure ends it silently.
#include "boot_ids.h"
#include "prepare_libraries.h"
#include "setup_inf.h"

#include <win/dos.h>

#include <cctype>
#include <string>

namespace {

BOOL WaitProc(HWND dialog, UINT message, WPARAM, LPARAM)
{
    if (message != WM_INITDIALOG)
        return FALSE;
    RECT r;
    GetWindowRect(dialog, &r);
    const int width = r.right - r.left, height = r.bottom - r.top;
    SetWindowPos(dialog, nullptr, (GetSystemMetrics(SM_CXSCREEN) - width) / 2,
                 (GetSystemMetrics(SM_CYSCREEN) - height) / 3, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    return TRUE;
}

// The folder of this program's file, up to and including its last "\".
std::string SourceFolder(HINSTANCE instance)
{
    char path[260] = {};
    GetModuleFileName(instance, path, sizeof path);
    std::string folder = path;
    return folder.substr(0, folder.find_last_of('\\') + 1);
}

bool SameFile(const std::string& a, const std::string& b)
{
    char fullA[260], fullB[260];
    if (DosFullPath(a.c_str(), fullA, sizeof fullA) || DosFullPath(b.c_str(), fullB, sizeof fullB))
        return false;
    std::string x = fullA, y = fullB;
    for (char& c : x)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    for (char& c : y)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    return x == y;
}

bool Exists(const std::string& path)
{
    OFSTRUCT of{};
    return OpenFile(path.c_str(), &of, OF_EXIST) != HFILE_ERROR;
}

int Run(HINSTANCE instance, HINSTANCE previous)
{
    if (previous || !(GetWinFlags() & WF_PMODE))
        return 0;
    const std::string source = SourceFolder(instance);
    setup::Expander lz;
    bool verMissing = false;
    if (!setup::LoadExpander(lz, verMissing))
        return 0;
    HWND wait = CreateDialog(instance, MAKEINTRESOURCE(IDD_BOOT_WAIT), nullptr, WaitProc);
    ShowWindow(wait, SW_SHOWNORMAL);
    UpdateWindow(wait);
    const std::string target = setup::TargetFolder();
    lz.start();
    if (verMissing)
        setup::ExpandLibraries(lz, source, target);
    const std::string compressed = source + "QIVSetup.ex_";
    const std::string installer = target + "\\QIVSetup.exe";
    const std::string from = Exists(compressed) ? compressed : source + "QIVSetup.exe";
    // A disk whose folder is the system directory holds the installer itself: it is neither copied onto
    // itself nor deleted afterwards.
    const bool inPlace = SameFile(from, installer);
    LONG copied = inPlace ? 0 : setup::ExpandFile(lz, from, installer);
    lz.done();
    setup::FreeExpander(lz);
    DestroyWindow(wait);
    if (copied < 0)
        return 0;
    const std::string command = installer + " /" + source;
    if (WinExec(command.c_str(), SW_SHOWNORMAL) > 31) {
        while (GetModuleHandle("QIVSETUP"))
            Yield();
        if (!inPlace) {
            OFSTRUCT of{};
            OpenFile(installer.c_str(), &of, OF_DELETE);
        }
    }
    return 0;
}

} // namespace

extern "C" int WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR, int)
{
    return Run(instance, previous);
}
