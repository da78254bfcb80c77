// A screen of a given depth with the display manager started on it, and a plain window to draw into.
#pragma once

#include "desktop.h"
#include "qivdspms.h"

#include <gtest/gtest.h>

namespace testscreen {

// Starts the manager on a screen of that depth (it loads the driver for it) and stops it when it goes.
class Manager {
public:
    Manager(int depth, int width = 800, int height = 600)
    {
        ui::UseScreen(width, height, depth);
        driver_ = QIV_DSP_INITDSPMS();
    }
    ~Manager() { QIV_DSP_FREEDSPMS(); }
    Manager(const Manager&) = delete;
    Manager& operator=(const Manager&) = delete;
    HINSTANCE driver() const { return driver_; }

private:
    HINSTANCE driver_{};
};

inline LRESULT PlainProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProc(hwnd, message, wParam, lParam);
}

// A borderless popup with a white background at (x, y).
inline HWND PlainWindow(int x, int y, int width, int height)
{
    WNDCLASS wc{};
    if (!GetClassInfo(HINSTANCE{}, "DspTestPlain", &wc)) {
        wc.lpfnWndProc = PlainProc;
        wc.hbrBackground = HBRUSH(GetStockObject(WHITE_BRUSH).value());
        wc.lpszClassName = "DspTestPlain";
        RegisterClass(&wc);
    }
    const HWND w = CreateWindow("DspTestPlain", "", WS_POPUP | WS_VISIBLE, x, y, width, height, HWND{}, HMENU{},
                                HINSTANCE{}, nullptr);
    ui::Pump();
    return w;
}

// The screen's pixels inside a rectangle of screen coordinates.
inline std::vector<std::uint32_t> Pixels(const RECT& rc)
{
    const ui::Screen s = ui::Shot();
    std::vector<std::uint32_t> out;
    for (int y = rc.top; y < rc.bottom; ++y)
        for (int x = rc.left; x < rc.right; ++x)
            out.push_back(s.at(x, y));
    return out;
}

} // namespace testscreen
