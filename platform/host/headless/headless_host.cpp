// The headless host: scripted input, a clock that moves only when tests or waits move it, and no display.
#include "host/headless/headless.h"

#include "gdi/surface.h"

#include <cstdio>
#include <cstdlib>
#include <deque>

namespace host::headless {
namespace {

// A wait with nothing scripted lets the clock run on to the next timer, but not for ever: a program that waits
// for input no test gives fails loudly instead of hanging.
constexpr DWORD kIdleLimitMs = 10 * 60 * 1000;

// Three things can end a wait(), tried in order: queued input, then one scripted idle action, then
// the clock itself, which jumps by the timeout without any real sleep. Push(), WhenIdle() and
// AdvanceClock() below feed these members directly.
class HeadlessHost final : public Host {
public:
    void poll(std::deque<Event>& events) override
    {
        while (!queue.empty()) {
            events.push_back(std::move(queue.front()));
            queue.pop_front();
        }
    }
    bool pending() override { return !queue.empty(); }
    void wait(int timeoutMs) override
    {
        if (!queue.empty())
            return;
        if (!idle.empty()) {
            // The action leaves the list before it runs, because it may itself call WhenIdle() or
            // lead to another wait().
            std::function<void()> action = std::move(idle.front());
            idle.pop_front();
            idleRun = 0;
            action();
            return;
        }
        // A negative timeout has no timer to end it, so it aborts at once. Timed waits abort once
        // the idle run passes the limit.
        if (timeoutMs < 0 || idleRun > kIdleLimitMs) {
            std::fprintf(stderr, "pictorix headless: the program waits for input that the test never gives\n");
            std::abort();
        }
        clock += static_cast<DWORD>(timeoutMs);
        // The extra 1 makes waits of 0 ms count too, so a loop of them also reaches the limit.
        // Waits of 99 ms add 100 each: after 6001 of them idleRun is 600100 and the next one
        // aborts.
        idleRun += static_cast<DWORD>(timeoutMs) + 1;
    }
    void present() override
    {
        gdi::Damage d = gdi::TakeDamage();
        // An empty rectangle, such as left 10 and right 10, counts only when the palette changed.
        if (d.paletteChanged || !(d.bounds.right <= d.bounds.left || d.bounds.bottom <= d.bounds.top))
            ++presents;
    }
    DWORD now() override { return clock; }
    void setTitle(const std::string& t) override { title = t; }
    void setIcon(int, int, const std::vector<std::uint32_t>&, const std::vector<BYTE>&) override {}
    void setCursor(const CursorImage& c) override { cursor = c; }
    void warpPointer(int x, int y) override { pointer = {x, y}; }
    bool clipboardText(std::string&) override { return false; }
    bool clipboardDib(std::vector<BYTE>&) override { return false; }
    void publishClipboard(const std::string*, const std::vector<BYTE>*) override {}
    bool ownsClipboard() override { return true; }

    std::deque<Event> queue;
    std::deque<std::function<void()>> idle;
    // A fresh host reads 1000, while Clock() without a headless host reads 0.
    DWORD clock = 1000;
    DWORD idleRun = 0;
    std::string title;
    CursorImage cursor;
    POINT pointer{};
    unsigned presents = 0;
};

HeadlessHost* The()
{
    // Null when no host is installed and also when another kind is; the functions below then do
    // nothing or return defaults.
    return dynamic_cast<HeadlessHost*>(Current());
}

} // namespace

void Push(const Event& event)
{
    if (HeadlessHost* h = The()) {
        h->queue.push_back(event);
        // New input starts the idle allowance afresh; AdvanceClock() leaves it as it is.
        h->idleRun = 0;
    }
}

void AdvanceClock(DWORD ms)
{
    if (HeadlessHost* h = The())
        h->clock += ms;
}

DWORD Clock()
{
    return The() ? The()->clock : 0;
}

void WhenIdle(std::function<void()> action)
{
    if (HeadlessHost* h = The())
        h->idle.push_back(std::move(action));
}

// Reads the screen itself and not the host, and leaves the pending damage alone, so Presents() is
// not affected.
std::vector<std::uint32_t> Screenshot(int& width, int& height)
{
    gdi::ScreenFormat f = gdi::GetScreenFormat();
    width = f.width;
    height = f.height;
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(f.width) * static_cast<std::size_t>(f.height));
    if (!pixels.empty())
        gdi::ScreenToRgb32({0, 0, f.width, f.height}, pixels.data(), f.width);
    return pixels;
}

std::string Title()
{
    return The() ? The()->title : std::string{};
}
CursorImage Cursor()
{
    return The() ? The()->cursor : CursorImage{};
}
POINT Pointer()
{
    return The() ? The()->pointer : POINT{};
}
unsigned Presents()
{
    return The() ? The()->presents : 0;
}

} // namespace host::headless

namespace host {

void InstallHeadless(int width, int height, int depth)
{
    // The format comes first, so the screen has its size by the time Current() returns the new
    // host.
    gdi::SetScreenFormat(width, height, depth);
    Install(std::make_unique<headless::HeadlessHost>());
}

} // namespace host
