// The shutter key's state, one for the whole system.
#pragma once

#include <windows.h>

extern "C" {
BOOL LibMain(HINSTANCE instance, WORD, LPSTR);
int WEP(int);
}

namespace kh {

struct State {
    HINSTANCE instance{};
    HHOOK hHook{};
    HWND hwndTarget{};
    WORD wCommand = 0;
    WORD wKey = 0;
    WORD bCtrl = 0;
    WORD bShift = 0;
    HWND hwndDefine{};
    WORD bDisableInDialog = 1;
    // The dialog's working values and the key as it was when the dialog opened.
    WORD newCtrl = 0, newShift = 0, newKey = 0, savedKey = 0;
};

extern State g;

// Keys the dialog accepts (always with Ctrl down): F1 to F24, "0" to "9", "A" to "Z".
bool DialogKey(WORD vk);
// "Ctrl+", "Shift+" and the key's name.
void KeyText(WORD ctrl, WORD shift, WORD vk, char* out, int size);

} // namespace kh
