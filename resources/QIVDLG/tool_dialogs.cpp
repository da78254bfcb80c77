// The option dialogs of the painting tools. Number fields are an edit with a spin beside it and the range after
// it; buttons stand at the top right (or along the bottom of the small picture dialogs). Dialogs that show
// fewer fields for some shapes are shortened at run time from the bottom.
#include "dialog_styles.h"
#include "tool_ids.h"

using namespace dlgres;
using namespace dlg;

namespace {

// Lays out the option dialogs of the painting tools as item tables and registers each template by
// id. The dialogs share control ids for like fields, such as IDC_WIDTH with its label, spin and
// range, so the same code can address them in different dialogs. The order of the items fixes the
// Tab order and, through WS_GROUP, which radio buttons belong together; moving an entry can
// therefore change behaviour as well as looks. Number fields are right-aligned but accept any
// text.
constexpr DWORD kNumber = kEdit | ES_RIGHT;
// The auto style checks the clicked button and clears the others of its group without help from
// the dialog code.
constexpr DWORD kAutoRadio = kChild | BS_AUTORADIOBUTTON | WS_TABSTOP;
// Starts a radio group, which runs to the next control with WS_GROUP. Without the flag the button
// would join the group before it.
constexpr DWORD kFirstAutoRadio = kAutoRadio | WS_GROUP;

// The radio pair ends at the width edit, the next item with WS_GROUP. Each spin touches its edit
// (70 + 28 = 98), and the range follows 3 units after the spin's end at 107. The range texts stop
// at "[0..": the upper limit and the bracket are not in the template. Labels and ranges have ids,
// unlike most static texts here, so they can be changed or hidden; the string table holds matching
// titles and labels for rectangle, square and circle.
constexpr win::DialogItemTemplate kSelectItems[] = {
    {"BUTTON", "Draw &Size", IDC_SIZEGROUP, 7, 7, 175, 72, kGroup},
    {"BUTTON", "&Freehand", IDC_FREEHAND, 14, 19, 80, 10, kFirstAutoRadio},
    {"BUTTON", "Fi&xed Size", IDC_FIXED, 14, 31, 80, 10, kAutoRadio},
    {"STATIC", "Width:", IDC_WIDTHLABEL, 24, 47, 44, 8, kLabel},
    {"EDIT", "", IDC_WIDTH, 70, 45, 28, 12, kNumber},
    {MISC_CLASS_SPIN, "", IDC_WIDTHSPIN, 98, 45, 9, 12, kSpin},
    {"STATIC", "Pixel(s) [0..", IDC_WIDTHRANGE, 110, 47, 68, 8, kLabel},
    {"STATIC", "Height:", IDC_HEIGHTLABEL, 24, 61, 44, 8, kLabel},
    {"EDIT", "", IDC_HEIGHT, 70, 59, 28, 12, kNumber},
    {MISC_CLASS_SPIN, "", IDC_HEIGHTSPIN, 98, 59, 9, 12, kSpin},
    {"STATIC", "Pixel(s) [0..", IDC_HEIGHTRANGE, 110, 61, 68, 8, kLabel},
    {"BUTTON", "&OK", IDOK, 189, 7, 50, 14, kOk},
    {"BUTTON", "&Cancel", IDCANCEL, 189, 25, 50, 14, kButton},
};
constexpr win::DialogTemplate kSelect{
    "Ellipse Selection Option", 0, 0, 246, 86, kDialog, kSelectItems, nullptr, nullptr, kFont, 8};

// Alternate and Winding are the two GDI polygon fill modes. The WS_GROUP of the OK button closes
// the pair, so arrow keys stay within the two radio buttons.
constexpr win::DialogItemTemplate kPolySelItems[] = {
    {"BUTTON", "&Polygon-fill Mode", IDC_FILLGROUP, 7, 7, 170, 40, kGroup},
    {"BUTTON", "&Alternate", IDC_ALTERNATE, 14, 23, 48, 10, kFirstAutoRadio},
    {"BUTTON", "&Winding", IDC_WINDING, 94, 23, 48, 10, kAutoRadio},
    {"BUTTON", "&OK", IDOK, 184, 7, 50, 14, kOk},
    {"BUTTON", "&Cancel", IDCANCEL, 184, 25, 50, 14, kButton},
};
constexpr win::DialogTemplate kPolySel{
    "Polygon Selection Option", 0, 0, 241, 54, kDialog, kPolySelItems, nullptr, nullptr, kFont, 8};

// The spin beside the similarity field has the id IDC_WIDTHSPIN, although its edit is
// IDC_SIMILARITY; code that handles this spin must pair those two. Here the range is complete,
// fixed text without an id of its own, so a change of the limits means editing it here too.
constexpr win::DialogItemTemplate kMagicItems[] = {
    {"BUTTON", "Co&nnective", IDC_CONNECTIVE, 7, 7, 80, 10, kFirstAutoRadio},
    {"BUTTON", "&Disconnective", IDC_DISCONNECTIVE, 7, 20, 80, 10, kAutoRadio},
    {"STATIC", "Color &Similarity:", kNoId, 7, 38, 62, 8, kLabel},
    {"EDIT", "", IDC_SIMILARITY, 70, 36, 26, 12, kNumber},
    {MISC_CLASS_SPIN, "", IDC_WIDTHSPIN, 96, 36, 9, 12, kSpin},
    {"STATIC", "[0..255]", kNoId, 108, 38, 36, 8, kLabel},
    {"BUTTON", "&OK", IDOK, 151, 7, 50, 14, kOk},
    {"BUTTON", "&Cancel", IDCANCEL, 151, 25, 50, 14, kButton},
};
constexpr win::DialogTemplate kMagic{"Magic Wand Option", 0,       0,       208,   56, kDialog,
                                     kMagicItems,         nullptr, nullptr, kFont, 8};

// The controls leave the right part above the buttons empty, from x 116 and down to y 52. A
// control added there would take room from anything the dialog paints itself.
constexpr win::DialogItemTemplate kEraserItems[] = {
    {"STATIC", "&Width:", IDC_WIDTHLABEL, 7, 22, 40, 8, kLabel},
    {"EDIT", "", IDC_WIDTH, 48, 20, 26, 12, kNumber},
    {MISC_CLASS_SPIN, "", IDC_WIDTHSPIN, 74, 20, 9, 12, kSpin},
    {"STATIC", "[1..32]", IDC_WIDTHRANGE, 86, 22, 30, 8, kLabel},
    {"BUTTON", "&OK", IDOK, 64, 52, 50, 14, kOk},
    {"BUTTON", "&Cancel", IDCANCEL, 118, 52, 50, 14, kButton},
};
constexpr win::DialogTemplate kEraser{"Eraser Option", 0,       0,       175,   73, kDialog,
                                      kEraserItems,    nullptr, nullptr, kFont, 8};

// Apart from the two buttons there is no control, so a choice made in the 60 units above them has
// to be painted and its mouse clicks handled by the dialog code.
constexpr win::DialogItemTemplate kAirbrushItems[] = {
    {"BUTTON", "&OK", IDOK, 7, 60, 50, 14, kOk},
    {"BUTTON", "&Cancel", IDCANCEL, 60, 60, 50, 14, kButton},
};
constexpr win::DialogTemplate kAirbrush{"AirBrush Option", 0,       0,       117,   80, kDialog,
                                        kAirbrushItems,    nullptr, nullptr, kFont, 8};

// The text field lists its styles instead of using kEdit, because ES_AUTOHSCROLL would stop a
// multi-line edit from wrapping words. ES_WANTRETURN makes Enter begin a new line; without it
// Enter would press OK. Cut starts a group, so arrow keys move among the three clipboard buttons.
// The sample is represented only by its scroll bar, which is a tab stop so that Alt+M can reach
// it. The mnemonics of this crowded dialog are all different, so check a new one against the whole
// table.
constexpr win::DialogItemTemplate kTextItems[] = {
    {"STATIC", "&Text Input:", kNoId, 7, 7, 60, 8, kLabel},
    {"EDIT", "", IDC_TEXT_EDIT, 7, 17, 180, 60,
     kChild | WS_BORDER | WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN | WS_TABSTOP | WS_GROUP},
    {"BUTTON", "C&ut", IDC_TEXT_CUT, 194, 17, 50, 14, kButton | WS_GROUP},
    {"BUTTON", "Co&py", IDC_TEXT_COPY, 194, 34, 50, 14, kButton},
    {"BUTTON", "P&aste", IDC_TEXT_PASTE, 194, 51, 50, 14, kButton},
    {"STATIC", "&Font:", kNoId, 7, 84, 40, 8, kLabel},
    {"COMBOBOX", "", IDC_TEXT_FACE, 7, 94, 110, 90, kDropList},
    {"STATIC", "&Size:", kNoId, 124, 84, 40, 8, kLabel},
    {"COMBOBOX", "", IDC_TEXT_SIZE, 124, 94, 40, 90, kDropList},
    {"BUTTON", "Style", kNoId, 7, 112, 110, 38, kGroup},
    {"BUTTON", "&Bold", IDC_TEXT_BOLD, 14, 123, 44, 10, kCheck},
    {"BUTTON", "&Italic", IDC_TEXT_ITALIC, 62, 123, 50, 10, kCheck},
    {"BUTTON", "Under&line", IDC_TEXT_UNDERLINE, 14, 136, 46, 10, kCheck},
    {"BUTTON", "Stri&keout", IDC_TEXT_STRIKEOUT, 62, 136, 50, 10, kCheck},
    {"STATIC", "Sa&mple:", kNoId, 124, 112, 40, 8, kLabel},
    {"SCROLLBAR", "", IDC_TEXT_SAMPLE, 164, 122, 9, 28, kChild | SBS_VERT | WS_TABSTOP | WS_GROUP},
    {"BUTTON", "Shadow", kNoId, 7, 156, 237, 58, kGroup},
    {"STATIC", "&X:", kNoId, 14, 170, 10, 8, kLabel},
    {"EDIT", "", IDC_TEXT_SHADOWX, 26, 168, 24, 12, kNumber},
    {MISC_CLASS_SPIN, "", IDC_TEXT_SHADOWXSPIN, 50, 168, 9, 12, kSpin},
    {"STATIC", "&Y:", kNoId, 70, 170, 10, 8, kLabel},
    {"EDIT", "", IDC_TEXT_SHADOWY, 82, 168, 24, 12, kNumber},
    {MISC_CLASS_SPIN, "", IDC_TEXT_SHADOWYSPIN, 106, 168, 9, 12, kSpin},
    {"STATIC", "[-10..10]", kNoId, 122, 170, 40, 8, kLabel},
    {"BUTTON", "T&ext in Foreground/Shadow in Background", IDC_TEXT_FOREGROUND, 14, 185, 220, 10, kFirstAutoRadio},
    {"BUTTON", "Text in Back&ground/Shadow in Foreground", IDC_TEXT_BACKGROUND, 14, 198, 220, 10, kAutoRadio},
    {"BUTTON", "&OK", IDOK, 140, 221, 50, 14, kOk},
    {"BUTTON", "&Cancel", IDCANCEL, 194, 221, 50, 14, kButton},
};
constexpr win::DialogTemplate kText{"Text Edit Option", 0,       0,       251,   242, kDialog,
                                    kTextItems,         nullptr, nullptr, kFont, 8};

// The two radio pairs stay independent: the first ends at the line width edit and the second
// starts at Freehand. The group boxes are stacked so that the dialog can be cut from below: the
// full height is 188 + 7 = 195, without the corner group it would be 138 + 7 = 145, and with the
// top row alone 61 + 7 = 68. Moving a group means checking these edges. The corner fields are
// percentages of the bounding box: as the labels read, 25 for a box 200 wide gives 50.
constexpr win::DialogItemTemplate kDrawItems[] = {
    {"BUTTON", "Draw &Type", IDC_TYPEGROUP, 7, 7, 90, 54, kGroup},
    {"BUTTON", "O&utline", IDC_OUTLINE, 14, 21, 76, 10, kFirstAutoRadio},
    {"BUTTON", "Outline + &Solid", IDC_SOLID, 14, 35, 76, 10, kAutoRadio},
    {"BUTTON", "&Line Width", IDC_LINEGROUP, 104, 7, 117, 54, kGroup},
    {"STATIC", "S&ize:", IDC_WIDTHLABEL, 111, 19, 22, 8, kLabel},
    {"EDIT", "", IDC_WIDTH, 134, 17, 24, 12, kNumber},
    {MISC_CLASS_SPIN, "", IDC_WIDTHSPIN, 158, 17, 9, 12, kSpin},
    {"STATIC", "[1..32]", IDC_WIDTHRANGE, 111, 41, 28, 8, kLabel},
    {"BUTTON", "&Draw Size", IDC_DRAWSIZEGROUP, 7, 66, 214, 72, kGroup},
    {"BUTTON", "&Freehand", IDC_FREEHAND, 14, 78, 80, 10, kFirstAutoRadio},
    {"BUTTON", "Fi&xed Size", IDC_FIXED, 14, 90, 80, 10, kAutoRadio},
    {"STATIC", "Bounding Box &Width:", IDC_BOXWIDTHLABEL, 24, 106, 80, 8, kLabel},
    {"EDIT", "", IDC_BOXWIDTH, 106, 104, 28, 12, kNumber},
    {MISC_CLASS_SPIN, "", IDC_BOXWIDTHSPIN, 134, 104, 9, 12, kSpin},
    {"STATIC", "Pixel(s) [1..", IDC_BOXWIDTHRANGE, 146, 106, 68, 8, kLabel},
    {"STATIC", "Bounding Box &Height:", IDC_BOXHEIGHTLABEL, 24, 122, 80, 8, kLabel},
    {"EDIT", "", IDC_BOXHEIGHT, 106, 120, 28, 12, kNumber},
    {MISC_CLASS_SPIN, "", IDC_BOXHEIGHTSPIN, 134, 120, 9, 12, kSpin},
    {"STATIC", "Pixel(s) [1..", IDC_BOXHEIGHTRANGE, 146, 122, 68, 8, kLabel},
    {"BUTTON", "&Rounded Corner", IDC_CORNERGROUP, 7, 144, 214, 44, kGroup},
    {"STATIC", "Bounding Box Width *", IDC_CORNERWIDTHLABEL, 14, 158, 88, 8, kLabel},
    {"EDIT", "", IDC_CORNERWIDTH, 106, 156, 28, 12, kNumber},
    {MISC_CLASS_SPIN, "", IDC_CORNERWIDTHSPIN, 134, 156, 9, 12, kSpin},
    {"STATIC", "% [1..100]", IDC_CORNERWIDTHRANGE, 146, 158, 50, 8, kLabel},
    {"STATIC", "Bounding Box Height *", IDC_CORNERHEIGHTLABEL, 14, 172, 88, 8, kLabel},
    {"EDIT", "", IDC_CORNERHEIGHT, 106, 170, 28, 12, kNumber},
    {MISC_CLASS_SPIN, "", IDC_CORNERHEIGHTSPIN, 134, 170, 9, 12, kSpin},
    {"STATIC", "% [1..100]", IDC_CORNERHEIGHTRANGE, 146, 172, 50, 8, kLabel},
    {"BUTTON", "&OK", IDOK, 228, 7, 50, 14, kOk},
    {"BUTTON", "&Cancel", IDCANCEL, 228, 25, 50, 14, kButton},
};
constexpr win::DialogTemplate kDraw{
    "Draw Round Rectangle Option", 0, 0, 285, 195, kDialog, kDrawItems, nullptr, nullptr, kFont, 8};

// The check box toggles only its own mark; the indented radio buttons below do not follow it
// unless the dialog code enables or disables them.
constexpr win::DialogItemTemplate kProbeItems[] = {
    {"BUTTON", "&Enable Selecting Color", IDC_PROBE_ENABLE, 7, 7, 110, 10, kCheck},
    {"BUTTON", "&Foreground Color", IDC_PROBE_FORE, 17, 21, 96, 10, kFirstAutoRadio},
    {"BUTTON", "&Background Color", IDC_PROBE_BACK, 17, 33, 96, 10, kAutoRadio},
    {"BUTTON", "&OK", IDOK, 124, 7, 50, 14, kOk},
    {"BUTTON", "&Cancel", IDCANCEL, 124, 25, 50, 14, kButton},
};
constexpr win::DialogTemplate kProbe{"Probe Option", 0, 0, 181, 50, kDialog, kProbeItems, nullptr, nullptr, kFont, 8};

// Outline and solid have their own ids here, IDC_POLY_OUTLINE and IDC_POLY_SOLID, so code written
// for IDC_OUTLINE and IDC_SOLID does not find them. The line width and fill mode ids are shared
// with the other dialogs. The fill group is lowest and ends at 102; a dialog cut above it would
// need only 61 + 7 = 68 units.
constexpr win::DialogItemTemplate kDrawPolyItems[] = {
    {"BUTTON", "Draw &Type", IDC_TYPEGROUP, 7, 7, 90, 54, kGroup},
    {"BUTTON", "O&utline", IDC_POLY_OUTLINE, 14, 21, 76, 10, kFirstAutoRadio},
    {"BUTTON", "Outline + &Solid", IDC_POLY_SOLID, 14, 35, 76, 10, kAutoRadio},
    {"BUTTON", "&Line Width", IDC_LINEGROUP, 104, 7, 100, 54, kGroup},
    {"STATIC", "S&ize:", IDC_WIDTHLABEL, 111, 19, 22, 8, kLabel},
    {"EDIT", "", IDC_WIDTH, 134, 17, 24, 12, kNumber},
    {MISC_CLASS_SPIN, "", IDC_WIDTHSPIN, 158, 17, 9, 12, kSpin},
    {"STATIC", "[1..32]", IDC_WIDTHRANGE, 111, 41, 28, 8, kLabel},
    {"BUTTON", "&Polygon-fill Mode", IDC_FILLGROUP, 7, 66, 197, 36, kGroup},
    {"BUTTON", "&Alternate", IDC_ALTERNATE, 14, 80, 48, 10, kFirstAutoRadio},
    {"BUTTON", "&Winding", IDC_WINDING, 104, 80, 48, 10, kAutoRadio},
    {"BUTTON", "&OK", IDOK, 211, 7, 50, 14, kOk},
    {"BUTTON", "&Cancel", IDCANCEL, 211, 25, 50, 14, kButton},
};
constexpr win::DialogTemplate kDrawPoly{"Draw Polygon Option", 0,       0,       268,   109, kDialog,
                                        kDrawPolyItems,        nullptr, nullptr, kFont, 8};

// The first row starts at y 56, and the area above has no control. The size field has its own ids
// instead of the shared width ones.
constexpr win::DialogItemTemplate kShapeItems[] = {
    {"STATIC", "Shape Size:", kNoId, 14, 58, 42, 8, kLabel},
    {"EDIT", "", IDC_SHAPE_SIZE, 58, 56, 24, 12, kNumber},
    {MISC_CLASS_SPIN, "", IDC_SHAPE_SPIN, 82, 56, 9, 12, kSpin},
    {"STATIC", "[1..32]", kNoId, 94, 58, 30, 8, kLabel},
    {"BUTTON", "&OK", IDOK, 30, 76, 50, 14, kOk},
    {"BUTTON", "&Cancel", IDCANCEL, 84, 76, 50, 14, kButton},
};
constexpr win::DialogTemplate kShape{"Shape Selection", 0,       0,       141,   97, kDialog,
                                     kShapeItems,       nullptr, nullptr, kFont, 8};

} // namespace

// A template gets its dialog id only here, so a new dialog needs an entry in this list besides its
// table and template.
PICTORIX_RESOURCES(win::Dialog(IDD_SELECT, kSelect), win::Dialog(IDD_POLYSEL, kPolySel), win::Dialog(IDD_MAGIC, kMagic),
                   win::Dialog(IDD_ERASER, kEraser), win::Dialog(IDD_AIRBRUSH, kAirbrush), win::Dialog(IDD_TEXT, kText),
                   win::Dialog(IDD_DRAW, kDraw), win::Dialog(IDD_PROBE, kProbe), win::Dialog(IDD_DRAWPOLY, kDrawPoly),
                   win::Dialog(IDD_SHAPESEL, kShape));
