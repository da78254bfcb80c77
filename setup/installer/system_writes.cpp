// The installer's writes of system files.
#include "system_writes.h"

#include "system_files.h"

#include <win/dos.h>

namespace setup {
namespace {

// Reads and writes the installer's system files whole, and sends parsed SETUP.INF rows into the
// profiles. Both start-up edits pass through RewriteStartupFile, which builds on ReadWholeFile and
// WriteWholeFile and leaves the wording of the new text to the callback it is given. The new text
// must be complete in the scratch file before the backup and the target are touched. The profile
// writers skip rows that do not split into an entry.
constexpr WORD kFolderAttribute = 0x10;

bool WriteWholeFile(LPCSTR path, std::string_view bytes)
{
    // _lcreat empties a file that already exists, so from here on the old content at this path is
    // gone.
    const HFILE file = _lcreat(path, 0);
    if (file == HFILE_ERROR)
        return false;
    // An empty text needs no write: 0 written equals size 0, and the result is an empty file that
    // counts as success.
    const long written = bytes.empty() ? 0 : _hwrite(file, bytes.data(), long(bytes.size()));
    // The file is closed before the result is judged, because a failed close counts as a failed
    // write and DosDelete below needs the file closed.
    const bool closed = _lclose(file) != HFILE_ERROR;
    if (written == long(bytes.size()) && closed)
        return true;
    DosDelete(path);
    return false;
}

bool Exists(LPCSTR path)
{
    // OF_EXIST opens the file and closes it again, so there is no handle to release.
    OFSTRUCT of{};
    return OpenFile(path, &of, OF_EXIST) != HFILE_ERROR;
}

} // namespace

std::optional<std::string> ReadWholeFile(LPCSTR path)
{
    const HFILE file = _lopen(path, OF_READ);
    if (file == HFILE_ERROR)
        return std::nullopt;
    std::string text;
    char chunk[32768];
    for (;;) {
        // A file of 70000 bytes arrives as 32768, 32768 and 4464 bytes, and then a read of 0 ends
        // the loop.
        const long got = _hread(file, chunk, long(sizeof chunk));
        if (got < 0) {
            _lclose(file);
            return std::nullopt;
        }
        if (got == 0)
            break;
        text.append(chunk, std::size_t(got));
    }
    _lclose(file);
    return text;
}

EditResult RewriteStartupFile(LPCSTR target, LPCSTR backup,
                              const std::function<std::optional<std::string>(std::string_view)>& edit)
{
    const std::optional<std::string> old = ReadWholeFile(target);
    if (!old)
        return EditResult::Missing;
    const std::optional<std::string> text = edit(*old);
    if (!text)
        return EditResult::Unchanged;
    if (!WriteWholeFile(kScratch, *text))
        return EditResult::Failed;
    // The backup is a copy, so that the target is there whole at every moment.
    DosDelete(backup);
    // The replacement runs only after the backup was written whole; if either step fails, the
    // target still has its old text.
    if (!WriteWholeFile(backup, *old) || DosReplaceFile(kScratch, target) != 0) {
        DosDelete(kScratch);
        return EditResult::Failed;
    }
    return EditResult::Changed;
}

std::string FindShare()
{
    if (Exists("C:\\SHARE.EXE"))
        return "C:\\SHARE.EXE";
    DOSFINDDATA found{};
    for (WORD error = DosFindFirst("C:\\*.*", kFolderAttribute, &found); error == 0; error = DosFindNext(&found)) {
        const std::string name = found.name;
        // The search attribute adds folders to the ordinary files rather than selecting them
        // alone, so the bit is tested again here.
        if (!(found.attrib & kFolderAttribute) || name == "." || name == "..")
            continue;
        std::string path = "C:\\" + name + "\\SHARE.EXE";
        if (Exists(path.c_str())) {
            DosFindClose(&found);
            return path;
        }
    }
    return {};
}

EditResult AddShareToAutoexec()
{
    return RewriteStartupFile(kAutoexec, kAutoexecBackup, [](std::string_view text) -> std::optional<std::string> {
        // The search for SHARE.EXE runs only once AUTOEXEC.BAT has been read; an empty path is
        // passed on when none is found.
        return AddShareLine(text, FindShare());
    });
}

EditResult AddDeviceToConfig(std::string_view driverPath, std::string_view parameters)
{
    return RewriteStartupFile(kConfig, kConfigBackup,
                              [&](std::string_view text) { return AddDeviceLine(text, driverPath, parameters); });
}

void WriteSystemIniDrivers(const SETUPINFO& info, LPCSTR systemIni)
{
    const auto write = [&](const std::vector<std::string>& rows, const char* section) {
        for (const std::string& row : rows)
            if (const auto entry = SplitDriverRow(row, section))
                WritePrivateProfileString(entry->section.c_str(), entry->key.c_str(), entry->value.c_str(), systemIni);
    };
    write(info.sysDrivers, "drivers");
    write(info.mciDrivers, "mci");
}

void WriteProfileRows(const SETUPINFO& info, LPCSTR systemIni, std::string_view dir)
{
    for (const std::string& row : info.systemIni)
        if (const auto entry = SplitProfileRow(row, dir))
            WritePrivateProfileString(entry->section.c_str(), entry->key.c_str(), entry->value.c_str(), systemIni);
    for (const std::string& row : info.winIni)
        if (const auto entry = SplitProfileRow(row, dir))
            WriteProfileString(entry->section.c_str(), entry->key.c_str(), entry->value.c_str());
}

bool WriteRegistrationFile(LPCSTR path, const SETUPINFO& info, std::string_view dir)
{
    return WriteWholeFile(path, RegistrationFileText(info.regEntries, dir));
}

InfOutcome ReadSetupInf(LPCSTR path, SETUPINFO& info)
{
    const std::optional<std::string> text = ReadWholeFile(path);
    if (!text) {
        // Clears what the caller's structure held, so that no rows of an earlier read survive a
        // failed one.
        info = SETUPINFO{};
        return {InfResult::CannotOpen, false};
    }
    return ParseSetupInf(*text, info);
}

} // namespace setup
