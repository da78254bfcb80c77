// The installer's state, shared by its steps, and the helpers they all use.
#pragma once

#include "setup_inf.h"

#include <windows.h>

#include <string>
#include <string_view>

namespace setup {

using VerFindFileProc = UINT (*)(UINT, LPCSTR, LPCSTR, LPCSTR, LPSTR, UINT*, LPSTR, UINT*);
using VerInstallFileProc = DWORD (*)(UINT, LPCSTR, LPCSTR, LPCSTR, LPCSTR, LPCSTR, LPSTR, UINT*);
using GetFileVersionInfoSizeProc = DWORD (*)(LPCSTR, DWORD*);
using GetFileVersionInfoProc = BOOL (*)(LPCSTR, DWORD, DWORD, void*);
using VerLanguageNameProc = UINT (*)(UINT, LPSTR, UINT);
using VerQueryValueProc = BOOL (*)(const void*, LPCSTR, void**, UINT*);

struct VersionLibrary {
    HINSTANCE module;
    VerFindFileProc findFile = nullptr;
    VerInstallFileProc installFile = nullptr;
    GetFileVersionInfoSizeProc infoSize = nullptr;
    GetFileVersionInfoProc info = nullptr;
    VerLanguageNameProc languageName = nullptr;
    VerQueryValueProc queryValue = nullptr;
};

struct Installer {
    HINSTANCE instance;
    std::string sourceRoot;  // the disk's folder; replaced when the user names another in Change Disk
    std::string destination; // chosen in the options dialog, without a trailing "\" unless a root
    bool application = false, samples = false, drivers = false;
    bool reboot = false;
    std::string title = "Setup";
    HINSTANCE meter;
    VersionLibrary ver;
    HWND background, progress;
    SETUPINFO info;
};

Installer& State();

// The meter control's messages.
inline constexpr UINT MTM_SETRANGE = 0x400, MTM_SETPOS = 0x402;

std::string LoadText(UINT id);
// A message box with the installer's title as caption and the text of string `id`, formatted with `args`.
int Message(HWND owner, UINT style, UINT id, const std::string& argument = {});
// Places a dialog horizontally centred and one third down the screen.
void PlaceDialog(HWND dialog);
// Lets waiting messages through (the progress box's Cancel among them).
void PumpMessages();
// True once the user confirmed cancelling in the progress box.
bool Cancelled();
// Asks "Are you sure you want to cancel?"; true for Yes.
bool ConfirmCancel(HWND owner);
// The system directories: the system folder, or the Windows folder when the system folder lies on a
// network drive (where the bootstrap put LZEXPAND and VER too).
Directories SystemDirectories();
std::string Trimmed(std::string_view text);
// Space in K shown with thousands separators: "  1,234 K" (without " K" when `unit` is false).
std::string FormatK(DWORD k, bool unit = true);

} // namespace setup
