// The cost of looking at an empty message queue, which long operations do on every row to catch Escape.
#include <win/user.h>

#include <benchmark/benchmark.h>

namespace {

LRESULT Quiet(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProc(hwnd, message, wParam, lParam);
}

void EmptyPeekMessage(benchmark::State& state)
{
    WNDCLASS wc{};
    wc.lpfnWndProc = &Quiet;
    wc.hbrBackground = HBRUSH(static_cast<WORD>(COLOR_WINDOW + 1));
    wc.lpszClassName = "benchquiet";
    RegisterClass(&wc);
    // A frame with a few children, all painted, and a timer that is not due: what a busy program has.
    HWND frame =
        CreateWindow("benchquiet", "Bench", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 400, 300, {}, {}, {}, nullptr);
    for (int i = 0; i < 8; ++i)
        CreateWindow("benchquiet", "", WS_CHILD | WS_VISIBLE, i * 10, i * 10, 50, 50, frame,
                     HMENU(static_cast<WORD>(i + 1)), {}, nullptr);
    SetTimer(frame, 1, 60000, nullptr);
    MSG msg;
    while (PeekMessage(&msg, {}, 0, 0, PM_REMOVE))
        DispatchMessage(&msg);
    for ([[maybe_unused]] auto _ : state)
        benchmark::DoNotOptimize(PeekMessage(&msg, {}, 0, 0, PM_REMOVE));
    DestroyWindow(frame);
}
BENCHMARK(EmptyPeekMessage);

void EmptyPeekForEscape(benchmark::State& state)
{
    MSG msg;
    for ([[maybe_unused]] auto _ : state)
        benchmark::DoNotOptimize(PeekMessage(&msg, {}, WM_KEYDOWN, WM_KEYDOWN, PM_REMOVE | PM_NOYIELD));
}
BENCHMARK(EmptyPeekForEscape);

} // namespace
