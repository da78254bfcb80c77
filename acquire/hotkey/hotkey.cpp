// The keyboard hook of the shutter key: on release of the key it sends the command to the target window; every
// press and release of the key is hidden from the focused application. While the Define Shutter Key dialog is
// active it receives the keys that could become the new shutter key instead.
#include "hotkey.h"
#include "qivkh.h"

#include <cstring>
#include <string>

namespace kh {

State g;

bool DialogKey(WORD vk)
{
    return (vk >= VK_F1 && vk <= VK_F1 + 23) || (vk >= '0' && vk <= '9') || (vk >= 'A' && vk <= 'Z');
}

void KeyText(WORD ctrl, WORD shift, WORD vk, char* out, int size)
{
    out[0] = 0;
    if (size < 16)
        return;
    char name[31] = {};
    GetKeyNameText(LONG(MapVirtualKey(vk, 0)) << 16, name, sizeof name);
    const std::string text = std::string(ctrl ? "Ctrl+" : "") + (shift ? "Shift+" : "") + name;
    lstrcpyn(out, text.c_str(), size);
}

} // namespace kh

using namespace kh;

extern "C" BOOL LibMain(HINSTANCE instance, WORD, LPSTR)
{
    g.instance = instance;
    return TRUE;
}

extern "C" int WEP(int)
{
    return 1;
}

extern "C" LRESULT KEYBOARDHOOK(int code, WPARAM virtualKey, LPARAM keyData)
{
    if (code == HC_ACTION) {
        const bool ctrl = GetKeyState(VK_CONTROL) & 0x8000, shift = GetKeyState(VK_SHIFT) & 0x8000;
        const bool release = DWORD(keyData) & 0x80000000u;
        if (g.wKey && virtualKey == g.wKey && ctrl == (g.bCtrl != 0) && shift == (g.bShift != 0)) {
            if (release)
                SendMessage(g.hwndTarget, WM_COMMAND, g.wCommand, 0);
            return 1;
        }
        if (g.hwndDefine && ctrl && DialogKey(WORD(virtualKey))) {
            SendMessage(g.hwndDefine, KH_NEWKEY, virtualKey, MAKELPARAM(ctrl ? 1 : 0, shift ? 1 : 0));
            return 1;
        }
    }
    return CallNextHookEx(g.hHook, code, virtualKey, keyData);
}

extern "C" WORD QIV_KH_HOOKKEYBOARD(HWND target, WORD command, WORD ctrl, WORD shift, WORD virtualKey)
{
    if (g.hwndTarget)
        return 0;
    g.hHook = SetWindowsHookEx(WH_KEYBOARD, KEYBOARDHOOK, g.instance, {});
    if (!g.hHook)
        return 0;
    g.hwndTarget = target;
    g.wCommand = command;
    g.bCtrl = ctrl;
    g.bShift = shift;
    g.wKey = virtualKey;
    return 1;
}

extern "C" WORD QIV_KH_UNHOOKKEYBOARD()
{
    if (!g.hwndTarget)
        return 0;
    UnhookWindowsHookEx(g.hHook);
    g.hHook = {};
    g.hwndTarget = {};
    return 1;
}

extern "C" DWORD QIV_KH_HOOKCHANGEHOTKEY(WORD ctrl, WORD shift, WORD virtualKey)
{
    const DWORD previous = MAKELONG(g.wKey, WORD((g.bCtrl & 0xFF) << 8 | (g.bShift & 0xFF)));
    g.bCtrl = ctrl;
    g.bShift = shift;
    g.wKey = virtualKey;
    return previous;
}
