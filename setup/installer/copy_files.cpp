// Copying the rows of "[Files]" and "[Samples]" through VER: the search for an existing copy with its
// questions, the installation with its error and conflict dialogs, the disk prompt, and the joins.
#include "install_decisions.h"
#include "installer_steps.h"
#include "setup_ids.h"

#include <ver.h>
#include <win/dos.h>

#include <cctype>

namespace setup {
namespace {

constexpr UINT kPathSize = 260;
constexpr UINT kCopyBuffer = 32768; // bytes copied a step

// What one row's installation carries between its steps. InstallOne fills in the folders,
// VersionSearch may replace `destination` and sets `current` (the folder of an existing copy, or
// empty), and InstallStep adds to `flags` and receives the name of VER's temporary file. Each row
// gets a fresh one, so a forced install or a leftover name never reaches the next row.
struct Working {
    std::string sourceFolder, destination, current;
    UINT flags = 0;
    // A bare file name inside `destination`; empty means there is no temporary file to delete or
    // reuse.
    char temporary[kPathSize] = {};
};

std::string SourceFolderOf(const FileRow& row)
{
    // A row number without an entry falls back to ".", so the file is looked for relative to the
    // source root.
    const NumberedRow* src = FindRow(State().info.srcDirs, row.srcDir);
    return ResolveSource(src ? src->text : ".", State().sourceRoot);
}

std::string DestinationOf(const FileRow& row)
{
    const NumberedRow* dst = FindRow(State().info.dstDirs, row.dstDir);
    return ResolveDestination(dst ? dst->text : ".", SystemDirectories());
}

std::string DiskLabelOf(const FileRow& row)
{
    const NumberedRow* disk = FindRow(State().info.disks, row.disk);
    return disk ? disk->text : std::string();
}

// Both files' DOS date and time are equal (false when either cannot be opened).
bool SameTimes(const std::string& a, const std::string& b)
{
    WORD dates[2] = {}, times[2] = {};
    const std::string paths[2] = {a, b};
    for (int i = 0; i < 2; ++i) {
        const HFILE file = _lopen(paths[i].c_str(), OF_READ | OF_SHARE_DENY_NONE);
        // The first file is already closed when the second fails to open, so no handle stays
        // behind.
        if (file == HFILE_ERROR)
            return false;
        DosGetFileTime(file, &dates[i], &times[i]);
        _lclose(file);
    }
    return dates[0] == dates[1] && times[0] == times[1];
}

// InstallHere moves the destination to the existing copy's folder. InstallAndKeep leaves an old
// copy found elsewhere in place, while Install lets VER remove it.
enum class Search { Install, InstallAndKeep, InstallHere, Skip, Abort };

// Finds out where the row's file should go and whether an existing copy stands in the way. Each
// pass asks VER afresh, so after "again" in the in-use dialog a file released in the meantime is
// seen as free.
Search VersionSearch(HWND owner, const FileRow& row, Working& w)
{
    const VersionLibrary& ver = State().ver;
    for (;;) {
        char current[kPathSize] = {}, proposed[kPathSize] = {};
        UINT currentLength = kPathSize, proposedLength = kPathSize;
        const UINT result = ver.findFile(row.shared ? VFFF_ISSHAREDFILE : 0, row.dstName.c_str(), nullptr,
                                         w.destination.c_str(), current, &currentLength, proposed, &proposedLength);
        // With a buffer too small the returned folders can't be relied on: `current` becomes empty
        // and the destination stays as it was.
        w.current = (result & VFF_BUFFTOOSMALL) ? std::string() : std::string(current);
        // Only shared files follow VER's proposal; the others keep the folder that their row
        // names.
        if (row.shared && !(result & VFF_BUFFTOOSMALL))
            w.destination = proposed;
        switch (ClassifyFind(result, w.current, State().sourceRoot, w.destination)) {
        case SearchOutcome::Install: return Search::Install;
        case SearchOutcome::InstallAndKeep: return Search::InstallAndKeep;
        case SearchOutcome::Abort: return Search::Abort;
        case SearchOutcome::AskSameName:
            switch (AskSameName(owner, row.dstName, w.destination, w.current)) {
            case SameNameChoice::Install: return Search::Install;
            case SameNameChoice::InstallAndKeep: return Search::InstallAndKeep;
            case SameNameChoice::InstallHere: return Search::InstallHere;
            case SameNameChoice::Skip: return Search::Skip;
            case SameNameChoice::Abort: return Search::Abort;
            }
            return Search::Abort;
        case SearchOutcome::InUse: {
            const std::string existing = JoinPath(w.current, row.dstName);
            // A copy in use that has the source's date and time is taken to be the same file, so
            // the row is skipped without a question.
            if (SameTimes(JoinPath(w.sourceFolder, row.srcName), existing))
                return Search::Skip;
            switch (AskInUse(owner, existing)) {
            // This continues the outer loop, not the switch, and so repeats the search.
            case InUseChoice::Again: continue;
            case InUseChoice::Skip: return Search::Skip;
            case InUseChoice::Abort: return Search::Abort;
            }
            return Search::Abort;
        }
        }
    }
}

enum class Step { Installed, Abort, Skip, SourceUnreadable };

// Needs both the flag and a name: the flag tells that VER left the file behind, and without a name
// the joined path would not denote a file.
void DeleteTemporary(const Working& w, DWORD result)
{
    if ((result & VIF_TEMPFILE) && w.temporary[0])
        DosDelete(JoinPath(w.destination, w.temporary).c_str());
}

// Calls VER until the row is settled. An unreadable source is handed back to InstallOne, which
// asks for the disk; errors and conflicts are settled here with the user.
Step InstallStep(HWND owner, const FileRow& row, Working& w)
{
    const VersionLibrary& ver = State().ver;
    for (;;) {
        // VER writes a length back through this variable, so each pass must start from the full
        // size again.
        UINT length = kPathSize;
        const DWORD result = ver.installFile(w.flags, row.srcName.c_str(), row.dstName.c_str(), w.sourceFolder.c_str(),
                                             w.destination.c_str(), w.current.c_str(), w.temporary, &length);
        const InstallReading reading = ReadInstallResult(result);
        switch (reading.outcome) {
        case InstallOutcome::Installed: return Step::Installed;
        case InstallOutcome::SourceUnreadable: return Step::SourceUnreadable;
        case InstallOutcome::Silent: DeleteTemporary(w, result); return Step::Skip;
        case InstallOutcome::Error: {
            const int choice = Message(owner, MB_ABORTRETRYIGNORE | MB_ICONQUESTION, reading.textId);
            DeleteTemporary(w, result);
            // The temporary file is gone, so a retry must start from the source and not from the
            // old name.
            w.temporary[0] = 0;
            if (choice == IDRETRY)
                continue;
            return choice == IDIGNORE ? Step::Skip : Step::Abort;
        }
        case InstallOutcome::Conflict: {
            // An empty `current` means that no copy was found elsewhere, so the conflicting one is
            // in the destination.
            const std::string existing = JoinPath(w.current.empty() ? w.destination : w.current, row.dstName);
            switch (AskConflict(owner, row.dstName, reading.textId, existing, JoinPath(w.destination, w.temporary))) {
            // The temporary file and its name are kept on purpose: with the force flag, VER
            // finishes from that file instead of expanding the source again.
            case ConflictChoice::Install: w.flags |= VIFF_FORCEINSTALL; continue;
            case ConflictChoice::Keep: DeleteTemporary(w, result); return Step::Skip;
            case ConflictChoice::Abort: DeleteTemporary(w, result); return Step::Abort;
            }
            return Step::Abort;
        }
        }
        return Step::Abort;
    }
}

void SetProgressText(WORD id, const std::string& text)
{
    if (State().progress)
        SetDlgItemText(State().progress, id, text.c_str());
}

// Opens a file for the joins; HFILE_ERROR when it is not there.
HFILE OpenForRead(const std::string& path)
{
    return _lopen(path.c_str(), OF_READ | OF_SHARE_DENY_WRITE);
}

bool SamePath(const std::string& a, const std::string& b)
{
    return SameFolder(a, b);
}

// Appends `part` to `result`; false (the result cut back to its old length) when anything fails.
bool Append(const std::string& result, const std::string& part)
{
    const HFILE in = OpenForRead(part);
    if (in == HFILE_ERROR)
        return false;
    const HFILE out = _lopen(result.c_str(), OF_READWRITE);
    if (out == HFILE_ERROR) {
        _lclose(in);
        return false;
    }
    // The old end of the result, to which a failed append is cut back. If the seek fails, nothing
    // is copied or cut.
    const LONG start = _llseek(out, 0, 2);
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, kCopyBuffer);
    BYTE* buffer = block ? static_cast<BYTE*>(GlobalLock(block)) : nullptr;
    bool ok = buffer != nullptr && start >= 0;
    while (ok) {
        const UINT n = _lread(in, buffer, kCopyBuffer);
        // End of the part with `ok` still true, so an empty part counts as appended.
        if (n == 0)
            break;
        // The error value is tested before `n` serves as a length, and a short write, as on a full
        // disk, is a failure. A part of 70000 bytes goes in steps of 32768, 32768 and 4464.
        ok = n != UINT(HFILE_ERROR) && _lwrite(out, buffer, n) == n;
    }
    if (block) {
        GlobalUnlock(block);
        GlobalFree(block);
    }
    if (!ok && start >= 0) {
        _llseek(out, start, 0);
        _lwrite(out, buffer, 0); // a write of nothing ends the file here
    }
    _lclose(out);
    _lclose(in);
    return ok;
}

} // namespace

FileOutcome InstallOne(HWND owner, FileRow& row)
{
    Working w;
    w.sourceFolder = SourceFolderOf(row);
    w.destination = DestinationOf(row);
    // Without a version check there is no search, and this value stands: VER is told not to delete
    // an old file.
    Search search = Search::InstallAndKeep;
    if (row.versionCheck)
        search = VersionSearch(owner, row, w);
    else
        w.current = w.destination;
    // Set after the search, which may have changed a shared file's destination.
    SetProgressText(IDC_TARGET, LoadText(IDS_TO) + w.destination);
    switch (search) {
    case Search::Abort: return FileOutcome::Abort;
    case Search::Skip: return FileOutcome::Skipped;
    case Search::InstallHere: w.destination = w.current; break;
    default: break;
    }
    w.flags = search == Search::InstallAndKeep ? VIFF_DONTDELETEOLD : 0;
    for (;;) {
        PumpMessages();
        if (Cancelled())
            return FileOutcome::Abort;
        switch (InstallStep(owner, row, w)) {
        // Records the folder really used, which can differ from the one the row names.
        case Step::Installed: row.installedDir = w.destination; return FileOutcome::Installed;
        case Step::Skip: return FileOutcome::Skipped;
        case Step::Abort: return FileOutcome::Abort;
        case Step::SourceUnreadable:
            if (!ChangeDisk(owner, DiskLabelOf(row)))
                return FileOutcome::Abort;
            // Resolved again, so that a source root changed during the disk prompt takes effect.
            w.sourceFolder = SourceFolderOf(row);
            break;
        }
    }
}

// Installs the rows in order and stops at the first abort or cancel; files already installed stay.
bool CopyRows(std::vector<FileRow>& rows, UINT textId)
{
    Installer& s = State();
    HWND box = s.progress;
    SetProgressText(IDC_STEP, LoadText(textId));
    SendDlgItemMessage(box, IDC_METER, MTM_SETPOS, 0, 0);
    SendDlgItemMessage(box, IDC_METER, MTM_SETRANGE, WPARAM(rows.size()), 0);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        PumpMessages();
        if (Cancelled())
            return false;
        SetProgressText(IDC_FILE, rows[i].displayName);
        const FileOutcome outcome = InstallOne(box ? box : s.background, rows[i]);
        if (outcome == FileOutcome::Abort)
            return false;
        // The position is the row's index plus one, not a count of installed files: if the third
        // row is skipped, the meter goes from 2 to 4 after the fourth.
        if (outcome == FileOutcome::Installed)
            SendDlgItemMessage(box, IDC_METER, MTM_SETPOS, WPARAM(i + 1), 0);
    }
    return true;
}

// Each join puts part 2 behind part 1 under the result's name. Both parts must be there before anything
// changes; part 2 is deleted only once it was appended whole. False when a join failed: the application's
// files are then not complete.
bool JoinFiles()
{
    bool joined = true;
    const Directories dirs = SystemDirectories();
    for (const JoinRow& join : State().info.joins) {
        PumpMessages();
        auto path = [&](const JoinPart& p) {
            const NumberedRow* row = FindRow(State().info.dstDirs, p.number);
            return JoinPath(ResolveDestination(row ? row->text : ".", dirs), p.name);
        };
        const std::string part1 = path(join.part1), part2 = path(join.part2), result = path(join.result);
        // A part joined to itself would grow without end.
        const bool sound = !SamePath(part2, result) && !SamePath(part1, part2) &&
                           DosGetAttributes(part1.c_str()) != DOSATTR_MISSING &&
                           DosGetAttributes(part2.c_str()) != DOSATTR_MISSING;
        // A failed join is remembered, but the remaining joins are still tried.
        if (!sound) {
            joined = false;
            continue;
        }
        // When part 1 already bears the result's name, deleting the result would destroy it.
        // Otherwise an old result must go first, because a DOS rename does not replace an existing
        // file.
        if (!SamePath(part1, result)) {
            DosDelete(result.c_str());
            if (DosRename(part1.c_str(), result.c_str()) != 0) {
                joined = false;
                continue;
            }
        }
        // If this fails, the result holds part 1 alone and part 2 stays on the disk.
        if (Append(result, part2))
            DosDelete(part2.c_str());
        else
            joined = false;
    }
    return joined;
}

} // namespace setup
