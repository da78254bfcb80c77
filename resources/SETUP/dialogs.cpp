// The bootstrap's one box, shown while it prepares the installer.
#include <windows.h>

#include "boot_ids.h"

namespace {

constexpr win::DialogItemTemplate kWaitItems[] = {
    {"STATIC", "Initializing Setup\nPlease wait...", 0xFFFF, 8, 10, 124, 20, WS_CHILD | WS_VISIBLE | SS_CENTER},
};
constexpr win::DialogTemplate kWait{nullptr, 0, 0, 140, 40, WS_POPUP | WS_BORDER | DS_MODALFRAME, kWaitItems};

} // namespace

PICTORIX_RESOURCES(win::Dialog(IDD_BOOT_WAIT, kWait));
