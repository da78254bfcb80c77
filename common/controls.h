// Internal interface of the common services' controls: their window extra bytes and the pictures they draw.
#pragma once

#include "misc.h"

namespace misc {

inline constexpr int kSpinExtra = 18;
inline constexpr int kMeterExtra = 4;
inline constexpr int kMyRbExtra = 10;

// Cursors and icons of the library.
inline constexpr char kNewSpinCursor[] = "NewSpin";
inline constexpr char kOldSpinCursor[] = "OldSpin";
inline constexpr WORD kIconRadio = 30;
inline constexpr WORD kIconRadioPushed = 31;
inline constexpr WORD kIconCheckPushed = 32;
inline constexpr WORD kIconCheck = 33;

void RegisterControlClasses();
// Loads the check and radio button frames (when MyRB is registered).
void LoadButtonIcons();

// Sends the parent WM_COMMAND with the control's id and MAKELONG(control, code).
void NotifyParent(HWND control, WORD code);

} // namespace misc
