// Bringing the expansion and version libraries onto a system that lacks them: both are expanded from the
// distribution disk into the system directory (the Windows directory when that lies on a network drive)
// through LZEXPAND, which is loaded at run time. The bootstrap and the installer share it.
#pragma once

#include <windows.h>

#include <string>

namespace setup {

// The folder that receives the installer and the libraries: the system directory, or the Windows
// directory when the system directory lies on a network drive. Without a trailing "\".
std::string TargetFolder();

// The five LZEXPAND entries, taken by name.
struct Expander {
    HINSTANCE library;
    int (*start)() = nullptr;
    void (*done)() = nullptr;
    HFILE (*open)(LPSTR, OFSTRUCT*, UINT) = nullptr;
    LONG (*copy)(HFILE, HFILE) = nullptr;
    void (*close)(HFILE) = nullptr;
    bool ok() const { return start && done && open && copy && close; }
};

// Loads LZEXPAND: the system's when VER loads (`verMissing` false), else "LZExpand.DLx" of the disk, found
// in `diskFolder` when one is given and by the loader's search otherwise (the bootstrap's own folder).
// False when the chosen one cannot be loaded or lacks an entry.
bool LoadExpander(Expander& lz, bool& verMissing, const std::string& diskFolder = {});
void FreeExpander(Expander& lz);

// Expands `source` to `target` (CopyLZFile's result: negative on failure).
LONG ExpandFile(const Expander& lz, const std::string& source, const std::string& target);

// Expands "LZExpand.DLx" and "VER.DL_" of `sourceRoot` into `target`.
void ExpandLibraries(const Expander& lz, const std::string& sourceRoot, const std::string& target);

} // namespace setup
