// Strings of the image operations and the stitch window: the refusal of a result too large, the stitch
// window's title, mode names, view names, and the messages of the stitch searches.
#include <windows.h>

#include "geometry_commands.h"
#include "stitch_window.h"

namespace {

constexpr win::StringResource kStrings[] = {
    {IDS_STITCH_TITLE, "Merge Image"},
    {geometry::IDS_GEOMETRY_TOOLARGE, "EOAThe result would be %ld x %ld pixels, more than an image can hold."},
    {IDS_STITCH_NOFEATURES, "HOTThere are not enough features for matching,Can not continue"},
    {IDS_STITCH_MODE_MANUAL, "Manual Stitch"},
    {IDS_STITCH_MODE_SEMIAUTO, "Semi-Auto Stitch"},
    {IDS_STITCH_MODE_AUTO, "Auto Stitch"},
    {IDS_STITCH_VIEW_PRIMARY, "Primary"},
    {IDS_STITCH_VIEW_PRIMARY + 1, "Secondary"},
    {IDS_STITCH_VIEW_PRIMARY + 2, "Resulted"},
    {IDS_STITCH_DEPTHS, "The two images have different colour depths; convert one of them first."},
    {IDS_STITCH_POORMATCH, "The images match poorly (%d%% of the detail differs); check the result."},
    {IDS_STITCH_AUTOTEXT, "Looking for the overlap of the two images ..."},
    {IDS_STITCH_DETECTING, "Finding distinctive points ..."},
    {IDS_STITCH_MATCHING, "Matching the points ..."},
};

} // namespace

PICTORIX_RESOURCES(win::Strings(kStrings));
