// Start-up of the library and the services that every part of it uses.
#include "library.h"

#include "messages.h"

#include <msgprefix.h>
#include <qivjpeg.h>
#include <qivmisc.h>
#include <textformat.h>

#include <cstring>

namespace jpeg {

// Built on the first call, which LibMain makes, and the same object on every later one.
Library& Lib()
{
    static Library library;
    return library;
}

std::string LoadText(WORD id)
{
    char text[256] = {};
    LoadString(Lib().instance, id, text, sizeof text);
    return text;
}

bool CheckFreeMemory(DWORD bytes, bool show)
{
    // The block is only a probe and is freed at once, so nothing is reserved for the caller.
    HGLOBAL probe = GlobalAlloc(GMEM_MOVEABLE, bytes);
    if (!probe) {
        GlobalCompact(bytes);
        probe = GlobalAlloc(GMEM_MOVEABLE, bytes);
    }
    if (probe) {
        GlobalFree(probe);
        return true;
    }
    if (show)
        MessageBox(GetActiveWindow(), "Out of memory space", "Qivaro JPEG Library",
                   MB_SYSTEMMODAL | MB_ICONHAND | MB_OK);
    return false;
}

int JpegMessage(WORD id, const char* arg, const char* arg2)
{
    // The stored text is read up to 128 characters and formatted into 256.
    char stored[128 + 1] = {};
    LoadString(Lib().instance, id, stored, sizeof stored);
    char text[256];
    textformat::FormatV(text, sizeof text, stored, arg ? arg : "", arg2 ? arg2 : "");
    const std::string caption = LoadText(msg::Caption);
    // When memory is short, the probe shows its own box first; the message then still appears,
    // through the plain system-modal MessageBox.
    if (!CheckFreeMemory(kRoomForDialog, true))
        return MessageBox(GetActiveWindow(), msgprefix::Body(text), caption.c_str(),
                          MB_SYSTEMMODAL | MB_ICONHAND | MB_OK);
    return msgprefix::Show(GetActiveWindow(), text, caption.c_str(), msgprefix::Modality::ApplUnlessNamed, true);
}

void CenterOnScreen(HWND hwnd)
{
    RECT rc{};
    GetWindowRect(hwnd, &rc);
    // The null window gives the DC of the whole screen, which must be released after use. On 640 x
    // 480, a window of 200 x 100 lands at 220, 190.
    HDC dc = GetDC(HWND{});
    const int width = GetDeviceCaps(dc, HORZRES), height = GetDeviceCaps(dc, VERTRES);
    ReleaseDC(HWND{}, dc);
    const int cx = rc.right - rc.left, cy = rc.bottom - rc.top;
    SetWindowPos(hwnd, HWND{}, (width - cx) / 2, (height - cy) / 2, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
}

void ShowStatusText(WORD id)
{
    if (!Lib().status)
        return;
    const std::string text = id ? LoadText(id) : std::string();
    // SendMessage returns only after the window has handled the text, so the local string lives
    // long enough.
    SendMessage(Lib().status, STB_SETTEXT, METER_TEXTPTR, reinterpret_cast<LPARAM>(text.c_str()));
}

void ShowCodingText(int method)
{
    static constexpr WORD kTexts[] = {msg::SequentialCompressing, msg::SequentialCompressing,
                                      msg::ProgressiveCompressing, msg::LosslessCompressing};
    // A method outside 1..3 falls back to the sequential text; entry 0 is just there so that the
    // method can be the index.
    ShowStatusText(kTexts[method >= 1 && method <= 3 ? method : 1]);
}

void ClearStatusText()
{
    ShowStatusText(0);
}

void EndCodingDisplay()
{
    if (Lib().status)
        SendMessage(Lib().status, STB_PROGRESS, METER_POS, MAKELPARAM(METER_BEYOND, METER_BEYOND));
    ClearStatusText();
}

} // namespace jpeg

extern "C" BOOL LibMain(HINSTANCE instance, WORD, LPSTR)
{
    jpeg::Library& lib = jpeg::Lib();
    // Has to be set before any text is loaded, since LoadText and JpegMessage read their strings
    // through it.
    lib.instance = instance;
    char path[260] = {};
    GetModuleFileName(instance, path, sizeof path);
    const char* slash = std::strrchr(path, '\\');
    // The + 1 keeps the backslash: C:\APPS\X.DLL gives C:\APPS\. A path without one gives an empty
    // directory.
    lib.directory.assign(path, slash ? static_cast<size_t>(slash - path + 1) : 0);
    lib.dialog.abLumaTable = jpeg::kLumaQuant;
    lib.dialog.abChromaTable = jpeg::kChromaQuant;
    return TRUE;
}

extern "C" int WEP(int)
{
    return 1;
}
