// Rotate By Angle, Shift, Resample and Resize driven as a user drives them.
#include "../dialog_driver.h"

#include "qivdlg.h"
#include "qivdlgadj.h"

#include <windows.h>

#include <gtest/gtest.h>

using namespace dlgtest;

namespace {

// The handle that SET_DEFAULT_ENVI returns is not needed here, so it is deleted at once and does
// not pile up over the tests. The filled settings can be changed by a test and then handed to
// Load.
DLGENVI Defaults()
{
    DLGENVI env{};
    DeleteObject(SET_DEFAULT_ENVI(GetDesktopWindow(), &env));
    return env;
}

// Takes the settings by value, so whatever the library writes through the pointer stays out of the
// caller's struct.
void Load(DLGENVI env)
{
    DeleteObject(INITIALIZE_DIALOG(&env));
}

// Reads the settings back after a dialog has closed, which shows what it stored and not only what
// it returned.
DLGENVI Saved()
{
    DLGENVI env{};
    SAVE_DIALOG(&env);
    return env;
}

// Paints what is pending, then saves the picture.
void Shot(HWND dialog, const char* name)
{
    RedrawWindow(dialog, nullptr, HRGN{}, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_ERASE);
    SaveShot(name);
}

} // namespace

// Each case loads the defaults first, so it cannot lean on the previous one. The final part does
// the opposite: it skips Load because it needs the angle the last case left behind.
TEST(RotateDialog, AnglesComeBackClockwiseAlsoAfterCancel)
{
    struct Case {
        int angleButton;
        int direction;
        const char* typed;
        WORD angle;
    };
    // Direction 109 returns the angle as it is, and 111 turns it into its clockwise equal, 360
    // minus the angle. So 135 comes back as 225, and a typed 0 as 360, not folded to 0. A typed
    // 400 is cut to 359.
    for (const Case& c : {Case{106, 111, "0", 360}, Case{104, 111, nullptr, 225}, Case{102, 109, nullptr, 90},
                          Case{106, 109, "400", 359}}) {
        Load(Defaults());
        // Answer passes an int through; the cast back to DWORD keeps all the bits, so both words
        // can be taken apart.
        const DWORD result = static_cast<DWORD>(Answer(
            [&](HWND d) {
                if (c.angleButton == 102)
                    Shot(d, "rotate");
                Command(d, c.angleButton);
                Command(d, c.direction);
                // The edit opens only for button 106, so the button must be pressed before
                // anything is typed.
                EXPECT_EQ(Enabled(d, 113), c.angleButton == 106);
                if (c.typed)
                    TypeInto(d, 113, c.typed);
                Command(d, IDOK);
            },
            [] { return static_cast<int>(DLG_ROTATE(Owner())); }));
        EXPECT_EQ(LOWORD(result), c.angle);
        EXPECT_EQ(HIWORD(result), 1);
    }
    // Cancel keeps the stored choice (the last one above: 359 clockwise) and says so in the high word.
    const DWORD cancelled = static_cast<DWORD>(Answer(
        [](HWND d) {
            // Another angle is picked before Cancel, so getting 359 back proves that the pick was
            // dropped.
            Command(d, 105);
            Command(d, IDCANCEL);
        },
        [] { return static_cast<int>(DLG_ROTATE(Owner())); }));
    EXPECT_EQ(LOWORD(cancelled), 359);
    EXPECT_EQ(HIWORD(cancelled), 0);
}

TEST(ShiftDialog, AmountsFollowUnitsAndDirections)
{
    DLGENVI env = Defaults();
    // 1000 is more than the 640 pixel width, so the dialog opens with 321 instead of the stored
    // amount.
    env.wShiftHorz = 1000;
    env.bShiftUnit = 2;
    Load(env);
    SHIFTPARAM p{640, 100, 480, 100, 1, 0, 0, 0};
    int result = Answer(
        [](HWND d) {
            Shot(d, "shift");
            EXPECT_EQ(Text(d, 123), "321");
            // Buttons 110 and 125 pick the directions that return negative amounts. The saved
            // setting stays unsigned: -10 is returned, 10 is stored.
            Command(d, 110);
            TypeInto(d, 123, "10");
            Command(d, 125);
            TypeInto(d, 126, "5");
            Command(d, IDOK);
        },
        [&] { return DLG_SHIFT(Owner(), &p); });
    EXPECT_EQ(result, 1);
    EXPECT_EQ(p.lHorz, -10);
    EXPECT_EQ(p.lVert, -5);
    EXPECT_EQ(Saved().wShiftHorz, 10);

    // An area 5 cm wide at 100 dpi: 197 pixels. In Cm, too much shows the maximum, too little 0.00.
    SHIFTPARAM cm{197, 100, 100, 100, 1, 0, 0, 0};
    result = Answer(
        [](HWND d) {
            Command(d, 118, CBN_SELCHANGE); // the list still shows Pixel; pick Cm as a user would
            // CB_SETCURSEL sends no notification, so the dialog learns of the new unit only from
            // the CBN_SELCHANGE that follows.
            SendDlgItemMessage(d, 118, CB_SETCURSEL, 0, 0);
            Command(d, 118, CBN_SELCHANGE);
            EXPECT_FALSE(Enabled(d, 121));
            // The limit is the full width: 197 / 100 * 2.54 = 5.0038, shown as 5.00.
            TypeInto(d, 123, "100");
            EXPECT_EQ(Text(d, 123), "5.00");
            TypeInto(d, 123, "-3");
            EXPECT_EQ(Text(d, 123), "0.00");
            Command(d, 101);
            Command(d, IDOK);
        },
        [&] { return DLG_SHIFT(Owner(), &cm); });
    EXPECT_EQ(result, 1);
    EXPECT_EQ(cm.lHorz, 0);
    EXPECT_EQ(cm.bFill, SHIFTFILL_ROLL);
}

TEST(ResampleDialog, RatioEstimateAndTheResizeOptions)
{
    Load(Defaults());
    RESAMPLEPARAM p{24, 640, 100, 6.4f, 480, 100, 4.8f};
    int result = Answer(
        [](HWND d) {
            // CheckDlgButton changes the mark silently, so a Command must follow it. With the
            // ratio on, 320 wide gives 320 * 480 / 640 = 240 high, and 750 high gives 1000 wide.
            Command(d, 145);
            CheckDlgButton(d, 145, 1);
            Command(d, 145);
            TypeInto(d, 139, "320");
            EXPECT_EQ(Text(d, 117), "240");
            TypeInto(d, 117, "750");
            EXPECT_EQ(Text(d, 139), "1000");
            CheckDlgButton(d, 145, 0);
            Command(d, 145);
            EXPECT_FALSE(Enabled(d, 146));
            // The width is still 1000 from the step before, so the estimate is 1000 * 1000 * 3
            // bytes, shown in units of 1000 bytes.
            TypeInto(d, 117, "1000");
            EXPECT_EQ(Text(d, 129), "3000");
            Shot(d, "resample");
            Command(d, IDOK);
        },
        [&] { return DLG_RESAMPLE(Owner(), &p); });
    EXPECT_EQ(result, 1);
    EXPECT_EQ(p.dwWidth, 1000u);
    EXPECT_EQ(p.dwHeight, 1000u);
    EXPECT_EQ(Saved().wResampleFixedRatio, 0);

    RESAMPLEPARAM r{8, 200, 100, 2.0f, 100, 100, 1.0f};
    result = Answer(
        [](HWND d) {
            EXPECT_EQ(SendDlgItemMessage(d, 147, CB_GETCOUNT, 0, 0), 2);
            // A width of 20000 turns OK off; after Cancel the caller's 200 must be untouched.
            TypeInto(d, 139, "20000");
            EXPECT_FALSE(Enabled(d, IDOK));
            Command(d, IDCANCEL);
        },
        [&] { return DLG_RESIZE(Owner(), &r); });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(r.dwWidth, 200u);
}

TEST(ResampleDialog, DigitsTypedOneAtATimeMakeOneNumber)
{
    Load(Defaults());
    // Unlike TypeInto, this sends each key on its own and keeps the focus in the edit. GetFocus is
    // asked again for each key, so keys follow the focus as on a real keyboard. A dialog that
    // rewrote the field after a digit would spoil the number.
    const auto type = [](HWND d, int id, const std::string& keys) {
        SetFocus(GetDlgItem(d, id));
        SetDlgItemText(d, id, "");
        for (char key : keys)
            SendMessage(GetFocus(), WM_CHAR, WPARAM(key), 0);
    };
    RESAMPLEPARAM r{24, 601, 100, 6.01f, 601, 100, 6.01f};
    int result = Answer(
        [&](HWND d) {
            type(d, 139, "400");
            EXPECT_EQ(Text(d, 139), "400");
            EXPECT_EQ(Text(d, 115), "4.00");
            type(d, 117, "300");
            EXPECT_EQ(Text(d, 117), "300");
            // The focus is still in edit 117, so OK has to take the 300 without the field being
            // left first.
            Command(d, IDOK);
        },
        [&] { return DLG_RESIZE(Owner(), &r); });
    EXPECT_EQ(result, 1);
    EXPECT_EQ(r.dwWidth, 400u);
    EXPECT_EQ(r.dwHeight, 300u);

    // With the ratio on, the other axis follows every digit.
    RESAMPLEPARAM p{24, 640, 100, 6.4f, 480, 100, 4.8f};
    result = Answer(
        [&](HWND d) {
            CheckDlgButton(d, 145, 1);
            Command(d, 145);
            type(d, 139, "320");
            EXPECT_EQ(Text(d, 139), "320");
            EXPECT_EQ(Text(d, 117), "240");
            Command(d, IDOK);
        },
        [&] { return DLG_RESAMPLE(Owner(), &p); });
    EXPECT_EQ(result, 1);
    EXPECT_EQ(p.dwWidth, 320u);
    EXPECT_EQ(p.dwHeight, 240u);
}
