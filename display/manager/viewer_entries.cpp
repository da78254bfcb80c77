// The four viewer entries: each opens a modal frame around one view, owned by the caller's top-level window,
// and runs its message loop until the frame is closed.
#include "frame.h"

#include <string>

namespace dspms {

namespace {

enum class Commands { MenuBar, SystemMenu };

// The frame opens at this size in the middle of the screen; Fit In Window then sizes it to the picture.
constexpr int kFirstSize = 200;

HWND TopLevel(HWND hwnd)
{
    for (HWND parent = GetParent(hwnd); parent; parent = GetParent(hwnd))
        hwnd = parent;
    return hwnd;
}

std::string MenuText(HMENU menu, UINT item, UINT flags)
{
    char text[64] = {};
    GetMenuString(menu, item, text, sizeof text, flags);
    return text;
}

// Puts the view commands of the viewer's menu into the frame's system menu; the Edit commands stay out.
void ExtendSystemMenu(HWND frame)
{
    const HMENU loaded = LoadMenu(Instance(), MAKEINTRESOURCE(IDM_DSPVIEWER));
    if (!loaded)
        return;
    const HMENU system = GetSystemMenu(frame, FALSE);
    AppendMenu(system, MF_SEPARATOR, 0, nullptr);
    const WORD oneToOne = ZoomItem(1);
    const int viewAt = QIV_MISC_FINDMENUOFFSET(loaded, oneToOne);
    if (viewAt >= 0) {
        const HMENU view = GetSubMenu(loaded, viewAt);
        const int zoomAt = QIV_MISC_FINDMENUOFFSET(view, oneToOne);
        if (zoomAt >= 0) {
            const HMENU zoom = GetSubMenu(view, zoomAt);
            const std::string text = MenuText(view, static_cast<UINT>(zoomAt), MF_BYPOSITION);
            RemoveMenu(view, static_cast<UINT>(zoomAt), MF_BYPOSITION);
            AppendMenu(system, MF_POPUP, zoom.value(), text.c_str());
        }
    }
    const auto copy = [&](WORD id) { AppendMenu(system, MF_STRING, id, MenuText(loaded, id, MF_BYCOMMAND).c_str()); };
    copy(IDM_DSP_ACTUALPIXEL);
    copy(IDM_DSP_FITINWINDOW);
    AppendMenu(system, MF_SEPARATOR, 0, nullptr);
    copy(IDM_DSP_IMAGEINFO);
    copy(IDM_DSP_SYSINFO);
    AppendMenu(system, MF_SEPARATOR, 0, nullptr);
    copy(IDM_DSP_BACKREDRAW);
    DestroyMenu(loaded);
}

// Runs until the frame's own quit message. A quit posted by anyone else closes the frame and is posted again,
// so that the program's own loop still ends.
void ModalLoop(HWND frame)
{
    MSG msg{};
    bool outsideQuit = false;
    int outsideCode = 0;
    for (;;) {
        if (!PeekMessage(&msg, HWND{}, 0, 0, PM_REMOVE)) {
            WaitMessage();
            continue;
        }
        if (msg.message == WM_QUIT) {
            if (!IsWindow(frame))
                break;
            outsideQuit = true;
            outsideCode = static_cast<int>(msg.wParam);
            SendMessage(frame, WM_CLOSE, 0, 0);
            continue;
        }
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    if (outsideQuit)
        PostQuitMessage(outsideCode);
}

int Run(HWND hwndOwner, LPCSTR lpszTitle, UINT message, LPARAM picture, Commands commands)
{
    const HWND owner = TopLevel(hwndOwner);
    QIV_DSP_INITDSPMS();
    char title[DSP_IDS_VIEWIMAGE_MAX + 1] = {};
    if (!lpszTitle) {
        LoadString(Instance(), DSP_IDS_VIEWIMAGE, title, sizeof title);
        lpszTitle = title;
    }
    const ManagerState& s = State();
    const int x = static_cast<int>(static_cast<unsigned>(s.nScreenWidth - kFirstSize) / 2u);
    const int y = static_cast<int>(static_cast<unsigned>(s.nScreenHeight - kFirstSize) / 2u);
    const HWND frame =
        CreateWindow(DSP_CLASS_VIEWER, lpszTitle,
                     WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MAXIMIZEBOX | WS_CLIPCHILDREN, x, y,
                     kFirstSize, kFirstSize, owner, HMENU{}, Instance(), nullptr);
    if (!frame) {
        QIV_DSP_FREEDSPMS();
        return 0;
    }
    if (commands == Commands::MenuBar)
        SetMenu(frame, LoadMenu(Instance(), MAKEINTRESOURCE(IDM_DSPVIEWER)));
    else
        ExtendSystemMenu(frame);
    EnableWindow(owner, FALSE);
    SendMessage(frame, message, commands == Commands::MenuBar ? 1 : 0, picture);
    ShowWindow(frame, SW_SHOWNORMAL);
    UpdateWindow(frame);
    ModalLoop(frame);
    QIV_DSP_FREEDSPMS();
    return 1;
}

int RunImage(HWND owner, LPCSTR title, MHANDLE image, Commands commands)
{
    if (IsFailure(image) || !owner)
        return 0;
    return Run(owner, title, WM_DSPSETIMAGE, static_cast<LPARAM>(image), commands);
}

int RunMetafile(HWND owner, LPCSTR title, DSPMTFINFO* info, Commands commands)
{
    if (!info || !info->hmf || !owner)
        return 0;
    return Run(owner, title, WM_DSPSETMTF, reinterpret_cast<LPARAM>(info), commands);
}

} // namespace

} // namespace dspms

using namespace dspms;

extern "C" int QIV_DSP_VIEWER(HWND hwndOwner, LPCSTR lpszTitle, MHANDLE hImage)
{
    return RunImage(hwndOwner, lpszTitle, hImage, Commands::MenuBar);
}

extern "C" int QIV_DSP_VIEWAIMAGE(HWND hwndOwner, LPCSTR lpszTitle, MHANDLE hImage)
{
    return RunImage(hwndOwner, lpszTitle, hImage, Commands::SystemMenu);
}

extern "C" int QIV_DSP_MTFVIEWER(HWND hwndOwner, LPCSTR lpszTitle, DSPMTFINFO* lpInfo)
{
    return RunMetafile(hwndOwner, lpszTitle, lpInfo, Commands::MenuBar);
}

extern "C" int QIV_DSP_VIEWAMTF(HWND hwndOwner, LPCSTR lpszTitle, DSPMTFINFO* lpInfo)
{
    return RunMetafile(hwndOwner, lpszTitle, lpInfo, Commands::SystemMenu);
}
