// The image memory manager's string table: the common messages, its own image messages, the image
// type names and the words of the image-information dialog.
#include <windows.h>

#include "../common/common_messages.h"
#include "qivmms.h"

namespace {

constexpr win::StringResource kStrings[] = {
    {ERR_NOSCREENIMAGE, "HOTThere is no image in screen."},
    {ERR_GRAYORRGB, "IOAJust support for gray level and true color image."},
    {ERR_NOTSAMECOLORS, "HOANot the same image colors."},
    {MMS_IDS_TYPE_BW, "Black & White"},
    {MMS_IDS_TYPE_INDEXED4, "Indexed 4-Color"},
    {MMS_IDS_TYPE_INDEXED16, "Indexed 16-Color"},
    {MMS_IDS_TYPE_GRAY16, "Grayscale 16-level"},
    {MMS_IDS_TYPE_INDEXED256, "Indexed 256-Color"},
    {MMS_IDS_TYPE_GRAY256, "Grayscale 256-level"},
    {MMS_IDS_TYPE_RGB24, "24-bit True Color"},
    {MMS_IDS_TYPE_RGB12, "12-bit True Color"},
    {MMS_IDS_TYPE_RGB15, "15-bit True Color"},
    {MMS_IDS_TYPE_RGB16, "16-bit True Color"},
    {MMS_IDS_TYPE_RGB18, "18-bit True Color"},
    {MMS_IDS_UNTITLED, "Untitled"},
    {MMS_IDS_NO, "No"},
    {MMS_IDS_YES, "Yes"},
};

} // namespace

PICTORIX_RESOURCES(win::Strings(kCommonMessages), win::Strings(kStrings));
