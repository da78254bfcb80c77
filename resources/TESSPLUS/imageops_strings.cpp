// Strings of the image operations and the stitch window: the refusal of a result too large, the stitch
// window's title, mode names, view names, and the messages of the stitch searches.
#include <windows.h>

namespace {

constexpr win::StringResource kStrings[] = {
    {608, "Merge Image"},
    {650, "EOAThe result would be %ld x %ld pixels, more than an image can hold."},
    {616, "HOTThere are not enough features for matching,Can not continue"},
    {618, "Manual Stitch"},
    {619, "Semi-Auto Stitch"},
    {620, "Auto Stitch"},
    {621, "Primary"},
    {622, "Secondary"},
    {623, "Resulted"},
    {624, "The two images have different colour depths; convert one of them first."},
    {625, "The images match poorly (%d%% of the detail differs); check the result."},
    {626, "Looking for the overlap of the two images ..."},
    {627, "Finding distinctive points ..."},
    {628, "Matching the points ..."},
};

} // namespace

PICTORIX_RESOURCES(win::Strings(kStrings));
