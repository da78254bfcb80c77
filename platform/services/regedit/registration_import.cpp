// Entering a registration file into the registration database. The file begins with the line "REGEDIT";
// each further line "HKEY_CLASSES_ROOT\key = value" sets the key's value (a line without " = " makes the
// key alone). Lines may end with a carriage return, a line feed or both.
#include "export_guard.h"
#include <shellapi.h>
#include <windows.h>

#include <string>
#include <string_view>
#include <vector>

namespace {

// Strips spaces and tabs only, so other characters at the ends stay; text made up of blanks alone
// comes back empty.
std::string Trim(std::string_view s)
{
    const std::size_t a = s.find_first_not_of(" \t");
    // Without this exit, substr would be given npos as its start and throw.
    if (a == std::string_view::npos)
        return {};
    // For "  ab " the first kept index is 2 and the last 3, so the length is 3 - 2 + 1 = 2.
    return std::string(s.substr(a, s.find_last_not_of(" \t") - a + 1));
}

// Blank lines are kept as empty strings, so index 0 is the file's first line even when nothing is
// on it.
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::string line;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            lines.push_back(line);
            line.clear();
            // Steps over the line feed of a CR LF pair, which would otherwise add an empty line
            // after each line.
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
        } else {
            line += c;
        }
    }
    // The last line may lack an ending.
    if (!line.empty())
        lines.push_back(line);
    return lines;
}

// True only if the header matches and each non-blank line is entered. A failing line doesn't stop
// or undo the others, so false can still leave keys set.
bool Import(const std::string& path)
{
    const HFILE file = _lopen(path.c_str(), OF_READ);
    if (file == HFILE_ERROR)
        return false;
    std::string text;
    char chunk[4096];
    for (UINT n; (n = _lread(file, chunk, sizeof chunk)) != 0 && n != UINT(HFILE_ERROR);)
        text.append(chunk, n);
    _lclose(file);
    const std::vector<std::string> lines = Lines(text);
    // The header must match in case, unlike the root name below.
    if (lines.empty() || Trim(lines[0]) != "REGEDIT")
        return false;
    constexpr std::string_view kRoot = "HKEY_CLASSES_ROOT\\";
    bool ok = true;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const std::string line = Trim(lines[i]);
        if (line.empty())
            continue;
        if (line.size() < kRoot.size() ||
            lstrcmpi(line.substr(0, kRoot.size()).c_str(), std::string(kRoot).c_str()) != 0) {
            ok = false;
            continue;
        }
        const std::string rest = line.substr(kRoot.size());
        // The first " = " divides the line: ".x = a = b" gives the key ".x" and the value "a = b".
        const std::size_t equals = rest.find(" = ");
        HKEY key = 0;
        if (equals == std::string::npos) {
            // The call stands before "&& ok" so that it still runs after an earlier line has
            // failed.
            ok = RegCreateKey(HKEY_CLASSES_ROOT, Trim(rest).c_str(), &key) == ERROR_SUCCESS && ok;
            if (key)
                RegCloseKey(key);
        } else {
            const std::string value = rest.substr(equals + 3);
            ok = RegSetValue(HKEY_CLASSES_ROOT, Trim(rest.substr(0, equals)).c_str(), REG_SZ, value.c_str(),
                             DWORD(value.size())) == ERROR_SUCCESS &&
                 ok;
        }
    }
    return ok;
}

} // namespace

extern "C" int WinMain(HINSTANCE, HINSTANCE, LPSTR commandLine, int)
{
    return edge::Guarded(
        [&]() -> int {
            std::string line = Trim(commandLine ? commandLine : "");
            bool silent = false;
            // Takes options off the front, judging each by its first letter: "/s /x a.reg" sets
            // silent, drops "/x" and leaves "a.reg". A lone "-" or "/" counts as the file name.
            while (line.size() > 1 && (line[0] == '-' || line[0] == '/')) {
                if (line[1] == 's' || line[1] == 'S')
                    silent = true;
                const std::size_t blank = line.find(' ');
                line = blank == std::string::npos ? std::string() : Trim(line.substr(blank));
            }
            // With no file named, the program ends with 1 and shows no message, silent or not.
            if (line.empty())
                return 1;
            const bool ok = Import(line);
            if (!silent) {
                const std::string text =
                    ok ? "Information in " + line + " has been successfully entered into the registration database."
                       : "Unable to import " + line + ": it is no registration file.";
                MessageBox(nullptr, text.c_str(), "Registration Editor",
                           MB_OK | (ok ? MB_ICONINFORMATION : MB_ICONSTOP));
            }
            return ok ? 0 : 1;
        },
        [] { return 0; });
}
