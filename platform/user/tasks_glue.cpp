// How the message queue meets the kernel's tasks: whose turn it is, sleeping until input or a timer, and waking
// the tasks that a message concerns.
#include "messages.h"

#include "host/host.h"
#include "kernel/tasks.h"

// The kernel's tasks may be absent from a build of the platform; the queue then serves the one context there is.
namespace win::kernel {
[[gnu::weak]] HTASK CurrentTaskHandle();
[[gnu::weak]] void YieldTask();
[[gnu::weak]] void WaitForWake();
[[gnu::weak]] void WakeTask(HTASK task);
[[gnu::weak]] bool OtherTaskReady();
[[gnu::weak]] void SetIdleHandler(std::function<void(DWORD timeoutMs)> idle);
[[gnu::weak]] void SetTaskEndHandler(std::function<void(HTASK task)> ended);
[[gnu::weak]] void SetModuleEndHandler(std::function<void(WORD module)> ended);
} // namespace win::kernel

namespace user {
namespace {

// From the start, whether or not a window was ever made: a library freed early drops its classes too.
const bool g_moduleEndInstalled = [] {
    if (&win::kernel::SetModuleEndHandler != nullptr)
        win::kernel::SetModuleEndHandler(&ForgetModuleClasses);
    return true;
}();

bool HaveTasks()
{
    return &win::kernel::CurrentTaskHandle != nullptr && &win::kernel::OtherTaskReady != nullptr;
}

void Idle(DWORD timeoutMs)
{
    host::Host* h = host::Current();
    if (!h)
        return;
    ShowScreen();
    int delay = timeoutMs == 0xFFFFFFFF ? -1 : static_cast<int>(timeoutMs);
    int timer = NextTimerDelayAnyTask();
    if (timer >= 0 && (delay < 0 || timer < delay))
        delay = timer;
    h->wait(delay);
    TakeHostInput();
    WakeAllTasks();
}

// A task ended: its windows go, and what waited for it is answered.
void EndOfTask(HTASK task)
{
    std::vector<HWND> list = TopLevelWindows();
    for (HWND h : list)
        if (Window* w = W(h); w && w->task == task)
            DestroyWindow(h);
    TaskEnded(task);
}

} // namespace

HTASK CurrentTask()
{
    return HaveTasks() ? win::kernel::CurrentTaskHandle() : HTASK{};
}

void InstallIdleHandler()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    if (&win::kernel::SetIdleHandler != nullptr)
        win::kernel::SetIdleHandler(&Idle);
    if (&win::kernel::SetTaskEndHandler != nullptr)
        win::kernel::SetTaskEndHandler(&EndOfTask);
}

void WaitForInput()
{
    InstallIdleHandler();
    if (HaveTasks() && win::kernel::OtherTaskReady()) {
        win::kernel::WaitForWake();
        return;
    }
    // Nobody else can run: the host waits here, on this task's turn.
    Idle(0xFFFFFFFF);
}

void ShowScreen()
{
    if (host::Host* h = host::Current())
        h->present();
}

void YieldToOthers()
{
    if (HaveTasks() && win::kernel::OtherTaskReady())
        win::kernel::YieldTask();
}

bool TasksAvailable()
{
    return HaveTasks() && &win::kernel::WaitForWake != nullptr && &win::kernel::WakeTask != nullptr;
}

void SleepUntilWoken()
{
    if (TasksAvailable())
        win::kernel::WaitForWake();
}

void WakeTaskOf(HTASK task)
{
    if (HaveTasks() && task && task != CurrentTask())
        win::kernel::WakeTask(task);
}

} // namespace user
