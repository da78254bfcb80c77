// A full A4 page at 300 dpi printed to the PDF printer: in colour on a true-colour printer, and halftoned by
// the monochrome display driver on a black-and-white one. Each run writes and removes one PDF file.
#include "page.h"
#include "private_home.h"

#include "qivprt.h"

#include <windows.h>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// Prints one page image again and again through the PDF printer and times the print call alone.
// The printer's settings go to its profile and the halftone into the print record before the loop
// starts, and the two benchmarks differ just in colour depth and halftone. Each pass empties the
// output folder, so the next one starts from nothing.
void PrintPage(benchmark::State& state, int bits, WORD halftone)
{
    namespace fs = std::filesystem;
    const fs::path folder = pictorix_test::PrivateHome() / "printed";
    fs::create_directories(folder);
    ::setenv("PICTORIX_PRINT_DIR", folder.c_str(), 1);
    WritePrivateProfileString("PDF Printer", "ResolutionX", "300", "PDFPRINT.INI");
    WritePrivateProfileString("PDF Printer", "ResolutionY", "300", "PDFPRINT.INI");
    WritePrivateProfileString("PDF Printer", "Paper", "9", "PDFPRINT.INI");
    WritePrivateProfileString("PDF Printer", "Orientation", "1", "PDFPRINT.INI");
    WritePrivateProfileString("PDF Printer", "Bits", std::to_string(bits).c_str(), "PDFPRINT.INI");
    const MHANDLE page = bench::PageImage();
    HGLOBAL record = QIV_PRT_SETUPDEFPRT();
    auto* p = static_cast<PRTPARAM*>(GlobalLock(record));
    p->wSizeMode = PRT_SIZE_FIT;
    p->wHalftone = halftone;
    // The record is passed on by handle, so it is unlocked once its fields are set.
    GlobalUnlock(record);
    const HINSTANCE library = GetModuleHandle("QIVPRT.DLL");
    for ([[maybe_unused]] auto _ : state) {
        QIV_PRT_PRINTMH(library, HWND{}, HWND{}, record, page, "page");
        // Counting and deleting run with the clock stopped. Exactly one file shows that this pass
        // printed.
        state.PauseTiming();
        std::size_t files = 0;
        for (const auto& e : fs::directory_iterator(folder)) {
            ++files;
            fs::remove(e.path());
        }
        if (files != 1) {
            state.SkipWithError("no page was written");
            // Leaving the loop instead of the function still frees the record and removes the
            // folder.
            break;
        }
        state.ResumeTiming();
    }
    QIV_PRT_FREEPRT(&record);
    fs::remove_all(folder);
}

void BM_PrintA4Colour(benchmark::State& state)
{
    PrintPage(state, 24, PRT_HT_DEFAULT);
}
void BM_PrintA4Halftoned(benchmark::State& state)
{
    PrintPage(state, 1, PRT_HT_ORDERED);
}

} // namespace

BENCHMARK(BM_PrintA4Colour)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PrintA4Halftoned)->Unit(benchmark::kMillisecond)->Iterations(3);
