// Cooperative tasks: two tasks take turns, WinExec runs a program until it first waits, and a second
// instance has its own statics.
#include "kernel/tasks.h"

#include <win/testing.h>
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using win::kernel::StartTask;

TEST(Tasks, TwoTasksTakeTurns)
{
    std::vector<std::string> order;
    const UINT before = win::kernel::LiveTasks();
    // Each task body keeps its own copy of the name but shares one list by reference, so the list
    // must outlive both tasks; the loop that waits for them to end sees to that.
    auto worker = [&order](const char* name) {
        return [&order, name] {
            for (int i = 0; i < 3; ++i) {
                order.push_back(std::string(name) + std::to_string(i));
                // A deep frame on the task's own stack.
                volatile char scratch[64 * 1024];
                // The volatile array makes the compiler store the byte and read it back after the
                // yield, so the check compares real stack memory and not a value held in a
                // register.
                scratch[i] = static_cast<char>(i);
                Yield();
                EXPECT_EQ(scratch[i], i) << "the stack stays the task's own";
            }
        };
    };
    const HTASK a = StartTask({}, worker("a"));
    EXPECT_EQ(order, std::vector<std::string>{"a0"}) << "a runs until it first yields";
    const HTASK b = StartTask({}, worker("b"));
    ASSERT_TRUE(a);
    ASSERT_TRUE(b);
    EXPECT_NE(a, b);
    EXPECT_EQ(win::kernel::LiveTasks(), before + 2);
    // Starting the tasks already recorded a0 and b0, so the yields here let out the other four
    // entries. Each task yields once more after its last entry and ends only on the turn after
    // that.
    while (IsTask(a) || IsTask(b))
        Yield();
    EXPECT_EQ(order, (std::vector<std::string>{"a0", "b0", "a1", "b1", "a2", "b2"}));
    EXPECT_EQ(win::kernel::LiveTasks(), before);
}

TEST(Tasks, AWaitingTaskRunsWhenWoken)
{
    int stage = 0;
    HTASK sleeper = StartTask({}, [&stage] {
        stage = 1;
        win::kernel::WaitForWake();
        stage = 2;
    });
    // The task ran inside StartTask up to its wait. Unlike a task that yields, it is not resumed
    // by the plain Yield that follows.
    EXPECT_EQ(stage, 1);
    Yield();
    EXPECT_EQ(stage, 1) << "nobody woke it";
    win::kernel::WakeTask(sleeper);
    Yield();
    EXPECT_EQ(stage, 2);
    EXPECT_FALSE(IsTask(sleeper));
}

TEST(Tasks, TheIdleHandlerRunsWhenEveryTaskWaits)
{
    constexpr int kTasks = 2;
    std::vector<HTASK> waiting;
    waiting.reserve(kTasks);
    int rounds = 0;
    for (int i = 0; i < kTasks; ++i)
        waiting.push_back(StartTask({}, [&rounds] {
            for (int k = 0; k < 3; ++k) {
                win::kernel::WaitForWake();
                ++rounds;
            }
        }));
    int idles = 0;
    // The host's wait: each time it "gets input" for both tasks.
    win::kernel::SetIdleHandler([&](DWORD) {
        ++idles;
        for (HTASK t : waiting)
            win::kernel::WakeTask(t);
    });
    win::kernel::RunUntilTasksEnd();
    // The handler holds references to this test's locals, so it has to be taken out before they go
    // out of scope.
    win::kernel::SetIdleHandler(nullptr);
    EXPECT_EQ(rounds, 6);
    EXPECT_EQ(idles, 3);
    EXPECT_FALSE(IsTask(waiting[0]));
    EXPECT_FALSE(IsTask(waiting[1]));
}

TEST(Tasks, ATaskStartsAnotherAndWaitsForItsFirstWait)
{
    std::vector<std::string> order;
    const HTASK outer = StartTask({}, [&order] {
        order.push_back("outer");
        // The inner task still appends to the list after the outer one has returned. That works
        // because the captured reference leads to the test's own vector and not to anything on the
        // outer task's stack.
        StartTask({}, [&order] {
            order.push_back("inner");
            Yield();
            order.push_back("inner again");
        });
        order.push_back("outer again");
    });
    // The inner task's handle is not kept, so its end can be seen only in the count of live tasks.
    while (IsTask(outer) || win::kernel::LiveTasks() > 1)
        Yield();
    EXPECT_EQ(order, (std::vector<std::string>{"outer", "inner", "outer again", "inner again"}));
}

// Reads back what a running KPROG wrote to the profile under its own instance number, which keeps
// two instances apart. A key not yet written gives an empty string, and the tests wait on that for
// "done".
std::string Recorded(HINSTANCE instance, const char* key)
{
    // Five letters, at most ten digits of a 32-bit number and the terminator come to exactly 16.
    char section[16];
    wsprintf(section, "kprog%u", instance.value());
    char value[64];
    GetProfileString(section, key, "", value, sizeof value);
    return value;
}

class Programs : public testing::Test {
protected:
    static void SetUpTestSuite() { win::testing::AddModuleFolder(PICTORIX_TEST_BIN_DIR); }
};

TEST_F(Programs, WinExecRunsTheProgramUntilItFirstWaits)
{
    const UINT instance = WinExec("KPROG 2", 3);
    // WinExec returns an instance handle on success and an error code below 32 on failure, such as
    // 2 for a file not found and 11 for a file of the wrong format.
    ASSERT_GE(instance, 32u);
    const HINSTANCE h(instance);
    EXPECT_EQ(Recorded(h, "steps"), "1");
    EXPECT_EQ(Recorded(h, "line"), "2");
    EXPECT_EQ(Recorded(h, "show"), "3");
    EXPECT_EQ(Recorded(h, "previous"), "0");
    EXPECT_EQ(Recorded(h, "ds"), "1") << "GetTaskDS gives the calling task's instance";
    EXPECT_EQ(Recorded(h, "class"), "1");
    while (Recorded(h, "done").empty())
        Yield();
    EXPECT_EQ(Recorded(h, "steps"), "2");
    EXPECT_FALSE(GetModuleHandle("KPROG")) << "the program's module goes with its last instance";
    // A later program may be given the same instance handle and register the same names.
    WNDCLASS wc{};
    EXPECT_FALSE(GetClassInfo(h, "KPROGWINDOW", &wc)) << "the program's classes go with its module";
    EXPECT_EQ(WinExec("NOSUCHPROGRAM", 1), 2u);
    EXPECT_EQ(WinExec("KTESTA.DLL", 1), 11u) << "a library is no program";
}

TEST_F(Programs, ASecondInstanceHasItsOwnStatics)
{
    const HINSTANCE first(WinExec("KPROG 3", 1));
    // The name with its extension must lead to the module that is already loaded, or this instance
    // would not see a previous one.
    const HINSTANCE second(WinExec("KPROG.EXE 3", 1));
    ASSERT_GE(first.value(), 32);
    ASSERT_GE(second.value(), 32);
    EXPECT_EQ(Recorded(second, "previous"), "1");
    EXPECT_EQ(Recorded(second, "steps"), "1") << "its counter starts at zero";
    // Both programs need turns from this loop, so it goes on until the slower one has written its
    // last record.
    while (Recorded(first, "done").empty() || Recorded(second, "done").empty())
        Yield();
    EXPECT_EQ(Recorded(first, "steps"), "3");
    EXPECT_EQ(Recorded(second, "steps"), "3");
}

} // namespace
