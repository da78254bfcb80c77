// The stitch window's menu: the ways of joining and what to do with the result, the zooms with the image
// information of each view, and Stitch itself.
#include <windows.h>

#include "stitch_window.h"

namespace {

// Opens a popup: the items after it are its children, up to the one that carries E.
constexpr WORD P = MF_POPUP;
// MF_STRING is zero, so S adds no bit and only shows that the item is a plain command.
constexpr WORD S = MF_STRING;
// Marks the last item of a level; without it the following items would fall into the same popup.
constexpr WORD E = MF_END;

// A zoom command is STITCH_ZOOM_BASE plus n for n:1 and minus n for 1:n, so 1:16 is the base - 16
// and 1:1 the base + 1.
constexpr win::MenuItemTemplate kStitchMenu[] = {
    {P, 0, "&Stitch"},
    {S, STITCH_MANUAL, "&Manual"},
    {S, STITCH_SEMIAUTO, "S&emi-Auto"},
    {S, STITCH_AUTO, "&Auto"},
    {MF_SEPARATOR, 0, ""},
    {S, STITCH_SWAP, "S&wap Images"},
    {S, STITCH_DROP, "&Drop Result"},
    {MF_SEPARATOR, 0, ""},
    {S, STITCH_ACCEPT, "Acce&pt"},
    {S | E, STITCH_CANCEL, "&Cancel"},
    {P, 0, "&View"},
    {S, STITCH_ZOOM_BASE - 16, "1:16"},
    {S, STITCH_ZOOM_BASE - 8, "1:&8"},
    {S, STITCH_ZOOM_BASE - 7, "1:&7"},
    {S, STITCH_ZOOM_BASE - 6, "1:&6"},
    {S, STITCH_ZOOM_BASE - 5, "1:&5"},
    {S, STITCH_ZOOM_BASE - 4, "1:&4"},
    {S, STITCH_ZOOM_BASE - 3, "1:&3"},
    {S, STITCH_ZOOM_BASE - 2, "1:&2"},
    {S, STITCH_ZOOM_BASE + 1, "&1:1"},
    {S, STITCH_ZOOM_BASE + 2, "2:1"},
    {S, STITCH_ZOOM_BASE + 3, "3:1"},
    {S, STITCH_ZOOM_BASE + 4, "4:1"},
    {S, STITCH_ZOOM_BASE + 5, "5:1"},
    {S, STITCH_ZOOM_BASE + 6, "6:1"},
    {S, STITCH_ZOOM_BASE + 7, "7:1"},
    {S, STITCH_ZOOM_BASE + 8, "8:1"},
    {S, STITCH_ZOOM_BASE + 16, "16:1"},
    {MF_SEPARATOR, 0, ""},
    {S, STITCH_INFO, "&Primary Image Info..."},
    {S, STITCH_INFO + 1, "&Secondary Image Info..."},
    {S | E, STITCH_INFO + 2, "&Result Image Info..."},
    {S | E, STITCH_STITCH, "S&titch!"},
};

} // namespace

// This menu is registered under a string name, so it is loaded by that name and not by a number.
PICTORIX_RESOURCES(win::Menu("STITCHMENU", kStitchMenu));
