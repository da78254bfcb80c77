// Cooperative tasks on stacks of their own, all on the main thread, and the programs that run as them.
#include "kernel/tasks.h"

#include "export_guard.h"
#include "kernel/desktop.h"

#include "kernel/handle_table.h"
#include "kernel/modules.h"
#include "kernel/objects.h"
#include "kernel/settings.h"

#include <win/kernel.h>

#include <sys/mman.h>
#include <ucontext.h>

#include <cstdio>
#include <cstring>
#include <deque>
#include <map>
#include <memory>
#include <string>

#if defined(__SANITIZE_ADDRESS__)
#define PICTORIX_ASAN 1
#include <sanitizer/asan_interface.h>
#include <sanitizer/common_interface_defs.h>
#endif

namespace win::kernel {

namespace {

constexpr std::size_t kStackSize = std::size_t(8) << 20; // reserved; pages are committed as used
constexpr DWORD kSocketPollMs = 100;                     // how long a wait goes without looking at the desktop's socket
constexpr DWORD kYieldHostMs = 10;                       // the host's turn when a task yields with no other ready

enum class State { Ready, Running, Waiting, Ended };

struct Task {
    HINSTANCE instance;
    std::function<void()> body;
    ucontext_t context{};
    void* stack = nullptr; // null for the desktop's own (the main thread's) stack
    std::size_t stackSize = 0;
    State state = State::Ready;
    bool woken = false;
#ifdef PICTORIX_ASAN
    void* fakeStack = nullptr;
    const void* stackBottom = nullptr;
    std::size_t stackBytes = 0;
#endif
    ~Task()
    {
        if (!stack)
            return;
#ifdef PICTORIX_ASAN
        // Frames that ended by a switch leave their red zones marked; a library mapped here later would
        // inherit them.
        __asan_unpoison_memory_region(stack, stackSize);
#endif
        ::munmap(stack, stackSize);
    }
};

struct Scheduler {
    HandleTable<Task> tasks;
    WORD desktop = 0;
    WORD current = 0;
    std::deque<WORD> ready;
    std::deque<WORD> ended; // stacks to free once another task runs
    std::function<void(DWORD)> idle;
    std::function<void(HTASK)> endHandler;
};

Scheduler& S()
{
    static auto* scheduler = [] {
        auto* s = new Scheduler;
        auto desktop = std::make_unique<Task>();
        desktop->state = State::Running;
        s->desktop = s->tasks.add(std::move(desktop));
        s->current = s->desktop;
        return s;
    }();
    return *scheduler;
}

Task* CurrentTask()
{
    return S().tasks.find(S().current);
}

void Reap()
{
    Scheduler& s = S();
    while (!s.ended.empty()) {
        const WORD handle = s.ended.front();
        s.ended.pop_front();
        s.tasks.remove(handle);
    }
}

// Leaves the running task for `next`. Returns when the task is resumed (never for an ended one).
void SwitchTo(WORD next)
{
    Scheduler& s = S();
    if (next == s.current)
        return;
    Task* from = s.tasks.find(s.current);
    Task* to = s.tasks.find(next);
    if (from->state == State::Running)
        from->state = State::Ready;
    to->state = State::Running;
    s.current = next;
#ifdef PICTORIX_ASAN
    __sanitizer_start_switch_fiber(from->state == State::Ended ? nullptr : &from->fakeStack, to->stackBottom,
                                   to->stackBytes);
#endif
    swapcontext(&from->context, &to->context);
#ifdef PICTORIX_ASAN
    {
        Task* self = CurrentTask();
        const void* bottom = nullptr;
        std::size_t size = 0;
        __sanitizer_finish_switch_fiber(self->fakeStack, &bottom, &size);
        // The first switch away from the desktop tells where the main thread's stack is.
        Task* desktop = S().tasks.find(S().desktop);
        if (!desktop->stackBottom && from == desktop) {
            desktop->stackBottom = bottom;
            desktop->stackBytes = size;
        }
    }
#endif
    Reap();
}

// The next task to run after the current one stops: a ready one, else the desktop.
WORD NextTask()
{
    Scheduler& s = S();
    while (!s.ready.empty()) {
        const WORD next = s.ready.front();
        s.ready.pop_front();
        const Task* t = s.tasks.find(next);
        if (t && t->state == State::Ready && next != s.current)
            return next;
    }
    return s.desktop;
}

void RunBody(WORD handle)
{
#ifdef PICTORIX_ASAN
    {
        const void* bottom = nullptr;
        std::size_t size = 0;
        __sanitizer_finish_switch_fiber(nullptr, &bottom, &size);
        Task* desktop = S().tasks.find(S().desktop);
        if (!desktop->stackBottom) {
            desktop->stackBottom = bottom;
            desktop->stackBytes = size;
        }
    }
#endif
    Reap();
    {
        Task* self = S().tasks.find(handle);
        std::function<void()> body = std::move(self->body);
        body();
    }
    Scheduler& s = S();
    if (s.endHandler)
        s.endHandler(HTASK(handle));
    s.tasks.find(handle)->state = State::Ended;
    s.ended.push_back(handle);
    SwitchTo(NextTask());
}

void Trampoline(unsigned high, unsigned low)
{
    const auto handle = static_cast<WORD>((static_cast<std::uint64_t>(high) << 32 | low) & 0xFFFF);
    RunBody(handle);
}

} // namespace

HTASK CurrentTaskHandle()
{
    return HTASK(S().current);
}

HINSTANCE TaskInstance(HTASK task)
{
    const Task* t = S().tasks.find(task.value());
    return t ? t->instance : HINSTANCE{};
}

unsigned LiveTasks()
{
    unsigned n = 0;
    S().tasks.forEach([&](WORD, const Task& t) { n += t.state != State::Ended; });
    return n;
}

HTASK StartTask(HINSTANCE instance, std::function<void()> body)
{
    Scheduler& s = S();
    auto task = std::make_unique<Task>();
    task->instance = instance;
    task->body = std::move(body);
    task->stackSize = kStackSize;
    task->stack =
        ::mmap(nullptr, kStackSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (task->stack == MAP_FAILED) {
        task->stack = nullptr;
        return {};
    }
    ::mprotect(task->stack, 4096, PROT_NONE); // a guard page below the stack
    if (getcontext(&task->context) != 0)
        return {};
    task->context.uc_stack.ss_sp = task->stack;
    task->context.uc_stack.ss_size = kStackSize;
    task->context.uc_link = nullptr;
#ifdef PICTORIX_ASAN
    task->stackBottom = task->stack;
    task->stackBytes = kStackSize;
#endif
    Task* raw = task.get();
    const WORD handle = s.tasks.add(std::move(task));
    if (!handle)
        return {};
    const auto value = static_cast<std::uint64_t>(handle);
    makecontext(&raw->context, reinterpret_cast<void (*)()>(&Trampoline), 2, static_cast<unsigned>(value >> 32),
                static_cast<unsigned>(value & 0xFFFFFFFFu));
    // The caller runs again as soon as the new task waits.
    s.ready.push_front(s.current);
    SwitchTo(handle);
    return HTASK(handle);
}

void YieldTask()
{
    Scheduler& s = S();
    if (!OtherTaskReady())
        return;
    s.ready.push_back(s.current);
    SwitchTo(NextTask());
}

void WaitForWake()
{
    Scheduler& s = S();
    for (;;) {
        Task* self = CurrentTask();
        if (self->woken) {
            self->woken = false;
            return;
        }
        if (OtherTaskReady()) {
            self->state = State::Waiting;
            SwitchTo(NextTask());
            continue;
        }
        if (!s.idle)
            return;
        self->state = State::Waiting;
        s.idle(DesktopListening() ? kSocketPollMs : 0xFFFFFFFFu);
        self->state = State::Running;
        PollDesktopSocket();
        if (!CurrentTask()->woken && !OtherTaskReady())
            return; // the host gave up waiting (a timeout): let the caller look again
    }
}

void WakeTask(HTASK task)
{
    Scheduler& s = S();
    Task* t = s.tasks.find(task.value());
    if (!t || t->state == State::Ended)
        return;
    t->woken = true;
    if (t->state == State::Waiting) {
        t->state = State::Ready;
        s.ready.push_back(task.value());
    }
}

bool OtherTaskReady()
{
    const Scheduler& s = S();
    for (WORD handle : s.ready) {
        const Task* t = s.tasks.find(handle);
        if (t && t->state == State::Ready && handle != s.current)
            return true;
    }
    return false;
}

void SetIdleHandler(std::function<void(DWORD)> idle)
{
    S().idle = std::move(idle);
}
void SetTaskEndHandler(std::function<void(HTASK)> ended)
{
    S().endHandler = std::move(ended);
}

void RunUntilTasksEnd()
{
    for (;;) {
        PollDesktopSocket();
        RunDesktopRequests();
        if (LiveTasks() <= 1)
            return;
        if (OtherTaskReady()) {
            YieldTask();
            continue;
        }
        if (S().idle) {
            S().idle(DesktopListening() ? kSocketPollMs : 0xFFFFFFFFu);
            continue;
        }
        if (!DesktopListening())
            return; // every task waits and nothing can wake them
        WaitForDesktopSocket(kSocketPollMs);
    }
}

WORD DesktopTaskHandle()
{
    return S().desktop;
}

} // namespace win::kernel

using namespace win::kernel;

// A program that yields in a loop while another waits for input (an installer's bootstrap waiting for the
// installer to end) lets the host deliver that input: with no other task ready, the host gets a short turn.
void Yield()
{
    edge::Guarded(
        [&] {
            const Scheduler& s = S();
            bool programReady = false;
            for (WORD handle : s.ready) {
                const Task* t = s.tasks.find(handle);
                programReady =
                    programReady || (t && t->state == State::Ready && handle != s.current && handle != s.desktop);
            }
            if (!programReady && s.idle) {
                S().idle(kYieldHostMs);
                PollDesktopSocket();
            }
            YieldTask();
        },
        [] {});
}

BOOL IsTask(HTASK task)
{
    const Task* t = S().tasks.find(task.value());
    return t && t->state != State::Ended;
}
