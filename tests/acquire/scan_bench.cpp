// A 300 dpi colour A4 scan from the scan dialog's Scan button until the image has reached the application
// through the glue, by memory transfer: the scanner, the scan store, the chunky strips and the image.
#include "qivmms.h"
#include "qivtwn.h"

#include <windows.h>

#include <benchmark/benchmark.h>

#include <cstring>
#include <string>

namespace {

constexpr UINT kAcquired = 0x52C;
MHANDLE g_image = 0;

LRESULT BenchReceiver(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == kAcquired && wParam != TWN_CLOSED) {
        g_image = MHANDLE(lParam);
        return 0;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

void Pump(HWND hwnd)
{
    MSG msg;
    while (PeekMessage(&msg, {}, 0, 0, PM_REMOVE))
        if (!QIV_TWN_PROCESSMESSAGE(hwnd, &msg)) {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
}

void ScanA4Colour(benchmark::State& state)
{
    const struct {
        const char* key;
        int value;
    } settings[] = {{"ScanInvert    ", 0}, {"ScanType      ", 3}, {"ScanXResolution", 300}, {"ScanYResolution", 300},
                    {"Scanx         ", 0}, {"Scany         ", 0}, {"ScanCx        ", 8270}, {"ScanCy        ", 11690},
                    {"ScanLeft      ", 0}, {"ScanRight     ", 0}, {"ScanTop       ", 0},    {"ScanBottom    ", 0}};
    for (const auto& s : settings)
        WritePrivateProfileString("K3500T", s.key, std::to_string(s.value).c_str(), "K3500T.INI");
    WNDCLASS wc{};
    wc.lpfnWndProc = BenchReceiver;
    wc.lpszClassName = "ScanBenchReceiver";
    RegisterClass(&wc);
    const HWND hwnd = CreateWindow("ScanBenchReceiver", "", WS_POPUP, 0, 0, 10, 10, {}, {}, {}, nullptr);
    TWNAPPINFO info{};
    info.hwnd = hwnd;
    std::strcpy(info.szProductName, "Bench");
    std::strcpy(info.szVersion, "1");
    info.wNotifyMsg = kAcquired;
    info.wNotifyParam = 1410;
    if (QIV_TWN_ACQUIRE(&info) != 1) {
        state.SkipWithError("the source did not open");
        return;
    }
    Pump(hwnd);
    const HWND dlg = FindWindow(nullptr, "QUARN BRIGHTDESK SOURCE");
    IMGHEADEREXT header{};
    for ([[maybe_unused]] auto _ : state) {
        g_image = 0;
        SendMessage(dlg, WM_COMMAND, 1026, 0); // Scan
        Pump(hwnd);
        if (!g_image) {
            state.SkipWithError("no image arrived");
            break;
        }
        QIV_MMS_GETIMGHEADEREXT(g_image, &header);
        state.PauseTiming();
        QIV_MMS_FREEIMG(g_image);
        state.ResumeTiming();
    }
    state.counters["width"] = header.wWidth;
    state.counters["height"] = header.wHeight;
    QIV_TWN_TERMINATE(hwnd);
    DestroyWindow(hwnd);
}

BENCHMARK(ScanA4Colour)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
