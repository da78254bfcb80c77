// The editor's menu and accelerator commands, the frame's private messages and child-window ids, and the
// string ids of the shell. A command id is also the id of its help text in the string table.
#pragma once

#include <windows.h>

// ---- Commands ---------------------------------------------------------------------------------------------------

// File
inline constexpr WORD IDM_NEW = 1050;
inline constexpr WORD IDM_OPEN = 1100;
inline constexpr WORD IDM_CLOSE = 1150;
inline constexpr WORD IDM_SAVE = 1200;
inline constexpr WORD IDM_SAVEAS = 1250;
inline constexpr WORD IDM_RESTORE = 1350;
inline constexpr WORD IDM_ACQUIRE_TRUECOLOR = 1406; // greyed by the File rules; no command of its own
inline constexpr WORD IDM_ACQUIRE = 1410;
inline constexpr WORD IDM_SELECTSOURCE = 1420;
inline constexpr WORD IDM_PRINTSETUP = 1501;
inline constexpr WORD IDM_PRINT = 1502;
inline constexpr WORD IDM_PREFERENCES = 1550;
inline constexpr WORD IDM_EXIT = 1600;
inline constexpr WORD IDM_RECENT_FIRST = 1700; // 1700 .. 1704, the recent-file items
inline constexpr WORD IDM_RECENT_LAST = 1704;

// Edit
inline constexpr WORD IDM_UNDO = 2050;
inline constexpr WORD IDM_CUT = 2100;
inline constexpr WORD IDM_COPY = 2150;
inline constexpr WORD IDM_PASTE_NEWDOC = 2205;
inline constexpr WORD IDM_MERGE_CLIPBOARD = 2221;
inline constexpr WORD IDM_MERGE_FILE = 2222;
inline constexpr WORD IDM_MERGE_ACQUIRE = 2223;
inline constexpr WORD IDM_MERGE_SCANNED = 2224;
inline constexpr WORD IDM_FLOAT_LIFT = 2231;
inline constexpr WORD IDM_FLOAT_DELETE = 2232;
inline constexpr WORD IDM_FLOAT_MERGE = 2233;
inline constexpr WORD IDM_FLOAT_COPY = 2234;
inline constexpr WORD IDM_FLOAT_OPACITY = 2240;
inline constexpr WORD IDM_CLEAR = 2250;
inline constexpr WORD IDM_CROP = 2300;
inline constexpr WORD IDM_FILL = 2350;
// Paste modes 1 .. 6 are added to these bases: 2401 .. 2406, 2411 .. 2416, 2421 .. 2426, 2431 .. 2436.
inline constexpr WORD IDM_PASTE_CLIPBOARD = 2400;
inline constexpr WORD IDM_PASTE_FILE = 2410;
inline constexpr WORD IDM_PASTE_ACQUIRE = 2420;
inline constexpr WORD IDM_PASTE_SCANNED = 2430;
inline constexpr WORD IDM_PASTE = IDM_PASTE_CLIPBOARD + 1; // Ctrl+V
inline constexpr WORD kPasteModeCount = 6;

// The paste mode (1 .. 6) of a command of the source `base`, or 0 when the command is not one of them.
constexpr WORD PasteModeOf(WORD id, WORD base)
{
    return id > base && id <= base + kPasteModeCount ? static_cast<WORD>(id - base) : WORD{0};
}

// Geometry (handled by GeometryCommand)
inline constexpr WORD IDM_ROTATE = 3050;
inline constexpr WORD IDM_FREEROTATE = 3100;
inline constexpr WORD IDM_FLIP_VERT = 3151;
inline constexpr WORD IDM_FLIP_HORZ = 3152;
inline constexpr WORD IDM_SKEW = 3200;
inline constexpr WORD IDM_PERSPECTIVE = 3250;
inline constexpr WORD IDM_DISTORT = 3300;
inline constexpr WORD IDM_RESIZE = 3350;
inline constexpr WORD IDM_STRETCH = 3400;
inline constexpr WORD IDM_SHIFT = 3450;
inline constexpr WORD IDM_RESAMPLE = 3500;
inline constexpr WORD kGeometryCommands[] = {IDM_ROTATE,  IDM_FREEROTATE,  IDM_FLIP_VERT, IDM_FLIP_HORZ,
                                             IDM_SKEW,    IDM_PERSPECTIVE, IDM_DISTORT,   IDM_RESIZE,
                                             IDM_STRETCH, IDM_SHIFT,       IDM_RESAMPLE};

// View
inline constexpr WORD IDM_ACTUALPIXEL = 4050;
inline constexpr WORD IDM_FITWINDOW = 4100;
inline constexpr WORD IDM_ZOOM_BASE = 4200; // 4200 + zoom code: 4184, 4192 .. 4198, 4201 .. 4208, 4216
inline constexpr WORD IDM_DOUBLEVIEW = 4230;
inline constexpr WORD IDM_GRID = 4240;
inline constexpr WORD IDM_VIEWPICTURE = 4250;
inline constexpr WORD IDM_ZOOMIN = 4260;
inline constexpr WORD IDM_ZOOMOUT = 4265;
inline constexpr WORD IDM_IMAGEINFO = 4275;
inline constexpr WORD IDM_SYSINFO = 4280;
inline constexpr WORD IDM_RULER_INCH = 4301;
inline constexpr WORD IDM_RULER_CM = 4302;
inline constexpr WORD IDM_RULER_PIXEL = 4303;
inline constexpr WORD IDM_RULER_NONE = 4304;
inline constexpr WORD IDM_TOOLSBOX = 4350;
inline constexpr WORD IDM_PALETTE = 4400;
inline constexpr WORD IDM_STATUSBAR = 4450;

// Image adjustments
inline constexpr WORD IDM_GAMMA_OLD = 5000;
inline constexpr WORD IDM_GAMMA = 5050;
inline constexpr WORD IDM_BRIGHTNESS = 5100;
inline constexpr WORD IDM_COLORMAP = 5150;
inline constexpr WORD IDM_POSTERIZE = 5200;
inline constexpr WORD IDM_EQUALIZE = 5250;
inline constexpr WORD IDM_INVERT = 5300;
inline constexpr WORD IDM_AVERAGE = 5350; // the popup of the averaging sizes; does nothing as a command
inline constexpr WORD IDM_AVERAGE2 = 5351;
inline constexpr WORD IDM_AVERAGE3 = 5352;
inline constexpr WORD IDM_AVERAGE4 = 5353;
inline constexpr WORD IDM_AVERAGE5 = 5354;
inline constexpr WORD IDM_AVERAGE6 = 5355;
inline constexpr WORD IDM_AVERAGE7 = 5356;
inline constexpr WORD IDM_AVERAGE8 = 5357;
// Smooth, Sharpen, Find Edges and Black & White each answer to a second id, one below the menu's.
inline constexpr WORD IDM_SMOOTH_OTHER = 5400;
inline constexpr WORD IDM_SMOOTH = 5401;
inline constexpr WORD IDM_BLUR6 = 5402;
inline constexpr WORD IDM_BLUR9 = 5403;
inline constexpr WORD IDM_SHARPEN_OTHER = 5500;
inline constexpr WORD IDM_SHARPEN1 = 5501;
inline constexpr WORD IDM_SHARPEN2 = 5502;
inline constexpr WORD IDM_SHARPEN3 = 5503;
inline constexpr WORD IDM_USERFILTER = 5600;
inline constexpr WORD IDM_MODE_BW_OTHER = 5650;
inline constexpr WORD IDM_MODE_BW = 5651;
inline constexpr WORD IDM_MODE_GRAY = 5652;
inline constexpr WORD IDM_MODE_16COLOR = 5653;
inline constexpr WORD IDM_MODE_256COLOR = 5654;
inline constexpr WORD IDM_MODE_RGB = 5655;
inline constexpr WORD IDM_EDGE_OTHER = 5700;
inline constexpr WORD IDM_EDGE = 5701;
inline constexpr WORD IDM_EDGE1 = 5702;
inline constexpr WORD IDM_EDGE2 = 5703;
inline constexpr WORD IDM_EDGE3 = 5704;
inline constexpr WORD IDM_MOSAIC = 5750;
inline constexpr WORD IDM_EMBOSS = 5800;
inline constexpr WORD IDM_HUE = 5850;
inline constexpr WORD IDM_STITCH = 6110; // the popup holding it is enabled without a document

// Window
inline constexpr WORD IDM_TILE = 7050;
inline constexpr WORD IDM_CASCADE = 7100;
inline constexpr WORD IDM_ARRANGE = 7150;
inline constexpr WORD IDM_CLOSEALL = 7200;
inline constexpr WORD IDM_WINDOWCHILD = 7250; // first id of the MDI window list (7250 .. 7260)
inline constexpr WORD IDM_WINDOWCHILD_LAST = 7260;

// JPEG
inline constexpr WORD IDM_JPEG_SEQUENTIAL = 7500;
inline constexpr WORD IDM_JPEG_PROGRESSIVE = 7510;
inline constexpr WORD IDM_JPEG_DPCM = 7520;
inline constexpr WORD IDM_JPEG_GROUP = 7530;
inline constexpr WORD IDM_JPEG_OPEN = 7540;

// Help
inline constexpr WORD IDM_HELPCONTENTS = 8000;
inline constexpr WORD IDM_HELPINDEX = 8050;
inline constexpr WORD IDM_HELPKEYBOARD = 8100;
inline constexpr WORD IDM_HELPCOMMANDS = 8150;
inline constexpr WORD IDM_HELPPROCEDURES = 8200;
inline constexpr WORD IDM_HELPTOOLS = 8250;
inline constexpr WORD IDM_HELPSEARCH = 8300;
inline constexpr WORD IDM_HELPGLOSSARY = 8350;
inline constexpr WORD IDM_HELPUSING = 8400;
inline constexpr WORD IDM_ABOUT = 8450;

// ---- Messages of the frame ----------------------------------------------------------------------------------------

// lParam: pointer to a file name (at most 127 characters); queued and opened in turn. Result 0.
inline constexpr UINT FRM_OPENFILE = 0x465;
// From the TWAIN glue: wParam the follow-up command, lParam the image, 0 when the session ended.
inline constexpr UINT FRM_ACQUIRED = 0x52C;

// ---- Child windows ----------------------------------------------------------------------------------------------

inline constexpr WORD IDW_TOOLSBOX = 3243;
inline constexpr WORD IDW_MDICLIENT = 3245;
inline constexpr WORD IDW_STATUSBAR = 3246;
inline constexpr WORD IDW_PALETTE = 3247;
inline constexpr int kToolsBoxClientWidth = 55;
inline constexpr int kToolsBoxClientHeight = 273;
inline constexpr int kPaletteClientWidth = 521;
inline constexpr int kPaletteClientHeight = 69;

// ---- Resources --------------------------------------------------------------------------------------------------

inline constexpr WORD IDR_MENU = 1;       // the short menu bar
inline constexpr WORD IDR_ACCEL = 2;      // the accelerators
inline constexpr WORD IDR_ICON = 3;       // the program icon
inline constexpr WORD IDR_MENU_FULL = 20; // the full menu bar, used unless PICTORIX_MENU=short

// Strings of the shell (the help texts use the command ids).
inline constexpr WORD IDS_OPENFAILED = 1;     // "HOACan't open the file '%s'"
inline constexpr WORD IDS_ASKSAVE = 7;        // "QNA%s has been changed.  Save file before closing?"
inline constexpr WORD IDS_SAVEINIFAILED = 15; // "IOASaving PICTOBIX.INI error."
inline constexpr WORD IDS_APPNAME = 19;       // "Pictorix", the frame's title
inline constexpr WORD IDS_REALMODE = 20;      // the real-mode refusal
// IDS_OLDDLLS (28: a library or the display driver is too old) is declared in qivmisc.h.
inline constexpr WORD IDS_NOIMAGETOPROCESS = 29;
inline constexpr WORD IDS_READY = 500;
inline constexpr WORD IDS_SELECTCOMMAND = 501;
inline constexpr WORD IDS_HIDEPALETTE = 603;
inline constexpr WORD IDS_TOOLSTITLE = 604;
inline constexpr WORD IDS_PALETTETITLE = 605;
inline constexpr WORD IDS_ESCHINT = 606;
inline constexpr WORD IDS_NOTIMERS = 607;
// 609 and 610, the View menu's tools box item, are IDS_TOOLS_SHOWITEM and IDS_TOOLS_HIDEITEM of the tools.
inline constexpr WORD IDS_HIDESTATUSBAR = 613;
inline constexpr WORD IDS_SHOWSTATUSBAR = 614;
inline constexpr WORD IDS_UNDOPLAIN = 615; // "Undo\tCtrl+Z"
inline constexpr WORD IDS_SHOWPALETTE = 617;
inline constexpr WORD IDS_CANTUNDO = 32768; // also the base of the undo labels: 32768 + label code
inline constexpr WORD IDS_UNDOFORMAT = 32769;
inline constexpr WORD IDS_REDOFORMAT = 32770;
