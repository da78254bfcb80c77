// The capture library's strings: the snapped-image type names and the screen resolution's format.
#include <windows.h>

#include "qivcap.h"

namespace {

constexpr win::StringResource kStrings[] = {
    {IDS_CAP_TYPE0, "No Convert"},
    {IDS_CAP_TYPE0 + 1, "Black & White"},
    {IDS_CAP_TYPE0 + 2, "Gray Scale"},
    {IDS_CAP_TYPE0 + 3, "Indexed 16-color"},
    {IDS_CAP_TYPE0 + 4, "Indexed 256-color"},
    {IDS_CAP_TYPE0 + 5, "RGB 24-bit"},
    {IDS_CAP_DPIFORMAT, "%d dpi"},
};

} // namespace

PICTORIX_RESOURCES(win::Strings(kStrings));
