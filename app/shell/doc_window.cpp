// The document window: one MDI child for each open image. It owns the image, its view record, two image panes
// and at most one floating piece, and answers the DCM_* messages through which the rest of the editor reaches it.
#include "commands.h"
#include "composition.h"
#include "document.h"
#include "document_strings.h"
#include "floatsel.h"
#include "frame.h"
#include "menu_state.h"
#include "program.h"
#include "settings_record.h"
#include "tools.h"
#include "view_commands.h"

#include "qivmisc.h"
#include "qivsel.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <string>

namespace {

// Number for the next untitled document. It only rises, so closing "- 2" does not make that number
// available again.
int untitledCounter = 1;

// The resolved path of each document's file; the title only shows it.
std::map<WORD, std::string>& Paths()
{
    // Built on first use and keyed by window handle. OnDestroy has to erase the entry, since
    // Windows can give the same handle value to a later window.
    static std::map<WORD, std::string> paths;
    return paths;
}

// The view record in its moveable block, locked for the life of this object.
class ViewLock {
public:
    // Tests false when the window has no view block, which is so before OnCreate stores it and
    // after OnDestroy frees it. Callers must test before using the arrow.
    explicit ViewLock(HWND doc) : block_(HGLOBAL(GetWindowWord(doc, DOCWW_VIEW)))
    {
        if (block_)
            view_ = static_cast<DOCVIEWINFO*>(GlobalLock(block_));
    }
    ~ViewLock()
    {
        // Unlocks only what was locked, which keeps the lock count of the block balanced.
        if (view_)
            GlobalUnlock(block_);
    }
    // Copying is barred because two objects would unlock the same block twice.
    ViewLock(const ViewLock&) = delete;
    ViewLock& operator=(const ViewLock&) = delete;
    DOCVIEWINFO* operator->() const { return view_; }
    explicit operator bool() const { return view_ != nullptr; }

private:
    HGLOBAL block_;
    DOCVIEWINFO* view_ = nullptr;
};

HPALETTE MakeViewPalette(MHANDLE image, WORD displayType)
{
    // The display routine is a pointer that may be null; the view then has palette 0, which the
    // users of hPalette test for.
    return QIV_DSP_GETHANDLEPALETTE ? QIV_DSP_GETHANDLEPALETTE(image, displayType) : HPALETTE(0);
}

void SelectViewPalette(HWND doc, HDC dc, bool foreground)
{
    DOCVIEWINFO view{};
    if (GetDocView(doc, view) && view.hPalette) {
        // The last argument of SelectPalette forces background use, so it is the reverse of
        // foreground.
        SelectPalette(dc, HPALETTE(view.hPalette), foreground ? FALSE : TRUE);
        RealizePalette(dc);
    }
}

void DestroyFloat(HWND doc)
{
    // Does nothing without a piece, so both OnClose and OnDestroy can call it. The record is
    // detached from the window before it is freed.
    if (GetWindowWord(doc, DOCWW_FLOAT))
        FreeFloatRecord(DetachFloatSelection(doc));
}

LRESULT OnCreate(HWND doc, LPARAM lParam)
{
    const auto* cs = reinterpret_cast<const CREATESTRUCT*>(lParam);
    const auto* mdi = static_cast<const MDICREATESTRUCT*>(cs->lpCreateParams);
    // For an MDI child lpCreateParams points to the MDICREATESTRUCT, whose lParam is the image
    // given to CreateDocumentWindow. Until creation succeeds the image still belongs to that
    // caller: the failure paths leave DOCWL_IMAGE at 0, so OnDestroy will not free it.
    const MHANDLE image = static_cast<MHANDLE>(mdi->lParam);
    SetWindowWord(doc, DOCWW_RESERVED, 0);
    SetWindowWord(doc, DOCWW_FLOAT, 0);
    IMGHEADEREXT h{};
    if (IsFailure(QIV_MMS_GETIMGHEADEREXT(image, &h)))
        return -1;
    // Scroll positions are signed 16-bit image coordinates.
    if (h.wWidth > 32767 || h.wHeight > 32767) {
        // A side of 32767 passes and 32768 is refused. DOCWL_IMAGE is not set yet, so there is
        // nothing to undo.
        _QIV_MISC_MPERROR(IDS_IMAGETOOLARGE, h.wWidth, h.wHeight);
        return -1;
    }
    SetWindowLong(doc, DOCWL_IMAGE, LONG(image));
    // Zeroed, so a message that arrives before SetDocView reads an empty record with no palette
    // and no panes.
    const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(DOCVIEWINFO));
    if (!block) {
        SetWindowLong(doc, DOCWL_IMAGE, 0);
        return -1;
    }
    SetWindowWord(doc, DOCWW_VIEW, WORD(block));
    DOCVIEWINFO view{};
    InitDocView(image, view);
    const DWORD paneStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
    // Both panes start with no size; the MoveWindow below brings a WM_SIZE, and LayoutView then
    // places them.
    view.hwndPane1 =
        WORD(CreateWindow(PANE_CLASS, "", paneStyle, 0, 0, 0, 0, doc, HMENU(PANE1_ID), hInstance, nullptr));
    view.hwndPane2 =
        WORD(CreateWindow(PANE_CLASS, "", paneStyle, 0, 0, 0, 0, doc, HMENU(PANE2_ID), hInstance, nullptr));
    // Stored before the panes are checked, so that after a failure OnDestroy finds the palette in
    // the record and deletes it.
    SetDocView(doc, view);
    if (!view.hwndPane1 || !view.hwndPane2) {
        SetWindowLong(doc, DOCWL_IMAGE, 0);
        return -1;
    }
    RECT placement;
    // ComputeFitPlacement reads the image size through GetDocView, so the record has to be stored
    // by now. A negative zoom is a reduction: -3 stands for 1:3.
    const int zoom = ClampZoom(ComputeFitPlacement(doc, placement));
    view.nZoom = static_cast<std::int16_t>(zoom);
    // The zoom must be in the record before MoveWindow, whose WM_SIZE lays out the panes from it.
    SetDocView(doc, view);
    MoveWindow(doc, placement.left, placement.top, placement.right - placement.left, placement.bottom - placement.top,
               TRUE);
    // The selection code is called directly for its own set-up and is expected to leave a
    // selection in DOCWL_SELECTION. Zero there makes the whole creation fail.
    QIV_SEL_QIVSELECTIONPROC(doc, doc, WM_CREATE, 0, 0);
    if (GetWindowLong(doc, DOCWL_SELECTION) == 0) {
        SetWindowLong(doc, DOCWL_IMAGE, 0);
        return -1;
    }
    SetDocTitleZoom(doc, zoom);
    return 0;
}

void OnDestroy(HWND doc)
{
    CancelPendingPaste(doc);
    // The piece goes first, while the image and the view record it lies over still exist.
    DestroyFloat(doc);
    const MHANDLE image = GetDocImage(doc);
    // Zero after a failed OnCreate, when the image is still the caller's to free.
    if (image)
        QIV_MMS_FREEIMG(image);
    // Cleared because WM_DESTROY is routed on after this, and GetDocImage must not return a freed
    // handle.
    SetWindowLong(doc, DOCWL_IMAGE, 0);
    const HGLOBAL block = HGLOBAL(GetWindowWord(doc, DOCWW_VIEW));
    if (block) {
        DOCVIEWINFO view{};
        // Works on a copy, so the block is not locked when GlobalFree gets it.
        GetDocView(doc, view);
        if (view.hPalette)
            DeleteObject(HPALETTE(view.hPalette));
        GlobalFree(block);
        SetWindowWord(doc, DOCWW_VIEW, 0);
    }
    UndoDiscard(doc);
    // A path left behind would show up as the path of a later window with the same handle value.
    Paths().erase(WORD(doc));
    if (hwndActiveDoc == doc)
        hwndActiveDoc = {};
    // The menu changes to its state for no document unless some other document is active by now.
    if (!hwndActiveDoc)
        SetMenuBarState(HWND{});
}

// Called for two reasons: Windows asks before it opens a minimised document, and OnMdiActivate
// sends the same message when a document becomes active. The result 1 allows the icon to open.
LRESULT OnQueryOpen(HWND doc, WPARAM wParam, LPARAM lParam)
{
    hwndActiveDoc = doc;
    SetMenuBarState(doc);
    const HDC dc = GetDC(doc);
    SelectViewPalette(doc, dc, true);
    ReleaseDC(doc, dc);
    // The palette window learns of the new document from the same wParam and lParam.
    if (hwndPalette)
        SendMessage(hwndPalette, WM_MDIACTIVATE, wParam, lParam);
    return 1;
}

LRESULT OnMdiActivate(HWND doc, WPARAM wParam, LPARAM lParam)
{
    if (wParam) {
        // A minimised document does not become the active one here; that waits until it is opened
        // and Windows sends WM_QUERYOPEN.
        if (!IsIconic(doc))
            SendMessage(doc, WM_QUERYOPEN, wParam, lParam);
    } else {
        // Cleared only while it still names this document, so that another one that has already
        // taken over is kept.
        if (hwndActiveDoc == doc)
            hwndActiveDoc = {};
        SetMenuBarState(HWND{});
    }
    return RouteMessage(doc, doc, WM_MDIACTIVATE, wParam, lParam);
}

LRESULT OnClose(HWND doc)
{
    // Returning without routing WM_CLOSE keeps the window open, both after Cancel and after a save
    // that did not succeed.
    if (!AskSaveDocument(doc))
        return 0;
    DestroyFloat(doc);
    return RouteMessage(doc, doc, WM_CLOSE, 0, 0);
}

LRESULT OnEraseBackground(HWND doc, HDC dc)
{
    RECT clip;
    if (GetClipBox(dc, &clip) == NULLREGION || IsRectEmpty(&clip))
        return 0;
    // Rulers and visible panes are cut out of the clip region, so the hatch fills just what lies
    // beyond them and does not flicker under the image.
    if (GetDocFlags(doc) & DOCF_RULERS)
        ExcludeRulerArea(doc, dc);
    DOCVIEWINFO view{};
    GetDocView(doc, view);
    for (HWND pane : {HWND(view.hwndPane1), HWND(view.hwndPane2)}) {
        // A hidden pane is not cut out, since nothing else would paint its area.
        if (!pane || !IsWindowVisible(pane))
            continue;
        RECT r;
        GetWindowRect(pane, &r);
        // A RECT is passed as two points, which turns both corners from screen into document
        // coordinates.
        MapWindowPoints(HWND{}, doc, reinterpret_cast<POINT*>(&r), 2);
        ExcludeClipRect(dc, r.left, r.top, r.right, r.bottom);
    }
    RECT client;
    GetClientRect(doc, &client);
    const HBRUSH hatch = CreateHatchBrush(HS_CROSS, RGB(0, 0, 0));
    FillRect(dc, &client, hatch);
    DeleteObject(hatch);
    return 0;
}

LRESULT OnPaint(HWND doc)
{
    if (GetDocFlags(doc) & DOCF_RULERS) {
        const HRGN region = CreateRectRgn(0, 0, 0, 0);
        // Has to be read before the message is routed on, because painting validates the window
        // and empties its update region. GetUpdateRgn fills an existing region, hence the empty
        // one made first.
        GetUpdateRgn(doc, region, FALSE);
        PaintRulers(doc, region);
        DeleteObject(region);
    }
    return RouteMessage(doc, doc, WM_PAINT, 0, 0);
}

// The minimised document draws the whole image reduced into its icon.
LRESULT OnPaintIcon(HWND doc)
{
    if (hwndActiveDoc == doc) {
        hwndActiveDoc = {};
        SetMenuBarState(HWND{});
    }
    // The drawing uses GetDC and not BeginPaint, so the window is validated by hand; otherwise it
    // would stay marked for painting.
    ValidateRect(doc, nullptr);
    DOCVIEWINFO view{};
    if (!GetDocView(doc, view))
        return 0;
    for (HWND pane : {HWND(view.hwndPane1), HWND(view.hwndPane2)}) {
        // Visible panes would cover the icon.
        ShowWindow(pane, SW_HIDE);
        UpdateWindow(pane);
    }
    const int iconW = GetSystemMetrics(SM_CXICON), iconH = GetSystemMetrics(SM_CYICON);
    // The smaller ratio counts: 640 by 480 in a 32 by 32 icon gives 20 and 15, so n is 15 and is
    // passed as -15, a reduction. An image smaller than the icon gives 1. The inner max avoids a
    // division by zero.
    const int n = std::max(1, std::min(view.cxImage / std::max(1, iconW), view.cyImage / std::max(1, iconH)));
    const HDC dc = GetDC(doc);
    SelectViewPalette(doc, dc, hwndActiveDoc == doc);
    if (QIV_DSP_FHANDLETODISPLAY)
        QIV_DSP_FHANDLETODISPLAY(dc, GetDocImage(doc), 0, 0, 0, 0, iconW, iconH, -n, view.wDisplayType, nullptr,
                                 HGLOBAL(GetWindowWord(doc, DOCWW_FLOAT)));
    PAINTSTRUCT record{}; // the paint record that the selection outline reads
    record.hdc = dc;
    record.rcPaint = RECT{0, 0, iconW, iconH};
    RouteMessage(doc, doc, WM_VIEWPAINTED, WPARAM(-n), reinterpret_cast<LPARAM>(&record));
    ReleaseDC(doc, dc);
    return 0;
}

void ToolsBoxOptions(LPARAM screenPoint)
{
    // The current tool number serves as the command id, and lParam carries the point in screen
    // coordinates.
    if (hwndToolsBox)
        SendMessage(hwndToolsBox, WM_COMMAND, toolState.wTool, screenPoint);
}

LRESULT OnRButtonUp(HWND doc, WPARAM wParam, LPARAM lParam)
{
    // The words are read as signed, since a point left of or above the window is negative: a low
    // word of 0xFFFB is -5, not 65531.
    POINT pt{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
    ClientToScreen(doc, &pt);
    ToolsBoxOptions(MAKELONG(pt.x, pt.y));
    return DefMDIChildProc(doc, WM_RBUTTONUP, wParam, lParam);
}

LRESULT OnSize(HWND doc, WPARAM type, LPARAM lParam)
{
    // Minimising, or another window being maximised, says nothing about the room for the image, so
    // the layout is kept.
    if (type != SIZE_MINIMIZED && type != SIZE_MAXHIDE)
        LayoutView(doc, LOWORD(lParam), HIWORD(lParam));
    return DefMDIChildProc(doc, WM_SIZE, type, lParam);
}

LRESULT OnRelayout(HWND doc, LPARAM size)
{
    InvalidateRect(doc, nullptr, TRUE);
    LayoutView(doc, LOWORD(size), HIWORD(size));
    return 0;
}

LRESULT OnNewPalette(HWND doc)
{
    DOCVIEWINFO view{};
    if (GetDocView(doc, view)) {
        // The old palette is deleted and the new one stored in the same step, so the record does
        // not keep a dead handle.
        if (view.hPalette)
            DeleteObject(HPALETTE(view.hPalette));
        view.hPalette = WORD(MakeViewPalette(GetDocImage(doc), view.wDisplayType));
        SetDocView(doc, view);
        // An inactive document is repainted only when fRepaintAll asks for it.
        if (hwndActiveDoc == doc || fRepaintAll) {
            InvalidateRect(HWND(view.hwndPane1), nullptr, TRUE);
            InvalidateRect(HWND(view.hwndPane2), nullptr, TRUE);
        }
    }
    return RouteMessage(doc, doc, DCM_NEWPALETTE, 0, 0);
}

LRESULT OnUndo(HWND doc, WPARAM imageOnly)
{
    // Makes the tools box end a half-finished tool, as EndPendingTool does for the floating piece,
    // before the image changes.
    if (hwndToolsBox)
        SendMessage(hwndToolsBox, WM_TIMER, 0, 0);
    // A nonzero wParam takes back the image without telling the selection code.
    if (!imageOnly)
        QIV_SEL_QIVSELECTIONPROC(doc, doc, DCM_UNDO, 0, 0);
    UndoSwap(doc);
    // Comes after the swap, so that a floating piece is matched to the selection as it is now;
    // without a piece the message does nothing.
    SendMessage(doc, DCM_FLOATSYNC, 0, 0);
    return 0;
}

LRESULT OnSaveUndo(HWND doc, WPARAM wParam, LPARAM lParam, WORD extraFlags)
{
    const WORD flags = static_cast<WORD>((wParam & UNDOF_NOSELNOTIFY) | extraFlags);
    // With lParam the saved rectangle becomes the record. Without it a bare label is recorded, and
    // that label is UL_SELECTION whatever wParam says.
    if (lParam)
        return LRESULT(UndoSave(doc, flags | UNDO_RECT, wParam & UNDO_LABELMASK, lParam));
    return LRESULT(UndoSave(doc, flags | UNDO_LABEL, UL_SELECTION, 0));
}

LRESULT OnReplaceImage(HWND doc, WPARAM wParam, LPARAM image, WORD extraFlags)
{
    // The top two bits of wParam are undo flags and the bits of UNDO_LABELMASK the label. The
    // image handle is handed to UndoSave as the data of the record.
    const WORD flags = static_cast<WORD>((wParam & 0xC000) | extraFlags | UNDO_IMAGE);
    return LRESULT(UndoSave(doc, flags, wParam & UNDO_LABELMASK, image));
}

LRESULT OnCancel(HWND doc)
{
    SendMessage(doc, DCM_UNDO, 0, 0);
    // Undo alone would leave a record behind; discarding it keeps a second undo from bringing the
    // cancelled change back.
    UndoDiscard(doc);
    return 0;
}

LRESULT OnGetView(HWND doc, LPARAM buffer)
{
    if (buffer) {
        // Zeroed first, so a document without a record gives the sender zeros. The buffer must
        // have room for a whole DOCVIEWINFO.
        DOCVIEWINFO view{};
        GetDocView(doc, view);
        std::memcpy(reinterpret_cast<void*>(buffer), &view, sizeof view);
    }
    return 0;
}

LRESULT OnSetView(HWND doc, LPARAM buffer)
{
    if (buffer) {
        DOCVIEWINFO view{};
        std::memcpy(&view, reinterpret_cast<const void*>(buffer), sizeof view);
        // Replaces the whole record, handles included, so a sender that wants to change one field
        // has to start from DCM_GETVIEW.
        SetDocView(doc, view);
    }
    return 0;
}

} // namespace

// ---------------------------------------------------------------------------------------------------------------
// Window words and the view record

LRESULT RouteMessage(HWND doc, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Passing through LONG keeps the low 32 bits and extends the sign, so -1 is still -1 where
    // LRESULT is wider.
    return static_cast<LRESULT>(static_cast<LONG>(RouteToolMessage(doc, hwnd, message, wParam, lParam)));
}

MHANDLE GetDocImage(HWND doc)
{
    return static_cast<MHANDLE>(GetWindowLong(doc, DOCWL_IMAGE));
}

WORD GetDocFlags(HWND doc)
{
    return static_cast<WORD>(GetWindowWord(doc, DOCWW_FLAGS));
}

void SetDocFlags(HWND doc, WORD flags)
{
    SetWindowWord(doc, DOCWW_FLAGS, flags);
}

bool GetDocView(HWND doc, DOCVIEWINFO& view)
{
    const ViewLock lock(doc);
    // On false, view is left as the caller had it. On success it is a copy, and changes to it
    // count only after SetDocView.
    if (!lock)
        return false;
    view = *lock.operator->();
    return true;
}

void SetDocView(HWND doc, const DOCVIEWINFO& view)
{
    const ViewLock lock(doc);
    if (lock)
        *lock.operator->() = view;
}

void InitDocView(MHANDLE image, DOCVIEWINFO& view)
{
    // Any palette handle in view is overwritten, not deleted, so this is for a fresh record. The
    // palette made below belongs to the caller: OnDestroy deletes the one stored in a window,
    // FullScreenView its own.
    view = DOCVIEWINFO{};
    view.bHBar = 1;
    view.bVBar = 1;
    view.nZoom = 1;
    RefreshDocView(image, view);
}

void RefreshDocView(MHANDLE image, DOCVIEWINFO& view)
{
    // The view must own its palette or hold 0, because the old one is deleted here.
    if (view.hPalette)
        DeleteObject(HPALETTE(view.hPalette));
    view.hPalette = 0;
    IMGHEADEREXT h{};
    // If the header cannot be read, the former size and depth stay, while the palette is still
    // made anew.
    if (!IsFailure(QIV_MMS_GETIMGHEADEREXT(image, &h))) {
        view.cxImage = h.wWidth;
        view.cyImage = h.wHeight;
        view.bStoreBits = static_cast<BYTE>(h.wStoreBits);
        view.bBitsPixel = static_cast<BYTE>(h.wBitsPixel);
        view.bGray = (h.wFlags & IMGF_GRAY) ? 1 : 0;
    }
    view.hPalette = WORD(MakeViewPalette(image, view.wDisplayType));
}

bool GetDocPath(HWND doc, char* out, int size)
{
    const auto it = Paths().find(WORD(doc));
    // A path that does not fit with its terminator is refused, not shortened: a buffer of 260
    // takes at most 259 characters. On false, out is untouched.
    if (it == Paths().end() || it->second.empty() || static_cast<int>(it->second.size()) >= size)
        return false;
    std::memcpy(out, it->second.c_str(), it->second.size() + 1);
    return true;
}

void SetDocPath(HWND doc, LPCSTR path)
{
    // A null or empty path removes the entry, and GetDocPath then returns false for this document.
    if (path && *path)
        Paths()[WORD(doc)] = path;
    else
        Paths().erase(WORD(doc));
}

HWND GetMainPane(HWND doc)
{
    DOCVIEWINFO view{};
    if (!GetDocView(doc, view))
        return {};
    const HWND pane1 = HWND(view.hwndPane1);
    // Pane 1 is the main one if it is visible and shows the zoom in the view record; in any other
    // case pane 2 is returned, without a test of its own.
    if (static_cast<std::int16_t>(GetWindowWord(pane1, PANEWW_ZOOM)) == view.nZoom && IsWindowVisible(pane1))
        return pane1;
    return HWND(view.hwndPane2);
}

HWND GetOtherPane(HWND doc)
{
    DOCVIEWINFO view{};
    if (!GetDocView(doc, view))
        return {};
    const HWND pane1 = HWND(view.hwndPane1);
    // Picks the pane that does not show the record's zoom. A hidden one is returned as null, which
    // tells the caller that there is a single view.
    const HWND other =
        static_cast<std::int16_t>(GetWindowWord(pane1, PANEWW_ZOOM)) == view.nZoom ? HWND(view.hwndPane2) : pane1;
    return IsWindowVisible(other) ? other : HWND(0);
}

// ---------------------------------------------------------------------------------------------------------------

HWND CreateDocumentWindow(LPCSTR name, MHANDLE image)
{
    char title[160];
    if (name) {
        lstrcpyn(title, name, sizeof title);
    } else {
        wsprintf(title, "%s - %d", LoadResString(IDS_UNTITLED), untitledCounter);
        ++untitledCounter;
    }
    MDICREATESTRUCT mdi{};
    mdi.szClass = DOC_CLASS;
    mdi.szTitle = title;
    mdi.hOwner = hInstance;
    // The default placement is provisional, since OnCreate moves the window to its fitted place.
    mdi.x = mdi.y = mdi.cx = mdi.cy = CW_USEDEFAULT;
    mdi.style = WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_VSCROLL | WS_HSCROLL;
    mdi.lParam = LPARAM(image);
    const HWND doc = HWND(SendMessage(hwndClient, WM_MDICREATE, 0, reinterpret_cast<LPARAM>(&mdi)));
    // A null result means that the image still belongs to the caller; otherwise the window owns it
    // and frees it in OnDestroy.
    if (!doc || !IsWindow(doc))
        return {};
    // An image without a file counts as changed from the start, so closing it asks whether to
    // save.
    if (!name)
        SetDocFlags(doc, GetDocFlags(doc) | DOCF_MODIFIED | DOCF_UNTITLED);
    return doc;
}

bool AskSaveDocument(HWND doc)
{
    const WORD flags = GetDocFlags(doc);
    // True means that the caller may go on and close; an unchanged document needs no question.
    if (!(flags & DOCF_MODIFIED))
        return true;
    // The question names the document whole, however long its path.
    std::string title(static_cast<std::size_t>(GetWindowTextLength(doc)) + 1, '\0');
    // The string has one character more than the title, for the terminator that GetWindowText
    // writes.
    GetWindowText(doc, title.data(), static_cast<int>(title.size()));
    switch (_QIV_MISC_MPERROR(IDS_ASKSAVE, title.c_str())) {
    case IDCANCEL: return false;
    case IDYES:
        // A read-only file cannot be written back: its changes go to a new file.
        if ((flags & DOCF_UNTITLED) || (flags & DOCF_READONLY))
            return SaveAsCommand(doc);
        // The result of the save is passed on, so a failed or cancelled save keeps the document
        // open.
        return SaveCommand(doc);
    default: return true;
    }
}

extern "C" LRESULT QIVMDICHILDWNDPROC(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE: return OnCreate(hwnd, lParam);
    // Cleans up before routing, so the tool code gets WM_DESTROY when image, view record and
    // floating piece are already gone.
    case WM_DESTROY: OnDestroy(hwnd); return RouteMessage(hwnd, hwnd, message, wParam, lParam);
    case WM_MDIACTIVATE: return OnMdiActivate(hwnd, wParam, lParam);
    case WM_QUERYOPEN: return OnQueryOpen(hwnd, wParam, lParam);
    case WM_CLOSE: return OnClose(hwnd);
    case WM_QUERYENDSESSION: return AskSaveDocument(hwnd) ? 0 : 1;
    case WM_ERASEBKGND: return OnEraseBackground(hwnd, HDC(wParam));
    case WM_PAINT: return OnPaint(hwnd);
    case WM_PALETTECHANGED: InvalidateRect(hwnd, nullptr, TRUE); return 0;
    case WM_PAINTICON: return OnPaintIcon(hwnd);
    // Mouse messages of the document window itself go to the default procedure and bypass the tool
    // code behind RouteMessage.
    case WM_SETCURSOR:
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
    case WM_MBUTTONDBLCLK: return DefMDIChildProc(hwnd, message, wParam, lParam);
    case WM_RBUTTONUP: return OnRButtonUp(hwnd, wParam, lParam);
    // This message already carries screen coordinates, so the conversion made in OnRButtonUp is
    // not needed.
    case WM_NCRBUTTONUP: ToolsBoxOptions(lParam); return 0;
    case WM_SIZE: return OnSize(hwnd, wParam, lParam);
    case WM_HSCROLL: return OnDocScroll(hwnd, false, wParam, static_cast<short>(LOWORD(lParam)));
    case WM_VSCROLL: return OnDocScroll(hwnd, true, wParam, static_cast<short>(LOWORD(lParam)));
    case DCM_RELAYOUT: return OnRelayout(hwnd, lParam);
    case DCM_SCROLLBY: return ScrollDocBy(hwnd, wParam, lParam);
    case DCM_NEWPALETTE: return OnNewPalette(hwnd);
    case DCM_UNDO: return OnUndo(hwnd, wParam);
    case DCM_SAVEUNDO: return OnSaveUndo(hwnd, wParam, lParam, 0);
    case DCM_SAVEUNDO_NS: return OnSaveUndo(hwnd, wParam, lParam, UNDOF_NOSELNOTIFY);
    case DCM_INVALIDATE:
    case DCM_REDRAW: InvalidateDocPanes(hwnd, message, wParam, reinterpret_cast<const RECT*>(lParam)); return 0;
    case DCM_REPLACEIMAGE: return OnReplaceImage(hwnd, wParam, lParam, 0);
    case DCM_REPLACEIMAGE_KEEP: return OnReplaceImage(hwnd, wParam, lParam, UNDOF_KEEP);
    case DCM_CANCEL: return OnCancel(hwnd);
    case DCM_COPYRECT: return LRESULT(CopyImageRect(GetDocImage(hwnd), reinterpret_cast<const RECT*>(lParam)));
    case DCM_GETVIEW: return OnGetView(hwnd, lParam);
    case DCM_SETVIEW: return OnSetView(hwnd, lParam);
    case DCM_SAVECOLORTABLE:
        // A zero wParam stands for the default label, UL_PALETTE.
        return LRESULT(UndoSave(hwnd, UNDO_COLORTABLE, wParam ? WORD(wParam & UNDO_LABELMASK) : UL_PALETTE, 0));
    case DCM_GETFLOAT:
    case DCM_SETFLOAT:
    case DCM_FLOATLIFT:
    case DCM_FLOATDELETE:
    case DCM_FLOATMERGE:
    case DCM_FLOATSYNC:
    case DCM_FLOATUPDATE:
    case DCM_FLOATUPDATE2:
    case DCM_SAVEFLOATRECT: return OnFloatMessage(hwnd, message, wParam, lParam);
    default: return RouteMessage(hwnd, hwnd, message, wParam, lParam);
    }
}
