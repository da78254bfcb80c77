// The editor with an A4 page scanned at 300 dpi (2480 x 3508, true colour): from starting it to the page fully
// painted, and a scroll step and a zoom change in a 1920 x 1080 screen, each until nothing is left to paint.
#include "document_files.h"
#include "editor_fixture.h"

#include "commands.h"

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <algorithm>
#include <fstream>

namespace {

constexpr int kPageWidth = 2480, kPageHeight = 3508;

void PaintAll(HWND parent)
{
    for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        RECT pending;
        for (int band = 0; band < 100000 && GetUpdateRect(child, &pending, FALSE); ++band)
            UpdateWindow(child);
        PaintAll(child);
    }
}

// Runs the editor until it waits and every window is painted.
void Finish(HWND frame)
{
    editor::Settle();
    PaintAll(frame);
}

const std::filesystem::path& Page()
{
    static const std::filesystem::path path = [] {
        editor::InstallProgram();
        auto p = editor::DriveC() / "page.bmp";
        docfiles::WriteBmp(p, docfiles::Pattern(kPageWidth, kPageHeight, 24), 300);
        return p;
    }();
    return path;
}

// The process's resident memory now, in megabytes.
double ResidentMegabytes()
{
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * 4096.0 / (1024.0 * 1024.0);
}

HWND Document(HWND frame)
{
    for (int round = 0; round < 1000; ++round) {
        const std::vector<HWND> docs = docfiles::Documents(frame);
        if (!docs.empty())
            return docs[0];
        editor::Settle();
    }
    return HWND{};
}

void StartToPaintedPage(benchmark::State& state)
{
    Page();
    ui::UseScreen(1920, 1080, 24);
    // Memory that earlier benchmarks of the program freed goes back to the system first, so that the editor's
    // growth is not hidden by its reuse.
    malloc_trim(0);
    const double before = ResidentMegabytes();
    double growth = 0;
    for ([[maybe_unused]] auto _ : state) {
        const HWND frame = editor::Start("C:\\page.bmp");
        if (!frame || !Document(frame)) {
            state.SkipWithError("the page did not open");
            return;
        }
        Finish(frame);
        state.PauseTiming();
        growth = std::max(growth, ResidentMegabytes() - before);
        editor::Close(frame);
        state.ResumeTiming();
    }
    state.counters["growth_MB"] = growth;
    state.counters["image_MB"] = kPageWidth * kPageHeight * 3 / (1024.0 * 1024.0);
}
BENCHMARK(StartToPaintedPage)->Unit(benchmark::kMillisecond)->Iterations(3);

// range(0): 0 a page-down scroll step at 1:1, 1 a zoom change between 1:2 and 1:1.
void ScrollOrZoom(benchmark::State& state)
{
    Page();
    ui::UseScreen(1920, 1080, 24);
    const HWND frame = editor::Start("C:\\page.bmp");
    const HWND doc = frame ? Document(frame) : HWND{};
    if (!doc) {
        state.SkipWithError("the page did not open");
        return;
    }
    SendMessage(GetParent(doc), WM_MDIMAXIMIZE, WPARAM(doc), 0);
    editor::Command(frame, IDM_ZOOM_BASE + 1);
    Finish(frame);
    int step = 0;
    for ([[maybe_unused]] auto _ : state) {
        if (state.range(0) == 0) {
            SendMessage(doc, WM_VSCROLL, (step / 40) % 2 ? SB_PAGEUP : SB_PAGEDOWN, 0);
            SendMessage(doc, WM_VSCROLL, SB_ENDSCROLL, 0);
        } else {
            SendMessage(frame, WM_COMMAND, step % 2 ? IDM_ZOOM_BASE + 1 : IDM_ZOOM_BASE - 2, 0);
        }
        ++step;
        Finish(frame);
    }
    editor::Close(frame);
}
BENCHMARK(ScrollOrZoom)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
