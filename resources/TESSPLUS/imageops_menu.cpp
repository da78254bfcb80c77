// The stitch window's menu: the ways of joining and what to do with the result, the zooms with the image
// information of each view, and Stitch itself.
#include <windows.h>

namespace {

constexpr WORD P = MF_POPUP;
constexpr WORD S = MF_STRING;
constexpr WORD E = MF_END;

constexpr win::MenuItemTemplate kStitchMenu[] = {
    {P, 0, "&Stitch"},
    {S, 100, "&Manual"},
    {S, 101, "S&emi-Auto"},
    {S, 102, "&Auto"},
    {MF_SEPARATOR, 0, ""},
    {S, 110, "S&wap Images"},
    {S, 120, "&Drop Result"},
    {MF_SEPARATOR, 0, ""},
    {S, 131, "Acce&pt"},
    {S | E, 130, "&Cancel"},
    {P, 0, "&View"},
    {S, 204, "1:16"},
    {S, 212, "1:&8"},
    {S, 213, "1:&7"},
    {S, 214, "1:&6"},
    {S, 215, "1:&5"},
    {S, 216, "1:&4"},
    {S, 217, "1:&3"},
    {S, 218, "1:&2"},
    {S, 221, "&1:1"},
    {S, 222, "2:1"},
    {S, 223, "3:1"},
    {S, 224, "4:1"},
    {S, 225, "5:1"},
    {S, 226, "6:1"},
    {S, 227, "7:1"},
    {S, 228, "8:1"},
    {S, 236, "16:1"},
    {MF_SEPARATOR, 0, ""},
    {S, 270, "&Primary Image Info..."},
    {S, 271, "&Secondary Image Info..."},
    {S | E, 272, "&Result Image Info..."},
    {S | E, 999, "S&titch!"},
};

} // namespace

PICTORIX_RESOURCES(win::Menu("STITCHMENU", kStitchMenu));
