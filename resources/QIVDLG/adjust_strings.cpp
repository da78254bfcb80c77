// Strings of the geometry, conversion and adjustment dialogs: units and ranges, ratio captions, fill and
// pattern lists, channel and mode lists, titles and the messages of their own boxes.
#include <windows.h>

namespace {

constexpr win::StringResource kStrings[] = {
    {232, "Pixel"},
    {240, "Cm [0.."},
    {241, "Inch [0.."},
    {242, "Pixels [0.."},
    {290, "Fixed Width/Height ratio of cm/inch :"},
    {291, "Fixed Width/Height ratio of pixel :"},
    {292, "Fixed Width/Height ratio of dpi :"},
    {310, "Foreground Color"},
    {311, "Background Color"},
    {312, "Neighboring Pixels"},
    {320, "2x2 pattern"},
    {321, "3x3 pattern"},
    {322, "4x4 pattern"},
    {323, "5x5 pattern"},
    {324, "6x6 pattern"},
    {325, "7x7 pattern"},
    {326, "8x8 pattern"},
    {327, "9x9 pattern"},
    {328, "10x10 pattern"},
    {329, "11x11 pattern"},
    {330, "12x12 pattern"},
    {331, "13x13 pattern"},
    {332, "14x14 pattern"},
    {333, "15x15 pattern"},
    {334, "16x16 pattern"},
    {615, "Value Must Between 0.01 And 7.90"},
    {616, "Printer"},
    {617, "Gamma..."},
    {618, "Value Too Large"},
    {640, "Resize"},
    {643, "All"},
    {644, "Red"},
    {645, "Green"},
    {646, "Blue"},
    {647, "Piecewise"},
    {648, "Mouse trace"},
};

} // namespace

PICTORIX_RESOURCES(win::Strings(kStrings));
