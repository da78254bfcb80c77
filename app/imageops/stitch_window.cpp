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
constexpr int STITCH_MARKER = 48;
constexpr WORD ID_VIEW = 3008, ID_RESULTVIEW = 3264;
// The modes of joining, as STITCH_MANUAL .. STITCH_AUTO give them.
constexpr WORD MODE_MANUAL = 1, MODE_SEMIAUTO = 2, MODE_AUTO = 3;
constexpr UINT STM_GETSTATE = 1236, STM_PUTSTATE = 1237;

// One of the three views: primary, secondary, result. The views show the images and do not own them.
struct tagStitchView {
    HWND hwndView{};
    MHANDLE hImage = MMS_NOIMAGE;
    WORD wStoreBits = 0;
    WORD wWidth = 0;
    WORD wHeight = 0;
    RECT rcMarker{}; // in image coordinates
    WORD wBlinkPhase = 0;
    WORD bMovable = 0;
};

// The request that WM_DSPSETIMAGE brings: the two images in, the fill colour in and the result out.
struct tagStitchRequest {
    MHANDLE hPrimary;
    MHANDLE hSecondary;
    DWORD dwFillResult;
};

// While the window is active its timer makes Semi-auto mode's marker blink.
constexpr UINT kBlinkTimer = 1, kBlinkMilliseconds = 50;

// The window's state, in a zero-filled moveable block whose handle is the window's word 0.
struct tagStitchState {
    tagStitchView view[3];
    DWORD* lpResult;
    DWORD dwFill;
    WORD wMode;
    BYTE bSwapped;
    BYTE bMenuOpen;
    short wFitZoom;
    short wZoom;
    short nDragging; // 1 + the view whose marker is dragged, 0 while none is
    POINT ptGrab;    // where the marker was grabbed, from its top-left
    // Where the user left the primary and secondary views in Manual mode, kept while another mode has moved
    // them, so that coming back to Manual puts them there again; bManualKept is 1 while they are kept.
    RECT rcManual[2];
    BYTE bManualKept;
};

// The state of a stitch window, locked for one message.
class LockedState {
public:
    explicit LockedState(HWND window) : block_(HGLOBAL(GetWindowWord(window, 0)))
    {
        state_ = block_ ? static_cast<tagStitchState*>(GlobalLock(block_)) : nullptr;
    }
    ~LockedState()
    {
        if (state_)
            GlobalUnlock(block_);
    }
    LockedState(const LockedState&) = delete;
    LockedState& operator=(const LockedState&) = delete;
    explicit operator bool() const { return state_ != nullptr; }
    tagStitchState* operator->() const { return state_; }
    tagStitchState& operator*() const { return *state_; }
    HGLOBAL block() const { return block_; }

private:
    HGLOBAL block_;
    tagStitchState* state_;
};

// A string of the program, whose instance the stitch window was made with.
std::string Text(HWND window, WORD id)
{
    char text[256] = "";
    LoadString(HINSTANCE(GetWindowWord(window, GWW_HINSTANCE)), id, text, sizeof text);
    return text;
}

void Message(HWND window, WORD id, long value = 0)
{
    std::string text = Text(window, id);
    if (id == IDS_STITCH_NOFEATURES && text.size() > 3)
        text = text.substr(3);
    char formatted[300];
    std::snprintf(formatted, sizeof formatted, text.c_str(), static_cast<int>(value));
    MessageBox(window, formatted, Text(window, IDS_STITCH_TITLE).c_str(),
               MB_OK | (id == IDS_STITCH_NOFEATURES ? MB_ICONSTOP : 0));
}

RECT Client(HWND window)
{
    RECT rc{};
    GetClientRect(window, &rc);
    return rc;
}

void UpdateTitle(HWND window, const tagStitchState& st)
{
    char title[84]; // the caption is kept to 83 characters
    GetWindowText(window, title, sizeof title);
    std::string head = title;
    const std::size_t cut = head.find(" [");
    if (cut != std::string::npos)
        head.resize(cut);
    const std::string mode = Text(window, static_cast<WORD>(IDS_STITCH_MODE_MANUAL + st.wMode - 1));
    char tail[64];
    if (st.wZoom >= 1)
        std::snprintf(tail, sizeof tail, " [%s x%d]", mode.c_str(), st.wZoom);
    else
        std::snprintf(tail, sizeof tail, " [%s 1/%d]", mode.c_str(), -st.wZoom);
    SetWindowText(window, (head + tail).substr(0, sizeof title - 1).c_str());
}

short FitZoom(HWND view, RECT area)
{
    return static_cast<short>(SendMessage(view, WM_DSPVIEW, DSPV_FITZOOM, reinterpret_cast<LPARAM>(&area)));
}

// The view sized to its whole image at the zoom, kept inside area; false when the image does not fit.
bool SizeToImage(HWND window, const tagStitchView& v, const RECT& area)
{
    RECT image{};
    SendMessage(v.hwndView, WM_DSPVIEW, DSPV_GETIMAGESIZE, reinterpret_cast<LPARAM>(&image));
    SendMessage(v.hwndView, WM_DSPVIEW, DSPV_IMAGETOCLIENTRECT, reinterpret_cast<LPARAM>(&image));
    RECT frame = image;
    AdjustWindowRect(&frame, GetWindowLong(v.hwndView, GWL_STYLE), FALSE);
    const int w = frame.right - frame.left, h = frame.bottom - frame.top;
    if (w > area.right - area.left || h > area.bottom - area.top)
        return false;
    RECT at{};
    GetWindowRect(v.hwndView, &at);
    POINT corner{at.left, at.top};
    ScreenToClient(window, &corner);
    corner.x = std::clamp<int>(corner.x, area.left, area.right - w);
    corner.y = std::clamp<int>(corner.y, area.top, area.bottom - h);
    MoveWindow(v.hwndView, corner.x, corner.y, w, h, TRUE);
    return true;
}

// The secondary view fits in eleven twelfths of the client area, so that it never hides the primary whole.
RECT Reduced(const RECT& client)
{
    return RECT{0, 0, client.right * 11 / 12, client.bottom * 11 / 12};
}

void ManualLayout(HWND window, tagStitchState& st, short zoom)
{
    st.wZoom = zoom;
    const RECT client = Client(window);
    for (int i = 0; i < 2; ++i)
        SendMessage(st.view[i].hwndView, WM_DSPVIEW, DSPV_SETZOOM, static_cast<LPARAM>(static_cast<WORD>(zoom)));
    tagStitchView& primary = st.view[0];
    primary.bMovable = SizeToImage(window, primary, client);
    if (!primary.bMovable)
        MoveWindow(primary.hwndView, 0, 0, client.right, client.bottom, TRUE);
    SizeToImage(window, st.view[1], Reduced(client));
    UpdateTitle(window, st);
}

void SemiAutoLayout(HWND window, tagStitchState& st)
{
    st.wZoom = 1;
    const RECT client = Client(window);
    for (int i = 0; i < 2; ++i) {
        SendMessage(st.view[i].hwndView, WM_DSPVIEW, DSPV_SETZOOM, 1);
        MoveWindow(st.view[i].hwndView, i * client.right / 2, 0, client.right / 2, client.bottom, TRUE);
    }
    UpdateTitle(window, st);
}

void InvalidateMarker(const tagStitchView& v)
{
    RECT rc = v.rcMarker;
    SendMessage(v.hwndView, WM_DSPVIEW, DSPV_IMAGETOCLIENTRECT, reinterpret_cast<LPARAM>(&rc));
    InflateRect(&rc, 2, 2);
    InvalidateRect(v.hwndView, &rc, TRUE);
}

// A view's window rectangle in the stitch window's client coordinates.
RECT PlaceOf(HWND window, HWND view)
{
    RECT rc{};
    GetWindowRect(view, &rc);
    MapWindowPoints({}, window, reinterpret_cast<POINT*>(&rc), 2);
    return rc;
}

void ApplyMode(HWND window, tagStitchState& st, WORD mode)
{
    if (st.wMode == MODE_MANUAL && mode != MODE_MANUAL) {
        for (int i = 0; i < 2; ++i)
            st.rcManual[i] = PlaceOf(window, st.view[i].hwndView);
        st.bManualKept = 1;
    } else if (mode == MODE_MANUAL && st.bManualKept) {
        for (int i = 0; i < 2; ++i) {
            const RECT& rc = st.rcManual[i];
            MoveWindow(st.view[i].hwndView, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top, TRUE);
        }
        st.bManualKept = 0;
    }
    st.wMode = mode;
    for (int i = 0; i < 2; ++i)
        InvalidateMarker(st.view[i]);
    if (mode == MODE_MANUAL)
        ManualLayout(window, st, st.wFitZoom);
    else if (mode == MODE_SEMIAUTO)
        SemiAutoLayout(window, st);
    else
        UpdateTitle(window, st);
}

void ComputeFitZoom(HWND window, tagStitchState& st)
{
    const RECT client = Client(window);
    st.wFitZoom = st.wZoom =
        std::min(FitZoom(st.view[0].hwndView, client), FitZoom(st.view[1].hwndView, Reduced(client)));
}

// The secondary image's top-left in primary image coordinates, from where the secondary view lies over the
// primary view, both views' scroll positions counted, so that the result is what the screen showed.
POINT ManualOffset(const tagStitchState& st)
{
    POINT origin{0, 0};
    ClientToScreen(st.view[0].hwndView, &origin);
    POINT sOrigin{0, 0};
    ClientToScreen(st.view[1].hwndView, &sOrigin);
    POINT at{sOrigin.x - origin.x, sOrigin.y - origin.y};
    SendMessage(st.view[0].hwndView, WM_DSPVIEW, DSPV_CLIENTTOIMAGEPT, reinterpret_cast<LPARAM>(&at));
    const DWORD scroll = static_cast<DWORD>(SendMessage(st.view[1].hwndView, WM_DSPVIEW, DSPV_GETSCROLL, 0));
    at.x -= static_cast<std::int16_t>(LOWORD(scroll));
    at.y -= static_cast<std::int16_t>(HIWORD(scroll));
    return at;
}

// The joined image of the current mode, or -1; the searches show their own messages.
// The search of the semi-automatic or automatic mode in its progress box, the messages of its outcome, and the
// join; -1 when nothing was joined. The messages and texts are those of the active window's program.
MHANDLE SearchAndJoin(bool semi, MHANDLE primary, RECT* rcPrimary, MHANDLE secondary, const RECT* rcSecondary,
                      DWORD fill)
{
    const HWND active = GetActiveWindow();
    const std::string caption = Text(active, semi ? IDS_STITCH_MODE_SEMIAUTO : IDS_STITCH_MODE_AUTO);
    const std::string first = Text(active, semi ? IDS_STITCH_DETECTING : IDS_STITCH_AUTOTEXT);
    const std::string detecting = Text(active, IDS_STITCH_DETECTING), matching = Text(active, IDS_STITCH_MATCHING);
    const HWND box = QIV_MISC_DLGMETERBOX(active, caption.c_str(), first.c_str(), 100, 0, 0);
    const StitchProgress progress{box, detecting.c_str(), matching.c_str()};
    const StitchOffset found = semi && rcPrimary && rcSecondary
                                   ? SemiAutoStitchOffset(primary, *rcPrimary, secondary, *rcSecondary, progress)
                                   : AutoStitchOffset(primary, secondary, progress);
    if (box)
        SendMessage(box, STB_PROGRESS, METER_CLOSE, 0);
    switch (found.error) {
    case StitchError::None:
        if (found.score > kPoorMatchScore)
            Message(active, IDS_STITCH_POORMATCH, found.score);
        return JoinStitchedImages(primary, secondary, found.offset, fill);
    case StitchError::DepthsDiffer: Message(active, IDS_STITCH_DEPTHS); break;
    case StitchError::TooFewFeatures: Message(active, IDS_STITCH_NOFEATURES); break;
    case StitchError::NoMemory: _QIV_MISC_MSGERROR(ERR_NOMEMORY); break;
    default: break;
    }
    return MMS_NOIMAGE;
}

// The joined image of the current mode, or -1; the searches show their own messages.
MHANDLE Stitched(tagStitchState& st)
{
    if (st.wMode == MODE_MANUAL) {
        const POINT offset = ManualOffset(st);
        return MergeImages(st.view[0].hImage, st.view[1].hImage, &offset, st.dwFill);
    }
    if (st.wMode == MODE_AUTO)
        return SearchAndJoin(false, st.view[0].hImage, nullptr, st.view[1].hImage, nullptr, st.dwFill);
    // The primary's marker keeps its size; the search grows a copy of it.
    RECT primary = st.view[0].rcMarker;
    return SearchAndJoin(true, st.view[0].hImage, &primary, st.view[1].hImage, &st.view[1].rcMarker, st.dwFill);
}

void OnStitch(HWND window, tagStitchState& st)
{
    QIV_MISC_CURSORWAIT();
    const MHANDLE result = Stitched(st);
    QIV_MISC_CURSORENDWAIT();
    if (!mms::IsHandle(result))
        return;
    tagStitchView& v = st.view[2];
    const RECT client = Client(window);
    v.hwndView = CreateWindow(DSP_CLASS_VIEW, "", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_HSCROLL | WS_VSCROLL, 0,
                              0, client.right, client.bottom, window, HMENU{ID_RESULTVIEW}, HINSTANCE{}, nullptr);
    v.hImage = result;
    IMGHEADER h{};
    QIV_MMS_GETIMGHEADER(result, &h);
    v.wStoreBits = h.wStoreBits;
    v.wWidth = h.wWidth;
    v.wHeight = h.wHeight;
    SendMessage(v.hwndView, WM_DSPSETIMAGE, 0, static_cast<LPARAM>(result));
    st.wZoom = FitZoom(v.hwndView, client);
    SendMessage(v.hwndView, WM_DSPVIEW, DSPV_SETZOOM, static_cast<LPARAM>(static_cast<WORD>(st.wZoom)));
    UpdateTitle(window, st);
    // The result stands alone until it is dropped.
    for (int i = 0; i < 2; ++i)
        ShowWindow(st.view[i].hwndView, SW_HIDE);
    BringWindowToTop(v.hwndView);
    EnableMenuItem(GetMenu(window), STITCH_STITCH, MF_GRAYED);
    DrawMenuBar(window);
}

void DropResult(HWND window, tagStitchState& st)
{
    tagStitchView& v = st.view[2];
    if (v.hwndView)
        DestroyWindow(v.hwndView);
    if (mms::IsHandle(v.hImage))
        QIV_MMS_FREEIMG(v.hImage);
    v = tagStitchView{};
    for (int i = 0; i < 2; ++i)
        if (st.view[i].hwndView)
            ShowWindow(st.view[i].hwndView, SW_SHOW);
    EnableMenuItem(GetMenu(window), STITCH_STITCH, MF_ENABLED);
    DrawMenuBar(window);
}

void Close(HWND window, tagStitchState& st, bool accept)
{
    tagStitchView& v = st.view[2];
    if (accept && mms::IsHandle(v.hImage)) {
        *st.lpResult = v.hImage;
        v.hImage = MMS_NOIMAGE;
    }
    DropResult(window, st);
    EnableWindow(GetWindow(window, GW_OWNER), TRUE);
    DestroyWindow(window);
}

void Swap(HWND window, tagStitchState& st)
{
    tagStitchView& a = st.view[0];
    tagStitchView& b = st.view[1];
    std::swap(a.hImage, b.hImage);
    std::swap(a.wStoreBits, b.wStoreBits);
    std::swap(a.wWidth, b.wWidth);
    std::swap(a.wHeight, b.wHeight);
    std::swap(a.rcMarker, b.rcMarker);
    for (int i = 0; i < 2; ++i)
        SendMessage(st.view[i].hwndView, WM_DSPSETIMAGE, 0, static_cast<LPARAM>(st.view[i].hImage));
    st.bSwapped = !st.bSwapped;
    DropResult(window, st);
    ComputeFitZoom(window, st);
    BringWindowToTop(a.hwndView);
    BringWindowToTop(b.hwndView);
    ApplyMode(window, st, st.wMode);
}

// The zoom codes of the View popup: 1:16, 1:8 .. 1:2, 1:1 .. 8:1 and 16:1.
constexpr short kZoomCodes[] = {-16, -8, -7, -6, -5, -4, -3, -2, 1, 2, 3, 4, 5, 6, 7, 8, 16};

WORD ModeOf(WORD command)
{
    return static_cast<WORD>(command - STITCH_MANUAL + MODE_MANUAL);
}

bool IsZoomCommand(WORD id)
{
    const int code = id - STITCH_ZOOM_BASE;
    return std::find(std::begin(kZoomCodes), std::end(kZoomCodes), code) != std::end(kZoomCodes);
}

void OnCommand(HWND window, tagStitchState& st, WORD id)
{
    if (IsZoomCommand(id)) {
        const short zoom = static_cast<short>(id - STITCH_ZOOM_BASE);
        const int first = st.view[2].hwndView ? 2 : 0, last = first == 2 ? 2 : 1;
        for (int i = first; i <= last; ++i)
            SendMessage(st.view[i].hwndView, WM_DSPVIEW, DSPV_SETZOOM, static_cast<LPARAM>(static_cast<WORD>(zoom)));
        st.wZoom = zoom;
        UpdateTitle(window, st);
        return;
    }
    switch (id) {
    case STITCH_MANUAL:
    case STITCH_SEMIAUTO:
    case STITCH_AUTO:
        if (ModeOf(id) != st.wMode)
            ApplyMode(window, st, ModeOf(id));
        break;
    case STITCH_SWAP: Swap(window, st); break;
    case STITCH_DROP: DropResult(window, st); break;
    case STITCH_CANCEL: Close(window, st, false); break;
    case STITCH_ACCEPT: Close(window, st, true); break;
    case STITCH_ZOOM1: OnCommand(window, st, STITCH_ZOOM_BASE + 1); break;
    case STITCH_INFO:
    case STITCH_INFO + 1:
    case STITCH_INFO + 2: {
        const int i = id - STITCH_INFO;
        if (st.view[i].hwndView) {
            const std::string name = Text(window, static_cast<WORD>(IDS_STITCH_VIEW_PRIMARY + i));
            SendMessage(st.view[i].hwndView, WM_DSPVIEW, DSPV_IMAGEINFO, reinterpret_cast<LPARAM>(name.c_str()));
        }
        break;
    }
    case STITCH_STITCH:
        if (!st.view[2].hwndView)
            OnStitch(window, st);
        break;
    default: break;
    }
}

void OnInitMenu(const tagStitchState& st, HMENU popup)
{
    const bool result = st.view[2].hwndView != HWND{};
    if (GetMenuState(popup, STITCH_MANUAL, MF_BYCOMMAND) != 0xFFFFFFFF) {
        for (WORD id :
             {STITCH_MANUAL, STITCH_SEMIAUTO, STITCH_AUTO, STITCH_SWAP, STITCH_DROP, STITCH_CANCEL, STITCH_ACCEPT})
            EnableMenuItem(popup, id, MF_GRAYED);
        for (WORD id : {STITCH_MANUAL, STITCH_SEMIAUTO, STITCH_AUTO})
            CheckMenuItem(popup, id, ModeOf(id) == st.wMode ? MF_CHECKED : MF_UNCHECKED);
        CheckMenuItem(popup, STITCH_SWAP, st.bSwapped ? MF_CHECKED : MF_UNCHECKED);
        if (result) {
            for (WORD id : {STITCH_ACCEPT, STITCH_CANCEL, STITCH_DROP})
                EnableMenuItem(popup, id, MF_ENABLED);
        } else {
            for (WORD id : {STITCH_CANCEL, STITCH_MANUAL, STITCH_SEMIAUTO, STITCH_AUTO, STITCH_SWAP})
                EnableMenuItem(popup, id, MF_ENABLED);
        }
    }
    if (GetMenuState(popup, STITCH_INFO, MF_BYCOMMAND) != 0xFFFFFFFF) {
        for (const short code : kZoomCodes)
            CheckMenuItem(popup, STITCH_ZOOM_BASE + code, MF_UNCHECKED);
        CheckMenuItem(popup, static_cast<WORD>(st.wZoom + STITCH_ZOOM_BASE), MF_CHECKED);
        EnableMenuItem(popup, STITCH_INFO, result ? MF_GRAYED : MF_ENABLED);
        EnableMenuItem(popup, STITCH_INFO + 1, result ? MF_GRAYED : MF_ENABLED);
        EnableMenuItem(popup, STITCH_INFO + 2, result ? MF_ENABLED : MF_GRAYED);
    }
}

// The views of a new stitch window and its state block; false when the block cannot be made.
bool Build(HWND window, tagStitchRequest& request)
{
    const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(tagStitchState));
    if (!block)
        return false;
    SetWindowWord(window, 0, WORD(block));
    LockedState st(window);
    const RECT client = Client(window);
    constexpr DWORD style = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_HSCROLL | WS_VSCROLL;
    st->view[0].hwndView = CreateWindow(DSP_CLASS_VIEW, "", style, 0, 0, client.right, client.bottom, window,
                                        HMENU{ID_VIEW}, HINSTANCE{}, nullptr);
    // The floating view is framed to stand out from the primary; it is dragged by its picture, so it has no bar.
    st->view[1].hwndView =
        CreateWindow(DSP_CLASS_VIEW, "", style | WS_THICKFRAME, STITCH_MARKER, STITCH_MARKER, client.right / 2,
                     client.bottom / 2, window, HMENU{ID_VIEW}, HINSTANCE{}, nullptr);
    const MHANDLE images[2] = {request.hPrimary, request.hSecondary};
    for (int i = 0; i < 2; ++i) {
        tagStitchView& v = st->view[i];
        v.hImage = images[i];
        IMGHEADER h{};
        QIV_MMS_GETIMGHEADER(v.hImage, &h);
        v.wStoreBits = h.wStoreBits;
        v.wWidth = h.wWidth;
        v.wHeight = h.wHeight;
        v.rcMarker = RECT{0, 0, STITCH_MARKER, STITCH_MARKER};
        SendMessage(v.hwndView, WM_DSPSETIMAGE, 0, static_cast<LPARAM>(v.hImage));
    }
    st->view[1].bMovable = 1;
    st->view[2] = tagStitchView{};
    st->lpResult = &request.dwFillResult;
    st->dwFill = request.dwFillResult;
    request.dwFillResult = MMS_NOIMAGE;
    st->wMode = MODE_MANUAL;
    BringWindowToTop(st->view[1].hwndView);
    ComputeFitZoom(window, *st);
    ManualLayout(window, *st, st->wFitZoom);
    for (int i = 0; i < 2; ++i)
        SendMessage(st->view[i].hwndView, WM_DSPVIEW, DSPV_SETCALLBACK, reinterpret_cast<LPARAM>(STITCHCBWNDPROC));
    return true;
}

int SlotOf(const tagStitchState& st, HWND view)
{
    for (int i = 0; i < 3; ++i)
        if (st.view[i].hwndView == view)
            return i;
    return -1;
}

// The marker of a view moved so that its top-left is at (x, y), inside the image; small images keep it whole
// where they can, and at their origin where they cannot.
void PlaceMarker(tagStitchView& v, int x, int y)
{
    x = std::clamp(x, 0, std::max(v.wWidth - STITCH_MARKER, 0));
    y = std::clamp(y, 0, std::max(v.wHeight - STITCH_MARKER, 0));
    v.rcMarker = RECT{x, y, x + STITCH_MARKER, y + STITCH_MARKER};
}

void DrawMarker(tagStitchView& v, HDC dc, bool dotted)
{
    RECT rc = v.rcMarker;
    SendMessage(v.hwndView, WM_DSPVIEW, DSPV_IMAGETOCLIENTRECT, reinterpret_cast<LPARAM>(&rc));
    if (dotted)
        v.wBlinkPhase = QIV_MISC_FLASHSELECT(dc, &rc, v.wBlinkPhase);
    else
        QIV_MISC_DRAWSELECT(dc, &rc, STITCH_MARKER, STITCH_MARKER);
}

POINT ImagePoint(HWND view, LPARAM lParam)
{
    POINT pt{static_cast<std::int16_t>(LOWORD(lParam)), static_cast<std::int16_t>(HIWORD(lParam))};
    SendMessage(view, WM_DSPVIEW, DSPV_CLIENTTOIMAGEPT, reinterpret_cast<LPARAM>(&pt));
    return pt;
}

// The view callback's work on its copy of the state; true when the message was handled (result in `answer`).
bool ViewMessage(tagStitchState& st, int i, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& answer)
{
    tagStitchView& v = st.view[i];
    const bool dragging = st.nDragging == i + 1;
    answer = 0;
    switch (message) {
    case WM_CHILDACTIVATE:
        if (i == 0)
            BringWindowToTop(st.view[1].hwndView);
        return true;
    case WM_NCHITTEST: {
        answer = DefWindowProc(hwnd, message, wParam, lParam);
        if (st.wMode != MODE_MANUAL || !v.bMovable || answer == HTHSCROLL || answer == HTVSCROLL)
            return true;
        RECT rc{};
        GetWindowRect(hwnd, &rc);
        const int x = static_cast<std::int16_t>(LOWORD(lParam)), y = static_cast<std::int16_t>(HIWORD(lParam));
        constexpr int kSizeGrip = 8; // the bottom-right corner that sizes the view; the rest drags it
        answer = x >= rc.right - kSizeGrip && y >= rc.bottom - kSizeGrip ? HTBOTTOMRIGHT : HTCAPTION;
        return true;
    }
    case WM_LBUTTONDOWN: {
        if (st.wMode != MODE_SEMIAUTO)
            return false;
        const POINT pt = ImagePoint(hwnd, lParam);
        if (!SendMessage(hwnd, WM_DSPVIEW, DSPV_PTINIMAGE, reinterpret_cast<LPARAM>(&pt)))
            return true;
        InvalidateMarker(v);
        if (!PtInRect(&v.rcMarker, pt))
            PlaceMarker(v, pt.x - STITCH_MARKER / 2, pt.y - STITCH_MARKER / 2);
        st.nDragging = static_cast<short>(i + 1);
        st.ptGrab = POINT{pt.x - v.rcMarker.left, pt.y - v.rcMarker.top};
        const HDC dc = GetDC(hwnd);
        DrawMarker(v, dc, false);
        ReleaseDC(hwnd, dc);
        SetCapture(hwnd);
        return true;
    }
    case WM_MOUSEMOVE: {
        if (!dragging)
            return false;
        const POINT pt = ImagePoint(hwnd, lParam);
        const RECT old = v.rcMarker;
        PlaceMarker(v, pt.x - st.ptGrab.x, pt.y - st.ptGrab.y);
        if (!EqualRect(&old, &v.rcMarker)) {
            const HDC dc = GetDC(hwnd);
            const RECT now = v.rcMarker;
            v.rcMarker = old;
            DrawMarker(v, dc, false);
            v.rcMarker = now;
            DrawMarker(v, dc, false);
            ReleaseDC(hwnd, dc);
        }
        return true;
    }
    case WM_LBUTTONUP:
        if (!dragging)
            return false;
        st.nDragging = 0;
        ReleaseCapture();
        InvalidateMarker(v);
        return true;
    case WM_TIMER:
        if (st.wMode == MODE_SEMIAUTO && !st.nDragging) {
            const HDC dc = GetDC(hwnd);
            DrawMarker(v, dc, true);
            ReleaseDC(hwnd, dc);
        }
        return true;
    case WM_VIEWPAINTED:
        if (st.wMode == MODE_SEMIAUTO)
            DrawMarker(v, reinterpret_cast<const PAINTSTRUCT*>(lParam)->hdc, !dragging);
        return true;
    case WM_SETCURSOR: {
        // Over the marker the cursor shows that it can be moved.
        POINT at{};
        GetCursorPos(&at);
        ScreenToClient(hwnd, &at);
        SendMessage(hwnd, WM_DSPVIEW, DSPV_CLIENTTOIMAGEPT, reinterpret_cast<LPARAM>(&at));
        if (st.wMode != MODE_SEMIAUTO || LOWORD(lParam) != HTCLIENT || (!dragging && !PtInRect(&v.rcMarker, at)))
            return false;
        SetCursor(LoadCursor(HINSTANCE{}, IDC_SIZE));
        answer = TRUE;
        return true;
    }
    default: return false;
    }
}

} // namespace

extern "C" LRESULT STITCHCBWNDPROC(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // The view works on a copy of its window's state and puts back what it changed.
    const HWND window = GetParent(hwnd);
    tagStitchState st{};
    if (!window || !SendMessage(window, STM_GETSTATE, 0, reinterpret_cast<LPARAM>(&st)))
        return DefWindowProc(hwnd, message, wParam, lParam);
    const int i = SlotOf(st, hwnd);
    LRESULT answer = 0;
    if (i < 0 || i > 1 || !ViewMessage(st, i, hwnd, message, wParam, lParam, answer))
        return DefWindowProc(hwnd, message, wParam, lParam);
    SendMessage(window, STM_PUTSTATE, 0, reinterpret_cast<LPARAM>(&st));
    return answer;
}

extern "C" LRESULT QIVVIEWWNDPROC(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_DSPSETIMAGE)
        return Build(hwnd, *reinterpret_cast<tagStitchRequest*>(lParam)) ? 1 : 0;
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    if (message == WM_NCDESTROY) {
        // The window is destroyed from within its own messages, which hold the state locked: the block is freed
        // when the window's loop has ended.
        SetWindowWord(hwnd, 0, 0);
        return DefWindowProc(hwnd, message, wParam, lParam);
    }
    LockedState st(hwnd);
    if (!st)
        return DefWindowProc(hwnd, message, wParam, lParam);
    switch (message) {
    case STM_GETSTATE: *reinterpret_cast<tagStitchState*>(lParam) = *st; return LRESULT(WORD(st.block()));
    case STM_PUTSTATE: *st = *reinterpret_cast<const tagStitchState*>(lParam); return 1;
    case WM_COMMAND: OnCommand(hwnd, *st, static_cast<WORD>(wParam)); return 0;
    case WM_INITMENUPOPUP: OnInitMenu(*st, HMENU{static_cast<WORD>(wParam)}); return 0;
    case WM_ACTIVATE:
        if (LOWORD(wParam) != WA_INACTIVE)
            SetTimer(hwnd, kBlinkTimer, kBlinkMilliseconds, nullptr);
        else
            KillTimer(hwnd, kBlinkTimer);
        // The default gives the activated window the keyboard, so that its menu answers Alt at once.
        return DefWindowProc(hwnd, message, wParam, lParam);
    case WM_TIMER:
        if (!st->bMenuOpen)
            for (int i = 0; i < 2; ++i)
                if (st->view[i].hwndView && !IsRectEmpty(&st->view[i].rcMarker))
                    SendMessage(st->view[i].hwndView, WM_TIMER, wParam, lParam);
        return 0;
    case WM_MENUSELECT: st->bMenuOpen = LOWORD(lParam) == 0xFFFF && HIWORD(lParam) == 0 ? 0 : 2; return 0;
    case WM_NCHITTEST: {
        const LRESULT hit = DefWindowProc(hwnd, message, wParam, lParam);
        return hit == HTCAPTION ? HTNOWHERE : hit;
    }
    case WM_CLOSE: Close(hwnd, *st, true); return 0;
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
    // The window belongs to the owner's program, whose resources hold its menu and texts.
    const HINSTANCE program = HINSTANCE(GetWindowWord(top, GWW_HINSTANCE));
    const HWND window =
        CreateWindow(kClass, lpszTitle ? lpszTitle : "", WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN, 0, 0,
                     GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN), top, HMENU{}, program, nullptr);
    if (!window) {
        QIV_DSP_FREEDSPMS();
        return 0;
    }
    SetMenu(window, LoadMenu(program, "STITCHMENU"));
    EnableWindow(top, FALSE);
    tagStitchRequest request{hPrimary, hSecondary, dwFill};
    const bool built = SendMessage(window, WM_DSPSETIMAGE, 0, reinterpret_cast<LPARAM>(&request)) != 0;
    const HGLOBAL state = built ? HGLOBAL(GetWindowWord(window, 0)) : HGLOBAL{};
    if (!built) {
        // No room for the window's state: nothing was shown.
        EnableWindow(top, TRUE);
        DestroyWindow(window);
        request.dwFillResult = 0;
    } else {
        ShowWindow(window, SW_SHOW);
        UpdateWindow(window);
    }
    MSG msg;
    while (GetMessage(&msg, HWND{}, 0, 0)) {
        // While an acquisition is open the glue sees every message first.
        if (QIV_TWN_PROCESSMESSAGE(top, &msg))
            continue;
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    if (state)
        GlobalFree(state);
    QIV_DSP_FREEDSPMS();
    UnregisterClass(kClass, HINSTANCE{});
    return request.dwFillResult;
}

MHANDLE SemiAutoStitch(MHANDLE hPrimary, RECT* rcPrimary, MHANDLE hSecondary, RECT* rcSecondary, DWORD dwFill)
{
    return SearchAndJoin(true, hPrimary, rcPrimary, hSecondary, rcSecondary, dwFill);
}

MHANDLE AutoStitch(MHANDLE hPrimary, MHANDLE hSecondary, DWORD dwFill)
{
    return SearchAndJoin(false, hPrimary, nullptr, hSecondary, nullptr, dwFill);
}
