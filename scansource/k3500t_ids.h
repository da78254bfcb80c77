// Control, dialog and string ids of the data source, shared by its resources and its code.
#pragma once

#include <windows.h>

namespace k3500t {

// The scan dialog "K3500T".
inline constexpr WORD IDC_FUNCLABEL = 1000;
// Ids need to be unique only within one dialog: 1001 is also the first halftone cell, and 1071
// serves both the Preference and the Halftone dialog.
inline constexpr WORD IDC_FUNC0 = 1001;
inline constexpr WORD IDC_FUNC1 = 1002;
inline constexpr WORD IDC_FILTER = 1009;
inline constexpr WORD IDC_TYPE = 1010;
inline constexpr WORD IDC_BRIGHTNESS = 1011;
inline constexpr WORD IDC_CONTRAST = 1012;
inline constexpr WORD IDC_RESOLUTION = 1013;
inline constexpr WORD IDC_BRIGHTVALUE = 1015;
inline constexpr WORD IDC_CONTRASTVALUE = 1016;
inline constexpr WORD IDC_RESVALUE = 1017;
inline constexpr WORD IDC_INFO = 1020;
inline constexpr WORD IDC_HALFTONE = 1021;
inline constexpr WORD IDC_GAMMALABEL = 1022;
inline constexpr WORD IDC_ADFTEXT = 1023;
inline constexpr WORD IDC_PREFERENCE = 1024;
inline constexpr WORD IDC_PRESCAN = 1025;
inline constexpr WORD IDC_SCAN = 1026;
inline constexpr WORD IDC_ADFBUTTON = 1028;
inline constexpr WORD IDC_GAMMABUTTON = 1029;
inline constexpr WORD IDC_PREVIEW = 1030;
inline constexpr WORD IDC_HELP = 1031;   // system-menu command
inline constexpr WORD IDC_GROUP1 = 1091; // 1091 to 1096
inline constexpr WORD IDC_XRULER = 1097;
inline constexpr WORD IDC_YRULER = 1098;
inline constexpr WORD IDC_BRIGHTLABEL = 1100;
inline constexpr WORD IDC_CONTRASTLABEL = 1101;
inline constexpr WORD IDC_LOGO = 1191;
inline constexpr WORD IDC_ARROW1 = 1192; // 1192 to 1197
inline constexpr WORD IDC_UNITBOX = 1099;

// Strings.
inline constexpr WORD IDS_MANUFACTURER = 0;
// LibMain loads strings 0 to 3 into the source's identity; LoadIdentityText keeps at most 33
// characters of each.
inline constexpr WORD IDS_FAMILY = 1;
inline constexpr WORD IDS_PRODUCT = 2;
inline constexpr WORD IDS_VERSIONINFO = 3;
inline constexpr WORD IDS_RESOLUTION = 113;
inline constexpr WORD IDS_BRIGHTMIN = 117;
inline constexpr WORD IDS_BRIGHTMAX = 118;
inline constexpr WORD IDS_CONTRASTMIN = 121;
inline constexpr WORD IDS_CONTRASTMAX = 122;
inline constexpr WORD IDS_RESMIN = 123;
inline constexpr WORD IDS_RESMAX = 124;
inline constexpr WORD IDS_TYPELABEL = 127;
inline constexpr WORD IDS_FILTERLABEL = 128;
inline constexpr WORD IDS_SCANNING = 226;
inline constexpr WORD IDS_METERCAPTION = 325;

// The meter dialog.
inline constexpr WORD IDD_METER = 100;
// CreateMeterDlg sends this control its range with WM_USER, SetMeter its position with WM_USER +
// 2.
inline constexpr WORD IDC_METER = 101;
inline constexpr WORD IDC_METERTEXT = 102;

// The Preference dialog.
inline constexpr WORD IDC_PR_SCANNER = 127;
inline constexpr WORD IDC_PR_INVERT = 1006;
inline constexpr WORD IDC_PR_MIRROR = 1007;
inline constexpr WORD IDC_PR_REFLECTIVE = 1041;
inline constexpr WORD IDC_PR_TRANSPARENCY = 1042;
// Line art must stay the lowest and RGB the highest of the three, since CheckRadioButton clears
// every id between the two it is given.
inline constexpr WORD IDC_PR_LINEART = 1052;
inline constexpr WORD IDC_PR_GRAY = 1053;
inline constexpr WORD IDC_PR_RGB = 1054;
// Checked as the range 1060 to 1063, so no unrelated button of the dialog may take 1061 or 1062.
inline constexpr WORD IDC_PR_USERSIZE = 1060;
inline constexpr WORD IDC_PR_LEGAL = 1063;
inline constexpr WORD IDC_PR_DEFAULT = 1071;

// The Halftone dialog.
inline constexpr WORD IDC_HT_CELL0 = 1001; // 1001 + 8 row + column
// The order counts: HalftoneCommand computes the pattern as id - 1071 + 1, so 1073 gives 3. The 64
// cells end at 1064, clear of these.
inline constexpr WORD IDC_HT_BAYER4 = 1071;
inline constexpr WORD IDC_HT_SPIRAL4 = 1072;
inline constexpr WORD IDC_HT_BAYER8 = 1073;
inline constexpr WORD IDC_HT_SPIRAL8 = 1074;
// Pattern 0, and the end of the radio range that starts at 1071, so it must stay the highest of
// the five.
inline constexpr WORD IDC_HT_USER = 1075;
inline constexpr WORD IDC_HT_SIZE = 1080;

// The Gamma dialog.
inline constexpr WORD IDC_GM_EDIT = 231;
inline constexpr WORD IDC_GM_SCROLL = 232;
// The four ids follow the channel order, because GammaCommand takes id - 234 as the channel: 235
// is channel 1, red.
inline constexpr WORD IDC_GM_ALL = 234;
inline constexpr WORD IDC_GM_RED = 235;
inline constexpr WORD IDC_GM_GREEN = 236;
inline constexpr WORD IDC_GM_BLUE = 237;
inline constexpr WORD IDC_GM_DIAGRAM = 241;

} // namespace k3500t
