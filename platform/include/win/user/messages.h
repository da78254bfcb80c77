// Window messages: their numbers and the constants their parameters carry, the message record, the calls that
// send, post, fetch and dispatch messages, and timers, which arrive as messages. Window procedures see the 16-bit
// message numbers and packings; an LPARAM is as wide as a pointer so that records and strings travel in it
// directly.
#pragma once

#include "win/types.h"

// Numbers and calls for a program's message loop. GetMessage or PeekMessage fills a MSG,
// TranslateMessage may derive a character message from a key message, and DispatchMessage passes
// the record to the window's procedure and returns its result. SendMessage bypasses that loop and
// waits for the procedure's result, while PostMessage queues and returns at once. What a procedure
// does not handle goes on to DefWindowProc, and PostQuitMessage ends the loop through WM_QUIT. The
// message numbers are those of Windows, so the gaps between them are deliberate and values must
// not be renumbered.
inline constexpr UINT WM_NULL = 0x0000;
inline constexpr UINT WM_CREATE = 0x0001;
inline constexpr UINT WM_DESTROY = 0x0002;
inline constexpr UINT WM_MOVE = 0x0003;
inline constexpr UINT WM_SIZE = 0x0005;
inline constexpr UINT WM_ACTIVATE = 0x0006;
inline constexpr UINT WM_SETFOCUS = 0x0007;
inline constexpr UINT WM_KILLFOCUS = 0x0008;
inline constexpr UINT WM_ENABLE = 0x000A;
inline constexpr UINT WM_SETREDRAW = 0x000B;
inline constexpr UINT WM_SETTEXT = 0x000C;
inline constexpr UINT WM_GETTEXT = 0x000D;
inline constexpr UINT WM_GETTEXTLENGTH = 0x000E;
inline constexpr UINT WM_PAINT = 0x000F;
inline constexpr UINT WM_CLOSE = 0x0010;
inline constexpr UINT WM_QUERYENDSESSION = 0x0011;
// GetMessage returns FALSE for this one message, which is what ends a loop of the form while
// (GetMessage(...)). It belongs to no window, so it never reaches a window procedure through
// DispatchMessage.
inline constexpr UINT WM_QUIT = 0x0012;
inline constexpr UINT WM_QUERYOPEN = 0x0013;
inline constexpr UINT WM_ERASEBKGND = 0x0014;
inline constexpr UINT WM_SYSCOLORCHANGE = 0x0015;
inline constexpr UINT WM_ENDSESSION = 0x0016;
inline constexpr UINT WM_SHOWWINDOW = 0x0018;
inline constexpr UINT WM_CTLCOLOR = 0x0019;
inline constexpr UINT WM_WININICHANGE = 0x001A;
inline constexpr UINT WM_CANCELMODE = 0x001F;
inline constexpr UINT WM_SETCURSOR = 0x0020;
inline constexpr UINT WM_MOUSEACTIVATE = 0x0021;
inline constexpr UINT WM_CHILDACTIVATE = 0x0022;
inline constexpr UINT WM_GETMINMAXINFO = 0x0024;
inline constexpr UINT WM_PAINTICON = 0x0026;
inline constexpr UINT WM_ICONERASEBKGND = 0x0027;
inline constexpr UINT WM_NEXTDLGCTL = 0x0028;
inline constexpr UINT WM_DRAWITEM = 0x002B;
inline constexpr UINT WM_MEASUREITEM = 0x002C;
inline constexpr UINT WM_DELETEITEM = 0x002D;
inline constexpr UINT WM_VKEYTOITEM = 0x002E;
inline constexpr UINT WM_CHARTOITEM = 0x002F;
inline constexpr UINT WM_SETFONT = 0x0030;
inline constexpr UINT WM_GETFONT = 0x0031;
inline constexpr UINT WM_QUERYDRAGICON = 0x0037;
inline constexpr UINT WM_COMPAREITEM = 0x0039;
inline constexpr UINT WM_WINDOWPOSCHANGING = 0x0046;
inline constexpr UINT WM_WINDOWPOSCHANGED = 0x0047;

// Despite its higher number, this arrives before WM_CREATE; likewise WM_NCDESTROY follows
// WM_DESTROY and is the place to free data kept for the window.
inline constexpr UINT WM_NCCREATE = 0x0081;
inline constexpr UINT WM_NCDESTROY = 0x0082;
inline constexpr UINT WM_NCCALCSIZE = 0x0083;
inline constexpr UINT WM_NCHITTEST = 0x0084;
inline constexpr UINT WM_NCPAINT = 0x0085;
inline constexpr UINT WM_NCACTIVATE = 0x0086;
inline constexpr UINT WM_GETDLGCODE = 0x0087;
// The non-client mouse messages mirror the client ones at a distance of 0x0160: WM_NCLBUTTONDOWN
// 0x00A1 + 0x0160 = 0x0201, WM_LBUTTONDOWN. Their wParam holds the hit-test code instead of MK_
// flags.
inline constexpr UINT WM_NCMOUSEMOVE = 0x00A0;
inline constexpr UINT WM_NCLBUTTONDOWN = 0x00A1;
inline constexpr UINT WM_NCLBUTTONUP = 0x00A2;
inline constexpr UINT WM_NCLBUTTONDBLCLK = 0x00A3;
inline constexpr UINT WM_NCRBUTTONDOWN = 0x00A4;
inline constexpr UINT WM_NCRBUTTONUP = 0x00A5;
inline constexpr UINT WM_NCRBUTTONDBLCLK = 0x00A6;
inline constexpr UINT WM_NCMBUTTONDOWN = 0x00A7;
inline constexpr UINT WM_NCMBUTTONDBLCLK = 0x00A9;

// With WM_KEYLAST, bounds the range to pass as first and last to GetMessage or PeekMessage for
// keyboard input only. It shares its value with WM_KEYDOWN, so a switch cannot have a case for
// both.
inline constexpr UINT WM_KEYFIRST = 0x0100;
inline constexpr UINT WM_KEYDOWN = 0x0100;
inline constexpr UINT WM_KEYUP = 0x0101;
inline constexpr UINT WM_CHAR = 0x0102;
inline constexpr UINT WM_SYSKEYDOWN = 0x0104;
inline constexpr UINT WM_SYSKEYUP = 0x0105;
inline constexpr UINT WM_SYSCHAR = 0x0106;
inline constexpr UINT WM_KEYLAST = 0x0108;

inline constexpr UINT WM_INITDIALOG = 0x0110;
inline constexpr UINT WM_COMMAND = 0x0111;
inline constexpr UINT WM_SYSCOMMAND = 0x0112;
inline constexpr UINT WM_TIMER = 0x0113;
inline constexpr UINT WM_HSCROLL = 0x0114;
inline constexpr UINT WM_VSCROLL = 0x0115;
inline constexpr UINT WM_INITMENU = 0x0116;
inline constexpr UINT WM_INITMENUPOPUP = 0x0117;
inline constexpr UINT WM_MENUSELECT = 0x011F;
inline constexpr UINT WM_MENUCHAR = 0x0120;
inline constexpr UINT WM_ENTERIDLE = 0x0121;

// Lower bound of the mouse filter range, equal to WM_MOUSEMOVE. Buttons follow in threes (down,
// up, double-click): the right button starts at 0x0201 + 3 = 0x0204, and its double-click is
// 0x0206.
inline constexpr UINT WM_MOUSEFIRST = 0x0200;
inline constexpr UINT WM_MOUSEMOVE = 0x0200;
inline constexpr UINT WM_LBUTTONDOWN = 0x0201;
inline constexpr UINT WM_LBUTTONUP = 0x0202;
inline constexpr UINT WM_LBUTTONDBLCLK = 0x0203;
inline constexpr UINT WM_RBUTTONDOWN = 0x0204;
inline constexpr UINT WM_RBUTTONUP = 0x0205;
inline constexpr UINT WM_RBUTTONDBLCLK = 0x0206;
inline constexpr UINT WM_MBUTTONDOWN = 0x0207;
inline constexpr UINT WM_MBUTTONUP = 0x0208;
inline constexpr UINT WM_MBUTTONDBLCLK = 0x0209;
inline constexpr UINT WM_MOUSELAST = 0x0209;

inline constexpr UINT WM_PARENTNOTIFY = 0x0210;
inline constexpr UINT WM_ENTERMENULOOP = 0x0211;
inline constexpr UINT WM_EXITMENULOOP = 0x0212;

inline constexpr UINT WM_MDICREATE = 0x0220;
inline constexpr UINT WM_MDIDESTROY = 0x0221;
inline constexpr UINT WM_MDIACTIVATE = 0x0222;
inline constexpr UINT WM_MDIRESTORE = 0x0223;
inline constexpr UINT WM_MDINEXT = 0x0224;
inline constexpr UINT WM_MDIMAXIMIZE = 0x0225;
inline constexpr UINT WM_MDITILE = 0x0226;
inline constexpr UINT WM_MDICASCADE = 0x0227;
inline constexpr UINT WM_MDIICONARRANGE = 0x0228;
inline constexpr UINT WM_MDIGETACTIVE = 0x0229;
inline constexpr UINT WM_MDISETMENU = 0x0230;
inline constexpr UINT WM_DROPFILES = 0x0233;

inline constexpr UINT WM_CUT = 0x0300;
inline constexpr UINT WM_COPY = 0x0301;
inline constexpr UINT WM_PASTE = 0x0302;
inline constexpr UINT WM_CLEAR = 0x0303;
inline constexpr UINT WM_UNDO = 0x0304;
inline constexpr UINT WM_RENDERFORMAT = 0x0305;
inline constexpr UINT WM_RENDERALLFORMATS = 0x0306;
inline constexpr UINT WM_DESTROYCLIPBOARD = 0x0307;
inline constexpr UINT WM_DRAWCLIPBOARD = 0x0308;
inline constexpr UINT WM_CHANGECBCHAIN = 0x030D;
inline constexpr UINT WM_QUERYNEWPALETTE = 0x030F;
inline constexpr UINT WM_PALETTECHANGED = 0x0311;

inline constexpr UINT WM_DDE_INITIATE = 0x03E0;
inline constexpr UINT WM_DDE_TERMINATE = 0x03E1;
inline constexpr UINT WM_DDE_ACK = 0x03E4;
inline constexpr UINT WM_DDE_DATA = 0x03E5;
inline constexpr UINT WM_DDE_EXECUTE = 0x03E8;

// Start of the numbers private to a window class. The same value can mean different things to
// different classes, so send such a message only to a window whose class is known; dialogs, for
// instance, take WM_USER + 0 as DM_GETDEFID.
inline constexpr UINT WM_USER = 0x0400;

// WM_ACTIVATE
inline constexpr WORD WA_INACTIVE = 0;
inline constexpr WORD WA_ACTIVE = 1;

// WM_SIZE
inline constexpr WORD SIZE_RESTORED = 0;
inline constexpr WORD SIZE_MINIMIZED = 1;
inline constexpr WORD SIZE_MAXIMIZED = 2;
inline constexpr WORD SIZE_MAXHIDE = 4;

// Mouse message wParam flags
inline constexpr WORD MK_LBUTTON = 0x0001;
inline constexpr WORD MK_RBUTTON = 0x0002;
inline constexpr WORD MK_SHIFT = 0x0004;
inline constexpr WORD MK_CONTROL = 0x0008;
inline constexpr WORD MK_MBUTTON = 0x0010;

// WM_MOUSEACTIVATE results
inline constexpr int MA_ACTIVATE = 1;
inline constexpr int MA_ACTIVATEANDEAT = 2;
inline constexpr int MA_NOACTIVATE = 3;

// WM_NCHITTEST results
inline constexpr int HTERROR = -2;
// Negative, so the result must be compared as a signed value; taken as an unsigned 16-bit word it
// would read 0xFFFF.
inline constexpr int HTTRANSPARENT = -1;
inline constexpr int HTNOWHERE = 0;
inline constexpr int HTCLIENT = 1;
inline constexpr int HTCAPTION = 2;
inline constexpr int HTSYSMENU = 3;
inline constexpr int HTGROWBOX = 4;
inline constexpr int HTMENU = 5;
inline constexpr int HTHSCROLL = 6;
inline constexpr int HTVSCROLL = 7;
inline constexpr int HTMINBUTTON = 8;
inline constexpr int HTMAXBUTTON = 9;
// The eight sizing edges and corners run without a gap from 10 to 17, so a range test from HTLEFT
// to HTBOTTOMRIGHT finds them. HTBORDER, 18, lies outside: it is the border of a window that
// cannot be sized.
inline constexpr int HTLEFT = 10;
inline constexpr int HTRIGHT = 11;
inline constexpr int HTTOP = 12;
inline constexpr int HTTOPLEFT = 13;
inline constexpr int HTTOPRIGHT = 14;
inline constexpr int HTBOTTOM = 15;
inline constexpr int HTBOTTOMLEFT = 16;
inline constexpr int HTBOTTOMRIGHT = 17;
inline constexpr int HTBORDER = 18;

// WM_SYSCOMMAND: the low four bits of wParam belong to the system; compare (wParam & 0xFFF0).
inline constexpr WORD SC_SIZE = 0xF000;
// For example, a wParam of 0xF012 masked with 0xFFF0 gives 0xF010 and matches SC_MOVE; compared
// unmasked it would match nothing.
inline constexpr WORD SC_MOVE = 0xF010;
inline constexpr WORD SC_MINIMIZE = 0xF020;
inline constexpr WORD SC_MAXIMIZE = 0xF030;
inline constexpr WORD SC_NEXTWINDOW = 0xF040;
inline constexpr WORD SC_PREVWINDOW = 0xF050;
inline constexpr WORD SC_CLOSE = 0xF060;
inline constexpr WORD SC_VSCROLL = 0xF070;
inline constexpr WORD SC_HSCROLL = 0xF080;
inline constexpr WORD SC_MOUSEMENU = 0xF090;
inline constexpr WORD SC_KEYMENU = 0xF100;
inline constexpr WORD SC_ARRANGE = 0xF110;
inline constexpr WORD SC_RESTORE = 0xF120;
inline constexpr WORD SC_TASKLIST = 0xF130;
inline constexpr WORD SC_SCREENSAVE = 0xF140;
inline constexpr WORD SC_HOTKEY = 0xF150;

// WM_CTLCOLOR high word of lParam
inline constexpr WORD CTLCOLOR_MSGBOX = 0;
inline constexpr WORD CTLCOLOR_EDIT = 1;
inline constexpr WORD CTLCOLOR_LISTBOX = 2;
inline constexpr WORD CTLCOLOR_BTN = 3;
inline constexpr WORD CTLCOLOR_DLG = 4;
inline constexpr WORD CTLCOLOR_SCROLLBAR = 5;
inline constexpr WORD CTLCOLOR_STATIC = 6;

// WM_ENTERIDLE wParam
inline constexpr WORD MSGF_DIALOGBOX = 0;
inline constexpr WORD MSGF_MENU = 2;

// Zero, so it cannot be tested with &; a message stays queued when the PM_REMOVE bit is absent.
inline constexpr UINT PM_NOREMOVE = 0x0000;
inline constexpr UINT PM_REMOVE = 0x0001;
inline constexpr UINT PM_NOYIELD = 0x0002;

// One queued message. The first four members are the arguments of the window procedure; time and
// pt record when it was posted and where the cursor was then, in screen coordinates. hwnd is null
// for messages posted to the task itself.
struct MSG {
    HWND hwnd;
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    DWORD time = 0;
    POINT pt;
};

extern "C" {

// Messages
LRESULT SendMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// Returns before the message is handled, so anything lParam points at must outlive the call; a
// local buffer will not do.
BOOL PostMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// The exit code travels as the wParam of WM_QUIT, from where the message loop returns it.
void PostQuitMessage(int exitCode);
// Filtered by window (null: any of the task's windows) and by message range (0, 0: all).
BOOL GetMessage(MSG* msg, HWND hwnd, UINT first, UINT last);
// Does not wait: FALSE means no matching message. Unlike GetMessage it returns TRUE for WM_QUIT,
// so a loop built on it must check for that message itself.
BOOL PeekMessage(MSG* msg, HWND hwnd, UINT first, UINT last, UINT remove);
void WaitMessage();
// Leaves msg unchanged and posts WM_CHAR or WM_SYSCHAR as a separate message, so call it before
// DispatchMessage.
BOOL TranslateMessage(const MSG* msg);
LRESULT DispatchMessage(const MSG* msg);
// Lets a procedure that replaced another pass messages on to the earlier one.
LRESULT CallWindowProc(WNDPROC proc, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT DefWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
BOOL InSendMessage();
// Releases a sender waiting in SendMessage with this result while the receiver carries on.
void ReplyMessage(LRESULT result);
LONG GetMessageTime();
UINT RegisterWindowMessage(LPCSTR name);

// Timers. With a null window, the id is chosen by the system and returned; the callback runs from
// DispatchMessage of the WM_TIMER message.
UINT SetTimer(HWND hwnd, UINT id, UINT elapseMs, TIMERPROC proc);
// Takes the window and id given to SetTimer, or the returned id when the window was null.
BOOL KillTimer(HWND hwnd, UINT id);

} // extern "C"
