// QIVDSPViewer: the modal top-level frame around one view. It keeps a rectangular selection, copies it to the
// clipboard, zooms the view and fits itself to the screen; its commands come from a menu bar or, in the
// system-menu variants, from the system menu.
#include "frame.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace dspms {

namespace {

using Frame = LockedState<DSPFRAMEINFO>;

// The bits of bCopyFormats.
constexpr BYTE kCopyDib = 1, kCopyBitmap = 2, kCopyBoth = kCopyDib | kCopyBitmap;

// Both menus use the same item ids, so callers can set check marks without knowing which kind of
// frame they serve.
HMENU CommandMenu(HWND frame, bool system)
{
    return system ? GetSystemMenu(frame, FALSE) : GetMenu(frame);
}

// SendMessage returns after the view has answered, so lParam may point to a local variable of the
// caller.
LRESULT View(const DSPFRAMEINFO& f, WPARAM request, LPARAM lParam = 0)
{
    return SendMessage(f.hwndView, WM_DSPVIEW, request, lParam);
}

// The whole picture in the view's image coordinates: a metafile's start at its bounds, which need not be 0, 0.
RECT WholePicture(const DSPFRAMEINFO& f)
{
    // Filled in beforehand, so a view that leaves the rectangle alone still yields the stored size
    // from 0, 0.
    RECT size{0, 0, f.wWidth, f.wHeight};
    View(f, DSPV_GETIMAGESIZE, reinterpret_cast<LPARAM>(&size));
    return size;
}

// Invalidates the selection's area of the view, erasing.
void InvalidateSelection(const DSPFRAMEINFO& f)
{
    // Works from the selection in f, so it has to be called before rcSelect is changed; afterwards
    // the old outline's place is lost.
    RECT rc = ToRect(f.rcSelect);
    View(f, DSPV_IMAGETOCLIENTRECT, reinterpret_cast<LPARAM>(&rc));
    QIV_MISC_CHECKRECT(&rc, &rc);
    // The outline lies on the rectangle's edges, so its right and bottom pixels are included.
    InflateRect(&rc, 1, 1);
    InvalidateRect(f.hwndView, &rc, TRUE);
}

// Builds the frame's contents in a fixed order: the record, the view, the picture in the view, the
// record's fields, and last the fit, which depends on all of them. The return value is 0 even when
// the record cannot be allocated.
LRESULT OnSetPicture(HWND hwnd, UINT message, WPARAM menuBar, LPARAM picture)
{
    // Zeroed memory means that the frame starts with no selection, no tracking and background
    // redraw off.
    const HGLOBAL handle = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(DSPFRAMEINFO));
    if (!handle)
        return 0;
    // Window word 0 keeps the record's handle until OnDestroy frees it.
    SetWindowWord(hwnd, 0, handle.value());
    const bool image = message == WM_DSPSETIMAGE;
    RECT client{};
    GetClientRect(hwnd, &client);
    const HWND view =
        CreateWindow(image ? DSP_CLASS_VIEW : DSP_CLASS_MTFVIEW, "", WS_CHILD | WS_VISIBLE, 0, 0, client.right,
                     client.bottom, hwnd, HMENU(image ? DSP_ID_VIEW : DSP_ID_MTFVIEW), Instance(), nullptr);
    // The view needs the picture before the metafile branch below can ask for its size.
    SendMessage(view, message, 0, picture);
    {
        // The lock is confined to this block, since the fit command below fetches the record again
        // by message.
        Frame f(hwnd);
        f->hwndView = view;
        f->bCopyFormats = kCopyBoth;
        if (image) {
            IMGHEADEREXT header{};
            QIV_MMS_GETIMGHEADEREXT(static_cast<MHANDLE>(picture), &header);
            f->mhImage = static_cast<MHANDLE>(picture);
            f->wStoreBits = header.wStoreBits;
            f->wWidth = header.wWidth;
            f->wHeight = header.wHeight;
        } else {
            // Bounds may start anywhere, so the size is a difference: (-50, 20, 150, 120) gives
            // 200 by 100.
            RECT size{};
            SendMessage(view, WM_DSPVIEW, DSPV_GETIMAGESIZE, reinterpret_cast<LPARAM>(&size));
            f->mhImage = MMS_NOIMAGE;
            // For a metafile wStoreBits carries the metafile's handle, not a bit count.
            f->wStoreBits = reinterpret_cast<const DSPMTFINFO*>(picture)->hmf.value();
            f->wWidth = static_cast<WORD>(size.right - size.left);
            f->wHeight = static_cast<WORD>(size.bottom - size.top);
        }
    }
    // Sent as the kind of command the frame's own menu produces, so that OnCommand puts the zoom
    // check mark into the right menu. It also gives the title its first zoom suffix.
    SendMessage(hwnd, menuBar ? WM_COMMAND : WM_SYSCOMMAND, IDM_DSP_FITINWINDOW, 0);
    // The system menu has no Edit commands, so those frames go without the selection callback.
    if (menuBar)
        SendMessage(view, WM_DSPVIEW, DSPV_SETCALLBACK, reinterpret_cast<LPARAM>(&DSPCBWNDPROC));
    return 0;
}

// Copies the whole record in or out. Handlers therefore work on a private copy, and a change lasts
// only if SetFrame writes it back; writing back an old copy undoes whatever was stored in between.
// The result is the record's handle, nonzero whenever a record exists, which is what GetFrame
// tests.
LRESULT OnFrameRecord(HWND hwnd, bool set, LPARAM lParam)
{
    Frame f(hwnd);
    if (!f)
        return 0;
    auto* record = reinterpret_cast<DSPFRAMEINFO*>(lParam);
    if (record) {
        if (set)
            *f = *record;
        else
            *record = *f;
    }
    return f.handle().value();
}

LRESULT OnInitMenuPopup(HWND hwnd, HMENU popup, LPARAM lParam)
{
    // A nonzero high word means that the popup is the system menu, which has no Edit items to
    // update.
    if (HIWORD(lParam))
        return 1;
    // The Edit popup is recognized by its Copy item, not by its position.
    if (!QIV_MISC_ISIDINMENU(popup, IDM_DSP_COPY))
        return 0;
    DSPFRAMEINFO f{};
    if (!GetFrame(hwnd, f))
        return 0;
    const bool selected = !IsEmpty(f.rcSelect);
    // Select All is greyed when the selection already equals the whole picture, including an
    // origin other than 0, 0.
    const bool whole = ToRect(f.rcSelect) == WholePicture(f);
    EnableMenuItem(popup, IDM_DSP_COPY, selected ? MF_ENABLED : MF_GRAYED);
    EnableMenuItem(popup, IDM_DSP_SELECTNONE, selected ? MF_ENABLED : MF_GRAYED);
    EnableMenuItem(popup, IDM_DSP_SELECTALL, whole ? MF_GRAYED : MF_ENABLED);
    CheckMenuItem(popup, IDM_DSP_COPYDIB, (f.bCopyFormats & kCopyDib) ? MF_CHECKED : MF_UNCHECKED);
    CheckMenuItem(popup, IDM_DSP_COPYBITMAP, (f.bCopyFormats & kCopyBitmap) ? MF_CHECKED : MF_UNCHECKED);
    return 0;
}

void Copy(HWND hwnd, const DSPFRAMEINFO& f)
{
    QIV_MISC_CURSORWAIT();
    // EmptyClipboard makes the window that opened the clipboard its owner. Using the frame's owner
    // keeps that window alive after the viewer closes.
    if (OpenClipboard(GetWindow(hwnd, GW_OWNER))) {
        EmptyClipboard();
        RECT rc = ToRect(f.rcSelect);
        // Once SetClipboardData accepts a handle, it belongs to the system and must not be freed
        // here. A format for which the view returns 0 is left out, and the others are still
        // offered.
        if (f.bCopyFormats & kCopyBitmap)
            if (const LRESULT bitmap = View(f, DSPV_COPYBITMAP, reinterpret_cast<LPARAM>(&rc)))
                SetClipboardData(CF_BITMAP, HANDLE(static_cast<WORD>(bitmap)));
        if (f.bCopyFormats & kCopyDib)
            if (const LRESULT dib = View(f, DSPV_COPYDIB, reinterpret_cast<LPARAM>(&rc)))
                SetClipboardData(CF_DIB, HANDLE(static_cast<WORD>(dib)));
        // Offered beside either format, so that a program pasting palette-based pixels can realize
        // their colours.
        if (const LRESULT palette = View(f, DSPV_GETPALETTE))
            SetClipboardData(CF_PALETTE, HANDLE(static_cast<WORD>(palette)));
        CloseClipboard();
    }
    QIV_MISC_CURSORENDWAIT();
}

// The two copy formats are check marks of which one always stays on.
void ToggleFormat(HWND hwnd, DSPFRAMEINFO& f, BYTE mine)
{
    // From both formats (3), choosing DIB (1) leaves bitmap (2) and disables the bitmap item, so
    // the last format cannot be switched off. Choosing DIB again returns to 3 and enables the
    // item. The check marks are not touched here; OnInitMenuPopup sets them when the popup next
    // opens.
    const BYTE other = mine == kCopyDib ? kCopyBitmap : kCopyDib;
    const WORD otherItem = other == kCopyDib ? IDM_DSP_COPYDIB : IDM_DSP_COPYBITMAP;
    const HMENU menu = GetMenu(hwnd);
    if (f.bCopyFormats == mine)
        return;
    if (f.bCopyFormats == kCopyBoth) {
        f.bCopyFormats = other;
        EnableMenuItem(menu, otherItem, MF_DISABLED);
    } else {
        f.bCopyFormats = kCopyBoth;
        EnableMenuItem(menu, otherItem, MF_ENABLED);
    }
    SetFrame(hwnd, f);
}

// Brings the menu, the title and the view to the same zoom. Every zoom item is unchecked first, so
// that exactly one mark remains whichever was set before.
void ApplyZoom(HWND hwnd, const DSPFRAMEINFO& f, int zoom, bool system)
{
    const HMENU menu = CommandMenu(hwnd, system);
    for (const int code : kZoomCodes)
        CheckMenuItem(menu, ZoomItem(code), MF_BYCOMMAND | MF_UNCHECKED);
    CheckMenuItem(menu, ZoomItem(zoom), MF_BYCOMMAND | MF_CHECKED);
    char title[84] = {};
    GetWindowText(hwnd, title, sizeof title);
    const std::string next = TitleWithZoom(title, zoom);
    // An empty result means that there is no title to extend, and the caption stays as it is.
    if (!next.empty())
        SetWindowText(hwnd, next.c_str());
    // The cast keeps a negative zoom within the low word; the view reads it back as a signed
    // short.
    View(f, DSPV_SETZOOM, static_cast<WORD>(zoom));
}

void FitInWindow(HWND hwnd, const DSPFRAMEINFO& f, bool system)
{
    // Restored first, so that the position read below is that of a normal window and the frame
    // does not keep its maximized state at the fitted size.
    if (IsZoomed(hwnd))
        ShowWindow(hwnd, SW_RESTORE);
    const ManagerState& s = State();
    RECT area{0, 0, s.nScreenWidth, s.nScreenHeight};
    const DWORD style = static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE));
    // A frame that is a child window is fitted to its parent's client area instead of the screen.
    if ((style & WS_CHILD) && GetParent(hwnd))
        GetClientRect(GetParent(hwnd), &area);
    RECT current{};
    QIV_MISC_GETWINDOWPOSITION(hwnd, &current);
    FitResult fit = FitSearch(f.wWidth, f.wHeight, area, style, current, GetMenu(hwnd) != nullptr, true);
    // Past 1:8 the zoom steps go on at 1:16 only.
    if (fit.zoom < -8)
        fit.zoom = -16;
    // Moving the frame resizes the view through OnSize, so the view already has its final size
    // when ApplyZoom makes it lay out again.
    MoveWindow(hwnd, fit.window.left, fit.window.top, fit.window.right - fit.window.left,
               fit.window.bottom - fit.window.top, TRUE);
    ApplyZoom(hwnd, f, fit.zoom, system);
}

void ToggleBackRedraw(HWND hwnd, DSPFRAMEINFO& f, bool system)
{
    // The frame's copy drives the check mark and the next toggle; the view has to be told
    // separately.
    f.wBackRedraw = f.wBackRedraw ? 0 : 1;
    CheckMenuItem(CommandMenu(hwnd, system), IDM_DSP_BACKREDRAW,
                  MF_BYCOMMAND | (f.wBackRedraw ? MF_CHECKED : MF_UNCHECKED));
    SetFrame(hwnd, f);
    View(f, DSPV_SETPALREPAINT, f.wBackRedraw);
}

bool IsZoomItem(WORD id)
{
    for (const int code : kZoomCodes)
        if (ZoomItem(code) == id)
            return true;
    return false;
}

// Serves the menu bar and the system menu alike; the message tells which menu gets the check
// marks. Until the frame has a record, everything goes to the default procedure.
LRESULT OnCommand(HWND hwnd, UINT message, WPARAM id, LPARAM lParam)
{
    DSPFRAMEINFO f{};
    if (!GetFrame(hwnd, f))
        return DefWindowProc(hwnd, message, id, lParam);
    const bool system = message == WM_SYSCOMMAND;
    switch (id) {
    case IDM_DSP_COPY: Copy(hwnd, f); return 0;
    case IDM_DSP_COPYDIB: ToggleFormat(hwnd, f, kCopyDib); return 0;
    case IDM_DSP_COPYBITMAP: ToggleFormat(hwnd, f, kCopyBitmap); return 0;
    case IDM_DSP_SELECTALL:
        // The old outline is invalidated while f still holds its rectangle; an empty selection has
        // none to erase.
        if (!IsEmpty(f.rcSelect))
            InvalidateSelection(f);
        f.rcSelect = ToRect16(WholePicture(f));
        SetFrame(hwnd, f);
        return 0;
    case IDM_DSP_SELECTNONE:
        if (!IsEmpty(f.rcSelect)) {
            InvalidateSelection(f);
            f.rcSelect = {};
            SetFrame(hwnd, f);
        }
        return 0;
    case IDM_DSP_ACTUALPIXEL: ApplyZoom(hwnd, f, 1, system); return 0;
    case IDM_DSP_FITINWINDOW: FitInWindow(hwnd, f, system); return 0;
    // The frame's window handle travels in the low word of lParam.
    case IDM_DSP_IMAGEINFO: View(f, DSPV_IMAGEINFO, static_cast<LPARAM>(MAKELONG(hwnd.value(), 0))); return 0;
    case IDM_DSP_SYSINFO: QIV_MISC_DLGSYSINFO(hwnd); return 0;
    case IDM_DSP_BACKREDRAW: ToggleBackRedraw(hwnd, f, system); return 0;
    default:
        if (IsZoomItem(id)) {
            // The zoom code is the signed distance from the base id: base + 2 gives 2, base - 4
            // gives -4.
            ApplyZoom(hwnd, f, static_cast<int>(id) - IDM_DSP_ZOOMBASE, system);
            return 0;
        }
        // Moving, sizing and closing from the system menu arrive here too and work only if the
        // default procedure gets them.
        return DefWindowProc(hwnd, message, id, lParam);
    }
}

LRESULT OnTimer(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    DSPFRAMEINFO f{};
    // Ticks reach the view only while there is a selection and bTrack is 0, so the outline stands
    // still during tracking or while a menu is open.
    if (GetFrame(hwnd, f) && f.bTrack == 0 && f.hwndView && !IsEmpty(f.rcSelect))
        SendMessage(f.hwndView, WM_TIMER, wParam, lParam);
    return 0;
}

LRESULT OnMenuSelect(HWND hwnd, LPARAM lParam)
{
    DSPFRAMEINFO f{};
    if (GetFrame(hwnd, f)) {
        // A low word of 0xFFFF with a high word of 0 reports that the menu has closed, which sets
        // bTrack back to 0. Any other selection sets 2, which holds back the ticks in OnTimer.
        f.bTrack = LOWORD(lParam) == 0xFFFF && HIWORD(lParam) == 0 ? 0 : 2;
        SetFrame(hwnd, f);
    }
    return 0;
}

// Windows sends the palette messages to top-level windows, so the child view learns of them only
// through this. Its answer is dropped and 0 returned.
LRESULT ToView(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    DSPFRAMEINFO f{};
    if (GetFrame(hwnd, f) && f.hwndView)
        SendMessage(f.hwndView, message, wParam, lParam);
    return 0;
}

LRESULT OnSize(HWND hwnd, LPARAM lParam)
{
    // The first WM_SIZE messages can come before there is a record or a view; OnSetPicture creates
    // the view at the client size by itself.
    DSPFRAMEINFO f{};
    if (GetFrame(hwnd, f) && f.hwndView)
        MoveWindow(f.hwndView, 0, 0, LOWORD(lParam), HIWORD(lParam), TRUE);
    return 0;
}

LRESULT OnClose(HWND hwnd)
{
    const HWND owner = GetWindow(hwnd, GW_OWNER);
    // The owner, disabled while the viewer runs, must be enabled before the default procedure
    // destroys the frame. Otherwise Windows could not activate it and would turn to some other
    // window.
    if ((GetWindowLong(hwnd, GWL_STYLE) & WS_POPUP) && owner)
        EnableWindow(owner, TRUE);
    return DefWindowProc(hwnd, WM_CLOSE, 0, 0);
}

// The outline marches while the frame is active; the default procedure gives the activated frame the focus,
// so that its keys reach it.
LRESULT OnActivate(HWND hwnd, WPARAM state, LPARAM lParam)
{
    // Setting a timer whose id is already in use replaces it, so repeated activation does not add
    // a second one.
    if (state != WA_INACTIVE)
        SetTimer(hwnd, kMarchTimer, kMarchInterval, nullptr);
    else
        KillTimer(hwnd, kMarchTimer);
    return DefWindowProc(hwnd, WM_ACTIVATE, state, lParam);
}

// Escape leaves the viewer as closing its window does; a rubber band being dragged is dropped with it.
LRESULT OnKeyDown(HWND hwnd, WPARAM key, LPARAM lParam)
{
    if (key == VK_ESCAPE) {
        PostMessage(hwnd, WM_CLOSE, 0, 0);
        return 0;
    }
    return DefWindowProc(hwnd, WM_KEYDOWN, key, lParam);
}

// The window word is cleared so that messages still arriving during destruction find no record
// instead of freed memory. The quit message is fetched after the frame is gone, and by that
// ModalLoop knows it for its own.
LRESULT OnDestroy(HWND hwnd)
{
    KillTimer(hwnd, kMarchTimer);
    if (const HGLOBAL handle(GetWindowWord(hwnd, 0)); handle) {
        GlobalFree(handle);
        SetWindowWord(hwnd, 0, 0);
    }
    PostQuitMessage(0);
    return 0;
}

} // namespace

// Inverted rectangles count as empty, and so do those with no width or height, such as (10, 10,
// 10, 40).
bool IsEmpty(const RECT16& rc)
{
    return rc.right <= rc.left || rc.bottom <= rc.top;
}

RECT ToRect(const RECT16& rc)
{
    return {rc.left, rc.top, rc.right, rc.bottom};
}

// Coordinates must lie between -32768 and 32767 to come through unchanged.
RECT16 ToRect16(const RECT& rc)
{
    return {static_cast<std::int16_t>(rc.left), static_cast<std::int16_t>(rc.top), static_cast<std::int16_t>(rc.right),
            static_cast<std::int16_t>(rc.bottom)};
}

// The record is cleared first, so the caller holds zeros, not leftovers, when the frame has none
// and false is returned.
bool GetFrame(HWND frame, DSPFRAMEINFO& info)
{
    info = {};
    return SendMessage(frame, WM_DSPGETFRAME, 0, reinterpret_cast<LPARAM>(&info)) != 0;
}

void SetFrame(HWND frame, const DSPFRAMEINFO& info)
{
    SendMessage(frame, WM_DSPSETFRAME, 0, reinterpret_cast<LPARAM>(&info));
}

// Replaces an earlier zoom suffix or adds the first one: "Scan [x2]" with zoom -4 is cut to "Scan"
// and becomes "Scan [1/4]". The cut is made at the first bracket, whoever put it there. A title
// that is empty, or begins with a bracket, gives an empty string.
std::string TitleWithZoom(const std::string& title, int zoom)
{
    std::string base = title;
    // The suffix starts one character before the first "[", where its blank stands.
    if (const auto bracket = base.find('['); bracket != std::string::npos)
        base.resize(bracket > 0 ? bracket - 1 : 0);
    if (base.empty())
        return {};
    char suffix[16];
    if (zoom > 0)
        std::snprintf(suffix, sizeof suffix, " [x%d]", zoom);
    else
        std::snprintf(suffix, sizeof suffix, " [1/%d]", -zoom);
    return base + suffix;
}

} // namespace dspms

using namespace dspms;

// WM_DSPSETIMAGE or WM_DSPSETMTF must come first, because it creates the record that most of the
// other handlers look up.
extern "C" LRESULT QIVVIEWWNDPROC(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_DSPSETIMAGE:
    case WM_DSPSETMTF: return OnSetPicture(hwnd, message, wParam, lParam);
    case WM_DSPGETFRAME: return OnFrameRecord(hwnd, false, lParam);
    case WM_DSPSETFRAME: return OnFrameRecord(hwnd, true, lParam);
    case WM_SIZE: return OnSize(hwnd, lParam);
    case WM_ACTIVATE: return OnActivate(hwnd, wParam, lParam);
    case WM_TIMER: return OnTimer(hwnd, wParam, lParam);
    case WM_MENUSELECT: return OnMenuSelect(hwnd, lParam);
    case WM_INITMENUPOPUP: return OnInitMenuPopup(hwnd, HMENU(wParam), lParam);
    case WM_QUERYNEWPALETTE:
    case WM_PALETTECHANGED: return ToView(hwnd, message, wParam, lParam);
    case WM_COMMAND:
    case WM_SYSCOMMAND: return OnCommand(hwnd, message, wParam, lParam);
    case WM_KEYDOWN: return OnKeyDown(hwnd, wParam, lParam);
    case WM_CLOSE: return OnClose(hwnd);
    case WM_DESTROY: return OnDestroy(hwnd);
    default: return DefWindowProc(hwnd, message, wParam, lParam);
    }
}
