// The window manager's own records: classes, windows and the tables that hand out their 16-bit handles.
// Everything runs on the platform's one thread; tasks take turns on it, so nothing here locks.
#pragma once

#include "gdi/surface.h"
#include "kernel/handle_table.h"
#include "win/gdi.h"
#include "win/user.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace user {

// Window, menu, cursor and accelerator handles come back only after every other value has been used.
template <class T>
using HandleTable = win::kernel::HandleTable<T, 1, win::kernel::HandleReuse::AfterWrap>;

struct WindowClass {
    ATOM atom = 0;
    std::string name;
    UINT style = 0;
    WNDPROC proc = nullptr;
    int clsExtra = 0;
    int wndExtra = 0;
    HINSTANCE instance;
    WORD module = 0; // the module of `instance`: the class goes when that module ends
    HICON icon;
    HCURSOR cursor;
    HBRUSH background;
    std::string menuName; // "#123" for a numbered menu
    bool global = false;
    std::vector<BYTE> extra;
};

struct ScrollBarState {
    int minPos = 0;
    int maxPos = 100;
    int pos = 0;
    bool visible = false;
    UINT disabled = ESB_ENABLE_BOTH;
};

struct Property {
    std::string name; // empty for an atom
    ATOM atom = 0;
    HANDLE value;
};

// A window. Rectangles are in the client coordinates of the parent (screen coordinates for top-level windows).
struct Window {
    HWND handle;
    WindowClass* cls = nullptr;
    WNDPROC proc = nullptr;
    DWORD style = 0;
    DWORD exStyle = 0;
    HWND parent;                // null for top-level windows
    HWND owner;                 // top-level windows only
    std::vector<HWND> children; // z-order: the first lies on top
    RECT rect{};                // window rectangle
    RECT client{};              // client rectangle
    std::string text;
    std::vector<BYTE> extra;
    HINSTANCE instance;
    HMENU menu;  // top-level windows: the menu bar
    WORD id = 0; // child windows
    HMENU sysMenu;
    HTASK task;
    std::vector<Property> props;

    HRGN update; // update region in screen coordinates; null when nothing is invalid
    bool erasePending = false;
    bool ncPaintPending = false;
    bool internalPaint = false;
    bool inPaint = false;

    ScrollBarState hscroll;
    ScrollBarState vscroll;

    RECT normalRect{}; // the rectangle to restore after minimising or maximising
    POINT iconPos{-1, -1};
    bool destroying = false;
    bool created = false; // WM_CREATE has returned
    HDC ownDC;            // CS_OWNDC
    HFONT font;           // what WM_SETFONT gave a dialog
    LPARAM dialog = 0;    // the dialog manager's record, when this is a dialog
    LPARAM mdi = 0;       // the MDI client's record
    HWND lastActivePopup;
    bool ncActive = false; // the frame is drawn active (the last WM_NCACTIVATE said so)
};

// The handle tables and the window tree. Records are made when a window is created and freed after its
// WM_NCDESTROY.
Window* NewWindowRecord(WindowClass& cls);
void FreeWindowRecord(HWND hwnd);
Window* FindWindowRecord(HWND hwnd);
inline Window* W(HWND hwnd)
{
    return FindWindowRecord(hwnd);
}
WindowClass* FindClass(LPCSTR name, HINSTANCE instance);
// A module is unloaded: the classes registered under it or its instances go, unless a window still uses one.
void ForgetModuleClasses(WORD module);

// The desktop window: parent of every top-level window, covering the screen.
HWND Desktop();
// Top-level windows in z-order, the first on top.
std::vector<HWND>& TopLevelWindows();
// The sibling list a window belongs to.
std::vector<HWND>& Siblings(Window& w);

// Geometry helpers.
POINT ClientOrigin(const Window& w); // screen position of the client area's top-left corner
POINT WindowOrigin(const Window& w); // screen position of the window's top-left corner
RECT ScreenWindowRect(const Window& w);
RECT ScreenClientRect(const Window& w);
bool IsVisibleOnScreen(const Window& w); // visible itself and all its ancestors

// The non-client area: computes the client rectangle for a window rectangle (both in the parent's client
// coordinates).
RECT ComputeClientRect(const Window& w, const RECT& windowRect);
int CaptionHeight(const Window& w);
int FrameWidth(const Window& w);
bool HasMenuBar(const Window& w);
int MenuBarHeight(const Window& w);

// Painting.
void InvalidateScreenArea(Window& w, HRGN screenRegion, bool erase, bool children);
void InvalidateWindowArea(HWND hwnd, const RECT* screenRect, bool erase, bool frame, bool children);
void ExposeScreenRect(const RECT& screenRect); // repaint whatever lies there
void DropUpdate(Window& w);
bool NeedsPaint(const Window& w);
// After a paint message: a window that validated its client area without BeginPaint has its frame drawn
// and the rest of its update region dropped, so that it is not asked to paint again and again.
void PaintLeftOverFrame(HWND hwnd);
void DrawNonClient(HWND hwnd);

// Where a click goes when the child `hwnd` answers HTTRANSPARENT: the window at `screen` among the siblings
// beneath it (or the deepest child there), else its parent.
HWND WindowBeneath(HWND hwnd, POINT screen);

// The top-level window that holds `hwnd` (itself when it is one).
HWND TopLevelOf(HWND hwnd);

// The classes every desktop has: "MDICLIENT", dialogs, message boxes and popup menus.
void RegisterSystemClasses();

// Tasks.
HTASK CurrentTask();

// Messages within the window manager.
LRESULT Send(HWND hwnd, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
void NotifyDestroyed(HWND hwnd); // drops what the message layer holds for a window

// Focus and activation bookkeeping when a window goes away or hides.
void ForgetWindow(HWND hwnd);

// System metrics used by drawing.
int Metric(int index);
COLORREF SysColor(int index);
HBRUSH SysBrush(int index);
HFONT SystemFont();

} // namespace user
