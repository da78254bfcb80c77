// Color Selection: the colour field, the strip of the selected component with its marker track, the three
// components with their arrows, the model, the new and old colours; below the first height, shown by
// "O&ption>>", the foreground, the background and the palette. The pictures are drawn by the dialog over the
// hidden marker statics.
#include "color_ids.h"
#include "dialog_styles.h"

using namespace dlgres;
using namespace dlg;

namespace {

constexpr DWORD kMarker = WS_CHILD | SS_BLACKFRAME;
constexpr DWORD kArrows = kChild | SBS_VERT;
constexpr DWORD kComponentRadio = kChild | BS_RADIOBUTTON | WS_TABSTOP;

constexpr win::DialogItemTemplate kItems[] = {
    {"STATIC", "", IDC_CS_FIELD, 7, 7, 100, 110, kMarker},
    {"STATIC", "", IDC_CS_STRIP, 112, 7, 14, 110, kMarker},
    {"STATIC", "", IDC_CS_TRACK, 126, 7, 13, 110, kMarker},
    {"BUTTON", "&Red :", IDC_CS_COMPONENT0, 146, 9, 46, 10, kComponentRadio | WS_GROUP},
    {"EDIT", "", IDC_CS_EDIT0, 194, 8, 24, 12, kEdit | ES_RIGHT},
    {"SCROLLBAR", "", IDC_CS_SCROLL0, 218, 8, 8, 12, kArrows},
    {"BUTTON", "&Green :", IDC_CS_COMPONENT0 + 1, 146, 25, 46, 10, kComponentRadio},
    {"EDIT", "", IDC_CS_EDIT0 + 10, 194, 24, 24, 12, kEdit | ES_RIGHT},
    {"SCROLLBAR", "", IDC_CS_SCROLL0 + 10, 218, 24, 8, 12, kArrows},
    {"BUTTON", "&Blue :", IDC_CS_COMPONENT0 + 2, 146, 41, 46, 10, kComponentRadio},
    {"EDIT", "", IDC_CS_EDIT0 + 20, 194, 40, 24, 12, kEdit | ES_RIGHT},
    {"SCROLLBAR", "", IDC_CS_SCROLL0 + 20, 218, 40, 8, 12, kArrows},
    {"STATIC", "&Model :", kNoId, 146, 61, 30, 8, kLabel},
    {"COMBOBOX", "", IDC_CS_MODEL, 178, 59, 48, 40, kDropList},
    {"STATIC", "New :", kNoId, 146, 82, 26, 8, kLabel},
    {"STATIC", "", IDC_CS_NEW, 178, 78, 48, 16, kMarker},
    {"STATIC", "Old :", kNoId, 146, 102, 26, 8, kLabel},
    {"STATIC", "", IDC_CS_OLD, 178, 98, 48, 16, kMarker},
    {"BUTTON", "&OK", IDOK, 235, 7, 50, 14, kOk},
    {"BUTTON", "&Cancel", IDCANCEL, 235, 25, 50, 14, kButton},
    {"BUTTON", "Res&tore", IDC_CS_RESTORE, 235, 43, 50, 14, kButton},
    {"BUTTON", "O&ption>>", IDC_CS_OPTION, 235, 61, 50, 14, kButton},
    {"STATIC", "", IDC_CS_FOREGROUND, 7, 128, 22, 18, kMarker},
    {"STATIC", "", IDC_CS_BACKGROUND, 15, 136, 22, 18, kMarker},
    {"STATIC", "", IDC_CS_GRID, 48, 126, 237, 48, kMarker},
};
constexpr win::DialogTemplate kColorSelect{"Color Selection", 0,       0,     292, 124, kDialog, kItems,
                                           nullptr,           nullptr, kFont, 8};

} // namespace

PICTORIX_RESOURCES(win::Dialog(IDD_COLORSELECT, kColorSelect));
