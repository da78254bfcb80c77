// The suite's speed targets, each a figure of ours beside a peer's (an outside program or a plain memcpy), a
// time limit, a memory limit or the same figure at a quarter of the pixels; and the table of them.
#include "targets.h"

#include <cstdio>
#include <string_view>

namespace bench {
namespace {

// Decides how PrintTable reads the other fields of a row. Ratio, Shown and Scaling rows must name
// a peer, because its figure is used without a further test; Within and Memory rows leave the peer
// null.
enum class Kind {
    Ratio,   // ours / peer at most the limit
    Shown,   // ours / peer shown, with no target
    Within,  // ours at most the limit in milliseconds
    Memory,  // the run's growth_MB counter at most its image_MB counter plus the limit
    Scaling, // (ours / peer) / pixels at most the limit: ours has `pixels` times the pixels of peer
};

// One row of the table. A row is judged only when the run it names has left a figure, so rows can
// stand here for benchmarks that a filtered run leaves out.
struct Target {
    const char* task;
    Kind kind;
    // ours and peer must be spelled as Key returns them, with the arguments in the order of the
    // run's name, as in DriverArea/screen:24/part:1.
    const char* ours;
    const char* peer;
    // The unit follows the kind: a factor for Ratio and Scaling, milliseconds for Within,
    // megabytes for Memory. Shown ignores it.
    double limit;
    // Divides the ratio, so the default of 1 leaves Ratio and Shown rows unchanged.
    double pixels = 1;
};

// How much more a pixel may cost at four times the pixels: caches favour the smaller image somewhat, while a cost
// that grows faster than the pixels (a search, a copy per row) shows as 2 or more.
constexpr double kPerPixel = 1.5;

// Names are those of the runs, less the settings that do not tell one benchmark from another (see Key).
constexpr Target kTargets[] = {
    {"screen: 24-bit DIB to 24-bit screen / memcpy", Kind::Ratio, "SetDIBitsToDevice24", "MemcpyOfTheDib/bits:24", 3},
    {"screen: 8-bit DIB, colour look-up / memcpy", Kind::Ratio, "SetDIBitsToDevice8", "MemcpyOfTheDib/bits:8", 3},
    {"screen: 8-bit DIB, identity palette / memcpy", Kind::Ratio, "SetDIBitsToDevice8Identity", "MemcpyOfTheDib/bits:8",
     3},
    {"screen: empty PeekMessage", Kind::Within, "EmptyPeekMessage", nullptr, 0.001},
    {"display: 24-bit screen 1:1 / memcpy", Kind::Ratio, "DriverFrame/zoom:1/screen:24/drawn:1", "Memcpy", 8},
    {"display: 24-bit screen 4:1 / memcpy", Kind::Ratio, "DriverFrame/zoom:4/screen:24/drawn:1", "Memcpy", 8},
    {"display: 24-bit screen 1:4 / memcpy", Kind::Ratio, "DriverFrame/zoom:-4/screen:24/drawn:1", "Memcpy", 8},
    {"display: 8-bit screen 1:1 / memcpy", Kind::Ratio, "DriverFrame/zoom:1/screen:8/drawn:1", "Memcpy", 16},
    {"display: 8-bit screen 4:1 / memcpy", Kind::Ratio, "DriverFrame/zoom:4/screen:8/drawn:1", "Memcpy", 16},
    {"display: 8-bit screen 1:4 / memcpy", Kind::Ratio, "DriverFrame/zoom:-4/screen:8/drawn:1", "Memcpy", 16},
    {"files: load BMP / convert", Kind::Ratio, "BM_Load/Bmp", "BM_ImageMagickLoad/Bmp", 1},
    {"files: load PCX / convert", Kind::Ratio, "BM_Load/Pcx", "BM_ImageMagickLoad/Pcx", 1},
    {"files: load GIF / convert", Kind::Ratio, "BM_Load/Gif", "BM_ImageMagickLoad/Gif", 1},
    {"files: load TARGA / convert", Kind::Ratio, "BM_Load/Targa", "BM_ImageMagickLoad/Targa", 1},
    {"files: load LZW TIFF / convert", Kind::Ratio, "BM_Load/TiffLzw", "BM_ImageMagickLoad/TiffLzw", 1},
    {"files: save LZW TIFF / tiffcp -c lzw", Kind::Ratio, "BM_SaveLzwTiff", "BM_TiffcpLzw", 1},
    {"jpeg: decode / djpeg without SIMD", Kind::Ratio, "BM_JpegDecodeSequential", "BM_DjpegNoSimd", 1},
    {"jpeg: decode / djpeg with SIMD", Kind::Shown, "BM_JpegDecodeSequential", "BM_DjpegSimd", 0},
    {"jpeg: encode / cjpeg without SIMD", Kind::Ratio, "BM_JpegEncodeSequential", "BM_CjpegNoSimd", 1},
    {"jpeg: encode / cjpeg with SIMD", Kind::Shown, "BM_JpegEncodeSequential", "BM_CjpegSimd", 0},
    {"colours: 256 adaptive, diffused / convert", Kind::Ratio, "BM_AdaptivePalette256Diffusion",
     "BM_ImageMagickColors256FloydSteinberg", 0.5},
    {"selection: Select All of the page", Kind::Within, "BM_SelectAllPage", nullptr, 100},
    {"selection: add an ellipse", Kind::Within, "BM_AddEllipseToPage", nullptr, 100},
    {"editor: start to the page painted", Kind::Within, "StartToPaintedPage", nullptr, 300},
    {"editor: memory beyond the image", Kind::Memory, "StartToPaintedPage", nullptr, 60},
    {"editor: a scroll step in 1920 x 1080", Kind::Within, "ScrollOrZoom/0", nullptr, 16},
    {"editor: a zoom in 1920 x 1080", Kind::Within, "ScrollOrZoom/1", nullptr, 16},
    {"tools: a pen stamp", Kind::Within, "BM_PenStampOnThePage", nullptr, 8},
    {"tools: a rubber band move", Kind::Within, "BM_RubberBandMoveOnThePage", nullptr, 8},
    {"tools: a dragged 500 x 500 piece", Kind::Within, "BM_DraggedPieceMoveOnThePage", nullptr, 8},
    {"tools: fill of the page", Kind::Within, "BM_ConnectedFillOfThePage", nullptr, 250},
    {"tools: wand over the page", Kind::Within, "BM_WandOfSimilarColoursOnThePage", nullptr, 250},
    {"filters: 3 x 3 average / convert", Kind::Ratio, "BM_FilterAverage3x3", "BM_ImageMagickAverage3x3", 0.5},
    {"filters: 3 x 3 sharpen / convert", Kind::Ratio, "BM_FilterSharpen3x3", "BM_ImageMagickSharpen3x3", 0.5},
    {"filters: 8 x 8 average / convert", Kind::Ratio, "BM_FilterAverage8x8", "BM_ImageMagickAverage8x8", 0.5},
    {"geometry: quarter turn / convert", Kind::Ratio, "BM_GeometryQuarterTurn", "BM_ImageMagickQuarterTurn", 1},
    {"geometry: turn by 7 degrees / convert", Kind::Ratio, "BM_GeometryRotate7", "BM_ImageMagickRotate7", 1},
    {"geometry: resample to half / convert", Kind::Ratio, "BM_GeometryResampleHalf", "BM_ImageMagickSampleHalf", 1},
    {"adjust: gamma of the page", Kind::Within, "BM_AdjustGammaPage", nullptr, 60},
    {"stitch: two pages automatically", Kind::Within, "BM_StitchAutomaticTwoPages", nullptr, 1000},
    {"scan: A4 at 300 dpi in colour", Kind::Within, "ScanA4Colour", nullptr, 1000},
    {"print: A4 at 300 dpi in colour", Kind::Within, "BM_PrintA4Colour", nullptr, 2000},
    {"print: A4 at 300 dpi halftoned", Kind::Within, "BM_PrintA4Halftoned", nullptr, 2000},
    {"per pixel: display 1:1, 24 bits, 4 x pixels", Kind::Scaling, "DriverArea/screen:24/part:1",
     "DriverArea/screen:24/part:2", kPerPixel, 4},
    {"per pixel: display 1:1, 8 bits, 4 x pixels", Kind::Scaling, "DriverArea/screen:8/part:1",
     "DriverArea/screen:8/part:2", kPerPixel, 4},
    {"per pixel: quarter turn, 4 x pixels", Kind::Scaling, "GeometryArea/turn:0/part:1", "GeometryArea/turn:0/part:2",
     kPerPixel, 4},
    {"per pixel: turn by 7 degrees, 4 x pixels", Kind::Scaling, "GeometryArea/turn:7/part:1",
     "GeometryArea/turn:7/part:2", kPerPixel, 4},
};

// A run's name without the settings that only say how it was timed.
std::string Key(const std::string& name)
{
    // For example, BM_ImageMagickColors256FloydSteinberg/min_time:2.000/manual_time becomes the
    // bare function name, while DriverArea/screen:24/part:1 comes through whole.
    std::string key;
    std::string_view rest = name;
    while (!rest.empty()) {
        // For the last part find gives npos: substr then takes all that remains, and rest is set
        // empty, which ends the loop.
        const size_t slash = rest.find('/');
        const std::string_view part = rest.substr(0, slash);
        rest = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash + 1);
        // Only these settings are dropped. Any other part stays in the key and must then appear in
        // the table's names too.
        if (part.starts_with("iterations:") || part.starts_with("min_time:") || part.starts_with("repeats:") ||
            part == "manual_time" || part == "real_time")
            continue;
        // The separator goes in only between kept parts, so a dropped one leaves no stray slash.
        if (!key.empty())
            key += '/';
        key += part;
    }
    return key;
}

// Picks the unit by size so that short times keep their digits: 0.0005 gives "500 ns", 0.001 gives
// "1.0 us", 0.5 gives "0.500 ms", 16 gives "16.0 ms" and 300 gives "300 ms". Each bound belongs to
// the larger unit.
std::string Milliseconds(double ms)
{
    char text[32];
    if (ms < 0.001)
        std::snprintf(text, sizeof text, "%.0f ns", ms * 1e6);
    else if (ms < 0.01)
        std::snprintf(text, sizeof text, "%.1f us", ms * 1e3);
    else if (ms < 1)
        std::snprintf(text, sizeof text, "%.3f ms", ms);
    else if (ms < 100)
        std::snprintf(text, sizeof text, "%.1f ms", ms);
    else
        std::snprintf(text, sizeof text, "%.0f ms", ms);
    return text;
}

// The format must contain exactly one conversion, for a double, since it goes straight to
// snprintf. Text beyond 31 characters is cut off.
std::string Number(const char* format, double value)
{
    char text[32];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

} // namespace

// The library calls this with finished runs while the benchmarks go on. The base class prints them
// as usual, and the figures are kept by key for PrintTable, which therefore has to come after the
// whole run.
void TableReporter::ReportRuns(const std::vector<Run>& runs)
{
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
        // Failed runs have no usable time, and aggregates such as a mean or a deviation are not
        // measurements of their own; either could otherwise replace a real figure.
        if (run.error_occurred || run.run_type != Run::RT_Iteration)
            continue;
        Figure figure;
        // The adjusted time is per iteration in the run's own unit, and the multiplier is the
        // number of those units in a second. 250 us becomes 250 / 1e6 * 1e3 = 0.25 ms, so figures
        // of runs with different units can be compared.
        figure.milliseconds = run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit) * 1e3;
        for (const auto& [name, counter] : run.counters)
            figure.counters[name] = counter.value;
        // Repetitions share one key, so the last one stands.
        figures_[Key(run.benchmark_name())] = figure;
    }
}

// Goes through kTargets in order, prints a line for each target whose own run left a figure, and
// returns the number missed, which main turns into the exit status.
int TableReporter::PrintTable(std::FILE* out) const
{
    int missed = 0, shown = 0;
    std::fprintf(out, "\n%-48s %10s %10s %8s %16s  %s\n", "task", "ours", "peer", "ratio", "target", "met");
    for (const Target& t : kTargets) {
        const auto ours = figures_.find(t.ours);
        // A row without a peer and a peer that did not run both give end(); the test of t.peer
        // further down tells them apart.
        const auto peer = t.peer ? figures_.find(t.peer) : figures_.end();
        if (ours == figures_.end())
            continue; // not run (filtered out)
        ++shown;
        std::string oursText = "-", peerText = "-", ratioText = "-", targetText, met = "no";
        // A comparison that could not be made counts as missed, so an absent outside program
        // cannot pass for a met target. This must come before the switch, which reads the peer's
        // figure.
        if (t.peer && peer == figures_.end()) {
            targetText = "peer did not run";
            ++missed;
            std::fprintf(out, "%-48s %10s %10s %8s %16s  %s\n", t.task, oursText.c_str(), peerText.c_str(),
                         ratioText.c_str(), targetText.c_str(), met.c_str());
            continue;
        }
        bool ok = true;
        switch (t.kind) {
        case Kind::Ratio:
        case Kind::Shown:
        case Kind::Scaling: {
            oursText = Milliseconds(ours->second.milliseconds);
            peerText = Milliseconds(peer->second.milliseconds);
            // For Scaling, 8 ms for the whole against 2 ms for the quarter gives 8 / 2 / 4 = 1.00,
            // an even cost per pixel. At 16 ms it would be 2.00, above the limit of 1.5.
            const double ratio = ours->second.milliseconds / peer->second.milliseconds / t.pixels;
            ratioText = Number("%.2f", ratio);
            // The limit itself still passes. Shown rows are always ok, so they never add to the
            // missed count here.
            ok = t.kind == Kind::Shown || ratio <= t.limit;
            targetText = t.kind == Kind::Shown   ? "-"
                         : t.kind == Kind::Ratio ? Number("<= %g x", t.limit)
                                                 : Number("<= %g / pixel", t.limit);
            break;
        }
        case Kind::Within:
            // Peer and ratio keep their "-", as the time is held against a fixed limit.
            oursText = Milliseconds(ours->second.milliseconds);
            ok = ours->second.milliseconds <= t.limit;
            targetText = "<= " + Milliseconds(t.limit);
            break;
        case Kind::Memory: {
            const auto growth = ours->second.counters.find("growth_MB");
            const auto image = ours->second.counters.find("image_MB");
            // The benchmark has to supply both counters; without them nothing can be compared, and
            // the row counts as missed.
            if (growth == ours->second.counters.end() || image == ours->second.counters.end()) {
                targetText = "no counters";
                ok = false;
                break;
            }
            oursText = Number("%.0f MB", growth->second);
            // The peer column shows the image's size here. With an image of 25 MB and a limit of
            // 60, growth of up to 85 MB meets the target.
            peerText = Number("%.0f MB", image->second);
            ok = growth->second <= image->second + t.limit;
            targetText = Number("image + %g MB", t.limit);
            break;
        }
        }
        met = t.kind == Kind::Shown ? "-" : ok ? "yes" : "no";
        missed += ok ? 0 : 1;
        std::fprintf(out, "%-48s %10s %10s %8s %16s  %s\n", t.task, oursText.c_str(), peerText.c_str(),
                     ratioText.c_str(), targetText.c_str(), met.c_str());
    }
    // shown includes the rows whose peer did not run, so missed can never exceed it.
    std::fprintf(out, "%d targets shown, %d missed\n", shown, missed);
    return missed;
}

} // namespace bench
