// QIVSETUP: the installer. Started by the bootstrap with "/" and the disk's folder on its command line, it
// loads the disk's meter library and VER, reads SETUP.INF, covers the screen and runs the installation.
#include "installer.h"
#include "installer_steps.h"
#include "prepare_libraries.h"
#include "setup_ids.h"
#include "system_writes.h"

namespace setup {
namespace {

// The source root: the text behind the first "/" up to the next blank; empty without a "/".
std::string SourceRootOf(LPCSTR commandLine)
{
    const std::string line = commandLine ? commandLine : "";
    const std::size_t slash = line.find('/');
    if (slash == std::string::npos)
        return {};
    const std::size_t end = line.find(' ', slash + 1);
    return Trimmed(line.substr(slash + 1, end == std::string::npos ? std::string::npos : end - slash - 1));
}

bool LoadVersionProcs(VersionLibrary& ver)
{
    // Casts each address to the type of the pointer it fills, so the declarations in
    // VersionLibrary decide the signatures. The && chain below stops at the first missing name and
    // may leave earlier pointers set; LoadVersionLibrary clears them.
    auto take = [&](auto& proc, LPCSTR name) {
        proc = reinterpret_cast<std::remove_reference_t<decltype(proc)>>(GetProcAddress(ver.module, name));
        return proc != nullptr;
    };
    return take(ver.findFile, "VerFindFile") && take(ver.installFile, "VerInstallFile") &&
           take(ver.infoSize, "GetFileVersionInfoSize") && take(ver.info, "GetFileVersionInfo") &&
           take(ver.languageName, "VerLanguageName") && take(ver.queryValue, "VerQueryValue");
}

// VER, expanded from the disk first when the system lacks it. A VER without one of its entries counts
// as missing.
bool LoadVersionLibrary(Installer& s)
{
    const UINT oldMode = SetErrorMode(0x8000);
    HINSTANCE ver = LoadLibrary("VER.DLL");
    // A value below HINSTANCE_ERROR is an error code and not a module, so it must not reach
    // FreeLibrary.
    if (ver.value() < HINSTANCE_ERROR) {
        Expander lz;
        bool verMissing = true;
        // VER has just failed to load, so LoadExpander makes the same test and takes the expander
        // from the disk folder.
        if (LoadExpander(lz, verMissing, s.sourceRoot)) {
            lz.start();
            ExpandLibraries(lz, s.sourceRoot, TargetFolder());
            lz.done();
            FreeExpander(lz);
        }
        // This second load is the test of whether the expansion worked; the results of the single
        // files are not looked at.
        ver = LoadLibrary("VER.DLL");
    }
    SetErrorMode(oldMode);
    if (ver.value() < HINSTANCE_ERROR)
        return false;
    // The module must be stored first, because LoadVersionProcs looks the names up through
    // ver.module.
    s.ver.module = ver;
    if (!LoadVersionProcs(s.ver)) {
        FreeLibrary(ver);
        // Clearing the whole struct also clears the module, so the Release that Run calls after
        // this failure does not free VER a second time.
        s.ver = VersionLibrary{};
        return false;
    }
    return true;
}

BOOL InitProc(HWND dialog, UINT message, WPARAM, LPARAM)
{
    // TRUE leaves the initial focus to the dialog manager; other messages get its default
    // handling.
    if (message == WM_INITDIALOG) {
        PlaceDialog(dialog);
        return TRUE;
    }
    return FALSE;
}

void Release(Installer& s)
{
    // Both handles are cleared after freeing, so a repeated call finds nothing to free. The
    // procedure pointers go with the module, since they would point into unloaded code.
    if (s.meter)
        FreeLibrary(s.meter);
    if (s.ver.module)
        FreeLibrary(s.ver.module);
    s.meter = HINSTANCE();
    s.ver = VersionLibrary{};
}

int Run(HINSTANCE instance, HINSTANCE previous, LPSTR commandLine, int show)
{
    Installer& s = State();
    // Must come before the first LoadText or Message, which load their strings from this instance.
    s.instance = instance;
    if (previous || !(GetWinFlags() & WF_PMODE))
        return 0;
    if (!RegisterBackgroundClass(instance))
        return 0;
    s.title = LoadText(IDS_TITLE);
    s.sourceRoot = SourceRootOf(commandLine);
    if (s.sourceRoot.empty())
        return 0;
    if (!RegisterDdeClientClass(instance))
        return 0;
    HWND init = CreateDialog(instance, MAKEINTRESOURCE(DLG_INIT), nullptr, InitProc);
    ShowWindow(init, SW_SHOWNORMAL);
    // Paints the box directly, since Run has no message loop of its own while the libraries load.
    UpdateWindow(init);

    const UINT oldMode = SetErrorMode(0x8000);
    s.meter = LoadLibrary(JoinPath(s.sourceRoot, "QIVMeter.DLL").c_str());
    SetErrorMode(oldMode);
    if (s.meter.value() < HINSTANCE_ERROR) {
        // The error code is replaced by a null handle, so that s.meter holds either a loaded
        // module or nothing.
        s.meter = HINSTANCE();
        DestroyWindow(init);
        Message(nullptr, MB_OK | MB_ICONINFORMATION, IDS_CANNOTINIT);
        return 0;
    }
    if (!LoadVersionLibrary(s)) {
        DestroyWindow(init);
        Message(nullptr, MB_OK | MB_ICONINFORMATION, IDS_CANNOTINIT);
        Release(s);
        return 0;
    }
    const std::string infPath = JoinPath(s.sourceRoot, "SETUP.INF");
    const InfOutcome read = ReadSetupInf(infPath.c_str(), s.info);
    DestroyWindow(init);
    // A format error is reported apart from the result and does not stop the installation by
    // itself; only a result other than Read does.
    if (read.formatError)
        Message(GetFocus(), MB_OK | MB_ICONINFORMATION | MB_TASKMODAL, IDS_FORMAT);
    switch (read.result) {
    case InfResult::Read: break;
    case InfResult::NoMemory: Message(nullptr, MB_OK | MB_ICONINFORMATION | MB_TASKMODAL, IDS_NOMEMORY); break;
    case InfResult::CannotOpen: Message(nullptr, MB_OK | MB_ICONINFORMATION | MB_TASKMODAL, IDS_NOINF, infPath); break;
    case InfResult::Malformed: Message(nullptr, MB_OK | MB_ICONINFORMATION | MB_TASKMODAL, IDS_CANNOTINIT); break;
    }
    if (read.result != InfResult::Read) {
        Release(s);
        return 0;
    }

    s.background = CreateWindow("QIVsetup", "", WS_POPUP | WS_MAXIMIZE, 0, 0, GetSystemMetrics(SM_CXSCREEN),
                                GetSystemMetrics(SM_CYSCREEN), nullptr, nullptr, instance, nullptr);
    ShowWindow(s.background, show);
    UpdateWindow(s.background);
    RunInstallation();
    // The window may already be gone when the installation returns, so it is checked before it is
    // destroyed.
    if (IsWindow(s.background))
        DestroyWindow(s.background);
    s.background = HWND();
    Release(s);
    // Leaving Windows comes last, after the window and the libraries are released; Release does
    // not touch the reboot flag.
    if (s.reboot)
        ExitWindows(EW_REBOOTSYSTEM, 0);
    return 0;
}

} // namespace
} // namespace setup

extern "C" int WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR commandLine, int show)
{
    return setup::Run(instance, previous, commandLine, show);
}
