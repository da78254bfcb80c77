// The frame's menu bars: the short bar (resource 1) and the full bar that the frame starts with (resource 20).
// The menu rules find popups by the commands that they hold, so both bars work with the same code. In the full
// bar the first seven items of Image are the adjustments, which the rules address by position.
#include <windows.h>

#include "commands.h"

#include <algorithm>
#include <array>

namespace {

// Joins menu pieces into one flat template.
template <std::size_t... N>
constexpr auto Join(const std::array<win::MenuItemTemplate, N>&... parts)
{
    // The length is the sum of the piece lengths, so at least one piece is needed. The braces set
    // every item to zero first, which lets the array be filled during constant evaluation.
    std::array<win::MenuItemTemplate, (N + ...)> all{};
    // The index where the next piece begins; it grows by each piece's length.
    std::size_t at = 0;
    ((std::copy(parts.begin(), parts.end(), all.begin() + at), at += N), ...);
    // The comma fold runs from left to right, so the pieces stand in argument order. In the short
    // bar kFileFirst fills items 0 to 6, kFileLast 7 to 11, and kEditFirst starts at 12.
    return all;
}

// MF_STRING is zero, so S | E is the same as E alone.
constexpr UINT S = MF_STRING;
// A popup's children follow it directly in the flat list, and may hold popups of their own.
constexpr UINT P = MF_POPUP;
// Closes the level that the item is on. On a popup it means that the popup is the last of its
// parent's level, while its children still need an end of their own.
constexpr UINT E = MF_END;
// It carries no MF_END, so a separator cannot be the last item of a popup.
constexpr win::MenuItemTemplate kSeparator{MF_SEPARATOR, 0, nullptr};

// The Zoom popup of the View popup, the same in both bars.
constexpr win::MenuItemTemplate kZoom[] = {
    {P, 0, "&Zoom"},
    {S, IDM_DOUBLEVIEW, "&View with Double Windows"},
    {S, IDM_GRID, "V&iew with Grid"},
    kSeparator,
    {S, IDM_ZOOM_BASE + 16, "     16:1"},
    {S, IDM_ZOOM_BASE + 8, "      &8:1"},
    {S, IDM_ZOOM_BASE + 7, "      &7:1"},
    {S, IDM_ZOOM_BASE + 6, "      &6:1"},
    {S, IDM_ZOOM_BASE + 5, "      &5:1"},
    {S, IDM_ZOOM_BASE + 4, "      &4:1"},
    {S, IDM_ZOOM_BASE + 3, "      &3:1"},
    {S, IDM_ZOOM_BASE + 2, "      &2:1"},
    {S, IDM_ZOOM_BASE + 1, "      &1:1"},
    {S, IDM_ZOOM_BASE - 2, "      1:2"},
    {S, IDM_ZOOM_BASE - 3, "      1:3"},
    {S, IDM_ZOOM_BASE - 4, "      1:4"},
    {S, IDM_ZOOM_BASE - 5, "      1:5"},
    {S, IDM_ZOOM_BASE - 6, "      1:6"},
    {S, IDM_ZOOM_BASE - 7, "      1:7"},
    {S, IDM_ZOOM_BASE - 8, "      1:8"},
    {S | E, IDM_ZOOM_BASE - 16, "      1:16"},
};

// Pieces that both bars share.
constexpr win::MenuItemTemplate kFileFirst[] = {
    {P, 0, "&File"},
    {S, IDM_NEW, "&New...\tCtrl+N"},
    {S, IDM_OPEN, "&Open...\tCtrl+O"},
    {S, IDM_RESTORE, "&Restore"},
    {S, IDM_CLOSE, "&Close\tCtrl+F4"},
    {S, IDM_SAVE, "&Save\tCtrl+S"},
    {S, IDM_SAVEAS, "Sa&ve As..."},
};
// Closes the File popup that kFileFirst opens, through MF_END on Exit. The two are separate pieces
// so that the full bar can put kFullFile between them.
constexpr win::MenuItemTemplate kFileLast[] = {
    kSeparator, {S, IDM_PRINT, "&Print...\tCtrl+P"}, {S, IDM_PRINTSETUP, "Pr&inter Setup..."},
    kSeparator, {S | E, IDM_EXIT, "&Exit\tAlt+F4"},
};
// Leaves the Edit popup open after Copy. The piece that follows must go on with Edit's items and
// close it: the short bar does so with Paste, the full bar with its Floating Piece popup.
constexpr win::MenuItemTemplate kEditFirst[] = {
    {P, 0, "&Edit"},
    {S, IDM_UNDO, "&Undo\tCtrl+Z"},
    kSeparator,
    {S, IDM_CUT, "&Cut\tCtrl+X"},
    {S, IDM_COPY, "C&opy\tCtrl+C"},
};
// A complete popup. Its head has no MF_END because Help still follows on the bar.
constexpr win::MenuItemTemplate kWindow[] = {
    {P, 0, "&Window"},
    {S, IDM_TILE, "&Tile"},
    {S, IDM_CASCADE, "&Cascade"},
    {S, IDM_ARRANGE, "&Arrange Icons"},
    {S | E, IDM_CLOSEALL, "C&lose All"},
};

// Starts inside Edit, where Paste carries the MF_END, and ends with the head of View, whose
// children are still to come. kZoom has to be the next piece, since its own popup is the first
// child of View.
constexpr win::MenuItemTemplate kShortMiddle[] = {
    {S | E, IDM_PASTE, "&Paste\tCtrl+V"},
    {P, 0, "&Image"},
    {S, IDM_GAMMA, "&Gamma Correction...\tCtrl+G"},
    {S | E, IDM_BRIGHTNESS, "&Brightness && Contrast...\tCtrl+B"},
    {P, 0, "&Scan"},
    {S, IDM_ACQUIRE, "&Acquire...\tCtrl+A"},
    {S | E, IDM_SELECTSOURCE, "Se&lect Source...\tCtrl+L"},
    {P, 0, "&View"},
};
// Goes on with View after the Zoom popup, which ended at 1:16, and closes it with Image Info. A
// doubled ampersand or a tab in these texts is menu syntax: a single ampersand marks the access
// key, and the tab starts the shortcut column.
constexpr win::MenuItemTemplate kShortView[] = {
    {S, IDM_ACTUALPIXEL, "&Actual Pixel\tF8"},
    {S, IDM_FITWINDOW, "&Fit In Window\tF9"},
    kSeparator,
    {S, IDM_VIEWPICTURE, "&View Picture\tF10"},
    kSeparator,
    {S | E, IDM_IMAGEINFO, "I&mage Info...\tCtrl+I"},
};
// The head carries MF_END because Help is the last popup on the bar; the end on About closes only
// the items inside it. The product text on About also stands in kFullHelp, so change both
// together.
constexpr win::MenuItemTemplate kShortHelp[] = {
    {P | E, 0, "&Help"},
    {S, IDM_HELPINDEX, "&Index\tF1"},
    {S, IDM_HELPKEYBOARD, "&Keyboard"},
    {S, IDM_HELPCOMMANDS, "&Commands"},
    {S, IDM_HELPUSING, "&Using Help"},
    kSeparator,
    {S | E, IDM_ABOUT, "&About Pictorix V1.03a"},
};
// The order is part of the structure, because several pieces begin or end in the middle of a
// popup. The pieces have 7, 5, 5, 8, 21, 6, 5 and 7 items, which makes 64 in all.
constexpr auto kShortMenu =
    Join(std::to_array(kFileFirst), std::to_array(kFileLast), std::to_array(kEditFirst), std::to_array(kShortMiddle),
         std::to_array(kZoom), std::to_array(kShortView), std::to_array(kWindow), std::to_array(kShortHelp));

// Stands inside the File popup that kFileFirst left open. Group Encoding ends the JPEG submenu, so
// Preferences is back in File, and it has no MF_END because kFileLast still adds Print and Exit.
constexpr win::MenuItemTemplate kFullFile[] = {
    {P, 0, "&JPEG"},
    {S, IDM_JPEG_OPEN, "&Open JPEG..."},
    {S, IDM_JPEG_SEQUENTIAL, "Save &Sequential JPEG..."},
    {S, IDM_JPEG_PROGRESSIVE, "Save &Progressive JPEG..."},
    {S, IDM_JPEG_DPCM, "Save &Lossless JPEG..."},
    {S | E, IDM_JPEG_GROUP, "&Group Encoding..."},
    {S, IDM_PREFERENCES, "Pre&ferences..."},
};
// The paste commands add the way of pasting to a base for the source: 2 is inside the selection, 3
// outside, 4 floating, 5 into and 6 behind the floating piece. Thus IDM_PASTE_FILE + 4 pastes a
// file as a floating piece. The offset 1, Drop, is listed for files and the scanner only. Floating
// Piece and Geometry are popups with MF_END, so the end of their last child returns past Edit or
// Image straight to the bar. The piece ends with View's open head, as kShortMiddle does.
constexpr win::MenuItemTemplate kFullMiddle[] = {
    {S, IDM_PASTE, "&Paste\tCtrl+V"},
    {S, IDM_PASTE_NEWDOC, "Paste as &New Image"},
    {P, 0, "Paste &Special"},
    {S, IDM_PASTE_CLIPBOARD + 2, "&Inside Selection"},
    {S, IDM_PASTE_CLIPBOARD + 3, "&Outside Selection"},
    {S, IDM_PASTE_CLIPBOARD + 4, "As &Floating Piece"},
    {S, IDM_PASTE_CLIPBOARD + 5, "I&nto Floating Piece"},
    {S | E, IDM_PASTE_CLIPBOARD + 6, "&Behind Floating Piece"},
    {P, 0, "Paste from F&ile"},
    {S, IDM_PASTE_FILE + 1, "&Drop..."},
    {S, IDM_PASTE_FILE + 2, "&Inside Selection..."},
    {S, IDM_PASTE_FILE + 3, "&Outside Selection..."},
    {S, IDM_PASTE_FILE + 4, "As &Floating Piece..."},
    {S, IDM_PASTE_FILE + 5, "I&nto Floating Piece..."},
    {S | E, IDM_PASTE_FILE + 6, "&Behind Floating Piece..."},
    {P, 0, "Paste from Scann&er"},
    {S, IDM_PASTE_ACQUIRE + 1, "&Drop..."},
    {S, IDM_PASTE_ACQUIRE + 2, "&Inside Selection..."},
    {S, IDM_PASTE_ACQUIRE + 3, "&Outside Selection..."},
    {S, IDM_PASTE_ACQUIRE + 4, "As &Floating Piece..."},
    {S, IDM_PASTE_ACQUIRE + 5, "I&nto Floating Piece..."},
    {S | E, IDM_PASTE_ACQUIRE + 6, "&Behind Floating Piece..."},
    {P, 0, "&Merge"},
    {S, IDM_MERGE_CLIPBOARD, "From &Clipboard..."},
    {S, IDM_MERGE_FILE, "From &File..."},
    {S | E, IDM_MERGE_ACQUIRE, "From &Scanner..."},
    kSeparator,
    {S, IDM_CLEAR, "Cle&ar"},
    {S, IDM_FILL, "Fi&ll..."},
    {S, IDM_CROP, "C&rop"},
    kSeparator,
    {P | E, 0, "Floatin&g Piece"},
    {S, IDM_FLOAT_LIFT, "&Lift"},
    {S, IDM_FLOAT_MERGE, "&Stamp"},
    {S, IDM_FLOAT_DELETE, "&Delete"},
    kSeparator,
    {S, IDM_FLOAT_COPY, "Lift as &Copy"},
    {S | E, IDM_FLOAT_OPACITY, "&Opacity..."},

    // The first seven items are the adjustments, in this order: Gamma, Brightness, Color Map, Posterize,
    // Equalize, Invert, Hue; the colour mode and geometry submenus follow.
    {P, 0, "&Image"},
    {S, IDM_GAMMA, "&Gamma Correction...\tCtrl+G"},
    {S, IDM_BRIGHTNESS, "&Brightness && Contrast...\tCtrl+B"},
    {S, IDM_COLORMAP, "&Color Map..."},
    {S, IDM_POSTERIZE, "&Posterize..."},
    {S, IDM_EQUALIZE, "&Equalize"},
    {S, IDM_INVERT, "&Invert"},
    {S, IDM_HUE, "&Hue && Saturation..."},
    kSeparator,
    {P, 0, "&Mode"},
    {S, IDM_MODE_BW, "&Black && White..."},
    {S, IDM_MODE_GRAY, "&Gray..."},
    {S, IDM_MODE_16COLOR, "&16 Colors"},
    {S, IDM_MODE_256COLOR, "&256 Colors"},
    {S | E, IDM_MODE_RGB, "&True Color"},
    {P | E, 0, "Geome&try"},
    {S, IDM_ROTATE, "&Rotate..."},
    {S, IDM_FREEROTATE, "&Free Rotate"},
    {S, IDM_FLIP_VERT, "Flip &Vertical"},
    {S, IDM_FLIP_HORZ, "Flip &Horizontal"},
    {S, IDM_SKEW, "S&kew"},
    {S, IDM_PERSPECTIVE, "&Perspective"},
    {S, IDM_DISTORT, "&Distort"},
    {S, IDM_STRETCH, "S&tretch"},
    kSeparator,
    {S, IDM_SHIFT, "&Shift..."},
    {S, IDM_RESIZE, "Resi&ze..."},
    {S | E, IDM_RESAMPLE, "R&esample..."},

    {P, 0, "Fi&lter"},
    {P, 0, "&Average"},
    {S, IDM_AVERAGE2, "&2 x 2"},
    {S, IDM_AVERAGE3, "&3 x 3"},
    {S, IDM_AVERAGE4, "&4 x 4"},
    {S, IDM_AVERAGE5, "&5 x 5"},
    {S, IDM_AVERAGE6, "&6 x 6"},
    {S, IDM_AVERAGE7, "&7 x 7"},
    {S | E, IDM_AVERAGE8, "&8 x 8"},
    {S, IDM_SMOOTH, "&Smooth"},
    {S, IDM_BLUR6, "Blur &6 x 6"},
    {S, IDM_BLUR9, "Blur &9 x 9"},
    kSeparator,
    {S, IDM_SHARPEN1, "S&harpen"},
    {S, IDM_SHARPEN2, "Sharpen &More"},
    {S, IDM_SHARPEN3, "Sharpen M&ost"},
    kSeparator,
    {S, IDM_EDGE, "&Find Edges"},
    {S, IDM_EDGE1, "Edge &Enhance"},
    {S, IDM_EDGE2, "&Vertical Edges"},
    {S, IDM_EDGE3, "Hori&zontal Edges"},
    kSeparator,
    {S, IDM_EMBOSS, "Em&boss..."},
    {S, IDM_MOSAIC, "Mosa&ic..."},
    {S | E, IDM_USERFILTER, "&User Defined..."},

    {P, 0, "&Scan"},
    {S, IDM_ACQUIRE, "&Acquire...\tCtrl+A"},
    {S | E, IDM_SELECTSOURCE, "Se&lect Source...\tCtrl+L"},

    {P, 0, "&View"},
};
// Continues View after kZoom and closes it with System Info; the end on None closes only Rulers.
// The Show and Hide wordings are starting texts: for the tools box, both wordings are in the
// string table as IDS_TOOLS_SHOWITEM and IDS_TOOLS_HIDEITEM.
constexpr win::MenuItemTemplate kFullView[] = {
    {S, IDM_ZOOMIN, "Zoom I&n"},
    {S, IDM_ZOOMOUT, "Zoom O&ut"},
    {S, IDM_ACTUALPIXEL, "&Actual Pixel\tF8"},
    {S, IDM_FITWINDOW, "&Fit In Window\tF9"},
    kSeparator,
    {S, IDM_VIEWPICTURE, "&View Picture\tF10"},
    kSeparator,
    {P, 0, "&Rulers"},
    {S, IDM_RULER_INCH, "&Inches"},
    {S, IDM_RULER_CM, "&Centimeters"},
    {S, IDM_RULER_PIXEL, "&Pixels"},
    {S | E, IDM_RULER_NONE, "&None"},
    {S, IDM_TOOLSBOX, "Show Tools Box"},
    {S, IDM_PALETTE, "Hide Palette"},
    {S, IDM_STATUSBAR, "Hide Status Bar"},
    kSeparator,
    {S, IDM_IMAGEINFO, "I&mage Info...\tCtrl+I"},
    {S | E, IDM_SYSINFO, "S&ystem Info..."},

};
// Like kShortHelp, but with Procedures and Tools and Palette added. It must stay the last piece,
// since its head ends the bar.
constexpr win::MenuItemTemplate kFullHelp[] = {

    {P | E, 0, "&Help"},
    {S, IDM_HELPINDEX, "&Index\tF1"},
    {S, IDM_HELPKEYBOARD, "&Keyboard"},
    {S, IDM_HELPCOMMANDS, "&Commands"},
    {S, IDM_HELPPROCEDURES, "&Procedures"},
    {S, IDM_HELPTOOLS, "&Tools and Palette"},
    {S, IDM_HELPUSING, "&Using Help"},
    kSeparator,
    {S | E, IDM_ABOUT, "&About Pictorix V1.03a"},
};
// Uses the same frame of shared pieces as the short bar, so an edit to kFileFirst, kFileLast,
// kEditFirst, kZoom or kWindow changes both menus. File gets 7 + 7 + 5 items here, with kFullFile
// in the middle.
constexpr auto kFullMenu = Join(std::to_array(kFileFirst), std::to_array(kFullFile), std::to_array(kFileLast),
                                std::to_array(kEditFirst), std::to_array(kFullMiddle), std::to_array(kZoom),
                                std::to_array(kFullView), std::to_array(kWindow), std::to_array(kFullHelp));

} // namespace

// Each bar is registered under its own id, so code that changes bars picks one by id and never
// edits the pieces.
PICTORIX_RESOURCES(win::Menu(IDR_MENU, kShortMenu), win::Menu(IDR_MENU_FULL, kFullMenu));
