// A dialog that its hook moves while it is being made shows only where it finally stands.
#include "editor_fixture.h"

#include "commands.h"

#include <cstring>

namespace {

using editor::Editor;

// The dialog of the editor's task that is on the screen now, or 0.
HWND ShownDialog()
{
    HWND found{};
    EnumWindows(
        [](HWND w, LPARAM out) -> BOOL {
            char name[16] = "";
            GetClassName(w, name, sizeof name);
            if (IsWindowVisible(w) && std::strcmp(name, "#32770") == 0) {
                *reinterpret_cast<HWND*>(out) = w;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found;
}

TEST_F(Editor, SecondOpenDialogLeavesNoCopyWhereItWasMade)
{
    const HWND frame = editor::Start();
    ASSERT_TRUE(frame);
    // The first dialog leaves the frame in cancel mode; the second is activated while it is being made.
    for (int round = 0; round < 2; ++round) {
        PostMessage(frame, WM_COMMAND, IDM_OPEN, 0);
        editor::Settle();
        const HWND dialog = ShownDialog();
        ASSERT_TRUE(dialog);
        RECT r{};
        GetWindowRect(dialog, &r);
        const ui::Screen screen = ui::Shot();
        // The active caption's colour appears nowhere outside the dialog.
        const std::uint32_t caption = screen.at((r.left + r.right) / 2, r.top + 5);
        int outside = 0;
        for (int y = 0; y < screen.height; ++y)
            for (int x = 0; x < screen.width; ++x)
                if ((x < r.left || x >= r.right || y < r.top || y >= r.bottom) && screen.at(x, y) == caption)
                    ++outside;
        EXPECT_EQ(outside, 0) << "round " << round;
        // Every control is drawn: the Cancel button's face has its text on it.
        RECT cancel{};
        GetWindowRect(GetDlgItem(dialog, IDCANCEL), &cancel);
        const std::uint32_t face = screen.at(cancel.left + 3, cancel.top + 3);
        int marks = 0;
        for (int y = cancel.top + 3; y < cancel.bottom - 3; ++y)
            for (int x = cancel.left + 3; x < cancel.right - 3; ++x)
                marks += screen.at(x, y) != face;
        EXPECT_GT(marks, 20) << "round " << round;
        ui::Press("Esc");
        editor::Settle();
    }
}

} // namespace
