// The strings of the tools box, the palette window and the tools: status texts, the View menu's items for the
// two windows, the palette window's button and system menu, and the default palette file.
#include <windows.h>

#include "palette_window.h"
#include "tool_commands.h"
#include "tool_status.h"
#include "tools.h"

namespace {

constexpr win::StringResource kStrings[] = {
    {IDS_PAL_FILE, "QIVPAL.PAL"},
    {IDS_PAL_LOAD, "Load Palette"},
    {IDS_PAL_SAVE, "Save Palette"},
    {IDS_SHAPE_LINESTATUS, "%s from (%d,%d) to (%d,%d)"},
    {IDS_SHAPE_BOXSTATUS, "(%d,%d - %d,%d)  %s %d x %d Pixels"},
    {IDS_SHAPE_LINE, "Line"},
    {IDS_SHAPE_RECTANGLE, "Rectangle"},
    {IDS_SHAPE_SQUARE, "Square"},
    {IDS_SHAPE_ROUNDRECT, "RoundRectangle"},
    {IDS_SHAPE_ELLIPSE, "Ellipse"},
    {IDS_SHAPE_CIRCLE, "Circle"},
    {IDS_SEARCH_BORDER, "Search border, Esc to abort. Border ="},
    {IDS_TOOL_PROCESSING, "Processing!"},
    {IDS_TOOLS_SHOWITEM, "Show Tools Box"},
    {IDS_TOOLS_HIDEITEM, "Hide Tools Box"},
    {IDS_PAL_FORE, "Fore"},
    {IDS_PAL_BACK, "Back"},
    {IDS_PAL_SAVEFAILED, "EOTThe palette file %s could not be written."},
};

} // namespace

PICTORIX_RESOURCES(win::Strings(kStrings));
