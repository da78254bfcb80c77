// Driving a modal dialog from a test: a message posted before the dialog opens reaches a helper window from
// inside the dialog's own loop; the helper finds the dialog by its caption and hands it to the test, which reads
// its controls and ends it.
#pragma once

#include <windows.h>

#include "desktop.h"

#include <cstdlib>
#include <functional>
#include <string>
#include <utility>

namespace modal {

inline std::function<void(HWND)>& Step()
{
    static std::function<void(HWND)> step;
    return step;
}
inline std::string& Caption()
{
    static std::string caption;
    return caption;
}

inline LRESULT HelperProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_USER + 1) {
        const HWND dialog = FindWindow(nullptr, Caption().c_str());
        if (!dialog) {
            // Not open yet: look again at the next turn of the loop.
            PostMessage(hwnd, WM_USER + 1, 0, 0);
            return 0;
        }
        if (auto step = std::exchange(Step(), nullptr))
            step(dialog);
        return 0;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

// Runs open (which shows a modal dialog captioned caption) and calls step with the dialog once it is open. The
// step must end the dialog (for example with WM_COMMAND IDOK). Returns what open returns.
template <class Open>
auto Drive(const std::string& caption, std::function<void(HWND)> step, Open open)
{
    static bool registered = false;
    if (!registered) {
        WNDCLASS wc{};
        wc.lpfnWndProc = HelperProc;
        wc.hInstance = GetModuleHandle(nullptr);
        wc.lpszClassName = "ModalDriver";
        RegisterClass(&wc);
        registered = true;
    }
    const HWND helper =
        CreateWindow("ModalDriver", "", WS_POPUP, 0, 0, 1, 1, HWND{}, HMENU{}, GetModuleHandle(nullptr), nullptr);
    Caption() = caption;
    Step() = std::move(step);
    PostMessage(helper, WM_USER + 1, 0, 0);
    auto result = open();
    Step() = nullptr;
    DestroyWindow(helper);
    return result;
}

// Saves the screen as dir/name.png when PICTORIX_SCREENSHOTS names a folder, for a person to look at.
inline void Shoot(const std::string& name)
{
    if (const char* dir = std::getenv("PICTORIX_SCREENSHOTS")) {
        ui::Pump();
        ui::SavePng(ui::Shot(), std::string(dir) + "/" + name + ".png");
    }
}

inline std::string Text(HWND dialog, int id)
{
    char text[256] = "";
    GetDlgItemText(dialog, id, text, sizeof text);
    return text;
}

} // namespace modal
