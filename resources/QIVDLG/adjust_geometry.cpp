// Rotate By Angle, Shift and Resample (also Resize): the geometry dialogs. Groups of choices at the left and
// top, numbers in right-aligned edits with their spins, the buttons at the right or the bottom.
#include "../../dialogs/adjust/adjust_ids.h"
#include "dialog_styles.h"

using namespace dlgres;
using namespace adj;

namespace {

// Three geometry dialogs are defined as item tables with a template each, then registered under
// their IDD_ constants. Several statics, and one check box, have an empty caption but an id of
// their own: their text depends on the image or the chosen unit and has to be set while the dialog
// runs. The sets of radios each open with kFirstRadio, so moving an item between sets changes
// which choices the arrow keys connect.
constexpr DWORD kNumber = kEdit | ES_RIGHT;

// The fixed angles take their mnemonics from digits, and 135 and 180 use 3 and 8 because both
// begin with 1. Others belongs to the same radio set, with its edit and spin on the same row; the
// range label stands below them for lack of room inside the group.
constexpr win::DialogItemTemplate kRotateItems[] = {
    {"BUTTON", "Angle", kNoId, 7, 7, 110, 96, kGroup},
    {"BUTTON", "&45", IDC_ROT_45, 15, 20, 40, 10, kFirstRadio},
    {"BUTTON", "&90", IDC_ROT_90, 15, 34, 40, 10, kRadio},
    {"BUTTON", "1&35", IDC_ROT_135, 15, 48, 40, 10, kRadio},
    {"BUTTON", "1&80", IDC_ROT_180, 15, 62, 40, 10, kRadio},
    {"BUTTON", "Other&s:", IDC_ROT_OTHERS, 15, 76, 40, 10, kRadio},
    {"EDIT", "", IDC_ROT_EDIT, 57, 75, 28, 12, kNumber},
    {"QIVSpin", "", IDC_ROT_SPIN, 85, 75, 10, 12, kSpin},
    {"STATIC", "[0..359]", kNoId, 57, 90, 50, 8, kLabel},
    {"BUTTON", "Direction", kNoId, 124, 7, 99, 42, kGroup},
    {"BUTTON", "Clock&wise", IDC_ROT_CW, 132, 20, 84, 10, kFirstRadio},
    {"BUTTON", "Coun&terclockwise", IDC_ROT_CCW, 132, 33, 84, 10, kRadio},
    {"BUTTON", "&OK", IDOK, 124, 71, 50, 14, kOk},
    {"BUTTON", "&Cancel", IDCANCEL, 124, 89, 50, 14, kButton},
};
// Both columns end at the same height: the angle group at 7 + 96 = 103 and Cancel at 89 + 14 =
// 103. Adding the margin of 7 gives the dialog's 110.
constexpr win::DialogTemplate kRotate{"Rotate By Angle", 0,       0,       230,   110, kDialog,
                                      kRotateItems,      nullptr, nullptr, kFont, 8};

// Three independent pairs of radios, Roll or Shift, Left or Right and Up or Down, each begin with
// kFirstRadio, so one choice is made in each pair. The range labels start empty and are 86 units
// wide, which limits how long a unit and its maximum can be.
constexpr win::DialogItemTemplate kShiftItems[] = {
    {"BUTTON", "R&oll", IDC_SHIFT_ROLL, 7, 7, 40, 10, kFirstRadio},
    {"BUTTON", "&Shift", IDC_SHIFT_SHIFT, 55, 7, 40, 10, kRadio},
    {"BUTTON", "Horizontal", kNoId, 7, 22, 236, 30, kGroup},
    {"BUTTON", "&Left", IDC_SHIFT_LEFT, 15, 35, 36, 10, kFirstRadio},
    {"BUTTON", "&Right", IDC_SHIFT_RIGHT, 55, 35, 36, 10, kRadio},
    {"EDIT", "", IDC_SHIFT_HEDIT, 98, 33, 40, 12, kNumber},
    {"QIVSpin", "", IDC_SHIFT_HSPIN, 138, 33, 10, 12, kSpin},
    {"STATIC", "", IDC_SHIFT_HRANGE, 153, 35, 86, 8, kLabel},
    {"BUTTON", "Vertical", kNoId, 7, 56, 236, 30, kGroup},
    {"BUTTON", "&Up", IDC_SHIFT_UP, 15, 69, 36, 10, kFirstRadio},
    {"BUTTON", "&Down", IDC_SHIFT_DOWN, 55, 69, 36, 10, kRadio},
    {"EDIT", "", IDC_SHIFT_VEDIT, 98, 67, 40, 12, kNumber},
    {"QIVSpin", "", IDC_SHIFT_VSPIN, 138, 67, 10, 12, kSpin},
    {"STATIC", "", IDC_SHIFT_VRANGE, 153, 69, 86, 8, kLabel},
    {"STATIC", "U&nit:", kNoId, 7, 96, 80, 8, kLabel},
    {"COMBOBOX", "", IDC_SHIFT_UNIT, 90, 94, 60, 50, kDropList},
    {"STATIC", "&Fill Empty area with:", kNoId, 7, 112, 80, 8, kLabel},
    {"COMBOBOX", "", IDC_SHIFT_FILL, 90, 110, 100, 60, kDropList},
    {"BUTTON", "&OK", IDOK, 140, 130, 50, 14, kOk},
    {"BUTTON", "&Cancel", IDCANCEL, 193, 130, 50, 14, kButton},
};
// The frames reach to 7 + 236 = 243, and Cancel ends there too, at 193 + 50, so the right margin
// of 7 gives a width of 250.
constexpr win::DialogTemplate kShift{"Shift", 0, 0, 250, 151, kDialog, kShiftItems, nullptr, nullptr, kFont, 8};

// The new size is a table of two rows and three columns. The headings Pixels, dpi and Size have
// the same x and width as the edits below them and are right-aligned like the numbers, so a
// heading must move together with its column. The mnemonics of Width and Height lead to the pixel
// edits, which directly follow those labels; the dpi and size edits are reached by Tab. The check
// box needs its caption at run time, and the two ratio edits below it are separated by a colon.
constexpr win::DialogItemTemplate kResampleItems[] = {
    {"BUTTON", "Current Image", kNoId, 7, 7, 209, 32, kGroup},
    {"STATIC", "Width:", kNoId, 14, 21, 24, 8, kLabel},
    {"STATIC", "", IDC_RS_CURWIDTH, 38, 21, 28, 8, kLabel},
    {"STATIC", "Height:", kNoId, 68, 21, 26, 8, kLabel},
    {"STATIC", "", IDC_RS_CURHEIGHT, 94, 21, 28, 8, kLabel},
    {"STATIC", "dpi:", kNoId, 124, 21, 16, 8, kLabel},
    {"STATIC", "", IDC_RS_CURXRES, 140, 21, 20, 8, kLabel},
    {"STATIC", "", IDC_RS_CURYRES, 160, 21, 20, 8, kLabel},
    {"STATIC", "Bits:", kNoId, 182, 21, 18, 8, kLabel},
    {"STATIC", "", IDC_RS_CURBITS, 200, 21, 12, 8, kLabel},
    {"STATIC", "&Adjustment Options:", kNoId, 7, 49, 76, 8, kLabel},
    {"COMBOBOX", "", IDC_RS_ADJUST, 86, 47, 130, 80, kDropList},
    {"STATIC", "&Unit:", kNoId, 7, 65, 76, 8, kLabel},
    {"COMBOBOX", "", IDC_RS_UNIT, 86, 63, 50, 40, kDropList},
    {"STATIC", "Pixels", kNoId, 50, 82, 34, 8, kRightLabel},
    {"STATIC", "dpi", kNoId, 88, 82, 34, 8, kRightLabel},
    {"STATIC", "Size", kNoId, 126, 82, 44, 8, kRightLabel},
    {"STATIC", "&Width:", kNoId, 7, 95, 40, 8, kLabel},
    {"EDIT", "", IDC_RS_WIDTH, 50, 93, 34, 12, kNumber},
    {"EDIT", "", IDC_RS_XRES, 88, 93, 34, 12, kNumber},
    {"EDIT", "", IDC_RS_WIDTHSIZE, 126, 93, 44, 12, kNumber},
    {"STATIC", "", IDC_RS_WIDTHUNIT, 174, 95, 40, 8, kLabel},
    {"STATIC", "&Height:", kNoId, 7, 111, 40, 8, kLabel},
    {"EDIT", "", IDC_RS_HEIGHT, 50, 109, 34, 12, kNumber},
    {"EDIT", "", IDC_RS_YRES, 88, 109, 34, 12, kNumber},
    {"EDIT", "", IDC_RS_HEIGHTSIZE, 126, 109, 44, 12, kNumber},
    {"STATIC", "", IDC_RS_HEIGHTUNIT, 174, 111, 40, 8, kLabel},
    {"BUTTON", "", IDC_RS_RATIO, 7, 129, 209, 10, kCheck},
    {"EDIT", "", IDC_RS_RATIOW, 50, 143, 34, 12, kNumber},
    {"STATIC", ":", kNoId, 86, 145, 4, 8, kLabel},
    {"EDIT", "", IDC_RS_RATIOH, 92, 143, 34, 12, kNumber},
    {"STATIC", "Image Size:", kNoId, 7, 165, 40, 8, kLabel},
    {"STATIC", "", IDC_RS_MEMORY, 50, 165, 72, 8, kRightLabel},
    {"STATIC", "K Bytes", kNoId, 126, 165, 44, 8, kLabel},
    {"BUTTON", "&OK", IDOK, 223, 7, 50, 14, kOk},
    {"BUTTON", "&Cancel", IDCANCEL, 223, 25, 50, 14, kButton},
};
// The button column starts 7 units after the content's right edge, 7 + 209 + 7 = 223, and ends at
// 273, which with the margin makes 280. The title here is only the initial one, since the window
// text can be replaced when the dialog opens.
constexpr win::DialogTemplate kResample{"Resample",     0,       0,       280,   181, kDialog,
                                        kResampleItems, nullptr, nullptr, kFont, 8};

} // namespace

// The constants must match those used to open the dialogs, as the templates themselves cannot be
// reached from other files.
PICTORIX_RESOURCES(win::Dialog(IDD_ROTATE, kRotate), win::Dialog(IDD_SHIFT, kShift),
                   win::Dialog(IDD_RESAMPLE, kResample));
