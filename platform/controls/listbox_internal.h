// Private messages between the list box and the combo box that holds one.
#pragma once

#include "win/user.h"

namespace controls {

// wParam: the window that receives the list's notifications and owner-draw messages instead of its parent.
inline constexpr UINT LBM_SETNOTIFYWINDOW = WM_USER + 0x3F0;
// Returns the window set by LBM_SETNOTIFYWINDOW, 0 when none.
inline constexpr UINT LBM_GETNOTIFYWINDOW = WM_USER + 0x3F2;
// Returns TRUE while a mouse selection is in progress.
inline constexpr UINT LBM_ISTRACKING = WM_USER + 0x3F1;

} // namespace controls
