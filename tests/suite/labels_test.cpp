// The measure of a clipped label: each kind of control is judged by the room it gives its text, with the
// "&" of a mnemonic taken out as the control draws it.
#include "desktop.h"
#include "labels.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>

namespace {

// The width of text as a control draws it in the system font, "&" marks taken out unless noPrefix.
int TextWidth(HWND window, const std::string& text, bool noPrefix)
{
    RECT r{0, 0, 0, 0};
    const HDC dc = GetDC(window);
    DrawText(dc, text.c_str(), -1, &r, DT_CALCRECT | DT_SINGLELINE | (noPrefix ? DT_NOPREFIX : 0));
    ReleaseDC(window, dc);
    return r.right - r.left;
}

struct Case {
    const char* name;
    const char* className;
    DWORD style;
    const char* text;
    int room;      // pixels of the control beside its text: box and gap, insets, frame
    bool noPrefix; // the text is drawn with its "&" marks
};

const Case kCases[] = {
    {"static with a mnemonic", "STATIC", SS_LEFT, "Image &Type:", 0, false},
    {"static without prefixes", "STATIC", SS_LEFT | SS_NOPREFIX, "Fish & Chips", 0, true},
    {"single-line static", "STATIC", SS_LEFTNOWORDWRAP, "&Resolution:", 0, false},
    {"check box", "BUTTON", BS_AUTOCHECKBOX, "&Keep proportions", 13 + 4, false},
    {"radio button, text on the left", "BUTTON", BS_RADIOBUTTON | BS_LEFTTEXT, "&Landscape", 13 + 4, false},
    {"group box", "BUTTON", BS_GROUPBOX, "Colour &model", 2 * 8, false},
    {"push button", "BUTTON", BS_PUSHBUTTON, "&Browse...", 2 * 3, false},
    {"default push button", "BUTTON", BS_DEFPUSHBUTTON, "&Print", 2 * 4, false},
};

TEST(ClippedLabels, ALabelIsClippedExactlyWhenItsTextDoesNotFit)
{
    constexpr int kHeight = 24, kId = 100;
    const HWND parent = CreateWindow("STATIC", "", WS_POPUP | WS_VISIBLE, 0, 0, 400, 100, HWND{}, HMENU{},
                                     GetModuleHandle(nullptr), nullptr);
    ASSERT_TRUE(parent);
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const int fits = TextWidth(parent, c.text, c.noPrefix) + c.room;
        for (const int width : {fits, fits - 1}) {
            const HWND control = CreateWindow(c.className, c.text, WS_CHILD | WS_VISIBLE | c.style, 0, 0, width,
                                              kHeight, parent, HMENU(WORD(kId)), GetModuleHandle(nullptr), nullptr);
            ASSERT_TRUE(control);
            const bool clipped = !ui::ClippedLabels(parent).empty();
            EXPECT_EQ(clipped, width < fits) << width << " pixels for " << fits;
            DestroyWindow(control);
        }
    }
    DestroyWindow(parent);
}

TEST(ClippedLabels, WrappedTextMustFitItsHeightAndHiddenOrShapeControlsAreLeftAlone)
{
    const HWND parent = CreateWindow("STATIC", "", WS_POPUP | WS_VISIBLE, 0, 0, 400, 200, HWND{}, HMENU{},
                                     GetModuleHandle(nullptr), nullptr);
    const std::string text = "Each page is printed on its own sheet";
    const int width = TextWidth(parent, text, false) / 2 + 4; // two lines, or three
    TEXTMETRIC tm{};
    const HDC dc = GetDC(parent);
    GetTextMetrics(dc, &tm);
    ReleaseDC(parent, dc);
    const HINSTANCE self = GetModuleHandle(nullptr);
    CreateWindow("STATIC", text.c_str(), WS_CHILD | WS_VISIBLE, 0, 0, width, tm.tmHeight, parent, HMENU(WORD(1)), self,
                 nullptr);
    CreateWindow("STATIC", text.c_str(), WS_CHILD | WS_VISIBLE, 0, 40, width, 3 * tm.tmHeight, parent, HMENU(WORD(2)),
                 self, nullptr);
    CreateWindow("STATIC", text.c_str(), WS_CHILD, 0, 100, 10, 10, parent, HMENU(WORD(3)), self, nullptr);
    CreateWindow("STATIC", text.c_str(), WS_CHILD | WS_VISIBLE | SS_BLACKFRAME, 0, 120, 10, 10, parent, HMENU(WORD(4)),
                 self, nullptr);
    EXPECT_EQ(ui::ClippedLabels(parent), std::vector<int>{1});
    DestroyWindow(parent);
}

} // namespace
