// The common services' allocation tracker, of global memory entries.
#include "alloctracker.h"
#include "export_guard.h"
#include "misc.h"

extern "C" DWORD QIV_MISC_ALLOCSERVER(HGLOBAL tracker, WORD op, LPVOID arg)
{
    return edge::Guarded(
        [&] {
            static const alloctracker::Kinds kinds{};
            return alloctracker::Serve(tracker, op, arg, kinds);
        },
        [] { return DWORD{0}; });
}
