// The conversion option dialogs, opened as the callers open them and answered by a script that runs inside
// the dialog's own message loop: what each shows, what OK writes into the caller's record, what Cancel leaves,
// and what is remembered for the next time.
#include "desktop.h"
#include "dialog_driver.h"
#include "qivcvt.h"

#include <windows.h>

#include <gtest/gtest.h>

using dlgtest::Answer;
using dlgtest::Command;
using dlgtest::Owner;
using dlgtest::Text;

TEST(OptionDialogs, Index256WritesTheChoiceAndRemembersIt)
{
    // The second member is a slot in inner braces that the tests read as wPalette here and as
    // wThreshold for black and white, so {1} is a palette choice. With bUseLast at 0 the dialog
    // opens from these values rather than from the remembered ones.
    CVTOPTIONS options{0, {1}, CVT_DITHER_NONE, 7}; // 6-7-6, no dithering, a pattern out of range
    const int result = Answer(
        [](HWND dialog) {
            dlgtest::SaveShot("cvt-index256");
            EXPECT_TRUE(IsDlgButtonChecked(dialog, IDC_CVT_PAL676));
            EXPECT_TRUE(IsDlgButtonChecked(dialog, IDC_CVT_DITHERNONE));
            // The pattern list is enabled only while pattern dithering is chosen, but it holds a
            // selection even when disabled. The caller's 7 is not shown; the list opens on index
            // 0.
            EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, IDC_CVT_PATTERNLIST)));
            EXPECT_EQ(SendDlgItemMessage(dialog, IDC_CVT_PATTERNLIST, CB_GETCURSEL, 0, 0), 0)
                << "the remembered pattern is shown";
            Command(dialog, IDC_CVT_PALADAPTIVE256);
            Command(dialog, IDC_CVT_DITHERPAT);
            EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, IDC_CVT_PATTERNLIST)));
            // CB_SETCURSEL sends the dialog no CBN_SELCHANGE, so the 3 expected after OK has to
            // come from reading the list itself.
            SendDlgItemMessage(dialog, IDC_CVT_PATTERNLIST, CB_SETCURSEL, 3, 0);
            Command(dialog, IDOK);
        },
        [&] { return QIV_CVT_DLGRGB24TOINDEX8(Owner(), &options); });
    EXPECT_EQ(result, 1);
    EXPECT_EQ(options.wPalette, CVT_PAL_ADAPTIVE);
    EXPECT_EQ(options.wDither, CVT_DITHER_PATTERN);
    EXPECT_EQ(options.wPattern, 3);
    EXPECT_EQ(options.bUseLast, 0);

    // The last settings come back with bUseLast; Cancel leaves the record alone.
    CVTOPTIONS last{1, {0}, 0, 0};
    // This depends on the OK above: the record holds only zeros besides bUseLast, so the adaptive
    // palette, pattern dithering and index 3 can only come from what that run stored.
    EXPECT_EQ(Answer(
                  [](HWND dialog) {
                      EXPECT_TRUE(IsDlgButtonChecked(dialog, IDC_CVT_PALADAPTIVE256));
                      EXPECT_TRUE(IsDlgButtonChecked(dialog, IDC_CVT_DITHERPAT));
                      EXPECT_EQ(SendDlgItemMessage(dialog, IDC_CVT_PATTERNLIST, CB_GETCURSEL, 0, 0), 3);
                      Command(dialog, IDCANCEL);
                  },
                  [&] { return QIV_CVT_DLGRGB24TOINDEX8(Owner(), &last); }),
              0);
    // The remembered values went into the controls, not into the record, which still has its zeros
    // after Cancel.
    EXPECT_EQ(last.wPalette, 0);
    EXPECT_EQ(last.wDither, 0);
}

TEST(OptionDialogs, BlackAndWhiteThreshold)
{
    // Here the slot is a threshold. 300 is above the top of the range, so the field opens showing
    // 255.
    CVTOPTIONS options{0, {300}, CVT_DITHER_NONE, 0};
    const int result = Answer(
        [](HWND dialog) {
            dlgtest::SaveShot("cvt-black-white");
            EXPECT_EQ(Text(dialog, IDC_CVT_THRESHOLDEDIT), "255");
            EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, IDC_CVT_THRESHOLDEDIT)));
            EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, IDC_CVT_PATTERNLIST)));
            SetDlgItemText(dialog, IDC_CVT_THRESHOLDEDIT, "300");
            // The limit is applied on the change notification, so the text is already back to 255
            // before OK is pressed.
            Command(dialog, IDC_CVT_THRESHOLDEDIT, EN_CHANGE);
            EXPECT_EQ(Text(dialog, IDC_CVT_THRESHOLDEDIT), "255");
            // An emptied field is left alone while typing, and reads as 127 on OK.
            SetDlgItemText(dialog, IDC_CVT_THRESHOLDEDIT, "");
            Command(dialog, IDC_CVT_THRESHOLDEDIT, EN_CHANGE);
            EXPECT_EQ(Text(dialog, IDC_CVT_THRESHOLDEDIT), "");
            Command(dialog, IDOK);
        },
        [&] { return QIV_CVT_DLGCOLORTOBW(Owner(), &options); });
    EXPECT_EQ(result, 1);
    EXPECT_EQ(options.wDither, 0);
    EXPECT_EQ(options.wThreshold, 127);

    // Pattern dithering leaves the caller's threshold as it was.
    CVTOPTIONS pattern{0, {90}, CVT_DITHER_NONE, 2};
    Answer(
        [](HWND dialog) {
            Command(dialog, IDC_CVT_DITHERPAT);
            EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, IDC_CVT_THRESHOLDEDIT)));
            Command(dialog, IDOK);
        },
        [&] { return QIV_CVT_DLGCOLORTOBW(Owner(), &pattern); });
    EXPECT_EQ(pattern.wDither, CVT_DITHER_PATTERN);
    EXPECT_EQ(pattern.wThreshold, 90);
    EXPECT_EQ(pattern.wPattern, 2);
}

TEST(OptionDialogs, CellSizeOpensOnTwoAndRemembers)
{
    // The return value is the cell size itself, one more than the zero-based list index: index 1
    // is size 2, and index 15 returns 16. Cancel returns 0, which no list entry can produce. The
    // opening index of 1 holds only while no other size has been confirmed earlier.
    EXPECT_EQ(Answer(
                  [](HWND dialog) {
                      dlgtest::SaveShot("cvt-cell-size");
                      EXPECT_EQ(SendDlgItemMessage(dialog, IDC_CVT_CELLLIST, CB_GETCURSEL, 0, 0), 1);
                      SendDlgItemMessage(dialog, IDC_CVT_CELLLIST, CB_SETCURSEL, 15, 0);
                      Command(dialog, IDOK);
                  },
                  [] { return QIV_CVT_DLGBWTOGRAY(Owner()); }),
              16);
    EXPECT_EQ(Answer(
                  [](HWND dialog) {
                      EXPECT_EQ(SendDlgItemMessage(dialog, IDC_CVT_CELLLIST, CB_GETCURSEL, 0, 0), 15);
                      Command(dialog, IDCANCEL);
                  },
                  [] { return QIV_CVT_DLGBWTOGRAY(Owner()); }),
              0);
}

TEST(OptionDialogs, SixteenColoursAndGrayLevels)
{
    CVTOPTIONS colour{0, {CVT_PAL_SYSTEM}, CVT_DITHER_DIFFUSION, 1};
    // Kept outside the script because the second dialog's script compares its own position with
    // it.
    RECT first{};
    Answer(
        [&](HWND dialog) {
            dlgtest::SaveShot("cvt-index16");
            GetWindowRect(dialog, &first);
            EXPECT_TRUE(IsDlgButtonChecked(dialog, IDC_CVT_PALSYSTEM));
            EXPECT_TRUE(IsDlgButtonChecked(dialog, IDC_CVT_DITHERDIFF));
            // OK without touching a control must hand back the same values, including pattern 1,
            // which diffusion does not use.
            Command(dialog, IDOK);
        },
        [&] { return QIV_CVT_DLGRGB24TOINDEX4(Owner(), &colour); });
    EXPECT_EQ(colour.wPalette, CVT_PAL_SYSTEM);
    EXPECT_EQ(colour.wDither, CVT_DITHER_DIFFUSION);
    EXPECT_EQ(colour.wPattern, 1);

    CVTOPTIONS gray{0, {55}, CVT_DITHER_PATTERN, 3};
    Answer(
        [&](HWND dialog) {
            dlgtest::SaveShot("cvt-gray16");
            // The smaller dialog opens where the first one stood; what only the first one covered shows the
            // owner's background again, not the closed dialog's frame.
            RECT second{};
            GetWindowRect(dialog, &second);
            const POINT corner{first.left + 1, first.top + 1};
            // The pixel one step inside the first dialog's top left corner proves something only
            // if the second dialog does not cover it, hence the fatal check before the comparison.
            ASSERT_FALSE(PtInRect(&second, corner));
            const ui::Screen screen = ui::Shot();
            // The bottom left pixel of the screen serves as the sample of plain background, so
            // nothing else may be drawn there.
            EXPECT_EQ(screen.at(corner.x, corner.y), screen.at(0, screen.height - 1));
            EXPECT_TRUE(IsDlgButtonChecked(dialog, IDC_CVT_DITHERPAT));
            EXPECT_EQ(SendDlgItemMessage(dialog, IDC_CVT_PATTERNLIST, CB_GETCURSEL, 0, 0), 3);
            Command(dialog, IDC_CVT_DITHERNONE);
            Command(dialog, IDOK);
        },
        [&] { return QIV_CVT_DLGGRAYTOINDEX4(Owner(), &gray); });
    EXPECT_EQ(gray.wDither, CVT_DITHER_NONE);
    // 55 is an arbitrary marker that must come back unchanged after OK.
    EXPECT_EQ(gray.wPalette, 55) << "the gray dialog has no palette";
}
