// Strings of the geometry, conversion and adjustment dialogs: units and ranges, ratio captions, fill and
// pattern lists, channel and mode lists, titles and the messages of their own boxes.
#include <windows.h>

#include "../../dialogs/adjust/adjust_ids.h"

namespace {

using namespace adj;

// The texts are registered as one table, and related ones form runs of consecutive ids addressed
// as a base plus an index. Index order is therefore part of the meaning: pixels are at offset 2
// for both the unit and the range texts, and an n x n pattern is at offset n - 2, so 6x6 is at
// IDS_GRAY_PATTERN + 4. No other id may fall inside a run. The range texts stop after "[0..",
// which leaves the upper limit and the closing bracket to be added at run time.
constexpr win::StringResource kStrings[] = {
    {IDS_UNIT_CM + 2, "Pixel"},
    {IDS_RANGE_CM, "Cm [0.."},
    {IDS_RANGE_CM + 1, "Inch [0.."},
    {IDS_RANGE_CM + 2, "Pixels [0.."},
    {IDS_RATIO_SIZE, "Fixed Width/Height ratio of cm/inch :"},
    {IDS_RATIO_PIXEL, "Fixed Width/Height ratio of pixel :"},
    {IDS_RATIO_DPI, "Fixed Width/Height ratio of dpi :"},
    {IDS_FILL_FORE, "Foreground Color"},
    {IDS_FILL_FORE + 1, "Background Color"},
    {IDS_FILL_FORE + 2, "Neighboring Pixels"},
    {IDS_GRAY_PATTERN, "2x2 pattern"},
    {IDS_GRAY_PATTERN + 1, "3x3 pattern"},
    {IDS_GRAY_PATTERN + 2, "4x4 pattern"},
    {IDS_GRAY_PATTERN + 3, "5x5 pattern"},
    {IDS_GRAY_PATTERN + 4, "6x6 pattern"},
    {IDS_GRAY_PATTERN + 5, "7x7 pattern"},
    {IDS_GRAY_PATTERN + 6, "8x8 pattern"},
    {IDS_GRAY_PATTERN + 7, "9x9 pattern"},
    {IDS_GRAY_PATTERN + 8, "10x10 pattern"},
    {IDS_GRAY_PATTERN + 9, "11x11 pattern"},
    {IDS_GRAY_PATTERN + 10, "12x12 pattern"},
    {IDS_GRAY_PATTERN + 11, "13x13 pattern"},
    {IDS_GRAY_PATTERN + 12, "14x14 pattern"},
    {IDS_GRAY_PATTERN + 13, "15x15 pattern"},
    {IDS_GRAY_PATTERN + 14, "16x16 pattern"},
    {IDS_GAMMA_RANGE, "Value Must Between 0.01 And 7.90"},
    {IDS_PRINTER, "Printer"},
    {IDS_GAMMA_BUTTON, "Gamma..."},
    {IDS_TOO_LARGE, "Value Too Large"},
    {IDS_RESIZE, "Resize"},
    {IDS_CHANNEL_ALL, "All"},
    {IDS_CHANNEL_ALL + 1, "Red"},
    {IDS_CHANNEL_ALL + 2, "Green"},
    {IDS_CHANNEL_ALL + 3, "Blue"},
    {IDS_MODE_PIECEWISE, "Piecewise"},
    {IDS_MODE_PIECEWISE + 1, "Mouse trace"},
};

} // namespace

PICTORIX_RESOURCES(win::Strings(kStrings));
