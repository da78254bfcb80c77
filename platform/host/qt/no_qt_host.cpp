// Built when Qt is not available: there is no desktop host, and the caller falls back to the headless one.
#include "host/host.h"

namespace host {

bool InstallQt(int&, char**, int, int, int)
{
    return false;
}

} // namespace host
