// What the installer makes of the version library's answers for one file: the outcome of the search for
// an existing copy, and the reading of an installation result.
#pragma once

#include <win/types.h>

#include <string_view>

namespace setup {

enum class SearchOutcome {
    Install,        // no conflict: install, letting VER remove an older copy
    InstallAndKeep, // install and leave the existing copy
    AskSameName,    // a copy exists elsewhere: the File Exists with Same Name dialog decides
    InUse,          // the existing copy is loaded: compare times, then maybe ask
    Abort,
};

// The outcome of VerFindFile's `result` with the current directory it filled in.
SearchOutcome ClassifyFind(UINT result, std::string_view currentDir, std::string_view sourceRoot,
                           std::string_view destinationDir);

// Folders compared as the installer compares them: ignoring case and one trailing "\".
bool SameFolder(std::string_view a, std::string_view b);

enum class InstallOutcome {
    Installed,
    Silent,           // an access, sharing or in-use failure: skipped without a message
    Error,            // `textId` names the message; the user chooses Abort, Retry or Ignore
    SourceUnreadable, // the disk prompt follows
    Conflict,         // the versions conflict; `textId` is the reason (0 for none of the listed ones)
};

struct InstallReading {
    InstallOutcome outcome = InstallOutcome::Installed;
    UINT textId = 0;
};

// Reads VerInstallFile's result bits; where several error bits are set the later one of the installer's
// table wins.
InstallReading ReadInstallResult(DWORD result);

} // namespace setup
