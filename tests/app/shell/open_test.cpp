// Files reach the frame's open queue by the command line, a drop and the recent-file items.
#include "document_files.h"
#include "editor_fixture.h"

#include "commands.h"
#include "frame.h"
#include "host/headless/headless.h"

#include <vector>

namespace {

using editor::Editor;

// Looks the item up by command id, not by position, so a matching text also proves which id
// carries the entry. The buffer starts empty and has room for 199 characters.
std::string ItemText(HMENU menu, UINT id)
{
    char text[200] = "";
    GetMenuString(menu, id, text, sizeof text, MF_BYCOMMAND);
    return text;
}

// Asks the MDI client which child is active. In 16-bit Windows the low word of the answer is the
// child's handle and the high word tells whether it is maximized, so the high word is cut off
// before the handle is made.
HWND ActiveDocument(HWND frame)
{
    const HWND client = GetDlgItem(frame, IDW_MDICLIENT);
    return HWND{static_cast<WORD>(LOWORD(SendMessage(client, WM_MDIGETACTIVE, 0, 0)))};
}

TEST_F(Editor, DroppedFilesOpenInTheReverseOrderOfTheDrop)
{
    std::vector<std::string> hostPaths;
    for (const char* name : {"a.bmp", "b.bmp", "c.bmp"}) {
        docfiles::WriteBmp(editor::DriveC() / name, docfiles::Pattern(16, 12, 8));
        hostPaths.push_back((editor::DriveC() / name).string());
    }
    const HWND frame = editor::Start();
    ASSERT_TRUE(frame);
    const HWND client = GetDlgItem(frame, IDW_MDICLIENT);
    host::Event e;
    e.type = host::EventType::Drop;
    const POINT at = ui::Centre(client);
    e.x = at.x;
    e.y = at.y;
    // The drop carries the host's own paths, while the titles and menu items checked below show
    // drive C paths.
    e.files = hostPaths;
    host::headless::Push(e);
    editor::Settle();
    ASSERT_EQ(docfiles::Documents(frame).size(), 3u);
    EXPECT_EQ(docfiles::Title(ActiveDocument(frame)), "c:\\a.bmp [1:1]") << "the first of the list opens last";
    const HMENU file = GetSubMenu(GetMenu(frame), 0);
    // The files open as c, b, a and each goes to the top of the list as it opens, so the list ends
    // as a, b, c.
    EXPECT_EQ(ItemText(file, IDM_RECENT_FIRST), "&1. c:\\a.bmp");
    EXPECT_EQ(ItemText(file, IDM_RECENT_FIRST + 1), "&2. c:\\b.bmp");
    EXPECT_EQ(ItemText(file, IDM_RECENT_FIRST + 2), "&3. c:\\c.bmp");
}

TEST_F(Editor, TheRecentListKeepsFiveReopensAndForgetsWhatFails)
{
    const HWND frame = editor::Start();
    ASSERT_TRUE(frame);
    for (int i = 1; i <= 6; ++i) {
        const std::string name = "f" + std::to_string(i) + ".bmp";
        docfiles::WriteBmp(editor::DriveC() / name, docfiles::Pattern(8, 8, 24));
        std::string dos = "C:\\" + name;
        // The message carries a bare pointer. The string lives until after Settle, so the pointer
        // stays valid even if the file is opened only once the queue is worked off.
        SendMessage(frame, FRM_OPENFILE, 0, reinterpret_cast<LPARAM>(dos.data()));
        editor::Settle();
    }
    const HMENU file = GetSubMenu(GetMenu(frame), 0);
    EXPECT_EQ(ItemText(file, IDM_RECENT_FIRST), "&1. c:\\f6.bmp");
    EXPECT_EQ(ItemText(file, IDM_RECENT_FIRST + 4), "&5. c:\\f2.bmp") << "the sixth file drops the oldest";
    // GetMenuState answers -1 for an id the menu does not have, which shows that there is no sixth
    // item.
    EXPECT_EQ(GetMenuState(file, IDM_RECENT_FIRST + 5, MF_BYCOMMAND), static_cast<UINT>(-1));

    // Choosing the item of an open file shows its window; the list stays as it is.
    editor::Command(frame, IDM_RECENT_FIRST + 2); // f4
    EXPECT_EQ(docfiles::Title(ActiveDocument(frame)), "c:\\f4.bmp [1:1]");
    EXPECT_EQ(docfiles::Documents(frame).size(), 6u);
    EXPECT_EQ(ItemText(file, IDM_RECENT_FIRST), "&1. c:\\f6.bmp");

    // Loaded again, a file keeps one entry, at the top.
    editor::Command(frame, IDM_CLOSEALL);
    ASSERT_TRUE(docfiles::Documents(frame).empty());
    // The list outlives the documents: with all of them closed it is still f6, f5, f4, f3, f2, so
    // the third item is f4 again. This time the file has to be loaded, and the list becomes f4,
    // f6, f5, f3, f2.
    editor::Command(frame, IDM_RECENT_FIRST + 2); // f4
    EXPECT_EQ(docfiles::Documents(frame).size(), 1u);
    EXPECT_EQ(ItemText(file, IDM_RECENT_FIRST), "&1. c:\\f4.bmp");
    EXPECT_EQ(ItemText(file, IDM_RECENT_FIRST + 1), "&2. c:\\f6.bmp");
    EXPECT_EQ(ItemText(file, IDM_RECENT_FIRST + 2), "&3. c:\\f5.bmp");
    EXPECT_EQ(ItemText(file, IDM_RECENT_FIRST + 3), "&4. c:\\f3.bmp");

    // A file that is gone leaves the list when its item is chosen.
    std::filesystem::remove(editor::DriveC() / "f5.bmp");
    // Empties the record of message boxes, so that the one counted below comes from this command.
    win::testing::TakeMessageBoxes();
    editor::Command(frame, IDM_RECENT_FIRST + 2); // f5
    EXPECT_EQ(win::testing::TakeMessageBoxes().size(), 1u);
    EXPECT_EQ(ItemText(file, IDM_RECENT_FIRST + 2), "&3. c:\\f3.bmp");
    EXPECT_EQ(GetMenuState(file, IDM_RECENT_FIRST + 4, MF_BYCOMMAND), static_cast<UINT>(-1)) << "four are left";
}

} // namespace
