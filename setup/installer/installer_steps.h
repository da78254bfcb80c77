// The installer's steps, in the files named for them.
#pragma once

#include "installer.h"

namespace setup {

// background_window.cpp
bool RegisterBackgroundClass(HINSTANCE instance);

// installation.cpp: the options dialog, the space check, the directory tree and every step after them.
void RunInstallation();

// copy_files.cpp
enum class FileOutcome { Installed, Skipped, Abort };
// Copies the rows of `rows` with the progress box showing `textId`; false when the copy failed.
bool CopyRows(std::vector<FileRow>& rows, UINT textId);
// Installs one file row: version search and installation step with the disk prompt. `owner` owns the
// dialogs. On Installed the row's installed directory is recorded.
FileOutcome InstallOne(HWND owner, FileRow& row);
// Joins the "[Joins]" rows; false when one of them could not be joined.
bool JoinFiles();

// file_dialogs.cpp
bool ChangeDisk(HWND owner, const std::string& diskLabel);
enum class SameNameChoice { Install, InstallAndKeep, InstallHere, Skip, Abort };
SameNameChoice AskSameName(HWND owner, const std::string& name, const std::string& dest, const std::string& current);
enum class InUseChoice { Again, Skip, Abort };
InUseChoice AskInUse(HWND owner, const std::string& path);
enum class ConflictChoice { Install, Keep, Abort };
ConflictChoice AskConflict(HWND owner, const std::string& name, UINT reasonId, const std::string& existing,
                           const std::string& temporary);
// Fills `list` with the version information of the file at `path`.
void ListVersionInformation(HWND list, const std::string& path);

// system_steps.cpp
void WriteRegistration();
void WriteSystemEntries();
void Register(HWND owner);
void RunDriverDialog(HWND owner);

// program_group.cpp
bool RegisterDdeClientClass(HINSTANCE instance);
bool MakeGroup(HINSTANCE instance);

} // namespace setup
