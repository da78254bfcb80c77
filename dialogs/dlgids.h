// Dialog, control and string ids of the library's dialogs, shared by the resource tables and their code.
#pragma once

#include <windows.h>

namespace dlg {

// New Image.
inline constexpr WORD IDD_NEWIMAGE = 1000;
// Control ids need to be unique only within one dialog, so numbers recur between the groups: 101
// is both IDC_SAVE_COMPRESSION and IDC_PCD_KIND, and 102 is both IDC_TRANSP_EDIT and
// IDC_FILL_KIND. Dialogs and strings are separate resource types, which lets IDD_NEWIMAGE and
// IDS_FILETYPE0 both be 1000.
inline constexpr WORD IDC_NEW_TYPE = 18;
inline constexpr WORD IDC_NEW_ADJUST = 19;
inline constexpr WORD IDC_NEW_UNIT = 20;
inline constexpr WORD IDC_NEW_WIDTH = 21;
inline constexpr WORD IDC_NEW_XRES = 22;
inline constexpr WORD IDC_NEW_WIDTHSIZE = 23;
inline constexpr WORD IDC_NEW_HEIGHT = 24;
inline constexpr WORD IDC_NEW_YRES = 25;
inline constexpr WORD IDC_NEW_HEIGHTSIZE = 26;
inline constexpr WORD IDC_NEW_MEMORY = 27;
inline constexpr WORD IDC_NEW_WIDTHUNIT = 50;
inline constexpr WORD IDC_NEW_HEIGHTUNIT = 51;
inline constexpr WORD IDC_NEW_DEFAULT = 65;
inline constexpr WORD IDS_NEW_ADJUST0 = 220;
inline constexpr WORD IDS_UNIT_CM = 230;
inline constexpr WORD IDS_UNITLABEL_CM = 300;
// Base of a run indexed by image kind: File Information loads IDS_IMAGEKIND0 + wImageKind, so kind
// 2 reads string 252. The strings must stay in the order of the kind values.
inline constexpr WORD IDS_IMAGEKIND0 = 250;

// Preference.
inline constexpr WORD IDD_PREFERENCE = 1004;
inline constexpr WORD IDC_PREF_SAVEENV = 47;
inline constexpr WORD IDC_PREF_NOREPAINT = 48;
inline constexpr WORD IDC_PREF_GAMMA = 49;
inline constexpr WORD IDC_PREF_CENTER = 200;
inline constexpr WORD IDC_PREF_REALSIZE = 201;
inline constexpr WORD IDC_PREF_FLOATSEL = 202;

// Open, Save As, File Information, Photo CD options.
inline constexpr WORD IDD_OPEN = 1031;
inline constexpr WORD IDD_SAVEAS = 1032;
inline constexpr WORD IDD_FILEINFO = 1002;
inline constexpr WORD IDD_PCDOPTIONS = 1028;
inline constexpr WORD IDC_OPEN_PREVIEW = 29;
inline constexpr WORD IDC_OPEN_INFO = 33;
// Also looked up by File Information, whose paint handler places the thumbnail at this control's
// corner.
inline constexpr WORD IDC_OPEN_PREVIEWAREA = 34;
inline constexpr WORD IDC_SAVE_COMPRESSION = 101;
inline constexpr WORD IDC_INFO_PATH = 52;
inline constexpr WORD IDC_INFO_DATE = 53;
inline constexpr WORD IDC_INFO_FORMAT = 54;
inline constexpr WORD IDC_INFO_SOFTWARE = 55;
inline constexpr WORD IDC_INFO_WIDTH = 56;
inline constexpr WORD IDC_INFO_HEIGHT = 57;
inline constexpr WORD IDC_INFO_PLANES = 58;
inline constexpr WORD IDC_INFO_KIND = 59;
inline constexpr WORD IDC_INFO_XRES = 60;
inline constexpr WORD IDC_INFO_YRES = 61;
inline constexpr WORD IDC_INFO_COMPRESSION = 62;
inline constexpr WORD IDC_INFO_SIZE = 63;
inline constexpr WORD IDC_INFO_PREVIEW = 64;
inline constexpr WORD IDC_PCD_RESOLUTION = 100;
inline constexpr WORD IDC_PCD_KIND = 101;
// Base of the type descriptions. TypeDescription adds the type index, so GIF, index 4, is string
// 1004. The 15 entries take 1000 to 1014.
inline constexpr WORD IDS_FILETYPE0 = 1000;
// TypePattern adds the same index here, so a type's description and pattern must sit at equal
// offsets, as 1004 and 1054 do for GIF.
inline constexpr WORD IDS_FILEPATTERN0 = 1050;
// Indexes run from 0 to 14, with FT_ALL last. A new type needs a string in both runs, and both
// must stay below 1100, where the compression names begin.
inline constexpr int FILETYPE_COUNT = 15; // 14 types and "All files available"
inline constexpr WORD IDS_OPTION = 649;
inline constexpr WORD IDS_INFO = 650;
inline constexpr WORD IDS_PCDRES0 = 651;
// File Information shows this text when the file has a stored thumbnail.
inline constexpr WORD IDS_YES = 610;
inline constexpr WORD IDS_PALFILTER = 370;
inline constexpr WORD IDS_PALPATTERN = 371;
// Compression names: the general ones, then TIFF's and TARGA's own lists.
inline constexpr WORD IDS_COMP_NONE = 1100;
inline constexpr WORD IDS_COMP_RLE = 1101;
inline constexpr WORD IDS_COMP_LZW = 1102;
inline constexpr WORD IDS_COMP_JPEG = 1120;
// CompressionText chooses from this list for TIFF and from the next one for TARGA. A compression
// code it does not recognise for either gets IDS_COMP_NONE.
inline constexpr WORD IDS_TIFF_NONE = 1125;
inline constexpr WORD IDS_TIFF_LZW = 1126;
inline constexpr WORD IDS_TIFF_CCITT = 1127;
inline constexpr WORD IDS_TIFF_RLE = 1128;
inline constexpr WORD IDS_TGA_NONE = 1135;
inline constexpr WORD IDS_TGA_RLE = 1136;

// Transparency.
inline constexpr WORD IDD_TRANSPARENCY = 1050;
inline constexpr WORD IDC_TRANSP_EDIT = 102;
inline constexpr WORD IDC_TRANSP_SPIN = 103;
inline constexpr WORD IDS_TRANSPARENCY = 619;

} // namespace dlg

namespace dlg {

// Print Control, Halftone Pattern and Printer Setup, laid out as the printing library's.
inline constexpr WORD IDD_DLG_PRINTCONTROL = 1022;
inline constexpr WORD IDD_DLG_HALFTONE = 1023;
inline constexpr WORD IDD_DLG_PRINTERSETUP = 1024;

// Selection Fill, Pattern and Palette.
inline constexpr WORD IDD_SELECTIONFILL = 1070;
inline constexpr WORD IDD_PATTERN = 1080;
inline constexpr WORD IDD_PALETTE = 1090;
inline constexpr WORD IDC_FILL_KIND = 102;
inline constexpr WORD IDC_FILL_SAMPLE = 106;
inline constexpr WORD IDC_PATTERN_CELL0 = 112; // 112..120, column by column
inline constexpr WORD IDC_PATTERN_FORE = 203;
inline constexpr WORD IDC_PATTERN_BACK = 204;
inline constexpr WORD IDC_PALETTE_INDEX = 406;
inline constexpr WORD IDC_PALETTE_RED = 407;
inline constexpr WORD IDC_PALETTE_GREEN = 408;
inline constexpr WORD IDC_PALETTE_BLUE = 409;
inline constexpr WORD IDC_PALETTE_GRID = 410;
inline constexpr WORD IDS_FILLKIND0 = 390;
inline constexpr WORD IDS_PALETTE_TITLE = 606;
inline constexpr WORD IDS_SELECTIONFILL = 607;

} // namespace dlg
