// The selection shape menu of the tools box: the shapes, their options, All, None and Inverse, and the combine
// modes. Popup 1, used while a piece floats, repeats popup 0.
#include <windows.h>

#include "toolbox.h"
#include "tools.h"

#include <algorithm>
#include <array>

namespace {

constexpr UINT S = MF_STRING;
constexpr UINT C = MF_STRING | MF_CHECKED;
constexpr UINT P = MF_POPUP;
constexpr UINT E = MF_END;
constexpr win::MenuItemTemplate kSeparator{MF_SEPARATOR, 0, nullptr};

constexpr std::array<win::MenuItemTemplate, 18> kItems = {{
    {S, IDM_SEL_FREEHAND, " &Free Hand"},
    {S, IDM_SEL_POLYGON, " &Polygon"},
    {S, IDM_SEL_SQUARE, " &Square"},
    {C, IDM_SEL_RECTANGLE, " &Rectangle"},
    {S, IDM_SEL_CIRCLE, " &Circle"},
    {S, IDM_SEL_ELLIPSE, " &Ellipse"},
    {S, IDM_SEL_MAGICWAND, " &Magic Wand"},
    {S, IDM_SEL_MOVEFRAME, " Mo&ve Frame"},
    {S, IDM_SEL_OPTIONS, "&Options..."},
    kSeparator,
    {S, IDM_SEL_ALL, "&All"},
    {S, IDM_SEL_NONE, "&None"},
    {S, IDM_SEL_INVERSE, "&Inverse"},
    kSeparator,
    {C, IDM_COMBINE_NEW, "New"},
    {S, IDM_COMBINE_ADD, "Add"},
    {S, IDM_COMBINE_SUB, "Sub"},
    {S, IDM_COMBINE_AND, "And"},
}};

// Two popups of the same items; the last item of each popup, and the last popup, carry MF_END.
constexpr auto Menu()
{
    std::array<win::MenuItemTemplate, 2 * (1 + kItems.size())> all{};
    std::size_t at = 0;
    for (UINT last : {UINT(0), UINT(E)}) {
        all[at++] = win::MenuItemTemplate{P | last, 0, "&Selection"};
        for (const auto& item : kItems)
            all[at++] = item;
        all[at - 1].flags |= E;
    }
    return all;
}
constexpr auto kSelectionMenu = Menu();

} // namespace

PICTORIX_RESOURCES(win::Menu(IDR_SELECTIONMENU, kSelectionMenu));
