// The standard controls driven through their windows: what they tell their parent, what they hold,
// and how they answer the mouse and the keyboard.
#include "control_fixture.h"

#include "host/headless/headless.h"

#include <win/dos.h>

#include <algorithm>
#include <cstring>

using namespace controls_test;

namespace {

constexpr int kId = 100;

// Keeps the WM_COMMAND codes of one control in the order they came; scroll, drawing and other
// controls' notices drop out.
std::vector<WORD> Codes(const std::vector<Notice>& notices, int id)
{
    std::vector<WORD> codes;
    for (const Notice& n : notices)
        if (n.message == WM_COMMAND && n.id == id)
            codes.push_back(n.code);
    return codes;
}

} // namespace

// ---- Edit ---------------------------------------------------------------------------------------

TEST_F(ControlTest, SettingAnEditsTextSendsUpdateAndChangeAtOnce)
{
    const HWND edit = Make("EDIT", "", WS_BORDER | ES_AUTOHSCROLL, 10, 10, 200, 24, kId);
    TakeNotices();
    SetWindowText(edit, "photo.tif");
    // No message is pumped between the call and the check, so both notices must be sent during
    // SetWindowText and not posted.
    EXPECT_EQ(Codes(TakeNotices(), kId), (std::vector<WORD>{EN_UPDATE, EN_CHANGE}));
    EXPECT_EQ(TextOf(edit), "photo.tif");
    EXPECT_EQ(GetWindowTextLength(edit), 9);
}

TEST_F(ControlTest, TypingStopsAtTheLimitAndSaysSo)
{
    const HWND edit = Make("EDIT", "", WS_BORDER | ES_AUTOHSCROLL, 10, 10, 200, 24, kId);
    SendMessage(edit, EM_LIMITTEXT, 3, 0);
    SetFocus(edit);
    // Taken after SetFocus, so that the focus notice is not among the codes checked below.
    TakeNotices();
    Type(edit, "1234");
    EXPECT_EQ(TextOf(edit), "123");
    const std::vector<WORD> codes = Codes(TakeNotices(), kId);
    // Three characters fit and give one EN_CHANGE each. The fourth is refused and reported by
    // EN_MAXTEXT, which therefore comes last.
    EXPECT_EQ(std::count(codes.begin(), codes.end(), EN_CHANGE), 3);
    EXPECT_EQ(codes.back(), EN_MAXTEXT);
}

TEST_F(ControlTest, SelectionReplacementAndUndoWorkThroughMessages)
{
    const HWND edit = Make("EDIT", "hello world", WS_BORDER | ES_AUTOHSCROLL, 10, 10, 200, 24, kId);
    // Both ends travel in lParam, the start in the low word. The end is exclusive: 6 to 11 covers
    // the five letters of "world".
    SendMessage(edit, EM_SETSEL, 0, MAKELPARAM(6, 11));
    EXPECT_EQ(SendMessage(edit, EM_GETSEL, 0, 0), static_cast<LRESULT>(MAKELONG(6, 11)));
    SendMessage(edit, EM_REPLACESEL, 0, reinterpret_cast<LPARAM>("there"));
    EXPECT_EQ(TextOf(edit), "hello there");
    EXPECT_TRUE(SendMessage(edit, EM_GETMODIFY, 0, 0));
    EXPECT_TRUE(SendMessage(edit, EM_CANUNDO, 0, 0));
    // One undo takes back the whole replacement, not just the last letter of it.
    SendMessage(edit, WM_UNDO, 0, 0);
    EXPECT_EQ(TextOf(edit), "hello world");
    // A start of -1 drops the selection; an end past the text means the end.
    SendMessage(edit, EM_SETSEL, 0, MAKELPARAM(2, 0xFFFF));
    EXPECT_EQ(SendMessage(edit, EM_GETSEL, 0, 0), static_cast<LRESULT>(MAKELONG(2, 11)));
}

TEST_F(ControlTest, CutCopyAndPasteGoThroughTheClipboardAsText)
{
    const HWND from = Make("EDIT", "alpha beta", WS_BORDER | ES_AUTOHSCROLL, 10, 10, 200, 24, kId);
    const HWND to = Make("EDIT", "", WS_BORDER | ES_AUTOHSCROLL, 10, 40, 200, 24, kId + 1);
    // Characters 6 to 9 are "beta"; the blank before them is not selected and stays behind in
    // "alpha ".
    SendMessage(from, EM_SETSEL, 0, MAKELPARAM(6, 10));
    SendMessage(from, WM_CUT, 0, 0);
    EXPECT_EQ(TextOf(from), "alpha ");
    ASSERT_TRUE(IsClipboardFormatAvailable(CF_TEXT));
    SendMessage(to, WM_PASTE, 0, 0);
    // Pasting leaves the clipboard as it was and the caret behind the new text, so a second paste
    // appends the same word.
    SendMessage(to, WM_PASTE, 0, 0);
    EXPECT_EQ(TextOf(to), "betabeta");
}

TEST_F(ControlTest, PasswordFieldsShowStarsAndKeepTheirTextOffTheClipboard)
{
    const HWND edit = Make("EDIT", "", WS_BORDER | ES_PASSWORD | ES_AUTOHSCROLL, 10, 10, 200, 24, kId);
    SetFocus(edit);
    Type(edit, "secret");
    // The stars are a matter of drawing: a program that asks for the text gets what was typed.
    EXPECT_EQ(TextOf(edit), "secret");
    EXPECT_EQ(SendMessage(edit, EM_GETPASSWORDCHAR, 0, 0), '*');
    // The clipboard outlives a single test. Text left by an earlier one would make the check for
    // CF_TEXT fail, so it is emptied first.
    OpenClipboard(parent);
    EmptyClipboard();
    CloseClipboard();
    SendMessage(edit, EM_SETSEL, 0, MAKELPARAM(0, 0xFFFF));
    SendMessage(edit, WM_COPY, 0, 0);
    EXPECT_FALSE(IsClipboardFormatAvailable(CF_TEXT));
}

TEST_F(ControlTest, ReadOnlyFieldsRefuseTyping)
{
    const HWND edit = Make("EDIT", "fixed", WS_BORDER | ES_READONLY | ES_AUTOHSCROLL, 10, 10, 200, 24, kId);
    SetFocus(edit);
    TakeNotices();
    Type(edit, "xy");
    // Character 8 is the backspace, which changes text without inserting any and so has to be
    // refused too.
    SendMessage(edit, WM_CHAR, 8, 1);
    EXPECT_EQ(TextOf(edit), "fixed");
    const std::vector<WORD> codes = Codes(TakeNotices(), kId);
    EXPECT_EQ(std::count(codes.begin(), codes.end(), EN_CHANGE), 0);
}

TEST_F(ControlTest, MultiLineEditsCountIndexAndCopyTheirLines)
{
    const HWND edit =
        Make("EDIT", "", WS_BORDER | ES_MULTILINE | ES_AUTOVSCROLL | ES_AUTOHSCROLL, 10, 10, 300, 120, kId);
    // The first break is a bare LF and the second CR LF; both must count as one hard break.
    SetWindowText(edit, "first\nsecond line\r\nthird");
    EXPECT_EQ(SendMessage(edit, EM_GETLINECOUNT, 0, 0), 3);
    EXPECT_EQ(SendMessage(edit, EM_LINEINDEX, 1, 0), 7);
    EXPECT_EQ(SendMessage(edit, EM_LINELENGTH, 8, 0), 11);
    EXPECT_EQ(SendMessage(edit, EM_LINEFROMCHAR, 20, 0), 2);
    char line[32] = {};
    // EM_GETLINE reads the size of the buffer from its first word, which must be filled in before
    // the call. The copied line has no closing zero to rely on, hence the explicit length 11
    // below.
    const WORD size = sizeof line;
    std::memcpy(line, &size, sizeof size);
    EXPECT_EQ(SendMessage(edit, EM_GETLINE, 1, reinterpret_cast<LPARAM>(line)), 11);
    EXPECT_EQ(std::string(line, 11), "second line");
    // Hard breaks are kept as CR LF, as callers that read the whole text expect.
    EXPECT_EQ(TextOf(edit), "first\r\nsecond line\r\nthird");
}

// ---- Buttons ------------------------------------------------------------------------------------

TEST_F(ControlTest, ClickingAnAutomaticRadioButtonChecksItAloneInItsGroup)
{
    // WS_GROUP opens a group that runs in creation order up to the next window with that style. So
    // the first three buttons belong together and the fourth starts its own.
    const HWND a = Make("BUTTON", "&Red", BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, 10, 10, 100, 20, 1);
    const HWND b = Make("BUTTON", "&Green", BS_AUTORADIOBUTTON, 10, 32, 100, 20, 2);
    const HWND c = Make("BUTTON", "&Blue", BS_AUTORADIOBUTTON, 10, 54, 100, 20, 3);
    const HWND other = Make("BUTTON", "Other group", BS_AUTORADIOBUTTON | WS_GROUP, 10, 80, 100, 20, 4);
    // The buttons are checked by message, so that the click has something to clear in its own
    // group and something to leave alone in the other.
    SendMessage(a, BM_SETCHECK, 1, 0);
    SendMessage(other, BM_SETCHECK, 1, 0);
    TakeNotices();
    Click(c, 5, 5);
    EXPECT_EQ(SendMessage(a, BM_GETCHECK, 0, 0), 0);
    EXPECT_EQ(SendMessage(b, BM_GETCHECK, 0, 0), 0);
    EXPECT_EQ(SendMessage(c, BM_GETCHECK, 0, 0), 1);
    EXPECT_EQ(SendMessage(other, BM_GETCHECK, 0, 0), 1);
    // One notice in all: the button that loses its check does not report it.
    EXPECT_EQ(TakeNotices(), (std::vector<Notice>{{WM_COMMAND, 3, BN_CLICKED}}));
    // A checked radio button is the group's tab stop.
    EXPECT_TRUE(GetWindowLong(c, GWL_STYLE) & WS_TABSTOP);
    EXPECT_FALSE(GetWindowLong(a, GWL_STYLE) & WS_TABSTOP);
}

TEST_F(ControlTest, ReleasingOutsideAButtonNeitherClicksNorChangesIt)
{
    const HWND box = Make("BUTTON", "Preview", BS_AUTOCHECKBOX, 10, 10, 100, 20, kId);
    TakeNotices();
    // The press alone must push the box without checking it; the check would change on release.
    SendMessage(box, WM_LBUTTONDOWN, MK_LBUTTON, At(5, 5));
    EXPECT_TRUE(SendMessage(box, BM_GETSTATE, 0, 0) & BST_PUSHED);
    // 300 is well to the right of the 100-pixel box. The box follows the mouse while the button is
    // held and shows itself released when the pointer leaves.
    SendMessage(box, WM_MOUSEMOVE, MK_LBUTTON, At(300, 5));
    EXPECT_FALSE(SendMessage(box, BM_GETSTATE, 0, 0) & BST_PUSHED);
    SendMessage(box, WM_LBUTTONUP, 0, At(300, 5));
    EXPECT_EQ(SendMessage(box, BM_GETCHECK, 0, 0), 0);
    EXPECT_TRUE(Codes(TakeNotices(), kId).empty());
}

TEST_F(ControlTest, ThreeStateBoxesCycleAndSpaceClicks)
{
    const HWND box = Make("BUTTON", "Mixed", BS_AUTO3STATE, 10, 10, 100, 20, kId);
    SetFocus(box);
    std::vector<LRESULT> states;
    for (int i = 0; i < 3; ++i) {
        // The space bar works like the mouse: down pushes the box and up clicks it, so both
        // messages are needed for a step.
        SendMessage(box, WM_KEYDOWN, VK_SPACE, 0);
        SendMessage(box, WM_KEYUP, VK_SPACE, 0);
        states.push_back(SendMessage(box, BM_GETCHECK, 0, 0));
    }
    // From unchecked (0) the box goes to checked (1), to the third state (2) and back.
    EXPECT_EQ(states, (std::vector<LRESULT>{1, 2, 0}));
    // The record was not emptied after SetFocus, so exactly three codes also mean that creation
    // and focus sent none.
    EXPECT_EQ(Codes(TakeNotices(), kId).size(), 3u);
}

TEST_F(ControlTest, ButtonsTellTheDialogWhatTheyAre)
{
    struct Case {
        DWORD style;
        UINT code;
    };
    // The dialog manager reads these codes to decide which button may carry the default border and
    // which controls form radio groups. A group box answers as static, because it takes no input.
    const Case cases[] = {
        {BS_PUSHBUTTON, DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON},
        {BS_DEFPUSHBUTTON, DLGC_BUTTON | DLGC_DEFPUSHBUTTON},
        {BS_AUTORADIOBUTTON, DLGC_BUTTON | DLGC_RADIOBUTTON},
        {BS_CHECKBOX, DLGC_BUTTON},
        {BS_GROUPBOX, DLGC_STATIC},
    };
    for (const Case& c : cases) {
        const HWND b = Make("BUTTON", "x", c.style, 10, 10, 80, 20, kId);
        EXPECT_EQ(static_cast<UINT>(SendMessage(b, WM_GETDLGCODE, 0, 0)), c.code) << c.style;
        // Removed within the loop, so that there is one window with this id at a time.
        DestroyWindow(b);
    }
    const HWND b = Make("BUTTON", "OK", BS_PUSHBUTTON, 10, 10, 80, 20, kId);
    SendMessage(b, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
    // The style word also holds WS_CHILD and the like, so the button type is masked out before it
    // is compared.
    EXPECT_EQ(GetWindowLong(b, GWL_STYLE) & BS_TYPEMASK, static_cast<LONG>(BS_DEFPUSHBUTTON));
}

TEST_F(ControlTest, OwnerDrawnButtonsAndListsLeaveTheirDrawingToTheParent)
{
    const HWND button = Make("BUTTON", "", BS_OWNERDRAW, 10, 10, 40, 40, kId);
    // LBS_HASSTRINGS makes the list keep the texts itself; without it an owner-drawn list would
    // store the given pointers as plain item data.
    const HWND list = Make("LISTBOX", "", WS_BORDER | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS, 60, 10, 120, 100, kId + 1);
    SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("first"));
    SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("second"));
    EXPECT_EQ(SendMessage(list, LB_GETITEMHEIGHT, 0, 0), 20); // as the parent measured it
    TakeNotices();
    InvalidateRect(button, nullptr, TRUE);
    InvalidateRect(list, nullptr, TRUE);
    // UpdateWindow paints at once, the button before the list, which fixes the order of the
    // notices compared below.
    UpdateWindow(button);
    UpdateWindow(list);
    std::vector<Notice> drawn;
    // Filtered because painting is not the sole source of notices; what counts here is who was
    // asked to draw what.
    for (const Notice& n : TakeNotices())
        if (n.message == WM_DRAWITEM)
            drawn.push_back(n);
    // Packed as ParentProc records it, the action in the low byte and the control type in the high
    // byte.
    const WORD buttonEntire = static_cast<WORD>(ODA_DRAWENTIRE | (ODT_BUTTON << 8));
    const WORD itemEntire = static_cast<WORD>(ODA_DRAWENTIRE | (ODT_LISTBOX << 8));
    EXPECT_EQ(drawn, (std::vector<Notice>{
                         {WM_DRAWITEM, 0, buttonEntire}, {WM_DRAWITEM, 0, itemEntire}, {WM_DRAWITEM, 1, itemEntire}}));
    // A click on the button draws it pushed and released, and clicks.
    Click(button, 5, 5);
    const std::vector<Notice> after = TakeNotices();
    // ODA_SELECT reports a change of the pushed look: once for the press and once for the release.
    EXPECT_EQ(std::count(after.begin(), after.end(),
                         Notice{WM_DRAWITEM, 0, static_cast<WORD>(ODA_SELECT | (ODT_BUTTON << 8))}),
              2);
    EXPECT_EQ(after.back(), (Notice{WM_COMMAND, kId, BN_CLICKED}));
    // It stays owner-drawn when it takes the focus; only push buttons become the default.
    EXPECT_EQ(SendMessage(button, WM_GETDLGCODE, 0, 0), static_cast<LRESULT>(DLGC_BUTTON));
}

// ---- List box -----------------------------------------------------------------------------------

TEST_F(ControlTest, SortedListsFindAndSelectCaseBlind)
{
    // LBS_STANDARD includes sorting. The order becomes Apple.bmp, apricot.gif, moon.pcx,
    // tiger.tif, and the indexes below rest on it.
    const HWND list = Make("LISTBOX", "", WS_BORDER | WS_VSCROLL | LBS_STANDARD, 10, 10, 150, 100, kId);
    for (const char* name : {"tiger.tif", "Apple.bmp", "moon.pcx", "apricot.gif"})
        SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name));
    char text[32] = {};
    SendMessage(list, LB_GETTEXT, 0, reinterpret_cast<LPARAM>(text));
    EXPECT_STREQ(text, "Apple.bmp");
    // The search begins after the given index, so -1 starts at the top and finds "Apple.bmp",
    // while 0 skips it and finds "apricot.gif".
    EXPECT_EQ(SendMessage(list, LB_FINDSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("AP")), 0);
    EXPECT_EQ(SendMessage(list, LB_FINDSTRING, 0, reinterpret_cast<LPARAM>("ap")), 1);
    EXPECT_EQ(SendMessage(list, LB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("MOON")), 2);
    EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), 2);
    // The exact search wants the whole text; "moon" is just the beginning of "moon.pcx".
    EXPECT_EQ(SendMessage(list, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("moon")), LB_ERR);
    EXPECT_EQ(SendMessage(list, LB_GETTEXT, 9, reinterpret_cast<LPARAM>(text)), LB_ERR);
}

// A list box made empty hides its scroll bar, brings it back once its items pass its height, and hides it again
// when they go.
TEST_F(ControlTest, TheScrollBarComesAndGoesWithTheItems)
{
    const HWND list = Make("LISTBOX", "", WS_BORDER | WS_VSCROLL | LBS_NOTIFY, 10, 10, 150, 60, kId);
    const auto clientWidth = [list] {
        RECT r;
        GetClientRect(list, &r);
        return static_cast<int>(r.right);
    };
    // Measured while the list is empty, so this is the width without a scroll bar, the yardstick
    // for the checks that follow.
    const int full = clientWidth();
    for (int i = 0; i < 12; ++i)
        SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("item"));
    // The bar takes its width from the client area, so the difference must be exactly one bar.
    EXPECT_EQ(clientWidth(), full - GetSystemMetrics(SM_CXVSCROLL));
    SendMessage(list, LB_RESETCONTENT, 0, 0);
    EXPECT_EQ(clientWidth(), full);
    SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("one"));
    EXPECT_EQ(clientWidth(), full) << "one item fits";
}

TEST_F(ControlTest, ClickingAndArrowKeysChangeTheSelectionAndNotify)
{
    const HWND list = Make("LISTBOX", "", WS_BORDER | LBS_NOTIFY, 10, 10, 150, 120, kId);
    for (const char* name : {"one", "two", "three", "four"})
        SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name));
    const auto height = static_cast<int>(SendMessage(list, LB_GETITEMHEIGHT, 0, 0));
    TakeNotices();
    // One pixel into the third item, index 2. With items 16 pixels high that would be y = 33.
    Click(list, 5, height * 2 + 1);
    EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), 2);
    SendMessage(list, WM_KEYDOWN, VK_DOWN, 0);
    EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), 3);
    SendMessage(list, WM_KEYDOWN, VK_DOWN, 0); // already at the end: no change, no notice
    // The click brings the focus first and then its selection; the first Down adds the second
    // change. The third selection notice that is missing is the Down at the end of the list.
    EXPECT_EQ(Codes(TakeNotices(), kId), (std::vector<WORD>{LBN_SETFOCUS, LBN_SELCHANGE, LBN_SELCHANGE}));
    // A letter goes to the next item that begins with it. From "four" at the end the search wraps
    // round to "one".
    SendMessage(list, WM_CHAR, 'o', 0);
    EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), 0);
}

TEST_F(ControlTest, MultipleSelectionListsToggleAndReportTheirItems)
{
    const HWND list = Make("LISTBOX", "", WS_BORDER | LBS_NOTIFY | LBS_MULTIPLESEL, 10, 10, 150, 120, kId);
    for (const char* name : {"a", "b", "c", "d"})
        SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name));
    const auto height = static_cast<int>(SendMessage(list, LB_GETITEMHEIGHT, 0, 0));
    // The clicks hit items 0, 2, 3 and 2 again. The second hit takes item 2 back out, so 0 and 3
    // remain.
    Click(list, 5, 1);
    Click(list, 5, height * 2 + 1);
    Click(list, 5, height * 3 + 1);
    Click(list, 5, height * 2 + 1);
    int items[4] = {};
    EXPECT_EQ(SendMessage(list, LB_GETSELCOUNT, 0, 0), 2);
    // wParam is the room in the array, counted in items; the answer is how many were written, in
    // ascending order.
    EXPECT_EQ(SendMessage(list, LB_GETSELITEMS, 4, reinterpret_cast<LPARAM>(items)), 2);
    EXPECT_EQ(items[0], 0);
    EXPECT_EQ(items[1], 3);
    EXPECT_EQ(SendMessage(list, LB_SETCURSEL, 1, 0), LB_ERR); // not a single-selection list
}

TEST_F(ControlTest, DirectoryListingsShowFilesFoldersAndDrives)
{
    ASSERT_EQ(DosMakeDirectory("C:\\LISTING"), 0);
    ASSERT_EQ(DosMakeDirectory("C:\\LISTING\\Sub Folder"), 0);
    for (const char* name : {"C:\\LISTING\\b.TIF", "C:\\LISTING\\a.tif", "C:\\LISTING\\notes.txt"}) {
        // Creating and closing at once leaves an empty file, which is enough for a listing.
        const HFILE f = _lcreat(name, 0);
        ASSERT_NE(f, HFILE_ERROR);
        _lclose(f);
    }
    const HWND list = Make("LISTBOX", "", WS_BORDER | LBS_SORT, 10, 10, 150, 120, kId);
    // The pattern sifts the files alone: folders and drives are added by the flags, whatever their
    // names. Folders come in brackets and drives as "[-c-]".
    SendMessage(list, LB_DIR, DDL_DIRECTORY | DDL_DRIVES, reinterpret_cast<LPARAM>("C:\\LISTING\\*.tif"));
    std::vector<std::string> items;
    for (int i = 0; i < SendMessage(list, LB_GETCOUNT, 0, 0); ++i) {
        char text[64] = {};
        SendMessage(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
        items.emplace_back(text);
    }
    // Looked up one by one instead of comparing the whole list, because the drives that exist are
    // not fixed by this test.
    EXPECT_NE(std::find(items.begin(), items.end(), "a.tif"), items.end());
    // The pattern "*.tif" matches without regard to case, and the name keeps the case it was
    // created with.
    EXPECT_NE(std::find(items.begin(), items.end(), "b.TIF"), items.end());
    EXPECT_EQ(std::find(items.begin(), items.end(), "notes.txt"), items.end());
    EXPECT_NE(std::find(items.begin(), items.end(), "[Sub Folder]"), items.end());
    EXPECT_NE(std::find(items.begin(), items.end(), "[..]"), items.end());
    EXPECT_NE(std::find(items.begin(), items.end(), "[-c-]"), items.end());
}

// ---- Combo box ----------------------------------------------------------------------------------

TEST_F(ControlTest, DropDownListsFollowTheKeyboardAndShowTheirChoice)
{
    // The height of 120 covers the field and its dropped list together; the window itself shrinks
    // to the field.
    const HWND combo = Make("COMBOBOX", "", CBS_DROPDOWNLIST | WS_VSCROLL, 10, 10, 150, 120, kId);
    for (const char* type : {"TIFF File (*.tif)", "TARGA File (*.tga)", "Bitmap File (*.bmp)"})
        SendMessage(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(type));
    RECT r;
    GetWindowRect(combo, &r);
    EXPECT_LT(r.bottom - r.top, 40); // the field only; the list drops below it
    SendMessage(combo, CB_SETCURSEL, 0, 0);
    EXPECT_EQ(TextOf(combo), "TIFF File (*.tif)");
    SetFocus(combo);
    TakeNotices();
    // With the list closed, the arrow key moves the choice directly and does not drop the list.
    SendMessage(combo, WM_KEYDOWN, VK_DOWN, 0);
    EXPECT_EQ(SendMessage(combo, CB_GETCURSEL, 0, 0), 1);
    EXPECT_EQ(Codes(TakeNotices(), kId), (std::vector<WORD>{CBN_SELCHANGE}));
    SendMessage(combo, CB_SHOWDROPDOWN, TRUE, 0);
    EXPECT_TRUE(SendMessage(combo, CB_GETDROPPEDSTATE, 0, 0));
    SendMessage(combo, CB_SHOWDROPDOWN, FALSE, 0);
    EXPECT_FALSE(SendMessage(combo, CB_GETDROPPEDSTATE, 0, 0));
    const std::vector<WORD> codes = Codes(TakeNotices(), kId);
    // Closing by message counts as accepting the choice: CBN_SELENDOK comes before CBN_CLOSEUP.
    // The order matters to a parent that acts on the choice before the list is gone.
    EXPECT_EQ(codes, (std::vector<WORD>{CBN_DROPDOWN, CBN_SELENDOK, CBN_CLOSEUP}));
}

// A click on the arrow drops the list; a click on an item chooses it and closes the list, as the mouse gives
// them (press and release in one place), whatever the parent does when the choice changes.
TEST_F(ControlTest, AClickInADroppedListChoosesAndClosesIt)
{
    const HWND combo = Make("COMBOBOX", "", CBS_DROPDOWNLIST | WS_VSCROLL, 10, 10, 150, 120, kId);
    for (const char* type : {"TIFF File (*.tif)", "TARGA File (*.tga)", "Bitmap File (*.bmp)"})
        SendMessage(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(type));
    SendMessage(combo, CB_SETCURSEL, 0, 0);
    // These events enter at the host, not through SendMessage. They pass the hit test, the mouse
    // capture and the activation as real ones would, which is what this test is about.
    const auto click = [](POINT p) {
        for (const host::EventType type :
             {host::EventType::MouseMove, host::EventType::ButtonDown, host::EventType::ButtonUp}) {
            host::Event e;
            e.type = type;
            e.x = p.x;
            e.y = p.y;
            host::headless::Push(e);
        }
        // The clock moves past the double-click time, so the second click below is not joined to
        // the first as a double click.
        host::headless::AdvanceClock(GetDoubleClickTime() + 1);
        Pump();
    };
    RECT field;
    GetWindowRect(combo, &field);
    // Four pixels from the right edge, at half height, lies on the arrow.
    click({field.right - 4, (field.top + field.bottom) / 2});
    ASSERT_TRUE(SendMessage(combo, CB_GETDROPPEDSTATE, 0, 0));
    RECT dropped;
    SendMessage(combo, CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&dropped));
    const int itemHeight = static_cast<int>(SendMessage(combo, CB_GETITEMHEIGHT, 0, 0));
    TakeNotices();
    // Below the field comes one pixel of list border, then two whole items and half of the third:
    // the middle of index 2. With items of 16 pixels that is 1 + 32 + 8 = 41 below the field.
    click({field.left + 20, field.bottom + 1 + itemHeight * 2 + itemHeight / 2});
    EXPECT_FALSE(SendMessage(combo, CB_GETDROPPEDSTATE, 0, 0)) << "the list stays open after the choice";
    EXPECT_EQ(SendMessage(combo, CB_GETCURSEL, 0, 0), 2);
    // The list is a window of its own, but the parent has to stay the active one, or its title
    // would flicker as lists open and close.
    EXPECT_EQ(GetActiveWindow(), parent) << "the list took the activation";
}

// Escape in a dialog closes a dropped list and leaves the dialog open; with the list closed, or in a field
// that takes Enter, it cancels the dialog.
TEST_F(ControlTest, EscapeClosesADroppedListBeforeItCancelsTheDialog)
{
    const HWND combo = Make("COMBOBOX", "", CBS_DROPDOWNLIST | WS_VSCROLL, 10, 10, 150, 120, kId);
    SendMessage(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("Inch"));
    // ES_WANTRETURN claims the Enter key for the field. It must not claim Escape along with it.
    const HWND text = Make("EDIT", "", ES_MULTILINE | ES_WANTRETURN, 10, 60, 150, 60, kId + 1);
    // Gives one window the focus and sends Escape through the dialog's key handling. The answer is
    // whether exactly one IDCANCEL command reached the parent; notices caused by the focus change
    // are dropped first.
    const auto escape = [&](HWND to) {
        SetFocus(to);
        TakeNotices();
        MSG msg{to, WM_KEYDOWN, VK_ESCAPE, 0, 0, {}};
        // True in either case: the key is used up, whether it closed a list or cancelled the
        // dialog.
        EXPECT_TRUE(IsDialogMessage(parent, &msg));
        return Codes(TakeNotices(), IDCANCEL).size() == 1;
    };
    SendMessage(combo, CB_SHOWDROPDOWN, TRUE, 0);
    EXPECT_FALSE(escape(combo)) << "the dialog was cancelled while the list was dropped";
    EXPECT_FALSE(SendMessage(combo, CB_GETDROPPEDSTATE, 0, 0));
    // The same key in the same control now cancels, because the first Escape has closed the list.
    EXPECT_TRUE(escape(combo));
    EXPECT_TRUE(escape(text));
}

// A list shows whole items: a list box gives up the height that would cut its last item, unless its style
// says otherwise, and a combo box's dropped list is sized the same way.
TEST_F(ControlTest, ListsShowWholeItemsUnlessTheirStyleSaysOtherwise)
{
    const auto clientHeight = [](HWND hwnd) {
        RECT c;
        GetClientRect(hwnd, &c);
        return static_cast<int>(c.bottom - c.top);
    };
    struct Case {
        DWORD style;
        int height;
        bool whole;
    };
    // The owner-drawn case has items of 20 pixels, as ParentProc measures them. Of 107 pixels 2
    // are border, and of the 105 left the list keeps 100.
    for (const Case c : {Case{WS_BORDER | WS_VSCROLL, 101, true}, Case{WS_BORDER | LBS_OWNERDRAWFIXED, 107, true},
                         Case{WS_BORDER | WS_VSCROLL | LBS_NOINTEGRALHEIGHT, 101, false}}) {
        const HWND list = Make("LISTBOX", "", c.style, 10, 10, 150, c.height, kId);
        const int item = static_cast<int>(SendMessage(list, LB_GETITEMHEIGHT, 0, 0));
        ASSERT_GT(item, 1);
        // The precondition of the case: if the height happened to hold whole items, the checks
        // would pass without any adjustment. The 2 are the border above and below.
        ASSERT_NE((c.height - 2) % item, 0) << "pick a height that does not fit whole items";
        EXPECT_EQ(clientHeight(list) % item == 0, c.whole) << "style " << std::hex << c.style;
        EXPECT_LE(clientHeight(list), c.height);
        // Together with the check above it this bounds the height on both sides, so a list that
        // shrank to a single item would not pass. For the owner-drawn case the limit is 107 - 2 -
        // 20 = 85.
        EXPECT_GT(clientHeight(list), c.height - 2 - item) << "more than the cut item was given up";
        // Half an item more must be given up again by a list that shows whole items. SWP_NOMOVE
        // makes the two zeros for the position meaningless.
        SetWindowPos(list, nullptr, 0, 0, 150, c.height + item / 2, SWP_NOMOVE | SWP_NOZORDER);
        EXPECT_EQ(clientHeight(list) % item == 0, c.whole) << "after a resize, style " << std::hex << c.style;
        DestroyWindow(list);
    }
    for (const DWORD integral : {DWORD{0}, CBS_NOINTEGRALHEIGHT}) {
        const HWND combo = Make("COMBOBOX", "", CBS_DROPDOWNLIST | WS_VSCROLL | integral, 10, 10, 150, 117, kId);
        for (int i = 0; i < 20; ++i)
            SendMessage(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(std::to_string(i).c_str()));
        SendMessage(combo, CB_SHOWDROPDOWN, TRUE, 0);
        // A dropped list holds the mouse capture, and that is how the test gets at its window.
        const HWND dropped = GetCapture();
        ASSERT_TRUE(dropped);
        const int item = static_cast<int>(SendMessage(combo, CB_GETITEMHEIGHT, 0, 0));
        EXPECT_EQ(clientHeight(dropped) % item == 0, integral == 0) << "style " << std::hex << integral;
        // Closed before the combo box is destroyed, so that the capture is given back before the
        // next round.
        SendMessage(combo, CB_SHOWDROPDOWN, FALSE, 0);
        DestroyWindow(combo);
    }
}

TEST_F(ControlTest, ASimpleComboBoxFillsItsFieldFromTheList)
{
    const HWND combo = Make("COMBOBOX", "", CBS_SIMPLE | CBS_SORT, 10, 10, 150, 120, kId);
    for (const char* word : {"pear", "apple", "fig"})
        SendMessage(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(word));
    // Sorted, the items are apple, fig, pear. "F" is the beginning of "fig", index 1, and choosing
    // it also fills the field.
    EXPECT_EQ(SendMessage(combo, CB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("F")), 1);
    EXPECT_EQ(TextOf(combo), "fig");
    // The field accepts text that is not among the items.
    SetWindowText(combo, "typed");
    EXPECT_EQ(TextOf(combo), "typed");
    // Exact means the whole text, but still without regard to case.
    EXPECT_EQ(SendMessage(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("PEAR")), 2);
}

TEST_F(ControlTest, ADropDownComboTellsOfTypingAndTakesTheListsChoice)
{
    const HWND combo = Make("COMBOBOX", "", CBS_DROPDOWN | CBS_SORT | WS_VSCROLL, 10, 10, 150, 120, kId);
    for (const char* size : {"72", "12", "8"})
        SendMessage(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(size));
    // The field is a child window of the combo box with the id 1001. The test types into it
    // directly.
    const HWND edit = GetDlgItem(combo, 1001);
    ASSERT_TRUE(edit);
    SetFocus(combo);
    EXPECT_EQ(GetFocus(), edit); // the combo box gives the focus to its field
    TakeNotices();
    Type(edit, "1");
    // What the field reports reaches the parent under the combo box's id and with its codes, the
    // update before the change.
    EXPECT_EQ(Codes(TakeNotices(), kId), (std::vector<WORD>{CBN_EDITUPDATE, CBN_EDITCHANGE}));
    SendMessage(edit, WM_KEYDOWN, VK_DOWN, 0);
    // The items sort as text, "12" before "72" before "8", so the first item is "12".
    EXPECT_EQ(TextOf(combo), "12");
    EXPECT_EQ(SendMessage(combo, CB_GETCURSEL, 0, 0), 0);
    // The list has filled the field, but the parent hears of a new selection and not of an edit.
    EXPECT_EQ(Codes(TakeNotices(), kId), (std::vector<WORD>{CBN_SELCHANGE}));
    SendMessage(combo, CB_LIMITTEXT, 2, 0);
    SetWindowText(combo, "");
    // The limit set on the combo box has to reach its field: of "123" the third character is
    // refused.
    Type(edit, "123");
    EXPECT_EQ(TextOf(combo), "12");
}

TEST_F(ControlTest, TabStopsLineUpTheColumnsOfAList)
{
    const HWND list = Make("LISTBOX", "", WS_BORDER | LBS_USETABSTOPS, 10, 10, 300, 60, kId);
    SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("a\tX"));
    SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("wide name\tX"));
    // A dialog unit is a quarter of the average character width, so 120 units are 30 characters.
    // The stop thus moves with the font, and the check below asks for just more than 150 pixels.
    const int stops[] = {120};
    SendMessage(list, LB_SETTABSTOPS, 1, reinterpret_cast<LPARAM>(stops));
    // The pixels are read from the screen, so the list has to be painted first.
    UpdateWindow(parent);
    Pump();
    // The first dark column right of the start of both items' second column is the same.
    const auto height = static_cast<int>(SendMessage(list, LB_GETITEMHEIGHT, 0, 0));
    RECT r;
    GetWindowRect(list, &r);
    auto firstInk = [&](int row) {
        // Scans column by column from the left, 100 pixels in, to start behind the first column's
        // text. The extra 1 in the rows steps over the border.
        for (int x = r.left + 100; x < r.right; ++x) {
            for (int y = r.top + 1 + row * height; y < r.top + 1 + (row + 1) * height; ++y) {
                std::uint32_t p = 0;
                gdi::ScreenToRgb32(RECT{x, y, x + 1, y + 1}, &p, 1);
                if (p == 0)
                    return x;
            }
        }
        return -1;
    };
    EXPECT_GT(firstInk(0), r.left + 150); // 120 dialog units
    EXPECT_EQ(firstInk(0), firstInk(1));
}

// ---- Scroll bar ---------------------------------------------------------------------------------

TEST_F(ControlTest, ScrollBarArrowsRepeatAndTheThumbTracks)
{
    // A scroll bar control carries its own range and position, so the calls below name it with
    // SB_CTL.
    const HWND bar = Make("SCROLLBAR", "", SBS_VERT, 10, 10, 16, 200, kId);
    SetScrollRange(bar, SB_CTL, 1, 100, FALSE);
    SetScrollPos(bar, SB_CTL, 50, TRUE);
    EXPECT_EQ(GetScrollPos(bar, SB_CTL), 50);
    TakeNotices();
    // The bar is 200 pixels high and its arrows sit at the ends, so 195 is in the lower one.
    Click(bar, 8, 195); // the down arrow
    EXPECT_EQ(TakeNotices(), (std::vector<Notice>{{WM_VSCROLL, SB_LINEDOWN, 0}, {WM_VSCROLL, SB_ENDSCROLL, 0}}));
    // The thumb of position 50 of 1..100 lies near the middle; dragging it to the top gives 1.
    SendMessage(bar, WM_LBUTTONDOWN, MK_LBUTTON, At(8, 100));
    SendMessage(bar, WM_MOUSEMOVE, MK_LBUTTON, At(8, 0));
    SendMessage(bar, WM_LBUTTONUP, 0, At(8, 0));
    const std::vector<Notice> notices = TakeNotices();
    // Checked before indexing: the drag has to give at least one track notice, the final position
    // and the end.
    ASSERT_GE(notices.size(), 3u);
    EXPECT_EQ(notices[0].id, SB_THUMBTRACK);
    // The first notice already carries the dragged position, 1, so pressing the thumb without
    // moving it sends nothing.
    EXPECT_EQ(notices[0].code, 1);
    // The release reports the final position first and then the end of scrolling, so a parent can
    // rely on SB_ENDSCROLL being last.
    EXPECT_EQ(notices[notices.size() - 2], (Notice{WM_VSCROLL, SB_THUMBPOSITION, 1}));
    EXPECT_EQ(notices.back().id, SB_ENDSCROLL);
}

// ---- The look -----------------------------------------------------------------------------------

TEST_F(ControlTest, EveryControlDrawsInTheGrayLook)
{
    Make("STATIC", "File &Name:", SS_LEFT, 12, 12, 120, 16, 11);
    const HWND edit = Make("EDIT", "holiday photo.tif", WS_BORDER | ES_AUTOHSCROLL, 12, 30, 180, 22, 2);
    Make("BUTTON", "OK", BS_DEFPUSHBUTTON | WS_TABSTOP, 220, 12, 80, 26, IDOK);
    Make("BUTTON", "Cancel", BS_PUSHBUTTON | WS_TABSTOP, 220, 44, 80, 26, IDCANCEL);
    const HWND disabled = Make("BUTTON", "&Help", BS_PUSHBUTTON, 220, 76, 80, 26, 3);
    // One disabled button in the picture, so that the grayed text can be looked at too.
    EnableWindow(disabled, FALSE);
    const HWND check = Make("BUTTON", "&Preview", BS_AUTOCHECKBOX, 24, 80, 120, 20, 5);
    SendMessage(check, BM_SETCHECK, 1, 0);
    const HWND radio = Make("BUTTON", "&Sequential", BS_AUTORADIOBUTTON | WS_GROUP, 24, 104, 120, 20, 6);
    SendMessage(radio, BM_SETCHECK, 1, 0);
    Make("BUTTON", "P&rogressive", BS_AUTORADIOBUTTON, 24, 128, 120, 20, 7);
    Make("BUTTON", "Options", BS_GROUPBOX, 12, 60, 190, 100, 4);
    const HWND list = Make("LISTBOX", "", WS_BORDER | WS_VSCROLL | LBS_NOTIFY, 12, 170, 180, 110, 8);
    for (const char* name : {"beach.tif", "boat.bmp", "city.pcx", "forest.gif", "harbour.tga", "river.tif"})
        SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name));
    SendMessage(list, LB_SETCURSEL, 1, 0);
    const HWND combo = Make("COMBOBOX", "", CBS_DROPDOWNLIST | WS_VSCROLL, 220, 170, 180, 100, 9);
    SendMessage(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("TIFF File (*.tif)"));
    SendMessage(combo, CB_SETCURSEL, 0, 0);
    const HWND bar = Make("SCROLLBAR", "", SBS_HORZ, 220, 210, 180, 16, 10);
    SetScrollRange(bar, SB_CTL, 0, 100, FALSE);
    SetScrollPos(bar, SB_CTL, 30, TRUE);
    SetFocus(edit);
    // Selects the first 7 characters, "holiday", so that the picture shows both selected and plain
    // text in the field.
    SendMessage(edit, EM_SETSEL, 0, MAKELPARAM(0, 7));
    UpdateWindow(parent);
    Pump();
    SaveScreen("controls");
    // A push button's face is the button colour, its outline black.
    RECT okRect;
    GetWindowRect(GetDlgItem(parent, IDOK), &okRect);
    const gdi::ScreenFormat f = gdi::GetScreenFormat();
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(f.width) * static_cast<std::size_t>(f.height));
    gdi::ScreenToRgb32(RECT{0, 0, f.width, f.height}, pixels.data(), f.width);
    // The copy of the screen has no padding between rows, so pixel (x, y) is at y * width + x.
    auto at = [&](int x, int y) {
        return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(f.width) + static_cast<std::size_t>(x)];
    };
    // The point lies inside the frame and its shading, and left of the centred label. The second
    // point is on the top row, away from the corner.
    EXPECT_EQ(at(okRect.left + 6, okRect.top + 5), 0xC0C0C0u);
    EXPECT_EQ(at(okRect.left + 10, okRect.top), 0x000000u);

    // The list gets more items after the first picture, so that the dropped one has several rows
    // to show.
    for (const char* type : {"TARGA File (*.tga)", "Bitmap File (*.bmp)", "PCX File (*.pcx)"})
        SendMessage(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(type));
    SendMessage(combo, CB_SHOWDROPDOWN, TRUE, 0);
    Pump();
    SaveScreen("combo_dropped");
    RECT dropped;
    SendMessage(combo, CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&dropped));
    SendMessage(combo, CB_SHOWDROPDOWN, FALSE, 0);
    EXPECT_GT(dropped.bottom - dropped.top, 40);
}

// ---- Drawing as a full repaint would ------------------------------------------------------------

namespace {

std::vector<std::uint32_t> Screen()
{
    // The size is asked for on each call, because the tests below change the screen format.
    const gdi::ScreenFormat f = gdi::GetScreenFormat();
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(f.width) * static_cast<std::size_t>(f.height));
    gdi::ScreenToRgb32(RECT{0, 0, f.width, f.height}, pixels.data(), f.width);
    return pixels;
}

} // namespace

// What the controls draw at once, as they are used, is what a repaint of everything draws afterwards, at
// every depth of the screen.
TEST_F(ControlTest, DrawingWhileInUseEqualsAFullRepaintAtEveryDepth)
{
    // Kept to be restored at the end: the screen is shared with the tests that follow.
    const gdi::ScreenFormat original = gdi::GetScreenFormat();
    for (int depth : {1, 4, 8, 24}) {
        SCOPED_TRACE(depth);
        ASSERT_TRUE(gdi::SetScreenFormat(640, 480, depth));
        // The parent made by the fixture was drawn for the former format. It is destroyed, and
        // calling SetUp again makes a new one and empties the notices.
        DestroyWindow(parent);
        SetUp();
        const HWND edit = Make("EDIT", "", WS_BORDER | ES_AUTOHSCROLL, 12, 12, 180, 22, 1);
        // Without ES_AUTOHSCROLL the long text typed below wraps at the width of the field, and in
        // 60 pixels of height it has to scroll.
        const HWND memo = Make("EDIT", "", WS_BORDER | WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL, 12, 40, 180, 60, 2);
        const HWND list = Make("LISTBOX", "", WS_BORDER | WS_VSCROLL | LBS_NOTIFY, 12, 110, 180, 80, 3);
        const HWND combo = Make("COMBOBOX", "", CBS_DROPDOWNLIST | WS_VSCROLL, 220, 12, 160, 100, 4);
        const HWND check = Make("BUTTON", "&Grid", BS_AUTOCHECKBOX, 220, 44, 120, 20, 5);
        const HWND radio = Make("BUTTON", "&Inches", BS_AUTORADIOBUTTON | WS_GROUP, 220, 66, 120, 20, 6);
        Make("BUTTON", "&Pixels", BS_AUTORADIOBUTTON, 220, 88, 120, 20, 7);
        const HWND bar = Make("SCROLLBAR", "", SBS_VERT, 400, 12, 16, 180, 8);
        Make("BUTTON", "Rulers", BS_GROUPBOX, 212, 34, 160, 80, 9);
        const HWND push = Make("BUTTON", "Apply", BS_PUSHBUTTON, 220, 130, 80, 26, 10);
        // Everything is painted once before it is used, so that what changes from here on is drawn
        // by the controls themselves.
        UpdateWindow(parent);
        Pump();

        SetFocus(edit);
        Type(edit, "gamma 1.8");
        SendMessage(edit, EM_SETSEL, 0, MAKELPARAM(0, 5));
        SetFocus(memo);
        Type(memo, "one two three four five six seven eight nine ten eleven twelve");
        for (int i = 0; i < 12; ++i) {
            const std::string item = "picture " + std::to_string(i) + ".tif";
            SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.c_str()));
        }
        // Item 9 of 12 lies below the first rows, so the list has to scroll to show it, which
        // tests moving rows as well as drawing them.
        SendMessage(list, LB_SETCURSEL, 9, 0);
        for (const char* type : {"TIFF", "TARGA", "BMP"})
            SendMessage(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(type));
        SendMessage(combo, CB_SETCURSEL, 2, 0);
        // Dropping and closing the list covers part of the parent for a while; what was beneath it
        // has to come back exactly.
        SendMessage(combo, CB_SHOWDROPDOWN, TRUE, 0);
        SendMessage(combo, CB_SHOWDROPDOWN, FALSE, 0);
        Click(check, 3, 3);
        Click(radio, 3, 3);
        SetScrollRange(bar, SB_CTL, 0, 10, FALSE);
        SetScrollPos(bar, SB_CTL, 7, TRUE);
        SendMessage(push, WM_LBUTTONDOWN, MK_LBUTTON, At(5, 5));
        SendMessage(push, WM_LBUTTONUP, 0, At(5, 5));
        // The focus leaves the fields, so that no caret is on the screen.
        SetFocus(parent);
        Pump();
        const std::vector<std::uint32_t> used = Screen();
        SaveScreen("controls_" + std::to_string(depth));

        // Children and frames are named explicitly, or borders and the scroll bars in them would
        // keep their old pixels and go unchecked. RDW_UPDATENOW paints before the call returns.
        RedrawWindow(parent, nullptr, HRGN{}, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_FRAME);
        Pump();
        const std::vector<std::uint32_t> repainted = Screen();
        // The pixels are counted instead of comparing the vectors, so a failure prints one number
        // and not 640 x 480 = 307200 values.
        std::size_t differing = 0;
        for (std::size_t i = 0; i < used.size(); ++i)
            differing += used[i] != repainted[i];
        EXPECT_EQ(differing, 0u);
        // A second picture is saved on a difference, to be laid beside the one saved above for the
        // same depth.
        if (differing)
            SaveScreen("controls_repainted_" + std::to_string(depth));
    }
    DestroyWindow(parent);
    ASSERT_TRUE(gdi::SetScreenFormat(original.width, original.height, original.depth));
    // TearDown destroys the parent, so a new one is made after the format is restored.
    SetUp();
}

// On a monochrome screen a disabled arrow is half-toned: seen, yet unlike an enabled one.
TEST_F(ControlTest, DisabledArrowsStayVisibleOnAMonochromeScreen)
{
    const gdi::ScreenFormat original = gdi::GetScreenFormat();
    ASSERT_TRUE(gdi::SetScreenFormat(640, 480, 1));
    DestroyWindow(parent);
    SetUp();
    // Controls come in pairs of the same size. The first stays enabled and the second is disabled,
    // so that their ink can be compared directly.
    const HWND combos[] = {Make("COMBOBOX", "", CBS_DROPDOWNLIST | WS_VSCROLL, 20, 20, 160, 100, 1),
                           Make("COMBOBOX", "", CBS_DROPDOWNLIST | WS_VSCROLL, 20, 60, 160, 100, 2)};
    const HWND bars[] = {Make("SCROLLBAR", "", SBS_VERT, 300, 20, 16, 120, 3),
                         Make("SCROLLBAR", "", SBS_VERT, 340, 20, 16, 120, 4)};
    SetScrollRange(bars[0], SB_CTL, 0, 10, FALSE);
    SetScrollRange(bars[1], SB_CTL, 0, 0, FALSE); // no range: both arrows are disabled
    EnableWindow(combos[1], FALSE);
    // Boxes without text, the box filling each: inside its frame only the mark is ink.
    const HWND checks[] = {Make("BUTTON", "", BS_CHECKBOX, 400, 20, 13, 13, 5),
                           Make("BUTTON", "", BS_CHECKBOX, 400, 60, 13, 13, 6)};
    // BS_CHECKBOX does not check itself on a click, so the mark is set by message, and before the
    // second box is disabled.
    for (const HWND check : checks)
        SendMessage(check, BM_SETCHECK, BST_CHECKED, 0);
    EnableWindow(checks[1], FALSE);
    // All states are set before this repaint, so the copy of the screen shows finished controls.
    RedrawWindow(parent, nullptr, HRGN{}, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    Pump();
    const std::vector<std::uint32_t> screen = Screen();
    const int width = gdi::GetScreenFormat().width;
    // Black pixels inside a window's rectangle of the screen, its outer three pixels left out.
    const auto inked = [&](HWND hwnd, int fromRight, int height) {
        RECT r;
        GetWindowRect(hwnd, &r);
        // Zero for either argument means the full width or height; otherwise the rectangle is cut
        // to its right or its upper part.
        if (fromRight)
            r.left = r.right - fromRight;
        if (height)
            r.bottom = r.top + height;
        int count = 0;
        for (int y = r.top + 3; y < r.bottom - 3; ++y)
            for (int x = r.left + 3; x < r.right - 3; ++x)
                count += screen[static_cast<std::size_t>(y) * width + x] == 0u;
        return count;
    };
    // The last 18 pixels of the field hold the arrow button. Without the 3 left out on each side,
    // 12 columns are looked at.
    const int comboOn = inked(combos[0], 18, 0), comboOff = inked(combos[1], 18, 0);
    // The top 16 pixels of the bar are its up arrow, which leaves a square of 10 by 10 pixels.
    const int barOn = inked(bars[0], 0, 16), barOff = inked(bars[1], 0, 16);
    // Makes sure that there is an arrow to compare with; with no ink at all the ratios below would
    // mean nothing.
    EXPECT_GT(comboOn, 4);
    // Half-toning drops part of the pixels, so the count must fall between a quarter and the
    // whole. If the enabled arrow had 20 black pixels, the disabled one would need 6 to 19.
    EXPECT_GT(comboOff, comboOn / 4);
    EXPECT_LT(comboOff, comboOn);
    EXPECT_GT(barOn, 4);
    EXPECT_GT(barOff, barOn / 4);
    EXPECT_LT(barOff, barOn);
    // The box is 13 pixels square, so 7 by 7 remain inside its frame, where the mark is.
    const int checkOn = inked(checks[0], 0, 0), checkOff = inked(checks[1], 0, 0);
    EXPECT_GT(checkOn, 8) << "the check mark";
    EXPECT_GT(checkOff, checkOn / 4) << "a disabled box still shows that it is checked";
    EXPECT_LT(checkOff, checkOn);
    SaveScreen("disabled_arrows_1");
    DestroyWindow(parent);
    ASSERT_TRUE(gdi::SetScreenFormat(original.width, original.height, original.depth));
    SetUp();
}
