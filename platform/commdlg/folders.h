// The drives and folders as the Open and Save As dialogs see them: the current folder, what a path names, and
// going to another folder.
#pragma once

#include "kernel/paths.h"

#include <string>

namespace commdlg {

// The current folder as an absolute DOS path ("C:\PHOTOS"), and whether a path names a folder.
using win::kernel::CurrentDirectory;
using win::kernel::IsDirectory;
// True for a file (not a folder) that is there.
bool Exists(const std::string& path);
bool IsReadOnly(const std::string& path);
// Makes and removes the file, to learn whether it can be made.
bool CanCreate(const std::string& path);
// A name typed as a host path ("/home/me/a.tif") names the same file on the drive that holds it (here
// H:\a.tif); a pattern at its end stays a pattern.
std::string FromHostPath(const std::string& text);
// The absolute DOS path of a name typed relative to the current folder; empty when it cannot be made
// (too long, or a drive that does not exist).
std::string FullPath(const std::string& name);
// Makes a folder, or a drive ("x:") and a folder on it, the current one; false when it is not there.
bool ChangeDirectory(const std::string& path);

} // namespace commdlg
