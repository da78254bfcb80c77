// The "System Information" dialog: Windows version and mode, free memory, the display, and the current
// directory with its drive's space.
#include "dialog_helpers.h"
#include "misc.h"
#include "textformat.h"

#include <win/dos.h>

#include <cstring>
#include <string>

namespace {

// A path of 35 characters or more: its first three characters, three periods, and the longest tail that
// begins behind a backslash and has at most 34 characters.
std::string ShortenPath(const std::string& path)
{
    if (path.size() < 35)
        return path;
    // A path of 40 characters with backslashes at 2, 10 and 20: at i = 3 the tail has 37
    // characters, too many; at i = 11 it has 29, so the result is 3 + 3 + 29 = 35 long. Going from
    // the left finds the longest tail first.
    for (std::size_t i = 3; i < path.size(); ++i)
        if (path[i - 1] == '\\' && path.size() - i <= 34)
            return path.substr(0, 3) + "..." + path.substr(i);
    // The last name alone is longer than 34 characters, so no tail is shown.
    return path.substr(0, 3) + "...";
}

void SetKilobytes(HWND dialog, int id, unsigned long long bytes)
{
    char text[32];
    const unsigned long long kb = bytes / 1024;
    // The number is formatted from a LONG, so larger amounts are shown as its maximum instead of
    // turning negative.
    QIV_MISC_MYFORM(text, static_cast<LONG>(kb > 0x7FFFFFFF ? 0x7FFFFFFF : kb));
    SetDlgItemText(dialog, id, text);
}

BOOL OnInitDialog(HWND dialog)
{
    QIV_MISC_CENTERDIALOG(dialog);
    char text[128];

    const DWORD flags = GetWinFlags();
    // Protected mode is tested first; within it, a missing WF_STANDARD means enhanced mode.
    const WORD mode = !(flags & WF_PMODE)     ? MISC_IDS_REALMODE
                      : (flags & WF_STANDARD) ? MISC_IDS_STANDARD
                                              : MISC_IDS_ENHANCED;
    LoadString(misc::Instance(), mode, text, sizeof text);
    SetDlgItemText(dialog, misc::IDC_WINMODE, text);

    // The major version is in the low byte and the minor in the high one: 0x0A03 becomes "3.10".
    const WORD version = LOWORD(GetVersion());
    textformat::FormatV(text, sizeof text, "%d.%d", LOBYTE(version), HIBYTE(version));
    SetDlgItemText(dialog, misc::IDC_WINVERSION, text);

    SetKilobytes(dialog, misc::IDC_FREEMEMORY, GetFreeSpace(0));

    char directory[81] = "";
    const BYTE drive = DosGetCurrentDrive();
    char current[146] = "";
    DosGetCurrentDirectory(0, current, sizeof current);
    // DOS counts drives from A = 0 here and returns the directory without drive and leading
    // backslash, so both are put in front.
    textformat::FormatV(directory, sizeof directory, "%c:\\%s", 'A' + drive, current);
    SetDlgItemText(dialog, misc::IDC_DIRECTORY, ShortenPath(directory).c_str());

    WORD sectors = 0, bytes = 0, freeClusters = 0, totalClusters = 0;
    if (DosGetDiskFree(0, &sectors, &bytes, &freeClusters, &totalClusters)) {
        // 1ull makes the products 64 bits wide. 128 sectors of 512 bytes and 65000 clusters give
        // 4,259,840,000 bytes, past a signed 32-bit number.
        const unsigned long long cluster = 1ull * sectors * bytes;
        SetKilobytes(dialog, misc::IDC_TOTALSPACE, cluster * totalClusters);
        SetKilobytes(dialog, misc::IDC_FREESPACE, cluster * freeClusters);
    }

    const HDC screen = GetDC(HWND{});
    const int bits = GetDeviceCaps(screen, PLANES) * GetDeviceCaps(screen, BITSPIXEL);
    ReleaseDC(HWND{}, screen);
    char colours[32] = "";
    LoadString(misc::Instance(), MISC_IDS_COLORS, colours, sizeof colours);
    // Four planes of one bit give 1 << 4 = 16 colours. A shift by 32 would be undefined for a
    // 32-bit long, hence the fixed value.
    const unsigned long count = bits >= 32 ? 0xFFFFFFFFul : 1ul << bits;
    const int length = textformat::FormatV(text, sizeof text, "%u x %u  %lu ", GetSystemMetrics(SM_CXSCREEN),
                                           GetSystemMetrics(SM_CYSCREEN), static_cast<unsigned>(count));
    // Written behind the first text, with the room reduced by its length.
    textformat::FormatV(text + length, sizeof text - length, "%s", colours);
    SetDlgItemText(dialog, misc::IDC_DISPLAY, text);
    return TRUE;
}

} // namespace

extern "C" BOOL SYSINFODLGPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG: return OnInitDialog(dialog);
    case WM_COMMAND: return CloseOnOkOrCancel(dialog, wParam);
    default: return QIV_MISC_MYDEFDLGPROC(dialog, message, wParam, lParam);
    }
}

extern "C" int QIV_MISC_DLGSYSINFO(HWND owner)
{
    return DialogBox(misc::Instance(), MAKEINTRESOURCE(MISC_DLG_SYSINFO), owner, SYSINFODLGPROC);
}
