// New Image and Preference, driven as a user drives them: pixels, resolution and size follow each other by the
// adjustment option, bad input is refused with a message and OK disabled, Cancel puts everything back.
#include "dialog_driver.h"

#include "qformat.h"
#include "qivdlg.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>

using namespace dlgtest;

namespace {

// Control ids of New Image and Preference.
constexpr int kType = 18, kAdjust = 19, kUnit = 20, kWidth = 21, kXres = 22, kWidthSize = 23, kHeight = 24, kYres = 25,
              kHeightSize = 26, kMemory = 27, kDefault = 65;
constexpr int kGamma = 49, kNoRepaint = 48, kFloatSel = 202;

// Settings with a 640 x 480 Indexed 256-color image at 96 dpi in inches and the given adjustment option.
void Start(BYTE adjust, BYTE unit = 1)
{
    DLGENVI env{};
    DeleteObject(SET_DEFAULT_ENVI(GetDesktopWindow(), &env));
    env.wNewType = 3;
    env.dwNewWidth = 640;
    env.dwNewHeight = 480;
    env.wNewXResolution = env.wNewYResolution = 96;
    env.bNewAdjust = adjust;
    env.bNewUnit = unit;
    DeleteObject(INITIALIZE_DIALOG(&env));
}

DLGENVI Saved()
{
    DLGENVI env{};
    SAVE_DIALOG(&env);
    return env;
}

TEST(NewImage, PixelsWhileDpiFixedFollowTheSizeAndEstimate)
{
    Start(0);
    NEWIMAGEPARAM param{};
    const int result = Answer(
        [](HWND d) {
            SaveShot("new_image");
            EXPECT_EQ(Text(d, kWidthSize), "6.67");
            EXPECT_TRUE(Enabled(d, kWidth));
            EXPECT_FALSE(Enabled(d, kXres));
            EXPECT_FALSE(Enabled(d, kWidthSize));
            EXPECT_EQ(Text(d, kMemory), "300");
            TypeInto(d, kWidth, "1280");
            EXPECT_EQ(Text(d, kWidthSize), "13.33");
            EXPECT_EQ(Text(d, kMemory), "600");
            EXPECT_TRUE(Enabled(d, IDOK));
            Command(d, IDOK);
        },
        [&] { return DLG_NEW_IMAGE(Owner(), &param); });
    EXPECT_EQ(result, 1);
    EXPECT_EQ(param.wImageKind, IMGKIND_INDEX256);
    EXPECT_EQ(param.dwWidth, 1280u);
    EXPECT_EQ(param.dwHeight, 480u);
    EXPECT_EQ(param.wXResolution, 96);
    EXPECT_FLOAT_EQ(param.fWidthInch, 1280.0f / 96.0f);
    EXPECT_EQ(Saved().dwNewWidth, 1280u);
}

TEST(NewImage, OptionsRecomputeTheThirdQuantity)
{
    struct Case {
        BYTE adjust;
        int field;
        const char* typed;
        int dependent;
        const char* expected;
    };
    const Case cases[] = {
        {5, kWidth, "1300", kXres, "195"},     // dpi = round(1300 / 6.67)
        {1, kWidthSize, "10", kWidth, "960"},  // pixels = round(10 in x 96)
        {2, kWidthSize, "10", kXres, "64"},    // dpi = round(640 / 10)
        {3, kXres, "200", kWidthSize, "3.20"}, // size = 640 / 200
        {4, kXres, "200", kWidth, "1333"},     // pixels = round(6.67 x 200)
        {2, kWidthSize, "60000", kXres, "1"},  // a resolution below 1 is shown as 1
    };
    for (const Case& c : cases) {
        Start(c.adjust);
        Answer(
            [&](HWND d) {
                EXPECT_TRUE(Enabled(d, c.field)) << int(c.adjust);
                TypeInto(d, c.field, c.typed);
                EXPECT_EQ(Text(d, c.dependent), c.expected) << int(c.adjust) << " " << c.typed;
                Command(d, IDCANCEL);
            },
            [] { return DLG_NEW_IMAGE(Owner(), nullptr); });
        // Cancel puts the opening settings back.
        EXPECT_EQ(Saved().dwNewWidth, 640u);
        EXPECT_EQ(Saved().wNewXResolution, 96);
    }
}

TEST(NewImage, BadInputIsRefusedAndTheOpeningValueComesBack)
{
    Start(0);
    Answer(
        [](HWND d) {
            MessageBoxes();
            TypeInto(d, kWidth, "abc", true);
            EXPECT_EQ(MessageBoxes(),
                      std::vector<std::string>{"Illegal input, it must be an integer within range [1..65535]."});
            EXPECT_FALSE(Enabled(d, IDOK));
            SetFocus(GetDlgItem(d, IDCANCEL));
            EXPECT_EQ(Text(d, kWidth), "640");
            EXPECT_TRUE(Enabled(d, IDOK));

            // Too many pixels keep OK grey without a message; 16000 is accepted.
            TypeInto(d, kHeight, "16001", true);
            EXPECT_FALSE(Enabled(d, IDOK));
            TypeInto(d, kHeight, "16000");
            EXPECT_TRUE(Enabled(d, IDOK));
            EXPECT_TRUE(MessageBoxes().empty());

            // An emptied field disables OK silently.
            TypeInto(d, kWidth, "", true);
            EXPECT_FALSE(Enabled(d, IDOK));
            Command(d, IDCANCEL);
        },
        [] { return DLG_NEW_IMAGE(Owner(), nullptr); });
}

TEST(NewImage, EstimatesByKindAndUnits)
{
    Start(0, 0);
    Answer(
        [](HWND d) {
            // Centimetres: 640 px at 96 dpi is 16.93 cm.
            EXPECT_EQ(Text(d, kWidthSize), "16.93");
            SendDlgItemMessage(d, kUnit, CB_SETCURSEL, 1, 0);
            Command(d, kUnit, CBN_SELCHANGE);
            EXPECT_EQ(Text(d, kWidthSize), "6.67");
            // Black & White 33 x 10 is 0 K; RGB 24-bit of 640 x 480 is 900 K.
            SendDlgItemMessage(d, kType, CB_SETCURSEL, 4, 0);
            Command(d, kType, CBN_SELCHANGE);
            EXPECT_EQ(Text(d, kMemory), "900");
            SendDlgItemMessage(d, kType, CB_SETCURSEL, 0, 0);
            Command(d, kType, CBN_SELCHANGE);
            TypeInto(d, kWidth, "33");
            TypeInto(d, kHeight, "10");
            EXPECT_EQ(Text(d, kMemory), "0");
            // The largest image estimates without wrapping: 65535 x 16000 at 24 bits.
            SendDlgItemMessage(d, kType, CB_SETCURSEL, 4, 0);
            Command(d, kType, CBN_SELCHANGE);
            TypeInto(d, kWidth, "65535");
            TypeInto(d, kHeight, "65535");
            EXPECT_EQ(Text(d, kMemory), "12582720");
            // Default restores the opening values and shows them.
            Command(d, kDefault);
            EXPECT_EQ(Text(d, kWidth), "640");
            EXPECT_EQ(SendDlgItemMessage(d, kType, CB_GETCURSEL, 0, 0), 3);
            Command(d, IDOK);
        },
        [] { return DLG_NEW_IMAGE(Owner(), nullptr); });
    EXPECT_EQ(Saved().dwNewWidth, 640u);
}

TEST(Preference, GammaIsCheckedAtOkAndTheFlagsReturned)
{
    Start(0);
    PREFERENCEPARAM param{};
    const int result = Answer(
        [](HWND d) {
            SaveShot("preference");
            EXPECT_EQ(Text(d, kGamma), "1.40");
            EXPECT_TRUE(IsDlgButtonChecked(d, kNoRepaint));
            MessageBoxes();
            TypeInto(d, kGamma, "1.5x");
            const std::vector<std::string> gammaRange{
                "Illegal input, it must be a positive floating point within range [0.01..7.99]."};
            EXPECT_EQ(MessageBoxes(), gammaRange);
            TypeInto(d, kGamma, "8");
            Command(d, IDOK); // refused: the dialog stays
            EXPECT_EQ(MessageBoxes(), gammaRange);
            TypeInto(d, kGamma, "0.0099");
            CheckDlgButton(d, kFloatSel, 1);
            CheckDlgButton(d, kNoRepaint, 0);
            Command(d, IDOK);
        },
        [&] { return DLG_PREFERENCE(Owner(), &param); });
    EXPECT_EQ(result, 1);
    EXPECT_FLOAT_EQ(param.fMonitorGamma, 0.0099f);
    EXPECT_EQ(param.wFloatSelChange, 1);
    EXPECT_EQ(param.wNoRepaint, 0);
    EXPECT_EQ(param.wSaveEnvironment, 1);
    EXPECT_EQ(Saved().wFloatSelChange, 1);
    EXPECT_EQ(Saved().bNoRepaint, 0);

    // Cancel changes nothing.
    PREFERENCEPARAM untouched{};
    EXPECT_EQ(Answer(
                  [](HWND d) {
                      CheckDlgButton(d, kFloatSel, 0);
                      Command(d, IDCANCEL);
                  },
                  [&] { return DLG_PREFERENCE(Owner(), &untouched); }),
              0);
    EXPECT_EQ(Saved().wFloatSelChange, 1);
    EXPECT_EQ(untouched.wFloatSelChange, 0);
}

} // namespace
