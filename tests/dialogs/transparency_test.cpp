// Transparency Control: clamped opening values, the spin and the edit following each other, OK storing the
// value and Cancel leaving the caller's value alone.
#include "dialog_driver.h"

#include "qivdlg.h"
#include "qivmisc.h"

#include <windows.h>

#include <gtest/gtest.h>

using namespace dlgtest;

namespace {

constexpr int kEdit = 102, kSpin = 103;

// Reads the settings back into a fresh, zeroed structure, so the result shows what the dialog
// stored and not what the caller's variable holds.
BYTE Stored()
{
    DLGENVI env{};
    SAVE_DIALOG(&env);
    return env.bTransparency;
}

TEST(Transparency, OpensClampedAndStoresOnOk)
{
    DLGENVI env{};
    // The returned GDI object is not used here, so it is deleted at once rather than leaked.
    DeleteObject(SET_DEFAULT_ENVI(GetDesktopWindow(), &env));
    struct Case {
        short passed;
        const char* shown;
    };
    for (const Case c : {Case{150, "100"}, Case{-5, "0"}, Case{40, "40"}}) {
        // The cast turns -5 into 65531. The dialog must read it back as signed to show 0; taken as
        // unsigned it would be cut to 100.
        WORD value = static_cast<WORD>(c.passed);
        Answer(
            [&](HWND d) {
                EXPECT_EQ(Text(d, kEdit), c.shown) << c.passed;
                EXPECT_EQ(SendDlgItemMessage(d, kSpin, SPM_GETPOS, 0, 0), std::atoi(c.shown));
                Command(d, IDCANCEL);
            },
            [&] { return DLG_TRANSP(Owner(), &value); });
        EXPECT_EQ(value, static_cast<WORD>(c.passed)) << "Cancel leaves the caller's value";
    }

    WORD value = 10;
    const int result = Answer(
        [](HWND d) {
            SaveShot("transparency");
            TypeInto(d, kEdit, "250");
            EXPECT_EQ(Text(d, kEdit), "100");
            EXPECT_EQ(SendDlgItemMessage(d, kSpin, SPM_GETPOS, 0, 0), 100);
            // Letters are refused and the last valid number stays, so the expected text is still
            // the 100 from the step before.
            TypeInto(d, kEdit, "ab");
            EXPECT_EQ(Text(d, kEdit), "100");
            SendDlgItemMessage(d, kSpin, SPM_SETPOS, 35, 0);
            EXPECT_EQ(Text(d, kEdit), "35");
            Command(d, IDOK);
        },
        [&] { return DLG_TRANSP(Owner(), &value); });
    EXPECT_EQ(result, 1);
    EXPECT_EQ(value, 35);
    EXPECT_EQ(Stored(), 35);

    // Cancel after moving the spin keeps the stored value and the caller's.
    value = 20;
    Answer(
        [](HWND d) {
            SendDlgItemMessage(d, kSpin, SPM_SETPOS, 80, 0);
            Command(d, IDCANCEL);
        },
        [&] { return DLG_TRANSP(Owner(), &value); });
    EXPECT_EQ(value, 20);
    // 35 is left over from the OK above, so this block has to run after it.
    EXPECT_EQ(Stored(), 35);
}

} // namespace
