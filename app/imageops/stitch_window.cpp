// The stitch window: three image views of the display manager (primary, secondary, result) in a modal
// full-screen window with its own message loop, the three ways of joining, and the hand-over of the result.
#include "stitch_window.h"

#include "../tools/composition.h"
#include "qivdspms.h"
#include "qivmisc.h"
#include "qivmms_guards.h"
#include "qivtwn.h"
#include "stitch_matching.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace {

using namespace imageops;

constexpr char kClass[] = "STITCHCLASS";
constexpr int kMarker = 48;
constexpr WORD ID_VIEW = 3008, ID_RESULTVIEW = 3264;
constexpr WORD CMD_MANUAL = 100, CMD_SEMIAUTO = 101, CMD_AUTO = 102, CMD_SWAP = 110, CMD_DROP = 120;
constexpr WORD CMD_CANCEL = 130, CMD_ACCEPT = 131, CMD_ZOOM1 = 260, CMD_INFO = 270, CMD_STITCH = 999;
constexpr WORD IDS_TITLE = 608, IDS_MODE_MANUAL = 618, IDS_VIEW_PRIMARY = 621;
constexpr WORD IDS_NOFEATURES = 616, IDS_DEPTHS = 624, IDS_POORMATCH = 625, IDS_AUTOTEXT = 626, IDS_DETECTING = 627,
               IDS_MATCHING = 628;
constexpr UINT STM_GETSTATE = 1236, STM_PUTSTATE = 1237;

struct View {
    HWND hwnd{};
    MHANDLE image = MMS_NOIMAGE;
    int width = 0, height = 0;
    RECT marker{0, 0, kMarker, kMarker};
    int phase = 0;
    bool movable = false;
};

struct StitchState {
    HWND window{};
    View view[3];
    DWORD* result = nullptr;
    DWORD fill = 0;
    WORD mode = 1;
    bool swapped = false;
    bool menuOpen = false;
    int fitZoom = 1;
    int zoom = 1;
    int dragging = -1; // the view whose marker is dragged
    POINT grab{};
};
StitchState g_st;
// The program whose window owns the stitch window holds its menu and strings.
HINSTANCE g_resources{};

std::string Text(WORD id)
{
    char text[256] = "";
    LoadString(g_resources, id, text, sizeof text);
    return text;
}

void Message(WORD id, long value = 0)
{
    std::string text = Text(id);
    if (id == IDS_NOFEATURES && text.size() > 3)
        text = text.substr(3);
    char formatted[300];
    std::snprintf(formatted, sizeof formatted, text.c_str(), static_cast<int>(value));
    MessageBox(GetActiveWindow(), formatted, Text(IDS_TITLE).c_str(),
               MB_OK | (id == IDS_NOFEATURES ? MB_ICONSTOP : MB_ICONINFORMATION));
}

RECT Client()
{
    RECT rc{};
    GetClientRect(g_st.window, &rc);
    return rc;
}

void UpdateTitle()
{
    char title[84];
    GetWindowText(g_st.window, title, sizeof title);
    std::string head = title;
    const std::size_t cut = head.find(" [");
    if (cut != std::string::npos)
        head.resize(cut);
    const std::string mode = Text(static_cast<WORD>(IDS_MODE_MANUAL + g_st.mode - 1));
    char tail[64];
    if (g_st.zoom >= 1)
        std::snprintf(tail, sizeof tail, " [%s x%d]", mode.c_str(), g_st.zoom);
    else
        std::snprintf(tail, sizeof tail, " [%s 1/%d]", mode.c_str(), -g_st.zoom);
    SetWindowText(g_st.window, (head + tail).substr(0, 83).c_str());
}

int FitZoom(HWND view, RECT area)
{
    return static_cast<int>(SendMessage(view, WM_DSPVIEW, DSPV_FITZOOM, reinterpret_cast<LPARAM>(&area)));
}

// The view sized to its whole image at the zoom, kept inside area; false when the image does not fit.
bool SizeToImage(View& v, const RECT& area)
{
    RECT image{};
    SendMessage(v.hwnd, WM_DSPVIEW, DSPV_GETIMAGESIZE, reinterpret_cast<LPARAM>(&image));
    SendMessage(v.hwnd, WM_DSPVIEW, DSPV_IMAGETOCLIENTRECT, reinterpret_cast<LPARAM>(&image));
    RECT frame = image;
    AdjustWindowRect(&frame, GetWindowLong(v.hwnd, GWL_STYLE), FALSE);
    const int w = frame.right - frame.left, h = frame.bottom - frame.top;
    if (w > area.right - area.left || h > area.bottom - area.top)
        return false;
    RECT at{};
    GetWindowRect(v.hwnd, &at);
    POINT corner{at.left, at.top};
    ScreenToClient(g_st.window, &corner);
    corner.x = std::clamp<int>(corner.x, area.left, area.right - w);
    corner.y = std::clamp<int>(corner.y, area.top, area.bottom - h);
    MoveWindow(v.hwnd, corner.x, corner.y, w, h, TRUE);
    return true;
}

void ManualLayout(int zoom)
{
    g_st.zoom = zoom;
    const RECT client = Client();
    for (int i = 0; i < 2; ++i)
        SendMessage(g_st.view[i].hwnd, WM_DSPVIEW, DSPV_SETZOOM, static_cast<LPARAM>(static_cast<WORD>(zoom)));
    View& primary = g_st.view[0];
    primary.movable = SizeToImage(primary, client);
    if (!primary.movable)
        MoveWindow(primary.hwnd, 0, 0, client.right, client.bottom, TRUE);
    const RECT reduced{0, 0, client.right * 11 / 12, client.bottom * 11 / 12};
    SizeToImage(g_st.view[1], reduced);
    UpdateTitle();
}

void SemiAutoLayout()
{
    g_st.zoom = 1;
    const RECT client = Client();
    for (int i = 0; i < 2; ++i) {
        SendMessage(g_st.view[i].hwnd, WM_DSPVIEW, DSPV_SETZOOM, 1);
        MoveWindow(g_st.view[i].hwnd, i * client.right / 2, 0, client.right / 2, client.bottom, TRUE);
    }
    UpdateTitle();
}

void InvalidateMarker(int i)
{
    RECT rc = g_st.view[i].marker;
    SendMessage(g_st.view[i].hwnd, WM_DSPVIEW, DSPV_IMAGETOCLIENTRECT, reinterpret_cast<LPARAM>(&rc));
    InflateRect(&rc, 2, 2);
    InvalidateRect(g_st.view[i].hwnd, &rc, TRUE);
}

void ApplyMode(WORD mode)
{
    g_st.mode = mode;
    for (int i = 0; i < 2; ++i)
        InvalidateMarker(i);
    if (mode == 1)
        ManualLayout(g_st.fitZoom);
    else if (mode == 2)
        SemiAutoLayout();
    else
        UpdateTitle();
}

void ComputeFitZoom()
{
    const RECT client = Client();
    const RECT reduced{0, 0, client.right * 11 / 12, client.bottom * 11 / 12};
    g_st.fitZoom = g_st.zoom = std::min(FitZoom(g_st.view[0].hwnd, client), FitZoom(g_st.view[1].hwnd, reduced));
}

// The secondary image's top-left in primary image coordinates, from where the secondary view lies over the
// primary view, both views' scroll positions counted, so that the result is what the screen showed.
POINT ManualOffset()
{
    RECT p{}, s{};
    GetWindowRect(g_st.view[0].hwnd, &p);
    GetWindowRect(g_st.view[1].hwnd, &s);
    POINT origin{0, 0};
    ClientToScreen(g_st.view[0].hwnd, &origin);
    POINT sOrigin{0, 0};
    ClientToScreen(g_st.view[1].hwnd, &sOrigin);
    POINT at{sOrigin.x - origin.x, sOrigin.y - origin.y};
    SendMessage(g_st.view[0].hwnd, WM_DSPVIEW, DSPV_CLIENTTOIMAGEPT, reinterpret_cast<LPARAM>(&at));
    const DWORD scroll = static_cast<DWORD>(SendMessage(g_st.view[1].hwnd, WM_DSPVIEW, DSPV_GETSCROLL, 0));
    at.x -= static_cast<std::int16_t>(LOWORD(scroll));
    at.y -= static_cast<std::int16_t>(HIWORD(scroll));
    return at;
}

MHANDLE Join(POINT offset)
{
    return JoinStitchedImages(g_st.view[0].image, g_st.view[1].image, offset, g_st.fill);
}

void OnStitch()
{
    QIV_MISC_CURSORWAIT();
    MHANDLE result = MMS_NOIMAGE;
    if (g_st.mode == 1) {
        const POINT offset = ManualOffset();
        result = MergeImages(g_st.view[0].image, g_st.view[1].image, &offset, g_st.fill);
    } else {
        const bool semi = g_st.mode == 2;
        const std::string caption = Text(static_cast<WORD>(IDS_MODE_MANUAL + g_st.mode - 1));
        const std::string first = Text(semi ? IDS_DETECTING : IDS_AUTOTEXT);
        const std::string detecting = Text(IDS_DETECTING), matching = Text(IDS_MATCHING);
        const HWND box = QIV_MISC_DLGMETERBOX(GetActiveWindow(), caption.c_str(), first.c_str(), 100, 0, 0);
        const StitchProgress progress{box, detecting.c_str(), matching.c_str()};
        RECT primary = g_st.view[0].marker;
        const StitchOffset found =
            semi ? SemiAutoStitchOffset(g_st.view[0].image, primary, g_st.view[1].image, g_st.view[1].marker, progress)
                 : AutoStitchOffset(g_st.view[0].image, g_st.view[1].image, progress);
        if (box)
            SendMessage(box, STB_PROGRESS, METER_CLOSE, 0);
        switch (found.error) {
        case StitchError::None:
            if (found.score > 25)
                Message(IDS_POORMATCH, found.score);
            result = Join(found.offset);
            break;
        case StitchError::DepthsDiffer: Message(IDS_DEPTHS); break;
        case StitchError::TooFewFeatures: Message(IDS_NOFEATURES); break;
        case StitchError::NoMemory: _QIV_MISC_MSGERROR(ERR_NOMEMORY); break;
        default: break;
        }
    }
    QIV_MISC_CURSORENDWAIT();
    if (!mms::IsHandle(result))
        return;
    View& v = g_st.view[2];
    const RECT client = Client();
    v.hwnd = CreateWindow(DSP_CLASS_VIEW, "", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_HSCROLL | WS_VSCROLL, 0, 0,
                          client.right, client.bottom, g_st.window, HMENU{ID_RESULTVIEW}, HINSTANCE{}, nullptr);
    v.image = result;
    SendMessage(v.hwnd, WM_DSPSETIMAGE, 0, static_cast<LPARAM>(result));
    RECT area = client;
    g_st.zoom = FitZoom(v.hwnd, area);
    SendMessage(v.hwnd, WM_DSPVIEW, DSPV_SETZOOM, static_cast<LPARAM>(static_cast<WORD>(g_st.zoom)));
    UpdateTitle();
    // The result stands alone until it is dropped.
    for (int i = 0; i < 2; ++i)
        ShowWindow(g_st.view[i].hwnd, SW_HIDE);
    BringWindowToTop(v.hwnd);
    EnableMenuItem(GetMenu(g_st.window), CMD_STITCH, MF_GRAYED);
    DrawMenuBar(g_st.window);
}

void DropResult()
{
    View& v = g_st.view[2];
    if (v.hwnd)
        DestroyWindow(v.hwnd);
    if (mms::IsHandle(v.image))
        QIV_MMS_FREEIMG(v.image);
    v = View{};
    v.marker = RECT{};
    for (int i = 0; i < 2; ++i)
        if (g_st.view[i].hwnd)
            ShowWindow(g_st.view[i].hwnd, SW_SHOW);
    EnableMenuItem(GetMenu(g_st.window), CMD_STITCH, MF_ENABLED);
    DrawMenuBar(g_st.window);
}

void Close(bool accept)
{
    View& v = g_st.view[2];
    if (accept && mms::IsHandle(v.image)) {
        *g_st.result = v.image;
        v.image = MMS_NOIMAGE;
    }
    DropResult();
    EnableWindow(GetWindow(g_st.window, GW_OWNER), TRUE);
    DestroyWindow(g_st.window);
}

void Swap()
{
    std::swap(g_st.view[0].image, g_st.view[1].image);
    std::swap(g_st.view[0].width, g_st.view[1].width);
    std::swap(g_st.view[0].height, g_st.view[1].height);
    std::swap(g_st.view[0].marker, g_st.view[1].marker);
    for (int i = 0; i < 2; ++i)
        SendMessage(g_st.view[i].hwnd, WM_DSPSETIMAGE, 0, static_cast<LPARAM>(g_st.view[i].image));
    g_st.swapped = !g_st.swapped;
    DropResult();
    ComputeFitZoom();
    BringWindowToTop(g_st.view[0].hwnd);
    BringWindowToTop(g_st.view[1].hwnd);
    ApplyMode(g_st.mode);
}

void OnCommand(WORD id)
{
    if (id >= 204 && id <= 236 && id != 219 && id != 220) {
        const int zoom = id - 220;
        const int target = g_st.view[2].hwnd ? 2 : 0;
        for (int i = target; i <= (target == 2 ? 2 : 1); ++i)
            SendMessage(g_st.view[i].hwnd, WM_DSPVIEW, DSPV_SETZOOM, static_cast<LPARAM>(static_cast<WORD>(zoom)));
        g_st.zoom = zoom;
        UpdateTitle();
        return;
    }
    switch (id) {
    case CMD_MANUAL:
    case CMD_SEMIAUTO:
    case CMD_AUTO:
        if (id - 99 != g_st.mode)
            ApplyMode(static_cast<WORD>(id - 99));
        break;
    case CMD_SWAP: Swap(); break;
    case CMD_DROP: DropResult(); break;
    case CMD_CANCEL: Close(false); break;
    case CMD_ACCEPT: Close(true); break;
    case CMD_ZOOM1: OnCommand(221); break;
    case CMD_INFO:
    case CMD_INFO + 1:
    case CMD_INFO + 2: {
        const int i = id - CMD_INFO;
        if (g_st.view[i].hwnd) {
            const std::string name = Text(static_cast<WORD>(IDS_VIEW_PRIMARY + i));
            SendMessage(g_st.view[i].hwnd, WM_DSPVIEW, DSPV_IMAGEINFO, reinterpret_cast<LPARAM>(name.c_str()));
        }
        break;
    }
    case CMD_STITCH:
        if (!g_st.view[2].hwnd)
            OnStitch();
        break;
    default: break;
    }
}

void OnInitMenu(HMENU popup)
{
    const bool result = g_st.view[2].hwnd != HWND{};
    if (GetMenuState(popup, CMD_MANUAL, MF_BYCOMMAND) != 0xFFFFFFFF) {
        for (WORD id : {CMD_MANUAL, CMD_SEMIAUTO, CMD_AUTO, CMD_SWAP, CMD_DROP, CMD_CANCEL, CMD_ACCEPT})
            EnableMenuItem(popup, id, MF_GRAYED);
        for (WORD id : {CMD_MANUAL, CMD_SEMIAUTO, CMD_AUTO})
            CheckMenuItem(popup, id, id - 99 == g_st.mode ? MF_CHECKED : MF_UNCHECKED);
        CheckMenuItem(popup, CMD_SWAP, g_st.swapped ? MF_CHECKED : MF_UNCHECKED);
        if (result) {
            for (WORD id : {CMD_ACCEPT, CMD_CANCEL, CMD_DROP})
                EnableMenuItem(popup, id, MF_ENABLED);
        } else {
            for (WORD id : {CMD_CANCEL, CMD_MANUAL, CMD_SEMIAUTO, CMD_AUTO, CMD_SWAP})
                EnableMenuItem(popup, id, MF_ENABLED);
        }
    }
    if (GetMenuState(popup, CMD_INFO, MF_BYCOMMAND) != 0xFFFFFFFF) {
        for (WORD id = 204; id <= 236; ++id)
            CheckMenuItem(popup, id, MF_UNCHECKED);
        CheckMenuItem(popup, static_cast<WORD>(g_st.zoom + 220), MF_CHECKED);
        EnableMenuItem(popup, CMD_INFO, result ? MF_GRAYED : MF_ENABLED);
        EnableMenuItem(popup, CMD_INFO + 1, result ? MF_GRAYED : MF_ENABLED);
        EnableMenuItem(popup, CMD_INFO + 2, result ? MF_ENABLED : MF_GRAYED);
    }
}

void Build(const MHANDLE primary, const MHANDLE secondary)
{
    const RECT client = Client();
    constexpr DWORD style = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_HSCROLL | WS_VSCROLL;
    g_st.view[0].hwnd = CreateWindow(DSP_CLASS_VIEW, "", style, 0, 0, client.right, client.bottom, g_st.window,
                                     HMENU{ID_VIEW}, HINSTANCE{}, nullptr);
    g_st.view[1].hwnd =
        CreateWindow(DSP_CLASS_VIEW, "", style | WS_CAPTION | WS_THICKFRAME, kMarker, kMarker, client.right / 2,
                     client.bottom / 2, g_st.window, HMENU{ID_VIEW}, HINSTANCE{}, nullptr);
    const MHANDLE images[2] = {primary, secondary};
    for (int i = 0; i < 2; ++i) {
        View& v = g_st.view[i];
        v.image = images[i];
        IMGHEADER h{};
        QIV_MMS_GETIMGHEADER(v.image, &h);
        v.width = h.wWidth;
        v.height = h.wHeight;
        SendMessage(v.hwnd, WM_DSPSETIMAGE, 0, static_cast<LPARAM>(v.image));
    }
    g_st.view[1].movable = true;
    g_st.view[2] = View{};
    g_st.view[2].marker = RECT{};
    BringWindowToTop(g_st.view[1].hwnd);
    ComputeFitZoom();
    ManualLayout(g_st.fitZoom);
    for (int i = 0; i < 2; ++i)
        SendMessage(g_st.view[i].hwnd, WM_DSPVIEW, DSPV_SETCALLBACK, reinterpret_cast<LPARAM>(STITCHCBWNDPROC));
}

int SlotOf(HWND view)
{
    for (int i = 0; i < 3; ++i)
        if (g_st.view[i].hwnd == view)
            return i;
    return -1;
}

// The marker of view i moved so that its top-left is at (x, y), inside the image; small images keep it whole
// where they can, and at their origin where they cannot.
void PlaceMarker(int i, int x, int y)
{
    View& v = g_st.view[i];
    x = std::clamp(x, 0, std::max(v.width - kMarker, 0));
    y = std::clamp(y, 0, std::max(v.height - kMarker, 0));
    v.marker = RECT{x, y, x + kMarker, y + kMarker};
}

void DrawMarker(int i, HDC dc, bool dotted)
{
    RECT rc = g_st.view[i].marker;
    SendMessage(g_st.view[i].hwnd, WM_DSPVIEW, DSPV_IMAGETOCLIENTRECT, reinterpret_cast<LPARAM>(&rc));
    if (dotted)
        g_st.view[i].phase = QIV_MISC_FLASHSELECT(dc, &rc, g_st.view[i].phase);
    else
        QIV_MISC_DRAWSELECT(dc, &rc, kMarker, kMarker);
}

} // namespace

extern "C" LRESULT STITCHCBWNDPROC(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    const int i = SlotOf(hwnd);
    if (i < 0 || i > 1)
        return DefWindowProc(hwnd, message, wParam, lParam);
    View& v = g_st.view[i];
    switch (message) {
    case WM_CHILDACTIVATE:
        if (i == 0)
            BringWindowToTop(g_st.view[1].hwnd);
        return 0;
    case WM_NCHITTEST: {
        const LRESULT hit = DefWindowProc(hwnd, message, wParam, lParam);
        if (g_st.mode != 1 || !v.movable || hit == HTHSCROLL || hit == HTVSCROLL)
            return hit;
        RECT rc{};
        GetWindowRect(hwnd, &rc);
        const int x = static_cast<std::int16_t>(LOWORD(lParam)), y = static_cast<std::int16_t>(HIWORD(lParam));
        return x >= rc.right - 8 && y >= rc.bottom - 8 ? HTBOTTOMRIGHT : HTCAPTION;
    }
    case WM_LBUTTONDOWN: {
        if (g_st.mode != 2)
            break;
        POINT pt{static_cast<std::int16_t>(LOWORD(lParam)), static_cast<std::int16_t>(HIWORD(lParam))};
        SendMessage(hwnd, WM_DSPVIEW, DSPV_CLIENTTOIMAGEPT, reinterpret_cast<LPARAM>(&pt));
        if (!SendMessage(hwnd, WM_DSPVIEW, DSPV_PTINIMAGE, reinterpret_cast<LPARAM>(&pt)))
            return 0;
        InvalidateMarker(i);
        if (!PtInRect(&v.marker, pt))
            PlaceMarker(i, pt.x - kMarker / 2, pt.y - kMarker / 2);
        g_st.dragging = i;
        g_st.grab = POINT{pt.x - v.marker.left, pt.y - v.marker.top};
        const HDC dc = GetDC(hwnd);
        DrawMarker(i, dc, false);
        ReleaseDC(hwnd, dc);
        SetCapture(hwnd);
        return 0;
    }
    case WM_MOUSEMOVE:
        if (g_st.dragging == i) {
            POINT pt{static_cast<std::int16_t>(LOWORD(lParam)), static_cast<std::int16_t>(HIWORD(lParam))};
            SendMessage(hwnd, WM_DSPVIEW, DSPV_CLIENTTOIMAGEPT, reinterpret_cast<LPARAM>(&pt));
            const RECT old = v.marker;
            PlaceMarker(i, pt.x - g_st.grab.x, pt.y - g_st.grab.y);
            if (!EqualRect(&old, &v.marker)) {
                const HDC dc = GetDC(hwnd);
                const RECT now = v.marker;
                v.marker = old;
                DrawMarker(i, dc, false);
                v.marker = now;
                DrawMarker(i, dc, false);
                ReleaseDC(hwnd, dc);
            }
            return 0;
        }
        break;
    case WM_LBUTTONUP:
        if (g_st.dragging == i) {
            g_st.dragging = -1;
            ReleaseCapture();
            InvalidateMarker(i);
            return 0;
        }
        break;
    case WM_TIMER:
        if (g_st.mode == 2 && g_st.dragging < 0) {
            const HDC dc = GetDC(hwnd);
            DrawMarker(i, dc, true);
            ReleaseDC(hwnd, dc);
        }
        return 0;
    case WM_VIEWPAINTED:
        if (g_st.mode == 2)
            DrawMarker(i, reinterpret_cast<const PAINTSTRUCT*>(lParam)->hdc, g_st.dragging != i);
        return 0;
    case WM_SETCURSOR:
        if (g_st.mode == 2) {
            SetCursor(LoadCursor(HINSTANCE{}, IDC_SIZE));
            return TRUE;
        }
        break;
    default: break;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

extern "C" LRESULT QIVVIEWWNDPROC(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_DSPSETIMAGE: {
        const auto* request = reinterpret_cast<const MHANDLE*>(lParam);
        g_st.window = hwnd;
        g_st.result = reinterpret_cast<DWORD*>(const_cast<MHANDLE*>(request + 2));
        g_st.fill = static_cast<DWORD>(request[2]);
        *g_st.result = MMS_NOIMAGE;
        g_st.mode = 1;
        g_st.swapped = false;
        Build(request[0], request[1]);
        return 1;
    }
    case STM_GETSTATE: return 1;
    case STM_PUTSTATE: return 1;
    case WM_COMMAND: OnCommand(static_cast<WORD>(wParam)); return 0;
    case WM_INITMENUPOPUP: OnInitMenu(HMENU{static_cast<WORD>(wParam)}); return 0;
    case WM_ACTIVATE:
        if (LOWORD(wParam) != WA_INACTIVE)
            SetTimer(hwnd, 1, 50, nullptr);
        else
            KillTimer(hwnd, 1);
        return 0;
    case WM_TIMER:
        if (!g_st.menuOpen)
            for (int i = 0; i < 2; ++i)
                if (!IsRectEmpty(&g_st.view[i].marker) && g_st.view[i].hwnd)
                    SendMessage(g_st.view[i].hwnd, WM_TIMER, wParam, lParam);
        return 0;
    case WM_MENUSELECT: g_st.menuOpen = !(LOWORD(lParam) == 0xFFFF && HIWORD(lParam) == 0); return 0;
    case WM_NCHITTEST: {
        const LRESULT hit = DefWindowProc(hwnd, message, wParam, lParam);
        return hit == HTCAPTION ? HTNOWHERE : hit;
    }
    case WM_CLOSE: Close(true); return 0;
    case WM_DESTROY: PostQuitMessage(0); return 0;
    default: return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

MHANDLE StitchImages(HWND hwndOwner, LPCSTR lpszTitle, MHANDLE hPrimary, MHANDLE hSecondary, DWORD dwFill)
{
    if (!hwndOwner || IsFailure(hPrimary) || IsFailure(hSecondary))
        return 0;
    HWND top = hwndOwner;
    while (GetParent(top))
        top = GetParent(top);
    g_resources = HINSTANCE(static_cast<WORD>(GetWindowWord(top, GWW_HINSTANCE)));
    WNDCLASS wc{};
    if (!GetClassInfo(HINSTANCE{}, kClass, &wc)) {
        wc.style = CS_GLOBALCLASS;
        wc.lpfnWndProc = QIVVIEWWNDPROC;
        wc.cbWndExtra = 2;
        wc.hIcon = LoadIcon(HINSTANCE{}, IDI_APPLICATION);
        wc.hCursor = LoadCursor(HINSTANCE{}, IDC_ARROW);
        wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
        wc.lpszClassName = kClass;
        RegisterClass(&wc);
    }
    QIV_DSP_INITDSPMS();
    const HWND window =
        CreateWindow(kClass, lpszTitle ? lpszTitle : "", WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN, 0, 0,
                     GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN), top, HMENU{}, HINSTANCE{}, nullptr);
    if (!window) {
        QIV_DSP_FREEDSPMS();
        return 0;
    }
    SetMenu(window, LoadMenu(g_resources, "STITCHMENU"));
    EnableWindow(top, FALSE);
    MHANDLE request[3] = {hPrimary, hSecondary, dwFill};
    SendMessage(window, WM_DSPSETIMAGE, 0, reinterpret_cast<LPARAM>(request));
    ShowWindow(window, SW_SHOW);
    UpdateWindow(window);
    MSG msg;
    while (GetMessage(&msg, HWND{}, 0, 0)) {
        // While an acquisition is open the glue sees every message first.
        if (QIV_TWN_PROCESSMESSAGE(top, &msg))
            continue;
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    QIV_DSP_FREEDSPMS();
    UnregisterClass(kClass, HINSTANCE{});
    return request[2];
}
