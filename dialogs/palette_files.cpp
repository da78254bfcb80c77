// The pickers of palette files: the common Open and Save As dialogs on "*.pal", with the suite's gray look.
#include "dlgids.h"
#include "library.h"

#include "qivmisc.h"

#include <commdlg.h>

using namespace dlg;

namespace {

// Asks for the path of a palette file through the common Open or Save As dialog. Both entry points
// pass their flags to RunPalettePicker, which builds the filter from string resources and installs
// GrayLook as the hook.
constexpr DWORD kOpenPalFlags = OFN_CREATEPROMPT | OFN_ENABLEHOOK | OFN_HIDEREADONLY;
constexpr DWORD kSavePalFlags = OFN_PATHMUSTEXIST | OFN_ENABLEHOOK | OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT;
static_assert(kOpenPalFlags == 0x2024 && kSavePalFlags == 0x0826);

// Passes each message to the suite's default procedure and does nothing of its own.
UINT GrayLook(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    return static_cast<UINT>(QIV_MISC_MYDEFDLGPROC(dialog, message, wParam, lParam));
}

BOOL RunPalettePicker(HWND owner, LPSTR path, DWORD flags, bool save)
{
    const std::string description = LoadText(IDS_PALFILTER, 63);
    const std::string pattern = LoadText(IDS_PALPATTERN, 63);
    if (!path || description.empty() || pattern.empty())
        return FALSE;
    // The common dialogs want pairs of strings closed by an extra null: description, null,
    // pattern, null, and the last one comes from c_str().
    std::string filter = description;
    filter += '\0';
    filter += pattern;
    filter += '\0';
    // Without this the buffer's old content would be taken as the starting name.
    path[0] = '\0';
    OPENFILENAME ofn{};
    ofn.hwndOwner = owner;
    ofn.hInstance = g_instance;
    ofn.lpstrFilter = filter.c_str();
    ofn.nFilterIndex = 1;
    ofn.lpstrFile = path;
    ofn.nMaxFile = DLG_PALPATH_MAX;
    ofn.Flags = flags;
    ofn.lpfnHook = GrayLook;
    return save ? GetSaveFileName(&ofn) : GetOpenFileName(&ofn);
}

} // namespace

extern "C" BOOL DLG_OPEN_PALFILE(HWND owner, LPSTR lpPath)
{
    return RunPalettePicker(owner, lpPath, kOpenPalFlags, false);
}

extern "C" BOOL DLG_SAVE_PALFILE(HWND owner, LPSTR lpPath)
{
    return RunPalettePicker(owner, lpPath, kSavePalFlags, true);
}
