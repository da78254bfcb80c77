// The frame window: it makes and lays out the tools box, the palette window, the status bar and the MDI client,
// hands menu and accelerator commands to the dispatcher, queues the files to open, keeps its place in the
// clipboard-viewer chain and closes the program once every document agreed.
#include "frame.h"

#include "commands.h"
#include "document.h"
#include "jpeg_commands.h"
#include "menu_state.h"
#include "neighbours.h"
#include "palette_window.h"
#include "program.h"
#include "settings.h"
#include "status_bar.h"
#include "toolbox.h"

#include "qivmisc.h"

#include <windows.h>

#include <cstring>

HMENU hMenuFrame;
// Set once in OnCreate. OnSize takes this height off the bottom of the frame.
int cyStatusBar;
int cxVBar;
int cyHBar;
UINT cfQIVMask;
// The client's area as it was just before the frame was last minimised; OnSysCommand fills it.
RECT rcClientIconic;

namespace {

constexpr DWORD kPanelStyle = WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_CAPTION;
// With 128 bytes a slot, the queue block takes 94 * 128 = 12032 bytes, and a name can have 127
// characters and its zero.
constexpr int kQueueSlots = 94;
constexpr std::size_t kQueueSlotSize = 128;

// The client's own window procedure, to which MDICLIENTSUBPROC hands every message on.
WNDPROC pfnClientProc;
HWND hwndNextViewer;
// Raised by WM_CANCELMODE and lowered by the next deactivation of the frame, in OnActivate.
BOOL fCancelMode;

// Slot 0 is the file being opened and the others wait behind it. The block exists only while there
// are names to open, and it is kept unlocked between accesses.
struct OpenQueue {
    HGLOBAL block{};
    int count = 0;
} openQueue;

SIZE WindowSizeFor(int clientWidth, int clientHeight, DWORD style)
{
    // AdjustWindowRect moves the left and top edges below zero, so the size is a difference of
    // edges. With a border of 1 and a caption of 19, a client of 100 by 50 gives {-1, -20, 101,
    // 51}, which is 102 by 71.
    RECT r{0, 0, clientWidth, clientHeight};
    AdjustWindowRect(&r, style, FALSE);
    return {r.right - r.left, r.bottom - r.top};
}

// The MDI client's window menu: the popup that holds Close All.
HMENU WindowMenu(HMENU bar)
{
    // A negative position means that no popup holds the command; the client then gets a null
    // window menu.
    const int position = QIV_MISC_FINDMENUOFFSET(bar, IDM_CLOSEALL);
    return position < 0 ? HMENU{} : GetSubMenu(bar, position);
}

LRESULT OnCreate(HWND hwnd)
{
    hwndFrame = hwnd;
    hMenuFrame = GetMenu(hwnd);
    cyStatusBar = GetSystemMetrics(SM_CYMENU) + 6 * GetSystemMetrics(SM_CYBORDER);
    cxVBar = GetSystemMetrics(SM_CXVSCROLL) - 1;
    cyHBar = GetSystemMetrics(SM_CYHSCROLL) - 1;

    const SIZE tools =
        WindowSizeFor(kToolsBoxClientWidth, kToolsBoxClientHeight, WS_CHILD | WS_CLIPCHILDREN | WS_CAPTION);
    const SIZE palette =
        WindowSizeFor(kPaletteClientWidth, kPaletteClientHeight, WS_CHILD | WS_CLIPCHILDREN | WS_CAPTION);
    // The tools box and the palette window set hwndToolsBox and hwndPalette themselves.
    CreateWindow(TOOLSBOX_CLASS, LoadResString(IDS_TOOLSTITLE), kPanelStyle, 0, 0, tools.cx, tools.cy, hwnd,
                 HMENU(IDW_TOOLSBOX), hInstance, nullptr);
    CreateWindow(PALETTE_CLASS, LoadResString(IDS_PALETTETITLE), kPanelStyle | WS_SYSMENU, 0, 0, palette.cx, palette.cy,
                 hwnd, HMENU(IDW_PALETTE), hInstance, nullptr);
    // The status bar and the client get their places at the first WM_SIZE.
    CreateWindow(STATUSBAR_CLASS, nullptr, WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, 1, 1, 10, 10, hwnd,
                 HMENU(IDW_STATUSBAR), hInstance, nullptr);
    // The MDI client lists its children in this menu and numbers them upward from IDM_WINDOWCHILD.
    CLIENTCREATESTRUCT ccs{WindowMenu(hMenuFrame), IDM_WINDOWCHILD};
    hwndClient =
        CreateWindow("MDICLIENT", nullptr, WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_VSCROLL | WS_HSCROLL, 0, 0,
                     0, 0, hwnd, HMENU(IDW_MDICLIENT), hInstance, &ccs);
    // Returning -1 from WM_CREATE makes the creation of the frame fail.
    if (!hwndClient)
        return -1;

    if (hwndToolsBox)
        ShowWindow(hwndToolsBox, SW_HIDE);
    if (hwndPalette)
        ShowWindow(hwndPalette, SW_HIDE);
    // The bar must be shown before the WM_SIZE below, because OnSize leaves room for it only when
    // its visible style is set.
    if (hwndStatus)
        ShowWindow(hwndStatus, SW_SHOW);
    RECT client;
    GetClientRect(hwnd, &client);
    SendMessage(hwnd, WM_SIZE, SIZE_RESTORED, MAKELONG(client.right, client.bottom));
    ShowWindow(hwndClient, SW_SHOW);

    // The client is subclassed only once it exists and is laid out; MDICLIENTSUBPROC depends on
    // the procedure saved here.
    pfnClientProc = SetWindowProc(hwndClient, MDICLIENTSUBPROC);
    QIV_JPEGInit();
    SetMenuBarState(HWND{});
    cfQIVMask = RegisterClipboardFormat("QIVMask");
    // A WM_DRAWCLIPBOARD that arrives before this call returns finds hwndNextViewer still null and
    // is not passed on.
    hwndNextViewer = SetClipboardViewer(hwnd);
    return 0;
}

LRESULT OnSize(int cx, int cy)
{
    // The bar's own style: while the frame is still hidden no child of it counts as visible.
    const bool statusShown = hwndStatus && (GetWindowLong(hwndStatus, GWL_STYLE) & WS_VISIBLE);
    // With cy 480 and a shown bar of 26, the client is 454 high and the bar starts at y 454. With
    // the bar hidden the client gets all 480.
    if (hwndClient)
        MoveWindow(hwndClient, 0, 0, cx, statusShown ? cy - cyStatusBar : cy, TRUE);
    // The bar is moved even while hidden, so it is in place when it is shown.
    if (hwndStatus)
        MoveWindow(hwndStatus, 0, cy - cyStatusBar, cx, cyStatusBar, TRUE);
    RECT r;
    // GetWindowRect gives screen coordinates, so only differences are used: the panel keeps its
    // size and moves to the top right corner.
    if (hwndToolsBox) {
        GetWindowRect(hwndToolsBox, &r);
        MoveWindow(hwndToolsBox, cx - (r.right - r.left), 0, r.right - r.left, r.bottom - r.top, TRUE);
    }
    if (hwndPalette) {
        GetWindowRect(hwndPalette, &r);
        const int height = r.bottom - r.top;
        // The palette window sits in the bottom right corner. The height of the status bar is left
        // free below it whether or not the bar is shown.
        MoveWindow(hwndPalette, cx - (r.right - r.left), cy - cyStatusBar - height, r.right - r.left, height, TRUE);
    }
    return 0;
}

LRESULT OnDestroy(HWND hwnd)
{
    StopFrameTimer();
    FreePrintParameters();
    // The frame must leave the chain while its handle is still valid, naming its successor so that
    // the remaining viewers stay linked.
    ChangeClipboardChain(hwnd, hwndNextViewer);
    if (fTwainOpen)
        EndTwainSession(hwnd);
    FreeJpegDefaults();
    WriteSettings(hwnd);
    PostQuitMessage(0);
    return 0;
}

LRESULT OnActivate(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    const LRESULT result = DefFrameProc(hwnd, hwndClient, WM_ACTIVATE, wParam, lParam);
    fFrameInactive = wParam == WA_INACTIVE;
    // This runs only for the first deactivation after a WM_CANCELMODE. The low word of lParam is
    // the window being activated, and it is shown if there is one.
    if (wParam == WA_INACTIVE && fCancelMode) {
        fCancelMode = FALSE;
        const HWND other{static_cast<WORD>(LOWORD(lParam))};
        if (other)
            ShowWindow(other, SW_SHOW);
    }
    return result;
}

// Serves WM_CANCELMODE as well as WM_PALETTECHANGED. Mode 1 reaches the documents and their child
// windows; the palette window is a child of the frame, so it is sent the message separately.
LRESULT OnPaletteChanged(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (hwndActiveDoc)
        BroadcastToDocuments(message, wParam, lParam, 1);
    if (hwndPalette)
        SendMessage(hwndPalette, message, wParam, lParam);
    return 0;
}

// A double click on the maximised child's control-menu box at the left of the menu bar closes the child.
LRESULT OnMenuBarDoubleClick(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    BOOL maximized = FALSE;
    // The low word of the answer is the active child; it is null when no document is open.
    const HWND child{static_cast<WORD>(LOWORD(SendMessage(hwndClient, WM_MDIGETACTIVE, 0, 0)))};
    if (child)
        maximized = IsZoomed(child);
    if (wParam == HTMENU && maximized) {
        RECT frame;
        GetWindowRect(hwnd, &frame);
        const int left = frame.left + GetSystemMetrics(SM_CXFRAME);
        const int top = frame.top + GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYFRAME);
        // With the frame at 0,0, a border of 4, a caption of 20 and a button size of 18, the box
        // is {4, 24, 22, 42}. PtInRect leaves out the right and bottom edges.
        const RECT box{left, top, left + GetSystemMetrics(SM_CXSIZE), top + GetSystemMetrics(SM_CYSIZE)};
        // The casts to short keep the sign of coordinates left of or above the screen origin.
        const POINT at{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
        if (PtInRect(&box, at)) {
            SendMessage(child, WM_SYSCOMMAND, SC_CLOSE, 0);
            return 0;
        }
    }
    return DefFrameProc(hwnd, hwndClient, WM_NCLBUTTONDBLCLK, wParam, lParam);
}

LRESULT OnSysCommand(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    // Windows uses the low four bits of a system command itself, so they are masked off before the
    // comparison. The area is read before DefFrameProc minimises the frame and the client shrinks.
    if ((wParam & 0xFFF0) == SC_MINIMIZE && hwndClient)
        GetClientRect(hwndClient, &rcClientIconic);
    return DefFrameProc(hwnd, hwndClient, WM_SYSCOMMAND, wParam, lParam);
}

LRESULT OnDropFiles(WPARAM wParam)
{
    // The drag functions are called through pointers, and only when hShell is set.
    if (!hShell)
        return 0;
    const HDROP drop{static_cast<WORD>(wParam)};
    const UINT count = pfnDragQueryFile(drop, 0xFFFF, nullptr, 0);
    {
        WaitCursor wait;
        // Names are sent from last to first: of three files, index 2 goes first and index 0 last.
        for (UINT i = count; i-- > 0;) {
            char name[kQueueSlotSize];
            // A name too long for a slot is not opened cut short.
            if (pfnDragQueryFile(drop, i, nullptr, 0) >= sizeof name)
                continue;
            pfnDragQueryFile(drop, i, name, sizeof name);
            // OnOpenFile copies the name into its queue, so this local buffer may be reused for
            // the next file.
            SendMessage(hwndFrame, FRM_OPENFILE, 0, reinterpret_cast<LPARAM>(name));
        }
    }
    // The drop handle is released only after its last name has been read.
    pfnDragFinish(drop);
    return 0;
}

LRESULT OnDrawClipboard(WPARAM wParam, LPARAM lParam)
{
    // The notice goes down the viewer chain first; dropping it would cut off the viewers behind
    // the frame.
    if (hwndNextViewer)
        SendMessage(hwndNextViewer, WM_DRAWCLIPBOARD, wParam, lParam);
    if (!hwndActiveDoc)
        SetMenuBarState(HWND{});
    return 0;
}

LRESULT OnChangeClipboardChain(WPARAM wParam, LPARAM lParam)
{
    // If the window leaving the chain is the frame's own successor, the one after it takes its
    // place. Otherwise the message travels on until it reaches the viewer concerned.
    if (HWND{static_cast<WORD>(wParam)} == hwndNextViewer)
        hwndNextViewer = HWND{static_cast<WORD>(LOWORD(lParam))};
    else if (hwndNextViewer)
        SendMessage(hwndNextViewer, WM_CHANGECBCHAIN, wParam, lParam);
    return 0;
}

LRESULT OnQueryNewPalette()
{
    if (!hwndActiveDoc)
        return 0;
    RealizeDocumentPalette(hwndActiveDoc);
    // A nonzero answer tells Windows that a palette was realised.
    return static_cast<LRESULT>(hwndActiveDoc.value());
}

// Opens are serialised: a name that arrives while another file opens (its dialogs and message boxes let
// messages through) is appended, and the outermost call opens the names in turn.
LRESULT OnOpenFile(LPARAM lParam)
{
    const char* name = reinterpret_cast<const char*>(lParam);
    if (!name)
        return 0;
    if (openQueue.count == 0) {
        openQueue.block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, kQueueSlots * kQueueSlotSize);
        if (!openQueue.block)
            return 0;
    }
    // When all 94 slots are taken the new name is dropped without a message.
    if (openQueue.count == kQueueSlots)
        return 0;
    {
        char* slots = static_cast<char*>(GlobalLock(openQueue.block));
        lstrcpyn(slots + openQueue.count * kQueueSlotSize, name, kQueueSlotSize);
        GlobalUnlock(openQueue.block);
    }
    // The name is already copied, so a sender in another task can be let go before the slow
    // loading starts; its pointer must not be used after this.
    if (InSendMessage())
        ReplyMessage(0);
    // The first call sees 0 and goes on to the loop. A call nested in an open sees at least 1,
    // leaves its name queued and returns.
    if (openQueue.count++ != 0)
        return 0;
    while (openQueue.count > 0) {
        // The name is opened from a local copy, so the block is not locked while nested calls
        // append to it.
        char next[kQueueSlotSize];
        char* slots = static_cast<char*>(GlobalLock(openQueue.block));
        std::memcpy(next, slots, kQueueSlotSize);
        GlobalUnlock(openQueue.block);
        OpenFileByName(hwndFrame, next);
        slots = static_cast<char*>(GlobalLock(openQueue.block));
        // The finished name leaves only now, so the count stays above zero during the open. It is
        // read again here and includes names added meanwhile: with three queued, 2 * 128 = 256
        // bytes move down, with one, none.
        std::memmove(slots, slots + kQueueSlotSize, (openQueue.count - 1) * kQueueSlotSize);
        GlobalUnlock(openQueue.block);
        --openQueue.count;
    }
    GlobalFree(openQueue.block);
    openQueue.block = {};
    return 0;
}

// The frame's work under way: commands, opens, closings and the end of the session. Their dialogs, message boxes
// and progress loops let further messages through, so that one may arrive while another is still running.
int workUnderWay = 0;

// Counts the message for as long as the object lives, whichever way the handler returns. Copying
// is barred because a copy would lower the count without having raised it.
class FrameWork {
public:
    FrameWork() { ++workUnderWay; }
    ~FrameWork() { --workUnderWay; }
    FrameWork(const FrameWork&) = delete;
    FrameWork& operator=(const FrameWork&) = delete;
};

// These messages can run long and let others in, so CloseFrame has to know of them. Sizing,
// painting and the like are not counted.
bool IsFrameWork(UINT message)
{
    switch (message) {
    case WM_COMMAND:
    case WM_CLOSE:
    case WM_QUERYENDSESSION:
    case WM_DROPFILES:
    case FRM_OPENFILE:
    case FRM_ACQUIRED: return true;
    default: return false;
    }
}

LRESULT FrameProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

} // namespace

void CloseFrame(HWND frame)
{
    // A close that arrives inside other work of the frame waits for that work to end: the frame and the
    // documents would go from under it, and its loop would run on in a program that has ended.
    if (workUnderWay > 1) {
        MessageBeep(0);
        return;
    }
    // One document that refuses leaves the frame and its documents as they are.
    if (AskSaveAllDocuments()) {
        CreateRulerFonts(FALSE);
        DestroyWindow(frame);
    }
}

int QueuedFileCount()
{
    // Includes the file being opened now, which keeps its slot until its open ends.
    return openQueue.count;
}

extern "C" LRESULT QIVFRAMEWNDPROC(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!IsFrameWork(message))
        return FrameProc(hwnd, message, wParam, lParam);
    const FrameWork work;
    return FrameProc(hwnd, message, wParam, lParam);
}

namespace {

LRESULT FrameProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE: return OnCreate(hwnd);
    case WM_SIZE: return OnSize(LOWORD(lParam), HIWORD(lParam));
    case WM_DESTROY: return OnDestroy(hwnd);
    case WM_CLOSE: CloseFrame(hwnd); return 0;
    // The result of asking the documents is the answer to Windows: FALSE keeps the session from
    // ending.
    case WM_QUERYENDSESSION: BringWindowToTop(hwnd); return AskSaveAllDocuments();
    case WM_ACTIVATE: return OnActivate(hwnd, wParam, lParam);
    // The flag is set for OnActivate before the message goes on to the documents and the palette
    // window.
    case WM_CANCELMODE: fCancelMode = TRUE; return OnPaletteChanged(message, wParam, lParam);
    case WM_PALETTECHANGED: return OnPaletteChanged(message, wParam, lParam);
    case WM_NCLBUTTONDBLCLK: return OnMenuBarDoubleClick(hwnd, wParam, lParam);
    case WM_COMMAND: return DispatchCommand(hwnd, wParam, lParam);
    case WM_SYSCOMMAND: return OnSysCommand(hwnd, wParam, lParam);
    case WM_TIMER: FrameTimerTick(); return 0;
    case WM_INITMENUPOPUP: InitMenuPopup(HMENU{wParam}); return 0;
    case WM_MENUSELECT: ShowMenuHelp(wParam, LOWORD(lParam), HMENU{static_cast<WORD>(HIWORD(lParam))}); return 0;
    case WM_DROPFILES: return OnDropFiles(wParam);
    case WM_DRAWCLIPBOARD: return OnDrawClipboard(wParam, lParam);
    case WM_CHANGECBCHAIN: return OnChangeClipboardChain(wParam, lParam);
    case WM_QUERYNEWPALETTE: return OnQueryNewPalette();
    case FRM_OPENFILE: return OnOpenFile(lParam);
    case FRM_ACQUIRED: OnAcquired(wParam, lParam); return 0;
    default: return DefFrameProc(hwnd, hwndClient, message, wParam, lParam);
    }
}

} // namespace

extern "C" LRESULT MDICLIENTSUBPROC(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // A right button release with neither other button held acts as a command for the current
    // tool, provided a document and the tools box exist.
    if (message == WM_RBUTTONUP && !(wParam & (MK_LBUTTON | MK_MBUTTON)) && hwndActiveDoc && hwndToolsBox) {
        POINT at{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
        // The tools box gets the point in screen coordinates, packed into lParam.
        ClientToScreen(hwnd, &at);
        SendMessage(hwndToolsBox, WM_COMMAND, CurrentToolIndex(), MAKELONG(at.x, at.y));
    } else if (message == WM_DROPFILES) {
        SendMessage(hwndFrame, message, wParam, lParam);
    }
    return CallWindowProc(pfnClientProc, hwnd, message, wParam, lParam);
}

BOOL AskSaveAllDocuments()
{
    for (HWND child = GetWindow(hwndClient, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        if (GetWindow(child, GW_OWNER))
            continue; // an icon title
        // Here a nonzero answer from a document means no, the reverse of what WM_QUERYENDSESSION
        // means to Windows. The first refusal ends the round, so later documents are not asked.
        // With no documents the result is TRUE.
        if (SendMessage(child, WM_QUERYENDSESSION, 0, 0))
            return FALSE;
    }
    return TRUE;
}

// Destroys the documents without asking, so any question about saving must come before the call.
// The client is left hidden.
void CloseAllDocuments()
{
    ShowWindow(hwndClient, SW_HIDE);
    for (;;) {
        // Each round starts again from the first child, because the window just destroyed cannot
        // be used to find the next. Owned windows are icon titles and are passed over.
        HWND child = GetWindow(hwndClient, GW_CHILD);
        while (child && GetWindow(child, GW_OWNER))
            child = GetWindow(child, GW_HWNDNEXT);
        if (!child)
            break;
        SendMessage(hwndClient, WM_MDIDESTROY, child.value(), 0);
    }
}

// Mode 0 reaches the documents, mode 1 the documents and then their direct children, mode 2 the
// children alone. The walk starts at the active document and follows the sibling order downward,
// so without an active document nothing is sent.
LRESULT BroadcastToDocuments(UINT message, WPARAM wParam, LPARAM lParam, int mode)
{
    for (HWND doc = hwndActiveDoc; doc; doc = GetWindow(doc, GW_HWNDNEXT)) {
        char className[16];
        GetClassName(doc, className, sizeof className);
        // The class name tells documents from icon titles and other siblings; the comparison
        // ignores case.
        if (lstrcmpi(className, "qivchild") != 0)
            continue;
        if (mode == 0 || mode == 1)
            SendMessage(doc, message, wParam, lParam);
        if (mode == 1 || mode == 2)
            for (HWND child = GetWindow(doc, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
                SendMessage(child, message, wParam, lParam);
    }
    return 0;
}
