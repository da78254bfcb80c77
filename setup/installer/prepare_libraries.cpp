// Expanding LZEXPAND and VER from the distribution disk for a system that has no VER.
#include "prepare_libraries.h"

#include "setup_inf.h"

#include <cctype>

namespace setup {

// Finds the folder for the libraries, loads an expander and uses it to unpack the two library
// files from the disk. LoadExpander must succeed before ExpandFile or ExpandLibraries is called,
// because they go through its function pointers unchecked. FreeExpander ends the use and makes
// those pointers null again.
std::string TargetFolder()
{
    char folder[260] = {};
    GetSystemDirectory(folder, sizeof folder);
    // Drive numbers start at 0 for A, so "c:\windows" gives 2.
    const int drive = std::toupper(static_cast<unsigned char>(folder[0])) - 'A';
    if (GetDriveType(drive) == DRIVE_REMOTE)
        GetWindowsDirectory(folder, sizeof folder);
    std::string target = folder;
    // A root such as "C:\" has three characters and keeps its backslash.
    if (target.size() > 3 && target.back() == '\\')
        target.pop_back();
    return target;
}

bool LoadExpander(Expander& lz, bool& verMissing, const std::string& diskFolder)
{
    const UINT oldMode = SetErrorMode(0x8000);
    const HINSTANCE ver = LoadLibrary("VER.DLL");
    verMissing = ver.value() < HINSTANCE_ERROR;
    if (!verMissing) {
        // VER was loaded just to see whether it is there, so this reference is given back at once.
        FreeLibrary(ver);
        lz.library = LoadLibrary("LZEXPAND.DLL");
    } else {
        lz.library = LoadLibrary(diskFolder.empty() ? "LZExpand.DLx" : JoinPath(diskFolder, "LZExpand.DLx").c_str());
    }
    SetErrorMode(oldMode);
    if (lz.library.value() < HINSTANCE_ERROR) {
        lz.library = HINSTANCE();
        return false;
    }
    lz.start = reinterpret_cast<int (*)()>(GetProcAddress(lz.library, "LZStart"));
    lz.done = reinterpret_cast<void (*)()>(GetProcAddress(lz.library, "LZDone"));
    lz.open = reinterpret_cast<HFILE (*)(LPSTR, OFSTRUCT*, UINT)>(GetProcAddress(lz.library, "LZOpenFile"));
    lz.copy = reinterpret_cast<LONG (*)(HFILE, HFILE)>(GetProcAddress(lz.library, "CopyLZFile"));
    lz.close = reinterpret_cast<void (*)(HFILE)>(GetProcAddress(lz.library, "LZClose"));
    // One missing entry makes the whole library unusable; it is freed here, so a caller has
    // nothing to release after false.
    if (!lz.ok()) {
        FreeExpander(lz);
        return false;
    }
    return true;
}

void FreeExpander(Expander& lz)
{
    if (lz.library)
        FreeLibrary(lz.library);
    lz = Expander{};
}

LONG ExpandFile(const Expander& lz, const std::string& source, const std::string& target)
{
    OFSTRUCT inOf{}, outOf{};
    // The open entry takes a writable LPSTR, hence the local copies.
    std::string from = source, to = target;
    const HFILE in = lz.open(from.data(), &inOf, OF_READ);
    if (in < 0)
        return in;
    const HFILE out = lz.open(to.data(), &outOf, OF_CREATE);
    if (out < 0) {
        // The source is already open at this point and would otherwise stay open when the target
        // cannot be created.
        lz.close(in);
        return out;
    }
    const LONG result = lz.copy(in, out);
    lz.close(in);
    lz.close(out);
    return result;
}

void ExpandLibraries(const Expander& lz, const std::string& sourceRoot, const std::string& target)
{
    ExpandFile(lz, JoinPath(sourceRoot, "LZExpand.DLx"), target + "\\LZExpand.DLL");
    ExpandFile(lz, JoinPath(sourceRoot, "VER.DL_"), target + "\\Ver.DLL");
}

} // namespace setup
