// Strings of the document windows and the file commands, and the undo labels that the Edit menu's Undo item
// names ("Undo %s", "Redo %s"): the label of undo code c is string UL_STRING_BASE + c.
#include <windows.h>

#include "commands.h"
#include "document_strings.h"
#include "docwindow.h"

namespace {

// Being constexpr, this lets the table below be a compile-time constant although its ids are
// computed.
constexpr WORD Label(WORD code)
{
    // The sum of two WORDs is an int, hence the cast back to the 16-bit width of a string id.
    // UL_STRING_BASE plus the highest code must fit in 16 bits, or the id would wrap round to a
    // low number.
    return static_cast<WORD>(UL_STRING_BASE + code);
}

// Paste uses six consecutive codes, so Label(UL_PASTE + 3) is string UL_STRING_BASE + UL_PASTE +
// 3, "Paste as Floating". The tools are numbered from UL_TOOL_BASE in the same way, with no label
// for offsets 0, 1 and 3. Two texts serve two codes each, "Selection" and "Fill", so a label does
// not identify its code. A new undo code needs an entry here to have a name.
constexpr win::StringResource kStrings[] = {
    {IDS_OPENFAILED, "HOACan't open the file '%s'"},
    {IDS_ASKSAVE, "QNA%s has been changed.  Save file before closing?"},
    {IDS_UNTITLED, "Untitled"},
    {IDS_IMAGETOOLARGE, "HOAThe image is too large to be shown (%u x %u pixels)."},
    {Label(UL_SELECTION), "Selection"},
    {Label(UL_CLEAR), "Clear"},
    {Label(UL_CUT), "Cut"},
    {Label(UL_COPY), "Copy"},
    {Label(UL_PASTE), "Paste"},
    {Label(UL_PASTE + 1), "Paste Inside"},
    {Label(UL_PASTE + 2), "Paste Outside"},
    {Label(UL_PASTE + 3), "Paste as Floating"},
    {Label(UL_PASTE + 4), "Paste into Floating"},
    {Label(UL_PASTE + 5), "Paste behind Floating"},
    {Label(UL_FILL), "Fill"},
    {Label(UL_MERGE), "Merge"},
    {Label(UL_FLOATLIFT), "Float"},
    {Label(UL_FLOATDELETE), "Delete Floating"},
    {Label(UL_FLOATMERGE), "Drop Floating"},
    {Label(UL_ROTATE), "Rotate"},
    {Label(UL_FLIP), "Flip"},
    {Label(UL_SKEW), "Skew"},
    {Label(UL_PERSPECTIVE), "Perspective"},
    {Label(UL_DISTORT), "Distort"},
    {Label(UL_STRETCH), "Stretch"},
    {Label(UL_SHIFT), "Shift"},
    {Label(UL_GAMMA), "Gamma correction"},
    {Label(UL_BRIGHTNESS), "Brightness & Contrast"},
    {Label(UL_COLORMAP), "Color Map"},
    {Label(UL_HUE), "Hue & Saturation"},
    {Label(UL_POSTERIZE), "Posterize"},
    {Label(UL_EMBOSS), "Emboss"},
    {Label(UL_MOSAIC), "Mosaic"},
    {Label(UL_EQUALIZE), "Equalize"},
    {Label(UL_INVERT), "Invert"},
    {Label(UL_AVERAGE), "Average"},
    {Label(UL_SHARPEN), "Sharpen"},
    {Label(UL_SHARPENMORE), "Sharpen More"},
    {Label(UL_EDGE), "Edge"},
    {Label(UL_USERFILTER), "User Filter"},
    {Label(UL_FLOATUPDATE), "Selection"},
    {Label(UL_TOOL_BASE + 2), "Text"},
    {Label(UL_TOOL_BASE + 4), "Airbrush"},
    {Label(UL_TOOL_BASE + 5), "Fill"},
    {Label(UL_TOOL_BASE + 6), "Pen"},
    {Label(UL_TOOL_BASE + 7), "Eraser"},
    {Label(UL_TOOL_BASE + 8), "Line"},
    {Label(UL_TOOL_BASE + 9), "Curve"},
    {Label(UL_TOOL_BASE + 10), "Square"},
    {Label(UL_TOOL_BASE + 11), "Rectangle"},
    {Label(UL_TOOL_BASE + 12), "Rounded Rectangle"},
    {Label(UL_TOOL_BASE + 13), "Polygon"},
    {Label(UL_TOOL_BASE + 14), "Circle"},
    {Label(UL_TOOL_BASE + 15), "Ellipse"},
    {Label(UL_PALETTE), "Palette"},
};

} // namespace

// Ordinary messages and undo labels go into one string table, so a computed label id must not meet
// one of the IDS_ ids.
PICTORIX_RESOURCES(win::Strings(kStrings));
