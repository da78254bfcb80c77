// A parent window for the controls under test: it records the notifications and scroll messages that
// its children send, and can save the screen for a person to look at.
#pragma once

#include "controls/controls.h"
#include "gdi/surface.h"

#include <win/testing.h>
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace controls_test {

// The meaning of id and code depends on the message. The defaulted comparison lets tests check
// whole sequences against a literal list.
struct Notice {
    UINT message = 0; // WM_COMMAND, WM_VSCROLL, WM_HSCROLL, WM_DRAWCLIPBOARD, ...
    // For WM_DRAWITEM this is the item number, for WM_MEASUREITEM the control id.
    int id = 0;       // control id (WM_COMMAND) or scroll code
    WORD code = 0;    // notification code, or the thumb position of a scroll message
    friend bool operator==(const Notice&, const Notice&) = default;
};

inline std::vector<Notice>& Notices()
{
    // As a static of an inline function this is one list for all test files that include the
    // header.
    static std::vector<Notice> notices;
    return notices;
}

inline LRESULT ParentProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_COMMAND:
        // The 16-bit packing of WM_COMMAND: the id is the whole wParam and the notification code
        // the high word of lParam.
        Notices().push_back({message, static_cast<int>(wParam), HIWORD(static_cast<DWORD>(lParam))});
        return 0;
    case WM_DRAWITEM: {
        const auto* dis = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        // Action and control type share one word, the type in the high byte: ODA_DRAWENTIRE (1) of
        // a button (4) is recorded as 0x0401.
        Notices().push_back(
            {message, static_cast<int>(dis->itemID), static_cast<WORD>(dis->itemAction | (dis->CtlType << 8))});
        return TRUE;
    }
    case WM_MEASUREITEM: {
        auto* mis = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
        // A fixed height that tests can count on, whatever the font: LB_GETITEMHEIGHT of an
        // owner-drawn list must give it back.
        mis->itemHeight = 20;
        Notices().push_back({message, static_cast<int>(mis->CtlID), static_cast<WORD>(mis->CtlType)});
        return TRUE;
    }
    case WM_VSCROLL:
    case WM_HSCROLL:
        // The scroll code is in wParam and the thumb position in the low word of lParam.
        Notices().push_back({message, static_cast<int>(wParam), LOWORD(static_cast<DWORD>(lParam))});
        return 0;
    default: return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

inline void Pump()
{
    MSG msg;
    // The limit ends the loop even if a window keeps producing messages, as one does that stays
    // invalid and is sent WM_PAINT again and again.
    for (int i = 0; i < 1000 && PeekMessage(&msg, HWND{}, 0, 0, PM_REMOVE); ++i) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
}

inline LPARAM At(int x, int y)
{
    // Each coordinate keeps its low 16 bits, so a negative one survives as a signed word.
    return MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y));
}

// Presses and releases the left button at a point of a window's client area.
inline void Click(HWND hwnd, int x, int y)
{
    // Sent straight to the window: no hit test takes place, so the point may even lie outside it.
    SendMessage(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, At(x, y));
    SendMessage(hwnd, WM_LBUTTONUP, 0, At(x, y));
}

inline void Type(HWND hwnd, const std::string& text)
{
    // Going through BYTE keeps characters above 127 from being sign-extended into a huge wParam.
    for (char c : text)
        SendMessage(hwnd, WM_CHAR, static_cast<BYTE>(c), 1);
}

inline std::string TextOf(HWND hwnd)
{
    // Texts longer than 511 characters come back cut.
    char buffer[512] = {};
    GetWindowText(hwnd, buffer, sizeof buffer);
    return buffer;
}

// Saves the whole screen as a PPM file beside the test programs, for looking at.
inline void SaveScreen(const std::string& name)
{
    const gdi::ScreenFormat f = gdi::GetScreenFormat();
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(f.width) * static_cast<std::size_t>(f.height));
    gdi::ScreenToRgb32(RECT{0, 0, f.width, f.height}, pixels.data(), f.width);
    const std::filesystem::path folder = std::filesystem::path(PICTORIX_TEST_BIN_DIR).parent_path() / "screenshots";
    std::filesystem::create_directories(folder);
    FILE* out = std::fopen((folder / (name + ".ppm")).c_str(), "wb");
    ASSERT_NE(out, nullptr);
    std::fprintf(out, "P6\n%d %d\n255\n", f.width, f.height);
    for (std::uint32_t p : pixels) {
        // A pixel is 0x00RRGGBB and PPM wants red first: 0xC08040 is written as C0, 80, 40.
        const unsigned char rgb[3] = {static_cast<unsigned char>(p >> 16), static_cast<unsigned char>(p >> 8),
                                      static_cast<unsigned char>(p)};
        std::fwrite(rgb, 1, 3, out);
    }
    std::fclose(out);
}

class ControlTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        controls::RegisterStandardControls();
        static bool registered = false;
        if (!registered) {
            WNDCLASS wc;
            wc.lpfnWndProc = ParentProc;
            // A system colour stands for a brush as its number plus one, so that colour 0 is not
            // taken for no brush.
            wc.hbrBackground = HBRUSH(static_cast<WORD>(COLOR_BTNFACE + 1));
            wc.hCursor = LoadCursor(HINSTANCE{}, IDC_ARROW);
            wc.lpszClassName = "ControlTestParent";
            registered = RegisterClass(&wc) != 0;
        }
        parent = CreateWindow("ControlTestParent", "Controls", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 640, 480, HWND{},
                              HMENU{}, HINSTANCE{}, nullptr);
        ASSERT_TRUE(parent);
        // Emptied after the parent exists, so that messages from its creation do not count.
        Notices().clear();
    }
    void TearDown() override
    {
        DestroyWindow(parent);
        // Drains the queue, so that messages left over do not reach the next test.
        Pump();
    }

    HWND Make(LPCSTR className, LPCSTR text, DWORD style, int x, int y, int w, int h, int id)
    {
        // For a child window the menu argument carries the control id.
        const HWND child = CreateWindow(className, text, WS_CHILD | WS_VISIBLE | style, x, y, w, h, parent,
                                        HMENU(static_cast<WORD>(id)), HINSTANCE{}, nullptr);
        // A function that returns a value cannot use ASSERT, so a failed creation is noted here
        // and the null handle goes back to the test.
        EXPECT_TRUE(child) << className;
        return child;
    }

    std::vector<Notice> TakeNotices()
    {
        // The swap leaves the shared list empty, so a call gives just what came since the last
        // one. Calling it without using the result discards the setup noise.
        std::vector<Notice> out;
        out.swap(Notices());
        return out;
    }

    HWND parent;
};

} // namespace controls_test
