// A small program with an MDI frame, menus, a dialog and a message box, driven as a user would at every screen
// depth. After each step that moves, scrolls or closes windows, the screen must equal a full repaint.
#include "desktop.h"

#include <win/gdi.h>
#include <win/testing.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr WORD kNew = 100, kOpen = 101, kExit = 102, kTile = 200, kCascade = 201, kArrange = 202, kAbout = 300;
constexpr WORD kFirstChild = 1000;

HWND frame, client;
int commands = 0;
WORD lastCommand = 0;
int documents = 0;

HWND NewDocument()
{
    std::string title = "Picture " + std::to_string(++documents);
    MDICREATESTRUCT mcs{};
    mcs.szClass = "showdoc";
    mcs.szTitle = title.c_str();
    mcs.x = mcs.y = mcs.cx = mcs.cy = CW_USEDEFAULT;
    return HWND(static_cast<WORD>(SendMessage(client, WM_MDICREATE, 0, reinterpret_cast<LPARAM>(&mcs))));
}

LRESULT FrameProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE: {
        CLIENTCREATESTRUCT ccs{GetSubMenu(GetMenu(hwnd), 1), kFirstChild};
        client = CreateWindow("MDICLIENT", "", WS_CHILD | WS_CLIPCHILDREN | WS_VISIBLE | WS_HSCROLL | WS_VSCROLL, 0, 0,
                              0, 0, hwnd, HMENU(WORD(1)), {}, &ccs);
        return 0;
    }
    case WM_COMMAND:
        ++commands;
        lastCommand = static_cast<WORD>(wParam);
        switch (wParam) {
        case kNew: NewDocument(); return 0;
        case kTile: SendMessage(client, WM_MDITILE, 0, 0); return 0;
        case kCascade: SendMessage(client, WM_MDICASCADE, 0, 0); return 0;
        case kArrange: SendMessage(client, WM_MDIICONARRANGE, 0, 0); return 0;
        case kExit: PostMessage(hwnd, WM_CLOSE, 0, 0); return 0;
        default: break;
        }
        break;
    case WM_DESTROY: PostQuitMessage(0); return 0;
    default: break;
    }
    return DefFrameProc(hwnd, client, message, wParam, lParam);
}

LRESULT DocProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_PAINT) {
        PAINTSTRUCT ps;
        HDC hdc = BeginPaint(hwnd, &ps);
        RECT r;
        GetClientRect(hwnd, &r);
        // A picture of the document: a diagonal and a framed square, so that misplaced pixels show.
        MoveTo(hdc, 0, 0);
        LineTo(hdc, r.right, r.bottom);
        RECT square{10, 10, 40, 40};
        FrameRect(hdc, &square, HBRUSH(GetStockObject(BLACK_BRUSH).value()));
        EndPaint(hwnd, &ps);
        return 0;
    }
    return DefMDIChildProc(hwnd, message, wParam, lParam);
}

HMENU MakeMenu()
{
    const HMENU file = CreatePopupMenu();
    AppendMenu(file, MF_STRING, kNew, "&New\tCtrl+N");
    AppendMenu(file, MF_STRING, kOpen, "&Open...");
    AppendMenu(file, MF_SEPARATOR, 0, nullptr);
    AppendMenu(file, MF_STRING, kExit, "E&xit");
    const HMENU window = CreatePopupMenu();
    AppendMenu(window, MF_STRING, kTile, "&Tile");
    AppendMenu(window, MF_STRING, kCascade, "&Cascade");
    AppendMenu(window, MF_STRING, kArrange, "&Arrange Icons");
    const HMENU help = CreatePopupMenu();
    AppendMenu(help, MF_STRING | MF_GRAYED, kAbout, "&About...");
    const HMENU bar = CreateMenu();
    AppendMenu(bar, MF_POPUP, file.value(), "&File");
    AppendMenu(bar, MF_POPUP, window.value(), "&Window");
    AppendMenu(bar, MF_POPUP, help.value(), "&Help");
    return bar;
}

constexpr win::DialogItemTemplate kOptionItems[] = {
    {"STATIC", "&Name:", 0xFFFF, 8, 10, 30, 8, SS_LEFT | WS_VISIBLE},
    {"EDIT", "ramp.bmp", 10, 40, 8, 100, 12, WS_BORDER | WS_TABSTOP | WS_VISIBLE | ES_AUTOHSCROLL},
    {"BUTTON", "&Gray", 11, 8, 26, 60, 10, BS_AUTOCHECKBOX | WS_TABSTOP | WS_VISIBLE},
    {"BUTTON", "OK", IDOK, 30, 44, 40, 14, BS_DEFPUSHBUTTON | WS_TABSTOP | WS_VISIBLE | WS_GROUP},
    {"BUTTON", "Cancel", IDCANCEL, 80, 44, 40, 14, BS_PUSHBUTTON | WS_TABSTOP | WS_VISIBLE},
};
constexpr win::DialogTemplate kOptions{"Options",   20, 20, 150, 64, DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                                       kOptionItems};

BOOL OptionsProc(HWND dialog, UINT message, WPARAM wParam, LPARAM)
{
    if (message == WM_INITDIALOG)
        return TRUE;
    if (message == WM_COMMAND && (wParam == IDOK || wParam == IDCANCEL)) {
        EndDialog(dialog, static_cast<int>(wParam));
        return TRUE;
    }
    return FALSE;
}

void Register()
{
    WNDCLASS wc{};
    wc.lpfnWndProc = &FrameProc;
    wc.hbrBackground = HBRUSH(static_cast<WORD>(COLOR_APPWORKSPACE + 1));
    wc.hCursor = LoadCursor({}, IDC_ARROW);
    wc.lpszClassName = "showframe";
    RegisterClass(&wc);
    wc.lpfnWndProc = &DocProc;
    wc.hbrBackground = HBRUSH(static_cast<WORD>(COLOR_WINDOW + 1));
    wc.lpszClassName = "showdoc";
    RegisterClass(&wc);
}

std::string Shots()
{
    const char* dir = std::getenv("PICTORIX_SCREENSHOTS");
    return dir ? dir : "";
}

void Keep(const std::string& name)
{
    if (!Shots().empty())
        ui::SavePng(ui::Shot(), Shots() + "/" + name + ".png");
}

class Showcase : public ::testing::TestWithParam<int> {};

TEST_P(Showcase, FrameMenusDialogAndMessageBox)
{
    const int depth = GetParam();
    ui::UseScreen(800, 600, depth);
    Register();
    frame = CreateWindow("showframe", "Showcase", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, CW_USEDEFAULT, 0,
                         CW_USEDEFAULT, 0, {}, MakeMenu(), {}, nullptr);
    ASSERT_TRUE(frame);
    ShowWindow(frame, SW_SHOWNORMAL);
    UpdateWindow(frame);
    ui::Pump();
    std::string why;

    // Three documents by the menu, the keyboard and a call.
    ui::Menu(frame, {"File", "New"});
    ui::Pump();
    ASSERT_EQ(lastCommand, kNew);
    ui::Press("Alt+F");
    ui::Press("N");
    ui::Pump();
    HWND third = NewDocument();
    ui::Pump();
    EXPECT_EQ(documents, 3);
    EXPECT_TRUE(ui::ScreenMatchesFullRepaint(&why)) << why;

    // Tile, then move one document by its caption and scroll the client.
    ui::Menu(frame, {"Window", "Tile"});
    ui::Pump();
    EXPECT_EQ(lastCommand, kTile);
    RECT r;
    GetWindowRect(third, &r);
    ui::Drag({r.left + 40, r.top + 8}, {r.left + 140, r.top + 60});
    ui::Pump();
    RECT moved;
    GetWindowRect(third, &moved);
    EXPECT_EQ(moved.left - r.left, 100);
    EXPECT_TRUE(ui::ScreenMatchesFullRepaint(&why)) << why;
    SendMessage(client, WM_VSCROLL, SB_LINEDOWN, 0);
    SendMessage(client, WM_VSCROLL, SB_ENDSCROLL, 0);
    EXPECT_TRUE(ui::ScreenMatchesFullRepaint(&why)) << why;
    Keep("showcase-tiled-" + std::to_string(depth));

    // Maximise: the child's controls join the frame's menu bar.
    int items = GetMenuItemCount(GetMenu(frame));
    SendMessage(client, WM_MDIMAXIMIZE, third.value(), 0);
    ui::Pump();
    EXPECT_EQ(GetMenuItemCount(GetMenu(frame)), items + 2);
    char title[64];
    GetWindowText(frame, title, sizeof title);
    EXPECT_STREQ(title, "Showcase - [Picture 3]");
    EXPECT_TRUE(ui::ScreenMatchesFullRepaint(&why)) << why;
    Keep("showcase-maximised-" + std::to_string(depth));
    SendMessage(client, WM_MDIRESTORE, third.value(), 0);
    ui::Pump();
    EXPECT_EQ(GetMenuItemCount(GetMenu(frame)), items);

    // A grey item does nothing; the dialog answers Tab, a mnemonic and Enter.
    commands = 0;
    ui::Menu(frame, {"Help", "About..."});
    ui::Pump();
    EXPECT_EQ(commands, 0);
    ui::Press("Tab");
    ui::Press("Alt+G");
    ui::WhenIdle([] {
        Keep("showcase-dialog-" + std::to_string(GetParam()));
        ui::Press("Enter");
    });
    EXPECT_EQ(DialogBoxIndirect({}, &kOptions, frame, &OptionsProc), IDOK);
    EXPECT_TRUE(IsWindowEnabled(frame));
    EXPECT_EQ(GetActiveWindow(), frame);

    // A message box shown for real and answered with the keyboard.
    win::testing::SetMessageBoxAnswerer([](const win::testing::MessageBoxRecord&) { return 0; });
    ui::WhenIdle([] {
        Keep("showcase-messagebox-" + std::to_string(GetParam()));
        ui::Press("N");
    });
    EXPECT_EQ(MessageBox(frame, "Save changes to Picture 3?", "Showcase", MB_YESNOCANCEL | MB_ICONQUESTION), IDNO);
    win::testing::SetMessageBoxAnswerer(nullptr);

    // Close a document with Ctrl+F4 through the MDI accelerators, then the frame.
    SetFocus(third);
    ui::Press("Ctrl+F4");
    MSG msg;
    while (PeekMessage(&msg, {}, 0, 0, PM_REMOVE)) {
        if (!TranslateMDISysAccel(client, &msg)) {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
    }
    EXPECT_FALSE(IsWindow(third));
    EXPECT_TRUE(ui::ScreenMatchesFullRepaint(&why)) << why;
    ui::Menu(frame, {"File", "Exit"});
    ui::Pump();
    EXPECT_FALSE(IsWindow(frame));
    EXPECT_TRUE(ui::TakeQuit());
    EXPECT_TRUE(ui::ScreenMatchesFullRepaint(&why)) << why;
}

INSTANTIATE_TEST_SUITE_P(Depths, Showcase, ::testing::Values(1, 4, 8, 24));

// Tabbing onto a push button makes it the default only while it has the focus: once the focus moves on to
// another kind of control, Enter gives the dialog's own default button again.
constexpr win::DialogItemTemplate kChoiceItems[] = {
    {"BUTTON", "&First", 20, 8, 8, 80, 10, BS_AUTORADIOBUTTON | WS_TABSTOP | WS_GROUP | WS_VISIBLE},
    {"BUTTON", "&Second", 21, 8, 20, 80, 10, BS_AUTORADIOBUTTON | WS_VISIBLE},
    {"BUTTON", "OK", IDOK, 8, 36, 40, 14, BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP | WS_VISIBLE},
    {"BUTTON", "&More", 22, 56, 36, 40, 14, BS_PUSHBUTTON | WS_TABSTOP | WS_VISIBLE},
};
constexpr win::DialogTemplate kChoice{"Choice", 20, 20, 110, 58, DS_MODALFRAME | WS_POPUP | WS_CAPTION, kChoiceItems};

std::vector<WORD> choiceCommands;

BOOL ChoiceProc(HWND dialog, UINT message, WPARAM wParam, LPARAM)
{
    if (message == WM_INITDIALOG)
        return TRUE;
    if (message == WM_COMMAND && (wParam == IDOK || wParam == 22)) {
        choiceCommands.push_back(WORD(wParam));
        if (wParam == IDOK)
            EndDialog(dialog, IDOK);
        return TRUE;
    }
    return FALSE;
}

TEST(DialogKeys, EnterGivesTheDefaultButtonAgainOnceTheFocusLeftAnotherPushButton)
{
    ui::WhenIdle([] {
        ui::Press("Tab");   // to OK
        ui::Press("Tab");   // to More, which now looks the default
        ui::Press("Alt+S"); // to a radio button
        ui::Press("Enter");
    });
    EXPECT_EQ(DialogBoxIndirect({}, &kChoice, {}, &ChoiceProc), IDOK);
    EXPECT_EQ(choiceCommands, std::vector<WORD>{IDOK});
}

// A dialog that disables its first control while it starts gets its focus on the first control it left enabled.
BOOL DisablingFirstProc(HWND dialog, UINT message, WPARAM, LPARAM)
{
    if (message != WM_INITDIALOG)
        return FALSE;
    EnableWindow(GetDlgItem(dialog, 20), FALSE);
    return TRUE;
}

TEST(DialogKeys, TheStartingFocusSkipsAControlDisabledWhileTheDialogStarts)
{
    const HWND dialog = CreateDialogIndirectParam({}, &kChoice, {}, &DisablingFirstProc, 0);
    ASSERT_TRUE(dialog);
    EXPECT_EQ(GetFocus(), GetDlgItem(dialog, IDOK));
    DestroyWindow(dialog);
}

// A dialog opened from inside another, over the same owner: the owner stays disabled until the outer one ends,
// so that nothing reaches it while the outer dialog waits for an answer.
constexpr win::DialogTemplate kOuter{"Outer", 20, 20, 110, 58, DS_MODALFRAME | WS_POPUP | WS_CAPTION, {}};
constexpr win::DialogTemplate kInner{"Inner", 30, 30, 80, 40, DS_MODALFRAME | WS_POPUP | WS_CAPTION, {}};
constexpr WORD kOpenInner = 23;

HWND nestedOwner;
std::vector<bool> ownerEnabledAfterInner;

// The inner dialog ends once its loop runs, as a user's answer would end it.
BOOL InnerProc(HWND dialog, UINT message, WPARAM wParam, LPARAM)
{
    if (message == WM_INITDIALOG) {
        PostMessage(dialog, WM_COMMAND, IDOK, 0);
        return TRUE;
    }
    if (message == WM_COMMAND && wParam == IDOK) {
        EndDialog(dialog, IDOK);
        return TRUE;
    }
    return FALSE;
}

BOOL OuterProc(HWND dialog, UINT message, WPARAM wParam, LPARAM)
{
    if (message == WM_INITDIALOG) {
        PostMessage(dialog, WM_COMMAND, kOpenInner, 0);
        return TRUE;
    }
    if (message == WM_COMMAND && wParam == kOpenInner) {
        EXPECT_EQ(DialogBoxIndirect({}, &kInner, nestedOwner, &InnerProc), IDOK);
        ownerEnabledAfterInner.push_back(IsWindowEnabled(nestedOwner) != FALSE);
        EndDialog(dialog, IDOK);
        return TRUE;
    }
    return FALSE;
}

TEST(DialogOwners, ADialogWithinAnotherLeavesTheirOwnerDisabledUntilTheOuterOneEnds)
{
    nestedOwner =
        CreateWindow("STATIC", "Owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 200, {}, {}, {}, nullptr);
    ASSERT_TRUE(nestedOwner);
    EXPECT_EQ(DialogBoxIndirect({}, &kOuter, nestedOwner, &OuterProc), IDOK);
    EXPECT_EQ(ownerEnabledAfterInner, std::vector<bool>{false});
    EXPECT_TRUE(IsWindowEnabled(nestedOwner));
    DestroyWindow(nestedOwner);
}

} // namespace
