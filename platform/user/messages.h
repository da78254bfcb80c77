// What the message queue and the input side of the window manager say to each other.
#pragma once

#include "window_manager.h"

namespace user {

// Takes in what the host has; cheap when it has nothing.
void TakeHostInput();
// The first input message for `task` that passes the filters; removes it (and runs the keyboard hooks) when asked.
bool PeekInput(MSG& msg, HWND filter, UINT first, UINT last, bool remove, HTASK task);
// Sleeps until the host has input or the next timer is due, letting other tasks run first.
void WaitForInput();
// Lets other tasks run (a PeekMessage that found nothing).
void YieldToOthers();
// Hands what was drawn to the host, which shows it at its next frame. Whatever looks at the queue without
// waiting (an empty PeekMessage, GetAsyncKeyState) calls it, so that a long operation's progress is seen.
void ShowScreen();
// Where the pointer is, in screen coordinates.
POINT CursorPosition();

// Some window may need painting: the queue looks again.
void PaintRequested();
// Paints what is invalid of the desktop itself.
void PaintDesktop();
int NextTimerDelayAnyTask();
void WakeAllTasks();
void WakeTaskOf(HTASK task);
bool TasksAvailable();
void SleepUntilWoken();
// Runs the messages that other tasks sent to the calling task's windows.
void ProcessSentMessages(HTASK task);
// A task ended: its pending sends are answered with 0 and its queue goes.
void TaskEnded(HTASK task);
void InstallIdleHandler();
void PostFirst(HTASK task, const MSG& msg);

// Hooks.
void CallHooksForSend(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
void CallGetMessageHooks(MSG& msg, bool removed);
// Runs the keyboard hooks for a key message; true when one of them swallowed the key.
bool KeyboardHooksSwallow(int code, WPARAM vk, LPARAM keyData);

} // namespace user
