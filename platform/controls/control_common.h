// What the standard controls share: their state in the window's extra bytes, notifications to the
// parent, the parent's colours, the font, and the pieces of the gray three-dimensional look.
#pragma once

#include "win/gdi.h"
#include "win/user.h"

#include <string>
#include <string_view>
#include <vector>

namespace controls {

// Every control keeps a pointer to its state object at offset 0 of its extra bytes.
inline constexpr int kStateOffset = 0;
inline constexpr int kExtraBytes = static_cast<int>(sizeof(void*));

template <class State>
State* GetState(HWND hwnd)
{
    return static_cast<State*>(GetWindowPointer(hwnd, kStateOffset));
}

// Makes the state on WM_NCCREATE and frees it on WM_NCDESTROY; returns the state (null for other
// messages before creation or after destruction).
template <class State>
State* AttachState(HWND hwnd, UINT message)
{
    if (message == WM_NCCREATE) {
        State* state = new State{};
        SetWindowPointer(hwnd, kStateOffset, state);
        return state;
    }
    State* state = GetState<State>(hwnd);
    if (message == WM_NCDESTROY && state) {
        SetWindowPointer(hwnd, kStateOffset, nullptr);
        delete state;
        return nullptr;
    }
    return state;
}

DWORD StyleOf(HWND hwnd);

// The point of a mouse message: signed x and y in the low and high words.
POINT PointOf(LPARAM lParam);

// Tab stops of EM_SETTABSTOPS and LB_SETTABSTOPS: `count` dialog units at `stops`.
std::vector<int> ReadTabStops(WPARAM count, LPARAM stops);

// WM_SETTEXT of a control that shows its window text: stores it and repaints.
LRESULT SetTextAndRepaint(HWND hwnd, WPARAM wParam, LPARAM lParam);

// WM_COMMAND to the parent with the control's id and MAKELPARAM(control, code).
void Notify(HWND hwnd, WORD code);

// Asks the parent for the colours of a control (WM_CTLCOLOR of `type`); the parent may set the
// context's colours. Without an answer the system colours are set and a system brush returned.
HBRUSH ControlBrush(HWND hwnd, HDC hdc, WORD type);

// A solid brush of a system colour, kept for the life of the platform.
HBRUSH SystemBrush(int index);

// The font a control draws with: the one set by WM_SETFONT, else the system font.
HFONT ControlFont(HFONT font);

// Text of a window as a string.
std::string WindowText(HWND hwnd);

// Height of a line of the font (tmHeight) and its average character width.
struct FontSize {
    int height = 0;
    int averageWidth = 0;
};
FontSize MeasureFont(HDC hdc);
int TextWidth(HDC hdc, std::string_view text);

// Fills or frames (one pixel) a rectangle with a brush, as FillRect and FrameRect do for real brushes.
void FillBrush(HDC hdc, const RECT& rect, HBRUSH brush);
void FrameBrush(HDC hdc, const RECT& rect, HBRUSH brush);

// Solid fills and lines, the strokes that controls draw their pictures with: in the device's nearest colour,
// never a mix of dots.
void FillSolid(HDC hdc, const RECT& rect, COLORREF color);
void HorizontalLine(HDC hdc, int x1, int x2, int y, COLORREF color);
void VerticalLine(HDC hdc, int x, int y1, int y2, COLORREF color);
COLORREF SysColor(int index);

// A gray face with a raised bevel of `depth` pixels (or, pushed, a one-pixel shadow at the top and
// left); returns the rectangle inside the bevel.
RECT DrawBevel(HDC hdc, RECT rect, bool pushed, int depth);

// A raised (or, pushed, sunken) gray face inside a black outline with clipped corners, as push
// buttons and scroll arrows draw it. Returns the rectangle inside the bevel.
RECT DrawButtonFrame(HDC hdc, RECT rect, bool pushed, bool thickOutline);

// The arrows of scroll bars and combo boxes: a small filled triangle centred in `rect`.
enum class Arrow { Up, Down, Left, Right };
// Arrows and other small glyphs of buttons; grey ones are half-toned on a monochrome screen.
void DrawArrow(HDC hdc, const RECT& rect, Arrow direction, COLORREF color);
void DrawGlyphLine(HDC hdc, int x1, int x2, int y, COLORREF color);
// The check mark: a cross from corner to corner of the square `box`.
void DrawGlyphCross(HDC hdc, const RECT& box, COLORREF color);

// Draws label text with '&' mnemonics (unless `noPrefix`) in the given colour; disabled text is gray.
void DrawLabel(HDC hdc, std::string_view text, RECT rect, UINT format, bool enabled);

// Keeps a context's selected font and colours and puts them back on destruction.
class SavedDC {
public:
    explicit SavedDC(HDC hdc) : hdc_(hdc), saved_(SaveDC(hdc)) {}
    ~SavedDC() { RestoreDC(hdc_, saved_); }
    SavedDC(const SavedDC&) = delete;
    SavedDC& operator=(const SavedDC&) = delete;

private:
    HDC hdc_;
    int saved_;
};

// A paint context for the duration of WM_PAINT.
class Paint {
public:
    explicit Paint(HWND hwnd) : hwnd_(hwnd), hdc_(BeginPaint(hwnd, &ps_)) {}
    ~Paint() { EndPaint(hwnd_, &ps_); }
    Paint(const Paint&) = delete;
    Paint& operator=(const Paint&) = delete;
    HDC dc() const { return hdc_; }
    const RECT& area() const { return ps_.rcPaint; }

private:
    HWND hwnd_;
    PAINTSTRUCT ps_{};
    HDC hdc_;
};

// A window context released on destruction.
class WindowDC {
public:
    explicit WindowDC(HWND hwnd) : hwnd_(hwnd), hdc_(GetDC(hwnd)) {}
    ~WindowDC() { ReleaseDC(hwnd_, hdc_); }
    WindowDC(const WindowDC&) = delete;
    WindowDC& operator=(const WindowDC&) = delete;
    HDC dc() const { return hdc_; }

private:
    HWND hwnd_;
    HDC hdc_;
};

// The control classes' window procedures.
LRESULT StaticProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT ButtonProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT EditProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT ListBoxProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT ComboBoxProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT ComboListProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT ScrollBarProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

} // namespace controls
