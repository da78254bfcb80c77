// QFORMAT's Save As dialog driven as a user would: the type follows the owner's title, a name typed without an
// extension gets the type's, and the chosen type code comes back.
#include <gtest/gtest.h>

#include <commdlg.h>
#include <windows.h>

#include <string>

#include "desktop.h"
#include "qformat.h"

namespace {

TEST(SaveAsDialog, TakesTheTypeOfTheTitleAndCompletesTheName)
{
    const HWND owner = CreateWindow("STATIC", "scan.pcx", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 200, HWND{},
                                    HMENU{}, HINSTANCE{}, nullptr);
    ASSERT_TRUE(owner);
    WORD kind = IMGKIND_INDEX256;
    char out[128] = {};
    std::string initial;
    ui::WhenIdle([&] {
        const HWND dialog = ui::TopWindow();
        char text[128] = {};
        GetDlgItemText(dialog, edt1, text, sizeof text);
        initial = text;
        SetFocus(GetDlgItem(dialog, edt1));
        SetDlgItemText(dialog, edt1, "picture");
        ui::Press("Tab");
        ui::Press("Enter");
    });
    const BOOL chosen = QIV_FMT_DLGSAVEAS(owner, out, &kind);
    EXPECT_EQ(initial, "*.pcx");
    ASSERT_TRUE(chosen);
    EXPECT_EQ(kind, 0x0303);
    const std::string path = out;
    EXPECT_EQ(path.substr(path.size() - 11), "picture.pcx");
    DestroyWindow(owner);
}

} // namespace
