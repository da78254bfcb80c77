// The conversion option dialogs, opened as the callers open them and answered by a script that runs inside
// the dialog's own message loop: what each shows, what OK writes into the caller's record, what Cancel leaves,
// and what is remembered for the next time.
#include "desktop.h"
#include "qivcvt.h"
#include "qivmisc.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

namespace {

constexpr UINT kRunScript = WM_USER + 77;
std::function<void(HWND)> g_script;

LRESULT OwnerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == kRunScript) {
        const HWND dialog = GetActiveWindow();
        if (g_script && dialog && dialog != hwnd)
            g_script(dialog);
        return 0;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

HWND Owner()
{
    static HWND owner = [] {
        WNDCLASS wc{};
        wc.lpfnWndProc = OwnerProc;
        wc.lpszClassName = "testDialogOwner";
        RegisterClass(&wc);
        const HWND window = CreateWindow("testDialogOwner", "Owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 200,
                                         HWND{}, HMENU{}, HINSTANCE{}, nullptr);
        return window;
    }();
    return owner;
}

// Saves the dialog as it is on screen for a person to look at, when PICTORIX_KEEP_SHOTS names a folder.
void Look(HWND dialog, const std::string& name)
{
    const char* folder = std::getenv("PICTORIX_KEEP_SHOTS");
    if (!folder)
        return;
    RedrawWindow(dialog, nullptr, {}, RDW_UPDATENOW | RDW_ALLCHILDREN); // what is waiting to be painted
    ui::SavePng(ui::Shot(), std::string(folder) + "/" + name + ".png");
}

// Runs `open` with `script` answering the dialog it opens.
template <class Open>
int Answer(std::function<void(HWND)> script, Open open)
{
    g_script = std::move(script);
    PostMessage(Owner(), kRunScript, 0, 0);
    const int result = open();
    g_script = nullptr;
    return result;
}

void Command(HWND dialog, int id, WORD code = 0)
{
    SendMessage(dialog, WM_COMMAND, static_cast<WPARAM>(id), MAKELPARAM(GetDlgItem(dialog, id).value(), code));
}

std::string Text(HWND dialog, int id)
{
    char text[64] = {};
    GetDlgItemText(dialog, id, text, sizeof text);
    return text;
}

} // namespace

TEST(OptionDialogs, Index256WritesTheChoiceAndRemembersIt)
{
    CVTOPTIONS options{0, {1}, CVT_DITHER_NONE, 7}; // 6-7-6, no dithering, a pattern out of range
    const int result = Answer(
        [](HWND dialog) {
            Look(dialog, "cvt-index256");
            EXPECT_TRUE(IsDlgButtonChecked(dialog, IDC_CVT_PAL676));
            EXPECT_TRUE(IsDlgButtonChecked(dialog, IDC_CVT_DITHERNONE));
            EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, IDC_CVT_PATTERNLIST)));
            EXPECT_EQ(SendDlgItemMessage(dialog, IDC_CVT_PATTERNLIST, CB_GETCURSEL, 0, 0), 0)
                << "the remembered pattern is shown";
            Command(dialog, IDC_CVT_PALADAPTIVE256);
            Command(dialog, IDC_CVT_DITHERPAT);
            EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, IDC_CVT_PATTERNLIST)));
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
    EXPECT_EQ(Answer(
                  [](HWND dialog) {
                      EXPECT_TRUE(IsDlgButtonChecked(dialog, IDC_CVT_PALADAPTIVE256));
                      EXPECT_TRUE(IsDlgButtonChecked(dialog, IDC_CVT_DITHERPAT));
                      EXPECT_EQ(SendDlgItemMessage(dialog, IDC_CVT_PATTERNLIST, CB_GETCURSEL, 0, 0), 3);
                      Command(dialog, IDCANCEL);
                  },
                  [&] { return QIV_CVT_DLGRGB24TOINDEX8(Owner(), &last); }),
              0);
    EXPECT_EQ(last.wPalette, 0);
    EXPECT_EQ(last.wDither, 0);
}

TEST(OptionDialogs, BlackAndWhiteThreshold)
{
    CVTOPTIONS options{0, {300}, CVT_DITHER_NONE, 0};
    const int result = Answer(
        [](HWND dialog) {
            Look(dialog, "cvt-black-white");
            EXPECT_EQ(Text(dialog, IDC_CVT_THRESHOLDEDIT), "255");
            EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, IDC_CVT_THRESHOLDEDIT)));
            EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, IDC_CVT_PATTERNLIST)));
            SetDlgItemText(dialog, IDC_CVT_THRESHOLDEDIT, "300");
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
    EXPECT_EQ(Answer(
                  [](HWND dialog) {
                      Look(dialog, "cvt-cell-size");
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
    Answer(
        [](HWND dialog) {
            Look(dialog, "cvt-sixteen-gray");
            EXPECT_TRUE(IsDlgButtonChecked(dialog, IDC_CVT_PALSYSTEM));
            EXPECT_TRUE(IsDlgButtonChecked(dialog, IDC_CVT_DITHERDIFF));
            Command(dialog, IDOK);
        },
        [&] { return QIV_CVT_DLGRGB24TOINDEX4(Owner(), &colour); });
    EXPECT_EQ(colour.wPalette, CVT_PAL_SYSTEM);
    EXPECT_EQ(colour.wDither, CVT_DITHER_DIFFUSION);
    EXPECT_EQ(colour.wPattern, 1);

    CVTOPTIONS gray{0, {55}, CVT_DITHER_PATTERN, 3};
    Answer(
        [](HWND dialog) {
            EXPECT_TRUE(IsDlgButtonChecked(dialog, IDC_CVT_DITHERPAT));
            EXPECT_EQ(SendDlgItemMessage(dialog, IDC_CVT_PATTERNLIST, CB_GETCURSEL, 0, 0), 3);
            Command(dialog, IDC_CVT_DITHERNONE);
            Command(dialog, IDOK);
        },
        [&] { return QIV_CVT_DLGGRAYTOINDEX4(Owner(), &gray); });
    EXPECT_EQ(gray.wDither, CVT_DITHER_NONE);
    EXPECT_EQ(gray.wPalette, 55) << "the gray dialog has no palette";
}
