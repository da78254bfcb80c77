// The multiple-document interface: a frame, its "MDICLIENT" window and the child windows inside it.
#pragma once

#include "win/types.h"
#include "win/user/messages.h"

inline constexpr DWORD MDIS_ALLCHILDSTYLES = 0x0001;
inline constexpr WORD MDITILE_HORIZONTAL = 0x0001;
inline constexpr WORD MDITILE_SKIPDISABLED = 0x0002;

// WM_MDICREATE's lParam; a child's CREATESTRUCT lpCreateParams points at it.
struct MDICREATESTRUCT {
    LPCSTR szClass = nullptr;
    LPCSTR szTitle = nullptr;
    HINSTANCE hOwner;
    int x = 0;
    int y = 0;
    int cx = 0;
    int cy = 0;
    LONG style = 0;
    LPARAM lParam = 0;
};

// lpCreateParams of the "MDICLIENT" window: the Window menu and the id of the first child.
struct CLIENTCREATESTRUCT {
    HMENU hWindowMenu;
    UINT idFirstChild = 0;
};

extern "C" {

// MDI. The client is a window of class "MDICLIENT" created with a CLIENTCREATESTRUCT.
LRESULT DefFrameProc(HWND frame, HWND client, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT DefMDIChildProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
BOOL TranslateMDISysAccel(HWND client, MSG* msg);

} // extern "C"
