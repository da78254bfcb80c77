// Every dialog template of every module, opened on an 800 x 600 screen: each label shows all of its text and
// each dialog fits on the screen. The templates are opened without their procedures, so what is measured is
// the text the templates hold; text that a procedure writes when its dialog opens is measured by that dialog's
// own tests.
#include "desktop.h"
#include "labels.h"
#include "suite_modules.h"

#include <windows.h>

#include "kernel/modules.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

constexpr int kScreenWidth = 800, kScreenHeight = 600;

TEST(DialogLabels, EveryTemplateShowsEachLabelWholeOnASmallScreen)
{
    ui::UseScreen(kScreenWidth, kScreenHeight, 24);
    std::ostringstream faults;
    int templates = 0, opened = 0;
    for (const char* file : kSuiteModules) {
        const WORD handle = win::kernel::LoadModuleFile(file, true);
        ASSERT_GE(handle, 32) << file << " does not load";
        const HINSTANCE module{handle};
        for (const win::ResourceKey& name : ui::DialogTemplates(module)) {
            ++templates;
            const std::string where = std::string(file) + " " + ui::Describe(name);
            const HWND dialog = CreateDialog(module, ui::TemplateName(name), HWND{}, nullptr);
            if (!dialog) {
                faults << where << ": cannot be opened\n";
                continue;
            }
            ++opened;
            RECT frame{};
            GetWindowRect(dialog, &frame);
            if (frame.right - frame.left > kScreenWidth || frame.bottom - frame.top > kScreenHeight)
                faults << where << ": " << frame.right - frame.left << " x " << frame.bottom - frame.top
                       << " is larger than the screen\n";
            for (int id : ui::ClippedLabels(dialog)) {
                char text[256] = "";
                GetDlgItemText(dialog, id, text, sizeof text);
                faults << where << ": label " << id << " \"" << text << "\" is clipped\n";
            }
            DestroyWindow(dialog);
        }
        win::kernel::ReleaseModule(handle);
    }
    EXPECT_GT(templates, 0);
    EXPECT_EQ(opened, templates);
    EXPECT_EQ(faults.str(), "");
}

} // namespace
