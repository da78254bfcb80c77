// GetFileTitle: the last component of a path.
#include "commdlg.h"
#include "file_names.h"

extern "C" int GetFileTitle(LPCSTR file, LPSTR title, WORD size)
{
    if (!file)
        return -1;
    return commdlg::FileTitle(file, title, size);
}
