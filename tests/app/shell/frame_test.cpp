// The frame with documents: zooming by commands and keys, a second start, menu states that follow the
// active document, and a clean exit.
#include "document_files.h"
#include "editor_fixture.h"

#include "commands.h"
#include "frame.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <vector>

namespace {

using docfiles::Model;
using editor::Editor;

// Runs the real editor on generated bitmaps and checks how its frame window answers commands,
// keys, timer ticks, menu messages and a second start. StartWith writes a bitmap to drive C:,
// launches the editor on it and keeps the frame and its document list in frame_ and docs_, which
// the tests then send messages to. A sent message has been handled on return, while posted ones
// and key presses need editor::Settle before a result is read. The base fixture clears the program
// folder before a test and closes a frame that is still open after it.
class Frame : public Editor {
protected:
    // Returns the document only when the editor shows exactly one, so a failed start and an extra
    // document both come back as null. docs_ is a snapshot taken here and does not follow
    // documents opened or closed later.
    HWND StartWith(int width, int height, int bits, const std::string& name)
    {
        docfiles::WriteBmp(editor::DriveC() / name, docfiles::Pattern(width, height, bits));
        frame_ = editor::Start("C:\\" + name);
        docs_ = frame_ ? docfiles::Documents(frame_) : std::vector<HWND>{};
        return docs_.size() == 1 ? docs_[0] : HWND{};
    }
    // first.bmp, then second.bmp opened into the same editor; true when both are documents.
    bool StartWithTwo()
    {
        if (!StartWith(16, 16, 24, "first.bmp"))
            return false;
        docfiles::WriteBmp(editor::DriveC() / "second.bmp", docfiles::Pattern(16, 16, 24));
        char second[] = "C:\\second.bmp";
        // SendMessage returns after the frame has handled the message, so the path may live in a
        // local buffer.
        SendMessage(frame_, FRM_OPENFILE, 0, reinterpret_cast<LPARAM>(second));
        editor::Settle();
        // The list is read afresh and docs_ is left alone, so docs_[0] still means first.bmp to
        // the callers.
        return docfiles::Documents(frame_).size() == 2;
    }
    DOCVIEWINFO View(HWND doc)
    {
        // Zeroed first, so a window that does not answer reads as zoom 0, which matches no zoom
        // the tests expect.
        DOCVIEWINFO view{};
        SendMessage(doc, DCM_GETVIEW, 0, reinterpret_cast<LPARAM>(&view));
        return view;
    }
    HWND frame_{};
    std::vector<HWND> docs_;
};

TEST_F(Frame, ZoomStepsFollowTheZoomLadder)
{
    const HWND doc = StartWith(40, 30, 8, "ramp.bmp");
    ASSERT_TRUE(doc);
    // Zoom is a signed ratio: 2 is 2:1 and -2 is 1:2. The item ids lie at 4200 plus the zoom, so
    // 4208 is 8:1 and 4192 is 1:8. The rows cover the ladder's gaps and ends: 1 steps down to -2,
    // 8 steps up to 16, and 16 and -16 stay put when pushed further.
    struct Step {
        WORD from; // a zoom item, or 0 to keep the zoom
        WORD command;
        int zoom;
        const char* title;
    } steps[] = {
        {4201, IDM_ZOOMIN, 2, "c:\\ramp.bmp [2:1]"},
        {4201, IDM_ZOOMOUT, -2, "c:\\ramp.bmp [1:2]"},
        {4208, IDM_ZOOMIN, 16, "c:\\ramp.bmp [16:1]"},
        {4216, IDM_ZOOMOUT, 8, "c:\\ramp.bmp [8:1]"},
        {4192, IDM_ZOOMOUT, -16, nullptr},
        {4184, IDM_ZOOMIN, -8, nullptr},
        {4216, IDM_ZOOMIN, 16, nullptr},
        {4184, IDM_ZOOMOUT, -16, nullptr},
        {4205, IDM_ACTUALPIXEL, 1, "c:\\ramp.bmp [1:1]"},
    };
    for (const Step& s : steps) {
        editor::Command(frame_, s.from);
        editor::Command(frame_, s.command);
        EXPECT_EQ(+View(doc).nZoom, s.zoom) << s.from << " then " << s.command;
        if (s.title) {
            EXPECT_EQ(docfiles::Title(doc), s.title);
        }
    }
    // The zoom item is checked, and the grid is offered from 3:1 on.
    editor::Command(frame_, 4203);
    const HMENU bar = GetMenu(frame_);
    // No WM_INITMENUPOPUP is sent here, so the marks must already follow from the zoom command
    // itself. MF_BYCOMMAND also searches the popups below the bar.
    EXPECT_EQ(GetMenuState(bar, 4203, MF_BYCOMMAND) & MF_CHECKED, MF_CHECKED);
    EXPECT_EQ(GetMenuState(bar, 4201, MF_BYCOMMAND) & MF_CHECKED, 0u);
    EXPECT_EQ(GetMenuState(bar, IDM_GRID, MF_BYCOMMAND) & MF_GRAYED, 0u);
    // 2:1 lies between the two limits: too small for the grid, but enough for the double view,
    // which is refused at 1:1.
    editor::Command(frame_, 4202);
    EXPECT_EQ(GetMenuState(bar, IDM_GRID, MF_BYCOMMAND) & MF_GRAYED, MF_GRAYED);
    EXPECT_EQ(GetMenuState(bar, IDM_DOUBLEVIEW, MF_BYCOMMAND) & MF_GRAYED, 0u);
    editor::Command(frame_, 4201);
    EXPECT_EQ(GetMenuState(bar, IDM_DOUBLEVIEW, MF_BYCOMMAND) & MF_GRAYED, MF_GRAYED);
}

TEST_F(Frame, AZoomKeepsTheScrollPositionOnItsGrid)
{
    const HWND doc = StartWith(1200, 900, 8, "wide.bmp");
    ASSERT_TRUE(doc);
    editor::Command(frame_, 4201);
    SendMessage(doc, DCM_SCROLLBY, 1, MAKELONG(10, 7));
    editor::Settle();
    ASSERT_EQ(+View(doc).xScroll, 10);
    ASSERT_EQ(+View(doc).yScroll, 7);
    editor::Command(frame_, 4203);
    // The position is rounded down to a multiple of the new zoom: 10 - 10 % 3 = 9 across and 7 - 7
    // % 3 = 6 down.
    EXPECT_EQ(+View(doc).xScroll, 9);
    EXPECT_EQ(+View(doc).yScroll, 6);
    std::string why;
    EXPECT_TRUE(editor::ScreenMatchesFullRepaint(&why)) << why;
}

TEST_F(Frame, KeysGiveTheViewCommands)
{
    const HWND doc = StartWith(3000, 200, 8, "long.bmp");
    ASSERT_TRUE(doc);
    const int fitted = View(doc).nZoom;
    EXPECT_LT(fitted, -1) << "a wide image opens reduced";
    EXPECT_TRUE(fitted >= -8 || fitted == -16) << "fitting never leaves a zoom between 1:9 and 1:15";
    ui::Press("F8");
    editor::Settle();
    EXPECT_EQ(+View(doc).nZoom, 1);
    // F8 has moved the zoom to 1:1 first; pressed at the fitted zoom, F9 would prove nothing.
    ui::Press("F9");
    editor::Settle();
    EXPECT_EQ(+View(doc).nZoom, fitted);
}

TEST_F(Frame, ASecondStartOpensItsFileInTheFirst)
{
    const HWND first = StartWith(20, 20, 24, "one.bmp");
    ASSERT_TRUE(first);
    docfiles::WriteBmp(editor::DriveC() / "two words.bmp", docfiles::Pattern(12, 10, 8));
    // The path is passed without quotes, so a command line split at its blanks would name C:\two
    // instead.
    WinExec("C:\\PICTORIX\\TESSPLUS.EXE C:\\two words.bmp", SW_SHOWNORMAL);
    editor::Settle();
    EXPECT_EQ(FindWindow("qivframe", nullptr), frame_) << "one frame";
    const std::vector<HWND> docs = docfiles::Documents(frame_);
    ASSERT_EQ(docs.size(), 2u) << "the name with a blank opened in the first frame";
    std::vector<std::string> titles;
    titles.reserve(docs.size());
    for (HWND d : docs)
        titles.push_back(docfiles::Title(d));
    EXPECT_NE(std::find(titles.begin(), titles.end(), "c:\\two words.bmp [1:1]"), titles.end());

    // Without a file the second start only brings the first frame up, and ends.
    WinExec("C:\\PICTORIX\\TESSPLUS.EXE", SW_SHOWNORMAL);
    editor::Settle();
    EXPECT_EQ(docfiles::Documents(frame_).size(), 2u);
    EXPECT_EQ(FindWindow("qivframe", nullptr), frame_);
}

TEST_F(Frame, ThePopupsFollowTheActiveDocument)
{
    const HWND doc = StartWith(30, 20, 24, "colour.bmp");
    ASSERT_TRUE(doc);
    const HMENU bar = GetMenu(frame_);
    for (int i = 0; i < GetMenuItemCount(bar); ++i)
        EXPECT_EQ(GetMenuState(bar, i, MF_BYPOSITION) & MF_GRAYED, 0u) << i;
    const HMENU file = GetSubMenu(bar, 0);
    // The items of a popup are brought up to date when it opens, so the test sends the message
    // that opening would send: wParam is the popup, lParam its position on the bar.
    SendMessage(frame_, WM_INITMENUPOPUP, file.value(), 0);
    EXPECT_EQ(GetMenuState(file, IDM_SAVE, MF_BYCOMMAND) & MF_GRAYED, MF_GRAYED) << "not modified";
    EXPECT_EQ(GetMenuState(file, IDM_RESTORE, MF_BYCOMMAND) & MF_GRAYED, MF_GRAYED);
    EXPECT_EQ(GetMenuState(file, IDM_SAVEAS, MF_BYCOMMAND) & MF_GRAYED, 0u);
    // Sets the flag without editing the image; the OR keeps the document's other flags as they
    // are.
    SetWindowWord(doc, DOCWW_FLAGS, GetWindowWord(doc, DOCWW_FLAGS) | DOCF_MODIFIED);
    SendMessage(frame_, WM_INITMENUPOPUP, file.value(), 0);
    EXPECT_EQ(GetMenuState(file, IDM_SAVE, MF_BYCOMMAND) & MF_GRAYED, 0u);
    EXPECT_EQ(GetMenuState(file, IDM_RESTORE, MF_BYCOMMAND) & MF_GRAYED, 0u);

    // Closing the last document greys the document popups again.
    editor::Command(frame_, IDM_CLOSE); // modified: the question is answered with No
    ASSERT_TRUE(docfiles::Documents(frame_).empty());
    const int edit = 1;
    EXPECT_EQ(GetMenuState(bar, edit, MF_BYPOSITION) & MF_GRAYED, MF_GRAYED);
}

TEST_F(Frame, UndoNamesTheChangeAndFollowsTheDocument)
{
    const HWND doc = StartWith(30, 20, 8, "undo.bmp");
    ASSERT_TRUE(doc);
    const HMENU edit = GetSubMenu(GetMenu(frame_), 1);
    auto undoText = [&] {
        SendMessage(frame_, WM_INITMENUPOPUP, edit.value(), 1);
        char text[64] = "";
        GetMenuString(edit, IDM_UNDO, text, sizeof text, MF_BYCOMMAND);
        return std::string(text);
    };
    EXPECT_EQ(undoText(), "Can't Undo");
    EXPECT_EQ(GetMenuState(edit, IDM_UNDO, MF_BYCOMMAND) & MF_GRAYED, MF_GRAYED);
    docfiles::Select(doc, SEL_SHAPE_RECT, {2, 2, 10, 8});
    editor::Command(frame_, IDM_CUT);
    const std::string undo = undoText();
    // rfind from position 0 can match at the very start alone, which makes this a prefix test.
    EXPECT_EQ(undo.rfind("Undo ", 0), 0u) << undo;
    EXPECT_EQ(GetMenuState(edit, IDM_UNDO, MF_BYCOMMAND) & MF_GRAYED, 0u);
    ui::Press("Ctrl+Z");
    editor::Settle();
    const std::string redo = undoText();
    // "Undo " is five characters long, so substr(5) leaves the name of the change and the key
    // text, which the redo must share.
    EXPECT_EQ(redo, "Redo " + undo.substr(5));
    ui::Press("Ctrl+Z");
    editor::Settle();
    EXPECT_EQ(undoText(), undo);
    // An "&" in a label is shown, not taken for the mark of a letter.
    RECT whole{0, 0, 30, 20};
    // Stores an undo state directly by message, without running the command it is named after. The
    // rectangle covers the whole 30 x 20 image.
    SendMessage(doc, DCM_SAVEUNDO, UL_BRIGHTNESS, reinterpret_cast<LPARAM>(&whole));
    EXPECT_EQ(undoText(), "Undo Brightness && Contrast\tCtrl+Z");
}

TEST_F(Frame, AnAcceleratorOfAGreyItemDoesNothing)
{
    const HWND doc = StartWith(20, 16, 24, "keys.bmp");
    ASSERT_TRUE(doc);
    const auto path = editor::DriveC() / "keys.bmp";
    // Opens the file anew at each call. A missing or empty file gives two zero bytes, which match
    // neither expected value.
    auto firstBytes = [&] {
        std::ifstream in(path, std::ios::binary);
        std::string two(2, '\0');
        in.read(two.data(), 2);
        return two;
    };
    {
        // The file is replaced on disk behind the open document so that a save can be seen: "ju"
        // means untouched, "BM" means a bitmap was written. The braces close and so flush the
        // stream before the key is pressed.
        std::ofstream junk(path, std::ios::binary | std::ios::trunc);
        junk << "junk";
    }
    ui::Press("Ctrl+S"); // Save is grey for a document that did not change
    editor::Settle();
    EXPECT_EQ(firstBytes(), "ju");
    SetWindowWord(doc, DOCWW_FLAGS, GetWindowWord(doc, DOCWW_FLAGS) | DOCF_MODIFIED);
    ui::Press("Ctrl+S");
    editor::Settle();
    EXPECT_EQ(firstBytes(), "BM");
    EXPECT_EQ(GetWindowWord(doc, DOCWW_FLAGS) & DOCF_MODIFIED, 0);
}

// A document picked from the Window menu's list becomes active, and the status bar then says "Ready" as after
// any other command.
TEST_F(Frame, PickingFromTheWindowListEndsWithReady)
{
    ASSERT_TRUE(StartWithTwo());
    const HWND client = GetDlgItem(frame_, IDW_MDICLIENT);
    // The low word of the answer is the active child's handle; the cast drops the high word, which
    // tells whether it is maximised.
    const auto active = [&] { return HWND(static_cast<WORD>(SendMessage(client, WM_MDIGETACTIVE, 0, 0))); };
    ASSERT_NE(active(), docs_[0]);
    editor::Command(frame_, IDM_WINDOWCHILD);
    EXPECT_EQ(active(), docs_[0]);
    EXPECT_EQ(ui::WindowText(GetDlgItem(frame_, IDW_STATUSBAR)), "Ready");
}

TEST_F(Frame, ExitAndCloseAllStopAtTheFirstCancel)
{
    ASSERT_TRUE(StartWithTwo());
    const std::vector<HWND> docs = docfiles::Documents(frame_);
    ASSERT_EQ(docs.size(), 2u);
    for (HWND d : docs)
        SetWindowWord(d, DOCWW_FLAGS, GetWindowWord(d, DOCWW_FLAGS) | DOCF_MODIFIED);

    // A running total over the whole test: Exit asks once (1), Close All once more (2), and after
    // the switch to No both documents ask (4). The answerers hold this local by reference, so none
    // of them may be called after the body ends; TearDown installs its own before it closes a
    // frame.
    int asked = 0;
    win::testing::SetMessageBoxAnswerer([&](const win::testing::MessageBoxRecord&) {
        ++asked;
        return IDCANCEL;
    });
    editor::Command(frame_, IDM_EXIT);
    EXPECT_EQ(asked, 1) << "the asking ends at the first Cancel";
    EXPECT_TRUE(IsWindow(frame_));
    editor::Command(frame_, IDM_CLOSEALL);
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(docfiles::Documents(frame_).size(), 2u);
    EXPECT_TRUE(IsWindowVisible(GetDlgItem(frame_, IDW_MDICLIENT)));

    win::testing::SetMessageBoxAnswerer([&](const win::testing::MessageBoxRecord&) {
        ++asked;
        return IDNO;
    });
    editor::Command(frame_, IDM_CLOSEALL);
    EXPECT_EQ(asked, 4);
    EXPECT_TRUE(docfiles::Documents(frame_).empty());
    EXPECT_TRUE(IsWindowVisible(GetDlgItem(frame_, IDW_MDICLIENT))) << "the client is shown again";
    editor::Command(frame_, IDM_EXIT);
    EXPECT_FALSE(IsWindow(frame_));
}

TEST_F(Frame, ADoubleClickOnAMaximisedDocumentsBoxInTheMenuBarClosesIt)
{
    const HWND doc = StartWith(20, 16, 8, "max.bmp");
    ASSERT_TRUE(doc);
    SendMessage(GetDlgItem(frame_, IDW_MDICLIENT), WM_MDIMAXIMIZE, doc.value(), 0);
    editor::Settle();
    ASSERT_TRUE(IsZoomed(doc));
    RECT frame;
    GetWindowRect(frame_, &frame);
    // The upper left corner of the menu bar in screen coordinates: past the sizing border, and
    // downwards past the caption as well. A maximised document's box sits there, SM_CXSIZE wide.
    const int left = frame.left + GetSystemMetrics(SM_CXFRAME);
    const int top = frame.top + GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYFRAME);
    // Elsewhere on the menu bar a double click does what it always does.
    ui::DoubleClick({left + 200, top + GetSystemMetrics(SM_CYSIZE) / 2});
    editor::Settle();
    // Leaves a menu that the double click may have opened, so that the next click is not taken by
    // it.
    ui::Press("Esc");
    editor::Settle();
    EXPECT_TRUE(IsWindow(doc));
    ui::DoubleClick({left + GetSystemMetrics(SM_CXSIZE) / 2, top + GetSystemMetrics(SM_CYSIZE) / 2});
    editor::Settle();
    EXPECT_FALSE(IsWindow(doc));
}

TEST_F(Frame, TheDocumentAreaEndsAboveTheStatusBarFromTheStart)
{
    frame_ = editor::Start();
    ASSERT_TRUE(frame_);
    RECT client{}, status{};
    GetWindowRect(GetDlgItem(frame_, 3245), &client);
    GetWindowRect(GetDlgItem(frame_, 3246), &status);
    EXPECT_TRUE(IsWindowVisible(GetDlgItem(frame_, 3246)));
    // Both rectangles are in screen coordinates and bottom lies one past the last row, so equal
    // values mean neither a gap nor an overlap.
    EXPECT_EQ(client.bottom, status.top);
}

// The ants step at a tick of the frame timer, but not while a message waits for the frame.
TEST_F(Frame, TimerTicksWaitWhileTheFramesQueueIsBusy)
{
    const HWND doc = StartWith(60, 40, 24, "ants.bmp");
    ASSERT_TRUE(doc);
    docfiles::Select(doc, SEL_SHAPE_RECT, RECT{5, 5, 40, 30});
    editor::Settle();
    const ui::Screen still = ui::Shot();
    // Posted, so it stays in the frame's queue while the tick below goes straight to the window
    // procedure. A Settle between the two would let the frame take it and leave nothing waiting.
    PostMessage(frame_, WM_NULL, 0, 0);
    SendMessage(frame_, WM_TIMER, 1, 0);
    editor::Settle();
    EXPECT_TRUE(ui::Shot() == still) << "a tick with input waiting moved the ants";
    SendMessage(frame_, WM_TIMER, 1, 0);
    editor::Settle();
    EXPECT_FALSE(ui::Shot() == still) << "a tick with nothing waiting left the ants";
}

// A minimised document draws its image reduced into its icon, the first time as every time.
TEST_F(Frame, AMinimisedDocumentShowsItsMiniatureAtOnce)
{
    const HWND doc = StartWith(96, 64, 24, "small.bmp");
    ASSERT_TRUE(doc);
    const auto iconPixels = [&] {
        editor::Settle();
        RECT r{};
        GetWindowRect(doc, &r);
        const ui::Screen screen = ui::Shot();
        std::vector<std::uint32_t> pixels;
        for (int y = r.top; y < r.top + GetSystemMetrics(SM_CYICON); ++y)
            for (int x = r.left; x < r.left + GetSystemMetrics(SM_CXICON); ++x)
                pixels.push_back(screen.at(x, y));
        return pixels;
    };
    ShowWindow(doc, SW_MINIMIZE);
    const std::vector<std::uint32_t> first = iconPixels();
    ShowWindow(doc, SW_RESTORE);
    editor::Settle();
    ShowWindow(doc, SW_MINIMIZE);
    EXPECT_EQ(iconPixels(), first);
    // Two blank icons would also be equal. Sorting brings equal pixels together, unique and erase
    // leave one of each colour, and more than 16 must remain.
    std::vector<std::uint32_t> colours = first;
    std::sort(colours.begin(), colours.end());
    colours.erase(std::unique(colours.begin(), colours.end()), colours.end());
    EXPECT_GT(colours.size(), 16u) << "the icon holds no picture";
}

TEST_F(Frame, NothingIsLeftAtExit)
{
    // The libraries take the same blocks at every start, whatever the run did; a run that opened, zoomed and
    // showed rulers must leave nothing beyond what a run that did nothing leaves.
    editor::Close(editor::Start());
    // Three counts follow an idle run, a second idle run and a working one. Windows, drawing
    // objects, device contexts and open files must return to the first count. Memory blocks may
    // grow by a fixed amount per start: with 100 after the first run and 103 after the second, the
    // third must end at 106.
    const win::testing::ObjectCounts first = win::testing::CountObjects();
    editor::Close(editor::Start());
    const win::testing::ObjectCounts idle = win::testing::CountObjects();

    const HWND doc = StartWith(64, 48, 24, "count.bmp");
    ASSERT_TRUE(doc);
    // The double view is grey at 1:1, so the zoom has to be 2:1 before it is switched on.
    editor::Command(frame_, 4202);
    editor::Command(frame_, IDM_DOUBLEVIEW);
    editor::Command(frame_, IDM_RULER_PIXEL);
    editor::Close(frame_);
    ASSERT_FALSE(IsWindow(frame_));
    const win::testing::ObjectCounts busy = win::testing::CountObjects();

    EXPECT_EQ(busy.windows, first.windows);
    EXPECT_EQ(busy.gdiObjects, first.gdiObjects);
    EXPECT_EQ(busy.deviceContexts, first.deviceContexts);
    EXPECT_EQ(busy.kernel.openFiles, first.kernel.openFiles);
    EXPECT_EQ(busy.kernel.globalBlocks - idle.kernel.globalBlocks,
              idle.kernel.globalBlocks - first.kernel.globalBlocks);
}

// While a document is maximised the caption is the frame's title followed by that document's, whatever
// was opened, closed, zoomed or restored before.
TEST_F(Frame, TheCaptionNamesTheMaximisedDocumentOnce)
{
    ASSERT_TRUE(StartWith(20, 16, 8, "one.bmp"));
    const std::string own = docfiles::Title(frame_);
    const HWND client = GetDlgItem(frame_, IDW_MDICLIENT);
    const auto active = [&] { return HWND(static_cast<WORD>(SendMessage(client, WM_MDIGETACTIVE, 0, 0))); };
    // Worked out anew after each step, because the active document and its title change. With
    // one.bmp maximised at 1:1 the frame's title is followed by " - [c:\one.bmp [1:1]]"; with no
    // document the handle is 0, IsZoomed is false and the frame's title stands alone.
    const auto expected = [&] { return IsZoomed(active()) ? own + " - [" + docfiles::Title(active()) + "]" : own; };
    win::testing::SetMessageBoxAnswerer([](const win::testing::MessageBoxRecord&) { return IDNO; });
    // The steps run in order in one editor, each from the state the one before it left, so moving
    // one changes what the later ones test.
    const struct {
        const char* what;
        std::function<void()> act;
    } steps[] = {
        {"maximise", [&] { SendMessage(client, WM_MDIMAXIMIZE, active().value(), 0); }},
        {"new",
         [&] {
             editor::Command(frame_, IDM_NEW);
             ui::Press("Enter");
         }},
        {"another new",
         [&] {
             editor::Command(frame_, IDM_NEW);
             ui::Press("Enter");
         }},
        {"zoom", [&] { editor::Command(frame_, IDM_ZOOMIN); }},
        {"next window", [&] { SendMessage(client, WM_MDINEXT, 0, 0); }},
        {"close", [&] { editor::Command(frame_, IDM_CLOSE); }},
        {"restore", [&] { SendMessage(client, WM_MDIRESTORE, active().value(), 0); }},
        {"maximise again", [&] { SendMessage(client, WM_MDIMAXIMIZE, active().value(), 0); }},
        {"close all", [&] { editor::Command(frame_, IDM_CLOSEALL); }},
    };
    for (const auto& step : steps) {
        step.act();
        editor::Settle();
        EXPECT_EQ(docfiles::Title(frame_), expected()) << step.what;
    }
}

// A close or Exit that reaches the frame while one of its commands still waits in a dialog (posted, as another
// program may send it) waits for that command, so that the editor never ends with the dialog's loop still
// running; once the dialog is gone the editor closes, leaving nothing behind, and starts again.
TEST_F(Frame, ACloseWhileACommandsDialogRunsWaitsForIt)
{
    editor::Close(editor::Start());
    const win::testing::ObjectCounts idle = win::testing::CountObjects();
    // 0 selects the WM_CLOSE path through editor::Close. It is written as WORD{0} because the
    // elements of the braced list must share one type.
    for (const WORD request : {WORD{0}, IDM_EXIT}) {
        ASSERT_TRUE(StartWith(16, 16, 24, "busy.bmp"));
        editor::Command(frame_, IDM_SYSINFO);
        const HWND dialog = ui::TopWindow();
        ASSERT_TRUE(dialog && dialog != frame_);
        if (request)
            editor::Command(frame_, request);
        else
            editor::Close(frame_);
        // The editor's task has already run in Close or Command, so a frame that obeyed at once
        // would be gone by now.
        EXPECT_TRUE(IsWindow(frame_)) << request;
        EXPECT_TRUE(IsWindow(dialog)) << request;
        PostMessage(dialog, WM_COMMAND, IDOK, 0);
        editor::Settle();
        EXPECT_FALSE(IsWindow(dialog));
        // If the postponed request has already ended the editor, Close finds no window to post to
        // and merely settles.
        editor::Close(frame_);
        ASSERT_FALSE(IsWindow(frame_)) << request;
        const win::testing::ObjectCounts left = win::testing::CountObjects();
        EXPECT_EQ(left.windows, idle.windows) << request;
        EXPECT_EQ(left.gdiObjects, idle.gdiObjects) << request;
        EXPECT_EQ(left.deviceContexts, idle.deviceContexts) << request;
        EXPECT_EQ(left.kernel.openFiles, idle.kernel.openFiles) << request;
    }
    EXPECT_TRUE(editor::Start()) << "the editor that ended is gone";
}

} // namespace
