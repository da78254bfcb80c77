// Dialog templates of the JPEG codec: the option dialogs built on Save As, the open and group dialogs built on
// Open, the table-file dialogs, the quantisation-table and band-table editors, the result and band dialogs,
// the file information and the About box.
#include <windows.h>

#include <commdlg.h>

#include "dialog_names.h"

namespace {

using namespace jpeg::dlg;

// Builds the codec's dialogs in three layers: style constants, arrays of items, and templates that
// add a title, size and font to an array. The last statement hands the templates over under the
// names they are loaded by. Two macros supply the blocks that several file dialogs share, and two
// more generate the numbered edit fields of the table editors, so a change in a macro moves every
// dialog that uses it. The order of an array is also the order of creation and of the Tab key.
constexpr WORD kNoId = 0xFFFF; // labels and group boxes that no code reaches
// WS_VISIBLE is part of the base style because a dialog does not show its children by itself;
// kHidden is therefore built without kChild.
constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
// WS_TABSTOP makes a control reachable with the Tab key. Labels and group boxes go without it, so
// a label's mnemonic passes focus on to the next control that can take it.
constexpr DWORD kTab = kChild | WS_TABSTOP;
// Leaving out WS_VISIBLE hides the control, and WS_DISABLED keeps its mnemonic, such as Alt+R of
// "Read Only", from acting while it is unseen. The items stay in the templates because the common
// dialog code addresses its controls by id.
constexpr DWORD kHidden = WS_CHILD | WS_DISABLED; // standard controls that these dialogs do not show
// WS_VISIBLE is absent here, since the dialog manager shows a modal dialog after WM_INITDIALOG,
// when its fields have been filled.
constexpr DWORD kDialog = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU;
constexpr DWORD kLabel = kChild | SS_LEFT;
// For the buttons that are not the default. Each template has exactly one BS_DEFPUSHBUTTON, on
// IDOK, which is the one that Enter presses.
constexpr DWORD kButton = kTab | BS_PUSHBUTTON;
// A group box only draws a frame and caption. The controls inside it are siblings, not children,
// so their coordinates count from the dialog's corner and must be moved along with the box.
constexpr DWORD kGroup = kChild | BS_GROUPBOX;
// ES_AUTOHSCROLL lets the text grow beyond the width of the field. There is no ES_NUMBER, so the
// style also serves for the file name field edt1.
constexpr DWORD kNumber = kTab | WS_BORDER | ES_AUTOHSCROLL;
// The height of such an item covers the dropped list, not the closed box: cmb1 at 114 with height
// 60 reaches down to 174 and lies over the lower group boxes only while it is open. Without
// CBS_SORT the entries keep the order in which they are added.
constexpr DWORD kList = kTab | CBS_DROPDOWNLIST | WS_VSCROLL;

// The controls of the common file dialog, kept at their standard ids.
#define FILE_CONTROLS(TYPE_LABEL)                                                                                      \
    {"STATIC", "File &Name:", stc3, 6, 6, 90, 9, kLabel}, {"EDIT", "", edt1, 6, 16, 90, 12, kNumber},                  \
        {"LISTBOX", "", lst1, 6, 32, 90, 68, kTab | WS_BORDER | WS_VSCROLL | LBS_SORT | LBS_NOTIFY},                   \
        {"STATIC", "&Directories:", kNoId, 104, 6, 92, 9, kLabel}, {"STATIC", "", stc1, 104, 17, 92, 9, kLabel},       \
        {"LISTBOX", "", lst2, 104, 32, 92, 68, kTab | WS_BORDER | WS_VSCROLL | LBS_SORT | LBS_NOTIFY},                 \
        {"STATIC", TYPE_LABEL, stc2, 6, 104, 90, 9, kLabel}, {"COMBOBOX", "", cmb1, 6, 114, 90, 60, kList},            \
        {"STATIC", "Dri&ves:", stc4, 104, 104, 92, 9, kLabel}, {"COMBOBOX", "", cmb2, 104, 114, 92, 60, kList},        \
        {"BUTTON", "&Help", psh15, 204, 74, 50, 14, kHidden | BS_PUSHBUTTON},                                          \
    {                                                                                                                  \
        "BUTTON", "&Read Only", chx1, 204, 92, 50, 12, kHidden | BS_AUTOCHECKBOX                                       \
    }

// Level, sampling and table controls of the sequential, progressive and group dialogs.
#define LEVEL_CONTROLS(TOP)                                                                                            \
    {"BUTTON", "Quantization Table", kNoId, 6, TOP, 122, 58, kGroup},                                                  \
        {"BUTTON", "&User Control", UserControl, 12, (TOP) + 12, 60, 12, kTab | BS_AUTOCHECKBOX},                      \
        {"BUTTON", "&Quan. Table...", QuantButton, 74, (TOP) + 11, 50, 14, kButton},                                   \
        {"STATIC", "C&ompression  Level [1..100]:", kNoId, 12, (TOP) + 25, 84, 17, kLabel},                            \
        {"EDIT", "", Level, 98, (TOP) + 28, 26, 12, kNumber},                                                          \
        {"SCROLLBAR", "", LevelBar, 12, (TOP) + 43, 112, 9, kTab | SBS_HORZ},                                          \
        {"BUTTON", "Subsampling", kNoId, 134, TOP, 120, 58, kGroup},                                                   \
        {"STATIC", "&Horizontal Sampling:", kNoId, 140, (TOP) + 12, 108, 9, kLabel},                                   \
        {"COMBOBOX", "", HSampling, 140, (TOP) + 21, 108, 60, kList},                                                  \
        {"STATIC", "&Vertical Sampling:", kNoId, 140, (TOP) + 35, 108, 9, kLabel},                                     \
    {                                                                                                                  \
        "COMBOBOX", "", VSampling, 140, (TOP) + 44, 108, 60, kList                                                     \
    }

// The macros end without a comma, so each use supplies its own. LEVEL_CONTROLS(134) starts below
// the file controls, and its argument is the top of both group boxes: the level edit lands at 134
// + 28 = 162 and the scroll bar at 134 + 43 = 177, which ends at 186, inside the box that ends at
// 192.
constexpr win::DialogItemTemplate kSequential[] = {
    FILE_CONTROLS("Save File as &Type:"),
    {"BUTTON", "&OK", IDOK, 204, 6, 50, 14, kTab | BS_DEFPUSHBUTTON},
    {"BUTTON", "&Cancel", IDCANCEL, 204, 24, 50, 14, kButton},
    {"BUTTON", "&About", AboutButton, 204, 42, 50, 14, kButton},
    LEVEL_CONTROLS(134),
};

// The sequential layout plus the button for the band table. That button sits at 198, 6 units below
// the group boxes, and is the reason this dialog is 20 units taller. As it comes before
// LEVEL_CONTROLS in the array, Tab reaches it before the level fields although it is drawn beneath
// them.
constexpr win::DialogItemTemplate kProgressive[] = {
    FILE_CONTROLS("Save File as &Type:"),
    {"BUTTON", "&OK", IDOK, 204, 6, 50, 14, kTab | BS_DEFPUSHBUTTON},
    {"BUTTON", "&Cancel", IDCANCEL, 204, 24, 50, 14, kButton},
    {"BUTTON", "&About", AboutButton, 204, 42, 50, 14, kButton},
    {"BUTTON", "Sp&ectral Selection ...", SpectralButton, 6, 198, 90, 14, kButton},
    LEVEL_CONTROLS(134),
};

// No level or sampling block, so the dialog can end at 134. InfoButton exists here but is hidden
// and disabled, so a lookup by its id still finds a control.
constexpr win::DialogItemTemplate kLossless[] = {
    FILE_CONTROLS("Save File as &Type:"),
    {"BUTTON", "&OK", IDOK, 204, 6, 50, 14, kTab | BS_DEFPUSHBUTTON},
    {"BUTTON", "&Cancel", IDCANCEL, 204, 24, 50, 14, kButton},
    {"BUTTON", "&About", AboutButton, 204, 42, 50, 14, kButton},
    {"BUTTON", "JPEG &Info ...", InfoButton, 204, 60, 50, 14, kHidden | BS_PUSHBUTTON},
};

// IDOK carries the caption "Decompress": the common dialog accepts the file on that id, whatever
// the button says. The Info and About buttons fill the rows at 42 and 60, down to the hidden Help
// button at 74.
constexpr win::DialogItemTemplate kOpen[] = {
    FILE_CONTROLS("List Files of &Type:"),
    {"BUTTON", "D&ecompress", IDOK, 204, 6, 50, 14, kTab | BS_DEFPUSHBUTTON},
    {"BUTTON", "&Cancel", IDCANCEL, 204, 24, 50, 14, kButton},
    {"BUTTON", "JPEG &Info...", InfoButton, 204, 42, 50, 14, kButton},
    {"BUTTON", "&About...", AboutButton, 204, 60, 50, 14, kButton},
};

// Written out in full because two things differ from the macros. The file list has
// LBS_EXTENDEDSEL, which a multiple selection in the common dialog needs, and the level box has
// neither the User Control check box nor the table button, so its rows move up: the edit from 162
// to 150, the scroll bar from 177 to 168. The sampling half has the same positions as
// LEVEL_CONTROLS(134), so a change to the macro has to be repeated here by hand.
constexpr win::DialogItemTemplate kGroupOpen[] = {
    {"STATIC", "File &Name:", stc3, 6, 6, 90, 9, kLabel},
    {"EDIT", "", edt1, 6, 16, 90, 12, kNumber},
    {"LISTBOX", "", lst1, 6, 32, 90, 68, kTab | WS_BORDER | WS_VSCROLL | LBS_SORT | LBS_NOTIFY | LBS_EXTENDEDSEL},
    {"STATIC", "&Directories:", kNoId, 104, 6, 92, 9, kLabel},
    {"STATIC", "", stc1, 104, 17, 92, 9, kLabel},
    {"LISTBOX", "", lst2, 104, 32, 92, 68, kTab | WS_BORDER | WS_VSCROLL | LBS_SORT | LBS_NOTIFY},
    {"STATIC", "List Files of &Type:", stc2, 6, 104, 90, 9, kLabel},
    {"COMBOBOX", "", cmb1, 6, 114, 90, 60, kList},
    {"STATIC", "Dri&ves:", stc4, 104, 104, 92, 9, kLabel},
    {"COMBOBOX", "", cmb2, 104, 114, 92, 60, kList},
    {"BUTTON", "&Help", psh15, 204, 74, 50, 14, kHidden | BS_PUSHBUTTON},
    {"BUTTON", "&Read Only", chx1, 204, 92, 50, 12, kHidden | BS_AUTOCHECKBOX},
    {"BUTTON", "OK", IDOK, 204, 6, 50, 14, kTab | BS_DEFPUSHBUTTON},
    {"BUTTON", "Cancel", IDCANCEL, 204, 24, 50, 14, kButton},
    {"BUTTON", "&Info ...", InfoButton, 204, 42, 50, 14, kButton},
    {"BUTTON", "Quantization Table", kNoId, 6, 134, 122, 58, kGroup},
    {"STATIC", "C&ompression  Level [1..100]:", kNoId, 12, 147, 84, 17, kLabel},
    {"EDIT", "", Level, 98, 150, 26, 12, kNumber},
    {"SCROLLBAR", "", LevelBar, 12, 168, 112, 9, kTab | SBS_HORZ},
    {"BUTTON", "Subsampling", kNoId, 134, 134, 120, 58, kGroup},
    {"STATIC", "&Horizontal Sampling:", kNoId, 140, 146, 108, 9, kLabel},
    {"COMBOBOX", "", HSampling, 140, 155, 108, 60, kList},
    {"STATIC", "&Vertical Sampling:", kNoId, 140, 169, 108, 9, kLabel},
    {"COMBOBOX", "", VSampling, 140, 178, 108, 60, kList},
};

// Only the file controls and two buttons. The macro argument changes nothing but the caption of
// stc2 above the file type list.
constexpr win::DialogItemTemplate kLoadTable[] = {
    FILE_CONTROLS("List Files of &Type:"),
    {"BUTTON", "&Load", IDOK, 204, 6, 50, 14, kTab | BS_DEFPUSHBUTTON},
    {"BUTTON", "&Cancel", IDCANCEL, 204, 24, 50, 14, kButton},
};

// Differs from kLoadTable only in the two captions; the accepting button must stay IDOK for the
// common dialog to return the chosen name.
constexpr win::DialogItemTemplate kSaveTable[] = {
    FILE_CONTROLS("Save File as &Type:"),
    {"BUTTON", "&Save", IDOK, 204, 6, 50, 14, kTab | BS_DEFPUSHBUTTON},
    {"BUTTON", "&Cancel", IDCANCEL, 204, 24, 50, 14, kButton},
};

#undef FILE_CONTROLS
#undef LEVEL_CONTROLS

// The values are right-aligned and end at 110 + 56 = 166, with the unit following at 170.
// ResultRaw, ResultFile and ResultRatio are the same ids as in kBand, so code that fills them by
// id fits both dialogs. The caption of the ratio has no unit beside it.
constexpr win::DialogItemTemplate kResult[] = {
    {"BUTTON", "Compression Result", kNoId, 6, 4, 204, 52, kGroup},
    {"STATIC", "Original Image Size:", kNoId, 12, 16, 96, 9, kLabel},
    {"STATIC", "", ResultRaw, 110, 16, 56, 9, kChild | SS_RIGHT},
    {"STATIC", "Bytes", kNoId, 170, 16, 30, 9, kLabel},
    {"STATIC", "Compressed Image Size:", kNoId, 12, 28, 96, 9, kLabel},
    {"STATIC", "", ResultFile, 110, 28, 56, 9, kChild | SS_RIGHT},
    {"STATIC", "Bytes", kNoId, 170, 28, 30, 9, kLabel},
    {"STATIC", "Compression Ratio:", kNoId, 12, 40, 96, 9, kLabel},
    {"STATIC", "", ResultRatio, 110, 40, 56, 9, kChild | SS_RIGHT},
    {"BUTTON", "&OK", IDOK, 50, 62, 50, 14, kTab | BS_DEFPUSHBUTTON},
    {"BUTTON", "&View...", View, 116, 62, 50, 14, kButton},
};

// The first four items form one sentence around BandEnd: with 5 in that field it reads "DCT
// Coefficient 0 - 5 have been computed." The field is 14 units wide, for coefficient numbers of at
// most two digits (0..63). Yes is IDOK and No is IDCANCEL, so Esc counts as No and stops before
// the next band. Unlike in kResult, some captions and the group box have ids, so code can reach
// them as well.
constexpr win::DialogItemTemplate kBand[] = {
    {"STATIC", "DCT Coefficient", kNoId, 6, 6, 60, 9, kLabel},
    {"STATIC", "0  -", BandStartLabel, 68, 6, 16, 9, kLabel},
    {"STATIC", "", BandEnd, 86, 6, 14, 9, kLabel},
    {"STATIC", "have been computed.", kNoId, 102, 6, 90, 9, kLabel},
    {"BUTTON", "Compression Result", BandGroup, 6, 18, 204, 52, kGroup},
    {"STATIC", "Original Image Size:", BandRawLabel, 12, 30, 96, 9, kLabel},
    {"STATIC", "", ResultRaw, 110, 30, 56, 9, kChild | SS_RIGHT},
    {"STATIC", "Compressed Image Size:", BandFileLabel, 12, 42, 96, 9, kLabel},
    {"STATIC", "", ResultFile, 110, 42, 56, 9, kChild | SS_RIGHT},
    {"STATIC", "Compression Ratio:", kNoId, 12, 54, 96, 9, kLabel},
    {"STATIC", "", ResultRatio, 110, 54, 56, 9, kChild | SS_RIGHT},
    {"STATIC", "Do you want to continue the next band ?", kNoId, 6, 76, 204, 9, kLabel},
    {"BUTTON", "&Yes", IDOK, 18, 90, 50, 14, kTab | BS_DEFPUSHBUTTON},
    {"BUTTON", "&View...", View, 83, 90, 50, 14, kButton},
    {"BUTTON", "&No", IDCANCEL, 148, 90, 50, 14, kButton},
};

// Thirteen rows, 11 units apart, run from 30 to 162; a further row would need the group box, the
// button and the dialog height to grow. Empty items are values filled by id. Width, height and
// resolution use a narrow field ending at 144, with a separate unit at 148 that has its own id, so
// the unit can be changed or blanked when the value is not a plain number.
constexpr win::DialogItemTemplate kInfo[] = {
    {"BUTTON", "File", kNoId, 6, 4, 232, 176, kGroup},
    {"STATIC", "", InfoPath, 12, 16, 220, 9, kLabel},
    {"STATIC", "File Format:", kNoId, 12, 30, 90, 9, kLabel},
    {"STATIC", "JPEG Interchange File Format", kNoId, 104, 30, 128, 9, kLabel},
    {"STATIC", "Image Type:", kNoId, 12, 41, 90, 9, kLabel},
    {"STATIC", "", InfoImageType, 104, 41, 128, 9, kLabel},
    {"STATIC", "Compression:", kNoId, 12, 52, 90, 9, kLabel},
    {"STATIC", "", InfoCompression, 104, 52, 128, 9, kLabel},
    {"STATIC", "Horizontal Subsampling:", kNoId, 12, 63, 90, 9, kLabel},
    {"STATIC", "", InfoHSampling, 104, 63, 128, 9, kLabel},
    {"STATIC", "Vertical Subsampling:", kNoId, 12, 74, 90, 9, kLabel},
    {"STATIC", "", InfoVSampling, 104, 74, 128, 9, kLabel},
    {"STATIC", "Entropy Coding:", kNoId, 12, 85, 90, 9, kLabel},
    {"STATIC", "", InfoEntropy, 104, 85, 128, 9, kLabel},
    {"STATIC", "Spectral Selection:", kNoId, 12, 96, 90, 9, kLabel},
    {"STATIC", "", InfoSpectral, 104, 96, 128, 9, kLabel},
    {"STATIC", "Image Width:", kNoId, 12, 107, 90, 9, kLabel},
    {"STATIC", "", InfoWidth, 104, 107, 40, 9, kLabel},
    {"STATIC", "Pixels", InfoWidthUnit, 148, 107, 40, 9, kLabel},
    {"STATIC", "Image Hight:", kNoId, 12, 118, 90, 9, kLabel},
    {"STATIC", "", InfoHeight, 104, 118, 40, 9, kLabel},
    {"STATIC", "Pixels", InfoHeightUnit, 148, 118, 40, 9, kLabel},
    {"STATIC", "Image Resolution:", kNoId, 12, 129, 90, 9, kLabel},
    {"STATIC", "", InfoResolution, 104, 129, 40, 9, kLabel},
    {"STATIC", "dpi", InfoResolutionUnit, 148, 129, 40, 9, kLabel},
    {"STATIC", "Original Size:", kNoId, 12, 140, 90, 9, kLabel},
    {"STATIC", "", InfoRaw, 104, 140, 128, 9, kLabel},
    {"STATIC", "Compressed Size:", kNoId, 12, 151, 90, 9, kLabel},
    {"STATIC", "", InfoFile, 104, 151, 128, 9, kLabel},
    {"STATIC", "Compression Ratio:", kNoId, 12, 162, 90, 9, kLabel},
    {"STATIC", "", InfoRatio, 104, 162, 128, 9, kLabel},
    {"BUTTON", "&OK", IDOK, 97, 186, 50, 14, kTab | BS_DEFPUSHBUTTON},
};

// Both text lines have ids, so the name and version given here are what shows unless code replaces
// them. They are centred in a field of 160 with margins of 10, matching the width of 180.
constexpr win::DialogItemTemplate kAbout[] = {
    {"STATIC", "Qivaro JPEG Library", AboutName, 10, 10, 160, 9, kChild | SS_CENTER},
    {"STATIC", "Version 1.60", AboutVersion, 10, 22, 160, 9, kChild | SS_CENTER},
    {"BUTTON", "&OK", IDOK, 65, 40, 50, 14, kTab | BS_DEFPUSHBUTTON},
};

// Here the captions have ids too, while the units "Pixels", "dpi" and "K Bytes" have none and stay
// fixed. "No Compression" is the text that remains when nothing is written to FileCompression.
constexpr win::DialogItemTemplate kFileInfo[] = {
    {"BUTTON", "File", kNoId, 6, 4, 212, 108, kGroup},
    {"STATIC", "", FilePath, 12, 16, 200, 9, kLabel},
    {"STATIC", "File Format:", FileFormatLabel, 12, 30, 70, 9, kLabel},
    {"STATIC", "", FileFormat, 84, 30, 128, 9, kLabel},
    {"STATIC", "Compression:", FileCompressionLabel, 12, 41, 70, 9, kLabel},
    {"STATIC", "No Compression", FileCompression, 84, 41, 128, 9, kLabel},
    {"STATIC", "Image Type:", FileImageKindLabel, 12, 52, 70, 9, kLabel},
    {"STATIC", "", FileImageKind, 84, 52, 128, 9, kLabel},
    {"STATIC", "Image Width:", FileWidthLabel, 12, 63, 70, 9, kLabel},
    {"STATIC", "", FileWidth, 84, 63, 40, 9, kLabel},
    {"STATIC", "Pixels", kNoId, 128, 63, 40, 9, kLabel},
    {"STATIC", "Image Height:", FileHeightLabel, 12, 74, 70, 9, kLabel},
    {"STATIC", "", FileHeight, 84, 74, 40, 9, kLabel},
    {"STATIC", "Pixels", kNoId, 128, 74, 40, 9, kLabel},
    {"STATIC", "Resolution:", FileResolutionLabel, 12, 85, 70, 9, kLabel},
    {"STATIC", "", FileResolution, 84, 85, 40, 9, kLabel},
    {"STATIC", "dpi", kNoId, 128, 85, 40, 9, kLabel},
    {"STATIC", "File Size:", FileSizeLabel, 12, 96, 70, 9, kLabel},
    {"STATIC", "", FileSize, 84, 96, 40, 9, kLabel},
    {"STATIC", "K Bytes", kNoId, 128, 96, 40, 9, kLabel},
    {"BUTTON", "&OK", IDOK, 87, 118, 50, 14, kTab | BS_DEFPUSHBUTTON},
};

// The 8 x 8 fields of one half of the quantisation-table editor.
#define QT_ROW(FIRST, LEFT, TOP)                                                                                       \
    {"EDIT", "", FIRST, LEFT, TOP, 18, 11, kNumber}, {"EDIT", "", (FIRST) + 1, (LEFT) + 19, TOP, 18, 11, kNumber},     \
        {"EDIT", "", (FIRST) + 2, (LEFT) + 38, TOP, 18, 11, kNumber},                                                  \
        {"EDIT", "", (FIRST) + 3, (LEFT) + 57, TOP, 18, 11, kNumber},                                                  \
        {"EDIT", "", (FIRST) + 4, (LEFT) + 76, TOP, 18, 11, kNumber},                                                  \
        {"EDIT", "", (FIRST) + 5, (LEFT) + 95, TOP, 18, 11, kNumber},                                                  \
        {"EDIT", "", (FIRST) + 6, (LEFT) + 114, TOP, 18, 11, kNumber},                                                 \
    {                                                                                                                  \
        "EDIT", "", (FIRST) + 7, (LEFT) + 133, TOP, 18, 11, kNumber                                                    \
    }
// Ids run along the rows, so the field in row r and column c, both counted from 0, has the id
// FIRST + 8 * r + c. Row 2, column 3 is FIRST + 19 and stands at LEFT + 57, top 40. The last is
// FIRST + 63, so each half takes 64 consecutive ids that no other control of the dialog may use.
// Fields of 18 by 11 on a grid of 19 by 12 leave a gap of 1 unit.
#define QT_HALF(FIRST, LEFT)                                                                                           \
    QT_ROW(FIRST, LEFT, 16), QT_ROW((FIRST) + 8, LEFT, 28), QT_ROW((FIRST) + 16, LEFT, 40),                            \
        QT_ROW((FIRST) + 24, LEFT, 52), QT_ROW((FIRST) + 32, LEFT, 64), QT_ROW((FIRST) + 40, LEFT, 76),                \
        QT_ROW((FIRST) + 48, LEFT, 88), QT_ROW((FIRST) + 56, LEFT, 100)

// The right half repeats the left one 170 units further on, for example LumaScale at 92 and
// ChromaScale at 262, so both have to be changed together. Paired controls use different
// mnemonics, such as L for the left Load and O for the right one. The last row of fields ends at
// 100 + 11 = 111, just above the scale and addend fields at 114. Tab runs through the 64 luminance
// fields row by row, then the controls below them, then the right half.
constexpr win::DialogItemTemplate kQuant[] = {
    {"BUTTON", "Luminance Quantization Table", kNoId, 6, 4, 164, 150, kGroup},
    QT_HALF(LumaFirst, 12),
    {"STATIC", "&New Q.T. = Old Q.T. x ", kNoId, 12, 116, 80, 9, kLabel},
    {"EDIT", "", LumaScale, 92, 114, 20, 11, kNumber},
    {"STATIC", "+", kNoId, 114, 116, 8, 9, kLabel},
    {"EDIT", "", LumaAddend, 124, 114, 20, 11, kNumber},
    {"BUTTON", "&Load", LumaLoad, 12, 134, 36, 14, kButton},
    {"BUTTON", "&Save", LumaSave, 51, 134, 36, 14, kButton},
    {"BUTTON", "&Replace", LumaReplace, 90, 134, 36, 14, kButton},
    {"BUTTON", "&Default", LumaDefault, 129, 134, 36, 14, kButton},
    {"BUTTON", "Chrominance Quantization Table", kNoId, 176, 4, 164, 150, kGroup},
    QT_HALF(ChromaFirst, 182),
    {"STATIC", "Ne&w Q.T. = Old Q.T. x ", kNoId, 182, 116, 80, 9, kLabel},
    {"EDIT", "", ChromaScale, 262, 114, 20, 11, kNumber},
    {"STATIC", "+", kNoId, 284, 116, 8, 9, kLabel},
    {"EDIT", "", ChromaAddend, 294, 114, 20, 11, kNumber},
    {"BUTTON", "L&oad", ChromaLoad, 182, 134, 36, 14, kButton},
    {"BUTTON", "S&ave", ChromaSave, 221, 134, 36, 14, kButton},
    {"BUTTON", "R&eplace", ChromaReplace, 260, 134, 36, 14, kButton},
    {"BUTTON", "De&fault", ChromaDefault, 299, 134, 36, 14, kButton},
    {"BUTTON", "&OK", IDOK, 110, 160, 50, 14, kTab | BS_DEFPUSHBUTTON},
    {"BUTTON", "&Cancel", IDCANCEL, 186, 160, 50, 14, kButton},
};

#undef QT_ROW
#undef QT_HALF

// Band k (1..16): its number, start field and end field, in two columns of eight.
#define BAND(K, LEFT, TOP)                                                                                             \
    {"STATIC", #K ".", kNoId, LEFT, (TOP) + 2, 12, 9, kChild | SS_RIGHT},                                              \
        {"EDIT", "", BandFirst + 2 * ((K)-1), (LEFT) + 16, TOP, 22, 11, kNumber},                                      \
    {                                                                                                                  \
        "EDIT", "", BandFirst + 2 * ((K)-1) + 1, (LEFT) + 42, TOP, 22, 11, kNumber                                     \
    }

// Band K has its start at BandFirst + 2 * (K - 1) and its end at the next id: band 1 uses +0 and
// +1, band 9 uses +16 and +17, band 16 uses +30 and +31. The 32 ids must stay free for these
// fields. K has to be written as a plain number, because #K also turns it into the label, as in
// "9.". Headings stand over the fields at LEFT + 16 and LEFT + 42, which gives 22 and 48 for the
// left column and 102 and 128 for the right. A list shorter than 16 bands ends with the pair
// (0,0), as the note in the dialog says.
constexpr win::DialogItemTemplate kSpectral[] = {
    {"STATIC", "Start", kNoId, 22, 6, 22, 9, kChild | SS_CENTER},
    {"STATIC", "End", kNoId, 48, 6, 22, 9, kChild | SS_CENTER},
    {"STATIC", "Start", kNoId, 102, 6, 22, 9, kChild | SS_CENTER},
    {"STATIC", "End", kNoId, 128, 6, 22, 9, kChild | SS_CENTER},
    BAND(1, 6, 16),
    BAND(2, 6, 29),
    BAND(3, 6, 42),
    BAND(4, 6, 55),
    BAND(5, 6, 68),
    BAND(6, 6, 81),
    BAND(7, 6, 94),
    BAND(8, 6, 107),
    BAND(9, 86, 16),
    BAND(10, 86, 29),
    BAND(11, 86, 42),
    BAND(12, 86, 55),
    BAND(13, 86, 68),
    BAND(14, 86, 81),
    BAND(15, 86, 94),
    BAND(16, 86, 107),
    {"STATIC", "* Each Coefficient value must be within range [0..63].", kNoId, 6, 124, 200, 9, kLabel},
    {"STATIC", "* Each band must not intersect with the others", kNoId, 6, 134, 200, 9, kLabel},
    {"STATIC", "beside end with (0,0).", kNoId, 14, 144, 200, 9, kLabel},
    {"BUTTON", "&OK", IDOK, 170, 14, 50, 14, kTab | BS_DEFPUSHBUTTON},
    {"BUTTON", "&Cancel", IDCANCEL, 170, 32, 50, 14, kButton},
    {"BUTTON", "&Load", BandLoad, 170, 56, 50, 14, kButton},
    {"BUTTON", "&Save", BandSave, 170, 74, 50, 14, kButton},
    {"BUTTON", "Clea&r", BandClear, 170, 92, 50, 14, kButton},
    {"BUTTON", "&Default", BandDefault, 170, 110, 50, 14, kButton},
};

#undef BAND

// Positions and sizes are dialog units, a quarter of the average character width across and an
// eighth of the character height down, so the font given here scales the whole layout. The height
// is 134 + 58 for the group boxes plus a margin of 6.
constexpr win::DialogTemplate kSequentialDialog{
    "JPEG Sequential Compressing", 0, 0, 260, 198, kDialog, kSequential, nullptr, nullptr, "Helv", 8};
// The height is 198 + 14 for the band button plus 6.
constexpr win::DialogTemplate kProgressiveDialog{
    "JPEG Progressive Compressing", 0, 0, 260, 218, kDialog, kProgressive, nullptr, nullptr, "Helv", 8};
// As high as the file controls alone; 134 is also where LEVEL_CONTROLS begins in the larger
// dialogs.
constexpr win::DialogTemplate kLosslessDialog{
    "JPEG DPCM Compressing", 0, 0, 260, 134, kDialog, kLossless, nullptr, nullptr, "Helv", 8};
// The width of 260 that the file dialogs share comes from the button column: 204 + 50 + 6.
constexpr win::DialogTemplate kOpenDialog{
    "Decompressing JPEG File", 0, 0, 260, 134, kDialog, kOpen, nullptr, nullptr, "Helv", 8};
// The same size as the sequential dialog, since the group boxes have the same outer frame.
constexpr win::DialogTemplate kGroupDialog{
    "Open Images for Sequential Group Compressing", 0, 0, 260, 198, kDialog, kGroupOpen, nullptr, nullptr, "Helv", 8};
constexpr win::DialogTemplate kLoadDialog{
    "Load Quantization Table", 0, 0, 260, 134, kDialog, kLoadTable, nullptr, nullptr, "Helv", 8};
constexpr win::DialogTemplate kSaveDialog{
    "Save Quantization Table", 0, 0, 260, 134, kDialog, kSaveTable, nullptr, nullptr, "Helv", 8};
// The width is 6 + 204 + 6 around the group box, and the height is 62 + 14 + 6 below the buttons.
constexpr win::DialogTemplate kResultDialog{
    "Qivaro JPEG Library", 0, 0, 216, 82, kDialog, kResult, nullptr, nullptr, "Helv", 8};
// 28 units taller than the result dialog, for the sentence above the group box and the question
// below it.
constexpr win::DialogTemplate kBandDialog{
    "Qivaro JPEG Library", 0, 0, 216, 110, kDialog, kBand, nullptr, nullptr, "Helv", 8};
constexpr win::DialogTemplate kInfoDialog{
    "JPEG File Information", 0, 0, 244, 206, kDialog, kInfo, nullptr, nullptr, "Helv", 8};
// The one template set in MS Sans Serif instead of Helv; its units scale with that font.
constexpr win::DialogTemplate kAboutDialog{"About JPEG Library", 0, 0, 180, 60, kDialog, kAbout, nullptr, nullptr,
                                           "MS Sans Serif",      8};
// The right group box ends at 176 + 164 = 340, and 6 more give the width.
constexpr win::DialogTemplate kQuantDialog{
    "Quantizaion Table", 0, 0, 346, 180, kDialog, kQuant, nullptr, nullptr, "Helv", 8};
// The width comes from the buttons, 170 + 50 + 6; the height leaves 3 units below the last note,
// which ends at 153.
constexpr win::DialogTemplate kSpectralDialog{
    "Spectral Selection", 0, 0, 226, 156, kDialog, kSpectral, nullptr, nullptr, "Helv", 8};
// Follows from the items: 6 + 212 + 6 across, and 118 + 14 + 6 down.
constexpr win::DialogTemplate kFileInfoDialog{"File Information", 0,       0,       224,    138, kDialog,
                                              kFileInfo,          nullptr, nullptr, "Helv", 8};

} // namespace

// Each of the fourteen templates above is listed once, and a new one needs its own entry. Some
// names are string literals and others come from jpeg::dlg; a literal has to match what the
// loading code passes, and the compiler cannot check that, so rename both sides together. The
// lossless dialog goes by a DPCM name, and the load and save dialogs for tables have names of
// their own although their items are nearly the same.
PICTORIX_RESOURCES(win::Dialog("IDD_JPEG_SEQUENTIAL_X", kSequentialDialog),
                   win::Dialog("IDD_JPEG_PROGRESSIVE_X", kProgressiveDialog),
                   win::Dialog("IDD_JPEG_DPCM_X", kLosslessDialog), win::Dialog("IDD_JPEG_OPEN", kOpenDialog),
                   win::Dialog("IDD_JPEG_GROUP_OPEN_X", kGroupDialog), win::Dialog("IDD_JPEG_LOAD_TABLE", kLoadDialog),
                   win::Dialog("IDD_JPEG_SAVE_TABLE", kSaveDialog), win::Dialog(Info, kInfoDialog),
                   win::Dialog(Result, kResultDialog), win::Dialog(Band, kBandDialog), win::Dialog(Quant, kQuantDialog),
                   win::Dialog(Spectral, kSpectralDialog), win::Dialog(About, kAboutDialog),
                   win::Dialog(FileInfo, kFileInfoDialog));
