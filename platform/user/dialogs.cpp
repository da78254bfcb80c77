// The dialog manager: dialogs made from templates, modal (nested too) and modeless; the keyboard interface of
// IsDialogMessage (Tab, arrows, mnemonics, Enter, Escape, the default button) and the dialog item functions.
#include "export_guard.h"
#include "messages.h"
#include "nonclient.h"

#include "win/kernel.h"
#include "win/module.h"
#include "win/testing.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string>

namespace user {
namespace {

// A template that names no class of its own gets this one, whose window procedure forwards
// straight to DefDlgProc.
constexpr char kDialogClass[] = "#32770";

// The per-dialog state behind a window. CreateDialogIndirectParam allocates it, DefDlgProc ties it
// to the window through Window::dialog during creation, and WM_NCDESTROY deletes it. A pointer to
// it must therefore not be used after a call that can destroy the window, unless IsWindow is
// checked first.
struct Dialog {
    DLGPROC proc = nullptr;
    int result = 0;
    // Set by EndDialog and polled by the modal loop; the window itself still exists when this
    // turns true.
    bool ended = false;
    // Set after creation returns, so it is still false while the dialog procedure handles
    // WM_INITDIALOG.
    bool modal = false;
    bool disabledOwner = false; // its DialogBox disabled the owner, which EndDialog enables again
    HFONT font;
    // True when the font was created for this dialog and must be deleted with it; the shared
    // system font must not be.
    bool ownFont = false;
    // Pixel size of the font's average character. Four horizontal dialog units make one baseX,
    // eight vertical units one baseY.
    int baseX = 6;
    int baseY = 13;
    // The control that had the focus when the dialog was deactivated or hidden; it is checked with
    // IsWindow and IsChild before use, since it may have gone meanwhile.
    HWND savedFocus;
    // What DefDlgProc returns for most messages the dialog procedure reports as handled, because
    // the procedure's own return value is just a yes or no.
    LRESULT msgResult = 0;
    // The default push button's id, kept apart from the looks: a focused push button looks the default
    // only while it has the focus.
    WORD defId = 0;
    // Tells an id that was really recorded from the initial 0; until it is set, DM_GETDEFID
    // searches the buttons instead.
    bool hasDefId = false;
};

// value * numerator / denominator, rounded to the nearest.
int Scale(int value, int numerator, int denominator)
{
    if (denominator == 0)
        return 0;
    // The product is formed in 64 bits so that it cannot overflow before the division.
    long long p = static_cast<long long>(value) * numerator;
    // Division truncates toward zero, so the half takes the sign of the quotient and both signs
    // round alike: 3 * 6 / 4 gives (18 + 2) / 4 = 5, and -3 gives (-18 - 2) / 4 = -5.
    long long half = (p >= 0) == (denominator > 0) ? denominator / 2 : -denominator / 2;
    return static_cast<int>((p + half) / denominator);
}

// The record of the dialog being created, until its window exists.
Dialog* creating = nullptr;

// Returns null for a window that is gone and for one that is no dialog, so callers can use it as
// the test for both.
Dialog* DialogOf(HWND hwnd)
{
    Window* w = W(hwnd);
    return w && w->dialog ? reinterpret_cast<Dialog*>(w->dialog) : nullptr;
}

// Upper case lets callers compare class names without regard to case, as window class names are
// matched.
std::string ClassName(HWND hwnd)
{
    char name[64] = {};
    GetClassName(hwnd, name, sizeof name);
    for (char& c : name)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return name;
}

// Asks a control which keys it wants and what kind it is. With a message the control can answer
// for that one key; with null it gives its general answer.
UINT DlgCode(HWND control, const MSG* msg)
{
    return static_cast<UINT>(SendMessage(control, WM_GETDLGCODE, msg ? msg->wParam : 0, reinterpret_cast<LPARAM>(msg)));
}

// Goes by the answer to WM_GETDLGCODE and not by the class, so a custom control that answers like
// a push button is treated as one.
bool IsPushButton(HWND control, UINT code)
{
    (void)control;
    return (code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) != 0;
}

// The dialog's direct child that holds `hwnd`.
HWND ControlOf(HWND dialog, HWND hwnd)
{
    // The message or focus window may lie deeper, such as the edit field inside a combo box, so
    // this climbs until the parent is the dialog.
    while (IsWindow(hwnd) && GetParent(hwnd) != dialog) {
        // GetParent of a window without WS_CHILD gives its owner, not a container, so the climb
        // stops here with no control found.
        if (!(W(hwnd)->style & WS_CHILD))
            return {};
        hwnd = GetParent(hwnd);
    }
    return IsWindow(hwnd) ? hwnd : HWND{};
}

// The packed range runs from 0 to 0xFFFF, start in the low word and end in the high word. Controls
// that don't report DLGC_HASSETSEL are left alone.
void SelectAllIfEdit(HWND control)
{
    if (DlgCode(control, nullptr) & DLGC_HASSETSEL)
        SendMessage(control, EM_SETSEL, 0, MAKELPARAM(0, 0xFFFF));
}

// The default push button looks the part: the focused push button while it has the focus, else the dialog's
// default one.
void UpdateDefaultLook(HWND dialog, HWND focused)
{
    // Asked by message, so that the dialog procedure can answer for itself. The answer has to be
    // taken before the loop below changes styles, because DM_GETDEFID may search by looks: with OK
    // as default and Cancel just focused, a later search would find Cancel and OK would not get
    // its look back.
    LRESULT def = SendMessage(dialog, DM_GETDEFID, 0, 0);
    WORD defId = HIWORD(static_cast<DWORD>(def)) == DC_HASDEFID ? LOWORD(static_cast<DWORD>(def)) : 0;
    // Before the focus first changes the looks, the default is still the template's: keep it.
    if (Dialog* record = DialogOf(dialog); record && !record->hasDefId && defId) {
        record->defId = defId;
        record->hasDefId = true;
    }
    bool focusIsPush = focused && IsPushButton(focused, DlgCode(focused, nullptr));
    Window* d = W(dialog);
    if (!d)
        return;
    for (HWND c : d->children) {
        UINT code = DlgCode(c, nullptr);
        if (!IsPushButton(c, code))
            continue;
        bool shouldBeDefault = focusIsPush ? c == focused : GetDlgCtrlID(c) == defId;
        bool isDefault = (code & DLGC_DEFPUSHBUTTON) != 0;
        // The style is sent just to buttons whose look changes, which spares the others a redraw.
        if (shouldBeDefault != isDefault)
            SendMessage(c, BM_SETSTYLE, shouldBeDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON, TRUE);
    }
}

// Moves the focus and then the default look, in that order. Code in this dialog manager that moves
// the focus to a control goes through here, so the two stay in step.
void FocusControl(HWND dialog, HWND control)
{
    if (!IsWindow(control))
        return;
    SetFocus(control);
    UpdateDefaultLook(dialog, control);
}

void Click(HWND dialog, HWND control)
{
    UINT code = DlgCode(control, nullptr);
    // A disabled control is neither clicked nor reported to the dialog.
    if (!IsWindowEnabled(control))
        return;
    // Buttons get mouse messages, so that a check box or radio button changes its own state and
    // sends its own notification. The point (1, 1) lies inside the button, so the release counts
    // as a click.
    if (code & DLGC_BUTTON || IsPushButton(control, code) || (code & DLGC_RADIOBUTTON)) {
        // A press and release makes the button do what a click does.
        SendMessage(control, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(1, 1));
        SendMessage(control, WM_LBUTTONUP, 0, MAKELPARAM(1, 1));
        return;
    }
    // Other controls would not turn mouse messages into a click, so the dialog is told directly.
    SendMessage(dialog, WM_COMMAND, static_cast<WPARAM>(GetDlgCtrlID(control)),
                MAKELPARAM(control.value(), BN_CLICKED));
}

// Returns the upper-case letter after the first single '&', or 0 if there is none. In "Save &&
// E&xit" the pair is skipped as a literal ampersand and the result is 'X'. A lone '&' at the very
// end marks nothing.
char MnemonicOf(const std::string& text)
{
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != '&')
            continue;
        if (text[i + 1] == '&') {
            ++i;
            continue;
        }
        return static_cast<char>(std::toupper(static_cast<unsigned char>(text[i + 1])));
    }
    return 0;
}

// A mnemonic: a button is clicked; a label passes the focus to the next control that takes it.
bool HandleMnemonic(HWND dialog, char ch)
{
    Window* d = W(dialog);
    if (!d)
        return false;
    char up = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    // A copy, because the messages sent below run control and dialog code that may add, remove or
    // reorder children. For the same reason each handle is looked up again through W.
    std::vector<HWND> list = d->children;
    for (std::size_t i = 0; i < list.size(); ++i) {
        HWND c = list[i];
        Window* cw = W(c);
        if (!cw || !(cw->style & WS_VISIBLE))
            continue;
        // With this style a static shows '&' as plain text, so its text holds no mnemonic.
        if ((cw->style & 0x80) && ClassName(c) == "STATIC") // SS_NOPREFIX
            continue;
        if (MnemonicOf(cw->text) != up)
            continue;
        UINT code = DlgCode(c, nullptr);
        // Labels are tested before the disabled check, so a disabled label still passes the focus
        // on.
        if (code & DLGC_STATIC) {
            for (std::size_t k = i + 1; k < list.size(); ++k) {
                Window* n = W(list[k]);
                if (n && (n->style & WS_VISIBLE) && !(n->style & WS_DISABLED) &&
                    !(DlgCode(list[k], nullptr) & DLGC_STATIC)) {
                    FocusControl(dialog, list[k]);
                    SelectAllIfEdit(list[k]);
                    return true;
                }
            }
            // The key counts as used even when no later control can take the focus.
            return true;
        }
        // A disabled control does not use up the key; a later control with the same letter still
        // gets its chance.
        if (cw->style & WS_DISABLED)
            continue;
        if (code & (DLGC_BUTTON | DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON | DLGC_RADIOBUTTON)) {
            FocusControl(dialog, c);
            Click(dialog, c);
        } else {
            FocusControl(dialog, c);
            SelectAllIfEdit(c);
        }
        return true;
    }
    return false;
}

// Builds the font the template asks for, or falls back to the system font. `own` tells the caller
// whether the result has to be deleted.
HFONT DialogFont(const win::DialogTemplate& t, bool& own)
{
    own = false;
    if (t.faceName && t.pointSize) {
        HDC screen = GetDC({});
        // Points are 1/72 inch, so 8 points at 96 pixels per inch give 768 / 72, rounded to 11.
        // The negative sign makes CreateFont take it as character height without the internal
        // leading.
        int height = -Scale(t.pointSize, GetDeviceCaps(screen, LOGPIXELSY), 72);
        ReleaseDC({}, screen);
        HFONT f = CreateFont(height, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                             DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, t.faceName);
        if (f) {
            own = true;
            return f;
        }
    }
    return SystemFont();
}

void BaseUnits(HFONT font, int& x, int& y)
{
    HDC dc = CreateCompatibleDC({});
    HGDIOBJ old = SelectObject(dc, font);
    TEXTMETRIC tm{};
    GetTextMetrics(dc, &tm);
    static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    SIZE s{};
    GetTextExtentPoint(dc, kAlphabet, 52, &s);
    // The old font goes back before the DC is deleted, so that the measured font is no longer
    // selected anywhere here and its owner can delete it later.
    SelectObject(dc, old);
    DeleteDC(dc);
    // The text has 52 letters, so dividing by 26 gives twice the average width; adding 1 and
    // halving rounds it. A width of 338 gives 13, then 14 / 2 = 7. If measuring fails, the
    // defaults 6 and 13 stand in.
    x = s.cx > 0 ? (s.cx / 26 + 1) / 2 : 6;
    y = tm.tmHeight > 0 ? tm.tmHeight : 13;
}

// With no control to start from, the forward search begins at the first child. The result is null
// if no child is a visible, enabled tab stop.
HWND FirstTabStop(HWND dialog)
{
    return GetNextDlgTabItem(dialog, {}, FALSE);
}

LRESULT DialogWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    return DefDlgProc(hwnd, message, wParam, lParam);
}

} // namespace

// CS_GLOBALCLASS makes the class usable by other modules, and DLGWINDOWEXTRA reserves the extra
// window bytes a dialog class must have. It has to run before the first dialog that uses the
// default class.
void RegisterDialogClass()
{
    WNDCLASS wc{};
    wc.style = CS_GLOBALCLASS | CS_SAVEBITS;
    wc.lpfnWndProc = &DialogWindowProc;
    wc.cbWndExtra = DLGWINDOWEXTRA;
    wc.hCursor = LoadCursor({}, IDC_ARROW);
    wc.lpszClassName = kDialogClass;
    RegisterClass(&wc);
}

} // namespace user

// False again as soon as EndDialog was called, although the window lives on until the modal loop
// destroys it.
bool win::testing::IsModalDialog(HWND window)
{
    const user::Dialog* d = user::DialogOf(window);
    return d && d->modal && !d->ended;
}

using namespace user;

// The common path of the dialog creating functions: measure the font, create the hidden window,
// then the controls, send WM_INITDIALOG, place the focus and show the window if the template asks
// for it. It returns null on a null template, on failure, or when the dialog was destroyed along
// the way.
HWND CreateDialogIndirectParam(HINSTANCE instance, const win::DialogTemplate* t, HWND owner, DLGPROC proc, LPARAM param)
{
    return edge::Guarded(
        [&]() -> HWND {
            if (!t)
                return {};
            Desktop();
            auto* d = new Dialog;
            d->proc = proc;
            d->font = DialogFont(*t, d->ownFont);
            // Has to come before the first use of du, which converts with these units. With units
            // of 6 by 13, a template size of 100 by 50 becomes 150 by 81 pixels.
            BaseUnits(d->font, d->baseX, d->baseY);
            auto du = [&](int v, bool vertical) { return Scale(v, vertical ? d->baseY : d->baseX, vertical ? 8 : 4); };

            DWORD style = t->style;
            DWORD exStyle = 0;
            if (style & DS_MODALFRAME)
                exStyle |= WS_EX_DLGMODALFRAME;
            if (!(style & WS_CHILD))
                style |= WS_CLIPSIBLINGS;
            RECT r{0, 0, du(t->cx, false), du(t->cy, true)};
            // The frame around the client area the template asks for.
            Window probe;
            probe.style = style;
            probe.exStyle = exStyle;
            RECT big{0, 0, 1000, 1000};
            RECT inner = ComputeClientRect(probe, big);
            int x = du(t->x, false), y = du(t->y, true);
            // Without DS_ABSALIGN a top-level dialog is placed relative to the owner's client
            // area. A child dialog keeps its coordinates, which are already relative to its
            // parent.
            if (!(style & DS_ABSALIGN) && IsWindow(owner) && !(style & WS_CHILD)) {
                POINT o{0, 0};
                ClientToScreen(owner, &o);
                x += o.x;
                y += o.y;
            }
            int cx = r.right + (inner.left - big.left) + (big.right - inner.right);
            int cy = r.bottom + (inner.top - big.top) + (big.bottom - inner.bottom);
            // Keep the dialog on the screen.
            if (!(style & WS_CHILD)) {
                // The inner max keeps the upper bound from falling below 0, which std::clamp
                // requires; a dialog wider than the screen starts at 0. On a screen 640 wide, a
                // dialog 300 wide gets an x of at most 340.
                x = std::clamp(x, 0, std::max(0, Metric(SM_CXSCREEN) - cx));
                y = std::clamp(y, 0, std::max(0, Metric(SM_CYSCREEN) - cy));
            }
            HMENU menu;
            if (t->menu)
                menu = LoadMenu(instance, t->menu);
            LPCSTR cls = t->className ? t->className : kDialogClass;
            // CreateWindowEx sends messages before it returns a handle, so the record waits here
            // for DefDlgProc to claim it. The claim clears the pointer, which frees it for a
            // dialog created from within those messages.
            creating = d;
            // WS_VISIBLE is held back so that the dialog does not appear before its controls exist
            // and WM_INITDIALOG has run.
            HWND hwnd = CreateWindowEx(exStyle, cls, t->caption ? t->caption : "", style & ~WS_VISIBLE, x, y, cx, cy,
                                       owner, menu, instance, reinterpret_cast<void*>(param));
            if (creating == d) {
                // The class's procedure never reached DefDlgProc.
                creating = nullptr;
                if (hwnd) {
                    W(hwnd)->dialog = reinterpret_cast<LPARAM>(d);
                } else {
                    // No window took the record, so no WM_NCDESTROY will free it and it has to be
                    // released here.
                    if (d->ownFont)
                        DeleteObject(d->font);
                    delete d;
                    return {};
                }
            }
            if (!hwnd)
                return {};
            SendMessage(hwnd, WM_SETFONT, d->font.value(), FALSE);

            for (const win::DialogItemTemplate& item : t->items) {
                DWORD itemStyle = item.style | WS_CHILD;
                std::string text = item.text ? item.text : "";
                HWND c = CreateWindowEx(item.exStyle | WS_EX_NOPARENTNOTIFY, item.className, text.c_str(), itemStyle,
                                        du(item.x, false), du(item.y, true), du(item.cx, false), du(item.cy, true),
                                        hwnd, HMENU(item.id), instance, nullptr);
                // Creating a control runs its code, which may have destroyed the dialog; the
                // record d would then be gone as well.
                if (!IsWindow(hwnd))
                    return {};
                if (c)
                    SendMessage(c, WM_SETFONT, d->font.value(), FALSE);
            }
            HWND first = FirstTabStop(hwnd);
            // The procedure is called directly, which is why DefDlgProc leaves WM_INITDIALOG out.
            // A nonzero return asks for the focus to be set here; zero means the procedure has
            // placed it itself. Without a procedure the focus is set.
            LRESULT focus = proc ? proc(hwnd, WM_INITDIALOG, first.value(), param) : TRUE;
            if (!IsWindow(hwnd))
                return {};
            // The procedure may have disabled, hidden or reordered controls while it started: the focus goes to
            // the first tab stop as it is now.
            if (focus)
                first = FirstTabStop(hwnd);
            if (focus && IsWindow(first)) {
                FocusControl(hwnd, first);
                SelectAllIfEdit(first);
            } else {
                UpdateDefaultLook(hwnd, GetFocus());
            }
            if (t->style & WS_VISIBLE) {
                ShowWindow(hwnd, SW_SHOWNORMAL);
                UpdateWindow(hwnd);
            }
            return hwnd;
        },
        [] { return HWND{}; });
}

namespace {

// Returns null if the resource is missing or is not a dialog. The creating functions take that
// null as failure: a null handle for modeless dialogs, -1 for modal ones.
const win::DialogTemplate* FindTemplate(HINSTANCE instance, LPCSTR name)
{
    HRSRC res = FindResource(instance, name, RT_DIALOG);
    const win::ResourceEntry* e = res ? win::ResourceRecord(res) : nullptr;
    if (!e || e->kind != win::ResourceKind::Dialog)
        return nullptr;
    return static_cast<const win::DialogTemplate*>(e->data);
}

} // namespace

HWND CreateDialogParam(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC proc, LPARAM param)
{
    return CreateDialogIndirectParam(instance, FindTemplate(instance, templateName), owner, proc, param);
}

HWND CreateDialog(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC proc)
{
    return CreateDialogParam(instance, templateName, owner, proc, 0);
}

// Runs a nested message loop until EndDialog is called, the window is destroyed or WM_QUIT
// arrives. The template is read again inside the loop, so it must stay valid until this returns.
int DialogBoxIndirectParam(HINSTANCE instance, const win::DialogTemplate* t, HWND owner, DLGPROC proc, LPARAM param)
{
    if (!t)
        return -1;
    // The dialog's owner is the top-level window of the window given.
    HWND top = owner ? TopLevelOf(owner) : HWND{};
    win::DialogTemplate visible = *t;
    // The dialog is shown further down, once the owner is disabled, so creation must not show it
    // early.
    visible.style &= ~WS_VISIBLE;
    HWND hwnd = CreateDialogIndirectParam(instance, &visible, top, proc, param);
    if (!hwnd)
        return -1;
    Dialog* d = DialogOf(hwnd);
    d->modal = true;
    // An owner that is already disabled, as under another modal dialog, is neither disabled nor
    // enabled here.
    bool ownerWasEnabled = top && IsWindowEnabled(top);
    if (ownerWasEnabled) {
        EnableWindow(top, FALSE);
        d->disabledOwner = true;
    }
    // EndDialog may have been called during WM_INITDIALOG; the dialog is then never shown, the
    // loop does not run and the result is returned at once.
    if (!d->ended) {
        ShowWindow(hwnd, SW_SHOWNORMAL);
        UpdateWindow(hwnd);
    }
    MSG msg;
    bool quit = false;
    int quitCode = 0;
    // The window is tested first, because its record is deleted together with it.
    while (IsWindow(hwnd) && !DialogOf(hwnd)->ended) {
        if (!PeekMessage(&msg, {}, 0, 0, PM_REMOVE)) {
            if (IsWindow(top) && !(t->style & DS_NOIDLEMSG))
                SendMessage(top, WM_ENTERIDLE, MSGF_DIALOGBOX, hwnd.value());
            // The WM_ENTERIDLE handler may have ended or destroyed the dialog. Without this second
            // test, WaitMessage could block with nothing left to wait for.
            if (!IsWindow(hwnd) || DialogOf(hwnd)->ended)
                break;
            WaitMessage();
            continue;
        }
        if (msg.message == WM_QUIT) {
            quit = true;
            quitCode = msg.wParam;
            break;
        }
        // A true return means the message was already handled or dispatched, so dispatching it
        // here again would deliver it twice.
        if (!IsDialogMessage(hwnd, &msg)) {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
    }
    int result = -1;
    if (IsWindow(hwnd)) {
        d = DialogOf(hwnd);
        // A result given to EndDialog wins, even over WM_QUIT. Otherwise quitting gives 0, and a
        // window destroyed without EndDialog gives -1.
        result = d && d->ended ? d->result : (quit ? 0 : -1);
    }
    // The owner comes back before the dialog goes, so that it is the one activated.
    if (ownerWasEnabled && IsWindow(top))
        EnableWindow(top, TRUE);
    if (IsWindow(hwnd))
        DestroyWindow(hwnd);
    // This loop took WM_QUIT out of the queue, so it is posted again for the loop outside, which
    // would otherwise keep running.
    if (quit)
        PostQuitMessage(quitCode);
    return result;
}

int DialogBoxIndirect(HINSTANCE instance, const win::DialogTemplate* t, HWND owner, DLGPROC proc)
{
    return DialogBoxIndirectParam(instance, t, owner, proc, 0);
}

int DialogBoxParam(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC proc, LPARAM param)
{
    return DialogBoxIndirectParam(instance, FindTemplate(instance, templateName), owner, proc, param);
}

int DialogBox(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC proc)
{
    return DialogBoxParam(instance, templateName, owner, proc, 0);
}

// Does not destroy the window: it stores the result, sets the flag the modal loop tests and hides
// the dialog. The caller can thus go on using the window until its handler returns. A modeless
// dialog is just hidden, and destroying it is left to the program.
void EndDialog(HWND dialog, int result)
{
    Dialog* d = DialogOf(dialog);
    if (!d)
        return;
    d->result = result;
    d->ended = true;
    if (d->modal) {
        // The owner is enabled again before the dialog hides, so that activation returns to it; an owner that
        // was disabled already (by a dialog this one was opened from) stays so.
        if (HWND owner = GetParent(dialog); d->disabledOwner && IsWindow(owner)) {
            d->disabledOwner = false;
            EnableWindow(owner, TRUE);
        }
        ShowWindow(dialog, SW_HIDE);
    } else {
        ShowWindow(dialog, SW_HIDE);
    }
}

// The dialog procedure sees each message first, apart from WM_INITDIALOG, and the default handling
// below runs if it returns zero.
LRESULT DefDlgProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    return edge::Guarded(
        [&]() -> LRESULT {
            Window* w = W(hwnd);
            if (!w)
                return 0;
            // The first of these two messages to arrive ties the record to the window;
            // WM_GETMINMAXINFO can come before WM_NCCREATE. From then on the dialog procedure
            // receives the messages.
            if (!w->dialog && creating && (message == WM_NCCREATE || message == WM_GETMINMAXINFO)) {
                w->dialog = reinterpret_cast<LPARAM>(creating);
                creating = nullptr;
            }
            Dialog* d = DialogOf(hwnd);
            if (d && d->proc && message != WM_INITDIALOG) {
                BOOL handled = d->proc(hwnd, message, wParam, lParam);
                // The procedure may have destroyed the dialog, and then both w and d are dangling.
                if (!IsWindow(hwnd))
                    return 0;
                switch (message) {
                // For these messages the procedure's return value is itself the answer, such as a
                // brush for WM_CTLCOLOR, so it is passed on in place of msgResult.
                case WM_CTLCOLOR:
                case WM_COMPAREITEM:
                case WM_VKEYTOITEM:
                case WM_CHARTOITEM:
                case WM_QUERYDRAGICON:
                    if (handled)
                        return handled;
                    break;
                default:
                    if (handled)
                        return d->msgResult;
                    break;
                }
            }
            switch (message) {
            case WM_ERASEBKGND: {
                HDC hdc(wParam);
                // The dialog sends itself WM_CTLCOLOR so that its procedure can choose the
                // background; a zero answer falls back to the button face colour.
                auto brush = HBRUSH(
                    static_cast<WORD>(SendMessage(hwnd, WM_CTLCOLOR, wParam, MAKELPARAM(hwnd.value(), CTLCOLOR_DLG))));
                RECT rc;
                GetClientRect(hwnd, &rc);
                FillRect(hdc, &rc, brush ? brush : SysBrush(COLOR_BTNFACE));
                return 1;
            }
            case WM_CLOSE:
                // Closing acts like pressing Cancel: the command is posted, and the dialog
                // procedure decides whether the dialog ends. The window is not destroyed here.
                PostMessage(hwnd, WM_COMMAND, IDCANCEL, MAKELPARAM(GetDlgItem(hwnd, IDCANCEL).value(), BN_CLICKED));
                return 0;
            case WM_SETFONT: w->font = HFONT(wParam); return 0;
            case WM_GETFONT: return static_cast<LRESULT>(w->font.value());
            case WM_ACTIVATE:
                if (!d)
                    break;
                if (LOWORD(wParam) == WA_INACTIVE) {
                    HWND f = GetFocus();
                    if (f && IsChild(hwnd, f))
                        d->savedFocus = f;
                } else {
                    // Coming back, the focus returns to the control that had it, else to the first
                    // tab stop, else to the dialog itself.
                    if (IsWindow(d->savedFocus) && IsChild(hwnd, d->savedFocus))
                        FocusControl(hwnd, d->savedFocus);
                    else if (HWND first = FirstTabStop(hwnd))
                        FocusControl(hwnd, first);
                    else
                        SetFocus(hwnd);
                }
                return 0;
            case WM_SETFOCUS:
                if (d) {
                    HWND to =
                        IsWindow(d->savedFocus) && IsChild(hwnd, d->savedFocus) ? d->savedFocus : FirstTabStop(hwnd);
                    if (to)
                        FocusControl(hwnd, to);
                }
                return 0;
            case WM_SHOWWINDOW:
                // Hiding saves the focus as deactivation does, so that a dialog shown again can
                // continue at the same control.
                if (!wParam && d) {
                    HWND f = GetFocus();
                    if (f && IsChild(hwnd, f))
                        d->savedFocus = f;
                }
                return DefWindowProc(hwnd, message, wParam, lParam);
            case WM_NEXTDLGCTL: {
                HWND to;
                // A nonzero low word in lParam means that wParam is the handle of the control to
                // go to; otherwise wParam gives the direction, nonzero for the previous tab stop.
                if (LOWORD(static_cast<DWORD>(lParam)))
                    to = HWND(wParam);
                else
                    to = GetNextDlgTabItem(hwnd, GetFocus(), wParam != 0);
                if (IsWindow(to)) {
                    FocusControl(hwnd, to);
                    SelectAllIfEdit(to);
                }
                return 0;
            }
            case DM_GETDEFID: {
                // The recorded id comes first, because the looks below follow the focus and may
                // mark another button.
                if (d && d->hasDefId)
                    return MAKELRESULT(d->defId, DC_HASDEFID);
                for (HWND c : w->children)
                    if (DlgCode(c, nullptr) & DLGC_DEFPUSHBUTTON)
                        if (Window* cw = W(c); cw && !(cw->style & 0x0E)) // a real default push button style
                            return MAKELRESULT(static_cast<WORD>(GetDlgCtrlID(c)), DC_HASDEFID);
                if (d && d->msgResult)
                    return d->msgResult;
                // The template's default push button, by its style.
                for (HWND c : w->children)
                    if (Window* cw = W(c);
                        cw && ClassName(c) == "BUTTON" && (cw->style & BS_TYPEMASK) == BS_DEFPUSHBUTTON)
                        return MAKELRESULT(static_cast<WORD>(GetDlgCtrlID(c)), DC_HASDEFID);
                return 0;
            }
            case DM_SETDEFID: {
                // The id is recorded even if no control has it. In that case the loop below makes
                // all push buttons plain.
                if (d) {
                    d->defId = static_cast<WORD>(wParam);
                    d->hasDefId = true;
                }
                HWND target = GetDlgItem(hwnd, static_cast<int>(wParam));
                for (HWND c : w->children) {
                    UINT code = DlgCode(c, nullptr);
                    if (IsPushButton(c, code))
                        SendMessage(c, BM_SETSTYLE, c == target ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON, TRUE);
                }
                return TRUE;
            }
            case WM_GETDLGCODE: return 0;
            // The end of the record. Window::dialog is cleared so that DialogOf returns null for
            // whatever still arrives afterwards.
            case WM_NCDESTROY: {
                if (d) {
                    if (d->ownFont)
                        DeleteObject(d->font);
                    delete d;
                    w->dialog = 0;
                }
                return DefWindowProc(hwnd, message, wParam, lParam);
            }
            default: break;
            }
            return DefWindowProc(hwnd, message, wParam, lParam);
        },
        [] { return LRESULT{0}; });
}

// Returns TRUE for any message of the dialog or its descendants, because it dispatches those it
// does not use itself; the caller must then not dispatch them again. In the switch, a break leads
// to that dispatch and a return TRUE swallows the message.
BOOL IsDialogMessage(HWND dialog, MSG* msg)
{
    return edge::Guarded(
        [&]() -> BOOL {
            if (!msg || !IsWindow(dialog))
                return FALSE;
            if (msg->hwnd != dialog && !IsChild(dialog, msg->hwnd))
                return FALSE;
            HWND focus = GetFocus();
            HWND control = ControlOf(dialog, msg->hwnd);
            switch (msg->message) {
            case WM_KEYDOWN: {
                // The message goes along, so that a control can claim one key and leave the others
                // to the dialog.
                UINT code = IsWindow(msg->hwnd) ? DlgCode(msg->hwnd, msg) : 0;
                // A control that asks for the message gets it, Escape too: a dropped list closes on it.
                if (code & DLGC_WANTALLKEYS)
                    break;
                switch (msg->wParam) {
                case VK_TAB: {
                    if (code & DLGC_WANTTAB)
                        break;
                    bool back = (GetKeyState(VK_SHIFT) & 0x8000) != 0;
                    // The search starts at the control the key was sent to, and at the focus if
                    // that is not inside a control, as when the dialog itself has it.
                    HWND next = GetNextDlgTabItem(dialog, control ? control : focus, back);
                    if (next) {
                        FocusControl(dialog, next);
                        SelectAllIfEdit(next);
                    }
                    return TRUE;
                }
                case VK_LEFT:
                case VK_UP:
                case VK_RIGHT:
                case VK_DOWN: {
                    if (code & DLGC_WANTARROWS)
                        break;
                    bool back = msg->wParam == VK_LEFT || msg->wParam == VK_UP;
                    HWND next = GetNextDlgGroupItem(dialog, control ? control : focus, back);
                    // In a group with one usable item the search comes back to the same control,
                    // and there is nothing to do.
                    if (next && next != control) {
                        FocusControl(dialog, next);
                        // Arrows select a radio button as they reach it; other controls just get
                        // the focus.
                        if (DlgCode(next, nullptr) & DLGC_RADIOBUTTON)
                            Click(dialog, next);
                    }
                    return TRUE;
                }
                case VK_RETURN: {
                    // Enter presses the focused push button, else the default one, else IDOK. The
                    // command is sent even if no control has that id, with a zero handle, so a
                    // dialog without an OK button can still react.
                    WORD id = IDOK;
                    HWND button;
                    if (control && IsPushButton(control, DlgCode(control, nullptr))) {
                        button = control;
                        id = static_cast<WORD>(GetDlgCtrlID(control));
                    } else {
                        LRESULT def = SendMessage(dialog, DM_GETDEFID, 0, 0);
                        if (HIWORD(static_cast<DWORD>(def)) == DC_HASDEFID)
                            id = LOWORD(static_cast<DWORD>(def));
                        button = GetDlgItem(dialog, id);
                    }
                    if (button && !IsWindowEnabled(button)) {
                        MessageBeep(0);
                        return TRUE;
                    }
                    SendMessage(dialog, WM_COMMAND, id, MAKELPARAM(button.value(), BN_CLICKED));
                    return TRUE;
                }
                case VK_ESCAPE: {
                    // Escape needs no Cancel button either: IDCANCEL is sent regardless, unless
                    // such a button exists and is disabled.
                    HWND cancel = GetDlgItem(dialog, IDCANCEL);
                    if (cancel && !IsWindowEnabled(cancel)) {
                        MessageBeep(0);
                        return TRUE;
                    }
                    SendMessage(dialog, WM_COMMAND, IDCANCEL, MAKELPARAM(cancel.value(), BN_CLICKED));
                    return TRUE;
                }
                default: break;
                }
                break;
            }
            case WM_CHAR: {
                UINT code = IsWindow(msg->hwnd) ? DlgCode(msg->hwnd, msg) : 0;
                // A plain letter works as a mnemonic just when the control does not want
                // characters, else typing in an edit field would jump around. WM_SYSCHAR, the
                // letter with Alt, skips this test.
                if (code & (DLGC_WANTCHARS | DLGC_WANTALLKEYS | DLGC_WANTMESSAGE))
                    break;
                // Tab, Enter and Escape (27) were dealt with as key presses, so their characters
                // go no further.
                if (msg->wParam == '\t' || msg->wParam == '\r' || msg->wParam == 27)
                    return TRUE;
                if (HandleMnemonic(dialog, static_cast<char>(msg->wParam)))
                    return TRUE;
                break;
            }
            case WM_SYSCHAR:
                if (HandleMnemonic(dialog, static_cast<char>(msg->wParam)))
                    return TRUE;
                break;
            default: break;
            }
            TranslateMessage(msg);
            DispatchMessage(msg);
            return TRUE;
        },
        [] { return FALSE; });
}

// Looks at direct children alone, and the first match wins when ids repeat. The id is compared as
// 16 bits, so -1 finds a control whose id is 65535.
HWND GetDlgItem(HWND dialog, int id)
{
    Window* d = W(dialog);
    if (!d)
        return {};
    for (HWND c : d->children)
        if (Window* w = W(c); w && w->id == static_cast<WORD>(id))
            return c;
    return {};
}

// Gives 0 for a window that does not exist or lacks WS_CHILD.
int GetDlgCtrlID(HWND hwnd)
{
    Window* w = W(hwnd);
    return w && (w->style & WS_CHILD) ? w->id : 0;
}

LRESULT SendDlgItemMessage(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam)
{
    HWND c = GetDlgItem(dialog, id);
    return c ? SendMessage(c, message, wParam, lParam) : 0;
}

void SetDlgItemText(HWND dialog, int id, LPCSTR text)
{
    SetWindowText(GetDlgItem(dialog, id), text);
}

int GetDlgItemText(HWND dialog, int id, LPSTR buffer, int size)
{
    HWND c = GetDlgItem(dialog, id);
    if (!c) {
        // Leaves the caller an empty string rather than an untouched buffer when the control does
        // not exist.
        if (buffer && size > 0)
            buffer[0] = 0;
        return 0;
    }
    return GetWindowText(c, buffer, size);
}

void SetDlgItemInt(HWND dialog, int id, UINT value, BOOL isSigned)
{
    // Just the low 16 bits count: 0xFFFF is written as "-1" when signed and as "65535" when not.
    std::string text =
        isSigned ? std::to_string(static_cast<int>(static_cast<std::int16_t>(value))) : std::to_string(value & 0xFFFF);
    SetDlgItemText(dialog, id, text.c_str());
}

// Accepts spaces, an optional minus if signed, digits, and spaces again. " 42 " gives 42, while
// "12a" fails. Failure returns 0, which is also a valid number, so `translated` is what tells them
// apart.
UINT GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL isSigned)
{
    char buffer[64] = {};
    GetDlgItemText(dialog, id, buffer, sizeof buffer);
    if (translated)
        *translated = FALSE;
    const char* p = buffer;
    while (*p == ' ')
        ++p;
    bool negative = false;
    if (isSigned && *p == '-') {
        negative = true;
        ++p;
    }
    if (!std::isdigit(static_cast<unsigned char>(*p)))
        return 0;
    long long value = 0;
    while (std::isdigit(static_cast<unsigned char>(*p))) {
        value = value * 10 + (*p - '0');
        // Tested after each digit, so a long row of digits cannot overflow the sum.
        if (value > 0xFFFF)
            return 0;
        ++p;
    }
    while (*p == ' ')
        ++p;
    if (*p)
        return 0;
    if (negative)
        value = -value;
    // Needed besides the test in the loop: 40000 passes there but does not fit a signed 16-bit
    // value.
    if (isSigned && (value < -32768 || value > 32767))
        return 0;
    if (translated)
        *translated = TRUE;
    return static_cast<UINT>(static_cast<int>(value));
}

void CheckDlgButton(HWND dialog, int id, UINT check)
{
    SendDlgItemMessage(dialog, id, BM_SETCHECK, static_cast<WPARAM>(check), 0);
}

// Both ends of the range are included, and ids without a control are skipped. A checkId outside
// the range clears the whole group.
void CheckRadioButton(HWND dialog, int firstId, int lastId, int checkId)
{
    for (int id = firstId; id <= lastId; ++id)
        SendDlgItemMessage(dialog, id, BM_SETCHECK, id == checkId ? 1 : 0, 0);
}

UINT IsDlgButtonChecked(HWND dialog, int id)
{
    HWND c = GetDlgItem(dialog, id);
    return c ? static_cast<UINT>(SendMessage(c, BM_GETCHECK, 0, 0)) : 0;
}

HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous)
{
    Window* d = W(dialog);
    if (!d || d->children.empty())
        return {};
    std::vector<HWND>& list = d->children;
    auto it = std::find(list.begin(), list.end(), ControlOf(dialog, control));
    if (it == list.end())
        return {};
    // The group: from the item with WS_GROUP at or before the control up to the next WS_GROUP.
    std::size_t i = static_cast<std::size_t>(it - list.begin());
    std::size_t start = i;
    while (start > 0 && !(W(list[start])->style & WS_GROUP))
        --start;
    std::size_t end = i + 1;
    while (end < list.size() && !(W(list[end])->style & WS_GROUP))
        ++end;
    std::size_t n = end - start;
    for (std::size_t k = 1; k <= n; ++k) {
        // Steps around the group with wrapping; n is added before k is subtracted because the
        // indexes are unsigned. With start 2 and n 3, going back from item 2 gives 2 + (0 + 3 - 1)
        // % 3 = 4, the last item. The final step, k = n, tries the control itself.
        std::size_t j = previous ? start + (i - start + n - k) % n : start + (i - start + k) % n;
        Window* w = W(list[j]);
        if (w && (w->style & WS_VISIBLE) && !(w->style & WS_DISABLED))
            return list[j];
    }
    return control;
}

HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous)
{
    Window* d = W(dialog);
    if (!d || d->children.empty())
        return {};
    std::vector<HWND>& list = d->children;
    std::size_t n = list.size();
    HWND from = ControlOf(dialog, control);
    auto it = std::find(list.begin(), list.end(), from);
    // Without a starting control, the index is chosen so that the first step lands on the right
    // end: with 4 children, forward goes from 3 to 0 and backward from 0 to 3.
    std::size_t i = it == list.end() ? (previous ? 0 : n - 1) : static_cast<std::size_t>(it - list.begin());
    for (std::size_t k = 1; k <= n; ++k) {
        std::size_t j = previous ? (i + n - k) % n : (i + k) % n;
        Window* w = W(list[j]);
        if (w && (w->style & WS_TABSTOP) && (w->style & WS_VISIBLE) && !(w->style & WS_DISABLED))
            return list[j];
    }
    // No child qualifies, so the focus has nowhere to go; this is null when the search had no
    // starting control.
    return from;
}

void MapDialogRect(HWND dialog, RECT* rect)
{
    Dialog* d = DialogOf(dialog);
    if (!rect)
        return;
    // A window without a dialog record is converted with the default units.
    int bx = d ? d->baseX : 6, by = d ? d->baseY : 13;
    // Each edge is scaled and rounded by itself, horizontal ones by baseX / 4 and vertical ones by
    // baseY / 8. With a baseX of 6, a right edge of 50 becomes 75.
    rect->left = Scale(rect->left, bx, 4);
    rect->right = Scale(rect->right, bx, 4);
    rect->top = Scale(rect->top, by, 8);
    rect->bottom = Scale(rect->bottom, by, 8);
}

// Measures the system font, not the font of a particular dialog, so a dialog with its own font
// needs MapDialogRect instead. The width is in the low word and the height in the high word.
DWORD GetDialogBaseUnits()
{
    int x = 6, y = 13;
    BaseUnits(SystemFont(), x, y);
    return MAKELONG(static_cast<WORD>(x), static_cast<WORD>(y));
}
