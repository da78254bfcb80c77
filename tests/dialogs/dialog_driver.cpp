// The test driver of the library's dialogs.
#include "dialog_driver.h"

#include "desktop.h"
#include "labels.h"

#include <gtest/gtest.h>
#include <win/testing.h>

#include <cstdlib>

namespace dlgtest {
namespace {

constexpr UINT kRunScript = WM_USER + 77;
std::function<void(HWND)> g_script;

LRESULT OwnerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == kRunScript) {
        const HWND dialog = GetActiveWindow();
        if (g_script && dialog && dialog != hwnd) {
            auto script = std::move(g_script);
            g_script = nullptr;
            // Each dialog as it opens, with the text its procedure wrote, shows all of every label.
            char caption[128] = "";
            GetWindowText(dialog, caption, sizeof caption);
            for (int id : ui::ClippedLabels(dialog))
                ADD_FAILURE() << "\"" << caption << "\": label " << id << " \"" << Text(dialog, id) << "\" is clipped";
            script(dialog);
        }
        return 0;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

} // namespace

HWND Owner()
{
    static HWND owner = [] {
        WNDCLASS wc{};
        wc.lpfnWndProc = OwnerProc;
        wc.lpszClassName = "dlgTestOwner";
        // As the first window of the program it fills the screen; its background wipes the dialogs that close.
        wc.hbrBackground = HBRUSH(static_cast<WORD>(COLOR_APPWORKSPACE + 1));
        RegisterClass(&wc);
        return CreateWindow("dlgTestOwner", "photo.bmp", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 200, HWND{},
                            HMENU{}, HINSTANCE{}, nullptr);
    }();
    return owner;
}

int Answer(std::function<void(HWND)> script, const std::function<int()>& open)
{
    g_script = std::move(script);
    PostMessage(Owner(), kRunScript, 0, 0);
    const int result = open();
    g_script = nullptr;
    return result;
}

void Command(HWND dialog, int id, WORD code)
{
    SendMessage(dialog, WM_COMMAND, static_cast<WPARAM>(id), MAKELPARAM(GetDlgItem(dialog, id).value(), code));
}

std::string Text(HWND dialog, int id)
{
    char text[256] = {};
    GetDlgItemText(dialog, id, text, sizeof text);
    return text;
}

void TypeInto(HWND dialog, int id, const std::string& text, bool stay)
{
    SetFocus(GetDlgItem(dialog, id));
    SetDlgItemText(dialog, id, text.c_str());
    if (!stay)
        SetFocus(GetDlgItem(dialog, IDCANCEL));
}

bool Enabled(HWND dialog, int id)
{
    return IsWindowEnabled(GetDlgItem(dialog, id));
}

HWND FindText(HWND dialog, const std::string& text)
{
    for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        char shown[256] = {};
        GetWindowText(child, shown, sizeof shown);
        if (text == shown)
            return child;
    }
    return HWND{};
}

bool Visible(HWND dialog, int id)
{
    return IsWindowVisible(GetDlgItem(dialog, id));
}

std::vector<std::string> MessageBoxes()
{
    std::vector<std::string> texts;
    for (const win::testing::MessageBoxRecord& box : win::testing::TakeMessageBoxes())
        texts.push_back(box.text);
    return texts;
}

void SaveShot(const std::string& name)
{
    const char* dir = std::getenv("PICTORIX_SCREENSHOTS");
    // Painting waits behind posted messages, the desktop's where an earlier dialog stood among it; finish all
    // of it first, as the loop would.
    MSG msg{};
    while (PeekMessage(&msg, HWND{}, WM_PAINT, WM_PAINT, PM_REMOVE))
        DispatchMessage(&msg);
    if (dir && *dir)
        ui::SavePng(ui::Shot(), std::string(dir) + "/" + name + ".png");
}

} // namespace dlgtest
