// File-name helpers: whether a file exists, and the folder a module was loaded from.
#include "misc.h"

#include <cstring>

extern "C" WORD QIV_MISC_FILEEXISTS(LPCSTR path)
{
    if (!path)
        return 0;
    OFSTRUCT of{};
    return OpenFile(path, &of, OF_EXIST) != HFILE_ERROR ? 1 : 0;
}

extern "C" LPSTR QIV_MISC_GETMODULEPATH(HMODULE module, LPSTR out)
{
    if (!out)
        return out;
    char path[129] = "";
    GetModuleFileName(module, path, 128);
    if (char* slash = std::strrchr(path, '\\'))
        slash[1] = '\0';
    else
        path[0] = '\0';
    lstrcpyn(out, path, sizeof path); // out holds a name of the kernel's length, as path does
    return out;
}
