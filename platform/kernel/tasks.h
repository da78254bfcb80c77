// Tasks: programs run as cooperative tasks in this one process, one at a time, each on a stack of its
// own, all on the process's main thread (so a display host may run its event handling from any task).
// The main context (the launcher's or a test's main) is the desktop: it is a task too, the first one,
// and it runs the scheduler whenever it waits.
//
// How USER's message loop uses this:
//   - GetMessage/WaitMessage with an empty queue calls WaitForWake(); PostMessage/SendMessage to a
//     window of another task calls WakeTask(owner) on it. PeekMessage with nothing to read calls
//     YieldTask() (a PM_NOYIELD peek does not).
//   - When no task is ready, the scheduler calls the idle handler, which is where the host waits for
//     input or a timer and then wakes the tasks it concerns. With no idle handler and no ready task, a
//     waiting task returns from WaitForWake at once (a headless test advancing by hand).
//   - SetTaskEndHandler is told of a task that ends (its windows and queue are then USER's to destroy).
#pragma once

#include <win/types.h>

#include <functional>

namespace win::kernel {

// The running task (the desktop's own task while no program runs).
HTASK CurrentTaskHandle();
// The instance handle of a task's program (0 for the desktop task).
HINSTANCE TaskInstance(HTASK task);
// The previous instance of the same program that is still running, or 0.
HINSTANCE PreviousInstance(HINSTANCE instance);

// Starts `body` as a new task and runs it until it first waits (WaitForWake) or ends; then returns its
// handle to the caller. Null when no task can be made (out of memory).
HTASK StartTask(HINSTANCE instance, std::function<void()> body);
// The tasks that have not ended.
unsigned LiveTasks();

// Lets every other ready task run once; returns at once when none is ready.
void YieldTask();
// The calling task sleeps until WakeTask is called for it; meanwhile other tasks run, and when none is
// ready the idle handler does. Returns at once when a wake arrived since the task last waited.
void WaitForWake();
// Marks a task ready (a message arrived for it). Harmless for a dead task or the running one.
void WakeTask(HTASK task);
// Whether any task other than the caller could run now.
bool OtherTaskReady();

// The host's wait for input and timers; it returns after it has woken the tasks concerned, or when
// `timeoutMs` (0xFFFFFFFF: none) passes.
void SetIdleHandler(std::function<void(DWORD timeoutMs)> idle);
void SetTaskEndHandler(std::function<void(HTASK task)> ended);

// Runs tasks until every task other than the desktop's has ended (the launcher's main loop).
void RunUntilTasksEnd();

} // namespace win::kernel
