// Text edits of AUTOEXEC.BAT, CONFIG.SYS, the profiles and the registration file.
#include "system_files.h"

#include <algorithm>
#include <cctype>

namespace setup {
namespace {

// Computes new contents for AUTOEXEC.BAT and CONFIG.SYS, the parts of profile entries and the
// registration text from strings alone, without touching a file. Both file edits cut their input
// with SplitLines and write each untouched line back from its body and its own line end, so those
// lines come out byte for byte. The pieces are views into the caller's text, which has to stay
// alive until the result is built. Profile and registration rows share SubstituteDollar and differ
// in whether the text before the "$" is kept.
bool Blank(char c)
{
    return c == ' ' || c == '\t';
}

std::string_view Trim(std::string_view s)
{
    while (!s.empty() && Blank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && Blank(s.back()))
        s.remove_suffix(1);
    return s;
}

std::string Upper(std::string_view s)
{
    std::string out(s);
    for (char& c : out)
        c = char(std::toupper((unsigned char)c));
    return out;
}

bool SameText(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower((unsigned char)x) == std::tolower((unsigned char)y);
           });
}

bool StartsWithText(std::string_view s, std::string_view prefix)
{
    return s.size() >= prefix.size() && SameText(s.substr(0, prefix.size()), prefix);
}

struct Line {
    std::string_view body, end; // end: "\r\n", "\n", "\r" or empty for a last line without one
};

std::vector<Line> SplitLines(std::string_view text)
{
    // "A\r\nB" gives "A" with "\r\n" and "B" with an empty end. A text that ends with a line end
    // yields no extra empty line, and an empty text yields no lines, which is why Reassemble tests
    // for that before it calls back().
    std::vector<Line> lines;
    while (!text.empty()) {
        const std::size_t at = text.find_first_of("\r\n");
        if (at == std::string_view::npos) {
            lines.push_back({text, {}});
            break;
        }
        const std::size_t endLength = (text[at] == '\r' && at + 1 < text.size() && text[at + 1] == '\n') ? 2 : 1;
        lines.push_back({text.substr(0, at), text.substr(at, endLength)});
        text.remove_prefix(at + endLength);
    }
    return lines;
}

// The line end the file uses, for lines that the edit adds.
std::string_view LineEndOf(const std::vector<Line>& lines)
{
    // The first line that has an end decides, even in a file that mixes them.
    for (const Line& line : lines)
        if (!line.end.empty())
            return line.end;
    return "\r\n";
}

// Text to append: a line end first when the last line has none.
std::string Reassemble(const std::vector<Line>& lines, std::string_view lineEnd, bool addEnd)
{
    std::string out;
    for (const Line& line : lines) {
        out += line.body;
        out += line.end;
    }
    if (addEnd && !lines.empty() && lines.back().end.empty())
        out += lineEnd;
    return out;
}

// Makes sure `rest` asks for at least `minimum` after `option` ("/L:"): a smaller value is blanked out of
// it. Returns the text to add in front of the rest ("" when the rest already has enough).
std::string EnsureOption(std::string& rest, std::string_view option, unsigned long minimum)
{
    std::string added = std::string(" ").append(option).append(std::to_string(minimum));
    // The search is case-sensitive, so the caller has to pass `rest` in upper case.
    const std::size_t at = rest.find(option);
    if (at == std::string::npos)
        return added;
    std::size_t end = at + option.size();
    unsigned long value = 0;
    while (end < rest.size() && std::isdigit((unsigned char)rest[end])) {
        value = std::min(value * 10 + unsigned(rest[end] - '0'), 1000000000ul);
        ++end;
    }
    // An option without digits counts as 0 and is replaced as well.
    if (value >= minimum)
        return {};
    // Overwriting with blanks leaves the options around it in place: for "/L:200" and a minimum of
    // 500, six characters become blanks and " /L:500" is returned.
    std::fill(rest.begin() + std::ptrdiff_t(at), rest.begin() + std::ptrdiff_t(end), ' ');
    return added;
}

} // namespace

std::string SubstituteDollar(std::string_view text, std::string_view dir, bool keepPrefix)
{
    // Only the first "$" is replaced; later ones stay as they are. Text without a "$" comes back
    // whole, whatever keepPrefix says. For example "$BIN" with "C:\APP" gives "C:\APP\BIN", and a
    // lone "$" gives "C:\APP".
    const std::size_t at = text.find('$');
    if (at == std::string_view::npos)
        return std::string(text);
    std::string out = keepPrefix ? std::string(text.substr(0, at)) : std::string();
    const std::string_view behind = text.substr(at + 1);
    std::string directory(dir);
    if (!behind.empty() && behind.front() == '\\') {
        // The "\" behind the "$" separates; a root gives up its own so that none is doubled.
        if (!directory.empty() && directory.back() == '\\')
            directory.pop_back();
    } else if (!behind.empty() && !directory.empty() && directory.back() != '\\' && directory.back() != ':') {
        directory += '\\';
    }
    out += directory;
    out += behind;
    return out;
}

std::optional<ProfileEntry> SplitProfileRow(std::string_view row, std::string_view dir)
{
    const std::size_t comma = row.find(',');
    if (comma == std::string_view::npos)
        return std::nullopt;
    // The "=" is searched for behind the comma, and the first one splits, so the value may hold
    // more. "boot,shell=$\SH.EXE" with "C:\APP" gives section "boot", key "shell" and value
    // "C:\APP\SH.EXE".
    const std::string_view rest = row.substr(comma + 1);
    const std::size_t eq = rest.find('=');
    if (eq == std::string_view::npos)
        return std::nullopt;
    return ProfileEntry{std::string(Trim(row.substr(0, comma))), std::string(Trim(rest.substr(0, eq))),
                        SubstituteDollar(rest.substr(eq + 1), dir, false)};
}

std::optional<ProfileEntry> SplitDriverRow(std::string_view row, std::string_view section)
{
    const std::size_t eq = row.find('=');
    if (eq == std::string_view::npos)
        return std::nullopt;
    return ProfileEntry{std::string(section), std::string(Trim(row.substr(0, eq))), std::string(row.substr(eq + 1))};
}

std::string RegistrationFileText(const std::vector<std::string>& rows, std::string_view dir)
{
    std::string out = "REGEDIT\r";
    for (const std::string& row : rows) {
        out += SubstituteDollar(row, dir, true);
        out += '\r';
    }
    return out;
}

std::string AddShareLine(std::string_view autoexec, std::string_view sharePath)
{
    std::vector<Line> lines = SplitLines(autoexec);
    const std::string_view lineEnd = LineEndOf(lines);
    std::string out;
    bool handled = false;
    for (const Line& line : lines) {
        if (!handled) {
            // The rewritten line is built from this copy, so it comes out in upper case and
            // without its outer blanks. Lines that do not match are written from the original
            // body.
            const std::string copy = Upper(Trim(line.body));
            const std::size_t share = copy.find("SHARE.EXE");
            if (!copy.starts_with("REM") && share != std::string::npos) {
                handled = true;
                // 9 is the length of "SHARE.EXE"; whatever stands before it, such as a path, is
                // kept.
                const std::size_t cut = share + 9;
                std::string rest = copy.substr(cut);
                out += copy.substr(0, cut);
                // "SHARE.EXE /L:200 /F:6000" becomes "SHARE.EXE /L:500 /F:6000": the small lock
                // count is blanked and added anew, while 6000 is enough and stays in `rest`. Trim
                // then removes the blanks left at its start.
                out += EnsureOption(rest, "/L:", 500);
                out += EnsureOption(rest, "/F:", 5100);
                out += ' ';
                out += Trim(rest);
                out += line.end;
                continue;
            }
        }
        out += line.body;
        out += line.end;
    }
    if (handled)
        return out;
    out = Reassemble(lines, lineEnd, true);
    out += sharePath.empty() ? std::string("SHARE.EXE") : std::string(sharePath);
    out += " /L:500 /F:5100";
    return out;
}

std::optional<std::string> AddDeviceLine(std::string_view config, std::string_view driverPath,
                                         std::string_view parameters)
{
    const std::vector<Line> lines = SplitLines(config);
    bool menu = false, common = false;
    for (const Line& line : lines) {
        const std::string_view body = line.body;
        const std::size_t eq = body.find('=');
        // Without "=" this is the whole line, so section headers are recognised by the same
        // variable.
        const std::string_view first = Trim(body.substr(0, eq));
        if (StartsWithText(first, "REM"))
            continue;
        if (!menu && SameText(first, "[menu]")) {
            menu = true;
            continue;
        }
        if (menu && first.starts_with("[")) {
            common = SameText(first, "[common]");
            continue;
        }
        if (!SameText(first, "DEVICE") || eq == std::string_view::npos)
            continue;
        // In a file with a menu, a line in another section loads the driver for some
        // configurations only, so it does not count as present.
        if (menu && !common)
            continue;
        std::string_view second = body.substr(eq + 1);
        // Keeps the path alone: "DEVICE=C:\X.SYS /A=1" is cut at the second "=" and then at the
        // first blank, leaving "C:\X.SYS".
        second = Trim(second.substr(0, second.find('=')));
        const std::string_view loaded = second.substr(0, second.find_first_of(" \t"));
        if (SameText(loaded, driverPath))
            return std::nullopt;
    }
    const std::string_view lineEnd = LineEndOf(lines);
    std::string out = Reassemble(lines, lineEnd, true);
    // The last section of a menu file may belong to one configuration. The header in front makes
    // the new line apply to all of them.
    if (menu) {
        out += "[common]";
        out += lineEnd;
    }
    out += Upper("DEVICE=" + std::string(driverPath) + " " + std::string(parameters));
    out += lineEnd;
    return out;
}

} // namespace setup
