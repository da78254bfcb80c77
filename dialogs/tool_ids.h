// Dialog and control ids of the tool option dialogs, shared by their resource tables and their code.
#pragma once

#include <windows.h>

namespace dlg {

// These constants are inline constexpr, so several source files can include the header without
// duplicate definitions, and a switch can use them as case labels. A dialog id becomes a resource
// name through MAKEINTRESOURCE, so it must fit in 16 bits, and two dialogs of one module must not
// share a value.
inline constexpr WORD IDD_SELECT = 1014;
inline constexpr WORD IDD_MAGIC = 1015;
inline constexpr WORD IDD_ERASER = 1016;
inline constexpr WORD IDD_AIRBRUSH = 1017;
inline constexpr WORD IDD_TEXT = 1018;
inline constexpr WORD IDD_DRAW = 1019;
inline constexpr WORD IDD_SHAPESEL = 1020;
inline constexpr WORD IDD_PROBE = 1025;
inline constexpr WORD IDD_POLYSEL = 1026;
inline constexpr WORD IDD_DRAWPOLY = 1027;

// Shared by several: the freehand / fixed pair, the width and height fields, their spins, labels and ranges.
inline constexpr WORD IDC_FREEHAND = 128;
// The pair is consecutive, which suits CheckRadioButton: it takes a first and a last id and clears
// the other buttons in that range.
inline constexpr WORD IDC_FIXED = 129;
inline constexpr WORD IDC_WIDTH = 130;
inline constexpr WORD IDC_HEIGHT = 131;
// Labels, spins and ranges sit at no fixed distance from their fields: the width's spin is 153 -
// 130 = 23 away, the height's 156 - 131 = 25. Name each one instead of computing it.
inline constexpr WORD IDC_WIDTHLABEL = 150;
inline constexpr WORD IDC_SIZEGROUP = 151;
inline constexpr WORD IDC_HEIGHTLABEL = 152;
inline constexpr WORD IDC_WIDTHSPIN = 153;
inline constexpr WORD IDC_WIDTHRANGE = 154;
inline constexpr WORD IDC_HEIGHTRANGE = 155;
inline constexpr WORD IDC_HEIGHTSPIN = 156;

// Magic wand and fill.
inline constexpr WORD IDC_CONNECTIVE = 132;
inline constexpr WORD IDC_DISCONNECTIVE = 133;
inline constexpr WORD IDC_SIMILARITY = 134;

// Fill modes and their group.
inline constexpr WORD IDC_ALTERNATE = 171;
// 171 and 172 run straight on into the polygon's 173 and 174. A radio range for the fill mode has
// to end here, or it would clear the other pair where both are in one dialog.
inline constexpr WORD IDC_WINDING = 172;
inline constexpr WORD IDC_FILLGROUP = 190;

// Drawn shapes.
inline constexpr WORD IDC_OUTLINE = 148;
inline constexpr WORD IDC_SOLID = 149;
inline constexpr WORD IDC_TYPEGROUP = 140;
inline constexpr WORD IDC_LINEGROUP = 141;
inline constexpr WORD IDC_BOXWIDTH = 181;
inline constexpr WORD IDC_BOXHEIGHT = 182;
// In this set the offsets are regular: spin = field + 2, label = field + 5, range = field + 7. For
// the corner fields they are 2, 4 and 6, so the two sets do not share one rule.
inline constexpr WORD IDC_BOXWIDTHSPIN = 183;
inline constexpr WORD IDC_BOXHEIGHTSPIN = 184;
inline constexpr WORD IDC_BOXWIDTHLABEL = 186;
inline constexpr WORD IDC_BOXHEIGHTLABEL = 187;
inline constexpr WORD IDC_BOXWIDTHRANGE = 188;
inline constexpr WORD IDC_BOXHEIGHTRANGE = 189;
inline constexpr WORD IDC_CORNERGROUP = 191;
inline constexpr WORD IDC_CORNERWIDTH = 192;
inline constexpr WORD IDC_CORNERHEIGHT = 193;
inline constexpr WORD IDC_CORNERWIDTHSPIN = 194;
inline constexpr WORD IDC_CORNERHEIGHTSPIN = 195;
inline constexpr WORD IDC_CORNERWIDTHLABEL = 196;
inline constexpr WORD IDC_CORNERHEIGHTLABEL = 197;
inline constexpr WORD IDC_CORNERWIDTHRANGE = 198;
inline constexpr WORD IDC_CORNERHEIGHTRANGE = 199;
inline constexpr WORD IDC_DRAWSIZEGROUP = 142;

// Probe.
inline constexpr WORD IDC_PROBE_ENABLE = 168;
inline constexpr WORD IDC_PROBE_FORE = 169;
inline constexpr WORD IDC_PROBE_BACK = 170;

// Drawn polygon.
inline constexpr WORD IDC_POLY_OUTLINE = 173;
inline constexpr WORD IDC_POLY_SOLID = 174;

// Shape selection.
inline constexpr WORD IDC_SHAPE_SIZE = 200;
// 200 and 201 are given out again to the text controls. Control ids need to differ just within one
// dialog, so these two sets must stay in separate dialogs.
inline constexpr WORD IDC_SHAPE_SPIN = 201;

// Text.
inline constexpr WORD IDC_TEXT_EDIT = 200;
inline constexpr WORD IDC_TEXT_FACE = 201;
inline constexpr WORD IDC_TEXT_SIZE = 202;
inline constexpr WORD IDC_TEXT_SAMPLE = 203;
inline constexpr WORD IDC_TEXT_BOLD = 204;
inline constexpr WORD IDC_TEXT_ITALIC = 205;
inline constexpr WORD IDC_TEXT_UNDERLINE = 206;
inline constexpr WORD IDC_TEXT_STRIKEOUT = 207;
inline constexpr WORD IDC_TEXT_CUT = 208;
inline constexpr WORD IDC_TEXT_COPY = 209;
inline constexpr WORD IDC_TEXT_PASTE = 210;
inline constexpr WORD IDC_TEXT_SHADOWX = 211;
inline constexpr WORD IDC_TEXT_SHADOWXSPIN = 212;
inline constexpr WORD IDC_TEXT_SHADOWY = 213;
inline constexpr WORD IDC_TEXT_SHADOWYSPIN = 214;
inline constexpr WORD IDC_TEXT_FOREGROUND = 215;
inline constexpr WORD IDC_TEXT_BACKGROUND = 216;

// Strings.
inline constexpr WORD IDS_SAMPLE_LETTERS = 60;
inline constexpr WORD IDS_ERASER_TITLE = 620;
inline constexpr WORD IDS_PEN_TITLE = 621;
inline constexpr WORD IDS_RECT_TITLE = 622;
inline constexpr WORD IDS_WIDTH_LABEL = 623;
inline constexpr WORD IDS_HEIGHT_LABEL = 624;
inline constexpr WORD IDS_SQUARE_TITLE = 625;
inline constexpr WORD IDS_SIDE_LABEL = 626;
inline constexpr WORD IDS_CIRCLE_TITLE = 627;
inline constexpr WORD IDS_DIAMETER_LABEL = 628;
inline constexpr WORD IDS_FREESEL_TITLE = 629;
inline constexpr WORD IDS_MAGICFILL_TITLE = 630;
// 631 has no name here, so the titles cannot be walked as an unbroken run.
inline constexpr WORD IDS_LINE_TITLE = 632;
inline constexpr WORD IDS_CURVE_TITLE = 633;
inline constexpr WORD IDS_TEXT_NAME = 634;
inline constexpr WORD IDS_DRAWRECT_TITLE = 635;
inline constexpr WORD IDS_DRAWSQUARE_TITLE = 636;
inline constexpr WORD IDS_DRAWCIRCLE_TITLE = 637;
inline constexpr WORD IDS_DRAWELLIPSE_TITLE = 638;

} // namespace dlg
