// Reading SETUP.INF. Anything of a shape the format does not define (a missing "[End]", an over-long line
// or field, a row without its separators) makes the file malformed rather than being guessed at.
#include "setup_inf.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <optional>

namespace setup {
namespace {

// Turns the text of SETUP.INF into a SETUPINFO and resolves the numbers and codes found in it into
// rows and paths. ParseSetupInf cuts the text into lines: a section header changes info.section,
// and other lines go to Reader::Row, which picks the parser by that field. The parsers split with
// Fields, read numbers with LeadingNumber and store length-checked text through Take. A failure
// sets info.malformed and ends the loop, but rows read before it stay in info, so a caller has to
// look at the outcome before using them.
constexpr std::size_t kTextLimit = 32767;
// Measured on the raw line before trimming, so blanks at either end count, and so do comment
// lines.
constexpr std::size_t kLineLimit = 199;

bool SameText(std::string_view a, std::string_view b)
{
    // The size test has to come first, because std::equal takes no end for `b` and would read past
    // a shorter one. The casts matter for characters above 127: std::tolower is undefined for
    // negative values.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower((unsigned char)x) == std::tolower((unsigned char)y);
           });
}

std::string_view Trim(std::string_view s)
{
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!s.empty() && blank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && blank(s.back()))
        s.remove_suffix(1);
    return s;
}

unsigned LeadingNumber(std::string_view s)
{
    // Reading stops at the first character that is not a digit, so "120 K" gives 120, while an
    // empty text or one without leading digits gives 0. A missing number therefore cannot be told
    // from a written 0.
    s = Trim(s);
    unsigned long value = 0;
    for (char c : s) {
        if (c < '0' || c > '9')
            break;
        value = std::min<unsigned long>(value * 10 + unsigned(c - '0'), 0xFFFFFFFFul);
    }
    return unsigned(value);
}

bool Yes(std::string_view s)
{
    s = Trim(s);
    // Just the single letter counts: "Y" and " y " are true, but "Yes", "1" and an empty field are
    // false.
    return !s.empty() && (s.front() == 'Y' || s.front() == 'y') && s.size() == 1;
}

std::vector<std::string_view> Fields(std::string_view s)
{
    // There is at least one field in the result, even for an empty line, and empty fields keep
    // their place: "a,,b" gives "a", "" and "b", and "a," gives "a" and "". The views point into
    // `s`, so its text must outlive them.
    std::vector<std::string_view> out;
    for (;;) {
        const std::size_t comma = s.find(',');
        out.push_back(Trim(s.substr(0, comma)));
        if (comma == std::string_view::npos)
            return out;
        s.remove_prefix(comma + 1);
    }
}

struct SectionName {
    std::string_view name;
    Section section;
    std::size_t limit;
};

constexpr std::array<SectionName, 15> kSections{{
    {"[App]", Section::App, 0},
    {"[Disks]", Section::Disks, 15},
    {"[SrcDirs]", Section::SrcDirs, 25},
    {"[DstDirs]", Section::DstDirs, 25},
    {"[Files]", Section::Files, 200},
    {"[PM Info]", Section::PmInfo, 20},
    {"[Samples]", Section::Samples, 30},
    {"[Joins]", Section::Joins, 10},
    {"[Drivers]", Section::Drivers, 100},
    {"[SysDrivers]", Section::SysDrivers, 30},
    {"[MciDrivers]", Section::MciDrivers, 20},
    {"[RegEntries]", Section::RegEntries, 100},
    {"[WIN.INI]", Section::WinIni, 60},
    {"[SYSTEM.INI]", Section::SystemIni, 60},
    {"[End]", Section::End, 0},
}};

class Reader {
public:
    explicit Reader(SETUPINFO& info) : info_(info) {}

    // Set only by Bad(), together with info.malformed. It tells a row of the wrong shape from the
    // other causes of a malformed file: an over-long line, an unknown section or a missing
    // "[End]".
    bool formatError = false;

    void Row(std::string_view line)
    {
        switch (info_.section) {
        // Text in front of the first section header is ignored without an error.
        case Section::None: return;
        case Section::App: return App(line);
        case Section::Disks: return Numbered(line, info_.disks, 15, 79);
        case Section::SrcDirs: return Numbered(line, info_.srcDirs, 25, 259);
        case Section::DstDirs: return Numbered(line, info_.dstDirs, 25, 259);
        case Section::Files: return FileRows(line, info_.files, 200);
        case Section::Samples: return FileRows(line, info_.samples, 30);
        case Section::PmInfo: return Pm(line);
        case Section::Joins: return Join(line);
        case Section::Drivers: return Driver(line);
        case Section::SysDrivers: return Plain(line, info_.sysDrivers, 30);
        case Section::MciDrivers: return Plain(line, info_.mciDrivers, 20);
        case Section::RegEntries: return Plain(line, info_.regEntries, 100);
        case Section::WinIni: return Plain(line, info_.winIni, 60);
        case Section::SystemIni: return Plain(line, info_.systemIni, 60);
        case Section::End: return;
        }
    }

private:
    SETUPINFO& info_;

    void Bad()
    {
        info_.malformed = true;
        formatError = true;
    }

    // Copies `text` into `field` when it fits in `limit` characters.
    bool Take(std::string& field, std::string_view text, std::size_t limit)
    {
        // The field keeps its former value when the text is too long; nothing is cut to fit.
        if (text.size() > limit) {
            Bad();
            return false;
        }
        field.assign(text);
        return true;
    }

    void App(std::string_view line)
    {
        // Splits at the first "=", so the value may contain more of them. Keys may come in any
        // order, a repeated key overwrites the earlier value, and an unknown key is passed over.
        const std::size_t eq = line.find('=');
        if (eq == std::string_view::npos)
            return Bad();
        const std::string_view key = Trim(line.substr(0, eq));
        const std::string_view value = line.substr(eq + 1);
        if (SameText(key, "AppName")) {
            Take(info_.appName, value, 39);
        } else if (SameText(key, "SetupCaption")) {
            // "@" separates the two caption lines: "Setup@Version 2" gives "Setup" and "Version
            // 2". Without "@" caption2 is empty, whereas "@" with nothing behind it gives a single
            // blank, so the two cases stay distinct.
            const std::size_t at = value.find('@');
            if (at == std::string_view::npos) {
                Take(info_.caption1, Trim(value), 39);
                info_.caption2.clear();
            } else {
                Take(info_.caption1, Trim(value.substr(0, at)), 39);
                const std::string_view second = Trim(value.substr(at + 1));
                if (second.empty())
                    info_.caption2 = " ";
                else
                    Take(info_.caption2, second, 39);
            }
        } else if (SameText(key, "DefDir")) {
            Take(info_.defDir, value, 119);
        } else if (SameText(key, "SpaceNeeded") || SameText(key, "AppSize")) {
            info_.spaceNeeded = LeadingNumber(value);
        } else if (SameText(key, "SampleSize")) {
            info_.sampleSize = LeadingNumber(value);
        } else if (SameText(key, "DriverSize")) {
            info_.driverSize = LeadingNumber(value);
        } else if (SameText(key, "DefPMGroup")) {
            // "TOOLS.GRP,My Tools" gives the file "TOOLS.GRP" and the title "My Tools". Without a
            // comma, substr(0, npos) takes the whole value as the file.
            const std::size_t comma = value.find(',');
            Take(info_.groupFile, Trim(value.substr(0, comma)), 13);
            if (comma == std::string_view::npos)
                info_.groupTitle.clear();
            else
                Take(info_.groupTitle, Trim(value.substr(comma + 1)), 29);
        } else if (SameText(key, "ShowSubDirCreateStats")) {
            info_.showSubDirCreateStats = Yes(value);
        } else if (SameText(key, "EnableDriverSetup")) {
            info_.enableDriverSetup = Yes(value);
        }
    }

    void Numbered(std::string_view line, std::vector<NumberedRow>& rows, std::size_t limit, std::size_t textLimit)
    {
        // The limit is tested before the row is parsed, so rows beyond it are dropped without
        // being checked and cannot make the file malformed. The other row parsers keep the same
        // order.
        if (rows.size() >= limit)
            return;
        const std::size_t eq = line.find('=');
        if (eq == std::string_view::npos)
            return Bad();
        NumberedRow row;
        // "2=Program disk" gives number 2 and text "Program disk". Blanks directly behind the "="
        // stay in the text. Duplicate numbers are all stored, and FindRow later returns the first.
        row.number = LeadingNumber(line.substr(0, eq));
        if (Take(row.text, line.substr(eq + 1), textLimit))
            rows.push_back(std::move(row));
    }

    // Fields 1 to 6 of a file or driver row; false (and the file malformed) when they do not parse.
    bool FileFields(const std::vector<std::string_view>& f, FileRow& row)
    {
        if (f.size() < 6) {
            Bad();
            return false;
        }
        // For "Readme,1-2:READ.TX_,3:README.TXT,N,Y,N" the second field has its dash at 1 and its
        // colon at 3, giving disk 1, source directory 2 and source name "READ.TX_". The third
        // gives destination directory 3 and name "README.TXT"; of the flags only versionCheck is
        // true.
        const std::size_t dash = f[1].find('-');
        const std::size_t colon = f[1].find(':');
        const std::size_t dstColon = f[2].find(':');
        // The dash must stand before the colon, otherwise the length colon - dash - 1 used below
        // would wrap around. A dash inside the file name does no harm once the first one separates
        // disk and directory.
        if (dash == std::string_view::npos || colon == std::string_view::npos || colon < dash ||
            dstColon == std::string_view::npos) {
            Bad();
            return false;
        }
        row.disk = LeadingNumber(f[1].substr(0, dash));
        row.srcDir = LeadingNumber(f[1].substr(dash + 1, colon - dash - 1));
        row.dstDir = LeadingNumber(f[2].substr(0, dstColon));
        row.shared = Yes(f[3]);
        row.versionCheck = Yes(f[4]);
        row.kept = Yes(f[5]);
        return Take(row.displayName, f[0], 49) && Take(row.srcName, Trim(f[1].substr(colon + 1)), 13) &&
               Take(row.dstName, Trim(f[2].substr(dstColon + 1)), 13);
    }

    void FileRows(std::string_view line, std::vector<FileRow>& rows, std::size_t limit)
    {
        if (rows.size() >= limit)
            return;
        FileRow row;
        if (FileFields(Fields(line), row))
            rows.push_back(std::move(row));
    }

    void Driver(std::string_view line)
    {
        if (info_.drivers.size() >= 100)
            return;
        const auto f = Fields(line);
        DriverRow row;
        // FileFields has already marked the file malformed when it returns false, so there is no
        // second report here.
        if (!FileFields(f, row.file))
            return;
        if (f.size() < 7)
            return Bad();
        row.configSys = Yes(f[6]);
        // Field 8 is read only when field 7 is "Y"; otherwise parameters stay empty and the text
        // is not checked for length. Since Fields splits at each comma, parameters cannot contain
        // one.
        if (row.configSys && f.size() >= 8 && !Take(row.parameters, f[7], 49))
            return;
        info_.drivers.push_back(std::move(row));
    }

    void Pm(std::string_view line)
    {
        if (info_.pmInfo.size() >= 20)
            return;
        const auto f = Fields(line);
        if (f.size() < 2)
            return Bad();
        PmRow row;
        // The third field is optional, and the number stays 0 without it.
        if (f.size() >= 3)
            row.number = LeadingNumber(f[2]);
        if (Take(row.command, f[0], 63) && Take(row.title, f[1], 49))
            info_.pmInfo.push_back(std::move(row));
    }

    bool JoinField(std::string_view field, JoinPart& part)
    {
        const std::size_t colon = field.find(':');
        if (colon == std::string_view::npos) {
            Bad();
            return false;
        }
        // "3:APP.EXE" gives number 3 and name "APP.EXE".
        part.number = LeadingNumber(field.substr(0, colon));
        return Take(part.name, Trim(field.substr(colon + 1)), 13);
    }

    void Join(std::string_view line)
    {
        if (info_.joins.size() >= 10)
            return;
        const auto f = Fields(line);
        if (f.size() < 3)
            return Bad();
        JoinRow row;
        if (JoinField(f[0], row.part1) && JoinField(f[1], row.part2) && JoinField(f[2], row.result))
            info_.joins.push_back(std::move(row));
    }

    void Plain(std::string_view line, std::vector<std::string>& rows, std::size_t limit)
    {
        // The row is kept as it stands, with no check of its separators. SplitProfileRow and
        // SplitDriverRow do that for the row kinds they take, and return empty for a row that
        // lacks them.
        if (rows.size() < limit)
            rows.emplace_back(line);
    }
};

} // namespace

InfOutcome ParseSetupInf(std::string_view text, SETUPINFO& info)
{
    // Starts from the defaults, so nothing of an earlier read survives and a missing key keeps its
    // default, for example enableDriverSetup as true.
    info = SETUPINFO{};
    text = text.substr(0, std::min(text.size(), kTextLimit));
    // A zero byte ends the text, so an "[End]" behind it is not seen.
    if (const std::size_t zero = text.find('\0'); zero != std::string_view::npos)
        text = text.substr(0, zero);
    Reader reader(info);
    const auto malformed = [&] {
        info.malformed = true;
        return InfOutcome{InfResult::Malformed, reader.formatError};
    };

    while (!text.empty() && info.section != Section::End) {
        // A line ends at a carriage return, which takes the next character (the line feed) with it; a
        // line feed alone ends a line as well.
        std::size_t end = text.find_first_of("\r\n");
        std::string_view raw = text.substr(0, end);
        if (end == std::string_view::npos)
            text = {};
        else
            text.remove_prefix(std::min(text.size(), end + (text[end] == '\r' ? 2 : 1)));
        if (raw.size() > kLineLimit)
            return malformed();
        const std::string_view line = Trim(raw);
        if (line.empty() || line.front() == ';')
            continue;
        if (line.front() == '[') {
            // The whole trimmed line must equal a name, ignoring case: "[files]" is found, but
            // "[Files] x" is not and makes the file malformed. A section may appear again; its
            // rows are added to those already read.
            const auto it = std::find_if(kSections.begin(), kSections.end(),
                                         [&](const SectionName& s) { return SameText(s.name, line); });
            if (it == kSections.end())
                return malformed();
            info.section = it->section;
            continue;
        }
        reader.Row(line);
        if (info.malformed)
            return malformed();
    }
    // Running out of text before "[End]" means the file is incomplete, even when every row parsed.
    // Text behind "[End]" is never looked at.
    if (info.section != Section::End)
        return malformed();
    return {};
}

const NumberedRow* FindRow(const std::vector<NumberedRow>& rows, unsigned number)
{
    const auto it = std::find_if(rows.begin(), rows.end(), [&](const NumberedRow& r) { return r.number == number; });
    // The pointer refers into `rows` and becomes invalid when the vector is changed in a way that
    // moves or removes the row.
    return it == rows.end() ? nullptr : &*it;
}

std::string JoinPath(std::string_view base, std::string_view name)
{
    std::string out(base);
    // A base ending in ":" gets no "\", so "C:" and "X" give "C:X", a path relative to the current
    // directory of that drive.
    if (!out.empty() && out.back() != '\\' && out.back() != ':')
        out += '\\';
    out += name;
    return out;
}

std::string ResolveDestination(std::string_view code, const Directories& dirs)
{
    // The fixed codes are compared exactly and before the "$\" prefix. With windows as
    // "C:\WINDOWS", "$\SAMPLES" gives "C:\WINDOWS\TWAIN\SAMPLES"; a text that is no code, such as
    // "BIN", becomes a directory below the destination.
    if (code == ".")
        return dirs.destination;
    if (code == "#")
        return dirs.windows;
    if (code == "##")
        return dirs.system;
    if (code == "###")
        return "C:\\";
    if (code == "$")
        return JoinPath(dirs.windows, "TWAIN");
    if (code.starts_with("$\\"))
        return JoinPath(JoinPath(dirs.windows, "TWAIN"), code.substr(2));
    return JoinPath(dirs.destination, code);
}

std::string ResolveSource(std::string_view text, std::string_view sourceRoot)
{
    if (text == ".")
        return std::string(sourceRoot);
    return JoinPath(sourceRoot, text);
}

} // namespace setup
