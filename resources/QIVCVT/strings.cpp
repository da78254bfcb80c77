// The conversion library's strings: the halftone pattern names of the option dialogs and the progress texts.
#include <windows.h>

#include "qivcvt.h"

namespace {

constexpr win::StringResource kStrings[] = {
    {IDS_CVT_PATTERN0, "Ordered Dither"},
    {IDS_CVT_PATTERN0 + 1, "Dot Diffusion 1"},
    {IDS_CVT_PATTERN0 + 2, "Dot Diffusion 2"},
    {IDS_CVT_PATTERN0 + 3, "Error Bounds"},
    {IDS_CVT_TOBW, "Converting to Black/White ..."},
    {IDS_CVT_TOGRAY, "Converting to Grayscale ..."},
    {IDS_CVT_TOINDEX16, "Converting to Indexed-16 Color ..."},
    {IDS_CVT_TOINDEX256, "Converting to Indexed-256 Color ..."},
    {IDS_CVT_TOTRUECOLOR, "Converting to True Color ..."},
};

} // namespace

PICTORIX_RESOURCES(win::Strings(kStrings));
