// The common services' string table: the common messages and the words of the system-information
// dialog.
#include <windows.h>

#include "../common/common_messages.h"
#include "qivmisc.h"

namespace {

constexpr win::StringResource kStrings[] = {
    {MISC_IDS_REALMODE, "Real Mode"},
    {MISC_IDS_STANDARD, "Standard"},
    {MISC_IDS_ENHANCED, "Enhanced"},
    {MISC_IDS_COLORS, "Colors"},
};

} // namespace

PICTORIX_RESOURCES(win::Strings(kCommonMessages), win::Strings(kStrings));
