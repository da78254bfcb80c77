// The installer's description of the product, read from the disk's SETUP.INF.
#pragma once

#include <win/types.h>

#include <string>
#include <string_view>
#include <vector>

namespace setup {

struct NumberedRow {
    unsigned number = 0;
    std::string text;
};

struct FileRow {
    std::string displayName;
    unsigned disk = 0, srcDir = 0, dstDir = 0;
    std::string srcName, dstName;
    bool shared = false, versionCheck = false, kept = false;
    std::string installedDir; // empty until the file is installed
};

struct DriverRow {
    FileRow file;
    bool configSys = false;
    std::string parameters;
};

struct PmRow {
    std::string command, title;
    unsigned number = 0;
};

struct JoinPart {
    unsigned number = 0;
    std::string name;
};

struct JoinRow {
    JoinPart part1, part2, result;
};

enum class Section {
    None,
    App,
    Disks,
    SrcDirs,
    DstDirs,
    Files,
    PmInfo,
    Samples,
    Joins,
    Drivers,
    SysDrivers,
    MciDrivers,
    RegEntries,
    WinIni,
    SystemIni,
    End
};

struct SETUPINFO {
    std::string appName, caption1, caption2, defDir, groupFile, groupTitle;
    DWORD spaceNeeded = 0, sampleSize = 0, driverSize = 0; // in K
    bool showSubDirCreateStats = false, enableDriverSetup = true;
    std::vector<NumberedRow> disks, srcDirs, dstDirs;
    std::vector<FileRow> files, samples;
    std::vector<PmRow> pmInfo;
    std::vector<JoinRow> joins;
    std::vector<DriverRow> drivers;
    std::vector<std::string> sysDrivers, mciDrivers, regEntries, winIni, systemIni;
    Section section = Section::None;
    bool malformed = false;
};

enum class InfResult { Read = 0, NoMemory = 1, CannotOpen = 2, Malformed = 3 };

struct InfOutcome {
    InfResult result = InfResult::Read;
    // A row of the wrong shape: the reader's caller shows "Format error in SETUP.INF file." before the
    // message for a malformed file.
    bool formatError = false;
};

// Reads the text of SETUP.INF (only its first 32,767 bytes count) into `info`.
InfOutcome ParseSetupInf(std::string_view text, SETUPINFO& info);

// The row with `number`, the first one winning; nullptr when none.
const NumberedRow* FindRow(const std::vector<NumberedRow>& rows, unsigned number);

// `base` and `name` joined with one "\" (none added when `base` is empty or ends with "\" or ":").
std::string JoinPath(std::string_view base, std::string_view name);

struct Directories {
    std::string destination; // chosen by the user, without trailing "\" unless a root
    std::string windows, system;
};

// A destination code of "[DstDirs]" (or a join part) as a directory.
std::string ResolveDestination(std::string_view code, const Directories& dirs);
// A "[SrcDirs]" text below the source root.
std::string ResolveSource(std::string_view text, std::string_view sourceRoot);

} // namespace setup
