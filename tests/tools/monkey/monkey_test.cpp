// Short fixed runs of the random user, one for each mode; and the long run, given on the command line:
//
//     monkey_test --gtest_filter=Monkey.LongRun --actions=100000 [--seed=7] [--mode=plain|memory|faults] [--log]
//                 [--hang=SECONDS]
//
// The long run goes through the modes in turn, a few thousand actions each with a new seed, and prints
// what it did.
#include "monkey.h"
#include "test_arguments.h"

#include "editor_fixture.h"

#include <cstdio>
#include <cstdlib>
#include <optional>

namespace {

using editor::Editor;

// The value of `--name=value` among the program's own arguments.
std::optional<std::string> Argument(const std::string& name)
{
    const std::string prefix = "--" + name;
    for (const std::string& argument : pictorix_test::Arguments()) {
        if (argument == prefix)
            return std::string();
        if (argument.rfind(prefix + "=", 0) == 0)
            return argument.substr(prefix.size() + 1);
    }
    return std::nullopt;
}

void ExpectNoFaults(const monkey::Report& report)
{
    for (const std::string& fault : report.faults)
        ADD_FAILURE() << fault;
}

struct Fixed {
    monkey::Mode mode;
    std::uint32_t seed;
};

class Monkey : public Editor, public ::testing::WithParamInterface<Fixed> {};

TEST_P(Monkey, AFixedRunMeetsNoFault)
{
    monkey::Options options{.seed = GetParam().seed, .actions = 400, .mode = GetParam().mode};
    options.log = Argument("log").has_value();
    const monkey::Report report = monkey::Run(options);
    ExpectNoFaults(report);
    EXPECT_EQ(report.actions, options.actions);
    // The run reached the editor's commands and dialogs rather than idling.
    EXPECT_GT(report.commands, 20);
    EXPECT_GT(report.dialogs, 10);
}

std::string ModeTestName(const ::testing::TestParamInfo<Fixed>& info)
{
    switch (info.param.mode) {
    case monkey::Mode::Plain: return "Plain";
    case monkey::Mode::ShortMemory: return "ShortMemory";
    case monkey::Mode::Faults: return "Faults";
    }
    return "";
}

INSTANTIATE_TEST_SUITE_P(Modes, Monkey,
                         ::testing::Values(Fixed{monkey::Mode::Plain, 11}, Fixed{monkey::Mode::ShortMemory, 12},
                                           Fixed{monkey::Mode::Faults, 13}),
                         ModeTestName);

BOOL AnswersNothing(HWND, UINT, WPARAM, LPARAM)
{
    return FALSE;
}

// A dialog of no owner disables no window, yet the editor waits in it until it is answered.
TEST(WaitingDialog, IsFoundThoughTheFrameStaysEnabled)
{
    WNDCLASS wc{};
    wc.lpfnWndProc = &DefWindowProc;
    wc.lpszClassName = "stands for the frame";
    ASSERT_TRUE(RegisterClass(&wc));
    const HWND frame =
        CreateWindow(wc.lpszClassName, "Frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 200, {}, {}, {}, nullptr);
    ASSERT_TRUE(frame);
    EXPECT_EQ(monkey::WaitingDialog(frame), HWND{});
    win::DialogTemplate ofNoOwner{};
    ofNoOwner.caption = "Of no owner";
    ofNoOwner.cx = 120;
    ofNoOwner.cy = 50;
    ofNoOwner.style = WS_POPUP | WS_CAPTION | DS_MODALFRAME;
    HWND shown{}, found{};
    bool frameEnabled = false;
    ui::WhenIdle([&] {
        shown = ui::TopWindow();
        found = monkey::WaitingDialog(frame);
        frameEnabled = IsWindowEnabled(frame);
        EndDialog(shown, IDOK);
    });
    EXPECT_EQ(DialogBoxIndirectParam({}, &ofNoOwner, {}, &AnswersNothing, 0), IDOK);
    EXPECT_TRUE(frameEnabled);
    EXPECT_NE(shown, frame);
    EXPECT_EQ(found, shown);
    EXPECT_EQ(monkey::WaitingDialog(frame), HWND{}) << "the dialog has ended";
    DestroyWindow(frame);
}

class Long : public Editor {};

TEST_F(Long, Run)
{
    const std::optional<std::string> actions = Argument("actions");
    if (!actions)
        GTEST_SKIP() << "a long run is given with --actions=N";
    const long total = std::atol(actions->c_str());
    std::uint32_t seed = static_cast<std::uint32_t>(std::atol(Argument("seed").value_or("1").c_str()));
    const std::optional<std::string> only = Argument("mode");
    const monkey::Mode modes[] = {monkey::Mode::Plain, monkey::Mode::ShortMemory, monkey::Mode::Faults};
    constexpr long kStretch = 2000;
    long done = 0;
    for (int turn = 0; done < total; ++turn, ++seed) {
        monkey::Mode mode = modes[turn % 3];
        if (only)
            mode = *only == "memory"   ? monkey::Mode::ShortMemory
                   : *only == "faults" ? monkey::Mode::Faults
                                       : monkey::Mode::Plain;
        monkey::Options options{.seed = seed, .actions = std::min(kStretch, total - done), .mode = mode};
        options.log = Argument("log").has_value();
        if (const std::optional<std::string> hang = Argument("hang"))
            options.hangSeconds = std::atoi(hang->c_str());
        const monkey::Report report = monkey::Run(options);
        done += report.actions;
        std::printf("monkey: seed %u, %s: %ld actions, %ld starts, %ld commands, %ld dialog inputs, %zu faults\n", seed,
                    monkey::ModeName(mode), report.actions, report.starts, report.commands, report.dialogs,
                    report.faults.size());
        std::fflush(stdout);
        ExpectNoFaults(report);
        // The next stretch would start from the editor this one could not end, or from what made it stop early.
        if (!report.faults.empty() && (FindWindow("qivframe", nullptr) || report.actions < options.actions))
            break;
    }
    std::printf("monkey: %ld actions in all\n", done);
}

} // namespace
