// The installer's shared helpers: texts and messages, dialog placement, the message pump and the cancel
// question of the progress box.
#include "installer.h"

#include "setup_ids.h"

#include <cstdio>
#include <vector>

namespace setup {

// Hands out the one function-local Installer object by reference, so the helpers here and the
// installer's other code read and change the same data. Message gets its text through LoadText,
// which needs State().instance set first. PumpMessages and Cancelled share the progress window
// held there: pumping lets its dialog handle a click, and Cancelled then reads the result from the
// button.
Installer& State()
{
    static Installer installer;
    return installer;
}

std::string LoadText(UINT id)
{
    char text[512];
    const int n = LoadString(State().instance, id, text, sizeof text);
    return std::string(text, n > 0 ? n : 0);
}

int Message(HWND owner, UINT style, UINT id, const std::string& argument)
{
    std::string text = LoadText(id);
    // Just the first "%s" is replaced, after loading, so the 512-byte buffer does not limit the
    // argument.
    if (const std::size_t at = text.find("%s"); at != std::string::npos)
        text.replace(at, 2, argument);
    return MessageBox(owner, text.c_str(), State().title.c_str(), style);
}

void PlaceDialog(HWND dialog)
{
    RECT r;
    GetWindowRect(dialog, &r);
    const int width = r.right - r.left, height = r.bottom - r.top;
    const int x = (GetSystemMetrics(SM_CXSCREEN) - width) / 2;
    const int y = (GetSystemMetrics(SM_CYSCREEN) - height) / 3;
    SetWindowPos(dialog, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void PumpMessages()
{
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
        // IsDialogMessage has already dispatched what it accepts; without the continue the message
        // would be delivered twice.
        if (State().progress && IsDialogMessage(State().progress, &msg))
            continue;
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
}

bool Cancelled()
{
    // The disabled Cancel button is itself the flag; without a progress box the answer is false.
    const HWND box = State().progress;
    return box && !IsWindowEnabled(GetDlgItem(box, IDCANCEL));
}

bool ConfirmCancel(HWND owner)
{
    return Message(owner, MB_YESNO | MB_ICONQUESTION, IDS_CANCEL) == IDYES;
}

Directories SystemDirectories()
{
    char windows[260] = {}, system[260] = {};
    GetWindowsDirectory(windows, sizeof windows);
    GetSystemDirectory(system, sizeof system);
    return {State().destination, windows, system};
}

std::string Trimmed(std::string_view text)
{
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    const std::size_t last = text.find_last_not_of(" \t");
    return std::string(text.substr(first, last - first + 1));
}

std::string FormatK(DWORD k, bool unit)
{
    // Groups are stored lowest first: 1234567 gives 567, 234, 1 and prints as "  1,234,567 K". The
    // do loop runs once even for 0, so back() has an element.
    std::vector<unsigned> groups;
    do {
        groups.push_back(unsigned(k % 1000));
        k /= 1000;
    } while (k);
    char part[16];
    std::snprintf(part, sizeof part, "%3u", groups.back());
    std::string text = part;
    for (std::size_t i = groups.size() - 1; i-- > 0;) {
        std::snprintf(part, sizeof part, ",%03u", groups[i]);
        text += part;
    }
    return unit ? text + " K" : text;
}

} // namespace setup
