// The library's start: its instance, its identity and the application's cleared; and the placement routine that
// every dialog of the source uses.
#include "source.h"

#include "k3500t_ids.h"

#include <algorithm>
#include <cstring>

namespace k3500t {

namespace {

void LoadIdentityText(WORD id, char* out)
{
    char text[64] = {};
    LoadString(g_ds.hDSInst, id, text, sizeof text);
    const size_t n = std::min<size_t>(std::strlen(text), 33);
    std::memcpy(out, text, n);
    out[n] = 0;
}

// Where a window of w x h asked for at (x, y) lies wholly on the screen; one larger than the screen starts at its
// left or top edge, so that its caption and first controls can be reached.
POINT OnScreen(int x, int y, int w, int h)
{
    const int sw = GetSystemMetrics(SM_CXSCREEN), sh = GetSystemMetrics(SM_CYSCREEN);
    return {std::max(0, std::min(x, sw - w)), std::max(0, std::min(y, sh - h))};
}

} // namespace

DSMENTRYPROC DsmEntry()
{
    const HMODULE dsm = GetModuleHandle("TWAIN");
    return dsm ? reinterpret_cast<DSMENTRYPROC>(GetProcAddress(dsm, MAKEINTRESOURCE(1))) : nullptr;
}

void PlaceDialog(HWND dlg)
{
    GLOBALMOVEWINDOW(dlg, 1);
    RECT rc;
    GetWindowRect(dlg, &rc);
    const int w = rc.right - rc.left, h = rc.bottom - rc.top;
    const POINT at = OnScreen((GetSystemMetrics(SM_CXSCREEN) - w) / 2, (GetSystemMetrics(SM_CYSCREEN) - h) / 3, w, h);
    SetWindowPos(dlg, {}, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
}

int SourceMessage(HWND owner, const char* text, const char* caption, UINT style)
{
    return MessageBox(owner, text, caption, style);
}

} // namespace k3500t

using namespace k3500t;

extern "C" BOOL LibMain(HINSTANCE instance, WORD, LPSTR)
{
    if (!instance)
        return FALSE;
    g_ds.hDSInst = instance;
    TW_IDENTITY& id = g_ds.dsIdentity;
    id = {};
    id.Version.MajorNum = 1;
    id.Version.MinorNum = 0;
    id.Version.Language = TWLG_USA;
    id.Version.Country = TWCY_USA;
    LoadIdentityText(IDS_VERSIONINFO, id.Version.Info);
    id.ProtocolMajor = 1;
    id.ProtocolMinor = 0;
    id.SupportedGroups = DG_CONTROL | DG_IMAGE;
    LoadIdentityText(IDS_MANUFACTURER, id.Manufacturer);
    LoadIdentityText(IDS_FAMILY, id.ProductFamily);
    LoadIdentityText(IDS_PRODUCT, id.ProductName);
    g_ds.appIdentity = {};
    g_ds.caps.scan = &g_ds.ScanAttr;
    g_ds.caps.scanner = &g_ds.link;
    g_ds.caps.dsError = [](int wID) { DS_Error(wID, g_ds.caps.condition); };
    g_ds.caps.log = [](const char* name) { Log(name); };
    InitHalftoneMatrices();
    return TRUE;
}

extern "C" int WEP(int)
{
    return 1;
}

extern "C" void GLOBALMOVEWINDOW(HWND hwnd, int placement)
{
    RECT rc{}, app{};
    GetWindowRect(hwnd, &rc);
    const int w = rc.right - rc.left, h = rc.bottom - rc.top;
    const int sw = GetSystemMetrics(SM_CXSCREEN), sh = GetSystemMetrics(SM_CYSCREEN);
    if (g_ds.hAppWnd)
        GetWindowRect(g_ds.hAppWnd, &app);
    int x = (sw - w) / 2, y = (sh - h) / 2;
    switch (placement) {
    case 2: x = app.left, y = app.top; break;
    case 3: x = app.left, y = app.bottom - h; break;
    case 4: x = app.right - w, y = app.top; break;
    case 5: x = app.right - w, y = app.bottom - h; break;
    default: break;
    }
    const POINT at = OnScreen(x, y, w, h);
    SetWindowPos(hwnd, {}, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOREDRAW | SWP_NOACTIVATE);
}
