// The kernel's global memory, as drawing uses it.
#include "kernel_link.h"

#include "win/kernel.h"

namespace gdi {

void* LockGlobal(HGLOBAL block)
{
    return block ? GlobalLock(block) : nullptr;
}
void UnlockGlobal(HGLOBAL block)
{
    if (block)
        GlobalUnlock(block);
}
DWORD SizeOfGlobal(HGLOBAL block)
{
    return block ? GlobalSize(block) : 0;
}
HGLOBAL AllocGlobal(DWORD size)
{
    return GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size);
}

} // namespace gdi
