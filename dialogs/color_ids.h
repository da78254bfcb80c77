// Ids of the colour selection dialog, shared by its resource table and its code.
#pragma once

#include <windows.h>

namespace dlg {

inline constexpr WORD IDD_COLORSELECT = 2000;
inline constexpr WORD IDC_CS_COMPONENT0 = 100; // radio buttons 100..102
inline constexpr WORD IDC_CS_EDIT0 = 200;      // edits 200, 210, 220
inline constexpr WORD IDC_CS_SCROLL0 = 300;    // scroll bars 300, 310, 320
inline constexpr WORD IDC_CS_STEP = 10;        // from one component's edit or scroll bar to the next
inline constexpr WORD IDC_CS_MODEL = 400;
inline constexpr WORD IDC_CS_RESTORE = 410;
inline constexpr WORD IDC_CS_OPTION = 420;
inline constexpr WORD IDC_CS_FIELD = 500;
inline constexpr WORD IDC_CS_STRIP = 510;
inline constexpr WORD IDC_CS_NEW = 520;
inline constexpr WORD IDC_CS_OLD = 530;
inline constexpr WORD IDC_CS_BACKGROUND = 540;
inline constexpr WORD IDC_CS_FOREGROUND = 550;
inline constexpr WORD IDC_CS_GRID = 560;
inline constexpr WORD IDC_CS_TRACK = 570;
inline constexpr WORD IDS_CS_RGBLABEL0 = 600;
inline constexpr WORD IDS_CS_HSVLABEL0 = 603;
inline constexpr WORD IDS_CHOOSECOLOR = 360;

} // namespace dlg
