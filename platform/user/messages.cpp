// The message queues: sent and posted messages, WM_PAINT, timers and WM_QUIT, in the order the queue gives
// them: posted messages, then input, then WM_PAINT, then WM_TIMER.
#include "messages.h"

#include "export_guard.h"
#include "host/host.h"
#include "win/kernel.h"

#include <algorithm>
#include <deque>

namespace user {
namespace {

struct TaskQueue {
    HTASK task;
    std::deque<MSG> posted;
    unsigned long arrivals = 0; // messages posted so far, for WaitMessage to tell new ones
    unsigned long looked = 0;   // the arrivals when the task last looked at its posted messages
    bool quit = false;
    int quitCode = 0;
};

struct Timer {
    HWND hwnd;
    UINT id = 0;
    UINT interval = 0;
    DWORD due = 0;
    TIMERPROC proc = nullptr;
    HTASK task;
};

// A message sent by one task to another task's window: it waits in the receiver's queue until the receiver
// looks at its messages, and the sender sleeps until the answer (or an early ReplyMessage) comes.
struct SentMessage {
    HWND hwnd;
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    HTASK sender;
    HTASK receiver;
    LRESULT result = 0;
    bool replied = false;
};

struct State {
    std::deque<SentMessage*> sent;
    SentMessage* inbound = nullptr; // the inter-task message being handled now
    std::vector<TaskQueue> queues;
    std::vector<Timer> timers;
    UINT nextTimerId = 1;
    bool paintMaybe = false;
    MSG current{};
    int sendDepth = 0;
    HTASK sender;
    bool inSend = false;
};

State& S()
{
    static State state;
    return state;
}

TaskQueue& Queue(HTASK task)
{
    for (TaskQueue& q : S().queues)
        if (q.task == task)
            return q;
    S().queues.push_back({task, {}, 0, 0, false, 0});
    return S().queues.back();
}

bool Matches(HWND target, HWND filter)
{
    return !filter || target == filter || IsChild(filter, target);
}

bool InRange(UINT message, UINT first, UINT last)
{
    if (first == 0 && last == 0)
        return true;
    if (first <= last)
        return message >= first && message <= last;
    return message >= first || message <= last;
}

bool PaintCandidate(Window& w, HWND filter, HTASK task)
{
    if (!NeedsPaint(w) || !IsVisibleOnScreen(w))
        return false;
    if (w.task != task && task)
        return false;
    return Matches(w.handle, filter);
}

HWND FindPaintWindow(HWND filter, HTASK task)
{
    // Parents before their children, top-level windows in z-order.
    std::vector<HWND> stack(TopLevelWindows().rbegin(), TopLevelWindows().rend());
    while (!stack.empty()) {
        HWND h = stack.back();
        stack.pop_back();
        Window* w = W(h);
        if (!w || !(w->style & WS_VISIBLE))
            continue;
        if (PaintCandidate(*w, filter, task))
            return h;
        for (auto it = w->children.rbegin(); it != w->children.rend(); ++it)
            stack.push_back(*it);
    }
    return {};
}

DWORD Now()
{
    return host::Now();
}

bool TimerDue(MSG& msg, HWND filter, HTASK task, bool remove)
{
    DWORD now = Now();
    for (Timer& t : S().timers) {
        if (t.task != task || static_cast<LONG>(now - t.due) < 0)
            continue;
        if (t.hwnd ? !Matches(t.hwnd, filter) : filter != HWND{})
            continue;
        msg = {};
        msg.hwnd = t.hwnd;
        msg.message = WM_TIMER;
        msg.wParam = static_cast<WPARAM>(t.id);
        msg.lParam = reinterpret_cast<LPARAM>(t.proc);
        msg.time = now;
        if (remove)
            t.due = now + std::max<UINT>(t.interval, 1);
        return true;
    }
    return false;
}

} // namespace

void PaintRequested()
{
    S().paintMaybe = true;
}

int NextTimerDelayAnyTask()
{
    DWORD now = Now();
    int best = -1;
    for (Timer& t : S().timers) {
        int left = std::max(0, static_cast<int>(static_cast<LONG>(t.due - now)));
        if (best < 0 || left < best)
            best = left;
    }
    return best;
}

void WakeAllTasks()
{
    for (TaskQueue& q : S().queues)
        WakeTaskOf(q.task);
    for (HWND h : TopLevelWindows())
        if (Window* w = W(h))
            WakeTaskOf(w->task);
}

// Finds the next message for the calling task. Sent messages never wait here: they run at once.
// `withPosted` false leaves the posted messages out: the queue's other sources are still looked at.
bool FindMessage(MSG& msg, HWND filter, UINT first, UINT last, bool remove, bool withPosted = true)
{
    State& s = S();
    HTASK task = CurrentTask();
    if (!s.sent.empty())
        ProcessSentMessages(task);
    TakeHostInput();

    // Posted messages.
    TaskQueue& q = Queue(task);
    if (withPosted)
        q.looked = q.arrivals;
    for (auto it = q.posted.begin(); withPosted && it != q.posted.end(); ++it) {
        if (it->hwnd && !IsWindow(it->hwnd)) {
            continue;
        }
        if (!Matches(it->hwnd, filter) && !(it->hwnd == HWND{} && !filter))
            continue;
        if (!InRange(it->message, first, last))
            continue;
        msg = *it;
        if (remove)
            q.posted.erase(it);
        return true;
    }
    if (q.quit) {
        msg = {};
        msg.message = WM_QUIT;
        msg.wParam = static_cast<WPARAM>(q.quitCode);
        msg.time = Now();
        if (remove)
            q.quit = false;
        return true;
    }

    // Input.
    if (PeekInput(msg, filter, first, last, remove, task))
        return true;

    // WM_PAINT stays until the window is validated.
    if (s.paintMaybe && InRange(WM_PAINT, first, last)) {
        PaintDesktop();
        if (HWND h = FindPaintWindow(filter, task)) {
            msg = {};
            msg.hwnd = h;
            Window* w = W(h);
            // A minimised window with a class icon paints the icon.
            msg.message = (w->style & WS_MINIMIZE) && w->cls && w->cls->icon ? WM_PAINTICON : WM_PAINT;
            msg.time = Now();
            return true;
        }
        // The flag is shared by every task: it goes only when no task's window is left to paint.
        if (!filter && !FindPaintWindow({}, {}))
            s.paintMaybe = false;
    }

    // Timers.
    if (!s.timers.empty() && InRange(WM_TIMER, first, last) && TimerDue(msg, filter, task, remove))
        return true;
    return false;
}

void DropQueuedFor(HWND hwnd)
{
    State& s = S();
    for (TaskQueue& q : s.queues)
        std::erase_if(q.posted, [&](const MSG& m) { return m.hwnd == hwnd; });
    std::erase_if(s.timers, [&](const Timer& t) { return t.hwnd == hwnd; });
}

void NotifyDestroyed(HWND hwnd)
{
    DropQueuedFor(hwnd);
}

void ProcessSentMessages(HTASK task)
{
    State& s = S();
    for (;;) {
        auto it = std::find_if(s.sent.begin(), s.sent.end(), [&](SentMessage* m) { return m->receiver == task; });
        if (it == s.sent.end())
            return;
        SentMessage* m = *it;
        s.sent.erase(it);
        SentMessage* outer = s.inbound;
        s.inbound = m;
        Window* w = W(m->hwnd);
        LRESULT r = w ? CallWindowProc(w->proc, m->hwnd, m->message, m->wParam, m->lParam) : 0;
        // An early ReplyMessage let the sender go on, and its record may be gone with it by now.
        const bool repliedEarly = s.inbound != m;
        s.inbound = outer;
        if (!repliedEarly) {
            m->result = r;
            m->replied = true;
            WakeTaskOf(m->sender);
        }
    }
}

void TaskEnded(HTASK task)
{
    State& s = S();
    for (auto it = s.sent.begin(); it != s.sent.end();) {
        SentMessage* m = *it;
        if (m->receiver == task) {
            m->replied = true;
            WakeTaskOf(m->sender);
            it = s.sent.erase(it);
        } else {
            ++it;
        }
    }
    std::erase_if(s.queues, [&](const TaskQueue& q) { return q.task == task; });
    std::erase_if(s.timers, [&](const Timer& t) { return t.task == task; });
}

LRESULT Send(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    return SendMessage(hwnd, message, wParam, lParam);
}

bool PostTo(HTASK task, const MSG& msg)
{
    TaskQueue& q = Queue(task);
    q.posted.push_back(msg);
    ++q.arrivals;
    WakeTaskOf(task);
    return true;
}

// WM_CHAR that TranslateMessage makes comes next, before anything posted earlier.
void PostFirst(HTASK task, const MSG& msg)
{
    TaskQueue& q = Queue(task);
    q.posted.push_front(msg);
    ++q.arrivals;
}

void SetCurrentMessage(const MSG& msg)
{
    S().current = msg;
}

} // namespace user

using namespace user;

// Every window procedure is called from here, so no exception of the platform's own controls leaves a message.
LRESULT CallWindowProc(WNDPROC proc, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!proc)
        return 0;
    return edge::Guarded([&] { return proc(hwnd, message, wParam, lParam); }, [] { return LRESULT{0}; });
}

LRESULT SendMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    return edge::Guarded(
        [&]() -> LRESULT {
            if (hwnd == HWND_BROADCAST) {
                std::vector<HWND> list = TopLevelWindows();
                for (HWND h : list)
                    if (IsWindow(h))
                        SendMessage(h, message, wParam, lParam);
                return 0;
            }
            Window* w = W(hwnd);
            if (!w || !w->proc)
                return 0;
            State& s = S();
            HTASK caller = CurrentTask();
            if (w->task && caller && w->task != caller && TasksAvailable() && IsTask(w->task)) {
                // Another task's window: its task runs the message, and this one sleeps until the answer.
                SentMessage m{hwnd, message, wParam, lParam, caller, w->task};
                s.sent.push_back(&m);
                WakeTaskOf(w->task);
                while (!m.replied) {
                    ProcessSentMessages(caller);
                    if (m.replied)
                        break;
                    SleepUntilWoken();
                }
                std::erase(s.sent, &m);
                return m.result;
            }
            bool wasInSend = s.inSend;
            s.inSend = w->task && caller && w->task != caller;
            CallHooksForSend(hwnd, message, wParam, lParam);
            ++s.sendDepth;
            LRESULT result = CallWindowProc(w->proc, hwnd, message, wParam, lParam);
            --s.sendDepth;
            s.inSend = wasInSend;
            return result;
        },
        [] { return LRESULT{0}; });
}

BOOL PostMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    return edge::Guarded(
        [&]() -> BOOL {
            if (hwnd == HWND_BROADCAST) {
                std::vector<HWND> list = TopLevelWindows();
                for (HWND h : list)
                    if (IsWindow(h))
                        PostMessage(h, message, wParam, lParam);
                return TRUE;
            }
            HTASK task = CurrentTask();
            if (hwnd) {
                Window* w = W(hwnd);
                if (!w || hwnd == Desktop())
                    return FALSE;
                task = w->task;
            }
            MSG msg{};
            msg.hwnd = hwnd;
            msg.message = message;
            msg.wParam = wParam;
            msg.lParam = lParam;
            msg.time = host::Now();
            msg.pt = CursorPosition();
            return PostTo(task, msg) ? TRUE : FALSE;
        },
        [] { return FALSE; });
}

void PostQuitMessage(int exitCode)
{
    TaskQueue& q = Queue(CurrentTask());
    q.quit = true;
    q.quitCode = exitCode;
}

BOOL PeekMessage(MSG* msg, HWND hwnd, UINT first, UINT last, UINT remove)
{
    return edge::Guarded(
        [&]() -> BOOL {
            MSG found{};
            if (!FindMessage(found, hwnd, first, last, (remove & PM_REMOVE) != 0)) {
                ShowScreen();
                if (!(remove & PM_NOYIELD))
                    YieldToOthers();
                return FALSE;
            }
            if (msg)
                *msg = found;
            SetCurrentMessage(found);
            CallGetMessageHooks(found, (remove & PM_REMOVE) != 0);
            return TRUE;
        },
        [] { return FALSE; });
}

BOOL GetMessage(MSG* msg, HWND hwnd, UINT first, UINT last)
{
    return edge::Guarded(
        [&]() -> BOOL {
            MSG found{};
            while (!FindMessage(found, hwnd, first, last, true))
                WaitForInput();
            if (msg)
                *msg = found;
            SetCurrentMessage(found);
            CallGetMessageHooks(found, true);
            return found.message == WM_QUIT ? FALSE : TRUE;
        },
        [msg] {
            if (msg)
                *msg = MSG{}; // WM_NULL: the loop goes on
            return TRUE;
        });
}

// Returns when a message was posted since the task last looked at its queue, or input, a paint, a timer or
// the quit is there. The posted messages that the task has looked at do not count: a loop that takes only
// some kinds of message (tracking the mouse, a drag) leaves the others queued, and would otherwise spin
// without letting other tasks run. One posted while the task's empty PeekMessage let others run does count.
void WaitMessage()
{
    edge::Guarded(
        [&] {
            MSG found{};
            for (;;) {
                const TaskQueue& q = Queue(CurrentTask());
                if (q.arrivals != q.looked || FindMessage(found, {}, 0, 0, false, false))
                    return;
                WaitForInput();
            }
        },
        [] {});
}

LRESULT DispatchMessage(const MSG* msg)
{
    if (!msg)
        return 0;
    if (msg->message == WM_TIMER && msg->lParam) {
        auto proc = reinterpret_cast<TIMERPROC>(msg->lParam);
        proc(msg->hwnd, WM_TIMER, msg->wParam, host::Now());
        return 0;
    }
    Window* w = W(msg->hwnd);
    if (!w)
        return 0;
    if (msg->message == WM_PAINT || msg->message == WM_PAINTICON) {
        // A window that does not validate itself is drawn and validated for it, so the queue moves on.
        LRESULT r = CallWindowProc(w->proc, msg->hwnd, msg->message, msg->wParam, msg->lParam);
        if (Window* after = W(msg->hwnd); after && after->internalPaint && !after->update)
            after->internalPaint = false;
        // Validated without BeginPaint, as icons often are: what is left lies in the frame or icon title.
        PaintLeftOverFrame(msg->hwnd);
        return r;
    }
    return CallWindowProc(w->proc, msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

BOOL InSendMessage()
{
    return S().inbound || S().inSend ? TRUE : FALSE;
}

// Answers the inter-task message being handled now, so that its sender goes on at its next turn.
void ReplyMessage(LRESULT result)
{
    edge::Guarded(
        [&] {
            SentMessage* m = S().inbound;
            if (!m || m->replied)
                return;
            m->result = result;
            m->replied = true;
            WakeTaskOf(m->sender);
            S().inbound = nullptr; // the sender owns the record again
        },
        [] {});
}

LONG GetMessageTime()
{
    return static_cast<LONG>(S().current.time);
}

UINT RegisterWindowMessage(LPCSTR name)
{
    if (!name || !*name)
        return 0;
    ATOM atom = GlobalAddAtom(name);
    return atom ? atom : 0;
}

UINT SetTimer(HWND hwnd, UINT id, UINT elapseMs, TIMERPROC proc)
{
    State& s = S();
    HTASK task = CurrentTask();
    if (hwnd) {
        Window* w = W(hwnd);
        if (!w)
            return 0;
        task = w->task;
        for (Timer& t : s.timers)
            if (t.hwnd == hwnd && t.id == id) {
                t.interval = elapseMs;
                t.due = host::Now() + std::max<UINT>(elapseMs, 1);
                t.proc = proc;
                return id;
            }
    } else {
        if (!proc)
            return 0;
        id = s.nextTimerId++;
        if (s.nextTimerId == 0)
            s.nextTimerId = 1;
    }
    if (s.timers.size() >= 32)
        return 0; // as many timers as the system offers
    s.timers.push_back({hwnd, id, elapseMs, host::Now() + std::max<UINT>(elapseMs, 1), proc, task});
    return hwnd ? (id ? id : 1) : id;
}

BOOL KillTimer(HWND hwnd, UINT id)
{
    auto& timers = S().timers;
    auto it = std::find_if(timers.begin(), timers.end(), [&](const Timer& t) { return t.hwnd == hwnd && t.id == id; });
    if (it == timers.end())
        return FALSE;
    timers.erase(it);
    return TRUE;
}
