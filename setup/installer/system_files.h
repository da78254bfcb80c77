// The installer's edits of the system's start-up files and profiles, as text transformations; writing the
// results is left to the caller, which replaces a file only by a completely written new one.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace setup {

// "$" in a profile value or a registration row stands for `dir`. A "\" behind the "$" takes the place of a
// trailing "\" of `dir` (so "C:\" and "$\X" give "C:\X"); another character gets a "\" in front unless `dir` ends with
// "\" or ":". Text before the "$" is kept only when `keepPrefix` (registration rows).
std::string SubstituteDollar(std::string_view text, std::string_view dir, bool keepPrefix);

struct ProfileEntry {
    std::string section, key, value;
};
// A "[SYSTEM.INI]" or "[WIN.INI]" row "section,key=value" with its value substituted; empty for a row
// without "," or "=".
std::optional<ProfileEntry> SplitProfileRow(std::string_view row, std::string_view dir);
// A "[SysDrivers]" or "[MciDrivers]" row "key=value" (value untrimmed); empty without "=".
std::optional<ProfileEntry> SplitDriverRow(std::string_view row, std::string_view section);

// The registration file for `rows`: "REGEDIT" and each substituted row, every line ended by a carriage return.
std::string RegistrationFileText(const std::vector<std::string>& rows, std::string_view dir);

// AUTOEXEC.BAT with SHARE loaded with at least 500 locks and 5,100 bytes of sharing space. The first line
// that loads SHARE.EXE (not a REM) is rewritten; otherwise a SHARE line is appended without a line end,
// naming `sharePath` (the found SHARE.EXE, or empty for the bare name). Lines of any length and their line
// ends are kept.
std::string AddShareLine(std::string_view autoexec, std::string_view sharePath);

// CONFIG.SYS with a DEVICE line for `driverPath` and `parameters`, or empty when a counted DEVICE line
// already loads exactly that path (ignoring case). A CONFIG.SYS with a start-up menu gets the line in a new
// "[common]" section at its end.
std::optional<std::string> AddDeviceLine(std::string_view config, std::string_view driverPath,
                                         std::string_view parameters);

} // namespace setup
