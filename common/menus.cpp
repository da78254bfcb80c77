// Searches of menu bars for a command.
#include "qivmisc.h"

extern "C" int QIV_MISC_FINDMENUOFFSET(HMENU menu, WORD id)
{
    for (int position = GetMenuItemCount(menu) - 1; position >= 0; --position) {
        const HMENU popup = GetSubMenu(menu, position);
        if (popup && GetMenuState(popup, id, MF_BYCOMMAND) != static_cast<UINT>(-1))
            return position;
    }
    return -1;
}

extern "C" int QIV_MISC_ISIDINMENU(HMENU menu, WORD id)
{
    return static_cast<int>(GetMenuState(menu, id, MF_BYCOMMAND) + 1);
}

extern "C" DWORD QIV_MISC_MYFINDMENU(HMENU menu, WORD id)
{
    // Descends through the popups that hold id; gives the position in the innermost one that holds it directly.
    HMENU searched = menu;
    int position = QIV_MISC_FINDMENUOFFSET(menu, id);
    if (position < 0)
        return 0xFFFFFFFF;
    for (;;) {
        const HMENU popup = GetSubMenu(searched, position);
        const int inner = QIV_MISC_FINDMENUOFFSET(popup, id);
        if (inner < 0) {
            // id is an item of popup itself: its position there.
            for (int i = GetMenuItemCount(popup) - 1; i >= 0; --i)
                if (GetMenuItemID(popup, i) == id)
                    return MAKELONG(static_cast<WORD>(i), popup.value());
            return MAKELONG(static_cast<WORD>(position), searched.value());
        }
        searched = popup;
        position = inner;
    }
}
