// GetFileTitle: the last component of a path.
#include "commdlg.h"
#include "export_guard.h"
#include "file_names.h"

extern "C" int GetFileTitle(LPCSTR file, LPSTR title, WORD size)
{
    return edge::Guarded(
        [&]() -> int {
            if (!file)
                return -1;
            return commdlg::FileTitle(file, title, size);
        },
        [] { return -1; });
}
