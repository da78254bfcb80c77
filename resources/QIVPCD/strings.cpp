// QIVPCD's string table: its caption and the prompts of the disc functions.
#include <windows.h>

#include "strings_pcd.h"

namespace {

constexpr win::StringResource kStrings[] = {
    {IDS_PCD_CAPTION, "Qivaro Photo CD Module"},
    {IDS_PCD_NODRIVE, "HOTNo CD-ROM drive exists."},
    {IDS_PCD_INSERT, "ICTNo Photo CD exists. Please put Photo CD disc in your CD ROM. Press OK to try again or Cancel "
                     "to exit."},
};

} // namespace

PICTORIX_RESOURCES(win::Strings(kStrings));
