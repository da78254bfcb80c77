// Control ids of the library's two dialogs, shared by their templates and their procedures.
#pragma once

#include <windows.h>

namespace mms {

// "Set Drives and Directories": three lines of text, the numbers "1." to "3.", and the three directories, the
// first shown and the other two typed.
inline constexpr WORD IDC_TEMP_LINE1 = 301, IDC_TEMP_LINE2 = 302, IDC_TEMP_LINE3 = 303;
inline constexpr WORD IDC_TEMP_NUMBER1 = 1029, IDC_TEMP_NUMBER2 = 305, IDC_TEMP_NUMBER3 = 306;
inline constexpr WORD IDC_TEMP_DIR1 = 100, IDC_TEMP_DIR2 = 101, IDC_TEMP_DIR3 = 102;
static_assert(IDC_TEMP_DIR3 == IDC_TEMP_DIR2 + 1, "the typed directories are read in a row");

// "Image Information": the values, their labels and units, and the two rules around them.
inline constexpr WORD IDC_INFO_NAME = 160, IDC_INFO_WIDTH = 161, IDC_INFO_HEIGHT = 162, IDC_INFO_XRES = 163,
                      IDC_INFO_YRES = 164, IDC_INFO_TYPE = 165, IDC_INFO_SIZE = 166, IDC_INFO_MODIFIED = 167;
inline constexpr WORD IDC_INFO_NAMELABEL = 101, IDC_INFO_WIDTHLABEL = 105, IDC_INFO_HEIGHTLABEL = 106,
                      IDC_INFO_TYPELABEL = 108, IDC_INFO_XRESLABEL = 109, IDC_INFO_YRESLABEL = 110,
                      IDC_INFO_SIZELABEL = 112, IDC_INFO_MODIFIEDLABEL = 168;
inline constexpr WORD IDC_INFO_WIDTHUNIT = 116, IDC_INFO_HEIGHTUNIT = 117, IDC_INFO_XRESUNIT = 118,
                      IDC_INFO_YRESUNIT = 119, IDC_INFO_SIZEUNIT = 120;
inline constexpr WORD IDC_INFO_RULE1 = 1022, IDC_INFO_RULE2 = 1023;

} // namespace mms
