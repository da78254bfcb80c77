// The common dialogs: Open, Save As and the colour chooser, with the records that callers fill in,
// their flags, the ids of the standard controls (so that callers' own templates can reuse them) and
// the error codes that CommDlgExtendedError reports.
//
// A caller's template must keep the standard ids of the controls it shows; controls it does not want
// stay in the template, hidden and disabled. A hook sees every message of the dialog before the dialog
// does; returning non-zero means it handled the message. Its WM_INITDIALOG receives the caller's record
// as lParam, and what it does there (text, focus, enabled state) is not undone afterwards.
#pragma once

#include "win/types.h"

// ---- Hooks -------------------------------------------------------------------------------------

// A hook procedure of an Open, Save As or colour dialog. Non-zero: the message is handled and the
// dialog's own processing is skipped (for WM_INITDIALOG, non-zero also lets the dialog set the focus).
using LPOFNHOOKPROC = UINT (*)(HWND, UINT, WPARAM, LPARAM);
using LPCCHOOKPROC = UINT (*)(HWND, UINT, WPARAM, LPARAM);

// ---- Open and Save As --------------------------------------------------------------------------

struct OPENFILENAME {
    DWORD lStructSize = sizeof(OPENFILENAME); // must be sizeof(OPENFILENAME)
    HWND hwndOwner;                           // disabled while the dialog runs; may be none
    HINSTANCE hInstance;                      // module holding lpTemplateName (OFN_ENABLETEMPLATE), or the
                                              // memory handle of a template (OFN_ENABLETEMPLATEHANDLE)
    LPCSTR lpstrFilter = nullptr;             // pairs "description\0patterns\0", ending with an empty string;
                                              // patterns are parted by ';' or blanks and match in any case
    LPSTR lpstrCustomFilter = nullptr;        // optional buffer that keeps the user's last typed pattern
    DWORD nMaxCustFilter = 0;
    DWORD nFilterIndex = 0;         // 1-based pair chosen at start and on return; 0 takes the custom one
    LPSTR lpstrFile = nullptr;      // in: initial name or pattern; out: the chosen path (DOS form)
    DWORD nMaxFile = 0;             // size of lpstrFile in bytes, terminator included
    LPSTR lpstrFileTitle = nullptr; // optional: receives the name without its directory
    DWORD nMaxFileTitle = 0;
    LPCSTR lpstrInitialDir = nullptr; // starting directory; none: the current one
    LPCSTR lpstrTitle = nullptr;      // caption; none: "Open" / "Save As" or the template's caption
    DWORD Flags = 0;                  // OFN_*; on return OFN_READONLY reflects the check box
    UINT nFileOffset = 0;             // out: offset of the name within lpstrFile
    UINT nFileExtension = 0;          // out: offset of the extension (after the '.'), or of the end
    LPCSTR lpstrDefExt = nullptr;     // extension appended to a typed name that has none (no '.')
    LPARAM lCustData = 0;             // passed untouched to the hook
    LPOFNHOOKPROC lpfnHook = nullptr; // OFN_ENABLEHOOK
    LPCSTR lpTemplateName = nullptr;  // OFN_ENABLETEMPLATE: name or MAKEINTRESOURCE id in hInstance
};

inline constexpr DWORD OFN_READONLY = 0x00000001;
inline constexpr DWORD OFN_OVERWRITEPROMPT = 0x00000002;
inline constexpr DWORD OFN_HIDEREADONLY = 0x00000004;
inline constexpr DWORD OFN_NOCHANGEDIR = 0x00000008;
inline constexpr DWORD OFN_SHOWHELP = 0x00000010;
inline constexpr DWORD OFN_ENABLEHOOK = 0x00000020;
inline constexpr DWORD OFN_ENABLETEMPLATE = 0x00000040;
inline constexpr DWORD OFN_ENABLETEMPLATEHANDLE = 0x00000080;
inline constexpr DWORD OFN_NOVALIDATE = 0x00000100;
inline constexpr DWORD OFN_ALLOWMULTISELECT = 0x00000200;
inline constexpr DWORD OFN_EXTENSIONDIFFERENT = 0x00000400;
inline constexpr DWORD OFN_PATHMUSTEXIST = 0x00000800;
inline constexpr DWORD OFN_FILEMUSTEXIST = 0x00001000;
inline constexpr DWORD OFN_CREATEPROMPT = 0x00002000;
inline constexpr DWORD OFN_NOREADONLYRETURN = 0x00008000;
inline constexpr DWORD OFN_NOTESTFILECREATE = 0x00010000;

// Runs the modal Open dialog. Returns TRUE when the user chose a name (written to lpstrFile, with
// nFileOffset and nFileExtension set), FALSE on Cancel or failure; CommDlgExtendedError then tells
// which (0 for Cancel). With OFN_ALLOWMULTISELECT, lpstrFile receives "directory name1 name2 ..."
// when more than one name is chosen, and a single full path otherwise. Names are parted by single blanks
// even when they hold blanks themselves (the name field shows those in double quotes), so a caller takes
// the shortest run of pieces that names an existing file.
extern "C" BOOL GetOpenFileName(OPENFILENAME* ofn);

// Runs the modal Save As dialog; results as GetOpenFileName. With OFN_OVERWRITEPROMPT an existing
// file must be confirmed, on the name as the hook left it.
extern "C" BOOL GetSaveFileName(OPENFILENAME* ofn);

// Copies the last component of `file` (after the last '\', '/' or ':') into `title`, at most `size`
// bytes with the terminator. Returns 0 on success, a negative value for an invalid name, or the size
// that would be needed (terminator included) when `title` is missing or too small.
extern "C" int GetFileTitle(LPCSTR file, LPSTR title, WORD size);

// ---- Colour chooser ----------------------------------------------------------------------------

struct CHOOSECOLOR {
    DWORD lStructSize = sizeof(CHOOSECOLOR);
    HWND hwndOwner;
    HINSTANCE hInstance;              // module of lpTemplateName, or a template's memory handle
    COLORREF rgbResult = 0;           // in with CC_RGBINIT: the initial colour; out: the chosen one
    COLORREF* lpCustColors = nullptr; // sixteen custom colours, read at start and written back on OK
    DWORD Flags = 0;                  // CC_*
    LPARAM lCustData = 0;
    LPCCHOOKPROC lpfnHook = nullptr; // CC_ENABLEHOOK
    LPCSTR lpTemplateName = nullptr; // CC_ENABLETEMPLATE
};

inline constexpr DWORD CC_RGBINIT = 0x00000001;
inline constexpr DWORD CC_FULLOPEN = 0x00000002;
inline constexpr DWORD CC_PREVENTFULLOPEN = 0x00000004;
inline constexpr DWORD CC_SHOWHELP = 0x00000008;
inline constexpr DWORD CC_ENABLEHOOK = 0x00000010;
inline constexpr DWORD CC_ENABLETEMPLATE = 0x00000020;
inline constexpr DWORD CC_ENABLETEMPLATEHANDLE = 0x00000040;

// Runs the modal colour dialog. TRUE on OK (rgbResult and lpCustColors updated), FALSE otherwise.
extern "C" BOOL ChooseColor(CHOOSECOLOR* cc);

// ---- Errors ------------------------------------------------------------------------------------

// The reason the last common dialog of this task returned FALSE; 0 when the user cancelled.
extern "C" DWORD CommDlgExtendedError();

inline constexpr DWORD CDERR_DIALOGFAILURE = 0xFFFF;
inline constexpr DWORD CDERR_STRUCTSIZE = 0x0001;
inline constexpr DWORD CDERR_INITIALIZATION = 0x0002;
inline constexpr DWORD CDERR_NOTEMPLATE = 0x0003;
inline constexpr DWORD CDERR_NOHINSTANCE = 0x0004;
inline constexpr DWORD CDERR_FINDRESFAILURE = 0x0006;
inline constexpr DWORD CDERR_LOADRESFAILURE = 0x0007;
inline constexpr DWORD CDERR_LOCKRESFAILURE = 0x0008;
inline constexpr DWORD CDERR_NOHOOK = 0x000B;

// ---- Registered messages -----------------------------------------------------------------------

// Names for RegisterWindowMessage. The dialog sends these to its hook:
//  LBSELCHSTRING: a file list selection changed; wParam = the list's id, LOWORD(lParam) = the item,
//                 HIWORD(lParam) = CD_LBSEL*.
//  SHAREVISTRING: the chosen file is in use; lParam = the path; answer OFN_SHARE*.
//  FILEOKSTRING:  OK with a valid name; lParam = the OPENFILENAME (lpstrFile already filled); the
//                 hook answers non-zero to keep the dialog open. The hook may rewrite the name.
//  COLOROKSTRING: OK in the colour dialog; lParam = the CHOOSECOLOR; non-zero keeps it open.
//  SETRGBSTRING:  sent by a hook to the colour dialog: lParam = the colour to show.
//  HELPMSGSTRING: sent to the owner when Help is pressed; lParam = the record.
inline constexpr char LBSELCHSTRING[] = "commdlg_LBSelChangedNotify";
inline constexpr char SHAREVISTRING[] = "commdlg_ShareViolation";
inline constexpr char FILEOKSTRING[] = "commdlg_FileNameOK";
inline constexpr char COLOROKSTRING[] = "commdlg_ColorOK";
inline constexpr char SETRGBSTRING[] = "commdlg_SetRGBColor";
inline constexpr char HELPMSGSTRING[] = "commdlg_help";

inline constexpr int CD_LBSELNOITEMS = -1;
inline constexpr int CD_LBSELCHANGE = 0;
inline constexpr int CD_LBSELSUB = 1;
inline constexpr int CD_LBSELADD = 2;

// ---- Standard control ids ----------------------------------------------------------------------
// Control ids by kind: push buttons, check boxes, radio buttons, group boxes, frames, rectangles,
// icons, statics, list boxes, combo boxes, edits and scroll bars.

inline constexpr int psh1 = 0x0400, psh2 = 0x0401, psh3 = 0x0402, psh4 = 0x0403, psh5 = 0x0404, psh6 = 0x0405,
                     psh7 = 0x0406, psh8 = 0x0407, psh9 = 0x0408, psh10 = 0x0409, psh11 = 0x040A, psh12 = 0x040B,
                     psh13 = 0x040C, psh14 = 0x040D, psh15 = 0x040E, psh16 = 0x040F;
inline constexpr int pshHelp = psh15;
inline constexpr int chx1 = 0x0410, chx2 = 0x0411, chx3 = 0x0412, chx4 = 0x0413, chx5 = 0x0414, chx6 = 0x0415,
                     chx7 = 0x0416, chx8 = 0x0417, chx9 = 0x0418, chx10 = 0x0419, chx11 = 0x041A, chx12 = 0x041B,
                     chx13 = 0x041C, chx14 = 0x041D, chx15 = 0x041E, chx16 = 0x041F;
inline constexpr int rad1 = 0x0420, rad2 = 0x0421, rad3 = 0x0422, rad4 = 0x0423, rad5 = 0x0424, rad6 = 0x0425,
                     rad7 = 0x0426, rad8 = 0x0427, rad9 = 0x0428, rad10 = 0x0429, rad11 = 0x042A, rad12 = 0x042B,
                     rad13 = 0x042C, rad14 = 0x042D, rad15 = 0x042E, rad16 = 0x042F;
inline constexpr int ico1 = 0x043C, ico2 = 0x043D, ico3 = 0x043E, ico4 = 0x043F;
inline constexpr int stc1 = 0x0440, stc2 = 0x0441, stc3 = 0x0442, stc4 = 0x0443, stc5 = 0x0444, stc6 = 0x0445,
                     stc7 = 0x0446, stc8 = 0x0447, stc9 = 0x0448, stc10 = 0x0449, stc11 = 0x044A, stc12 = 0x044B,
                     stc13 = 0x044C, stc14 = 0x044D, stc15 = 0x044E, stc16 = 0x044F, stc17 = 0x0450, stc18 = 0x0451,
                     stc19 = 0x0452, stc20 = 0x0453, stc21 = 0x0454, stc22 = 0x0455, stc23 = 0x0456, stc24 = 0x0457,
                     stc25 = 0x0458, stc26 = 0x0459, stc27 = 0x045A, stc28 = 0x045B, stc29 = 0x045C, stc30 = 0x045D,
                     stc31 = 0x045E, stc32 = 0x045F;
inline constexpr int lst1 = 0x0460, lst2 = 0x0461, lst3 = 0x0462, lst4 = 0x0463, lst5 = 0x0464, lst6 = 0x0465,
                     lst7 = 0x0466, lst8 = 0x0467, lst9 = 0x0468, lst10 = 0x0469, lst11 = 0x046A, lst12 = 0x046B,
                     lst13 = 0x046C, lst14 = 0x046D, lst15 = 0x046E, lst16 = 0x046F;
inline constexpr int cmb1 = 0x0470, cmb2 = 0x0471, cmb3 = 0x0472, cmb4 = 0x0473, cmb5 = 0x0474, cmb6 = 0x0475,
                     cmb7 = 0x0476, cmb8 = 0x0477, cmb9 = 0x0478, cmb10 = 0x0479, cmb11 = 0x047A, cmb12 = 0x047B,
                     cmb13 = 0x047C, cmb14 = 0x047D, cmb15 = 0x047E, cmb16 = 0x047F;
inline constexpr int edt1 = 0x0480, edt2 = 0x0481, edt3 = 0x0482, edt4 = 0x0483, edt5 = 0x0484, edt6 = 0x0485,
                     edt7 = 0x0486, edt8 = 0x0487, edt9 = 0x0488, edt10 = 0x0489, edt11 = 0x048A, edt12 = 0x048B,
                     edt13 = 0x048C, edt14 = 0x048D, edt15 = 0x048E, edt16 = 0x048F;
inline constexpr int scr1 = 0x0490, scr2 = 0x0491, scr3 = 0x0492, scr4 = 0x0493, scr5 = 0x0494, scr6 = 0x0495,
                     scr7 = 0x0496, scr8 = 0x0497;

// The Open and Save As dialogs:
//   edt1 (1152) the file name, lst1 (1120) the files, lst2 (1121) the directories,
//   cmb1 (1136) the file types, cmb2 (1137) the drives, stc1 (1088) the current directory,
//   stc2 "File &Name:" label, stc3 "List Files of &Type:" label, stc4 "Dri&ves:" label,
//   chx1 (1040) "&Read Only", pshHelp (1038) "&Help", IDOK and IDCANCEL.
// Their own templates are built in: one for Open and Save As, one for Open with OFN_ALLOWMULTISELECT,
// whose file list takes extended selection.

// The colour dialog: the basic colours box, the custom colours box, the
// hue/saturation rainbow with its luminosity bar, the sample of the current colour, the six edits
// and the buttons.
inline constexpr int COLOR_LUMSCROLL = 702;
inline constexpr int COLOR_HUE = 703; // edit: hue 0..239
inline constexpr int COLOR_SAT = 704; // edit: saturation 0..240
inline constexpr int COLOR_LUM = 705; // edit: luminosity 0..240
inline constexpr int COLOR_RED = 706; // edit: 0..255
inline constexpr int COLOR_GREEN = 707;
inline constexpr int COLOR_BLUE = 708;
inline constexpr int COLOR_CURRENT = 709;  // the current colour's sample
inline constexpr int COLOR_RAINBOW = 710;  // the hue (x) by saturation (y) field
inline constexpr int COLOR_ADD = 712;      // "&Add to Custom Colors"
inline constexpr int COLOR_MIX = 719;      // "&Define Custom Colors >>"
inline constexpr int COLOR_BOX1 = 720;     // the 48 basic colours
inline constexpr int COLOR_CUSTOM1 = 721;  // the 16 custom colours
inline constexpr int COLOR_HUEACCEL = 723; // labels of the six edits
inline constexpr int COLOR_SATACCEL = 724;
inline constexpr int COLOR_LUMACCEL = 725;
inline constexpr int COLOR_REDACCEL = 726;
inline constexpr int COLOR_GREENACCEL = 727;
inline constexpr int COLOR_BLUEACCEL = 728;
inline constexpr int COLOR_SOLID_LEFT = 730;
