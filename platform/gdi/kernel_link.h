// The few kernel services drawing needs: global memory blocks that hold DIBs and metafile bits.
#pragma once

#include "win/types.h"

namespace gdi {

// Locks a global block and returns its bytes, or null; its size in bytes.
void* LockGlobal(HGLOBAL block);
void UnlockGlobal(HGLOBAL block);
DWORD SizeOfGlobal(HGLOBAL block);
HGLOBAL AllocGlobal(DWORD size);

} // namespace gdi
