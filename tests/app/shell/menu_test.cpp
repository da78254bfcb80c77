// The menu bars and their states without a document, and the help texts of the items.
#include "document_files.h"
#include "editor_fixture.h"

#include "commands.h"
#include "qivmisc.h"
#include "qivsel.h"
#include "toolbox.h"

#include <win/testing.h>

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <map>
#include <sstream>
#include <vector>

namespace {

using editor::Editor;

// Reads the menus of a running editor and compares their texts and grey states with tables of
// expected values. Popup items are refreshed when their popup opens, so tests that depend on this
// send WM_INITMENUPOPUP first and then ask through Text and Grey. Both helpers take an id or a
// position, as a popup has no command id to be found by. SharedMnemonics walks a menu tree and
// gathers clashing letters as text, using Mnemonic to find them, and StatusText reads the help
// line that menu messages change.
std::string Text(HMENU menu, UINT item, UINT by)
{
    char text[128] = "";
    GetMenuString(menu, item, text, sizeof text, by);
    return text;
}

bool Grey(HMENU menu, UINT item, UINT by)
{
    return (GetMenuState(menu, item, by) & MF_GRAYED) != 0;
}

// The letter that "&" underlines in an item's text, lower case; 0 when there is none ("&&" is a plain "&").
char Mnemonic(const std::string& text)
{
    // Stops one short of the end, so text[at + 1] exists and a lone "&" at the end marks nothing.
    // An empty text skips the loop, since at + 1 is used rather than size() - 1, which would wrap.
    for (std::size_t at = 0; at + 1 < text.size(); ++at) {
        if (text[at] != '&')
            continue;
        if (text[at + 1] != '&')
            return static_cast<char>(std::tolower(static_cast<unsigned char>(text[at + 1])));
        // Steps over the second "&" of a pair. Without this, "Brightness && Contrast" would read
        // that "&" as a mark and return the blank after it.
        ++at;
    }
    return 0;
}

// Items of one popup that share a letter, and so cannot be chosen by it: the key then only moves between them.
void SharedMnemonics(HMENU menu, const std::string& path, std::ostringstream& faults)
{
    // One map for each menu, so the same letter may be used again in another popup.
    std::map<char, std::string> seen;
    for (int i = 0, n = GetMenuItemCount(menu); i < n; ++i) {
        const std::string text = Text(menu, i, MF_BYPOSITION);
        if (const char letter = Mnemonic(text)) {
            // emplace leaves an existing entry alone, so earlier points at the first item with
            // this letter. Three items that share one give two lines, both naming the first.
            if (const auto [earlier, fresh] = seen.emplace(letter, text); !fresh)
                faults << path << ": \"" << earlier->second << "\" and \"" << text << "\"\n";
        }
        if (const HMENU sub = GetSubMenu(menu, i))
            SharedMnemonics(sub, std::string(path).append(" > ").append(text), faults);
    }
}

// A picture of 2 x 1 black pixels on the clipboard, as another program leaves it.
void PutPictureOnTheClipboard()
{
    // Bitmap rows are padded to four bytes: 2 pixels of 3 bytes make 6, padded to 8, and there is
    // one row. GMEM_ZEROINIT makes the pixels black, so the header is all that has to be copied
    // in.
    const HGLOBAL dib = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(BITMAPINFOHEADER) + 8);
    BITMAPINFOHEADER header{};
    header.biSize = sizeof header;
    header.biWidth = 2;
    header.biHeight = 1;
    header.biPlanes = 1;
    header.biBitCount = 24;
    std::memcpy(GlobalLock(dib), &header, sizeof header);
    GlobalUnlock(dib);
    // A failed ASSERT leaves this helper but not the test that called it, which is also why the
    // helper must return void.
    ASSERT_TRUE(OpenClipboard(HWND{}));
    EmptyClipboard();
    // The clipboard owns the block from here on, so it must not be freed or written to afterwards.
    SetClipboardData(CF_DIB, dib);
    CloseClipboard();
}

std::string StatusText(HWND frame)
{
    char text[256] = "";
    GetWindowText(GetDlgItem(frame, IDW_STATUSBAR), text, sizeof text);
    return text;
}

TEST_F(Editor, WithoutADocumentOnlyFileScanAndHelpAreOpen)
{
    const HWND frame = editor::Start();
    ASSERT_TRUE(frame);
    ASSERT_FALSE(editor::Splash());
    const HMENU bar = GetMenu(frame);
    const std::vector<std::pair<std::string, bool>> expected = {
        {"&File", false}, {"&Edit", true}, {"&Image", true},  {"Fi&lter", true},
        {"&Scan", false}, {"&View", true}, {"&Window", true}, {"&Help", false},
    };
    ASSERT_EQ(GetMenuItemCount(bar), static_cast<int>(expected.size()));
    for (int i = 0; i < GetMenuItemCount(bar); ++i) {
        EXPECT_EQ(Text(bar, i, MF_BYPOSITION), expected[i].first);
        EXPECT_EQ(Grey(bar, i, MF_BYPOSITION), expected[i].second) << expected[i].first;
    }

    // Opening File greys what needs a document and says "Ready".
    const HMENU file = GetSubMenu(bar, 0);
    // Puts another text into the status bar first, so that the "Ready" found below must come from
    // opening the popup.
    SendMessage(GetDlgItem(frame, IDW_STATUSBAR), STB_SETTEXT, METER_TEXTID, IDM_NEW);
    SendMessage(frame, WM_INITMENUPOPUP, file.value(), 0);
    for (UINT id : {IDM_RESTORE, IDM_CLOSE, IDM_SAVE, IDM_SAVEAS, IDM_PRINT})
        EXPECT_TRUE(Grey(file, id, MF_BYCOMMAND)) << id;
    for (UINT id : {IDM_NEW, IDM_OPEN, IDM_EXIT})
        EXPECT_FALSE(Grey(file, id, MF_BYCOMMAND)) << id;
    EXPECT_EQ(StatusText(frame), "Ready");
}

// Posterize works on gray, indexed and true-colour images and Hue & Saturation on indexed and true-colour ones:
// a black-and-white document has neither.
TEST_F(Editor, TheImageMenuOffersTheAdjustmentsThatTheDepthTakes)
{
    const struct {
        int bits;
        bool offered;
    } cases[] = {{1, false}, {4, true}, {8, true}, {24, true}};
    for (const auto& c : cases) {
        docfiles::WriteBmp(editor::DriveC() / "depth.bmp", docfiles::Pattern(16, 12, c.bits));
        const HWND frame = editor::Start("C:\\depth.bmp");
        ASSERT_TRUE(frame);
        const HMENU image = GetSubMenu(GetMenu(frame), 2);
        // The low word is the popup's position on the bar; FALSE in the high word says that it is
        // not the system menu.
        SendMessage(frame, WM_INITMENUPOPUP, image.value(), MAKELONG(2, FALSE));
        for (UINT id : {IDM_POSTERIZE, IDM_HUE})
            EXPECT_EQ(Grey(image, id, MF_BYCOMMAND), !c.offered) << Text(image, id, MF_BYCOMMAND) << " at " << c.bits;
        // The next round writes the same file and needs a fresh start; with this editor still
        // running, the file would open beside the old document.
        editor::Close(frame);
    }
}

TEST_F(Editor, TheShortMenuIsTheGivenOne)
{
    // The editor runs as a task inside the test's process, so it sees this variable. It is set
    // around the start alone and removed before the first ASSERT, so that a failure cannot pass
    // the short menu on to later tests.
    setenv("PICTORIX_MENU", "short", 1);
    const HWND frame = editor::Start();
    unsetenv("PICTORIX_MENU");
    ASSERT_TRUE(frame);
    const HMENU bar = GetMenu(frame);
    ASSERT_EQ(GetMenuItemCount(bar), 7);
    const char* popups[] = {"&File", "&Edit", "&Image", "&Scan", "&View", "&Window", "&Help"};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(Text(bar, i, MF_BYPOSITION), popups[i]);
    const HMENU file = GetSubMenu(bar, 0);
    // 0 stands for a separator, which has no command id.
    const UINT ids[] = {IDM_NEW, IDM_OPEN,  IDM_RESTORE,    IDM_CLOSE, IDM_SAVE, IDM_SAVEAS,
                        0,       IDM_PRINT, IDM_PRINTSETUP, 0,         IDM_EXIT};
    ASSERT_EQ(GetMenuItemCount(file), 11);
    for (int i = 0; i < 11; ++i)
        EXPECT_EQ(GetMenuItemID(file, i), ids[i]) << i;
    EXPECT_EQ(Text(GetSubMenu(bar, 6), IDM_ABOUT, MF_BYCOMMAND), "&About Pictorix V1.03a");
}

TEST_F(Editor, EveryItemOfAPopupHasALetterOfItsOwn)
{
    const HWND frame = editor::Start();
    ASSERT_TRUE(frame);
    // The menus are resources of the editor, not of the test, so they are loaded with the instance
    // that the frame's window belongs to.
    const HINSTANCE program = HINSTANCE(GetWindowWord(frame, GWW_HINSTANCE));
    std::ostringstream faults;
    SharedMnemonics(GetMenu(frame), "menu bar", faults);
    // The selection menu holds its two popups side by side, each shown on its own.
    const struct {
        LPCSTR name;
        const char* what;
        bool popups;
    } others[] = {{MAKEINTRESOURCE(IDR_MENU), "short menu bar", false},
                  {MAKEINTRESOURCE(IDR_SELECTIONMENU), "selection menu", true},
                  {"STITCHMENU", "stitch menu", false}};
    for (const auto& other : others) {
        const HMENU menu = LoadMenu(program, other.name);
        ASSERT_TRUE(menu) << other.what;
        if (other.popups)
            for (int i = 0; i < GetMenuItemCount(menu); ++i)
                SharedMnemonics(GetSubMenu(menu, i), other.what, faults);
        else
            SharedMnemonics(menu, other.what, faults);
        // A loaded menu that is attached to no window is not destroyed with one, so the test has
        // to do it.
        DestroyMenu(menu);
    }
    // Compared as text rather than as a count, so that a failure prints the clashing pairs of all
    // the menus together.
    EXPECT_EQ(faults.str(), "");
}

// Paste, Paste Special and Paste as New Image wait for a picture on the clipboard.
TEST_F(Editor, TheClipboardsPastesWaitForAPicture)
{
    docfiles::WriteBmp(editor::DriveC() / "paste.bmp", docfiles::Pattern(16, 12, 24));
    const HWND frame = editor::Start("C:\\paste.bmp");
    ASSERT_TRUE(frame);
    const HMENU edit = GetSubMenu(GetMenu(frame), 1);
    // "Paste Special" opens a popup and has no id, so its position is looked up by its text; -1
    // means not found.
    int special = -1;
    for (int i = 0; i < GetMenuItemCount(edit); ++i)
        if (Text(edit, i, MF_BYPOSITION) == "Paste &Special")
            special = i;
    ASSERT_GE(special, 0);
    // The empty case has to come first: SetUp emptied the clipboard, and the picture stays on it
    // once it is put there.
    for (const bool picture : {false, true}) {
        if (picture)
            PutPictureOnTheClipboard();
        SendMessage(frame, WM_INITMENUPOPUP, edit.value(), MAKELONG(1, FALSE));
        for (UINT id : {IDM_PASTE, IDM_PASTE_NEWDOC, IDM_MERGE_CLIPBOARD})
            EXPECT_EQ(Grey(edit, id, MF_BYCOMMAND), !picture) << Text(edit, id, MF_BYCOMMAND);
        EXPECT_EQ(Grey(edit, special, MF_BYPOSITION), !picture);
    }
    editor::Close(frame);
}

TEST_F(Editor, MenuHelpFollowsTheItemUnderTheCursor)
{
    const HWND frame = editor::Start();
    ASSERT_TRUE(frame);
    const HMENU bar = GetMenu(frame);
    // What a menu reports while the cursor moves: an item id with its state flags, or MF_POPUP for
    // an item that opens a popup. The checked flag selects the opposite text, as the two
    // IDM_DOUBLEVIEW rows show, and IDM_ZOOM_BASE - 2 is the 1:2 reduction. The texts must match
    // letter for letter.
    struct Case {
        WORD id;
        WORD flags;
        const char* shown;
    } cases[] = {
        {IDM_OPEN, 0, "Open an image document"},
        {0, MF_POPUP, "Select a command"},
        {IDM_RECENT_FIRST + 3, 0, "Open this image document directly"},
        {IDM_DOUBLEVIEW, 0, "Enable to view with double windows"},
        {IDM_DOUBLEVIEW, MF_CHECKED, "disable to view with double windows"},
        {IDM_GRID, MF_CHECKED, "Disable to view with grid"},
        {IDM_STATUSBAR, 0, "Hide the status bar"},
        {IDM_ZOOM_BASE - 2, 0, "Zoom out image at ratio of 1:2"},
        {IDM_COPY, 0, "Copy image to clipbaord"},
    };
    for (const Case& c : cases) {
        SendMessage(frame, WM_MENUSELECT, c.id, MAKELONG(c.flags, bar.value()));
        EXPECT_EQ(StatusText(frame), c.shown) << c.id;
    }
    // Flags of 0xFFFF with no menu handle report that the menu has been closed, which ends the
    // help text.
    SendMessage(frame, WM_MENUSELECT, 0, MAKELONG(0xFFFF, 0));
    EXPECT_EQ(StatusText(frame), "Ready");
}

TEST_F(Editor, TheStatusBarItemHidesAndShowsTheBar)
{
    const HWND frame = editor::Start();
    ASSERT_TRUE(frame);
    const HWND bar = GetDlgItem(frame, IDW_STATUSBAR);
    const HWND client = GetDlgItem(frame, IDW_MDICLIENT);
    RECT frameClient, clientRect;
    GetClientRect(frame, &frameClient);
    editor::Command(frame, IDM_STATUSBAR);
    EXPECT_FALSE(IsWindowVisible(bar));
    GetClientRect(client, &clientRect);
    EXPECT_EQ(clientRect.bottom, frameClient.bottom) << "the MDI client takes the whole client area";
    EXPECT_EQ(Text(GetMenu(frame), IDM_STATUSBAR, MF_BYCOMMAND), "Show Status Bar");
    editor::Command(frame, IDM_STATUSBAR);
    EXPECT_TRUE(IsWindowVisible(bar));
    GetClientRect(client, &clientRect);
    RECT barRect;
    GetWindowRect(bar, &barRect);
    // The bar's rectangle is in screen coordinates, so only its height is used: a client area 400
    // high with a bar of 20 leaves 380 for the documents.
    EXPECT_EQ(clientRect.bottom, frameClient.bottom - (barRect.bottom - barRect.top));
    EXPECT_EQ(Text(GetMenu(frame), IDM_STATUSBAR, MF_BYCOMMAND), "Hide Status Bar");
}

// Inside and outside the selection, and as a new piece, need a selection and no floating piece; into the piece
// and behind it need one. The same holds from the clipboard, a file and the scanner.
TEST_F(Editor, ThePasteModesFollowTheSelectionAndTheFloatingPiece)
{
    docfiles::WriteBmp(editor::DriveC() / "paste.bmp", docfiles::Pattern(24, 16, 24));
    const HWND frame = editor::Start("C:\\paste.bmp");
    ASSERT_TRUE(frame);
    const std::vector<HWND> docs = docfiles::Documents(frame);
    ASSERT_EQ(docs.size(), 1u);
    const HMENU edit = GetSubMenu(GetMenu(frame), 1);
    // Opens the Edit popup by message and returns what is offered from the clipboard, a file and
    // the scanner, in that order. An item's id is its source's base plus the mode, so mode 2 from
    // a file is IDM_PASTE_FILE + 2.
    const auto offered = [&](WORD mode) {
        SendMessage(frame, WM_INITMENUPOPUP, edit.value(), MAKELONG(1, FALSE));
        std::vector<bool> sources;
        for (const WORD source : {IDM_PASTE_CLIPBOARD, IDM_PASTE_FILE, IDM_PASTE_ACQUIRE})
            sources.push_back(!Grey(edit, source + mode, MF_BYCOMMAND));
        return sources;
    };
    const std::vector<bool> all{true, true, true}, none{false, false, false};
    const struct {
        const char* state;
        std::vector<bool> inside, outside, piece, intoPiece, behindPiece;
    } cases[] = {
        {"no selection", none, none, all, none, none},
        {"a selection", all, all, all, none, none},
        {"a floating piece", none, none, none, all, all},
    };
    // The states build on each other in one document: the selection made for the second is what
    // the third lifts into a floating piece, so the order of the cases matters.
    for (const auto& c : cases) {
        // Compares pointers, not characters. That works because c refers to an element of the same
        // array.
        if (c.state == cases[1].state)
            docfiles::Select(docs[0], SEL_SHAPE_RECT, RECT{2, 2, 12, 10});
        if (c.state == cases[2].state)
            editor::Command(frame, IDM_FLOAT_LIFT);
        EXPECT_EQ(offered(2), c.inside) << c.state;
        EXPECT_EQ(offered(3), c.outside) << c.state;
        EXPECT_EQ(offered(4), c.piece) << c.state;
        EXPECT_EQ(offered(5), c.intoPiece) << c.state;
        EXPECT_EQ(offered(6), c.behindPiece) << c.state;
        // Dropping a file's or the scanner's image needs no selection, but not while a piece floats.
        const std::vector<bool> drop = offered(1);
        EXPECT_EQ(drop[1], c.state != cases[2].state) << c.state;
        EXPECT_EQ(drop[2], c.state != cases[2].state) << c.state;
    }
    // Answers No to a question about saving, so that the close goes through without writing the
    // file.
    win::testing::SetMessageBoxAnswerer([](const win::testing::MessageBoxRecord&) { return IDNO; });
    editor::Close(frame);
    win::testing::SetMessageBoxAnswerer(nullptr);
}

} // namespace
