// Dialog, control and string ids of the geometry, conversion and adjustment dialogs, shared by their resource
// tables and their code.
#pragma once

#include "dlgids.h"

#include <windows.h>

namespace adj {

// Rotate By Angle.
inline constexpr WORD IDD_ROTATE = 1008;
inline constexpr WORD IDC_ROT_90 = 102, IDC_ROT_45 = 103, IDC_ROT_135 = 104, IDC_ROT_180 = 105;
inline constexpr WORD IDC_ROT_OTHERS = 106, IDC_ROT_SPIN = 107, IDC_ROT_EDIT = 113;
inline constexpr WORD IDC_ROT_CW = 109, IDC_ROT_CCW = 111;

// Shift.
inline constexpr WORD IDD_SHIFT = 1010;
inline constexpr WORD IDC_SHIFT_ROLL = 101, IDC_SHIFT_SHIFT = 108;
inline constexpr WORD IDC_SHIFT_LEFT = 110, IDC_SHIFT_RIGHT = 112, IDC_SHIFT_UP = 124, IDC_SHIFT_DOWN = 125;
inline constexpr WORD IDC_SHIFT_HEDIT = 123, IDC_SHIFT_HSPIN = 121, IDC_SHIFT_HRANGE = 119;
inline constexpr WORD IDC_SHIFT_VEDIT = 126, IDC_SHIFT_VSPIN = 122, IDC_SHIFT_VRANGE = 130;
inline constexpr WORD IDC_SHIFT_UNIT = 118, IDC_SHIFT_FILL = 114;

// Resample and Resize.
inline constexpr WORD IDD_RESAMPLE = 1009;
inline constexpr WORD IDC_RS_CURWIDTH = 131, IDC_RS_CURHEIGHT = 132, IDC_RS_CURXRES = 133, IDC_RS_CURYRES = 134;
inline constexpr WORD IDC_RS_CURBITS = 151, IDC_RS_ADJUST = 147, IDC_RS_UNIT = 118;
inline constexpr WORD IDC_RS_WIDTHUNIT = 148, IDC_RS_HEIGHTUNIT = 149;
inline constexpr WORD IDC_RS_WIDTH = 139, IDC_RS_HEIGHT = 117, IDC_RS_XRES = 142, IDC_RS_YRES = 143;
inline constexpr WORD IDC_RS_WIDTHSIZE = 115, IDC_RS_HEIGHTSIZE = 144;
inline constexpr WORD IDC_RS_RATIO = 145, IDC_RS_RATIOW = 146, IDC_RS_RATIOH = 127, IDC_RS_MEMORY = 129;

// Convert To Black & White and Convert To Gray.
inline constexpr WORD IDD_CONVERTBW = 1012;
inline constexpr WORD IDD_CONVERTGRAY = 1013;
inline constexpr WORD IDC_BW_LINEART = 172, IDC_BW_HALFTONE = 173, IDC_BW_DIFFUSION = 175;
inline constexpr WORD IDC_GRAY_LIST = 174;
inline constexpr WORD IDC_BW_IMAGE = 176, IDC_BW_SCREEN = 177, IDC_BW_PRINTER = 178, IDC_BW_OTHER = 179;
inline constexpr WORD IDC_BW_THRESHOLD = 180, IDC_BW_THRESHOLDSPIN = 181;
inline constexpr WORD IDC_BW_ORDER = 182, IDC_BW_DOT1 = 183, IDC_BW_DOT2 = 184, IDC_BW_BOUND = 185;
inline constexpr WORD IDC_BW_WIDTH = 186, IDC_BW_RESOLUTION = 187, IDC_BW_HEIGHT = 188;
inline constexpr WORD IDC_BW_SCALE = 189, IDC_BW_SCALESPIN = 190;

// Colour Map: the two ways of drawing the curve, whose button id the settings keep.
inline constexpr WORD IDC_CM_PIECEWISE = 197, IDC_CM_TRACE = 198;

// The tone dialogs, Gamma correction and Brightness & Contrast, share their channel list.
inline constexpr WORD IDC_CHANNEL = 301;
inline constexpr WORD IDC_GM_GRAPH = 101, IDC_GM_EDIT = 106, IDC_GM_SCROLL = 111, IDC_GM_PREVIEW = 113,
                      IDC_GM_FACTOR = 119;
inline constexpr WORD IDC_BC_PREVIEW = 105, IDC_BC_BRIGHT = 108, IDC_BC_CONTRAST = 109, IDC_BC_BRIGHTSPIN = 118,
                      IDC_BC_CONTRASTSPIN = 120;

// Posterize, Hue & Saturation, Emboss and Mosaic: a field, its spin button and Preview.
inline constexpr WORD IDC_POST_PREVIEW = 251, IDC_POST_EDIT = 252, IDC_POST_SPIN = 253;
inline constexpr WORD IDC_HUE_EDIT = 102, IDC_HUE_SPIN = 103, IDC_SAT_EDIT = 105, IDC_SAT_SPIN = 106,
                      IDC_HUE_PREVIEW = 109;
inline constexpr WORD IDC_EMB_EDIT = 104, IDC_EMB_SPIN = 107, IDC_EMB_PREVIEW = 112;
inline constexpr WORD IDC_MOS_PREVIEW = 254, IDC_MOS_EDIT = 255, IDC_MOS_SPIN = 256;

// User Defined Filter: nine weights, row by row from the first, and the divisor.
inline constexpr WORD IDD_USERFILTER = 1011;
inline constexpr WORD IDC_UF_FIRST = 160, IDC_UF_DIVISOR = 169, IDC_UF_PREVIEW = 170, IDC_UF_DEFAULT = 171;

// Edit Color Map and its Gamma sub-dialog.
inline constexpr WORD IDC_CM_BOX = 192, IDC_CM_PREVIEW = 193, IDC_CM_DEFAULT = 194, IDC_CM_INPUT = 195,
                      IDC_CM_OUTPUT = 196;
inline constexpr WORD IDC_CM_CHANNEL = 301, IDC_CM_MODE = 302, IDC_CM_SCALE = 204, IDC_CM_GAMMAEDIT = 203;

// Strings. The units ("Cm", "Inch", then "Pixel"), their labels and the six adjustment options are New
// Image's.
using dlg::IDS_NEW_ADJUST0;
using dlg::IDS_UNIT_CM;
using dlg::IDS_UNITLABEL_CM;
inline constexpr WORD IDS_RANGE_CM = 240;   // "Cm [0..", "Inch [0..", "Pixels [0.."
inline constexpr WORD IDS_RATIO_SIZE = 290; // ratio captions: sizes, pixels, dpi
inline constexpr WORD IDS_RATIO_PIXEL = 291;
inline constexpr WORD IDS_RATIO_DPI = 292;
inline constexpr WORD IDS_FILL_FORE = 310;    // fill list: foreground, background, neighbouring pixels
inline constexpr WORD IDS_GRAY_PATTERN = 320; // "2x2 pattern" .. "16x16 pattern"
inline constexpr WORD IDS_GAMMA_RANGE = 615;
inline constexpr WORD IDS_PRINTER = 616;
inline constexpr WORD IDS_GAMMA_BUTTON = 617;
inline constexpr WORD IDS_TOO_LARGE = 618;
inline constexpr WORD IDS_RESIZE = 640;
inline constexpr WORD IDS_CHANNEL_ALL = 643;    // channel list: all, red, green, blue
inline constexpr WORD IDS_MODE_PIECEWISE = 647; // curve modes: piecewise, mouse trace

} // namespace adj
