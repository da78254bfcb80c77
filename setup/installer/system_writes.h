// Writing the installer's edits: start-up files replaced only by completely written new ones, the profiles,
// the registration file, and reading SETUP.INF from disk.
#pragma once

#include "setup_inf.h"

#include <windows.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace setup {

inline constexpr const char* kAutoexec = "C:\\AUTOEXEC.BAT";
inline constexpr const char* kAutoexecBackup = "C:\\AUTOEXEC.QIV";
inline constexpr const char* kConfig = "C:\\CONFIG.SYS";
inline constexpr const char* kConfigBackup = "C:\\CONFIG.QIV";
inline constexpr const char* kScratch = "C:\\XXXXXX.QIV";

enum class EditResult { Changed, Unchanged, Missing, Failed };

// The whole file at `path`; empty when it cannot be read.
std::optional<std::string> ReadWholeFile(LPCSTR path);

// Gives the text of `target` to `edit`; a new text is written completely to the scratch file, the old file
// is copied to `backup`, and only then is the target replaced in one step. Any failure leaves the target as
// it was and removes the scratch file.
EditResult RewriteStartupFile(LPCSTR target, LPCSTR backup,
                              const std::function<std::optional<std::string>(std::string_view)>& edit);

// SHARE.EXE in the root of C: or a folder directly below it, the root first; empty when not found.
std::string FindShare();

EditResult AddShareToAutoexec();
EditResult AddDeviceToConfig(std::string_view driverPath, std::string_view parameters);

// "[SysDrivers]" and "[MciDrivers]" into `systemIni`'s [drivers] and [mci]; "[SYSTEM.INI]" rows into
// `systemIni` and "[WIN.INI]" rows into WIN.INI, their values substituted with `dir`.
void WriteSystemIniDrivers(const SETUPINFO& info, LPCSTR systemIni);
void WriteProfileRows(const SETUPINFO& info, LPCSTR systemIni, std::string_view dir);

// Creates the registration file at `path`; false when it cannot be written whole.
bool WriteRegistrationFile(LPCSTR path, const SETUPINFO& info, std::string_view dir);

// Reads SETUP.INF at `path`.
InfOutcome ReadSetupInf(LPCSTR path, SETUPINFO& info);

} // namespace setup
